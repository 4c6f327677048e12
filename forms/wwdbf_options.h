// The option string of the browse/edit engine `wwdbf`: items separated by
// ";", each tested against every rule of the option table in its order.
//
// Valued items are recognised by their first letters (compared in upper
// case, CP866 letters included) and take their value from a fixed character
// of the item on, whatever stands between; keywords are compared whole,
// ignoring case and trailing blanks. Empty items and items that match no
// rule are ignored. Parsing touches no global: the run applies the result.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"

struct WwdbfOptions {
  // Valued items.
  dstr table;       // B: or BT: the table path without ".dbf" ("" when none)
  dstr table_item;  // the table name as written in its item (the form's default)
  dstr form;        // F: (after parsing: table_item when not given)
  dstr ntx_list;    // I: or I<c><c>: index names joined by "*"
  dstr vi_list;     // VI: key expressions joined by "*"
  std::array<int, 4> window{0, 0, 24, 79};  // W: top, left, bottom, right
  dstr scope;       // SKI
  dstr filter;      // SF:
  std::int32_t start_rec = 0;  // FZ
  std::int32_t page_top = 0;   // PZ
  int start_field = 1;         // NP=
  int start_row = 1;           // NB=
  dstr hint_colors;            // HC
  dstr clear_colour;           // FC (default "Б/Ч")
  dstr fixed_colour;           // WC ("" takes the current-row colour)
  int msg_row = 23;            // NSS

  // Keywords: each true when its word was given.
  bool nc = false, nwr = false, one = false, new_rec = false, nk = false, nof9 = false;
  bool ns0 = false, nud = false, ncud = false, nrsc = false, nnew = false, npack = false;
  bool kesc = false, si = false, sprav = false, zap = false, no = false, ncl = false;
  bool acex = false, nohelp = false, noread = false, noclear = false, nocur = false;
  bool nbfld = false, noins = false, nedit = false, nfex = false, lrout = false, chww = false;
};

// Parses the option text. bt_prefix is the directory that BT and I<c><c>
// put before their names (with "\" between).
WwdbfOptions parse_wwdbf_opts(std::string_view text, std::string_view bt_prefix);

// Each name of the "*"-list with prefix in front, joined by "*" again.
dstr prefix_each_name(std::string_view list, std::string_view prefix);

// The per-mode hint rows (element ed_mode + 1, items for hint_keys) and the
// row-0 titles (24 characters, or empty) that the options call for.
void wwdbf_mode_texts(const WwdbfOptions& o, M_ARRAY& hints, M_ARRAY& titles);
