// The hour totals of an order row recounted from its day marks.
//
// A day mark is the decimal text of a day field C1-C31: 0 to 49 hours
// worked, 50 a day off, above 50 an absence code, a negative amount the hours
// worked on a holiday. A row's totals: C102F the hours worked (holiday hours
// included), C228 the holiday hours, C280 and C282 the evening and night
// hours that the row's schedule gives the days worked.
#pragma once

#include <string>
#include <string_view>

struct frm_rec;

// The magnitude of a day mark's whole part (a blank reads 0).
int mark_magnitude(std::string_view mark);

// The current table's numeric field := amount, written in the field's width
// and decimals (zero or blank: blanks). Nothing when there is no such field.
void put_amount(std::string_view field, std::string_view amount);

// The current table's field value, trimmed; "" when there is no such field.
std::string field_value(std::string_view field);

// Recounts C102F, C280, C282, C228 of the current order row from C1 on, with
// the evening and night hours of the row's schedule (its Graf among the
// month's schedules; none when the month has no such schedule), and writes
// the row. With a form: its fields of these names get the same texts and the
// form is marked modified and saved.
void gnarsum(frm_rec* form);

// The recount after absences were copied into the row: the current schedule
// gives the evening and night hours, and a negative Kdsm makes day d read
// the field C(d - Kdsm), never past C31. After the row is written the form's
// modified mark is cleared and its fields of these names get the new values
// in the form's own widths and decimals; the form is not saved.
void gnarsum_t(frm_rec* form);
