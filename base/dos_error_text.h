// The texts of the DOS error numbers that the file services report, as the
// user reads them beside a message that names what could not be done.
#pragma once

#include <string>

// The text of a DOS error number (CP866, no final stop): "Доступ запрещен"
// for 5 and so on; "Ошибка <n>" for a number without a text of its own.
std::string dos_error_text(int code);
