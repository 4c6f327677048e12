// The sick-pay protocol: the rate from six months' earnings, the slots, the
// record written back and the protocol's bytes.
#include "payroll/sick_pay.h"

#include <filesystem>
#include <map>

#include "base/cp866.h"
#include "base/money.h"
#include "payroll/calc_params.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "tests/payroll/payroll_dir_test.h"
#include "tests/payroll/rboln_fields.h"

namespace {

using fixture::FieldSpec;
using fixture::Record;

// Amounts of the test's own arithmetic: units of 10^-8, rounded as the
// calculation rounds (division cut to d + 1 places, then half up).
using Fix = __int128;
constexpr Fix kUnit = 100000000;
Fix pow10(int n) {
  Fix r = 1;
  while (n-- > 0) r *= 10;
  return r;
}
Fix fx(long long whole, int hundredths = 0) { return whole * kUnit + hundredths * (kUnit / 100); }
Fix round_to(Fix a, int d) {
  const Fix step = pow10(8 - d);
  return (a + step / 2) / step * step;
}
Fix div_to(Fix a, Fix b, int d) {
  const Fix cut = a * pow10(d + 1) / b;  // d + 1 places, truncated
  return (cut + 5) / 10 * pow10(8 - d);
}
Fix mul(Fix a, Fix b) { return a * b / kUnit; }
// The amount as the arithmetic writes it (no trailing zeros).
std::string text(Fix a) {
  std::string s = std::to_string(static_cast<long long>(a / kUnit));
  long long frac = static_cast<long long>(a % kUnit);
  if (frac != 0) {
    std::string f = std::to_string(frac);
    f = std::string(8 - f.size(), '0') + f;
    while (f.back() == '0') f.pop_back();
    s += "." + f;
  }
  return s;
}

struct Slot {
  std::string mes, chas, dni, vop = "", sum = "", fiks = "";
};

struct Leave {
  std::string tn = "1007", fio = "Петров С.И.", klus = "00007", oklad = "", setka = "", rz = "";
  std::string vbol = "1", prmin = "", prod = "", mesn = "11", proc = "", prsn = "";
  std::vector<Slot> slots = {{"11", "40.0", "5"}, {"11", "32.0", "4"}};
};

Record leave_rec(const Leave& l) {
  Record r{false,
           {num(l.tn, 5), cp866::from_utf8(l.fio), l.klus, num(l.oklad, 10), num(l.setka, 4), num(l.rz, 1),
            num(l.vbol, 1), num(l.prmin, 1), num(l.prod, 1), num(l.mesn, 2), num(l.proc, 3), num(l.prsn, 3), ""}};
  for (std::size_t j = 0; j < 6; ++j) {
    const Slot s = j < l.slots.size() ? l.slots[j] : Slot{};
    r.values.insert(r.values.end(),
                    {num(s.mes, 2), s.vop, num(s.chas, 5), num(s.dni, 2), num(s.sum, 9), num(s.fiks, 1)});
  }
  return r;
}

const std::vector<FieldSpec> kCardFields = {{"Unik_n", 'C', 5, 0, ""}, {"Ngraf", 'N', 2, 0, ""}};
const std::vector<FieldSpec> kDopFields = {{"Tn", 'N', 5, 0, ""},    {"Klus", 'C', 5, 0, ""},
                                           {"Vo", 'N', 3, 0, ""},    {"Sum", 'N', 12, 2, ""},
                                           {"Hours", 'N', 6, 2, ""}, {"Mes", 'N', 2, 0, ""}};

std::string dir_of(int m, int y) {
  const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
  return two(m % 100) + two(y % 100);
}

using payroll_test::list_rec;

class SickPayTest : public PayrollDirTest {
 protected:
  void SetUp() override {
    PayrollDirTest::SetUp();
    for (I_ARRAY* t : {&vo_p7, &vo_p18, &vo_p12}) I_ASIZE(*t, kKinds);
    vo_p7[101] = vo_p12[101] = vo_p18[101] = 1;
    vo_p12[130] = 1;
    iud.bolss = 601;
    iud.boltr = 605;
    iud.bolch = 606;
    iud.bolux = 607;
    iud.bolpr = 617;
    iud.boldk = 610;
    const std::map<int, std::string> hours = {{5, "152"}, {6, "168"}, {7, "184"}, {8, "168"},
                                              {9, "176"}, {10, "176"}, {11, "160"}};
    for (const auto& [m, h] : hours) graf_hours[1][static_cast<std::size_t>(12 + m)] = h;
    for (int i = 13; i <= 23; ++i) sumsoz_mes[static_cast<std::size_t>(i)] = "15000";
    platform::set_local_time_source([] { return platform::LocalTime{2026, 11, 20, 10, 0, 0, 0}; });
    // The golden case: the card on schedule 1 in every month.
    month(5, {list_rec("00007", "101", "12000", "152"), list_rec("00007", "130", "2400")});
    month(6, {list_rec("00007", "101", "12000", "168"), list_rec("00007", "130", "3600")});
    month(7, {list_rec("00007", "101", "6000", "92"), list_rec("00007", "130", "2400")});
    month(8, {list_rec("00007", "101", "12000", "168")});
    month(9, {list_rec("00007", "101", "12000", "176"), list_rec("00007", "130", "2400")});
    month(10, {list_rec("00007", "101", "12000", "176"), list_rec("00007", "130", "2400"),
               list_rec("00007", "101", "500", "", "9"), list_rec("00008", "101", "90000", "176")});
    month(11, {});
    doptab({dop("101", "300", "8"), dop("130", "1000", "0")});
  }
  void TearDown() override {
    sred_free();
    iud = {};
    platform::set_local_time_source({});
    PayrollDirTest::TearDown();
  }

