// The month's work schedules as the order rows use them, loaded when an
// order is opened or created, the absence codes, and the order's totals from
// the month list.
//
// Each schedule of the month is one element of three parallel lists, in the
// order of `grafik`'s key God+Mes+Ngraf; split at "*" an element gives 1
// Ngraf, 2 Typ, 3 Nsm, 4 Kdsm, 5 Tarif, 6 Sasy, 7 Vecher, 8 Sm2s, 9 Prs,
// 10 Pgraf and from 11 on the values of days 1 to 31: the hours (graf_days),
// the evening hours (graf_evening) and the night hours (graf_night).
#pragma once

#include <cstdint>
#include <string>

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

// The current schedule: the day element of one schedule split at "*"
// (positions as above), and its number in the lists (0: none).
extern M_ARRAY graf_cur;
extern int graf_cur_no;

// The absence codes of s_snej in Kod order: element i of snej_sh is the
// short name of the code in element i of snej_kod.
extern M_ARRAY snej_sh;
extern M_ARRAY snej_kod;

// Set: every day field is passed over by the field loop.
extern std::uint8_t day_skip;

// Position of the first day in a split schedule element.
inline constexpr int kGrafFirstDay = 11;

// Loads the schedule lists of the period (mes_text, god_text) and the evening
// and night percents. When schedule `ngraf` is not among them: the box "Не
// введен месячный график NNN !" and a key prompt, and nothing more. Else,
// with an order path (without ".dbf") and `Snar` 0 in the current `fsprav`
// row, the schedule is applied once to the order's worker rows (see
// apply_schedule in the .cpp) and `Snar` becomes "1"; then the totals of the
// `fsprav` row are loaded. `fsprav` is current afterwards.
void grafnar(int ngraf, const dstr& path = "");

// Empties the schedule lists and the current schedule.
void grafnar_free();

// The number (1-based) in the lists of the schedule whose Ngraf is ngraf
// (compared as numbers); 0 when the month has none.
int graf_find(std::string_view ngraf);
// Makes schedule number no of the lists current (0: none).
void graf_set_current(int no);
// Position pos of schedule no in one of the lists; "" when there is none.
std::string graf_item(const M_ARRAY& list, int no, int pos);

// Loads snej_sh and snej_kod from s_snej of the reference prefix (empty
// lists when the table is not there).
void snej_load();
void snej_free();
// The short name of an absence code (trimmed); "??" when s_snej has none.
std::string snej_name(int code);
// The code of a short name, compared ignoring case and trailing blanks; 0
// when there is none.
int snej_code(std::string_view sh);
