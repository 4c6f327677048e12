#include "forms/popups.h"

#include "base/keyboard.h"
#include "forms/calendar.h"

void register_popups() { set_hot_key_handler(kHotKeyCalendar, calendar); }
