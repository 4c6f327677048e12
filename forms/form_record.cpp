// Slot access of the form record, bounds-checked so that no form, however
// its description was written, makes a reader or writer leave a slot.
#include "forms/form_record.h"

#include <cstddef>

// The order of the tests matters: 18-23 are picked out before the flag test, and what falls
// through to the last line is 14-17 with 24 and 25, the trigger texts on both sides of the event
// lists.
frm_kind frm_slot_kind(int s) {
  if (s < 0 || s >= SL_COUNT) return frm_kind::none;
  if (s <= SL_NUM6) return frm_kind::numbers;
  if (s <= SL_FO) return frm_kind::texts;
  if (s >= SL_BKR && s <= SL_LIST23) return frm_kind::list;
  if (s >= SL_F0) return frm_kind::flags;
  return frm_kind::text;
}

I_ARRAY* frm_nums(frm_rec* form, int s) {
  if (form == nullptr || frm_slot_kind(s) != frm_kind::numbers) return nullptr;
  return &form->slot[static_cast<std::size_t>(s)].nums;
}

// The cast is harmless here: the other overload only works out an address, and the result is const
// again.
const I_ARRAY* frm_nums(const frm_rec* form, int s) { return frm_nums(const_cast<frm_rec*>(form), s); }

M_ARRAY* frm_list(frm_rec* form, int s) {
  frm_kind k = frm_slot_kind(s);
  if (form == nullptr || (k != frm_kind::texts && k != frm_kind::list)) return nullptr;
  return &form->slot[static_cast<std::size_t>(s)].list;
}

const M_ARRAY* frm_list(const frm_rec* form, int s) { return frm_list(const_cast<frm_rec*>(form), s); }

dstr* frm_str(frm_rec* form, int s) {
  frm_kind k = frm_slot_kind(s);
  if (form == nullptr || (k != frm_kind::text && k != frm_kind::flags)) return nullptr;
  return &form->slot[static_cast<std::size_t>(s)].text;
}

const dstr* frm_str(const frm_rec* form, int s) { return frm_str(const_cast<frm_rec*>(form), s); }

// An unfilled list has a negative length, which must not reach callers as a field count.
int frm_nfields(const frm_rec* form) {
  const M_ARRAY* names = frm_list(form, SL_FN);
  if (names == nullptr) return 0;
  int n = M_ALEN(*names);
  return n < 0 ? 0 : n;
}

// On an unfilled slot the negative length makes the range test fail for every i, so 0 comes back.
int frm_num(const frm_rec* form, int s, int i) {
  const I_ARRAY* a = frm_nums(form, s);
  if (a == nullptr || i < 1 || i > I_ALEN(*a)) return 0;
  return (*a)[i];
}

bool frm_set_num(frm_rec* form, int s, int i, int v) {
  I_ARRAY* a = frm_nums(form, s);
  if (a == nullptr || i < 1 || i > I_ALEN(*a)) return false;
  (*a)[i] = static_cast<std::int16_t>(v);
  return true;
}

// The pointer leads into the record's own list; cr_onef on the same slot replaces that list, so
// fetch the pointer again afterwards.
std::string* frm_item_ref(frm_rec* form, int s, int i) {
  M_ARRAY* a = frm_list(form, s);
  if (a == nullptr || i < 1 || i > M_ALEN(*a)) return nullptr;
  return &(*a)[i];
}

const std::string& frm_item(const frm_rec* form, int s, int i) {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  const std::string* item = frm_item_ref(const_cast<frm_rec*>(form), s, i);
  return item != nullptr ? *item : none;
}

bool frm_flag(const frm_rec* form, int s, int i) {
  if (frm_slot_kind(s) != frm_kind::flags) return false;
  const dstr* f = frm_str(form, s);
  // With " 11" (size 3) fields 1 and 2 have flags, and field 3 reads no.
  if (f == nullptr || i < 1 || static_cast<std::size_t>(i) >= f->size()) return false;
  // Any byte but 0 means yes, even the character "0"; that is why cr_onef turns each "0" into byte
  // 0.
  return (*f)[static_cast<std::size_t>(i)] != '\0';
}

bool frm_set_flag(frm_rec* form, int s, int i, bool on) {
  if (frm_slot_kind(s) != frm_kind::flags || i < 1) return false;
  dstr* f = frm_str(form, s);
  if (f == nullptr) return false;
  // Character 0 is not a flag: an empty string gets a blank in its place.
  if (f->size() <= static_cast<std::size_t>(i)) {
    if (f->empty()) f->push_back(' ');
    // Setting flag 3 in an empty string gives four bytes: the blank, two "no" bytes and "1".
    // Clearing a flag past the end lengthens the string too.
    f->resize(static_cast<std::size_t>(i) + 1, '\0');
  }
  (*f)[static_cast<std::size_t>(i)] = on ? '1' : '\0';
  return true;
}

const dstr& frm_text(const frm_rec* form, int s) {
  static const dstr none;
  // Needed before frm_str, which would also hand out flag strings.
  if (frm_slot_kind(s) != frm_kind::text) return none;
  const dstr* t = frm_str(form, s);
  return t != nullptr ? *t : none;
}
