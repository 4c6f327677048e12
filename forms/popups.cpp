#include "forms/popups.h"

#include "base/keyboard.h"
#include "forms/calculator.h"
#include "forms/calendar.h"

namespace {

// The key reader has no use for the calculator's result.
void calculator_hot_key() { calc(); }

}  // namespace

void register_popups() {
  set_hot_key_handler(kHotKeyCalculator, calculator_hot_key);
  set_hot_key_handler(kHotKeyCalendar, calendar);
}
