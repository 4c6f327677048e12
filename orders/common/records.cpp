// Record copies and the empty dialog form.
#include "orders/common/records.h"

#include <algorithm>

#include "forms/form_reader.h"
#include "forms/form_record.h"
#include "table/dbf.h"

namespace {

// Counting 0 with no table open lets getrec and putrec run then without touching a field.
int field_count() { return cur_db != nullptr ? static_cast<int>(cur_db->fields.size()) : 0; }

}  // namespace

int init_frm(frm_rec*& form, int n, int width) {
  frm_free(form);
  form = new frm_rec;
  if (n < 0) n = 0;
  for (int s = SL_FD; s <= SL_NUM6; ++s) {
    I_ARRAY& nums = *frm_nums(form, s);
    I_ASIZE(nums, n);
    // Elements are numbered from 1, in step with the field numbers.
    for (int i = 1; i <= n; ++i) nums[static_cast<std::size_t>(i)] = 0;
  }
  M_ARRAY& values = *frm_list(form, SL_VAL);
  M_ASIZE(values, n);
  for (int i = 1; i <= n; ++i) values[i] = replic(width, ' ');
  return 0;
}

int getrec(M_ARRAY& list) {
  const int n = field_count();
  if (n == 0) return M_ALEN(list);
  // The list never shrinks: with 10 elements and 6 fields, elements 7 to 10 keep their old values
  // and 10 is returned.
  if (M_ALEN(list) < n) M_ASIZE(list, n);
  for (int i = 1; i <= n; ++i) list[i] = Getfld("", i);
  return M_ALEN(list);
}

int putrec(const M_ARRAY& list) {
  // With no table open the bound is 0 and the loop is skipped.
  const int n = std::min(M_ALEN(list), field_count());
  for (int i = 1; i <= n; ++i) Putfld("", i, list[i]);
  return M_ALEN(list);
}
