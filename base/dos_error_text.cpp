/*
 * Finds a DOS error number by linear search in a small table of CP866 texts and returns a copy; a
 * number not listed gets a general text with the number appended, so the result is never empty.
 */
#include "base/dos_error_text.h"

#include "base/cp866.h"

namespace {

struct DosErrorText {
  int code;
  const char* text;  // CP866
};

// The numbers that the file services give (see platform/dos_files.h).
const DosErrorText kTexts[] = {
    {2, "Файл не найден"_cp},
    {3, "Путь не найден"_cp},
    {4, "Слишком много открытых файлов"_cp},
    {5, "Доступ запрещен"_cp},
    {6, "Неверный дескриптор файла"_cp},
    {8, "Недостаточно памяти"_cp},
    {13, "Неверные данные"_cp},
    {31, "Общий сбой"_cp},
    {33, "Нарушение блокировки"_cp},
};

}  // namespace

std::string dos_error_text(int code) {
  for (const DosErrorText& t : kTexts) {
    if (t.code == code) return t.text;
  }
  return "Ошибка "_cp + std::to_string(code);
}
