// The bases of vacation pay and of pay by average earnings, kept per
// employee in two month tables (month directory, index on Klus):
//   botp1   Klus, twelve month triples (sum, second sum, exclusion mark) from
//           S01, S01D, Pisk1 to S12, S12D, Pisk12, the last the latest closed
//           month; then Zex, Tn, Fio
//   bsred1  Klus, two month triples (hours, sum, second sum: Dni1, S01, S01d,
//           Dni2, S02, S02d), the six-month part S00b-S05b with Dni0b-Dni5b,
//           then Zex, Tn, Fio
// The triples are reached by position, so their fields follow each other in
// exactly this order.
#pragma once

#include <string_view>

#include "base/dstr.h"

struct frm_rec;

// The menu commands "База для отпускных", "База для среднего заработка" and
// "База для больничных": the bases in the forms botp, bsred and bboln.
// Each returns 0.
int botp(const dstr& args);
int bsred(const dstr& args);
int bboln(const dstr& args);

// The view of the employee's base from a form over the month's absences:
// saves the record, seeks its Klus (zero-filled to the base's field, which
// becomes the employee key Klus) in the month's base table, and when the
// employee has a record shows it in view_form, with Tab_n and Fio set from
// the absence's Tn and Fio; otherwise "Нет расчетной базы по табельному!"
// on the message row. Afterwards the form is in edit mode, repainted, the
// verdict is 10 and Tab_n, Fio and Klus are released.
void base_view(frm_rec* form, std::string_view table, std::string_view view_form, int& verdict);

// The key hook's moves in the grid of the form "botp", one row of three
// fields (Pisk, S, SD) a month: step +3 or -3 fields, never past S12D or
// before Pisk1 (there the beep). The key is cleared.
void botp_row_move(frm_rec* form, int step);
// A pick list of the form's own table from the record shown, in rows 5 to
// 22 from column 4 to right, showing fields: Enter gives verdict 1 on the
// chosen record, anything else goes back to the record shown. The key is
// cleared.
void form_record_pick(int right, std::string_view fields, int& verdict);
// F3 in the form "botp": the pick list of the base's employees; Enter gives
// verdict 1 on the chosen record, anything else goes back to the record
// shown. The form is repainted and the key cleared.
void botp_pick(frm_rec* form, int& verdict);
