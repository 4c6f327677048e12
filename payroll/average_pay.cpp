// Pay by average earnings: the average hourly rate of the two months of the
// employee's base, the amount of the absence's hours and its protocol line.
#include "payroll/average_pay.h"

#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "forms/wwdbf.h"
#include "payroll/period.h"
#include "payroll/record_protocol.h"
#include "payroll/ref_reader.h"
#include "payroll/sheet.h"
#include "platform/dos_files.h"
#include "table/dbf.h"
#include "table/ntx_seek.h"

std::int16_t sred_first = 0;

namespace {

std::string heading() {
  dstr date;
  today(date, 101);
  std::string out = "\x1b(27001\x1b(s0b12.00H\x1b&l5Z\x1b&l6d4099T";
  // The "o" of "oт" is a Latin letter, as the protocol has always printed it.
  out += "\n     Протокол расчета по средней з/плате за "_cp + monname(cur_mes) + " " + std::to_string(cur_god) +
         " oт "_cp + date + " г."_cp;
  out += "\n     ----- ------------------- ---- ----- --------- ------- --------- ------ --------";
  out += "\n     Таб.N     Ф.И.О           В/оп Часы    Сумма    дата    сумма     Часы  Средне "_cp;
  out += "\n                                                             2-х мес         часовая"_cp;
  out += "\n     ----- ------------------- ---- ----- --------- ------- --------- ------ --------";
  return out;
}

// The day of month of a stored date (its characters from the seventh on).
std::string day_of(const std::string& stored) { return stored.size() > 6 ? stored.substr(6) : std::string(); }

}  // namespace

int sredni(const dstr&) {
  wwdbf("B:" + mes_dir + "boplat;F:sredni;NK;NNEW;SF:protp=3;", nullptr);
  return 0;
}

int sred_prot(int file, std::int16_t& first) {
  std::string out;
  if (first == 0) {
    out = heading();
    first = 1;
  }

  T_obl* const absence = cur_area;
  const std::string start = day_of(Getfld("Datn", 0)), end = day_of(Getfld("Datk", 0));
  Getfld("Klus", 0);
  Klus = itosr(static_cast<int>(fld_long("Klus")), db_fwidth, '0');
  const std::string hours = Getfld("Klch1", 0), kind = Getfld("Bo1", 0);
  const bool fixed = fld_int("Prgs") != 0;
  const std::string tn = Getfld("Tn", 0), fio = Getfld("Fio", 0);

  // The base: the two month triples by position from S01, each led by its
  // hours field.
  const std::string name = mes_dir + "bsred1";
  Dbfuse(name, name.c_str(), "Klus", 0);
  const bool found = Ntxfind(Klus, 1) == 1;
  std::string S, H, r, a;
  if (found && !fixed) {
    const int s01 = Fldnum("S01");
    for (int month = 0; month < 2; ++month) {
      const int first_sum = s01 + 3 * month;
      szplus(S, Getfld("", first_sum));
      szplus(S, Getfld("", first_sum + 1));
      szplus(H, Getfld("", first_sum - 1));
    }
  }
  Dbf_close(nullptr);
  Dbfselect_area(absence);

  // Without hours the base gives no rate: the division would leave the sums
  // themselves as the rate per hour.
  if ((!found || szempty(H)) && !fixed) {
    out += "\n     " + tn + " " + fio + " Нет информации в базе средних. Расчет не произведен "_cp;
  } else {
    std::string rate_column;
    if (fixed) {
      a = Getfld("Sum1", 0);
      rate_column = "Фикс.сум"_cp;
    } else {
      szdiv(S, H, r, 4);
      szmul(r, hours, a);
      szround(a, -2);
      a = protocol_amount(a, 9, 2);
      rate_column = protocol_amount(r, 8, 4);
    }
    out += "\n     " + tn + " " + fio + " " + kind + hours + " " + a + "  " + start + "-" + end + " " +
           protocol_amount(S, 10, 2) + " " + protocol_amount(H, 6, 1) + " " + rate_column;
  }
  if (!fixed) {
    put_amount(Fldnum("Sum1"), a);
    Dbfwrite();
  }
  platform::write_text(file, out);
  return 0;
}
