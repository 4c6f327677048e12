// The period of processing of the auxiliary programs.
#include "orders/common/period.h"

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dates.h"
#include "base/screen.h"
#include "forms/form_dirs.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

std::int16_t cur_mes = 0;
std::int16_t cur_god = 0;
dstr mes_text;
dstr god_text;
dstr mes_dir;
dstr ref_prefix;
dstr shabl_dir;
dstr sprav_dir;
dstr sprmes_dir;

namespace {

constexpr int kMainColour = 5;  // element of the standard colour list: main-screen text

// Mes and God of the current record of the current table.
void read_period_fields() {
  cur_mes = static_cast<std::int16_t>(atoin(Getfld("Mes", 0)));
  cur_god = static_cast<std::int16_t>(atoin(Getfld("God", 0)));
}

dstr trimmed_field(const char* name) {
  dstr v = Getfld(name, 0);
  return alltrim(v);
}

}  // namespace

void latest_opened_period() {
  Dbfuse("grafr", nullptr, nullptr, 0);
  Ntxbottom();
  read_period_fields();
  Dbf_close("grafr");
}

void set_period_texts() {
  mes_text = itosr(cur_mes, 2, '0');
  god_text = itosr(cur_god, 4, '0');
}

int period_init() {
  Dbfuse("grafru", nullptr, nullptr, 0);
  read_period_fields();
  Dbf_close("grafru");
  // The main program's own exit leaves the month blank: the latest opened
  // period is the one to work on then, as the main program itself takes it.
  if (cur_mes == 0) latest_opened_period();

  M_ARRAY colours;
  palette(colours);
  setcolor(colours[kMainColour]);
  says(7, 51, " Обработка информации за "_cp, 4096);
  says(8, 50, replic(20, ' '), 4096);
  dstr line = monname(cur_mes);
  STRADDS(line, " месяц "_cp, itostr(cur_god), " года"_cp);
  says(8, 52, line, 4096);

  STRSET(mes_dir, itosr(cur_mes, 2, '0'), itosr(cur_god % 100, 2, '0'), "\\");
  Dbfuse("rpath", nullptr, nullptr, 0);
  shabl_dir = trimmed_field("Shabl");
  sprav_dir = trimmed_field("Sprav");
  Dbf_close("rpath");
  STRSET(sprmes_dir, sprav_dir, mes_dir, "\\");
  bt_dir = sprmes_dir;
  at_dir = sprmes_dir;
  return 0;
}

int chgdate() { return 0; }
