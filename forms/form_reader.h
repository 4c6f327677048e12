// Form description files (.opf) and the making and freeing of form records.
//
// A description is a text of lines (CR LF or LF; trailing blanks cut; ";"
// first a comment). An optional first line "@n" widens the line length from
// 512 to n characters; the rest of a longer line is skipped. "F" lines give
// per-field lists and flag strings (value from the fourth character), "B"
// lines the page geometry (BMB) and the triggers and event lists (value from
// the fifth character), "T" lines the screen texts. Defaults fill what the
// description leaves out, unless the engine's NOREAD option is in force.
#pragma once

#include <string_view>

#include "base/arrays.h"
#include "forms/form_record.h"

// Reads name + ".opf" into form (made on first use) and the screen texts into
// list1 (TF lines) and list2 (other T lines); sets the page geometry globals.
// A missing file: the box "Отсутствует файл описания формы " + name, a key
// prompt, -1, form left alone. A description without an FN or an FD line:
// the box "Ошибка в файле описания формы " + name, a key prompt, -1, and a
// form that the read made is freed again. Otherwise 0.
int opf_read(std::string_view name, frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2);

// How opf_parse judged a description.
enum class opf_result { ok, no_fn, no_fd };

// Reads the text of a description as opf_read does, without the file and
// without any message.
opf_result opf_parse(std::string_view text, frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2);

// Makes the record on first use (48 empty slots) and fills slot s from one
// line's value by the slot's kind, replacing what it held: numbers and texts
// split at ",", lists at ";" (texts and lists trimmed, but for slot 11);
// a flag string with every "0" made the byte 0. Filling FD (slot 1) makes the
// value buffers and query values blank of each width when there are none or
// when the widths change. 0; -1 and nothing done for a slot outside 0-47.
int cr_onef(frm_rec*& form, int s, std::string_view value);

// Frees the record with everything its slots hold and sets form to null; a
// null form is left alone.
void frm_free(frm_rec*& form);
