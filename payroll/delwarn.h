// The warning before data are removed for good.
#pragma once

// Kind 0: the data of one personnel number; kind 2: every table of the chosen
// department; other kinds show the box without a text. Waits for one key and
// puts the screen back; the caller reads last_key (F10 agrees).
void delwarn(int kind);
