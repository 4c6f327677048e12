// zp_enter and rec_card: a column of labelled values in a double-framed box
// centred on the screen, edited one after another with the field editor.
#include "forms/query_card.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/arrays.h"
#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/hint_line.h"
#include "forms/list_frame.h"
#include "forms/lookup_list.h"
#include "forms/message_box.h"
#include "table/dbf.h"

namespace {

constexpr std::string_view kCardColour = "С/Б"_cp;
constexpr std::string_view kValueColour = "Ч/Б"_cp;
constexpr std::string_view kEditColour = "Ч/Б,Ч/Г"_cp;

// One row of the card. value is a working copy, and store is the way an edit gets back to
// zp_values or the record buffer.
struct CardField {
  std::string label;
  std::string value;
  char type = 'C';
  int dec = 0;
  int width = 0;                                  // places of the value that may be edited
  std::function<void(const std::string&)> store;  // puts an edited value back
};

// Rows top..bottom and columns left..right inside the frame; the labels from
// left + 1, the values from value_col over value_width places.
struct CardLayout {
  // The largest inside area: the frame then takes rows 0 and 22 and columns 0 and 79, clear of the
  // hint on row 24.
  int top = 1, bottom = 21, left = 1, right = 78;
  int label_width = 0, value_col = 0, value_width = 0;
};

// test_rows decides whether the rows are centred, rows is how many there are.
CardLayout card_layout(int test_rows, int rows, int label_width, int value_width) {
  CardLayout g;
  g.label_width = label_width;
  g.value_width = value_width;
  if (1 + test_rows < 21) {
    g.top = (22 - rows) / 2;
    g.bottom = g.top + rows - 1;
  }
  // The 3 are a blank before the label, one between label and value and one after the value.
  // Labels of 10 and values of 20 give w 33, left 23, right 55 and values in columns 35 to 54.
  const int w = label_width + value_width + 3;
  if (1 + w < 78) {
    g.left = (79 - w) / 2;
    g.right = g.left + w - 1;
  } else {
    // Too wide to centre: the values get what the labels leave, 45 places beside labels of 30.
    // Very long labels can bring this to zero or below, so the users of value_width clamp it.
    g.value_width = g.right - g.left - label_width - 2;
  }
  g.value_col = g.left + label_width + 2;
  return g;
}

// Equal lengths let the callers take the label width from the first field alone.
void pad_labels(std::vector<CardField>& fields) {
  std::size_t longest = 0;
  for (const CardField& f : fields) longest = std::max(longest, f.label.size());
  for (CardField& f : fields) f.label.resize(longest, ' ');
}

// Owns the screen area under the box for its lifetime. It refers to the caller's vector, which
// must outlive the card and hold at least one field before run.
class Card {
 public:
  Card(const CardLayout& g, std::vector<CardField>& fields) : g_(g), fields_(fields) {
    rows_ = std::max(1, g_.bottom - g_.top + 1);
    // Saved before anything is drawn and including the frame, as the destructor puts exactly this
    // area back.
    under_ = saves(g_.top - 1, g_.left - 1, g_.bottom + 1, g_.right + 1);
    setcolor(kCardColour);
    boxfill(g_.top - 1, g_.left - 1, g_.bottom + 1, g_.right + 1, 2, ' ');
    draw_rows();
    setcolor(kCardColour);
    if (static_cast<int>(fields_.size()) > rows_) says(g_.bottom, g_.right + 1, "\x19", 1);
  }
  ~Card() { rests(under_); }
  Card(const Card&) = delete;
  Card& operator=(const Card&) = delete;

  // Edits the values until ESC, SHIFT+F10 or the key of leave_action; true
  // when a value was changed.
  bool run(std::string_view leave_action) {
    bool changed = false;
    const int last = static_cast<int>(fields_.size()) - 1;
    for (;;) {
      CardField& f = fields_[static_cast<std::size_t>(cur_)];
      // Kept to tell a real edit from merely passing through the field; store runs only when the
      // text differs.
      const std::string before = f.value;
      setcolor(kEditColour);
      const int places = std::max(1, std::min(g_.value_width, f.width));
      edfld(f.value, row_of(cur_), g_.value_col, 0, g_.value_col + places - 1, f.type, f.dec);
      if (f.value != before) {
        changed = true;
        // Stored before the leaving keys are looked at, so a changed value that edfld hands back
        // is written even when the key was ESC.
        f.store(f.value);
      }
      // Brings the row back from the editing colour to the plain one before the cursor moves on.
      draw_row(cur_);
      if (iskey("ES") || iskey("EX") || iskey(leave_action)) return changed;
      // A key that is neither a leaving key nor a move falls through, and the same field is edited
      // again.
      if (iskey("MD") || iskey("NF")) {
        if (cur_ == last) {
          refuse_key();
        } else if (++cur_ - first_ >= rows_) {
          ++first_;
          draw_rows();
        }
      } else if (iskey("MU") || iskey("PF")) {
        if (cur_ == 0) {
          refuse_key();
        } else if (--cur_ < first_) {
          first_ = cur_;
          draw_rows();
        }
      }
    }
  }

