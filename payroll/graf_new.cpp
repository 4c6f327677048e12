// The schedules of a new month.
//
// Every schedule of the old month gives one of the new month. Its 31 day
// values are built from its kind (`Typ`): five-day weeks (1), five-day weeks
// with evening hours every second week (2), blocks of four working days with
// night, plain and evening hours (3), two days on and two off (4). The cycle
// goes on from the old month: kind 2 from the week counter `Nsm` and the old
// month's weeks, kinds 3 and 4 from the old month's day values. The totals
// are counted while the days are built; holidays of `prdni` that fall on a
// working day are stored negated.
#include "payroll/graf_new.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "payroll/period.h"
#include "payroll/schedule_table.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

namespace {

using days31 = std::array<bool, 32>;  // 1-based by day

// The holidays of the month from the first `prdni` record of that month:
// `spis` holds day numbers separated by "," (blanks around them allowed).
days31 read_holidays(int mes, int god) {
  days31 flags{};
  const std::string table = sprav_dir + "prdni";
  Dbfuse(table, nullptr, nullptr, 0);
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!Dbfvisible() || atoin(Getfld("God", 0)) != god || atoin(Getfld("Mes", 0)) != mes) continue;
    std::string list = Getfld("spis", 0);
    alltrim(list);
    std::size_t start = 0;
    while (start <= list.size()) {
      std::size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      std::string item = list.substr(start, comma - start);
      alltrim(item);
      const bool number = !item.empty() && item.size() <= 2 && item.find_first_not_of("0123456789") == std::string::npos;
      const int d = number ? std::stoi(item) : 0;
      if (d >= 1 && d <= 31) flags[static_cast<std::size_t>(d)] = true;
      start = comma + 1;
    }
    break;
  }
  Dbf_close(nullptr);
  return flags;
}

// Whether the current record is a live schedule of the month.
bool of_month(int mes, int god) {
  return Dbfvisible() && atoin(Getfld("God", 0)) == god && atoin(Getfld("Mes", 0)) == mes;
}

// Removes every schedule of the month, so that a rerun starts afresh.
void drop_month(int mes, int god) {
  bool dropped = false;
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (!of_month(mes, god)) continue;
    Dbfdel();
    dropped = true;
  }
  if (dropped) Dbfpack();
}

