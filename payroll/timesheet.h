// The month's timesheet `tabwyx`, the absences `boplat` and the absence codes
// `s_snej`, kept in step with one another and with the group work orders.
//
// Day marks. The 31 day fields of a timesheet record (`S01` on) and of an
// order row (`C1` on) follow one another in their table. A field's whole part
// read as a signed number (blank: 0) is its mark: 0 to 49 hours worked, a
// negative magnitude below 50 hours worked on a holiday, 50 a day off, 51 a
// holiday that is a day off, above 50 otherwise the `Kod` of an absence.
//
// Tables of the month directory: `tabwyx` (one record per employee, made from
// the template `tab_sh` of the template directory, indexed here on Tab_n in
// "tabwyxt.ntx"; the payroll opens it on Klus in "tabwyx.ntx"), `boplat` (one
// record per absence, from the template `boplat_s`; on Klus in "boplat.ntx"),
// `fsprav` and the order files it names. Reference directory: `s_snej` (on
// Kod in "s_snej.ntx") and `grafik`.
//
// Every write or deletion of an absence rewrites all 31 days of the
// employee's timesheet record and order rows from the employee's remaining
// absences: a covered day carries its code, a day that carried a code and is
// no longer covered gets the schedule's value back, other days keep theirs.
#pragma once

#include <string>
#include <string_view>

#include "base/arrays.h"
#include "base/dstr.h"

struct frm_rec;

// The month and the year of the forms of the month tables: two and four digits.
extern dstr form_mes;
extern dstr form_god;

// The month's schedules while the absence form runs, one element per schedule
// in the order of grafik's God+Mes+Ngraf: the stored Ngraf, Typ, Nsm, Kdsm,
// Tarif, Sasy, Vecher, Sm2s, Prs and Pgraf, then the 31 day values, each
// followed by "*". Split at "*", day d is element 10 + d: the hours (S1 on)
// in graf_days, the evening hours (V1 on) in graf_evening, the night hours
// (N1 on) in graf_night.
extern M_ARRAY graf_days;
extern M_ARRAY graf_evening;
extern M_ARRAY graf_night;
// Element of a schedule list where the day values begin (day 1).
inline constexpr int kGrafFirstDay = 11;

// The absence codes while the timesheet browse runs: `Sh` and `Kod` of every
// record of s_snej in Kod order, element i of one belonging to element i of
// the other.
extern M_ARRAY snej_sh;
extern M_ARRAY snej_kod;
// Fills both from s_snej of the reference directory; the table is closed again.
void snej_lists_load();

// The day marks of the first and last day (of the month of processing) that
// an absence covers; first > last when it covers none.
struct day_span {
  int first = 1;
  int last = 0;
};
// The days an absence from datn to datk (stored dates YYYYMMDD) covers in the
// month of processing: from 1 when it began in an earlier month, else from
// its first day, to 31 when it ends in a later month, else to its last day.
// One lying wholly before or after the month covers none.
day_span absence_days(std::string_view datn, std::string_view datk);

// The mark of a day field's text.
int day_mark(std::string_view text);
// The hours of a day field's text as an amount: trimmed, a leading "-"
// blanked (a worked holiday counts by its magnitude).
std::string hours_text(std::string_view field);

// Fills the schedule lists from grafik of the reference directory for the
// period (god_text, mes_text); the table is closed again.
void graf_lists_load();
// Empties the three schedule lists.
void graf_lists_free();
// 1-based index of the element of graf_days whose leading number is ngraf;
// 0 when there is none.
int graf_list_find(int ngraf);
// The value of day d in graf_days of schedule ngraf, or of the first schedule
// when the month has no such one; "" when the lists are empty.
std::string graf_day_value(int ngraf, int d);

// Recounts Fch (the hours of the days of the month whose mark is below 50 by
// magnitude) and Fdni (those days that are not 0) of the current timesheet
// record and writes it; with a form also puts both into the form's fields and
// saves the form.
void tabsum(frm_rec* form);

// Recounts C102F (hours worked, holiday hours by their magnitude included),
// C228 (holiday hours), C280 and C282 (the evening and night hours of the
// row's schedule on the days worked) of the current order row and writes it.
// A row whose schedule is not in the lists gets no evening and night hours.
void narsum();

// Writes the employee's day codes (codes[1] to codes[31]; an empty code: no
// absence that day) into the timesheet record of the personnel number
// (zero-filled) and into the employee's rows of every group work order of
// the month, recounting each. An employee missing from the timesheet still
// has the orders changed; an order file that does not exist is passed over.
// The current table is current again afterwards.
void otm_zam(std::string_view number, const M_ARRAY& codes);

// The menu command "Табель выходов": builds the month's timesheet when it is
// missing or empty, or again when the argument reads as a number other than
// 0, then browses it. A card whose schedule the month lacks stops the build
// with a message, and the timesheet stays as it was. Returns 0.
int tabwyx(const dstr& args);
// Puts a schedule into the current timesheet record (not written): Ngraf,
// Nch and Fch := sasy, Ndni and Fdni := dni, and the day marks from S01 on
// := days[1] to days[31], each in its field's width.
void timesheet_put_schedule(std::string_view ngraf, std::string_view sasy, std::string_view dni,
                            const std::string (&days)[32]);
// The build of the command: the timesheet made anew from the cards in Tab_n
// order, each with its schedule's days and totals and its absences' codes,
// and put in place of the old one. -1 (the old timesheet kept, the messages
// shown) when a card's schedule is missing; else 0.
int tabwyx_build();

// The menu command "Отсутствия на работе": the month's absences through the
// form boplat, with the cards and the schedule lists ready for its hooks;
// refused with a box while the month has no timesheet. Returns 0.
int otmwyx(const dstr& args);

// The checks and the carrying over of the absence form before a record is
// written (preins "boplat"): the verdict.
int preins_boplat(frm_rec* form);
// Form hooks (words: the hook's name, then its arguments; each returns 0).
// predel NAME: before a record of the form NAME is deleted.
int predel(frm_rec* form, M_ARRAY& words, int& verdict);
// prerecg cfakt | st_cfaktb: the day cells and the layout of the calendar of
// a timesheet record.
int prerecg(frm_rec* form, M_ARRAY& words, int& verdict);
// rastab: the form's Summn from the first record's Summn times the form's Klmn.
int rastab(frm_rec* form, M_ARRAY& words, int& verdict);
