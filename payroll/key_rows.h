// The rows of the key hook `mf_key` that live in files of their own: each
// takes the form and the hook's verdict (set to 0 by the hook before the call),
// as the hook's table calls them.
#pragma once

#include <cstdint>

struct frm_rec;

// The schedule views open from the schedule forms: 0 none, 1 the evening
// hours, 2 the night hours.
extern std::int16_t graf_view;

// F3 in the schedule forms and their views ("ngraf"): from the schedule the
// evening hours at the day last edited, from them the night hours, from the
// night hours back to the schedule; Esc in a view goes back one level.
void ngraf_views(frm_rec* form, int& verdict);

// F3 in the forms of additional payments and services ("doplt", "uslugs"):
// an employee picked from the month's cards fills Klus, Tab_n (or Tn), Zex
// and Fio.
void card_pick_fill(frm_rec* form, int& verdict);

// After the deduction kind of a service ("ruslugs"): the refund kind, the
// share and the refund of the month's mapping of deductions; a kind without
// one is refused. Esc drops the record's changes.
void services_mapping(frm_rec* form, int& verdict);

// F3 in the timesheet ("tabwyx"): the row made from a picked card and its
// schedule of the month.
void timesheet_row_from_card(frm_rec* form, int& verdict);
// F7 in the timesheet: the calendar of the record's days, the totals
// recounted when it wrote anything.
void timesheet_calendar(frm_rec* form, int& verdict);

// F3 in the signature lists ("wyxfio"): the list's signatories added and
// removed from the list of signatories.
void signature_list_edit(frm_rec* form, int& verdict);
