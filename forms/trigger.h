// The trigger interpreter and the event dispatcher.
//
// A trigger text is a row of statements separated by the byte F6h. Each
// statement calls a form hook by name with blank-separated words (a word
// that begins with an apostrophe or a double quote runs to the next same
// quote and keeps its blanks); a statement without quotes may carry a label
// "@name:"; a statement "=name" right after a call jumps on the hook's
// verdict ("=" alone never jumps). Hook names are looked up in the library's
// `builtin_tab` first, then in the program's `hook_tab`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/arrays.h"
#include "forms/dispatch_table.h"

// The byte that separates the statements of a trigger text.
inline constexpr char kStatementSeparator = '\xF6';

// One statement of a trigger text, as the interpreter reads it.
struct trg_statement {
  std::string text;   // as written; squeezed when it holds no quote
  std::string label;  // the label it carries; "" for none
  bool jump = false;  // begins with "=": a jump when it follows a call
  std::string target; // the label a jump goes to; "" for "=" alone
  M_ARRAY words;      // the hook's name, then its arguments; none: skipped
};

// Splits a trigger text into its statements (an empty text gives none).
// Every statement gets its own word list.
std::vector<trg_statement> split_trigger(std::string_view text);

// Runs a trigger text on the form. io on entry: negative runs silently (a
// hook that neither table has ends the run with status 0 and no message),
// otherwise errors are shown on the message row with a key wait. On return
// io holds the run's verdict. Returns the last hook's status, 0 when none
// ran, -1 (io 0) for an empty or blank text.
int call_trg(frm_rec* form, std::string_view text, int& io);

// As call_trg, with the hooks looked up in first, then in second (either may
// be null).
int run_trigger(frm_rec* form, std::string_view text, int& io, const tab_ent<form_hook>* first,
                const tab_ent<form_hook>* second);

// Runs the first entry "NAME:trigger" of the event list that matches the
// event (NAME equal to it ignoring case and trailing blanks, or "ALL" for any
// event but HELP, START and INDEX), with verdict as io. The entries are
// squeezed in place. 0, or -1 when the trigger's status was negative or the
// list is null or no list (then verdict := 0). No match: 0, verdict as it was.
int trg_event(frm_rec* form, M_ARRAY* events, int& verdict, std::string_view event);

// The event name of a key code: its name in the key table, "Invalid" for a
// code the table does not hold.
std::string trg_key_event(int code);

// Raises one of the library's own events ("prefrm", "preins", "predel") for
// the form named form_name: the event word, a blank and the name, all lower
// case, run silently. verdict := the run's verdict; returns its status.
int form_event(frm_rec* form, std::string_view event, std::string_view form_name, int& verdict);
