// The library tests' body of the program's printer-code stripper: the main
// program's, so that the viewer's tests see PCL sequences removed.
#include "base/pcl_strip.h"
#include "forms/print_viewer.h"

dstr& nopcl(dstr& text) { return strip_pcl_sequences(text); }
