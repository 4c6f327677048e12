// Editing a group work order: the month list to choose it from, its pages
// (form descriptions "gbot" + order type + "_" + page) run one after the
// other over the open order file, and the form hooks that make the pages
// behave as an order sheet.
//
// A page's hooks read a page type from their arguments: 11 and 21 are the
// first pages of the orders of types 1, 5, 6, 7 and of type 2, 91 that of
// types 3 and 4 (paid from the salary); 12, 13, 22, 23, 92, 93 the rates and
// sums; 14, 24, 94 the day marks; 77 the calendar of one row's days.
#pragma once

#include <string>

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// The menu command "Ввод и расчёт наряда": the month list "scanuchb" over
// `fsprav`, read only; Enter on an order row opens it; Esc ends. A list
// without order rows gives the box of a missing order and ends. Returns 0.
int grnar(const dstr& args);

// Opens the order of the current `fsprav` record and runs its pages until
// Esc; the order file is packed once at the end when a page deleted a row.
void grnar_ed();

// The state of the open order that the hooks share.
struct order_sheet {
  std::string path;         // order file without ".dbf"
  int type = 0;             // Tnar
  std::string ngraf;        // the order's schedule
  std::string ffzp, sgr;    // the fund and the second amount (32 characters)
  std::string page = "1";   // "1" to "5"
  std::string page_top;     // PZ= of the next page run
  std::string start_row;    // NB= of the next page run
  bool deleted = false;     // a page deleted a row: pack when the order closes
  int end_key = 0;          // the key that ended the last page
  int cal_start = 0;        // the field the calendar opens on
  bool cal_pending = false;
  std::string tn;           // the worker of the itnac view
  std::string itnac_total;  // his itnac total
  std::string kty1, kty2;   // the KTU bounds
};
extern order_sheet sheet;

// Key hook of the pages (argument the page type); verdict 10: taken, -10:
// the page ends (Esc, Ctrl+F1 to Ctrl+F5), -5 and 0 on the calendar.
int key_gr2(frm_rec* form, M_ARRAY& words, int& verdict);
// Key hook of the heading rows' form "fgbot": F10 the heading mark, F4 and
// Shift+F4 a worker row with the nearest heading's values.
int key_fgr(frm_rec* form, M_ARRAY& words, int& verdict);

// After `Ktu`: a value outside the bounds of `s_kty` is refused.
int kontktu(frm_rec* form, M_ARRAY& words, int& verdict);
// F5 in a column: one value typed and written into every record.
int inits(frm_rec* form, M_ARRAY& words, int& verdict);
// F3 on the personnel number: the month's cards.
int savanst(frm_rec* form, M_ARRAY& words, int& verdict);
// F3 on the profession: workers' professions or posts.
int sprproff(frm_rec* form, M_ARRAY& words, int& verdict);
// F3 on a schedule field: the schedules of the month.
int sprgraf(frm_rec* form, M_ARRAY& words, int& verdict);

// The variants of the shared record, insert and key hooks (prerecg, preins,
// mf_key) that belong to the orders, by the key word after the hook's name:
// prerecg "scuch" (the month list of grnar), "grbot" (the pages, with the
// page number and the flag of S131), "fgr" (the heading form), "cfakt" and
// "st_cfakt" (the calendar), "itnar" and "itnac" (the worker's pay rows);
// preins "fgbot"; mf_key "scuch". Each returns true when the word was one
// of its own.
bool order_prerecg(frm_rec* form, const std::string& word, M_ARRAY& words, int& verdict);
bool order_preins(frm_rec* form, const std::string& word, int& verdict);
bool order_mf_key(frm_rec* form, const std::string& word, int& verdict);
// The ends of the current table turn a move back: Up on the first record
// becomes Down, Down on the last becomes Up (true: the key was turned).
bool bounce_at_ends();

// The record hook of the month list of grnar ("scuch").
bool list_prerecg(frm_rec* form, const std::string& word, int& verdict);

