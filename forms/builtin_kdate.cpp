// The built-in kdate: the date check of the current field.
#include <string>

#include "base/cp866.h"
#include "base/dates.h"
#include "base/screen.h"
#include "forms/builtin_common.h"
#include "forms/builtins.h"
#include "forms/form_engine_state.h"
#include "forms/form_place.h"
#include "forms/form_record.h"

int kdate(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  std::string* value = frm_item_ref(form, SL_VAL, cur_fld);
  if (value == nullptr) return 0;
  // The check rewrites the date in its shown form; the buffer keeps its width.
  const std::size_t width = value->size();
  dstr date = *value;
  const int code = field_type(form, cur_fld) == 'D' ? datchk2(date) : datchk4(date);
  if (code != kDateValid) {
    builtin_message("Неверная дата !!!"_cp);
    verdict = -1;
    return 0;
  }
  date.resize(width, ' ');
  *value = date;
  const dstr colour = setcolor(clr_cur);
  draw_value(*value, current_place(form, cur_fld));
  setcolor(colour);
  return 0;
}
