// The form hooks of the order rows' day marks, schedules and workers, and
// the routines the order pages call: the day cells of a symbol page and the
// absences copied from the month's timesheet.
//
// The day fields of a page are the 31 form fields from the one named "C1" on,
// day d at C1's position + d - 1. On a page that shows the day symbols they
// are not bound to the order file: the hooks write the marks into the row
// and give the cells the symbols ("-" no mark, "+" the schedule's hours,
// "У" other hours, an absence's short name).
#pragma once

#include "base/arrays.h"

struct frm_rec;

// START of a page with day fields: the day fields get fldgr2 before and
// after them; the days past the month's last are neither shown nor entered.
int key_st2(frm_rec* form, M_ARRAY& words, int& verdict);

// Before a day field: passed over while the day-field skip switch is on.
// After it, when changed: "-" blanks the day's mark, "+" gives it the
// current schedule's Tarif, a short name of s_snej (case and trailing blanks
// ignored) its code, anything else the error beep with the cursor held and
// the modified mark cleared; the cell shows the mark's symbol and the row is
// written and recounted with the form. F3 picks a short name from s_snej
// (Esc in the list changes nothing). Right on the month's last day and Left
// on C1 are taken and do nothing.
int fldgr2(frm_rec* form, M_ARRAY& words, int& verdict);

// After the personnel number: the card's name (and, where blank, profession,
// schedule, salary; the unique number) into the form, the schedule's days
// into the row, then, without an argument, the absences from the timesheet.
// A number not in the cards: "Нет табельного в списке!", the cursor held
// (Esc lets the record go); the next call tries again though unchanged.
int rasfio(frm_rec* form, M_ARRAY& words, int& verdict);

// F3 on the personnel number: the worker picked from the month's cards,
// then as rasfio after a found card. Esc in the list changes nothing.
int savans(frm_rec* form, M_ARRAY& words, int& verdict);

// Before the schedule field: its value remembered.
int izgraz(frm_rec* form, M_ARRAY& words, int& verdict);

// After a changed schedule field of a worker row: asked; Да and a schedule
// of the month give the row the schedule's days and the absences again; Нет,
// Esc or a missing schedule give the field back its remembered value.
int izgraf(frm_rec* form, M_ARRAY& words, int& verdict);

// The worker's absences copied from the month's timesheet `tabwyx` into the
// current row (the form saved first): every day whose timesheet mark is above
// 50; the row recounted with its schedule. A worker not in the timesheet:
// "Нет табельного в контрольке!" and a key wait.
void otm_get(frm_rec* form);

// The day cells of the current row on a symbol page: an absence's short name
// (81-99 read as 59, 100 and above as 58; "??" for a code s_snej has not),
// "-" for no mark, "+" for the current schedule's value of the day, "У" for
// other hours. On the current row (not while rows are painted), with the skip
// switch off, C1 becomes the current field and Left and Right leave a field.
void prerecg_d(frm_rec* form);

// The cell symbol of a day mark given by fldgr2: "-" for no mark, the short
// name of a mark of 50 or more, "У" for hours below tarif, else "+".
std::string day_symbol(std::string_view mark, std::string_view tarif);
