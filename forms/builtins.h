// The library's built-in form functions, which any trigger of any form calls
// by name: reference lookups, dates, the blank test, field moves, copying and
// adding fields. Each is a form hook: the running form, the statement's words
// (word 1 the function's own name) and the verdict; the status is returned.
// Unless said otherwise status and verdict are 0. They work on the form's
// value buffers and on the engine state (cur_fld, frm_row, pg_step, ed_mode,
// in_ff, frm_modified, clr_cur, clr_rows). Messages go to the message row in
// "Б/Ч+" with the beep and stay there; a status of -1 ends the trigger.
#pragma once

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// The separator of the table, index and key in sprav's table word; "*"
// unless a program's hook changes it for a statement of its own.
extern dstr spr_sep;

// gofld field: makes the field current and clears the last key, so that the
// form editor goes to it. No field word: verdict -1, status -1; a name the
// form lacks: verdict 1, status 1.
int gofld(frm_rec* form, M_ARRAY& words, int& verdict);
// nxtfld field, prvfld field: gofld, but only when the last key moves to the
// next field ("NF") or the previous one ("PF"); otherwise nothing.
int nxtfld(frm_rec* form, M_ARRAY& words, int& verdict);
int prvfld(frm_rec* form, M_ARRAY& words, int& verdict);

// sprav table[*index*key] top left bottom right fields [ref=field [assigns
// [headers [title [filter [seek [keep]]]]]]]: the lookup list over a
// reference table (spr_list); a chosen record's fields go into the form
// fields named by the assignments "field=ref;...". Acts only on F3, or
// before a blank field of a new record. Verdict 1 in a new record, else -1;
// under 7 words: "sprav: Слишком мало параметров !", verdict -1, status -1.
int sprav(frm_rec* form, M_ARRAY& words, int& verdict);
// spravn table[*index*key] top left bottom right fields [result [assigns
// [headers [title [filter]]]]]: the lookup list by record number
// (sprn_list); the result field gives the record to start on and receives
// the one chosen. Verdict -1; under 7 words "spravn: Слишком мало
// параметров !", status -1.
int spravn(frm_rec* form, M_ARRAY& words, int& verdict);

// kdate: checks the current field's value as a date ("D" with a two-digit
// year, other types with four digits) and rewrites a good one in its shown
// form, completing a missing month or year from today. A bad date: "Неверная
// дата !!!", verdict -1. A good one: the field redrawn in clr_cur where it is
// edited.
int kdate(frm_rec* form, M_ARRAY& words, int& verdict);

// sysdate: today as DD/MM/YY into the current field when it is blank (a
// field narrower than the date is left alone); not drawn.
int sysdate(frm_rec* form, M_ARRAY& words, int& verdict);
// datconv mode source destination [show]: mode "N" turns the source's shown
// date into stored digits in the destination, any other mode stored digits
// into the shown date (a blank source leaves the destination). A fifth word
// draws the destination in clr_cur. Missing words or fields: a message,
// verdict -1, status -1.
int datconv(frm_rec* form, M_ARRAY& words, int& verdict);
// isnull [field]: verdict 1 when the field (the current one when not named)
// holds only blanks, "0" and "."; else 0. A name the form lacks: verdict 1,
// status 1.
int isnull(frm_rec* form, M_ARRAY& words, int& verdict);
// dubpole source destination [show]: the destination := the source's value;
// a fourth word draws it in clr_rows. Missing words or fields: a message,
// verdict -1, status -1.
int dubpole(frm_rec* form, M_ARRAY& words, int& verdict);
// summa destination field ...: the destination := the sum of the fields as
// money strings, drawn in clr_rows. A field the form lacks: "summa:
// Несуществующее поле !", verdict -1, status -1, nothing changed.
int summa(frm_rec* form, M_ARRAY& words, int& verdict);
