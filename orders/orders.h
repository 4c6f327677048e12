// The month's list of group work orders and the orders themselves.
//
// The list `fsprav` (month directory, no index) holds order rows and heading
// rows (`Kodp` set). An order row names its order file by its section and
// brigade: "gn" + `Uch` in two digits + `Brig` in one digit, in the month
// directory, with the structure of the template `gnar_s` of the working
// directory. A row and its file are tied only by these numbers: deleting the
// row keeps the file, copying a file adds no row.
#pragma once

#include "base/dstr.h"
#include "forms/dispatch_table.h"

// The menu command "Формирование списка нарядов": the month's list through
// the form "fspravf", with the keys of key_sv. Returns 0.
int f_svod(const dstr& args);

// Record hook of "fspravf": a heading row shows and takes only `Nzag`, an
// order row its first six fields, each in its own colours.
int pre_sv(frm_rec* form, M_ARRAY& words, int& verdict);

// Key hook of "fspravf" (verdict 10: the key was taken): F2 heading mark,
// F4/Shift+F4 a blank row at/after the current one, F5 the order opened,
// F7 the order copied, F9 the row deleted after a question; F6, F8, F10
// do nothing.
int key_sv(frm_rec* form, M_ARRAY& words, int& verdict);

// The order of the current `fsprav` row created when missing (one blank
// row) and opened through the form "fgbot"; refused with a box when the
// row has no brigade or no order type.
void newgnar();

// The order file of a section and brigade, without ".dbf": mes_dir + "gn" +
// section in two digits + brigade in one.
dstr order_path(int uch, int brig);

// A blank record (the buffer as it is) put at the current record (after =
// false) or right after it, or appended past the end; it is current, and
// the page's row follows it.
void put_new_record(bool after);
