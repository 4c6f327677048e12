// The timer tick (interrupt 1Ch of the PC): one handler, run from the key
// waits and the screen flushes whenever the tick count has moved on. There
// are no signals and no threads: the handler runs between two statements of
// the program only where the program waits or flushes.
#pragma once

namespace platform {

using TimerTickHandler = void (*)();

// Installs the handler and returns the one installed before (null: none).
TimerTickHandler set_timer_tick_handler(TimerTickHandler handler);
TimerTickHandler timer_tick_handler();

// Runs the handler once when the tick count differs from the last run.
void run_timer_tick();

}  // namespace platform
