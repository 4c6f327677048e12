// Shared by the pop-up tests: a console with a fixed date, pictures of the
// screen taken while a pop-up runs (Ctrl+T, the personnel reference's key,
// takes one), and a painted background to check that it comes back.
#pragma once

#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/popups.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "tests/support/console_for_tests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popup_test {

// One picture of the screen: every row as text, every attribute, the cursor.
struct Picture {
  std::vector<std::string> rows;
  std::vector<std::string> attrs;
  int cursor_row = 0;
  int cursor_col = 0;
  std::uint16_t cursor_shape = 0;

  // The text of cells [col, col + len) of a row, trailing blanks dropped.
  std::string text(int row, int col, int len) const;
  // The attribute of one cell.
  unsigned char attr(int row, int col) const;
};

Picture take_picture();
// The pictures Ctrl+T took since the fixture started.
std::vector<Picture>& pictures();

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Today becomes the given date.
  static void set_today(int year, int month, int day);
  // Paints a background of text in several colours and puts the cursor at
  // (5, 7); returns the picture of it.
  static Picture paint_background();
};

}  // namespace popup_test
