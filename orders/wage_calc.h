// The calculation of a group work order: every worker's pay written into
// his row, the order's totals into its row of the month list `fsprav`, and
// one row per worker and kind of payment into the month's work-order pay
// table `itnac`, which the main program's monthly calculation reads.
//
// All amounts are money strings: products and quotients are exact, every
// rounding is half up.
//
// `itnac` (month directory, made from the template `itg_sabl` of the working
// directory when missing) keeps one block of rows per order, scoped by its
// key `Ign` (section in two digits, "-", brigade): a calculation reuses the
// block's rows in place, appends past it, and leaves the rows it did not
// need with `Tn`, `BO` and `Sum` blank, so that the block stays the order's.
#pragma once

#include <string>
#include <string_view>

struct frm_rec;

// The open order as its `fsprav` row gave it.
struct open_order {
  std::string ign;   // the itnac key: Uch in two digits, "-", Brig as stored
  int type = 0;      // Tnar
  std::string ffzp;  // the brigade's fund
};
extern open_order nar;

// The protocol lines written by the calculations since the caller reset it.
extern int err_count;

// Writes a protocol line to the open file and counts it in err_count.
void protocol_line(int protocol, const std::string& line);

// The itnac key of the current `fsprav` row.
std::string list_row_ign();

// The open order := the current record of `fsprav`.
void nar_from_list_row();

// `Iper` of the month's `s_iud` (the kind that never goes into itnac).
int read_iper();

// The calculation of the order file current in its area (mode 1: tariff pay
// times KTU, the fund distributed by it; 2: plain tariff pay; 3: the kind
// 131 supplement distributed by KTU; page type 91: paid from the salary),
// for the order `nar`, with iper the excluded kind. Protocol lines go to the
// open file `protocol` and count in err_count. The month's schedules must be
// loaded (grafnar). The `fsprav` area, when open, gets the totals in its
// current record. The order file is current again at the record it was on.
void rasgnar(int mode, int page_type, int iper, int protocol);

// F6 of an order page: the current row saved, the mode asked on page types
// 2 and 21 (Esc: nothing done), the calculation with its protocol "fail.prn"
// shown when it has lines and then deleted. Page types other than 1, 2, 11,
// 21 and 91 give result 1 and the error beep.
void rasnar(frm_rec* form, int page_type, int& result);
