// Seeds of the print-file, settings and key decoder targets: print files as
// the reports write them, the kit's menu tables and printer setting, and
// what terminals send.
#include <fstream>
#include <sstream>
#include <vector>

#include "base/cp866.h"
#include "tests/fuzz/seed_writer.h"

namespace seeds {
namespace {

// The window goes out as top, bottom, left, right, the order the print target reads, not that of
// the parameters. Each key is a position 0 to 11 in that target's key list (4 is CTRL+PGDOWN), so
// reordering the list changes what these seeds press. The file needs no length: it is all that
// remains.
std::string print_input(int maxline, int top, int left, int bottom, int right, const std::vector<int>& keys,
                        const std::string& file) {
  std::string s = num(maxline, 0, 300) + num(top, 0, 24) + num(bottom, 0, 24) + num(left, 0, 79) +
                  num(right, 0, 79) + num(static_cast<int>(keys.size()), 0, 40);
  for (int k : keys) s += num(k, 0, 11);
  return s + file;
}

// The menu table's rows of a kit data file: "Imnu|Nstrok|Tip|Tekst|Komand".
std::vector<std::vector<std::string>> kit_rows(const std::string& path) {
  // A file that does not open gives no rows, and menu_input then writes a row count of 0.
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  std::getline(in, line);  // the field names
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    // Converted before it is cut, so that the byte limits in menu_input count characters: CP866
    // has one byte for each.
    std::stringstream ss(cp866::from_utf8(line));
    std::string cell;
    while (std::getline(ss, cell, '|')) cells.push_back(cell);
    // A short line, or an empty cell after the last '|', gives fewer than five cells; the padding
    // lets menu_input index r[0] to r[4].
    cells.resize(5);
    rows.push_back(cells);
  }
  return rows;
}

std::string menu_input(const std::string& top, const std::string& path, const std::string& lines, int restart,
                       const std::vector<std::vector<std::string>>& rows, const std::vector<int>& keys) {
  std::string s = num(0, 0, 1) + piece(top) + piece(path) + piece(lines) + num(restart, 0, 2) + num(1, 0, 1);
  const int n = std::min<int>(static_cast<int>(rows.size()), 40);
  s += num(n, 0, 40);
  for (int i = 0; i < n; ++i) {
    const auto& r = rows[static_cast<std::size_t>(i)];
    static const char* const kinds[] = {"DESC", "MENU", "EXIT", "PROC"};
    // 7 stays for a Tip outside the four names, which give 0 to 3.
    int kind = 7;
    for (int k = 0; k < 4; ++k)
      if (r[2] == kinds[k]) kind = k;
    s += piece(r[0].substr(0, 8)) + num(std::atoi(r[1].c_str()), 0, 999) + num(kind, 0, 8) +
         piece(r[3].substr(0, 50)) + piece(r[4].substr(0, 70));
  }
  s += num(static_cast<int>(keys.size()), 0, 40);
  for (int k : keys) s += num(k, 0, 11);
  return s;
}

}  // namespace

void print(Writer& w) {
  std::string report;
  report += "\xF6P...S.=72\xF6TITL\r\n";
  report += std::string("\x1B(3R\x1B(s0p16.67h8.5v0s0b0T") + "        Расчётная ведомость за март 2026 г."_cp + "\r\n";
  for (int i = 1; i <= 30; ++i)
    report += " " + std::to_string(i) + "  " + "Иванов Иван Иванович"_cp + "     12345.67\r\n";
  report += std::string("\x0C\xF6PAGE\r\n") + "Итого"_cp + std::string(200, '.') + "1234567.89\r\n";
  w.put("print", "report", print_input(256, 0, 0, 22, 79, {2, 8, 4, 6, 0, 0, 8, 5, 1, 9}, report));
  // Buffer size 16 allows 15 characters a read, so the numbered rows, 37 or 38 long, come in
  // parts. Seven keys, an odd number, give frame 2 in the target; the ten of the seed above give
  // frame 1.
  w.put("print", "short-buffer", print_input(16, 3, 10, 10, 50, {4, 4, 5, 6, 7, 1, 3}, report.substr(0, 700)));
  w.put("print", "bare-lines", print_input(80, 0, 0, 24, 79, {4, 5}, "one\ntwo\rthree\r\n\x1A\nlast"));
  // Top and bottom are both 5, so the target takes frame 0; buffer size 2 leaves one character a
  // read, fewer than "bb" has.
  w.put("print", "tiny-window", print_input(2, 5, 5, 5, 6, {0, 0, 1}, "a\r\nbb\r\n"));
}

void settings(Writer& w) {
  const auto main_menu = kit_rows(w.kit() + "/data/menu.txt");
  w.put("settings", "menu-kit", menu_input("MAIN", "", "", 0, main_menu, {0, 0, 2, 0, 2, 3, 3, 4, 5, 1, 2, 3}));
  w.put("settings", "menu-restart", menu_input("", "MAIN*KADR", "3*2", 2, main_menu, {0, 2, 3}));
  w.put("settings", "menun-kit", menu_input("MAIN", "", "", 0, kit_rows(w.kit() + "/data/menun.txt"), {0, 2, 3}));
  w.put("settings", "menuw-kit", menu_input("MAIN", "MAIN", "", 1, kit_rows(w.kit() + "/data/menuw.txt"), {2, 3}));
  std::ifstream cfg(w.kit() + "/files/printer.cfg", std::ios::binary);
  std::stringstream kit_cfg;
  kit_cfg << cfg.rdbuf();
  w.put("settings", "printer-kit", num(1, 0, 1) + kit_cfg.str());
  w.put("settings", "printer-file", num(1, 0, 1) + "# the test printer\r\n\r\nfile  printed.txt  \r\n");
  w.put("settings", "printer-device", num(1, 0, 1) + "device /dev/usb/lp0\n");
  w.put("settings", "printer-spool", num(1, 0, 1) + "\n  spool\n");
}

void keys(Writer& w) {
  const std::string xterm = "\x1B[A\x1B[1;5B\x1BOP\x1B[15;2~\x1B[5~\x1B[H\x1Bx" "abc\x7F\r\t" "\xD0\x96\xD1\x8F";
  const std::string linux_console = "\x1B[[A\x1B[[E\x1B[25~\x1B[1~\x1B[4~";
  const std::string rxvt = "\x1B[23~\x1B\x1B[A\x1B[7$\x1B[2^\x1BOa";
  // The lengths cut the stream after ESC [ A, then after ESC [ 1, where the high bit of 0x83 asks
  // for a timeout inside the unfinished ESC [ 1 ; 5 B. No length byte here may be zero: the
  // literal would end at it.
  w.put("keys", "xterm", num(0, 0, 2) + std::string(1, '\x05') + piece("\x03\x83\x01\x05\x02") + xterm);
  w.put("keys", "linux", num(1, 0, 2) + std::string(1, '\x20') + piece("\x04\x84") + linux_console);
  // 0x82 asks for a timeout after the first ESC [. The lone ESC at the end could open a sequence,
  // which exercises the timeout the target makes before its final check.
  w.put("keys", "rxvt", num(2, 0, 2) + std::string(1, '\x40') + piece("\x82\x01\x01") + rxvt + "\x1B");
}

}  // namespace seeds
