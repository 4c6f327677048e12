// The month's work schedules as the order rows use them, loaded when an
// order is opened, and the order's totals from the month list.
//
// Each schedule of the month is one element of three parallel lists, in the
// order of `grafik`'s key God+Mes+Ngraf; split at "*" an element gives 1
// Ngraf, 2 Typ, 3 Nsm, 4 Kdsm, 5 Tarif, 6 Sasy, 7 Vecher, 8 Sm2s, 9 Prs,
// 10 Pgraf and from 11 on the values of days 1 to 31: the hours (graf_days),
// the evening hours (graf_evening) and the night hours (graf_night).
#pragma once

#include "base/arrays.h"
#include "base/dstr.h"

extern M_ARRAY graf_days;
extern M_ARRAY graf_evening;
extern M_ARRAY graf_night;
extern dstr proc_evening;  // Proc of s_wsvo's kind 280
extern dstr proc_night;    // Proc of s_wsvo's kind 282
// The order's totals from its `fsprav` row, 32 characters each; Srez and Rg
// blank when the list has no such field.
extern dstr tot_sit, tot_sit102, tot_cit102, tot_koeff, tot_srez, tot_rg;

// Loads the schedule lists of the period (mes_text, god_text) and the evening
// and night percents, then the totals of the current `fsprav` row. When
// schedule `ngraf` is not among them: the box "Не введен месячный график
// NNN !" and a key prompt, and nothing more is loaded. `fsprav` is current
// afterwards.
void grafnar(int ngraf);

// Empties the schedule lists.
void grafnar_free();
