// What the parts of one browse/edit run share (not for callers of wwdbf).
#pragma once

#include <cstdint>
#include <string_view>

#include "base/arrays.h"
#include "forms/wwdbf_options.h"
#include "table/dbf.h"

struct frm_rec;

// The locals of one run, besides the engine state of forms/form_engine_state.h.
struct WwdbfRun {
  WwdbfOptions opt;
  frm_rec* form = nullptr;
  M_ARRAY list1, list2;          // the form's screen texts
  T_obl* outer_area = nullptr;   // current when the run began: current again at its end
  T_obl* area = nullptr;         // the area of the run's table
  std::int32_t start_rec = 0;    // the record to return to
  bool redisplay = true;         // hint row, H lines and title are to be drawn
  bool saved_new = false;        // a new record was just written: Down opens the next one
  bool back_to_new = false;      // a new record was just opened after a write
  bool key_triggers = false;     // off for the first field loop and after a refused write
  int result = 0;                // the exit code a key trigger gave
  bool skip_bf = false;          // the run ended before its first field loop

  bool has_table() const;
};

// What the main loop does after a key was handled.
enum class KeyOutcome { next, end };

// The record-level keys: writes, leaving a changed record, moves, pages,
// deletion, the query and the new record.
KeyOutcome record_key(WwdbfRun& run);

// A refused write keeps the record on screen: its row in the current-row
// colour, the key triggers off for the next loop.
void stay_in_record(WwdbfRun& run);

// Shows text on the message row in "Б/Ч+" with the beep, waits for a key
// and clears the row.
void wwdbf_message_wait(std::string_view text);

// Shows text on the message row in "Б/Ч+" with the beep; no wait.
void wwdbf_message(std::string_view text);
