// One run of the form reader over arbitrary bytes, shared by the seeded
// mutation test and the fuzzer: the description is parsed with its
// defaults, every field is looked up by its name, the form and its screen
// texts are drawn, every trigger text and event entry is split into
// statements, and the form is freed. Any input must pass without a fault.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace form_harness {

// True when the bytes were a form (they had FN and FD lines). What a read
// form must keep and did not goes into fault: a value buffer or query value
// not exactly its data width, rows per page outside 1-25.
bool run_form_description(std::string_view data, std::string& fault);

// Small descriptions that reach every line kind of the reader: the seeds of
// the mutation test (the kit's forms are added by the test itself).
std::vector<std::string> seed_descriptions();

}  // namespace form_harness
