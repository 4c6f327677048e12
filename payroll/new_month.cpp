// The change to a new month, checked and safe against a crash.
//
// Order of work:
//   1. the question, then the tables the change reads are checked: nothing
//      is written when one is missing;
//   2. the new month directory and its reference directory are built as
//      staging directories beside their places ("MMYY~new"): copies of the
//      closed month's tables (of what an existing directory of the new month
//      held, its index files left out, first), made in the program and each
//      checked; the closed month is only read;
//   3. the carry-overs, the emptied month tables and the trimmed orders are
//      written into the copies, the new schedules into a copy of grafik;
//   4. commit, only when every step succeeded: every staged file and both
//      staging directories are synced; grafik's index goes and the copy of
//      grafik replaces it; each staging directory takes its place by one
//      rename (an exchange with an existing directory, whose old content is
//      then removed).
// The month counts as opened only when the caller appends it to grafr. A
// failure removes the staging directories; a kill leaves them to the next
// change, which removes them and starts afresh. A kill after grafik was
// replaced leaves the new month's schedules in it, which the next change
// makes again.
#include "payroll/new_month.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/dos_error_text.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/fexist.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "payroll/graf_new.h"
#include "payroll/new_month_carry.h"
#include "payroll/period.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

namespace {

newmonth_figures g_figures;

using clock_type = std::chrono::steady_clock;

double ms_since(clock_type::time_point& t) {
  const clock_type::time_point now = clock_type::now();
  const double ms = std::chrono::duration<double, std::milli>(now - t).count();
  t = now;
  return ms;
}

// The box of a failed step, until a key is pressed.
void show_failure(const std::string& text) {
  scrsave box = msg_lines(text, "Б/Г+,Ж/Г+*"_cp, 0, -1, -1);
  anykey(23);
  rests(box);
}

// The first table the change needs that is missing, "" when all are there.
std::string missing_table(const std::string& closed_dir, const std::string& closed_ref) {
  const std::vector<std::pair<std::string, const char*>> needed = {
      {closed_dir, "kart1"}, {closed_dir, "list"},  {closed_dir, "botp1"},  {closed_dir, "bsred1"},
      {closed_dir, "doptab"}, {closed_ref, "s_iud"}, {closed_ref, "s_nvo"}, {sprav_dir, "grafik"},
      {sprav_dir, "prdni"}};
  for (const auto& [dir, name] : needed) {
    const std::string path = dir + name + ".dbf";
    if (!fexist(path)) return path;
  }
  return "";
}

// One directory of the new month: its place and its staging directory.
struct new_dir {
  std::string target;   // without the final "\"
  std::string staging;  // target + "~new"
  bool existed = false;
  bool placed = false;
  std::string tables() const { return staging + "\\"; }
};

// Makes a fresh staging directory; false (the message shown) when the place
// is taken by a file or the directory cannot be made.
bool make_staging(new_dir& d) {
  d.staging = d.target + "~new";
  d.existed = platform::is_directory(d.target);
  bool ok = d.existed || !fexist(d.target);
  if (ok) ok = platform::remove_directory(d.staging) == 0 && platform::make_dir(d.staging) == 0;
  if (!ok) show_failure("Ошибка создания директория"_cp + d.target);
  return ok;
}

std::int64_t size_of(const std::string& path) {
  int h;
  std::int64_t size = 0;
  if (platform::open_file(path, platform::OpenMode::read, h) == 0) {
    platform::file_size(h, size);
    platform::close_file(h);
  }
  return size;
}

// Copies the files of `from` (a directory ending in "\") that match the
// pattern into the staging directory, index files left out. False (the
// message shown) on the first failed copy.
bool copy_files(const std::string& from, const char* pattern, const new_dir& to) {
  for (const std::string& name : platform::find_files(from + pattern)) {
    if (name.size() > 4 && stricmpb(name.substr(name.size() - 4), ".ntx") == 0) continue;
    if (platform::copy_file(from + name, to.tables() + name, false) != 0) {
      show_failure("Ошибка копирования файла "_cp + from + name);
      return false;
    }
    g_figures.bytes_copied += size_of(from + name);
  }
  return true;
}

// Reads Idolg and Okrkop from the closed month's s_iud.
void read_codes(const std::string& s_iud, nm_period& p) {
  Dbfuse(s_iud, nullptr, nullptr, 0);
  p.idolg = atoin(Getfld("Idolg", 0));
  p.okrkop = atoin(Getfld("Okrkop", 0));
  Dbf_close(nullptr);
}

// Shows the first held failure of the engine; true when there was one.
bool engine_failed(HeldReports& held) {
  std::string text;
  int code = 0;
  if (!held.take_first(text, code)) return false;
  show_failure(text + ";" + dos_error_text(code));
  return true;
}

const char* kStagedGrafik = "~grafik";

// Puts both staging directories and the new grafik in place. False (the
// message shown) when something could not be put in place; a directory
// already placed is then put back.
bool commit(new_dir& month, new_dir& ref) {
  for (const new_dir* d : {&month, &ref}) {
    if (const int rc = platform::sync_directory_files(d->staging)) {
      show_failure("Ошибка создания директория"_cp + d->target + ";" + dos_error_text(rc));
      return false;
    }
  }
  const std::string grafik = sprav_dir + "grafik";
  std::string staged_host, grafik_host;
  int rc = platform::resolve_dos_path(ref.tables() + kStagedGrafik + ".dbf", false, staged_host);
  if (rc == 0) rc = platform::resolve_dos_path(grafik + ".dbf", false, grafik_host);
  if (rc == 0 && fexist(grafik + ".ntx")) rc = platform::delete_file(grafik + ".ntx");
  int sync_rc = 0;
  if (rc == 0) rc = platform::replace_file(staged_host, grafik_host, &sync_rc);
  if (rc == 0) rc = sync_rc;
  if (rc) {
    show_failure("Ошибка копирования файла "_cp + grafik + ".dbf;" + dos_error_text(rc));
    return false;
  }
  for (new_dir* d : {&month, &ref}) {
    rc = d->existed ? platform::exchange_directories(d->staging, d->target)
                    : platform::rename_file(d->staging, d->target);
    d->placed = rc == 0;
    if (rc == 0 && !d->existed) rc = platform::sync_parent_directory(d->target);
    if (rc == 0) continue;
    show_failure("Ошибка создания директория"_cp + d->target + ";" + dos_error_text(rc));
    // What was put in place goes back, so that nothing of the new month is
    // in place; the staging directories are then removed.
    for (new_dir* back : {&ref, &month}) {
      if (!back->placed) continue;
      if (back->existed) platform::exchange_directories(back->staging, back->target);
      else platform::rename_file(back->target, back->staging);
      back->placed = false;
    }
    return false;
  }
  // What the exchanges moved out: the old content of existing directories.
  for (const new_dir* d : {&month, &ref})
    if (d->existed) platform::remove_directory(d->staging);
  return true;
}

void remove_staging(const new_dir& month, const new_dir& ref) {
  for (const new_dir* d : {&month, &ref})
    if (!d->placed && !d->staging.empty()) platform::remove_directory(d->staging);
}

// Steps 2 to 15 under the box; 0 or -1.
int build_new_month(int old_mes, int old_god) {
  g_figures = {};
  clock_type::time_point t = clock_type::now();
  const std::string closed_dir = mes_dir;
  const std::string closed_ref = sprmes_dir;
  if (const std::string missing = missing_table(closed_dir, closed_ref); !missing.empty()) {
    show_failure("Нет файла "_cp + missing);
    return -1;
  }
  const std::string mmyy = itosr(cur_mes, 2, '0') + itosr(cur_god % 100, 2, '0');
  new_dir month, ref;
  month.target = mmyy;
  ref.target = sprav_dir + mmyy;
  if (!make_staging(month)) return -1;
  if (!make_staging(ref)) {
    remove_staging(month, ref);
    return -1;
  }
  nm_period p;
  p.old_mes = old_mes;
  p.old_god = old_god;
  p.new_mes = cur_mes;
  p.new_god = cur_god;
  p.closed_dir = closed_dir;
  p.new_dir = month.tables();
  read_codes(closed_ref + "s_iud", p);
  const nm_kinds kinds = nm_read_kinds(closed_ref + "s_nvo");
  g_figures.check_ms = ms_since(t);

  const auto fail = [&] {
    remove_staging(month, ref);
    return -1;
  };
  // What an existing directory of the new month holds stays, its tables
  // replaced by the fresh copies.
  if ((month.existed && !copy_files(month.target + "\\", "*", month)) ||
      (ref.existed && !copy_files(ref.target + "\\", "*", ref)) || !copy_files(closed_ref, "*.dbf", ref) ||
      !copy_files(closed_dir, "*.dbf", month))
    return fail();
  if (platform::copy_file(sprav_dir + "grafik.dbf", ref.tables() + kStagedGrafik + ".dbf", false) != 0) {
    show_failure("Ошибка копирования файла "_cp + sprav_dir + "grafik.dbf");
    return fail();
  }
  g_figures.bytes_copied += size_of(sprav_dir + "grafik.dbf");
  g_figures.copy_ms = ms_since(t);

  HeldReports held;
  nm_shift_bases(p.new_dir);
  const std::map<std::string, nm_carry> carried = nm_read_list(closed_dir + "list", kinds, old_mes);
  g_figures.bases_ms = ms_since(t);
  if (engine_failed(held)) return fail();
  nm_carry_cards(p, kinds, carried);
  g_figures.cards_ms = ms_since(t);
  if (engine_failed(held)) return fail();
  nm_vacation_parts(p);
  nm_zap_month_tables(p.new_dir);
  g_figures.vacation_ms = ms_since(t);
  if (engine_failed(held)) return fail();
  nm_trim_orders(p.new_dir);
  g_figures.orders_ms = ms_since(t);
  if (engine_failed(held)) return fail();
  graf_new_in(ref.tables() + kStagedGrafik, old_mes, old_god, cur_mes, cur_god);
  g_figures.schedules_ms = ms_since(t);
  if (engine_failed(held)) return fail();

  const bool committed = commit(month, ref);
  g_figures.commit_ms = ms_since(t);
  return committed ? 0 : fail();
}

}  // namespace

const newmonth_figures& newmonth_last_figures() { return g_figures; }

int newmonth(int old_mes, int old_god) {
  if (confirm("Вы действительно хотите перейти на новый месяц ?;; Нет ; Да "_cp, "Б/К+;Б/К+;Б/К+;Ч/Б"_cp, -1,
              -1) != 2)
    return 1;
  scrsave box = msg_box("Подождите... Создаю новый месяц..."_cp, "Б/Г+,Ж/Г+*"_cp);
  const int rc = build_new_month(old_mes, old_god);
  rests(box);
  return rc;
}
