#include "orders/schedules.h"

#include <initializer_list>
#include <string>

#include "base/cp866.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "orders/common/period.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

M_ARRAY graf_days;
M_ARRAY graf_evening;
M_ARRAY graf_night;
dstr proc_evening;
dstr proc_night;
dstr tot_sit, tot_sit102, tot_cit102, tot_koeff, tot_srez, tot_rg;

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

}  // namespace

void grafnar_free() { M_AFREES(graf_days, graf_evening, graf_night); }

void grafnar(int ngraf) {
  T_obl* const list_area = cur_area;
  load_percents();

  grafnar_free();
  M_ASIZE(graf_days, 0);
  M_ASIZE(graf_evening, 0);
  M_ASIZE(graf_night, 0);
  const dstr grafik = ref_prefix + "grafik";
  Dbfuse(grafik, grafik.c_str(), "God+Mes+Ngraf", 0);
  const std::string scope = "grafik=" + god_text + mes_text;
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
    scrsave box = msg_lines("Не введен месячный график "_cp + itosr(ngraf, 3, '0') + " !", "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
    return;
  }
  Dbfselect("fsprav");
  tot_sit = total("Sit");
  tot_sit102 = total("Sit102");
  tot_cit102 = total("Cit102");
  tot_koeff = total("Koeff");
  tot_srez = total("Srez");
  tot_rg = total("Rg");
}
