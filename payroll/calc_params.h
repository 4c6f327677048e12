// The calculation parameters: the month's reference tables read into memory.
//
// Tables read (the month's reference directory sprmes_dir unless named):
//   s_iud     one record: the kind codes of the calculation, Summat (yearly
//             allowance of class 3), Sumsoz (ceiling of the contribution
//             base), Minquv (minimum wage)
//   s_nvo     one record per kind of payment: Vo, Name, p23 (base class 0-9)
//             and the flags p10, p13, p16, p26, p7, p12, p18; a flag is set
//             unless it is blank, "0" or only "0" and "."
//   s_ppen    four records in this order, each Proc1, Proc2 (rates in
//             percent) and Porog (threshold): pension, unemployment
//             insurance, trade-union dues, social insurance
//   tnaln     one record: Summn (the unit of the benefit thresholds), Stavka
//             (income tax rate in percent), Neobl1-Neobl3 (untaxed amounts)
//   s_medstr  Kod 1-9 and Summa, the medical insurance amount of the code
//   sprtar    (reference directory) Chifr and the tariffs of grades 1-9 in
//             the nine fields from T1
//   grafik    (reference directory) God, Mes, Ngraf, Sasy (norm hours)
// Earlier months' tables are read from sprav_dir + MMYY + "\".
//
// A kind outside 1-999, a Kod outside 1-9, a Chifr or Ngraf outside 1-999
// is left out when the tables are loaded; a kind outside 1-999 reads as not
// listed (class 0, no flags). Every table lookup here is range-checked.
//
// Missing tables of the month of processing end the program through the
// table engine. A missing table of an earlier month is "no information": its
// places stay empty and "Нет данных за MM.YY" is shown once per month until
// tabfree.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/arrays.h"

inline constexpr int kKinds = 999;  // kinds of payment are 1 to 999

// Kind codes of s_iud, read as integers.
struct iud_codes {
  std::int16_t Okrkop = 0, Iper = 0, Ipn = 0, Ialm = 0, Iprf = 0, Ipens = 0, Ibezr = 0, Istrax = 0, Imed = 0,
               Ikop = 0, Iotp = 0, Iab = 0;
  std::int16_t bolss = 0, boltr = 0, bolch = 0, bolux = 0, bolpr = 0, boldk = 0;  // sick pay
  std::int16_t Iokl = 0, Iprnal = 0, Imat = 0, Imn = 0;                           // reports program
};
extern iud_codes iud;

// One contribution scale of s_ppen.
struct ppen_scale {
  std::string Proc1, Proc2, Porog;
};

// The money values of one month, as stored without blanks; empty when the
// month is not loaded.
struct month_params {
  std::string Summat, Sumsoz, Minquv;
  std::array<ppen_scale, 5> ppen;  // records 1 to 4; [0] unused
  std::string Summn, Stavka, Neobl1, Neobl2, Neobl3;
  // The two amounts behind the alimony minimum per child (younger, older
  // child); read for the month of processing only.
  std::string Minml, Minst;
};
// Months 1 to 12; [0] unused.
extern std::array<month_params, 13> mes_par;
// The values of month m (1-12); an empty set for any other month.
const month_params& month_values(int m);

// Kind tables, by kind.
extern M_ARRAY vo_name;   // 1000 elements: Name of each kind as stored
extern M_ARRAY vo_pick;   // one line per kind in table order: Vo as stored, two blanks, Name
extern I_ARRAY vo_class;  // 999: 1 listed, 2 listed and 800 or above, 0 not listed
extern I_ARRAY vo_p13, vo_p16;  // 999 flags
// Per month 1..12, then kind; no array for a month not loaded.
extern std::array<I_ARRAY, 13> vo_p23, vo_p10, vo_p26;

// Medical insurance amounts by Kod 1-9; [0] unused.
extern std::array<std::string, 10> med_sum;
// Norm hours of month m of the current year by Ngraf 1-999 ([0] unused);
// empty when not loaded.
extern std::array<std::string, 1000> graf_sasy;

// Range-checked reading of the kind tables: 0 for a kind outside 1-999, a
// month outside 1-12 or a table not loaded.
int kind_class(int kind);
int kind_flag(const I_ARRAY& table, int kind);
int kind_month_flag(const std::array<I_ARRAY, 13>& table, int month, int kind);
// The name of a kind as stored, "" when it is not listed.
std::string kind_name(int kind);

// The tables of sred_init (the sick-pay protocol).
// By Chifr 1-999: the tariffs of grades 1-9 ([0] unused); a grid row not
// read has no element.
extern std::map<int, std::array<std::string, 10>> tarif_rows;
extern I_ARRAY vo_p7, vo_p18, vo_p12;  // 999 flags
// By Ngraf 1-999: the norm hours of places 1-12 (January to December of last
// year) and 13-24 (of the current year), an empty place empty; a schedule
// not met has no element.
extern std::map<int, std::array<std::string, 25>> graf_hours;
// Sumsoz and Minquv of places 1-24 (months of last year, then of the current
// year, up to the month of processing).
extern std::array<std::string, 25> sumsoz_mes, minquv_mes;

// The reports program reads no schedules and fewer kind codes.
enum class calc_for { payroll, reports };

// Builds the tables of the month of processing (cur_mes, cur_god) from the
// month's reference directory; the payroll form also reads the schedule
// hours from grafik. Tables are opened one at a time and closed; the table
// current at entry is current again.
void calc_init(calc_for form = calc_for::payroll);
// Builds the tables of the sick-pay protocol: tariff rows, the sick-pay kind
// codes, the flags p7, p18, p12, 24 months of schedule hours from January of
// last year, and Sumsoz and Minquv of every month from January of last year
// to the month of processing.
void sred_init();
// Releases the tables of sred_init.
void sred_free();
// Loads the money values and the per-month kind tables of an earlier month
// into the places of that month. 0, or -1 when a table of that month is
// missing (its places are then emptied and its kind tables empty).
int spr_mes(int month, int year);
// As spr_mes, but a month already read for that year since calc_init is not
// read again (a month's tables do not change within a run): the result of
// the first reading.
int spr_mes_once(int month, int year);
// Releases every table of calc_init, sred_init and spr_mes.
void calc_free();

// "Нет данных за MM.YY" on the message row with a key wait, once per month
// and year in a run: until calc_free, or sred_init, which starts a run.
void no_month_data(int month, int year);
// Starts a new run: every month is reported again.
void no_month_data_reset();
// The six sick-pay kind codes from the current record of an open s_iud.
void read_sick_codes();
// The reference directory of a month: sprav_dir + MMYY + "\".
std::string month_sprav_dir(int month, int year);
