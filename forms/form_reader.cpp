// Reading form descriptions into form records.
//
// Nothing in a description makes the reader leave a slot: every value is
// split into owned lists, and the per-field lists may be shorter than the
// field count (the record's accessors read a missing item as 0, empty or no).
#include "forms/form_reader.h"

#include <cstddef>
#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/fexist.h"
#include "base/screen.h"
#include "forms/form_engine_state.h"
#include "forms/message_box.h"
#include "platform/dos_files.h"

namespace {

constexpr std::size_t kLineLength = 512;
constexpr std::size_t kFirstLineLength = 9;
constexpr int kMaxPageRows = 25;

// The slot of an F-line by its second character; -1 for none.
int f_slot(char c) {
  switch (c) {
    case 'L': return SL_FL;
    case 'D': return SL_FD;
    case 'P': return SL_FP;
    case 'S': return SL_FS;
    case 'C': return SL_FC;
    case '2': return SL_F2;
    case 'N': return SL_FN;
    case 'T': return SL_FT;
    case 'H': return SL_FH;
    case 'F': return SL_FF;
    case 'O': return SL_FO;
    case '0': return SL_F0;
    case 'B': return SL_FB;
    case 'E': return SL_FE;
    case 'W': return SL_FW;
    case 'A': return SL_FA;
    case 'K': return SL_FK;
    case 'M': return SL_FM;
    case 'G': return SL_FG;
    case 'J': return SL_FJ;
    default: return -1;
  }
}

// The slot of a B-line by its second character and whether the third is "R";
// -1 for none.
int b_slot(char c, bool r) {
  switch (c) {
    case 'R': return r ? SL_BRR : SL_BR;
    case 'B': return r ? SL_BBR : SL_BB;
    case 'K': return r ? SL_BKR : SL_BK;
    case 'F': return r ? SL_BFR : SL_BF;
    default: return -1;
  }
}

// The next line of text from pos: up to its LF (a CR before it dropped), cut
// to max characters; pos moves past the LF, so the rest of a longer line is
// skipped.
std::string_view next_line(std::string_view text, std::size_t& pos, std::size_t max) {
  const std::size_t end = std::min(text.find('\n', pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  pos = end < text.size() ? end + 1 : end;
  return line.substr(0, max);
}

std::string_view value_from(std::string_view line, std::size_t at) {
  return line.size() > at ? line.substr(at) : std::string_view();
}

// The page geometry of a BMB value: up to five numbers separated by ";".
void read_geometry(std::string_view value) {
  M_ARRAY items;
  const int n = M_SPLIT(value, items, ';');
  std::int16_t* targets[] = {&pg_rows, &pg_step, &pg_top, &pg_left, &pg_right};
  for (int i = 1; i <= n && i <= 5; ++i) *targets[i - 1] = static_cast<std::int16_t>(atoin(items[i]));
  if (pg_rows < 1) pg_rows = 1;
  if (pg_rows > kMaxPageRows) pg_rows = kMaxPageRows;
  frm_col = pg_left;
}

void set_geometry_defaults() {
  pg_rows = 1;
  pg_step = 1;
  pg_top = 0;
  pg_left = 0;
  pg_right = 0;
  frm_col = 0;
}

// n copies of one list item joined with ",".
std::string repeated(std::string_view item, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i > 0) s += ',';
    s += item;
  }
  return s;
}

bool empty_slot(const frm_rec* form, int s) {
  switch (frm_slot_kind(s)) {
    case frm_kind::numbers: return I_ALEN(*frm_nums(form, s)) < 0;
    case frm_kind::texts:
    case frm_kind::list: return M_ALEN(*frm_list(form, s)) < 0;
    default: return frm_str(form, s)->empty();
  }
}

// The defaults of a description, in their order: F2 from FS, FC columnar,
// FS (and F2) on row 1, the flags.
void fill_defaults(frm_rec*& form, std::string_view fs_value) {
  const int n = frm_nfields(form);
  if (empty_slot(form, SL_F2)) cr_onef(form, SL_F2, fs_value);
  if (empty_slot(form, SL_FC)) cr_onef(form, SL_FC, repeated("-1", n));
  if (empty_slot(form, SL_FS)) {
    cr_onef(form, SL_FS, repeated("1", n));
    cr_onef(form, SL_F2, repeated("1", n));
  }
  for (int s : {SL_FB, SL_FE, SL_FW, SL_FA})
    if (empty_slot(form, s)) cr_onef(form, s, " " + std::string(static_cast<std::size_t>(n), '1'));
  for (int s : {SL_F0, SL_FK, SL_FM, SL_FG, SL_FJ})
    if (empty_slot(form, s)) cr_onef(form, s, std::string(static_cast<std::size_t>(n) + 1, '0'));
}

// The box of a form that cannot be read, with the key prompt.
void form_box(std::string_view text, std::string_view name) {
  dstr msg;
  STRSET(msg, text, name);
  scrsave under = msg_box(msg, "Б/С+,Ж/С+"_cp);
  anykey(23);
  rests(under);
}

}  // namespace

