// The record lookup windows over the current table that the form built-ins
// "sprav" (`spr_list`) and "spravn" (`sprn_list`) open from a form field, and
// the query by example that restricts them (F8): the query values kept for
// the whole run (`zp_values`) and their test (`zp_match`).
//
// Both windows show one line per record with chosen fields, in the order of
// the current index, and let the user move, restrict the list by a query,
// add a record with the new-record card (F6) and choose one with ENTER. They
// keep ed_mode as they found it: inside it is 2 during the query form, 3
// while a query restricts the list and 0 for the card.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/arrays.h"

// The query values, one per list field in list order, each as wide as its
// field; created blank by the first query form of the run and kept, so that
// a later lookup shows the values left by the previous one.
extern M_ARRAY zp_values;

// A query value: with an empty name the one at list position index (0 gives
// the first); with a name the one at the position of that field of the
// current table (case and trailing blanks ignored). Null when there are no
// values or none at that position. A name the table lacks ends the program
// ("Getfzp - Нет поля с указанным именем...", code: the field count).
std::string* Getfzp(std::string_view name, int index);

// 1 when the current record satisfies the query values of the list fields
// (names joined by "+"), always 1 unless ed_mode is 3. A blank value passes;
// "%text" must occur in the field's value, any other value must begin it;
// a value counts up to its first blank and letters compare in upper case.
int zp_match(std::string_view fields);

// The lookup list of "sprav" in the box top, left, bottom, right. fields:
// names joined by "+", a first item "*n" adding a running-number column n
// wide. seek: "field=value" or empty. nohint 0 shows the hint and enables
// F8 and F6. headers: ";"-separated column headings ("" or "0": none).
// title: written on the top frame. keep not 0 leaves the list on the
// screen. 1 when ENTER chose the highlighted record (it stays current), 0
// on ESC or SHIFT+F10.
int spr_list(int top, int left, int bottom, int right, std::string_view fields, std::string_view seek, int nohint,
             std::string_view headers, std::string_view title, int keep);

// The lookup list of "spravn". start: the record number to start on as
// decimal text ("" or "0": the current record). headers and title are shown
// as given, "0" included. F8 and F6 always work; nohint 0 shows the hint. Cyrillic letters seek the letter in the index;
// the keypad digits 2, 8, 3, 9 move as DOWN, UP, PGDN, PGUP. Returns the
// record number chosen with ENTER, 0 on ESC or SHIFT+F10.
std::int32_t sprn_list(int top, int left, int bottom, int right, std::string_view fields, std::string_view start,
                       int nohint, std::string_view headers, std::string_view title);
