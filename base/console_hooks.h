// The screen's and keyboard's part in the error exits: stopping the clock
// and giving the terminal back before a fatal message, clearing the message
// row before a report and waiting for a key after it.
#pragma once

// Installs the hooks of the error exits (once; later calls do nothing).
void install_console_error_hooks();