  // A month directory: the card of 00007 on the schedule, and its results.
  static void month(int m, const std::vector<Record>& list, int year = 2026, const std::string& ngraf = "1") {
    const std::string dir = dir_of(m, year);
    std::filesystem::create_directories(dir);
    fixture::write_dbf(dir + "/kart1.dbf", kCardFields, {{false, {"00007", num(ngraf, 2)}}});
    fixture::write_dbf(dir + "/list.dbf", payroll_test::kListFields, list);
  }
  static Record dop(const std::string& vo, const std::string& sum, const std::string& mes) {
    return {false, {num("1007", 5), "00007", num(vo, 3), num(sum, 12), "", num(mes, 2)}};
  }
  static void doptab(const std::vector<Record>& rows) {
    fixture::write_dbf(dir_of(cur_mes, cur_god) + "/doptab.dbf", kDopFields, rows);
  }

  // Computes the leaves in one protocol file; the table stays open.
  std::string run(const std::vector<Leave>& leaves, std::int16_t first = 0) {
    std::vector<Record> recs;
    for (const Leave& l : leaves) recs.push_back(leave_rec(l));
    Dbf_closeall();
    fixture::write_dbf(dir_of(cur_mes, cur_god) + "/rboln.dbf", rboln_fields(), recs);
    Dbfuse(mes_dir + "rboln", nullptr, nullptr, 0);
    int h = -1;
    EXPECT_EQ(platform::create_file("rasboln.prn", h), 0);
    for (std::size_t n = 1; n <= leaves.size(); ++n) {
      Dbfgo(static_cast<std::int32_t>(n));
      Dbfread();
      EXPECT_EQ(boln_prot(h, first), 0);
      EXPECT_EQ(std::string(Dbfname()), mes_dir + "rboln");
    }
    platform::close_file(h);
    Dbfgo(1);
    Dbfread();
    return fixture::file_bytes("rasboln.prn");
  }
  static std::string field(const std::string& name) { return Getfld(name, 0); }
};

// The rule of a month's base: the second base's excess scaled to the hours
// worked, the whole capped by the ceiling scaled the same way.
Fix month_base(Fix e, Fix g, Fix f, Fix n, Fix ceiling) {
  Fix a = g - e;
  if (f < n) a = round_to(mul(div_to(a, n, 8), f), 2);
  e += a;
  if (f < n) ceiling = round_to(mul(div_to(ceiling, n, 8), f), 2);
  return e > ceiling ? ceiling : e;
}

TEST_F(SickPayTest, GoldenCaseRateSlotsAndProtocol) {
  // May to October by the rules, from the lists and doptab.
  const Fix months[] = {month_base(fx(12000), fx(14400), fx(152), fx(152), fx(15000)),
                        month_base(fx(12000), fx(15600), fx(168), fx(168), fx(15000)),
                        month_base(fx(6000), fx(8400), fx(92), fx(184), fx(15000)),
                        month_base(fx(12300), fx(12300), fx(168), fx(168), fx(15000)),
                        month_base(fx(12500), fx(14900), fx(176), fx(176), fx(15000)),
                        month_base(fx(12000), fx(14400), fx(176), fx(176), fx(15000))};
  const Fix expected_e[] = {fx(14400), fx(15000), fx(7200), fx(12300), fx(14900), fx(14400)};
  Fix q = 0;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(text(months[i]), text(expected_e[i])) << "month " << i + 5;
    q += months[i];
  }
  const Fix r = fx(932);
  const Fix p = div_to(q, r, 4), l = div_to(fx(15000), fx(160), 4);
  ASSERT_EQ(text(q), "78200");
  ASSERT_EQ(text(p), "83.9056");
  ASSERT_EQ(text(l), "93.75");
  const Fix sum1 = round_to(mul(p, fx(40)), 2), sum2 = round_to(mul(p, fx(32)), 2);
  ASSERT_EQ(text(sum1), "3356.22");
  ASSERT_EQ(text(sum2), "2684.98");

