// The index engine's boxes. Until the screen and the message boxes are
// linked in, they are shown nowhere.
#include "table/ntx_boxes.h"

double ntx_show_build_progress(std::string_view) { return 0.0; }
void ntx_draw_build_progress(long, double) {}
void ntx_remove_build_progress() {}
void ntx_list_mismatch() {}
