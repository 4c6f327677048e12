// The change to a new month: opens the month that follows the one being
// closed, while the period globals already name the new month and the
// directory globals still the old one.
#pragma once

// Returns 0 when the new month was opened, anything else when it was
// declined or failed (nothing is then changed).
int newmonth(int old_mes, int old_god);
