// The parameters of the month of processing (calc_init) and of earlier
// months (spr_mes), and their release.
#include "payroll/calc_params.h"

#include <set>
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

// Loads the reference tables into global arrays indexed by month, kind, code or schedule, which
// the checked readers then look up. calc_init empties everything and fills the places of the month
// of processing; spr_mes adds other months afterwards, so it has to follow calc_init. The small
// readers work on whichever table is open and current, and the callers open and close one table at
// a time. g_loaded and g_reported remember which months were read or announced, until calc_free
// clears both.
iud_codes iud;
std::array<month_params, 13> mes_par;
M_ARRAY vo_name;
M_ARRAY vo_pick;
I_ARRAY vo_class, vo_p13, vo_p16;
std::array<I_ARRAY, 13> vo_p23, vo_p10, vo_p26;
std::array<std::string, 10> med_sum;
std::array<std::string, 1000> graf_sasy;

namespace {

// Months reported as missing since the last calc_free, as year * 100 + month.
std::set<int> g_reported;
// What spr_mes read into each month's places: the year, its negative when the
// month's tables were missing, 0 when nothing was read since calc_init.
std::array<int, 13> g_loaded{};

bool valid_kind(int kind) { return kind >= 1 && kind <= kKinds; }
bool valid_month(int month) { return month >= 1 && month <= 12; }

std::int16_t code(std::string_view field) { return static_cast<std::int16_t>(fld_int(field)); }

// A fresh table of 999 zero values.
void fresh(I_ARRAY& table) {
  // Freed before sizing so that no values of an earlier load survive; the flag readers write only
  // ones and rely on the zeros.
  I_AFREE(table);
  I_ASIZE(table, kKinds);
}

void read_codes(calc_for form) {
  iud.Ipn = code("Ipn");
  iud.Ialm = code("Ialm");
  iud.Iprf = code("Iprf");
  iud.Ipens = code("Ipens");
  iud.Ibezr = code("Ibezr");
  iud.Istrax = code("Istrax");
  iud.Imed = code("Imed");
  iud.Ikop = code("Ikop");
  iud.Iotp = code("Iotp");
  iud.Iab = code("Iab");
  iud.Iokl = code("Iokl");
  iud.Iprnal = code("Iprnal");
  iud.Imat = code("Imat");
  iud.Imn = code("Imn");
  // For reports the remaining codes keep whatever they held before, since calc_init does not clear
  // iud; only calc_free does.
  if (form == calc_for::reports) return;
  iud.Okrkop = code("Okrkop");
  iud.Iper = code("Iper");
  read_sick_codes();
}

// Summat, Sumsoz and Minquv of the open s_iud into the values of a month.
void read_iud_values(month_params& mp, bool with_minquv) {
  mp.Summat = fld_text("Summat");
  mp.Sumsoz = fld_text("Sumsoz");
  if (!with_minquv) return;
  mp.Minquv = fld_text("Minquv");
}

// The four records of s_ppen, in table order.
void read_ppen(const std::string& dir, month_params& mp) {
  open_plain(dir + "s_ppen");
  // A record is known only by its position, so table order decides which scale it becomes. With
  // fewer than four records the remaining scales stay empty.
  for (int r = 1; r <= 4 && !db_eof; ++r, Ntxskip(1)) {
    ppen_scale& s = mp.ppen[static_cast<std::size_t>(r)];
    s.Proc1 = fld_text("Proc1");
    s.Proc2 = fld_text("Proc2");
    s.Porog = fld_text("Porog");
  }
  Dbf_close(nullptr);
}

void read_tnaln(const std::string& dir, month_params& mp) {
  open_plain(dir + "tnaln");
  mp.Summn = fld_text("Summn");
  mp.Stavka = fld_text("Stavka");
  mp.Neobl1 = fld_text("Neobl1");
  mp.Neobl2 = fld_text("Neobl2");
  mp.Neobl3 = fld_text("Neobl3");
  Dbf_close(nullptr);
}

bool flag_set(std::string_view field) { return !szempty(Getfld(field, 0)); }

// p23, p10 and p26 of every kind of the open s_nvo into the tables of a month.
void read_month_flags(int month, int vo) {
  // p23 is kept as a number, the other two as 1 or an untouched 0. If a kind is listed twice, the
  // later p23 wins, but a flag set by either record stays.
  vo_p23[static_cast<std::size_t>(month)][vo] = static_cast<std::int16_t>(fld_int("p23"));
  if (flag_set("p10")) vo_p10[static_cast<std::size_t>(month)][vo] = 1;
  if (flag_set("p26")) vo_p26[static_cast<std::size_t>(month)][vo] = 1;
}

void free_month_flags() {
  for (std::size_t i = 0; i < vo_p23.size(); ++i)
    for (I_ARRAY* t : {&vo_p23[i], &vo_p10[i], &vo_p26[i]}) I_AFREE(*t);
}

void fresh_month_flags(int month) {
  fresh(vo_p23[static_cast<std::size_t>(month)]);
  fresh(vo_p10[static_cast<std::size_t>(month)]);
  fresh(vo_p26[static_cast<std::size_t>(month)]);
}

// s_nvo of the month of processing: names, picker lines, classes and flags.
void read_kinds(const std::string& dir, int month) {
  open_plain(dir + "s_nvo");
  for (; !db_eof; Ntxskip(1)) {
    const int vo = fld_int("Vo");
    if (!valid_kind(vo)) continue;
    const std::string name = Getfld("Name", 0);
    vo_name[vo] = name;
    read_month_flags(month, vo);
    if (flag_set("p13")) vo_p13[vo] = 1;
    if (flag_set("p16")) vo_p16[vo] = 1;
    // The picker gets a line per accepted record, so its index is a position in the table and not
    // a kind number.
    M_AADD(vo_pick, std::string(Getfld("Vo", 0)) + "  " + name);
    // 799 gives class 1 and 800 gives class 2; a kind that never comes up here keeps 0, which
    // means not listed.
    vo_class[vo] = static_cast<std::int16_t>(vo >= 800 ? 2 : 1);
  }
  Dbf_close(nullptr);
}

void read_medstr(const std::string& dir) {
  open_plain(dir + "s_medstr");
  for (; !db_eof; Ntxskip(1)) {
    const int kod = fld_int("Kod");
    if (kod >= 1 && kod <= 9) med_sum[static_cast<std::size_t>(kod)] = fld_text("Summa");
  }
  Dbf_close(nullptr);
}

// The norm hours of every schedule of month m of the current year.
void read_schedule_hours(int month) {
  open_plain(sprav_dir + "grafik");
  for (; !db_eof; Ntxskip(1)) {
    const int ngraf = fld_int("Ngraf");
    // grafik holds many months in one table, so both month and year must match; of two matching
    // records for a schedule the later one stays.
    if (fld_int("Mes") == month && fld_int("God") == cur_god && ngraf >= 1 && ngraf <= 999)
      graf_sasy[static_cast<std::size_t>(ngraf)] = fld_text("Sasy");
  }
  Dbf_close(nullptr);
}

std::string two_digits(int v) { return itosr(v % 100, 2, '0'); }

// Checked before opening, because a missing table would otherwise end the program in the table
// engine.
bool month_tables_exist(const std::string& dir) {
  for (const char* table : {"s_iud", "s_ppen", "s_nvo", "tnaln"})
    if (!fexist(dir + table + ".dbf")) return false;
  return true;
}

}  // namespace