 private:
  // Meaningful only for a field inside the window, first_ to first_ + rows_ - 1.
  int row_of(int i) const { return g_.top + i - first_; }

  void draw_row(int i) const {
    const CardField& f = fields_[static_cast<std::size_t>(i)];
    const int r = row_of(i);
    setcolor(kCardColour);
    clrbox(r, g_.left, r, g_.right);
    says(r, g_.left + 1, f.label, g_.label_width);
    setcolor(kValueColour);
    says(r, g_.value_col, f.value, std::max(0, g_.value_width));
  }

  void draw_rows() const {
    const int n = static_cast<int>(fields_.size());
    for (int i = first_; i < n && i - first_ < rows_; ++i) draw_row(i);
  }

  CardLayout g_;
  std::vector<CardField>& fields_;
  int rows_ = 1;
  // The window start; run keeps first_ <= cur_ < first_ + rows_, so the edited field is always on
  // the screen.
  int first_ = 0;
  int cur_ = 0;
  scrsave under_;
};

int widest_value(const std::vector<CardField>& fields) {
  int w = 0;
  for (const CardField& f : fields) w = std::max(w, f.width);
  return w;
}

}  // namespace

int zp_enter(std::string_view field_list, std::string_view headings) {
  M_ARRAY names, heads;
  const int n = M_SPLIT(field_list, names, '+');
  const int nheads = headings.empty() ? 0 : M_SPLIT(headings, heads, ';');
  if (n <= 0) return 0;
  const std::string colour = setcolor("");
  hint_line(" F8 - выполнить запрос ; ESC - выход без выполнения "_cp, 24, 1);

  DbStructure st;
  Dbstruct(st);
  // One value per list field, as wide as the field; values of an earlier
  // lookup are kept, a longer list adds blank ones.
  const int held = std::max(0, M_ALEN(zp_values));
  if (held < n) M_ASIZE(zp_values, n);
  std::vector<CardField> fields;
  for (int i = 1; i <= n; ++i) {
    const int num = Fldnum(names[i]);
    CardField f;
    // A heading wins over the field's note; a name that is not in the table and has no heading
    // gets a blank label.
    if (i <= nheads) {
      f.label = heads[i];
    } else if (num > 0) {
      f.label = st.notes[num];
    }
    alltrim(f.label);
    // db_fwidth must still belong to names[i], so no other field lookup may come between Fldnum
    // and this line.
    if (i > held) zp_values[i] = std::string(static_cast<std::size_t>(num > 0 ? db_fwidth : 0), ' ');
    f.value = zp_values[i];
    f.width = static_cast<int>(f.value.size());
    // The index is captured by value because the function runs after this loop has ended.
    f.store = [i](const std::string& v) { zp_values[i] = v; };
    fields.push_back(std::move(f));
  }
  pad_labels(fields);
  const CardLayout g = card_layout(n, n, static_cast<int>(fields[0].label.size()), widest_value(fields));
  {
    // The inner block destroys the card, and so restores the screen under it, before the colours
    // are put back.
    Card card(g, fields);
    card.run("EQ");
  }
  // Mode 3 is what makes zp_match test the values; leaving by another key does not touch ed_mode.
  if (iskey("EQ")) ed_mode = 3;
  setcolor(colour);
  return 0;
}

int rec_card(std::uint8_t& changed) {
  DbStructure st;
  const int nfields = Dbstruct(st);
  const std::string colour = setcolor("");
  hint_line(" F2 - запись ; ESC - выход без записи "_cp, 24, 1);

  std::vector<CardField> fields;
  for (int num = 1; num <= nfields; ++num) {
    // num remains the number in the table although rows are skipped, so store writes to the right
    // field.
    if (trimlen(st.notes[num]) == 0) continue;
    CardField f;
    dstr label;
    STRTPL(st.notes[num], label);
    f.label = squeeze(label);
    f.value = Getfld("", num);
    f.type = st.types[num].empty() ? 'C' : st.types[num][0];
    f.dec = atoin(st.decimals[num]);
    f.width = static_cast<int>(f.value.size());
    f.store = [num](const std::string& v) { Putfld("", num, v); };
    fields.push_back(std::move(f));
  }
  // Also protects fields[0] below and the card, neither of which can do with an empty list.
  if (fields.empty()) {
    scrsave box = msg_box("Нет полей для просмотра !"_cp, "Б/С+,Ж/С+"_cp);
    anykey(23);
    rests(box);
    setcolor(colour);
    return 0;
  }
  pad_labels(fields);
  const int rows = static_cast<int>(fields.size());
  const CardLayout g = card_layout(nfields, rows, static_cast<int>(fields[0].label.size()), widest_value(fields));
  bool edited = false;
  {
    Card card(g, fields);
    edited = card.run("CT");
  }
  changed = edited ? 1 : 0;
  if (iskey("CT")) {
    // The hook comes first, while the record is still only in the buffer. F2 appends even when
    // nothing was edited; changed is then 0.
    app_hook(Dbfname());
    Dbfappend();
  } else {
    changed = 0;
  }
  if (ed_mode == 0) changed = 0;
  setcolor(colour);
  return 0;
}
