// The lines of one page of the open menu table, in the order of its index
// "Imnu+Nstrok".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct MenuLine {
  std::string tip;     // kind, as stored
  std::string tekst;   // text, as stored
  std::string komand;  // command, as stored
};

// The lines of the current table (a menu table) whose `Imnu` is exactly id,
// padded to the field's width, so that page "SUB" never holds the lines of
// "SUB2"; in line-number order, deleted lines left out.
std::vector<MenuLine> read_menu_lines(std::string_view id);