  const std::string prn = run({Leave{}});
  EXPECT_EQ(field("Tarif"), " 83.9056");
  EXPECT_EQ(field("Sum1"), "  3356.22");
  EXPECT_EQ(field("Vop1"), "617");
  EXPECT_EQ(field("Sum2"), "  2684.98");
  EXPECT_EQ(field("Vop2"), "601");
  EXPECT_EQ(field("Sum3"), "         ");
  EXPECT_EQ(field("Vop3"), "   ");

  const std::string expected =
      std::string("\x1b(27001\x1b(s0b12.00H\x1b&l1O\x1b&l6d4099T") +
      "\r\n     Протокол расчета больничных за  Ноябрь 2026г. oт 20/11/2026 г."_cp +
      "\r\n     ----- ------------------- ----- ---- ---- ---- ------ ------------------ -------- --- --- ---- ------ "
      "---------" +
      "\r\n     Таб.N     Ф.И.О           Месяц про- про- сни- Расчет     за 6 мес         Тариф  мес дни в/оп  "
      "часы    Сумма  "_cp +
      "\r\n                               больн долж цент жен. по мин   сумма    часы                             "
      "             "_cp +
      "\r\n     ----- ------------------- ----- ---- ---- ---- ------ ---------- ------- -------- --- --- ---- ------ "
      "---------" +
      "\r\n      1007 Петров С.И.          11     0   100          0     78200.00   932.0  83.9056  11   5  617   "
      "40.0   3356.22"_cp +
      "\r\n" + std::string(86, ' ') + "  11   4  601   32.0   2684.98" + "\r\n     " +
      "----- ------------------- ----- ---- ---- ---- ------ ---------- ------- -------- --- --- ---- ------ ---------";
  EXPECT_EQ(prn, expected);
}

TEST_F(SickPayTest, PercentAndReductionScaleRateAndSums) {
  const Fix p = round_to(mul(fx(83) + 90560000, fx(80)) / 100, 4);
  ASSERT_EQ(text(p), "67.1245");
  const Fix s1 = round_to(mul(mul(p, fx(40)), fx(80)) / 100, 2), s2 = round_to(mul(mul(p, fx(32)), fx(80)) / 100, 2);
  Leave l;
  l.proc = "80";
  l.prsn = "20";
  run({l});
  EXPECT_EQ(field("Tarif"), " " + text(p));
  EXPECT_EQ(field("Sum1"), "  " + text(s1));
  EXPECT_EQ(field("Sum2"), "  " + text(s2));
  EXPECT_EQ(text(s1), "2147.98");
  EXPECT_EQ(text(s2), "1718.39");

  l.proc = "";
  l.prsn = "100";
  run({l});
  EXPECT_EQ(field("Tarif"), " 83.9056");
  EXPECT_EQ(field("Sum1"), "         ");
  EXPECT_EQ(field("Vop1"), "   ");
}

