// The field operations of a form record: look-up by name, the value
// buffers, loading them from the current record, and drawing them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "forms/form_record.h"

// The number 1..n of the field with that FN name (case and trailing blanks
// ignored), or -1.
int fld_num(const frm_rec* form, std::string_view name);

// The value buffer of the named field. A name the form does not have shows
// "Нет поля " and the name at row 23, column 0, waits for a key and gives 80
// blanks (one library buffer, made blank again by every such call); a field
// without a buffer gives that buffer emptied.
std::string& fld_val(frm_rec* form, std::string_view name);

// buf := the current table's field value shown by type: D from YYMMDD to
// DD/MM/YY, G from YYYYMMDD to DD/MM/YYYY, T from MMYY to MM.YY, any other
// type as stored. Returns buf.
std::string& fld_get(char type, std::string_view field, std::string& buf);

// Fills the value buffers (slot 7) for the record about to be shown, by the
// engine's mode, the record's changed flag, the painting of page rows and
// each field's FB and FK flags. Every buffer ends exactly its data width.
void frm_load(frm_rec* form, int s);

// Blanks every value buffer and draws the blanks of every shown field on
// every page row in clr_rows (a fixed field once, at its own row).
void frm_show(frm_rec* form);

// Redraws the named fields that are shown in clr_cur at the current page
// row (a fixed field at its own row); names not in the form are passed
// over. Returns the number of the last name (-1 when it is not in the form,
// 0 for no names).
int showfld(frm_rec* form, std::initializer_list<std::string_view> names);
