// What the programs read at their start: the menu table's contents (ids,
// kinds, texts and command words of any length and bytes) with the restart
// arguments of the main program (the saved menu path and lines), walked
// with a run of keys; and the printer setting file printer.cfg.
//
// Input: the first byte chooses.
//   menu:     the top id, the saved path and lines (pieces), the clock flag
//             (a byte), the number of rows and each row (id, line number,
//             kind, text, command), the number of keys and the keys.
//   printer:  the file's bytes.
// A line of the kind DOSC would start another program in place of the
// fuzzer: such kinds are left out of the table (they are only a name to
// find along PATH).
#include <cstdint>
#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "forms/menu.h"
#include "forms/print_output.h"
#include "platform/keyboard.h"
#include "platform/printer_port.h"
#include "table/dbf.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/console_for_tests.h"
#include "tests/support/dbf_fixture.h"

namespace {

const std::vector<fixture::FieldSpec>& menu_fields() {
  static const std::vector<fixture::FieldSpec> f = {
      {"IMNU", 'C', 8, 0, ""}, {"NSTROK", 'N', 3, 0, ""}, {"TIP", 'C', 4, 0, ""},
      {"TEKST", 'C', 50, 0, ""}, {"KOMAND", 'C', 70, 0, ""}};
  return f;
}

std::string kind(fuzz::Bytes& in) {
  static const char* const kKinds[] = {"DESC", "MENU", "EXIT", "PROC", "MENU", "PROC", "desc", ""};
  const int k = in.number(0, 8);
  if (k < 8) return kKinds[k];
  std::string raw = in.piece(4);
  if (stricmpb(raw, "DOSC") == 0) raw = "DOS";
  return raw;
}

void run_menu(fuzz::Bytes& in) {
  const std::string top = in.piece(10);
  const std::string saved_path = in.piece(40);
  const std::string saved_lines = in.piece(20);
  const int restart = in.number(0, 2);  // no saved place, the path alone, path and lines
  const std::string clock = in.number(0, 1) ? "1" : "0";
  std::vector<fixture::Record> rows;
  const int nrows = in.number(0, 40);
  for (int i = 0; i < nrows; ++i) {
    fixture::Record r;
    r.values.push_back(in.piece(8));
    const std::string n = std::to_string(in.number(0, 999));
    r.values.push_back(std::string(3 - n.size(), ' ') + n);
    r.values.push_back(kind(in));
    r.values.push_back(in.piece(50));
    r.values.push_back(in.piece(70));
    rows.push_back(r);
  }
  static const std::vector<int> kKeys =
      fuzz::key_codes({"DOWN", "UP", "ENTER", "ESC", "PGDOWN", "PGUP", "HOME", "END", "F1", "1", "a", "SPACE"});
  static const std::vector<int> kOut = fuzz::key_codes({"ESC", "ESC", "ESC", "ALT+X"});
  const int nkeys = in.number(0, 40);
  std::vector<int> script;
  for (int k = 0; k < nkeys; ++k) script.push_back(kKeys[static_cast<std::size_t>(in.number(0, 11))]);
  // Out from any page and any dialog a command opened.
  for (int k = 0; k < 8; ++k) script.insert(script.end(), kOut.begin(), kOut.end());

  fuzz::Scratch scratch;
  // The commands of a menu line find the working directory's tables.
  fuzz::copy_kit_tables({"menu.dbf"});
  fixture::write_dbf("menu.dbf", menu_fields(), rows);
  M_ARRAY args;
  M_AADD(args, "quv");
  M_AADD(args, "MENU." + top);
  M_AADD(args, clock);
  if (restart >= 1) M_AADD(args, saved_path);
  if (restart >= 2) M_AADD(args, saved_lines);
  platform::set_scripted_keys(script);
  try {
    menu(args);
  } catch (const fuzz::Fatal& f) {
    fuzz::fail("the menu ended fatally: " + f.text);
  }
  fuzz::expect(cur_area == nullptr, "the menu left a table open");
  Dbf_closeall();
}

void run_printer(fuzz::Bytes& in) {
  const std::string text = in.rest();
  fuzz::Scratch scratch;
  fuzz::put_file(platform::kPrinterSettingFile, text);
  const platform::PrinterSetting parsed = platform::parse_printer_setting(text);
  const platform::PrinterSetting read = platform::printer_setting();
  fuzz::expect(read.kind == parsed.kind && read.path == parsed.path, "the file reads otherwise than its text");
  // Only a plain file of the input's directory is printed to; the spooler
  // and devices are outside what a fuzzer may touch.
  if (read.kind != platform::PrinterSinkKind::file) return;
  for (unsigned char c : read.path)
    if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return;
  if (read.path == "." || read.path == ".." || read.path == "r.prn") return;
  fuzz::put_file("r.prn", "\xF6P...S.=66\r\nline one\r\n\xF6PAGE\r\nline two\r\n");
  static const std::vector<int> kEnters = fuzz::key_codes({"ENTER", "ENTER", "ENTER", "ENTER"});
  platform::set_scripted_keys(kEnters);
  const int r = F_PRINTF("r.prn", 256, 0, 0);
  fuzz::expect(r == 1, "printing to a plain file did not run");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::init();
  static const bool printer_ready = [] {
    set_printer_poll_pause([](int) {});
    return true;
  }();
  (void)printer_ready;
  fuzz::Bytes in(data, size);
  if (in.number(0, 1) == 0) run_menu(in);
  else run_printer(in);
  platform::printer_close();
  return 0;
}
