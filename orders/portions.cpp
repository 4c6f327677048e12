// The portions of extra payments: the command, its form hooks and the print
// of a portion with its signatures.
#include "orders/portions.h"

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "base/report_file.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/form_editor.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "forms/message_box.h"
#include "forms/print_viewer.h"
#include "forms/wwdbf.h"
#include "orders/common/period.h"
#include "orders/grnar.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

dstr porz_number = "00";
dstr porz_name;
std::string porz_total;

namespace {

constexpr int kTaken = 10;

// The record the portion list starts on, in three digits.
dstr list_start = "1";

void say(std::string_view text) { msg_line(text, 0, "Б/Ч+"_cp, 0, 1); }

dstr field_text(std::string_view name) {
  dstr v = Getfld(name, 0);
  return alltrim(v);
}

// An amount right-aligned in w places with two decimals.
dstr amount(std::string_view value, int w) {
  dstr d(value);
  return STRNUM(d, w, 2);
}

// The sum of `Sum` over the portion's rows.
void count_total() {
  porz_total.clear();
  say("Минуточку..."_cp);
  T_obl* const before = cur_area;
  Dbfuse(mes_dir + "doptab", nullptr, nullptr, 0);
  const std::string filter = "porz=" + porz_number;
  Dbffilter(filter.c_str());
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) szplus(porz_total, Getfld("Sum", 0));
  Dbf_close(nullptr);
  Dbfselect_area(before);
  msg_line("", 0, "", 0, 0);
}

// The rows of the portion numbered `number` deleted from doptab and the
// table packed. Rows outside portions carry 0: a portion numbered 0 (or
// blank) has no rows of its own and deletes nothing.
void delete_portion_rows(int number) {
  if (number == 0) return;
  T_obl* const before = cur_area;
  Dbfuse(mes_dir + "doptab", nullptr, nullptr, 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1))
    if (atoin(Getfld("Porz", 0)) == number) Dbfdel();
  Dbfpack();
  Dbf_close(nullptr);
  Dbfselect_area(before);
}

// F10 and F9 of the portion list.
void porz_key(frm_rec* form, int& verdict) {
  if (iskey("AC")) {
    if (frm_modified && frm_save(form) != 0) {
      verdict = kTaken;
      return;
    }
    verdict = -2;
  } else if (iskey("DR")) {
    if (confirm("Вы действительно хотите удалить порцию ?;; Нет  ;  Да  ;"_cp, "", -1, -1) != 2) {
      verdict = kTaken;
      return;
    }
    say("Ждите..."_cp);
    delete_portion_rows(atoin(fld_val(form, "Porz")));
    msg_line("", 0, "", 0, 0);
    // The engine deletes the portion itself, unasked.
    last_key = static_cast<std::int16_t>(keycode("DR"));
  } else if (iskey("EQ")) {
    verdict = kTaken;
  }
}

void wyxfio_key(frm_rec* form, int& verdict) {
  if (iskey("CS")) {
    edit_signatories(form);
    verdict = 0;
    last_key = 0;
  } else if (iskey("CR") || iskey("DR") || iskey("EQ") || iskey("OF")) {
    verdict = kTaken;
  }
}

// The three heading lines of the portion, corrected in the dialog "korzag"
// over its snomp record (F10 keeps the corrections, Esc prints them as they
// were).
std::vector<std::string> headings() {
  std::vector<std::string> zg(3);
  const dstr path = mes_dir + "snomp";
  Dbfuse(path, nullptr, nullptr, 0);
  const int number = atoin(porz_number);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (atoin(Getfld("Porz", 0)) != number) continue;
    T_obl* const snomp = cur_area;
    wwdbf("B:" + path + ";F:korzag;ONE;ACEX;NK;NCL;", nullptr);
    Dbfselect_area(snomp);
    for (int i = 0; i < 3; ++i) zg[static_cast<std::size_t>(i)] = Getfld("zg" + std::to_string(i + 1), 0);
    break;
  }
  Dbf_close(nullptr);
  return zg;
}

