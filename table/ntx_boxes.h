// What the index engine shows on the screen: the progress box of a build and
// the message for index lists that do not match.
#pragma once

#include <string_view>

// Opens the box " Индексация " + file name + " " and returns the bar's step
// (characters per record; 0: no bar).
double ntx_show_build_progress(std::string_view file_name);
// Draws the bar for the records read so far.
void ntx_draw_build_progress(long records, double step);
void ntx_remove_build_progress();
// "Несоответствие списков NTX и VI !" on the message row, then a key wait.
void ntx_list_mismatch();
