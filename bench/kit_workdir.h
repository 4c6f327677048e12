// A working directory built from the kit in a temporary folder, made current,
// with the kit's first period (November 2026) as the period of processing;
// every table and all calculation state released and the folder removed at
// the end.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "kit/builder/kit_build.h"
#include "payroll/period.h"
#include "payroll/sheet.h"
#include "platform/terminal.h"
#include "table/dbf.h"

struct KitWorkdir {
  std::filesystem::path dir, old;
  explicit KitWorkdir(const std::string& tag) {
    platform::set_terminal_wanted(false);
    old = std::filesystem::current_path();
    dir = std::filesystem::temp_directory_path() / ("quvbench-" + tag + "-" + std::to_string(std::random_device{}()));
    build_kit(QUV_SOURCE_DIR "/kit", dir.string());
    std::filesystem::current_path(dir);
    cur_mes = 11;
    cur_god = 2026;
    mes_dir = "1126\\";
    sprav_dir = "sprav\\";
    sprmes_dir = "sprav\\1126\\";
  }
  ~KitWorkdir() {
    Dbf_closeall();
    tabfree();
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
  KitWorkdir(const KitWorkdir&) = delete;
  KitWorkdir& operator=(const KitWorkdir&) = delete;
};
