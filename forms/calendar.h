// The three-month calendar that Ctrl+R opens in any key wait.
#pragma once

// Shows the previous, the current and the next month side by side with
// today highlighted; PgDn and PgUp page the months, Down and Up move the
// highlighted day, ESC ends. Changes no data; leaves last_key 0 and the
// screen as it was.
void calendar();