int cr_onef(frm_rec*& form, int s, std::string_view value) {
  const frm_kind kind = frm_slot_kind(s);
  if (kind == frm_kind::none) return -1;
  const AllocatingRoutine site("cr_onef:");
  if (form == nullptr) form = new frm_rec();
  frm_slot_data& slot = form->slot[static_cast<std::size_t>(s)];
  M_ARRAY items;
  const int n = M_SPLIT(value, items, s < SL_BRR ? ',' : ';');
  switch (kind) {
    case frm_kind::numbers: {
      I_ARRAY nums;
      I_ASIZE(nums, n);
      for (int i = 1; i <= n; ++i) nums[i] = static_cast<std::int16_t>(atoin(items[i]));
      if (s == SL_FD) {
        // The value buffers and query values hold exactly the data width.
        const bool same = I_ALEN(slot.nums) == n && slot.nums.slots == nums.slots;
        M_ARRAY& vals = form->slot[SL_VAL].list;
        if (M_ALEN(vals) < 0 || !same) {
          M_ARRAY& qrys = form->slot[SL_QRY].list;
          M_ASIZE(vals, 0);
          M_ASIZE(qrys, 0);
          for (int i = 1; i <= n; ++i) {
            const std::string blanks = replic(nums[i], ' ');
            M_AADD(vals, blanks);
            M_AADD(qrys, blanks);
          }
        }
      }
      slot.nums = std::move(nums);
      break;
    }
    case frm_kind::texts:
    case frm_kind::list:
      if (s != SL_FH)
        for (int i = 1; i <= n; ++i) alltrim(items[i]);
      slot.list = std::move(items);
      break;
    case frm_kind::text: slot.text = std::string(value); break;
    case frm_kind::flags:
      slot.text = std::string(value);
      for (char& c : slot.text)
        if (c == '0') c = '\0';
      break;
    case frm_kind::none: break;
  }
  return 0;
}

void frm_free(frm_rec*& form) {
  delete form;
  form = nullptr;
}

opf_result opf_parse(std::string_view text, frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2) {
  set_geometry_defaults();
  std::size_t pos = 0;
  std::size_t max = kLineLength;
  std::string first(next_line(text, pos, kFirstLineLength));
  rtrim(first);
  if (!first.empty() && first[0] == '@') {
    const int n = atoin(std::string_view(first).substr(1));
    if (n > static_cast<int>(kLineLength)) max = static_cast<std::size_t>(n);
  } else {
    pos = 0;
  }
  M_ASIZE(list1, 0);
  M_ASIZE(list2, 0);
  std::string fs_value;
  bool had_fn = false;
  bool had_fd = false;
  while (pos < text.size()) {
    std::string line(next_line(text, pos, max));
    if (line.empty() || line[0] == ';') continue;
    rtrim(line);
    if (line.empty()) continue;
    if (line[0] == 'F' && line.size() >= 2) {
      const int s = f_slot(line[1]);
      if (s < 0) continue;
      const std::string_view value = value_from(line, 3);
      cr_onef(form, s, value);
      if (s == SL_FS) fs_value = std::string(value);
      if (s == SL_FN) had_fn = true;
      if (s == SL_FD) had_fd = true;
    } else if (line[0] == 'B' && line.size() >= 2) {
      if (line.compare(1, 2, "MB") == 0) {
        read_geometry(value_from(line, 4));
        continue;
      }
      const int s = b_slot(line[1], line.size() >= 3 && line[2] == 'R');
      if (s >= 0) cr_onef(form, s, value_from(line, 4));
    } else if (line[0] == 'T') {
      if (line.back() == '@') line.pop_back();
      M_AADD(line.size() >= 2 && line[1] == 'F' ? list1 : list2, value_from(line, 3));
    }
  }
  if (!had_fn) return opf_result::no_fn;
  if (!had_fd) return opf_result::no_fd;
  if (!opt_noread) fill_defaults(form, fs_value);
  return opf_result::ok;
}

int opf_read(std::string_view name, frm_rec*& form, M_ARRAY& list1, M_ARRAY& list2) {
  dstr file;
  STRSET(file, name, ".opf");
  std::string text;
  if (!fexist(file) || platform::read_whole_file(file, text) != 0) {
    form_box("Отсутствует файл описания формы "_cp, name);
    return -1;
  }
  const bool made = form == nullptr;
  if (opf_parse(text, form, list1, list2) != opf_result::ok) {
    if (made) frm_free(form);
    form_box("Ошибка в файле описания формы "_cp, name);
    return -1;
  }
  return 0;
}
