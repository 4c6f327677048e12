// The copy of a group work order to another section or brigade of the month.
#pragma once

// Asks through the dialog "znarjad" for the section (up to two digits) and
// the brigade (one digit) and copies the order file of uch, brig there. A
// blank or not numeric entry, or an order that exists already, is said on
// the message row and the dialog comes again; Esc ends it. A missing source
// or a failed copy is said and ends the dialog, leaving no target. The
// screen is put back; no list row is made.
void copy_order(int uch, int brig);
