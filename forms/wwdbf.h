// The browse/edit engine `wwdbf`: one call runs one table through one form,
// from the preparation to the exit.
//
// A call pushes the engine state, applies its option string, reads the
// directories of rpath, prepares the form (the form description, the table
// with its indexes, the screen texts), then alternates the form editor's
// field loop with the handling of the key that ended it: record moves,
// pages, new records, writes, inserts, deletions and the query. At the end
// it packs what was deleted (unless NPACK), closes the table it opened,
// restores the screen and pops the state, so that it may run again from a
// hook of another run.
#pragma once

#include <array>
#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// Runs the engine with the option text. io null, or the address of a form
// pointer: a form found there gives its values to the new form at the start
// and is freed; at the end the run's form is handed back there (the caller
// frees it) instead of being freed. Returns -1 when the preparation failed,
// else the exit code a key trigger gave (0 when none) plus 1 when anything
// was written or the table was packed.
int wwdbf(const dstr& options, frm_rec** io);

// Prepares the form of a run: the "prefrm" event, the table check, the form
// description form_dir + name + ".opf" into form and its two text lists, the
// events INDEX, HELP and START, the table opened, the data widths checked,
// the window cleared (unless noclear) and the texts drawn. table gets its
// directory in front. 0, or -1 (a message shown where one is due).
int frm_prep(frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2, dstr& table, const dstr& form_name,
             const std::array<int, 4>& window, bool noclear, std::string_view clear_colour);

// Draws the form's screen texts of one list, as the preparation does: boxes
// (kind F), the form's colours (Z), labels (S) and hints (H: row 24 replaces
// a mode's hint, other rows go into h_lines); shift moves boxes and labels
// down. The kind is the second character of a text's first ";"-item.
void frm_draw_texts(const M_ARRAY& lines, int shift);
