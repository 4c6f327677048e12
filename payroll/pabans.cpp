// The advance payment statement: a numbered line for every card with an
// advance to pay, pages of 70 lines with their totals, then the statement
// total and the cover page with the total in figures and in words.
#include <string>
#include <string_view>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/money.h"
#include "base/screen.h"
#include "base/wrap.h"
#include "forms/print_viewer.h"
#include "forms/sum_words.h"
#include "forms/wwdbf.h"
#include "payroll/advances.h"
#include "payroll/period.h"
#include "payroll/ref_reader.h"
#include "base/report_file.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"

namespace {

constexpr int kPageLines = 70;
constexpr int kTrack = 60;
constexpr std::string_view kFile = "avans.prn";
const std::string kBlanks32(32, ' ');

// An amount right-aligned in w characters with 2 decimals; blank for zero.
std::string money(std::string_view sum, int w) {
  dstr d(sum);
  return STRNUM(d, w, 2);
}

// The title of every page: the month's name (with its leading blank) and
// the year.
std::string page_title() {
  return "      Платежная ведомость на аванс за "_cp + std::string(monname(cur_mes)) + " месяц  "_cp +
         itosr(cur_god, 4, '0') + " года."_cp;
}

// The page head: the title, the page number and the table head.
void page_head(std::string& out, int page) {
  out += "\n     " + page_title();
  out += "\n\n                                                             Страница "_cp + itosr(page, 2, ' ');
  out += "\n     ────┬─────┬───────┬─────────────────────┬─────────────┬───────────────"_cp;
  out += "\n       N │ Цех │Табель-│  Фамилия,  Имя,     │   Сумма     │   Подпись "_cp;
  out += "\n      п/п│     │ ный N │     Отчество        │  к выдаче   │ "_cp;
  out += "\n     ────┼─────┼───────┼─────────────────────┼─────────────┼───────────────"_cp;
}

// The statement line of the current card.
void card_line(std::string& out, int number) {
  std::string tab_n = fld_text("Tab_n");
  if (tab_n.size() < 5) tab_n.insert(0, 5 - tab_n.size(), ' ');
  out += "\n     " + itosr(number, 4, ' ') + "  " + Getfld("Zex", 0) + "   " + tab_n + "   " + Getfld("Fio", 0);
  out += "  " + money(Getfld("Savans", 0), 11);
}

// The whole hryvnias and the two kopeck digits of a total.
void total_parts(const std::string& total, std::string& whole, std::string& kop) {
  const auto point = total.find('.');
  whole = total.substr(0, point);
  alltrim(whole);
  kop = point == std::string::npos ? "00" : total.substr(point + 1, 2);
  if (kop.size() < 2) kop += "0";
}

// The cover page of the statement total.
void cover_page(std::string& out, const std::string& total) {
  out += "\033(27001\033(s0p10.00h10s0B\033&l5Z\033&l6d4099T";
  out += "\n";
  out += std::string(5, ' ') + "\033(s0p12HВ кассу для оплаты в срок"_cp;
  out += "\n\n\n" + kBlanks32 + "с _____________________ по ____________________ 20     г."_cp;
  std::string whole, kop;
  total_parts(total, whole, kop);
  out += "\n\n" + kBlanks32 + "в сумме "_cp + whole + " грн. "_cp + kop + " коп."_cp;
  out += "\n" + kBlanks32 + "(";
  dstr words;
  sum_words(total, words);
  const int lines = wraplin_count(words, 55);
  for (int n = 1; n <= lines; ++n) {
    out += wraplin(words, 55, n);
    if (n < lines) out += "\n" + kBlanks32;
  }
  out += ")";
  out += "\033(s0p10H\n\n\n" + kBlanks32 + "Начальник      "_cp;
  out += "\n\n\n" + kBlanks32 + "Гл.бухгалтер"_cp;
  out += "\n\n\n\n\n\n\n\n\033(s0p6hs3B           Платежная ведомость N \033(s0p10hs0B"_cp;
  out += "_______\n\n\n                        ";
  out += "н а   в ы д а ч у   а в а н с а "_cp;
  // The title is centred in a copy: the firm title itself stays as read.
  dstr firm = firm_title;
  CENTER(firm, 56, '_');
  out += "\n\n    \033(27001\033(s0p17.00h10s0b4099Tпо \033(27001\033(s0p10.00h10s0b4099T"_cp + std::string(firm);
  dstr month = monname(cur_mes);
  CENTER(month, 20, ' ');
  out += "\n                   за   "_cp + std::string(month) + itosr(cur_god, 6, ' ') + " года."_cp;
  out += "\n\n\n     По настоящей платежной ведомости выплачено гривень ___________________"_cp;
  out += "\n\n     _______________________________________________________грн.______коп."_cp;
  out += "\n\n\n     Депонировано гривень _________________________________________________"_cp;
  out += "\n\n     _______________________________________________________грн.______коп."_cp;
  out += "\n\033(s0p10";
  out += "\n\n\n\n               Кассир  _____________________________________"_cp;
  out += "\n\n\n               Проверил бухгалтер __________________________ 20    г."_cp;
  out += "\n\n\n               Кассовый ордер N _______ от__________________ 20    г."_cp;
  out += "\n\f";
}

// The working screen: the frame, the title, the note and the empty track.
void work_screen() {
  setcur(25, 0);
  setcolor("б/с+"_cp);
  clrbox(0, 0, 24, 79);
  boxfill(13, 6, 20, 72, 1, ' ');
  beep(700, 25);
  setcolor("ж/с+"_cp);
  const std::string title = " Формирование ведомости на аванс "_cp;
  says(13, (67 - static_cast<int>(title.size())) / 2 + 6, title, 4096);
  setcolor("б/с+"_cp);
  says(15, 25, "Подождите идет работа....."_cp, 4096);
  says(17, 10, replic(kTrack, "▒"_cp[0]), 4096);
}

}  // namespace

