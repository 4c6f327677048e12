// The hooks in force for the record operations.
#include "table/index_hooks.h"

namespace {
const IndexHooks* g_override = nullptr;
}

const IndexHooks& index_hooks() { return g_override ? *g_override : ntx_index_hooks; }

void set_index_hooks(const IndexHooks* hooks) { g_override = hooks; }
