// The pop-ups that every key wait of every program serves.
#pragma once

// Binds the calendar to Ctrl+R and the calculator to Ctrl+K with the keyboard
// reader, so that they open over any key wait, which then goes on. Each
// program calls it once at its start.
void register_popups();
