// The text screen: colours, text, boxes, lines, saved rectangles, the cursor,
// the beep, the "any key" line and the progress box.
//
// Every writer puts characters (CP866) and attributes straight into the video
// memory `vidmem`, 25 rows of 80 cells, the cell of (row, col) at byte
// row * 160 + col * 2. Attribute bits: foreground 0-2, bright 3, background
// 4-6, blink 7. Writes are clipped to the 4000 bytes of the screen: a cell
// outside it is never written. A rectangle whose top-left corner lies off the
// screen is moved onto it, keeping its size, by every routine that takes a
// rectangle (clrbox, boxfill, boxframe, saves, restat, progbox), so that the
// save, the box and the restore of one caller stay on the same cells.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/arrays.h"

// --- Screen globals --------------------------------------------------------

// Start of the text video memory; null until vidinit.
extern unsigned char* vidmem;
// 1 on a colour adapter, 0 on a monochrome one.
extern unsigned char is_colour;
// Attribute of every screen writer, and of the text being edited.
extern unsigned char cur_attr;
extern unsigned char enh_attr;
// The first 11 characters of the last colour spec set.
extern std::string cur_spec;
// The logical cursor: behind the last text of says, or the place of setcur.
extern std::int16_t cur_row;
extern std::int16_t cur_col;

// A saved screen rectangle: an eight-character header (top, left, bottom,
// right, each left-aligned in two characters, 0 as two blanks), then the
// character and attribute of every cell row by row; the zero byte behind it
// is the string's own. The empty string is the null block.
using scrsave = std::string;

// --- Video memory and colours ------------------------------------------------

// Points vidmem at the video memory once (colour or monochrome by the BIOS
// equipment word) and plugs the screen into the error exits. Every routine
// here calls it first.
void vidinit();

// Sets cur_attr (and enh_attr from a second group behind ",") from a colour
// spec such as "Б/С+,К/Б": foreground letter, any separator, background
// letter, then "+" bright and "*" blink in either order; the letters
// "ЧСЗГКФЖБ" in either case are the colours 0-7, any other letter 0. Returns
// cur_spec; the empty spec changes nothing, so it returns the current spec,
// which callers keep and pass back to restore the colours.
std::string setcolor(std::string_view spec);
// Appends the standard colour list to a: 30 specs, 1-21 for the adapter in
// use (5 the main screen, 10 the month list, 15 the record card), 22-30 blank.
void palette(M_ARRAY& a);
// The attribute a colour spec group gives on the current adapter, without
// changing any colour state (the running clock draws with it).
unsigned char spec_attribute(std::string_view group);

// --- Text and cursor ---------------------------------------------------------

// Writes text in cur_attr from (row, col), going on at column 0 of the next
// row after column 79; stops at a zero byte, CR or LF, after max characters
// (4096 for no limit) or at the end of the screen. cur_row, cur_col become
// the cell after the last character written; returns that column.
int says(int row, int col, std::string_view text, int max);
int wrow();
int wcol();
// Moves the hardware cursor; a row above 24 hides it. Its shape follows the
// BIOS Insert state: 080Ch when set, 0607h when clear. cur_row, cur_col
// become (row, col). The first call clears the Insert state and ins_mode.
// Returns col.
int setcur(int row, int col);

// --- Boxes and lines ------------------------------------------------------

// Fills the rectangle with blanks in cur_attr.
void clrbox(int top, int left, int bottom, int right);
// Frame of style 1 "┌─┐│┘─└│" or 2 "╔═╗║╝═╚║" on the border, the interior
// filled with fill, all in cur_attr.
void boxfill(int top, int left, int bottom, int right, int style, char fill);
// Only the frame, in cur_attr.
void boxframe(int top, int left, int bottom, int right, int style);
// The style's horizontal line along r1 from c1 to c2 when r1 == r2, its
// vertical line down c1 from r1 to r2 when c1 == c2; characters only.
void hvline(int r1, int c1, int r2, int c2, int style);

// --- Saved rectangles -------------------------------------------------------

// Copies the rectangle into a new block.
scrsave saves(int top, int left, int bottom, int right);
// Writes the block back where its header says and empties it; an empty
// block is ignored.
void rests(scrsave& block);
void rests(scrsave&& block);
// Writes the block's cells into the given rectangle (of the saved size),
// ignoring its header; empties the block when free is not 0. An empty block
// is ignored.
void restat(int top, int left, int bottom, int right, scrsave& block, int free);

// --- Sound and small dialogs ---------------------------------------------

// A speaker tone of freq hertz for ms milliseconds; the system's error and
// attention beep is beep(700, 25).
void beep(int freq, int ms);
// Asks for any key on the given row and puts the row back afterwards.
void anykey(int row);
// Opens a progress box of three rows at (row, col) with the title centred in
// its top border, in the colours of spec, and returns the screen under it
// (the caller closes it with rests). step becomes 60 divided by the current
// table's record count, or 0 (and no track is drawn) when there is no table
// or it is empty.
scrsave progbox(std::string_view title, double& step, int row, int col, std::string_view spec);
// The table engine tells progbox how to count the current table's records
// (a negative or zero count, or no function: no track).
void set_progbox_record_count(long (*count)());
