// What the calendar and the calculator share as pop-ups of any key wait:
// each opens over the wait, gives back the screen, the cursor, the colours
// and the editor's switches, and the wait goes on (or runs out) afterwards.
#include "forms/popups.h"

#include "base/cp866.h"
#include "base/field_editor.h"
#include "forms/hint_line.h"
#include "tests/forms/popup_test_util.h"

#include <string>

namespace {

using popup_test::Picture;
using popup_test::pictures;
using popup_test::take_picture;

struct Popup {
  const char* name;
  int hot_key;
  const char* open;   // keys that open it and work in it
  const char* close;  // keys that close it
  // A mark of it at work on the picture Ctrl+T took (the middle sheet's title,
  // the accumulator).
  const char* shown;
  int row, col, len;
};
const Popup kPopups[] = {
    {"calendar", kHotKeyCalendar, "CTRL+R", "ESC", " Январь 2024г.", 11, 31, 20},
    {"calculator", kHotKeyCalculator, "CTRL+K \"12*2\" ENTER", "ESC ESC", "                             24", 19, 12,
     31},
};

class Popups : public popup_test::PopupTest {};

TEST_F(Popups, OpenOverAnyKeyWaitAndGiveEverythingBack) {
  for (const Popup& p : kPopups) {
    SCOPED_TRACE(p.name);
    pictures().clear();
    const Picture before = paint_background();
    const std::string spec = cur_spec;
    const unsigned char attr = cur_attr, enh = enh_attr;
    hint_colors = "К/Ж,Ч/Ж"_cp;
    ed_editable = 0;  // the interrupted field was read-only

    test_console::type_keys(std::string(p.open) + " CTRL+T " + p.close + " x");
    EXPECT_EQ(inkey(0), 'x');
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_EQ(pictures()[0].text(p.row, p.col, p.len), p.shown);
    const Picture after = take_picture();
    EXPECT_EQ(after.rows, before.rows);
    EXPECT_EQ(after.attrs, before.attrs);
    EXPECT_EQ(after.cursor_row, 5);
    EXPECT_EQ(after.cursor_col, 7);
    EXPECT_EQ(after.cursor_shape, before.cursor_shape);
    EXPECT_EQ(cur_spec, spec);
    EXPECT_EQ(cur_attr, attr);
    EXPECT_EQ(enh_attr, enh);
    EXPECT_EQ(wrow(), 5);
    EXPECT_EQ(wcol(), 7);
    EXPECT_EQ(hint_colors, "К/Ж,Ч/Ж"_cp);
    EXPECT_EQ(ed_editable, 0);
    ed_editable = 1;
    hint_colors.clear();

    // A mere look: the pop-up runs on the waiting key; after Esc no key is there.
    kbstuff({p.hot_key, 27, 0});
    EXPECT_EQ(inkey(-1), 0);
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(take_picture().rows, before.rows);
  }
}

TEST_F(Popups, ATimedWaitGoesOnAfterThemOrRunsOut) {
  long ticks = 0;
  platform::set_tick_source([&ticks] { return ticks += 4; });
  for (const Popup& p : kPopups) {
    SCOPED_TRACE(p.name);
    const Picture before = paint_background();
    // The wait goes on after the pop-up and returns the next key...
    test_console::type_keys(std::string(p.open) + " " + p.close + " y");
    EXPECT_EQ(inkey(3), 'y');
    // ...or starts again and runs out with no key.
    test_console::type_keys(std::string(p.open) + " " + p.close);
    EXPECT_EQ(inkey(3), 0);
    EXPECT_EQ(last_key, 0);
    EXPECT_EQ(take_picture().rows, before.rows);
  }
}

}  // namespace
