// The text-mode writer of reports and protocols is shared by every program:
// it lives in base/report_file.h.
#pragma once

#include "base/report_file.h"
