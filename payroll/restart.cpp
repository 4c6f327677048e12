// The restart through "tmp_dos.bat".
//
// The batch file is written to a temporary name beside it, synced, and put in
// place in one step, so that a failed write never leaves half a file.
#include "payroll/restart.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/errexit.h"
#include "base/keyboard.h"
#include "forms/menu.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "platform/program_start.h"
#include "table/dbf.h"

namespace {

int write_batch_file(const dstr& text) {
  std::string host;
  int rc = platform::resolve_dos_path("tmp_dos.bat", true, host);
  if (rc != 0 && rc != platform::kDosFileNotFound) return rc;
  int handle = -1;
  std::string tmp;
  if ((rc = platform::create_temp_beside(host, handle, tmp)) != 0) return rc;
  rc = platform::write_text(handle, text);
  if (rc == 0) rc = platform::sync_file(handle);
  const int closed = platform::close_file(handle);
  if (rc == 0) rc = closed;
  if (rc == 0) rc = platform::replace_file(tmp, host);
  if (rc != 0) platform::delete_host_file(tmp);
  return rc;
}

// The blank-separated words of a command text.
std::vector<std::string> words_of(const dstr& text) {
  M_ARRAY parts;
  M_SPLIT(text, parts, ' ');
  std::vector<std::string> words;
  for (int i = 1; i <= M_ALEN(parts); ++i)
    if (!parts[i].empty()) words.push_back(parts[i]);
  return words;
}

void show_failure(std::string_view text) {
  scrsave under = msg_lines(text, "Б/Г+,Ж/Г+"_cp, 0, -1, -1);
  inkey(0);
  rests(under);
}

}  // namespace

dstr tmp_dos_text(const dstr& command) {
  dstr call = command;
  rtrim(call);
  dstr text;
  STRSET(text, "@echo off\n", "call ", call, "\n", prog_path, " ", menu_path, " ", menu_lines, "\n");
  return text;
}

int copydisk(const dstr&) {
  rests(pre_menu_scr);
  dstr command = "copydquv ";
  STRADDS(command, itosr(cur_mes, 2, '0'), " ", itosr(cur_god % 100, 2, '0'));
  tmp_dos(command);
}

void tmp_dos(const dstr& command) {
  if (int rc = write_batch_file(tmp_dos_text(command)); rc != 0) errmsg("tmp_dos - Ошибка записи tmp_dos.bat"_cp, rc);
  Dbf_closeall();

  const std::vector<std::string> argv = words_of(command);
  const std::string host = argv.empty() ? std::string() : platform::find_program(argv[0]);
  int status = 0;
  int rc = host.empty() ? platform::kDosFileNotFound : platform::run_program(host, argv, status);
  if (rc != 0 || status != 0) {
    dstr text = "Данные месяца не сохранены;"_cp;
    STRADDS(text, argv.empty() ? std::string() : argv[0], rc != 0 ? ": не найдена"_cp : ": код завершения "_cp,
            rc != 0 ? std::string() : itostr(status));
    show_failure(text);
  }

  platform::exec_program(platform::own_program_path(), {prog_path, menu_path, menu_lines});
  // The program could not start again: it ends as after the batch file.
  std::exit(0);
}
