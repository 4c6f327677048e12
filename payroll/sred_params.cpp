// The parameters of the sick-pay protocol: the tariff grid, two years of
// schedule hours and the monthly ceilings and minimum wages since January of
// last year.
#include <string>

#include "base/fexist.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

std::map<int, std::array<std::string, 10>> tarif_rows;
I_ARRAY vo_p7, vo_p18, vo_p12;
std::map<int, std::array<std::string, 25>> graf_hours;
std::array<std::string, 25> sumsoz_mes, minquv_mes;

namespace {

bool in_codes(int v) { return v >= 1 && v <= 999; }

// Every row of the tariff grid: the nine fields from T1.
void read_tariffs() {
  open_plain(sprav_dir + "sprtar");
  const int t1 = Fldnum("T1");
  for (; !db_eof; Ntxskip(1)) {
    const int chifr = fld_int("Chifr");
    if (!in_codes(chifr)) continue;
    std::array<std::string, 10>& row = tarif_rows[chifr];
    for (int grade = 1; grade <= 9; ++grade) {
      std::string v = Getfld("", t1 + grade - 1);
      row[static_cast<std::size_t>(grade)] = alltrim(v);
    }
  }
  Dbf_close(nullptr);
}

void read_sick_flags() {
  for (I_ARRAY* t : {&vo_p7, &vo_p18, &vo_p12}) {
    I_AFREE(*t);
    I_ASIZE(*t, kKinds);
  }
  open_plain(sprmes_dir + "s_nvo");
  for (; !db_eof; Ntxskip(1)) {
    const int vo = fld_int("Vo");
    if (!in_codes(vo)) continue;
    if (!szempty(Getfld("p7", 0))) vo_p7[vo] = 1;
    if (!szempty(Getfld("p18", 0))) vo_p18[vo] = 1;
    if (!szempty(Getfld("p12", 0))) vo_p12[vo] = 1;
  }
  Dbf_close(nullptr);
}

// Norm hours of last year (places 1-12) and of the current year (13-24).
void read_two_years_of_schedules() {
  const std::string grafik = sprav_dir + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  for (; !db_eof; Ntxskip(1)) {
    const int god = fld_int("God");
    const int mes = fld_int("Mes");
    const int ngraf = fld_int("Ngraf");
    if ((god != cur_god - 1 && god != cur_god) || mes < 1 || mes > 12 || !in_codes(ngraf)) continue;
    graf_hours[ngraf][static_cast<std::size_t>(god == cur_god ? 12 + mes : mes)] = fld_text("Sasy");
  }
  Dbf_close(nullptr);
}

// Sumsoz and Minquv of every month from January of last year up to the month
// of processing. An earlier month without its s_iud keeps empty places.
void read_ceilings() {
  for (int place = 1; place <= 12 + cur_mes; ++place) {
    const int year = place <= 12 ? cur_god - 1 : cur_god;
    const int month = place <= 12 ? place : place - 12;
    const std::string dir = month_sprav_dir(month, year);
    if (place != 12 + cur_mes && !fexist(dir + "s_iud.dbf")) {
      no_month_data(month, year);
      continue;
    }
    open_plain(dir + "s_iud");
    sumsoz_mes[static_cast<std::size_t>(place)] = fld_text("Sumsoz");
    minquv_mes[static_cast<std::size_t>(place)] = fld_text("Minquv");
    Dbf_close(nullptr);
  }
}

}  // namespace

void sred_init() {
  const current_table_kept kept;
  sred_free();
  no_month_data_reset();  // the first loader of the batch and of the sick-leave command
  read_tariffs();
  open_plain(sprmes_dir + "s_iud");
  read_sick_codes();
  Dbf_close(nullptr);
  read_sick_flags();
  read_two_years_of_schedules();
  read_ceilings();
}

void sred_free() {
  tarif_rows.clear();
  graf_hours.clear();
  for (I_ARRAY* t : {&vo_p7, &vo_p18, &vo_p12}) I_AFREE(*t);
  sumsoz_mes = {};
  minquv_mes = {};
}
