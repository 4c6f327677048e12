// The main program's printer-code stripper: its reports carry HP PCL
// sequences, which the print-file viewer must not show.
#include "base/pcl_strip.h"
#include "forms/print_viewer.h"

dstr& nopcl(dstr& text) { return strip_pcl_sequences(text); }
