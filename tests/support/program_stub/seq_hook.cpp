// The hook "t_seq" of the test programs.
#include "tests/support/program_stub/seq_hook.h"

#include "base/field_editor.h"
#include "forms/form_engine_state.h"
#include "table/dbf.h"

namespace program_stub {

std::vector<SeqCall> seq_calls;
std::deque<int> seq_verdicts;
std::deque<int> seq_fields;
std::function<void()> seq_action;

void reset_seq_hook() {
  seq_calls.clear();
  seq_verdicts.clear();
  seq_fields.clear();
  seq_action = nullptr;
}

// words[1] is the hook's name, so the arguments start at 2. The state is recorded before the
// queues are applied, so a call shows the field it found, not the one it moves to.
int seq_hook(frm_rec*, M_ARRAY& words, int& verdict) {
  SeqCall call;
  for (int i = 2; i <= M_ALEN(words); ++i) call.args += (i > 2 ? " " : "") + words[i];
  call.cur_fld = cur_fld;
  call.in_ff = in_ff;
  call.in_paint = in_paint;
  call.ed_mode = ed_mode;
  call.recno = Dbfrecno();
  seq_calls.push_back(call);
  verdict = 0;
  if (!seq_verdicts.empty()) {
    verdict = seq_verdicts.front();
    seq_verdicts.pop_front();
  }
  if (!seq_fields.empty()) {
    // A queued 0 leaves the field alone but still uses up this call's turn.
    if (seq_fields.front() > 0) cur_fld = static_cast<std::int16_t>(seq_fields.front());
    seq_fields.pop_front();
  }
  if (seq_action) seq_action();
  return 0;
}

}  // namespace program_stub
