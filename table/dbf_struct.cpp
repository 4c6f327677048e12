// Describing a table's fields and copying field groups by name.
#include <string>

#include "base/dstr.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/dbf_format.h"

namespace {

// Pads on the left and never cuts: 12 at width 5 gets three blanks in front, while a number longer
// than w comes back whole.
std::string right_aligned(int v, int w) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<std::size_t>(w) - s.size(), ' ');
  return s;
}

}  // namespace

int Dbstruct(DbStructure& out) {
  // Cleared before the table check, so with no table open the caller gets 0 and nothing left from
  // an earlier call.
  out = DbStructure{};
  if (!cur_db) return 0;
  const AllocatingRoutine site("Dbstruct:");
  for (M_ARRAY* a : {&out.names, &out.types, &out.widths, &out.decimals, &out.notes}) M_ASIZE(*a, 0);
  for (Field& f : cur_db->fields) {
    M_AADD(out.names, f.name);
    M_AADD(out.types, std::string(1, f.type));
    M_AADD(out.widths, right_aligned(f.width, 5));
    M_AADD(out.decimals, right_aligned(f.dec, 3));
    // A 13-character note puts its closing zero at byte 31; a note of 14 or more gets none.
    const std::string note = descriptor_note(f.desc.data());
    // The note ends the descriptor text in memory too.
    if (note.size() < 14) f.desc[18 + note.size()] = 0;
    M_AADD(out.notes, note);
  }
  return cur_db->nfields;
}

int Getflds(FieldRefs& a, std::initializer_list<std::string_view> names) {
  // One slot beyond the field count, because names are stored from slot 1 and slot 0 is left
  // alone.
  const std::size_t want = static_cast<std::size_t>(cur_db ? cur_db->nfields : 0) + 1;
  if (a.slots.size() < want) a.slots.resize(want, nullptr);
  int i = 0;
  for (std::string_view name : names) {
    ++i;
    if (a.slots.size() <= static_cast<std::size_t>(i)) a.slots.resize(static_cast<std::size_t>(i) + 1, nullptr);
    a.slots[static_cast<std::size_t>(i)] = Getfld(name, 0);
  }
  return static_cast<int>(names.size());
}

int Savflds(M_ARRAY& a, std::initializer_list<std::string_view> names) {
  const int fields = cur_db ? cur_db->nfields : 0;
  // Taking the largest of the three means the array never shrinks and has an element for each
  // name.
  const int count = std::max({M_ALEN(a), fields, static_cast<int>(names.size())});
  M_ASIZE(a, count);
  int i = 0;
  for (std::string_view name : names) a[++i] = Getfld(name, 0);
  // One more than the number of names, unlike Getflds: two names give 3 here.
  return static_cast<int>(names.size()) + 1;
}

// Values pair with names by position, a[1] going to the first name, so the order must match the
// one used when filling a.
void Putflds(const FieldRefs& a, std::initializer_list<std::string_view> names) {
  int i = 0;
  for (std::string_view name : names) Putfld(name, 0, a[++i]);
}

void Putflds(const M_ARRAY& a, std::initializer_list<std::string_view> names) {
  int i = 0;
  for (std::string_view name : names) Putfld(name, 0, a[++i]);
}
