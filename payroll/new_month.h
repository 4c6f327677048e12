// The change to a new month: opens the month that follows the one being
// closed, while the period globals already name the new month and the
// directory globals still the old one.
#pragma once

#include <cstdint>

// Asks, checks that the closed month's tables are there, builds the new
// month directory and its reference directory beside their places (copies
// of the closed month's tables with the carry-overs, the month's own tables
// emptied, the orders trimmed, the new schedules), and puts them in place
// only when everything succeeded. The closed month is only read. Returns 0
// when the new month is built (the caller then records it in grafr), 1 when
// the user declined, -1 on a failure (shown in a box; nothing changed but
// the new month's schedules in grafik, which a later change makes again).
int newmonth(int old_mes, int old_god);

// What the last change took, for measurements: milliseconds per step and
// the bytes copied.
struct newmonth_figures {
  double check_ms = 0, copy_ms = 0, bases_ms = 0, cards_ms = 0, vacation_ms = 0, orders_ms = 0,
         schedules_ms = 0, commit_ms = 0;
  std::int64_t bytes_copied = 0;
};
const newmonth_figures& newmonth_last_figures();