int wabans(const dstr& /*args*/) {
  wwdbf("B:" + std::string(mes_dir) + "kart" + std::string(kart_suffix) + ";F:ravans;NK;NNEW;", nullptr);
  return 0;
}

int pabans(const dstr& /*args*/) {
  // The advance's kind of payment; the statement itself does not use it.
  open_plain(std::string(sprmes_dir) + "s_iud");
  fld_int("Iab");
  Dbf_close(nullptr);

  work_screen();
  std::string out = "\033(27001\033(s0p10.00hs0B\033&l5Z\033&l8d4099T";
  open_plain(std::string(mes_dir) + "kart" + std::string(kart_suffix));
  const std::int32_t records = Dbflastrec();
  const double step = records > 0 ? static_cast<double>(kTrack) / static_cast<double>(records) : 0.0;
  int page_lines = 99, page = 0, number = 0, counter = 0;
  std::string page_total, total;
  for (Ntxtop(); !Dbfeof(); Ntxskip(1)) {
    if (page_lines >= kPageLines) {
      if (page != 0) out += "\n\n\n      Итого по странице :               "_cp + money(page_total, 18) + "\n\f";
      page_head(out, ++page);
      page_lines = 0;
      page_total.clear();
    }
    setcolor("б/с+"_cp);
    says(17, 10, replic(static_cast<int>(counter * step), "█"_cp[0]), 4096);
    says(16, 30, Getfld("fio", 0), 4096);
    const std::string savans = Getfld("Savans", 0);
    if (!szempty(savans)) {
      card_line(out, ++number);
      szplus(page_total, savans);
      szplus(total, savans);
      ++page_lines;
    }
    ++counter;
  }
  out += "\n\n\n      Итого по странице :               "_cp + money(page_total, 18);
  out += "\n\n\n      Итого             :               "_cp + money(total, 18) + "\n\f";
  cover_page(out, total);
  setcolor("б/с+"_cp);
  says(17, 10, replic(kTrack, "█"_cp[0]), 4096);
  Dbf_close(nullptr);
  if (report_write(kFile, out, false) == 0) FTXT_EDIT(kFile, 110, 1, 0, 0, 22, 79, "", 0);
  return 0;
}