TEST_F(SickPayTest, KindsOfTheSlots) {
  struct Case {
    std::string vbol, prod;
    std::vector<Slot> slots;
    std::vector<std::string> kinds;  // Vop1.. as written
  };
  const Case cases[] = {
      {"1", "", {{"11", "24", "3"}, {"11", "16", "2"}}, {"617", "617"}},
      {"1", "", {{"11", "24", "3"}, {"11", "24", "3"}}, {"617", "601"}},
      {"1", "1", {{"10", "64", "8"}, {"11", "64", "8"}}, {"617", "601"}},
      {"3", "2", {{"10", "64", "8"}, {"11", "64", "8"}, {"11", "8", "1"}}, {"617", "617", "606"}},
      {"2", "", {{"11", "24", "3"}, {"11", "16", "2"}}, {"605", "605"}},
      {"5", "", {{"11", "24", "3"}}, {"610"}},
      {"9", "", {{"11", "24", "3", "123"}}, {"123"}},
  };
  for (const Case& c : cases) {
    Leave l;
    l.vbol = c.vbol;
    l.prod = c.prod;
    l.slots = c.slots;
    run({l});
    for (std::size_t j = 0; j < c.kinds.size(); ++j)
      EXPECT_EQ(field("Vop" + std::to_string(j + 1)), c.kinds[j]) << "Vbol " << c.vbol << " slot " << j + 1;
  }
}

TEST_F(SickPayTest, FixedSlotKeptAndPrinted) {
  Leave l;
  l.slots = {{"11", "40.0", "5", "605", "1000.00", "1"}, {"11", "32.0", "4"}};
  const std::string prn = run({l});
  EXPECT_EQ(field("Sum1"), "  1000.00");
  EXPECT_EQ(field("Vop1"), "605");
  EXPECT_EQ(field("Sum2"), "  2684.98");
  EXPECT_EQ(field("Vop2"), "601");
  EXPECT_NE(prn.find("  11   5  605   40.0   1000.00\r\n"), std::string::npos);
}

TEST_F(SickPayTest, MissingTablesOfAMonthOfTheWindow) {
  // July's cards gone: the schedule of June stays, so July's bonus and
  // ceiling are still scaled to its 92 of 184 hours (else its base would
  // be its wage of 6000 alone).
  std::filesystem::remove("0726/kart1.dbf");
  run({Leave{}});
  EXPECT_EQ(field("Tarif"), " 83.9056");

  // July's results gone too: July adds nothing, neither sum nor hours.
  std::filesystem::remove("0726/list.dbf");
  const std::string prn = run({Leave{}});
  ASSERT_EQ(text(div_to(fx(78200 - 7200), fx(932 - 92), 4)), "84.5238");
  EXPECT_EQ(field("Tarif"), " 84.5238");
  EXPECT_NE(prn.find("     71000.00   840.0  84.5238"), std::string::npos);
}

TEST_F(SickPayTest, WindowAcrossTheYearEnd) {
  // March 2027, illness from February: August 2026 to January 2027. The
  // year's places: last year's months 1-12, this year's 13-24.
  put_period(3, 2027);
  graf_hours.clear();
  sumsoz_mes = {};
  const int months[][2] = {{8, 2026}, {9, 2026}, {10, 2026}, {11, 2026}, {12, 2026}, {1, 2027}};
  for (const auto& [m, y] : months) {
    month(m, {list_rec("00007", "101", "1000", "100")}, y);
    graf_hours[1][static_cast<std::size_t>(m + (y == 2027 ? 12 : 0))] = "100";
    sumsoz_mes[static_cast<std::size_t>(m + (y == 2027 ? 12 : 0))] = "15000";
  }
  month(7, {list_rec("00007", "101", "50000", "100")}, 2026);  // outside the window
  month(2, {list_rec("00007", "101", "50000", "100")}, 2027);
  month(3, {}, 2027);
  graf_hours[1][15] = "100";
  sumsoz_mes[15] = "15000";
  doptab({});
  Leave l;
  l.mesn = "2";
  l.slots = {{"3", "10", "2"}};
  const std::string prn = run({l});
  EXPECT_EQ(field("Tarif"), " 10.0000");
  EXPECT_NE(prn.find("   6000.00   600.0"), std::string::npos);

  // January, illness from December: June to November of last year.
  put_period(1, 2027);
  for (int m = 6; m <= 11; ++m) graf_hours[1][static_cast<std::size_t>(m)] = "100", sumsoz_mes[static_cast<std::size_t>(m)] = "15000";
  graf_hours[1][13] = "100";
  sumsoz_mes[13] = "15000";
  month(1, {}, 2027);
  doptab({});
  month(6, {list_rec("00007", "101", "2000", "100")}, 2026);
  l.mesn = "12";
  run({l});
  // June 2000/100 and August to November 1000/100 each (July's 50000 hours 100 capped at 15000).
  ASSERT_EQ(text(div_to(fx(2000 + 15000 + 4000), fx(600), 4)), "35");
  EXPECT_EQ(field("Tarif"), " 35.0000");
}