// The records of the month's schedules in the order of their key (the
// schedule number), equal numbers in table order.
std::vector<std::int32_t> month_records(int mes, int god) {
  std::vector<std::pair<std::string, std::int32_t>> keyed;
  for (std::int32_t rec = 1; rec <= Dbflastrec(); ++rec) {
    Dbfgo(rec);
    if (of_month(mes, god)) keyed.emplace_back(graf_key(god, mes, Getfld("Ngraf", 0)), rec);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::int32_t> out;
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

// 1, 2, 1, 2, ...: the week counter of kind 2 after one more week.
int next_week(int c) { return c >= 2 ? 1 : c + 1; }

// What the old record gives the new schedule.
struct OldSchedule {
  int typ = 0;
  std::string tarif, tarifv, tarifn;
  int nsm = 0;
  std::array<int, 32> s{};  // whole part of the absolute day value, 1-based
};

// One schedule being built, with its counters.
struct NewSchedule {
  std::array<std::string, 32> s, v, n;  // 1-based; blank until a day is placed
  int work_days = 0, evening_days = 0, night_days = 0;
  std::string nsm = "  ";
  int last = 0;  // days of the new month: nothing is placed after it

  void off(int d) {
    if (d <= last) s[static_cast<std::size_t>(d)] = std::string(kDayOff);
  }
  // A working day of `hours`, with its evening and night hours when given.
  void work(int d, const std::string& hours, const std::string* evening, const std::string* night) {
    if (d > last) return;
    const auto i = static_cast<std::size_t>(d);
    s[i] = hours;
    ++work_days;
    if (evening) {
      v[i] = *evening;
      ++evening_days;
    }
    if (night) {
      n[i] = *night;
      ++night_days;
    }
  }
};

// Kind 1: Monday to Friday at `Tarif`.
void build_five_day(const OldSchedule& old, int mes, int god, NewSchedule& out) {
  for (int d = 1; d <= out.last; ++d) {
    const int wd = graf_weekday(d, mes, god);
    if (wd == 0 || wd == 6) {
      out.off(d);
    } else {
      out.work(d, old.tarif, nullptr, nullptr);
    }
  }
  out.nsm = "1";
}

// Kind 2: as kind 1, with `Tarifv` evening hours in the weeks whose counter
// is 2. The counter goes on from `Nsm` over the old month's weeks.
void build_evening_weeks(const OldSchedule& old, int old_mes, int old_god, int old_last, int mes, int god,
                         NewSchedule& out) {
  int c = old.nsm;
  const int first_wd = graf_weekday(1, old_mes, old_god);
  for (int d = first_wd == 6 ? 3 : first_wd == 0 ? 2 : 1; d <= old_last;) {
    if (graf_weekday(d, old_mes, old_god) == 6) {
      c = next_week(c);
      d += 2;
    } else {
      d += 1;
    }
  }
  const int new_wd = graf_weekday(1, mes, god);
  if (new_wd == 6) c = next_week(c);
  out.nsm = std::to_string(c);
  for (int d = 1; d <= out.last; ++d) {
    const int wd = graf_weekday(d, mes, god);
    if (wd == 0 || wd == 6) {
      out.off(d);
      if (wd == 0) c = next_week(c);
    } else {
      out.work(d, old.tarif, c == 2 ? &old.tarifv : nullptr, nullptr);
    }
  }
  // The weekend marker of a month that begins on a weekend.
  if (new_wd == 0) out.nsm = "-1";
  if (new_wd == 6) out.nsm = "-2";
}

// Kind 3: blocks of four working days, block 1 with night hours, block 2
// plain, block 3 with evening hours; one day off after blocks 1 and 2, two
// after block 3. The block c and the run r come from the old month's days.
void build_blocks(const OldSchedule& old, int old_last, NewSchedule& out) {
  int c = 0, r = 0;
  for (int d = 1; d <= old_last; ++d) {
    if (old.s[static_cast<std::size_t>(d)] < 50) {
      ++r;
      continue;
    }
    if (d != old_last && old.s[static_cast<std::size_t>(d + 1)] >= 50) {
      c = 1;  // two days off: the cycle starts again
      ++d;
    } else {
      ++c;
    }
    r = 0;
  }
  int d = 1;
  if (c > 3) {
    out.off(1);
    c = 1;
    d = 2;
  } else if (r == 4) {
    out.off(1);
    r = 0;
    ++c;
    d = 2;
    if (c > 3) {
      out.off(2);
      c = 1;
      d = 3;
    }
  }
  out.nsm = std::to_string(c);
  while (d <= out.last) {
    out.work(d, old.tarif, c == 3 ? &old.tarifv : nullptr, c == 1 ? &old.tarifn : nullptr);
    ++d;
    if (++r < 4) continue;
    out.off(d++);
    ++c;
    r = 0;
    if (c > 3) {
      out.off(d++);
      c = 1;
    }
  }
}

// Kind 4: two working days and two days off; evening hours on both working
// days, night hours on the second. The old month's last two days say where
// the cycle stands.
void build_pairs(const OldSchedule& old, int old_last, NewSchedule& out) {
  const bool a = old_last >= 2 && old.s[static_cast<std::size_t>(old_last - 1)] < 50;
  const bool b = old.s[static_cast<std::size_t>(old_last)] < 50;
  int o = a && b ? 2 : a ? 1 : 0;
  int d = 1;
  if (!a && b) {
    // Day 1 is the second day of a pair.
    out.work(1, old.tarif, &old.tarifv, &old.tarifn);
    out.nsm = " 1";
    o = 2;
    d = 2;
  }
  for (; d <= out.last; ++d) {
    if (o > 0) {
      out.off(d);
      --o;
      continue;
    }
    out.work(d, old.tarif, &old.tarifv, nullptr);
    out.work(d + 1, old.tarif, &old.tarifv, &old.tarifn);
    ++d;
    o = 2;
  }
}

// Field number of day d in the group whose first field is `first`.
int day_field(int first, int d) { return first + d - 1; }

OldSchedule read_old(int old_last) {
  OldSchedule old;
  old.typ = atoin(Getfld("Typ", 0));
  old.tarif = Getfld("Tarif", 0);
  old.tarifv = Getfld("Tarifv", 0);
  old.tarifn = Getfld("tarifn", 0);
  old.nsm = atoin(Getfld("Nsm", 0));
  const int s1 = Fldnum("S1");
  for (int d = 1; d <= old_last && d <= 31; ++d) {
    const int whole = atoin(Getfld("", day_field(s1, d)));
    old.s[static_cast<std::size_t>(d)] = whole < 0 ? -whole : whole;
  }
  return old;
}

// A total in its table field's width and decimals (zero: blanks).
void put_total(std::string_view field, const std::string& amount, bool whole) {
  Fldnum(field);
  std::string text = amount;
  Putfld(field, 0, szfmt(text, db_fwidth, whole ? 0 : db_fdec, "."));
}

// Puts the new schedule into the record buffer, holidays marked.
void store(NewSchedule& out, const std::string& tarif, const days31& holidays, int mes, int god) {
  std::string hours;
  szmul(std::to_string(out.work_days), tarif, hours);
  Putfld("Nsm", 0, out.nsm);
  Putfld("God", 0, itosr(god, 4, '0'));
  Putfld("Mes", 0, itosr(mes, 2, '0'));
  put_total("Dni", std::to_string(out.work_days), true);
  put_total("Sasy", hours, false);

  std::string evening, night;
  for (int d = 1; d <= 31; ++d) {
    szplus(evening, out.v[static_cast<std::size_t>(d)]);
    szplus(night, out.n[static_cast<std::size_t>(d)]);
  }
  // A count stands only beside its hours: no hours, no days.
  put_total("Vecher", evening, false);
  put_total("Vechd", szempty(evening) ? std::string() : std::to_string(out.evening_days), false);
  put_total("Sm2s", night, false);
  put_total("Sm2d", szempty(night) ? std::string() : std::to_string(out.night_days), true);

  std::string holiday_hours;
  int holiday_days = 0;
  for (int d = 1; d <= out.last; ++d) {
    std::string& s = out.s[static_cast<std::size_t>(d)];
    if (!holidays[static_cast<std::size_t>(d)] || graf_day_kind(s) != day_kind::work) continue;
    szplus(holiday_hours, s);
    ++holiday_days;
    std::string negated;
    szminus(negated, s);
    s = negated;
  }
  put_total("Prs", holiday_hours, false);
  put_total("Prd", std::to_string(holiday_days), true);

  const int first[3] = {Fldnum("S1"), Fldnum("V1"), Fldnum("N1")};
  const std::array<std::string, 32>* groups[3] = {&out.s, &out.v, &out.n};
  for (int g = 0; g < 3; ++g)
    for (int d = 1; d <= 31; ++d)
      Putfld("", day_field(first[g], d), graf_day_text((*groups[g])[static_cast<std::size_t>(d)]));
}

}  // namespace

int graf_new_in(const std::string& table, int old_mes, int old_god, int new_mes, int new_god) {
  scrsave under = msg_box("Минуточку...Создаю новые графики..."_cp, "");
  const days31 holidays = read_holidays(new_mes, new_god);
  Dbfuse(table, nullptr, nullptr, 0);
  drop_month(new_mes, new_god);

  const int new_last = mdays(itosr(new_god, 4, '0'), itosr(new_mes, 2, '0'));
  const int old_last = mdays(itosr(old_god, 4, '0'), itosr(old_mes, 2, '0'));
  for (const std::int32_t old_rec : month_records(old_mes, old_god)) {
    Dbfgo(old_rec);
    const OldSchedule old = read_old(old_last);
    NewSchedule out;
    out.last = new_last;
    switch (old.typ) {
      case 1: build_five_day(old, new_mes, new_god, out); break;
      case 2: build_evening_weeks(old, old_mes, old_god, old_last, new_mes, new_god, out); break;
      case 3: build_blocks(old, old_last, out); break;
      case 4: build_pairs(old, old_last, out); break;
      default: break;  // no day is filled
    }
    store(out, old.tarif, holidays, new_mes, new_god);
    Dbfappend();
  }
  Dbf_close(nullptr);
  rests(under);
  return 0;
}

int graf_new(int old_mes, int old_god, int new_mes, int new_god) {
  // The table is changed without its index: the index goes first and is
  // built afresh afterwards.
  const std::string table = sprav_dir + "grafik";
  platform::delete_file(table + ".ntx");
  graf_new_in(table, old_mes, old_god, new_mes, new_god);
  Dbfuse(table, table.c_str(), "God+Mes+Ngraf", 0);
  Dbf_close(nullptr);
  return 0;
}
