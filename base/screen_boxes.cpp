// Boxes, lines and saved screen rectangles.
//
// A saved block is "TTLLBBRR" (each number left-aligned in two characters,
// 0 as two blanks) followed by character and attribute of each cell, row by
// row from the top, left to right.
#include <new>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/errexit.h"
#include "base/screen.h"
#include "platform/video.h"

namespace {

// Draws boxes, frames and lines directly in video memory and saves and restores rectangles of it.
// Public routines call vidinit before touching vidmem, and those that draw finish with
// screen_written. Box and save routines first shift their rectangle with place_on_screen, so the
// header that saves writes holds the shifted coordinates and rests uses them as they are.
constexpr int kCells = platform::kScreenRows * platform::kScreenCols;

// Frame characters in the order top-left, top, top-right, right side,
// bottom-right, bottom, bottom-left, left side.
constexpr std::string_view kFrame1 = "┌─┐│┘─└│"_cp;
constexpr std::string_view kFrame2 = "╔═╗║╝═╚║"_cp;

enum FramePart { kTopLeft, kTop, kTopRight, kRight, kBottomRight, kBottom, kBottomLeft, kLeft };

// The part serves as an index because the frame texts hold one byte per character in enum order.
// Style 2 takes the double frame, any other number the single one.
char frame_char(int style, FramePart part) { return (style == 2 ? kFrame2 : kFrame1)[part]; }

long cell_index(int row, int col) { return static_cast<long>(row) * platform::kScreenCols + col; }

void put_cell(int row, int col, char ch, unsigned char attr) {
  const long i = cell_index(row, col);
  // Only the linear index is checked, so a column past the right edge runs into the next row:
  // column kScreenCols of row 3 is column 0 of row 4.
  if (i < 0 || i >= kCells) return;
  vidmem[i * 2] = static_cast<unsigned char>(ch);
  vidmem[i * 2 + 1] = attr;
}

// Leaves the attribute byte alone, so hvline keeps the colours already there.
void put_char(int row, int col, char ch) {
  const long i = cell_index(row, col);
  if (i < 0 || i >= kCells) return;
  vidmem[i * 2] = static_cast<unsigned char>(ch);
}

// A rectangle whose top-left corner lies off the screen moves onto it.
void place_on_screen(int& top, int& left, int& bottom, int& right) {
  int drow = 0, dcol = 0;
  // Both edges get the same shift, so the size stays: top -2 and bottom 3 become 0 and 5. Bottom
  // and right may still lie past the screen.
  if (top < 0) drow = -top;
  else if (top >= platform::kScreenRows) drow = platform::kScreenRows - 1 - top;
  if (left < 0) dcol = -left;
  else if (left >= platform::kScreenCols) dcol = platform::kScreenCols - 1 - left;
  top += drow;
  bottom += drow;
  left += dcol;
  right += dcol;
}

void draw_frame(int top, int left, int bottom, int right, int style) {
  for (int c = left + 1; c < right; ++c) {
    put_cell(top, c, frame_char(style, kTop), cur_attr);
    put_cell(bottom, c, frame_char(style, kBottom), cur_attr);
  }
  for (int r = top + 1; r < bottom; ++r) {
    put_cell(r, left, frame_char(style, kLeft), cur_attr);
    put_cell(r, right, frame_char(style, kRight), cur_attr);
  }
  put_cell(top, left, frame_char(style, kTopLeft), cur_attr);
  put_cell(top, right, frame_char(style, kTopRight), cur_attr);
  put_cell(bottom, right, frame_char(style, kBottomRight), cur_attr);
  put_cell(bottom, left, frame_char(style, kBottomLeft), cur_attr);
}

// Writes the cells of a block, from its byte 8 on, into the rectangle.
void write_block_cells(int top, int left, int bottom, int right, const scrsave& block) {
  std::size_t at = 8;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      if (at + 1 >= block.size()) return;  // a short block ends the write
      put_cell(r, c, block[at], static_cast<unsigned char>(block[at + 1]));
      at += 2;
    }
  }
}

}  // namespace

void clrbox(int top, int left, int bottom, int right) {
  vidinit();
  place_on_screen(top, left, bottom, right);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) put_cell(r, c, ' ', cur_attr);
  platform::screen_written();
}

void boxfill(int top, int left, int bottom, int right, int style, char fill) {
  vidinit();
  place_on_screen(top, left, bottom, right);
  for (int r = top + 1; r < bottom; ++r)
    for (int c = left + 1; c < right; ++c) put_cell(r, c, fill, cur_attr);
  draw_frame(top, left, bottom, right, style);
  platform::screen_written();
}

void boxframe(int top, int left, int bottom, int right, int style) {
  vidinit();
  place_on_screen(top, left, bottom, right);
  draw_frame(top, left, bottom, right, style);
  platform::screen_written();
}

void hvline(int r1, int c1, int r2, int c2, int style) {
  vidinit();
  // The ends must be in rising order, or nothing is drawn. If both are the same cell, the vertical
  // character remains.
  if (r1 == r2)
    for (int c = c1; c <= c2; ++c) put_char(r1, c, frame_char(style, kTop));
  if (c1 == c2)
    for (int r = r1; r <= r2; ++r) put_char(r, c1, frame_char(style, kRight));
  platform::screen_written();
}

scrsave saves(int top, int left, int bottom, int right) {
  vidinit();
  place_on_screen(top, left, bottom, right);
  scrsave block;
  try {
    const long rows = bottom >= top ? bottom - top + 1 : 0;
    const long cols = right >= left ? right - left + 1 : 0;
    block.reserve(static_cast<std::size_t>(8 + 2 * rows * cols));
    // Zero becomes two blanks, which atoin in rests reads as 0 again: row 5, columns 0 to 79,
    // gives "5   5 79".
    block = itosl(top, 2) + itosl(left, 2) + itosl(bottom, 2) + itosl(right, 2);
    for (int r = top; r <= bottom; ++r) {
      for (int c = left; c <= right; ++c) {
        const long i = cell_index(r, c);
        // A cell off the screen still takes two bytes, so the cells after it keep their offsets.
        const bool on_screen = i >= 0 && i < kCells;
        block += on_screen ? static_cast<char>(vidmem[i * 2]) : ' ';
        block += on_screen ? static_cast<char>(vidmem[i * 2 + 1]) : '\0';
      }
    }
  } catch (const std::bad_alloc&) {
    errexit("saves:", 8);
  }
  return block;
}

void rests(scrsave& block) {
  if (block.empty()) return;
  vidinit();
  if (block.size() >= 8) {
    const std::string_view h(block.data(), 8);
    write_block_cells(atoin(h.substr(0, 2)), atoin(h.substr(2, 2)), atoin(h.substr(4, 2)), atoin(h.substr(6, 2)),
                      block);
  }
  // The swap gives up the storage too, and a second rests on this block returns at once.
  scrsave().swap(block);
  platform::screen_written();
}

void rests(scrsave&& block) { rests(block); }

// Ignores the block's own coordinates and pours its cells row by row into the given rectangle, so
// the width must equal the saved one for the picture to keep its shape. With free 0 the block can
// be used again.
void restat(int top, int left, int bottom, int right, scrsave& block, int free) {
  if (block.empty()) return;
  vidinit();
  place_on_screen(top, left, bottom, right);
  write_block_cells(top, left, bottom, right, block);
  if (free != 0) scrsave().swap(block);
  platform::screen_written();
}
