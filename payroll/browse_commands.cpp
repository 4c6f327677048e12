// The month tables that the accountants fill through one form each: the
// command prepares the cards for the form's hooks, browses the table and
// closes every table afterwards. Also the deletion of the month's indexes
// and the check of a supplementary payment before it is written.
#include "payroll/browse_commands.h"

#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/menu.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "payroll/cards.h"
#include "payroll/period.h"
#include "payroll/timesheet.h"
#include "platform/dos_files.h"
#include "table/dbf.h"

namespace {

// The card table's key as the command's form hooks want it.
enum class cards_key { none, tab_n, tab_n_lower };

struct browse_command {
  const char* name;
  const char* table;    // in the month directory, as the option names it
  const char* options;  // after the table
  cards_key cards;
  bool month_texts;  // form_mes and form_god for the key and record hooks
};

constexpr browse_command kCommands[] = {
    {"kredit", "kredit", ";F:kredit;NK;", cards_key::tab_n, false},
    {"sberkas", "sberkas", ";F:sberkas;NK;", cards_key::tab_n, false},
    {"kart859", "kart859", ";F:kart859;NK;", cards_key::tab_n, false},
    {"kalim", "alim", ";F:alim;NK;NNEW;NUD;WC:Ж/Ч+,Ж/Ч+;", cards_key::tab_n, false},
    {"uslsvjz", "uslugs.dbf", ";F:uslugs;NK;", cards_key::tab_n_lower, true},
};

const browse_command* find_command(std::string_view name) {
  for (const browse_command& c : kCommands)
    if (name == c.name) return &c;
  return nullptr;
}

// The cards opened on their number for the form's hooks.
void open_cards(cards_key key) {
  const std::string cards = std::string(mes_dir) + "kart1";
  Dbfuse(cards, cards.c_str(), key == cards_key::tab_n ? "Tab_n" : "tab_n", 0);
  kart1_area = cards;
}

int run_browse(const browse_command& c, const std::string& options) {
  if (c.month_texts) setcolor("б/ч"_cp);
  clrbox(0, 0, 24, 79);
  open_cards(c.cards);
  if (c.month_texts) {
    form_mes = itosr(cur_mes, 2, '0');
    form_god = itosr(cur_god, 4, '0');
  }
  wwdbf(options, nullptr);
  Dbf_closeall();
  kart1_area.clear();
  return 0;
}

int run_named(std::string_view name, const dstr& args) {
  return run_browse(*find_command(name), browse_options(name, args));
}

}  // namespace

std::string browse_options(std::string_view command, const dstr& args) {
  if (command == "doplt") {
    std::string arg = args;
    const bool recalculations = alltrim(arg) == "1";
    return "B:" + std::string(mes_dir) + "doptab.dbf" +
           (recalculations ? ";F:doptabp;NK;SF:Porz=0&Pper=1" : ";F:doptab;NK;SF:Porz=0&Pper=0");
  }
  if (command == "sprras") return "F:s_prras;NK;ONE;";
  const browse_command* c = find_command(command);
  if (c == nullptr) return "";
  return "B:" + std::string(mes_dir) + c->table + cp866::from_utf8(c->options);
}

int kredit(const dstr& args) { return run_named("kredit", args); }
int sberkas(const dstr& args) { return run_named("sberkas", args); }
int kart859(const dstr& args) { return run_named("kart859", args); }
int kalim(const dstr& args) { return run_named("kalim", args); }
int uslsvjz(const dstr& args) { return run_named("uslsvjz", args); }

int doplt(const dstr& args) {
  // The same preparation as the services: the cards on "tab_n", the month.
  return run_browse(*find_command("uslsvjz"), browse_options("doplt", args));
}

int sprras(const dstr& args) {
  clrbox(0, 0, 24, 79);
  Dbfuse("s_prras", nullptr, nullptr, 0);
  wwdbf(browse_options("sprras", args), nullptr);
  Dbf_close(nullptr);
  return 0;
}

int c_index(const dstr& /*args*/) {
  scrsave screen = saves(0, 0, 24, 79);
  setcolor("Ж/Ч+"_cp);
  clrbox(0, 0, 24, 79);
  scrsave box = msg_lines("Минуточку...Удаляем старые индексы..."_cp, "Б/С+,Ж/С+*"_cp, 0, -1, -1);
  M_ARRAY names = M_ANEW(0, 0);
  dirlist(names, std::string(mes_dir) + "*.ntx");
  for (int i = 1; i <= M_ALEN(names); ++i) platform::delete_file(std::string(mes_dir) + std::string(names[i]));
  rests(box);
  rests(screen);
  return 0;
}

int preins_doptab(frm_rec* form) {
  if (iskey("ES")) {
    frm_modified = 0;
    return -1;
  }
  if (szempty(fld_val(form, "Klus"))) {
    builtin_message("Недействительный табельный номер ! Выбирайте из картотеки !"_cp);
    cur_fld = static_cast<std::int16_t>(fld_num(form, "Tn"));
    return -1;
  }
  return 0;
}
