// Message boxes, the message row, the choice bar, the confirmation box and
// the printer prompt.
//
// Every box is drawn with a double frame over a saved piece of the screen
// and announced by the beep (700 Hz, 25 ms). A box whose place falls off the
// screen is moved onto it (and cut to it when larger), so nothing is drawn
// outside the 80 by 25 cells. Colour arguments are colour specs; an empty
// one takes the routine's default. Line and button lists are split at ";".
#pragma once

#include <cstdint>
#include <string_view>

#include "base/screen.h"

// Row of the one-line messages; 23 unless the browse engine's option moves it.
extern std::int16_t msg_row;

// Writes text from column 0 of row msg_row in colours (empty: the current
// ones), after clearing the row in them; trailing blanks are not shown.
// Beeps unless quiet. waitsec not 0: waits for a key (seconds, -1 a mere
// look) and then puts the row back; waitsec 0 leaves the message. An empty
// text only clears the row, silently. keepcursor not 0 puts the cursor back
// where it was, else it ends hidden. The caller's colours are kept.
void msg_line(std::string_view text, int keepcursor, std::string_view colours, int waitsec,
              int quiet);

// A one-line box in rows 10 to 14, columns (68 - len) / 2 to that plus
// len + 11, the text at row 12 from the box's left + 5. colours: the frame
// group in four characters, the text group from the sixth character on
// (default "Б/Г+,Ж/Г+*"). Returns the screen under the box for rests.
scrsave msg_box(std::string_view text, std::string_view colours);

// A box of the lines 'l1;l2;...', each centred, from row top (row 10 when
// top < 0) and column left (centred when left < 0). Frame in the first colour
// group, lines in the second (default "Б/С+,Ж/С+"); blink not 0 makes the
// lines blink. Returns the screen under the box for rests.
scrsave msg_lines(std::string_view text, std::string_view colours, int blink, int top, int left);

// One row of buttons 'B1;B2;...' between columns left and right: gap 1 or
// more puts that many blanks between them from left + 1; gap 0 or less
// spreads them over the width (gap 0: at most 3 columns apart, the row
// centred). Buttons in the first colour group, the current one in the group
// after the comma. LEFT and RIGHT move (no wrap); returns the 1-based button
// for ENTER or F10, 0 for ESC.
int choice_bar(int row, int left, int gap, int right, std::string_view colours, int initial,
               std::string_view buttons);

// A box of lines and a choice bar: spec 'l1;l2;;B1;B2' (no buttons: "Да",
// "Нет"; buttons '1': "Нет", "Да"), or the built-in questions: empty spec
// "Записать ?", spec beginning with "-" the deletion question. colours
// 'frame;lines;buttons,current' (defaults "К/Г;К/Г;Б/Г+,К/Б"); top < 0 and
// left < 0 centre the box. Returns the button chosen, 0 for ESC; the screen,
// the colours and the logical cursor are left as they were.
int confirm(std::string_view spec, std::string_view colours, int top, int left);

// While the printer is not ready: beeps, shows "Подготовьте принтер и
// нажмите на любую клавишу..." and waits for a key. 1 when the printer is
// ready (at once, without showing anything, when it already is), 0 when the
// user gave up with ESC.
int wait_prn();
