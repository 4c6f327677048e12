// The test programs' form hook "t_seq": it records the engine state it was
// called in and answers with verdicts (and field moves) a test queued.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/arrays.h"

struct frm_rec;

namespace program_stub {

// One call of t_seq: its words after its name (joined by " ") and the state.
struct SeqCall {
  std::string args;
  int cur_fld = 0;
  int in_ff = 0;
  int in_paint = 0;
  int ed_mode = 0;
  int recno = 0;
  bool operator==(const SeqCall&) const = default;
};
extern std::vector<SeqCall> seq_calls;
// The verdict of each call in turn; 0 when the queue is empty.
extern std::deque<int> seq_verdicts;
// The field each call makes current (0: none), in turn.
extern std::deque<int> seq_fields;
// Run by every call after it was recorded, when set.
extern std::function<void()> seq_action;

void reset_seq_hook();
int seq_hook(frm_rec* form, M_ARRAY& words, int& verdict);

}  // namespace program_stub