TEST_F(SickPayTest, NoEarningsFallsBackToSalaryOrGrid) {
  for (int m = 5; m <= 11; ++m) month(m, {});
  doptab({});
  Leave l;
  l.oklad = "12000";
  l.slots = {{"11", "40.0", "5"}};
  run({l});
  EXPECT_EQ(field("Tarif"), " 75.0000");
  EXPECT_EQ(field("Sum1"), "  3000.00");

  tarif_rows[3][4] = "52.5";
  l.oklad = "";
  l.setka = "3";
  l.rz = "4";
  run({l});
  EXPECT_EQ(field("Tarif"), " 52.5000");
  EXPECT_EQ(field("Sum1"), "  2100.00");

  // A grade outside 1-9 reads no tariff.
  l.rz = "0";
  run({l});
  EXPECT_EQ(field("Tarif"), "        ");

  // A salary whose schedule has no hours this month gives no rate, not the
  // salary itself as the rate.
  l.oklad = "12000";
  graf_hours[1][23].clear();
  run({l});
  EXPECT_EQ(field("Tarif"), "        ");
  graf_hours[1][23] = "160";
  l.oklad = "";

  // Neither: every sum empty, no kind, no slot line.
  l.rz = "4";
  l.setka = "4";
  const std::string prn = run({l});
  EXPECT_EQ(field("Tarif"), "        ");
  EXPECT_EQ(field("Sum1"), "         ");
  EXPECT_EQ(field("Vop1"), "   ");
  // The dashes follow the main line's empty sums and rate on the same line.
  const std::string tail = "     0" + std::string(30, ' ') + "----- -------------------";
  EXPECT_EQ(prn.find(tail), prn.size() - 111 - 30 - 6);
}

TEST_F(SickPayTest, UnknownDivisorsAndOutOfRangeMonths) {
  // Minimum rate without schedule hours of the month: no rate at all, not
  // the monthly minimum per hour.
  minquv_mes[17] = "4330";
  Leave l;
  l.prmin = "1";
  fixture::write_dbf("1126/kart1.dbf", kCardFields, {{false, {"00007", " 0"}}});
  run({l});
  EXPECT_EQ(field("Tarif"), "        ");
  // With the month's hours: the minimum per hour.
  fixture::write_dbf("1126/kart1.dbf", kCardFields, {{false, {"00007", " 1"}}});
  run({l});
  EXPECT_EQ(field("Tarif"), " 27.0625");

  // Base hours zero: no base, the salary per hour is paid.
  for (int m = 5; m <= 10; ++m) month(m, {list_rec("00007", "130", "5000")});
  l.prmin = "";
  l.oklad = "8000";
  run({l});
  EXPECT_EQ(field("Tarif"), " 50.0000");

  // A month of the illness outside 1-12 reads no month; an entry month 13
  // counts nowhere.
  month(10, {list_rec("00007", "101", "12000", "176"), list_rec("00007", "101", "9999", "", "13")});
  for (const char* mesn : {"0", "14"}) {
    l.mesn = mesn;
    run({l});
    EXPECT_EQ(field("Tarif"), " 50.0000") << mesn;
  }
  l.mesn = "11";
  l.oklad = "";
  run({l});
  ASSERT_EQ(text(div_to(fx(12000), fx(176), 4)), "68.1818");
  EXPECT_EQ(field("Tarif"), " 68.1818");
}

TEST_F(SickPayTest, OneHeadingPerFile) {
  // The second leave's key is stored without its leading zeros.
  Leave second;
  second.tn = "1008";
  second.klus = "7";
  const std::string prn = run({Leave{}, second});
  Dbfgo(2);
  Dbfread();
  EXPECT_EQ(field("Tarif"), " 83.9056");
  const std::string title = "Протокол расчета"_cp;
  EXPECT_EQ(prn.find(title), prn.rfind(title));
  EXPECT_NE(prn.find("\r\n      1008 "), std::string::npos);
  EXPECT_EQ(prn.find("\x1b(27001"), 0u);
  EXPECT_EQ(run({Leave{}}, 1).find("\x1b"), std::string::npos);
}

}  // namespace
