// Small texts and row clearers of the auxiliary programs.
#include "orders/common/texts.h"

#include <array>

#include "base/cp866.h"
#include "base/screen.h"

std::uint8_t lang_ua = 0;

namespace {

// The names end in the Latin letters e and i, as the reports print them.
const std::array<dstr, 12> kLocativeRu = {
    " январe"_cp,
    " февралe"_cp,
    " мартe"_cp,
    " апрелe"_cp,
    " маe"_cp,
    " июнe"_cp,
    " июлe"_cp,
    " августe"_cp,
    " сентябрe"_cp,
    " октябрe"_cp,
    " ноябрe"_cp,
    " декабрe"_cp,
};
const std::array<dstr, 12> kLocativeUa = {
    " Сiчнi"_cp,
    " Лютому"_cp,
    " Березнi"_cp,
    " Квiтнi"_cp,
    " Травнi"_cp,
    " Червнi"_cp,
    " Липнi"_cp,
    " Серпнi"_cp,
    " Вереснi"_cp,
    " Жовтнi"_cp,
    " Листопадi"_cp,
    " Груднi"_cp,
};
const dstr kInvalid = "Invalid";

}  // namespace

const dstr& mesp(int month) {
  if (month < 1 || month > 12) return kInvalid;
  return (lang_ua ? kLocativeUa : kLocativeRu)[static_cast<std::size_t>(month - 1)];
}

dstr& ltrim(dstr& text) {
  text.erase(0, text.find_first_not_of(' ') == dstr::npos ? text.size() : text.find_first_not_of(' '));
  return text;
}

void clrline(int row) { clrbox(row, 0, row, 79); }

void clreol(int row, int col) {
  if (col < 0) col = 0;
  if (col > 79) return;
  clrbox(row, col, row, 79);
}
