// The key-part hook as every program supplies it: "#" parts add nothing.
#include "table/ntx_key.h"

int key_usr(std::string_view, std::string&) { return 0; }
