// What the built-in form functions share: the current field, their messages,
// setting a value buffer and drawing a field again at its place on the
// current page row.
#pragma once

#include <string>
#include <string_view>

#include "base/arrays.h"

struct frm_rec;

// The field the built-ins work on when none is named: cur_fld, 0 read as 1.
int builtin_current_field();

// Word i of a statement (1: the function's own name), "" past the end.
const std::string& builtin_word(const M_ARRAY& words, int i);

// A built-in's message: on the message row in "Б/Ч+" with the beep, no wait.
void builtin_message(std::string_view text);
// A built-in's refusal: its message, verdict -1; returns the status -1.
int builtin_refuse(std::string_view message, int& verdict);

// Field i's value buffer := text, cut or blank-filled to the field's data
// width (FD), so that it never holds more or less than the field. Nothing
// for a field the form does not have.
void builtin_set_value(frm_rec* form, int i, std::string_view text);

// How much of a value is drawn, and where.
enum class field_draw {
  display,  // FL characters at row FS
  rows,     // FL characters a row over the rows FS to F2
  whole,    // the whole value at row FS
};

// Draws field i's value in colour at column FC, its row FS moved down to the
// current page row ((frm_row - 1) * pg_step) unless the field is fixed (FM).
// In a columnar form, whose fields have no column of their own, a field is
// drawn in its grid column of the current page row, FL places. The caller's
// colours are kept.
void builtin_draw_field(frm_rec* form, int i, const std::string& colour, field_draw how);