void read_sick_codes() {
  iud.bolss = code("bolss");
  iud.boltr = code("boltr");
  iud.bolch = code("bolch");
  iud.bolux = code("bolux");
  iud.bolpr = code("bolpr");
  iud.boldk = code("boldk");
}

const month_params& month_values(int m) {
  // Static, so the returned reference stays valid for a month out of range.
  static const month_params none;
  return valid_month(m) ? mes_par[static_cast<std::size_t>(m)] : none;
}

int kind_class(int kind) { return kind_flag(vo_class, kind); }

int kind_flag(const I_ARRAY& table, int kind) {
  // The length test also covers a table that was never loaded or has been freed: it reads as 0.
  return valid_kind(kind) && kind <= I_ALEN(table) ? table[kind] : 0;
}

int kind_month_flag(const std::array<I_ARRAY, 13>& table, int month, int kind) {
  return valid_month(month) ? kind_flag(table[static_cast<std::size_t>(month)], kind) : 0;
}

std::string kind_name(int kind) { return valid_kind(kind) && kind <= M_ALEN(vo_name) ? vo_name[kind] : ""; }

std::string month_sprav_dir(int month, int year) { return sprav_dir + two_digits(month) + two_digits(year) + "\\"; }

void no_month_data(int month, int year) {
  // March 2024 is stored as 202403; insert reports false the second time, and the message with its
  // key wait is skipped.
  if (!g_reported.insert(year * 100 + month).second) return;
  msg_line("Нет данных за "_cp + two_digits(month) + "." + two_digits(year), 0, "Б/Ч+"_cp, 0, 0);
  inkey(0);
  msg_line("", 0, "", 0, 0);
}

