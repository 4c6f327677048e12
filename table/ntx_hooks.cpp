// The index engine's hook table for the record operations. Until the index
// engine fills it in, every member is null and tables have no indexes.
#include "table/index_hooks.h"

const IndexHooks ntx_index_hooks = {};
