// The built-ins that move between fields, test, date, copy and add them.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/money.h"
#include "forms/builtin_common.h"
#include "forms/builtins.h"
#include "forms/form_fields.h"
#include "forms/form_record.h"
#include "forms/form_engine_state.h"

namespace {

constexpr std::string_view kDatconvWords = "datconv: Слишком мало параметров !"_cp;
constexpr std::string_view kDatconvField = "datconv: Несуществующее поле !"_cp;
constexpr std::string_view kDubpoleWords = "dubpole: Слишком мало параметров !"_cp;
constexpr std::string_view kDubpoleField = "dubpole: Несуществующее поле !"_cp;
constexpr std::string_view kSummaField = "summa: Несуществующее поле !"_cp;

const std::string& value_of(const frm_rec* form, int i) { return frm_item(form, SL_VAL, i); }

// The fields named by words w and w + 1 into src and dst; false, with the
// refusal made, when the statement ends before them or either is not in
// the form.
bool field_pair(const frm_rec* form, const M_ARRAY& words, int w, std::string_view few, std::string_view unknown,
                int& src, int& dst, int& verdict) {
  if (M_ALEN(words) < w + 1) return builtin_refuse(few, verdict), false;
  src = fld_num(form, words[w]);
  dst = fld_num(form, words[w + 1]);
  if (src < 1 || dst < 1) return builtin_refuse(unknown, verdict), false;
  return true;
}

}  // namespace

int gofld(frm_rec* form, M_ARRAY& words, int& verdict) {
  if (M_ALEN(words) < 2) {
    verdict = -1;
    return -1;
  }
  const int n = fld_num(form, words[2]);
  if (n < 1) {
    verdict = 1;
    return 1;
  }
  cur_fld = static_cast<std::int16_t>(n);
  last_key = 0;
  verdict = 0;
  return 0;
}

int nxtfld(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  return iskey("NF") ? gofld(form, words, verdict) : 0;
}

int prvfld(frm_rec* form, M_ARRAY& words, int& verdict) {
  verdict = 0;
  return iskey("PF") ? gofld(form, words, verdict) : 0;
}

int sysdate(frm_rec* form, M_ARRAY&, int& verdict) {
  verdict = 0;
  const int i = builtin_current_field();
  if (i > frm_nfields(form) || !szempty(value_of(form, i))) return 0;
  // A field narrower than the date cannot hold it, and a cut date would read
  // as another one: such a field stays as it is.
  dstr date;
  today(date, 1);
  if (frm_num(form, SL_FD, i) < static_cast<int>(date.size())) return 0;
  builtin_set_value(form, i, date);
  frm_modified = 1;
  return 0;
}

int datconv(frm_rec* form, M_ARRAY& words, int& verdict) {
  int src = 0, dst = 0;
  if (!field_pair(form, words, 3, kDatconvWords, kDatconvField, src, dst, verdict)) return -1;
  dstr source = value_of(form, src);
  alltrim(source);
  const char mode = words[2].empty() ? '\0' : upch(words[2][0]);
  if (mode == 'N') {
    dstr stored;
    builtin_set_value(form, dst, dat2dbf(source, stored));
  } else if (!szempty(source)) {
    dstr shown;
    builtin_set_value(form, dst, datshow(source, shown));
  }
  if (M_ALEN(words) >= 5) builtin_draw_field(form, dst, clr_cur, field_draw::whole);
  verdict = 0;
  return 0;
}

int isnull(frm_rec* form, M_ARRAY& words, int& verdict) {
  const int i = M_ALEN(words) >= 2 ? fld_num(form, words[2]) : builtin_current_field();
  if (i < 1 || i > frm_nfields(form)) {
    verdict = 1;
    return 1;
  }
  verdict = szempty(value_of(form, i)) ? 1 : 0;
  return 0;
}

int dubpole(frm_rec* form, M_ARRAY& words, int& verdict) {
  int src = 0, dst = 0;
  if (!field_pair(form, words, 2, kDubpoleWords, kDubpoleField, src, dst, verdict)) return -1;
  const std::string copy = value_of(form, src);
  builtin_set_value(form, dst, copy);
  if (M_ALEN(words) >= 4) builtin_draw_field(form, dst, clr_rows, field_draw::display);
  verdict = 0;
  return 0;
}

int summa(frm_rec* form, M_ARRAY& words, int& verdict) {
  const int n = M_ALEN(words);
  // Every name is checked first, so that a wrong one changes nothing.
  for (int w = 2; w <= n || w == 2; ++w)
    if (fld_num(form, builtin_word(words, w)) < 1) return builtin_refuse(kSummaField, verdict);
  const int dst = fld_num(form, words[2]);
  std::string sum = replic(frm_num(form, SL_FL, dst), ' ');
  for (int w = 3; w <= n; ++w) szplus(sum, value_of(form, fld_num(form, words[w])));
  builtin_set_value(form, dst, sum);
  builtin_draw_field(form, dst, clr_rows, field_draw::display);
  verdict = 0;
  return 0;
}