void no_month_data_reset() { g_reported.clear(); }

void calc_init(calc_for form) {
  // Keeps the caller's current table and makes it current again on leaving, whatever is opened in
  // between.
  const current_table_kept kept;
  const int m = cur_mes;
  const std::string dir = sprmes_dir;
  M_AFREE(vo_name);
  M_ASIZE(vo_name, 1000);
  M_AFREE(vo_pick);
  M_ASIZE(vo_pick, 0);
  free_month_flags();
  // Only this month gets flag tables; the other months stay without any until spr_mes reads them.
  fresh_month_flags(m);
  fresh(vo_p13);
  fresh(vo_class);
  fresh(vo_p16);
  mes_par = {};
  // Nothing is recorded for the month of processing itself, so spr_mes_once called for it reads
  // the tables again.
  g_loaded = {};
  med_sum = {};
  graf_sasy = {};
  month_params& mp = mes_par[static_cast<std::size_t>(m)];

  open_plain(dir + "s_iud");
  read_codes(form);
  read_iud_values(mp, form == calc_for::payroll);
  if (form == calc_for::payroll) {
    mp.Minml = fld_text("Minml");
    mp.Minst = fld_text("Minst");
  }
  Dbf_close(nullptr);
  read_ppen(dir, mp);
  read_kinds(dir, m);
  read_tnaln(dir, mp);
  read_medstr(dir);
  if (form == calc_for::payroll) read_schedule_hours(m);
}

int spr_mes(int month, int year) {
  if (!valid_month(month)) return -1;
  const current_table_kept kept;
  const std::string dir = month_sprav_dir(month, year);
  month_params& mp = mes_par[static_cast<std::size_t>(month)];
  // Emptied before the existence check, so a missing month reads as blanks and zeros. Places are
  // by month number alone: another year's data for the same month replaces what was there, and
  // Minml and Minst are not read back.
  mp = {};
  fresh_month_flags(month);
  if (!month_tables_exist(dir)) {
    // The negative year marks a month looked for and not found: -2023 means its tables for 2023
    // were missing.
    g_loaded[static_cast<std::size_t>(month)] = -year;
    no_month_data(month, year);
    return -1;
  }
  g_loaded[static_cast<std::size_t>(month)] = year;
  open_plain(dir + "s_iud");
  read_iud_values(mp, true);
  Dbf_close(nullptr);
  read_ppen(dir, mp);
  open_plain(dir + "s_nvo");
  for (; !db_eof; Ntxskip(1)) {
    const int vo = fld_int("Vo");
    if (valid_kind(vo)) read_month_flags(month, vo);
  }
  Dbf_close(nullptr);
  read_tnaln(dir, mp);
  return 0;
}

int spr_mes_once(int month, int year) {
  if (!valid_month(month)) return -1;
  // After 2023 was read, asking for 2023 returns 0 at once; after it was found missing, -1 at
  // once. Any other year goes to spr_mes and replaces the month's places.
  const int loaded = g_loaded[static_cast<std::size_t>(month)];
  if (loaded == year) return 0;
  if (loaded == -year && year != 0) return -1;
  return spr_mes(month, year);
}

void calc_free() {
  // Must be cleared along with the tables, or spr_mes_once would report a freed month as loaded.
  g_loaded = {};
  M_AFREES(vo_name, vo_pick);
  for (I_ARRAY* t : {&vo_class, &vo_p13, &vo_p16}) I_AFREE(*t);
  free_month_flags();
  mes_par = {};
  med_sum = {};
  graf_sasy = {};
  iud = {};
  sred_free();
  no_month_data_reset();
}