// The signatures of the list "gotsym": " post    name" and a blank line each.
// A number that is no record of s_fio is passed over.
std::string signatures() {
  std::string spisok;
  Dbfuse(ref_dir + "s_wyxfio", nullptr, nullptr, 0);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (stricmpb(field_text("Namef"), "gotsym") == 0) {
      spisok = field_text("Spisok");
      break;
    }
  }
  Dbf_close(nullptr);
  std::string text;
  M_ARRAY items;
  const int n = M_SPLIT(spisok, items, ',');
  if (n < 1) return text;
  Dbfuse(ref_dir + "s_fio", nullptr, nullptr, 0);
  for (int i = 1; i <= n; ++i) {
    if (trimlen(items[i]) == 0) continue;
    const int rec = atoin(items[i]);
    if (rec < 1 || rec > Dbflastrec()) continue;
    Dbfgoto(rec);
    text += " " + std::string(Getfld("Name", 0)) + "    " + std::string(Getfld("Fio", 0)) + "\n\n";
  }
  Dbf_close(nullptr);
  return text;
}

const char* const kDashes = "\n----- --------------------  ---- --------- --------------------";

}  // namespace

int wwgsum(const dstr&) {
  set_period_texts();
  list_start = "1";
  for (;;) {
    frm_rec* form = nullptr;
    const dstr options = "B:" + mes_dir + "snomp" + ";F:wnpor;NK;FZ=" + list_start + ";NCL;NRSC;NOF9;";
    const int result = wwdbf(options, &form);
    // F10 ends the list with 2 (3 once anything was written); Esc with 0 or 1.
    const bool chosen = result >= 2 && form != nullptr;
    if (chosen) {
      porz_number = itosr(atoin(fld_val(form, "Porz")), 2, '0');
      porz_name = fld_val(form, "Name");
      alltrim(porz_name);
    }
    frm_free(form);
    if (Dbfselect(mes_dir + "snomp") != nullptr) {
      if (chosen) list_start = itosr(Dbfrecno(), 3, '0');
      Dbf_close(nullptr);
    }
    if (!chosen) break;
    count_total();
    wwdbf("B:" + mes_dir + "doptab" + ";F:itnacg;NK;NRSC;SF:porz=" + porz_number, nullptr);
  }
  Dbf_closeall();
  return 0;
}

int mf_key(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  if (stricmpb(name, "porz") == 0) {
    porz_key(form, verdict);
  } else if (stricmpb(name, "itnacg") == 0) {
    if (iskey("PR")) {
      prnporz();
      last_key = 0;
    }
  } else if (stricmpb(name, "wyxfio") == 0) {
    wyxfio_key(form, verdict);
  } else {
    order_mf_key(form, name, verdict);
  }
  return 0;
}

int preins(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  if (stricmpb(name, "itnacg") != 0) {
    order_preins(form, name, verdict);
    return 0;
  }
  if (ed_mode != 0) return 0;
  builtin_set_value(form, fld_num(form, "Porz"), porz_number);
  szplus(porz_total, fld_val(form, "Sum"));
  return 0;
}

int prerecg(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  const std::string& name = builtin_word(words, 2);
  if (stricmpb(name, "itnacg") != 0) {
    order_prerecg(form, name, words, verdict);
    return 0;
  }
  builtin_set_value(form, fld_num(form, "NPorz"), porz_name);
  builtin_set_value(form, fld_num(form, "Porz"), porz_number);
  const int isum = fld_num(form, "Isum");
  if (isum > 0) {
    dstr total = porz_total;
    builtin_set_value(form, isum, STRNUM(total, frm_num(form, SL_FD, isum), frm_num(form, SL_FP, isum)));
  }
  return 0;
}

void prnporz() {
  T_obl* const rows = cur_area;
  const std::int32_t rec = Dbfrecno();
  scrsave screen = saves(0, 0, 24, 79);

  const std::vector<std::string> zg = headings();
  std::string text = "\n\n" + zg[0] + "\n" + zg[1];
  if (trimlen(zg[2]) > 0) text += "\n" + zg[2];
  text += kDashes;
  text += "\nТаб.N       Ф.И.О.          В/оп   Сумма      Примечание "_cp;
  text += kDashes;
  std::string total;
  Dbfselect_area(rows);
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    const std::string sum = Getfld("Sum", 0);
    text += "\n" + std::string(Getfld("Tn", 0)) + " " + std::string(Getfld("Fio", 0)) + "  " +
            std::string(Getfld("Vo", 0)) + " " + amount(sum, 9) + " ";
    szplus(total, sum);
  }
  text += kDashes;
  text += "\n И т о г о : "_cp + replic(18, ' ') + amount(total, 10);
  text += "\n\n\n" + signatures() + "\n\n\n\n";
  report_write("porz.prn", text, false);

  FTXT_EDIT("porz.prn", 256, 1, 0, 0, 22, 79, "", 0);

  Dbfselect_area(rows);
  if (rec > 0) Dbfgoto(rec);
  rests(screen);
}
