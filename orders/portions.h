// Portions of extra payments: numbered batches of rows of the month's
// supplementary payments `doptab`, each with a name and up to three heading
// lines, printed as a signed statement; and the named lists of signatories
// that sign it.
//
// `snomp` (month directory) holds one record per portion: `Porz`, `Name`,
// `zg1`-`zg3`. A portion's rows are the `doptab` rows whose `Porz` is its
// number; rows outside portions have `Porz` 0. `s_wyxfio` (reference
// directory) holds the lists: `Namef` and `Spisok`, record numbers of `s_fio`
// each followed by ","; the statement is signed by the list "gotsym".
#pragma once

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// The menu command "Порции доплат": the month's portion list (form "wnpor");
// F10 on a portion shows its rows (form "itnacg") with its total, Esc in the
// list ends. Returns 0.
int wwgsum(const dstr& args);

// The current portion's statement "porz.prn" (working directory): its
// headings corrected in the form "korzag", its rows and total, the
// signatures of "gotsym"; shown in the viewer. The current table, its
// record and the screen are given back.
void prnporz();

// The key hook of the program's forms, by the form's key word:
//   "porz"   (the portion list) F10 the portion's rows, F9 the portion
//            deleted with its rows after a question, F8 taken;
//   "itnacg" (a portion's rows) F7 the statement;
//   "wyxfio" (the signature lists) F3 the list's signatories chosen,
//            F4, F6, F8, F9 taken;
// any other key word: the orders' variants (orders/grnar.h).
int mf_key(frm_rec* form, M_ARRAY& words, int& verdict);

// Before a row of the form "itnacg" is written: a new row gets the current
// portion's number and its sum is added to the portion's total. Any other
// form: the orders' variants (orders/grnar.h).
int preins(frm_rec* form, M_ARRAY& words, int& verdict);

// The record trigger "prerecg itnacg": the portion's name, number and total
// into the form's NPorz, Porz and Isum. Any other key word: the orders'
// variants (orders/grnar.h).
int prerecg(frm_rec* form, M_ARRAY& words, int& verdict);

// F3 of the signature lists: the current list's `Spisok` edited over a pick
// list of `s_fio` and the record written.
void edit_signatories(frm_rec* form);

// The current portion: its number in two digits, its name, its total.
extern dstr porz_number;
extern dstr porz_name;
extern std::string porz_total;
