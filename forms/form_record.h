// The form record: the in-memory form that the form description reader fills
// and that the browse/edit engine, the built-in form functions and the
// programs' hooks work on.
//
// A form record has 48 slots, addressed by number; the kind of a slot is
// fixed by its number (`frm_slot_kind`):
//   0-6          per-field 16-bit numbers (I_ARRAY, 1-based by field)
//   7-13         per-field texts (M_ARRAY, 1-based by field)
//   14-17, 24-25 a text (a trigger)
//   18-23        a list of texts (an event list, items split at ";")
//   26-47        a flag string: character i (i from 1) is the flag of field i,
//                byte 0 means no; character 0 is not a flag
// Every slot is empty ("null") until a line of the description fills it.
// The numbers are an interface with the programs' hooks and never change.
//
// The accessors below never reach outside a slot: a missing item reads 0 or
// the empty text, a missing flag reads no, a write outside a list is
// dropped.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/arrays.h"
#include "base/dstr.h"

enum frm_slot : int {
  SL_FL = 0,    // display length
  SL_FD = 1,    // data width
  SL_FP = 2,    // decimals
  SL_FS = 3,    // screen row of the first page row
  SL_FC = 4,    // screen column; a negative first value: columnar layout
  SL_F2 = 5,    // last screen row of a field over several rows
  SL_NUM6 = 6,  // spare number list
  SL_VAL = 7,   // value buffers (the text as shown)
  SL_FN = 8,    // field names
  SL_FT = 9,    // types (first letter counts)
  SL_QRY = 10,  // query values
  SL_FH = 11,   // column headings, kept exactly as written
  SL_FF = 12,   // trigger before a field
  SL_FO = 13,   // trigger after a field
  SL_BRR = 14,  // record trigger
  SL_BR = 15,   // trigger after each field loop
  SL_BBR = 16,  // trigger at the start of a run
  SL_BB = 17,   // kept, not run
  SL_BKR = 18,  // event list after each field loop
  SL_BK = 19,   // event list before each field loop
  SL_LIST20 = 20,
  SL_LIST21 = 21,
  SL_LIST22 = 22,
  SL_LIST23 = 23,
  SL_BFR = 24,  // kept, not run
  SL_BF = 25,   // trigger at the end of a run
  SL_F0 = 26,   // a value is mandatory
  SL_FB = 27,   // bound to the table field of the same name
  SL_FE = 28,   // can be entered
  SL_FW = 29,   // shown
  SL_FA = 30,   // can be entered in query mode
  SL_FK = 31,   // a new record keeps the value shown before
  SL_FM = 32,   // fixed: shown once at its own row
  SL_FG = 33,   // frozen leading column of a columnar layout
  SL_FJ = 34,   // protected when an existing record is edited
  SL_FLAG35 = 35,
  SL_LAST = 47,
  SL_COUNT = 48
};

enum class frm_kind { none, numbers, texts, text, list, flags };

// The kind of slot s; none for a number outside 0-47.
frm_kind frm_slot_kind(int s);

// One slot's storage; only the member of the slot's kind is used.
struct frm_slot_data {
  I_ARRAY nums;  // numbers
  M_ARRAY list;  // texts, list
  dstr text;     // text, flags
};

struct frm_rec {
  std::array<frm_slot_data, SL_COUNT> slot;
};

// The slot's storage of its kind, or null when form is null or s is not a
// slot of that kind.
I_ARRAY* frm_nums(frm_rec* form, int s);
const I_ARRAY* frm_nums(const frm_rec* form, int s);
M_ARRAY* frm_list(frm_rec* form, int s);  // texts and list slots
const M_ARRAY* frm_list(const frm_rec* form, int s);
dstr* frm_str(frm_rec* form, int s);  // text and flag slots
const dstr* frm_str(const frm_rec* form, int s);

// The number of fields: the items of the FN line (0 without one or a form).
int frm_nfields(const frm_rec* form);

// Item i (1-based) of a number slot; 0 when there is none.
int frm_num(const frm_rec* form, int s, int i);
// Sets item i of a number slot; false (nothing changed) when there is none.
bool frm_set_num(frm_rec* form, int s, int i, int v);

// Item i (1-based) of a texts or list slot; the empty text when there is none.
const std::string& frm_item(const frm_rec* form, int s, int i);
// Item i of a texts or list slot for writing; null when there is none.
std::string* frm_item_ref(frm_rec* form, int s, int i);

// The flag of field i (1-based) of a flag slot; no when the string is short.
bool frm_flag(const frm_rec* form, int s, int i);
// Sets or clears the flag of field i; a short string is lengthened with
// "no" bytes. False when s is not a flag slot or i is below 1.
bool frm_set_flag(frm_rec* form, int s, int i, bool on);

// The text of a text slot (a trigger); the empty text when there is none.
const dstr& frm_text(const frm_rec* form, int s);
