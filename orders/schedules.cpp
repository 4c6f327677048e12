#include "orders/schedules.h"

#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/fexist.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/schedule_key.h"
#include "orders/common/period.h"
#include "orders/row_hours.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

M_ARRAY graf_days;
M_ARRAY graf_evening;
M_ARRAY graf_night;
dstr proc_evening;
dstr proc_night;
dstr tot_sit, tot_sit102, tot_cit102, tot_koeff, tot_srez, tot_rg;
M_ARRAY graf_cur;
int graf_cur_no = 0;
M_ARRAY snej_sh;
M_ARRAY snej_kod;
std::uint8_t day_skip = 0;

namespace {

constexpr int kTotalWidth = 32;

const char* const kLeading[] = {"Ngraf", "Typ", "Nsm", "Kdsm", "Tarif", "Sasy", "Vecher", "Sm2s", "Prs", "Pgraf"};

dstr field_text(std::string_view name) {
  dstr v = Getfld(name, 0);
  return alltrim(v);
}

// The ten leading fields and the 31 day fields of one group letter, each
// followed by "*".
dstr element(char group) {
  dstr e;
  for (const char* name : kLeading) STRADDS(e, field_text(name), "*");
  for (int d = 1; d <= 31; ++d) STRADDS(e, field_text(std::string(1, group) + std::to_string(d)), "*");
  return e;
}

// The percents of the evening and night kinds in s_wsvo, read in record order.
void load_percents() {
  proc_evening.clear();
  proc_night.clear();
  Dbfuse(ref_prefix + "s_wsvo", nullptr, nullptr, 0);
  bool evening = false, night = false;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const int vor = atoin(Getfld("Vor", 0));
    if (vor == 280 && !evening) {
      proc_evening = field_text("Proc");
      evening = true;
    } else if (vor == 282 && !night) {
      proc_night = field_text("Proc");
      night = true;
    }
  }
  Dbf_close(nullptr);
}

dstr total(std::string_view name) {
  if (Fldnum(name) == 0) return replic(kTotalWidth, ' ');
  dstr v = Getfld(name, 0);
  return PADR(alltrim(v), kTotalWidth, ' ');
}

void say_box(const std::string& text) {
  scrsave box = msg_lines(text, "Б/С+,Ж/С+"_cp, 0, -1, -1);
  anykey(23);
  rests(box);
}

// Applies the order's schedule ngraf to every worker row of the order file
// at path: a row's own schedule (Graf, or ngraf when Graf is 0) gives every
// day of the month whose mark is below 50 in magnitude its value; days off
// and absences stay. Graf is written in two digits, KTU and KTB "1.00", and
// the row is recounted. A row whose schedule the month has not is said and
// left as it is.
void apply_schedule(int ngraf, const dstr& path) {
  Dbfuse(path, nullptr, nullptr, 0);
  const int days = mdays(god_text, mes_text);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (atoin(Getfld("Kodp", 0)) != 0) continue;
    dstr graf = field_text("Graf");
    if (atoin(graf) == 0) graf = itostr(ngraf);
    const int no = graf_find(graf);
    if (no == 0) {
      say_box("Нет графика "_cp + graf + " по таб.N "_cp + field_text("Tn") + " !");
      continue;
    }
    for (int d = 1; d <= days; ++d) {
      const std::string name = "C" + std::to_string(d);
      if (mark_magnitude(Getfld(name, 0)) < 50) put_amount(name, graf_item(graf_days, no, kGrafFirstDay + d - 1));
    }
    Putfld("Graf", 0, itosr(atoin(graf), 2, '0'));
    Putfld("KTU", 0, "1.00");
    Putfld("KTB", 0, "1.00");
    graf_set_current(no);
    gnarsum(nullptr);
  }
  Dbf_close(nullptr);
}

}  // namespace

void grafnar_free() {
  M_AFREES(graf_days, graf_evening, graf_night, graf_cur);
  graf_cur_no = 0;
}

int graf_find(std::string_view ngraf) {
  if (trimlen(ngraf) == 0) return 0;
  const int want = atoin(ngraf);
  for (int i = 1; i <= M_ALEN(graf_days); ++i)
    if (atoin(graf_days[i]) == want) return i;
  return 0;
}

void graf_set_current(int no) {
  M_AFREE(graf_cur);
  graf_cur_no = 0;
  if (no < 1 || no > M_ALEN(graf_days)) return;
  M_SPLIT(graf_days[no], graf_cur, '*');
  graf_cur_no = no;
}

std::string graf_item(const M_ARRAY& list, int no, int pos) {
  if (no < 1 || no > M_ALEN(list)) return {};
  M_ARRAY parts;
  const int n = M_SPLIT(list[no], parts, '*');
  return pos >= 1 && pos <= n ? std::string(parts[pos]) : std::string();
}

void grafnar(int ngraf, const dstr& path) {
  T_obl* const list_area = cur_area;
  load_percents();

  grafnar_free();
  M_ASIZE(graf_days, 0);
  M_ASIZE(graf_evening, 0);
  M_ASIZE(graf_night, 0);
  const dstr grafik = ref_prefix + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  const std::string scope = "grafik=" + graf_month_key(atoin(god_text), atoin(mes_text));
  Ntxscope(scope.c_str());
  bool found = false;
  for (; !Dbfeof(); Ntxskip(1)) {
    M_AADD(graf_days, element('S'));
    M_AADD(graf_evening, element('V'));
    M_AADD(graf_night, element('N'));
    found = found || atoin(Getfld("Ngraf", 0)) == ngraf;
  }
  Dbf_close(nullptr);
  Dbfselect_area(list_area);

  if (!found) {
    say_box("Не введен месячный график "_cp + itosr(ngraf, 3, '0') + " !");
    return;
  }
  // The month list, open under its path; the caller's area when it is not.
  if (Dbfselect(mes_dir + "fsprav") == nullptr) Dbfselect_area(list_area);
  if (!path.empty() && atoin(Getfld("Snar", 0)) == 0) {
    T_obl* const fsprav = cur_area;
    apply_schedule(ngraf, path);
    Dbfselect_area(fsprav);
    Putfld("Snar", 0, "1");
    Dbfwrite();
  }
  tot_sit = total("Sit");
  tot_sit102 = total("Sit102");
  tot_cit102 = total("Cit102");
  tot_koeff = total("Koeff");
  tot_srez = total("Srez");
  tot_rg = total("Rg");
}

void snej_load() {
  snej_free();
  M_ASIZE(snej_sh, 0);
  M_ASIZE(snej_kod, 0);
  const dstr table = ref_prefix + "s_snej";
  if (!fexist(table + ".dbf")) return;
  T_obl* const before = cur_area;
  Dbfuse(table, table.c_str(), "Kod", 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    M_AADD(snej_sh, field_text("Sh"));
    M_AADD(snej_kod, field_text("Kod"));
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
}

void snej_free() { M_AFREES(snej_sh, snej_kod); }

std::string snej_name(int code) {
  for (int i = 1; i <= M_ALEN(snej_kod); ++i)
    if (!szempty(snej_kod[i]) && atoin(snej_kod[i]) == code) return snej_sh[i];
  return "??";
}

int snej_code(std::string_view sh) {
  std::string want(sh);
  rtrim(want);
  upper(want);
  if (want.empty()) return 0;
  for (int i = 1; i <= M_ALEN(snej_sh); ++i) {
    std::string name = snej_sh[i];
    rtrim(name);
    if (upper(name) == want) return atoin(snej_kod[i]);
  }
  return 0;
}
