// The box asks the user to note down where an index and its table disagree.
#include "table/ntx_seek_box.h"

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/field_editor.h"
#include "base/screen.h"

void ntx_show_missing_entry_box(const MissingEntry& m) {
  // The colours in force are kept here and put back last, since the box changes them several
  // times.
  const std::string colours = setcolor("");
  // The screen must be saved before boxfill draws over the same rectangle.
  scrsave under = saves(8, 10, 21, 60);
  setcolor("Б/Ч"_cp);
  boxfill(8, 10, 21, 60, 1, ' ');
  setcolor("Б/Ч+*"_cp);
  says(9, 20, "Внимание !!!"_cp, 4096);
  setcolor("Б/Ч"_cp);
  says(10, 12, "Пожалуйста запишите данные этого сообщения"_cp, 4096);
  says(11, 12, " и передайте сопровождающему программисту"_cp, 4096);
  says(12, 12, std::string(49, '-'), 4096);
  says(13, 12, "Файлы:"_cp + m.table + "+" + m.index, 4096);
  says(14, 12, "N зап."_cp + itosr(m.recno, 6, '0'), 4096);
  // The "#" marks where the key ends, so trailing blanks in it can be noticed.
  says(15, 12, "Поиск:"_cp + m.key + "#", 4096);
  // Stays blank, with record number 0 below, when ntx_gorec stopped in a leaf without entries.
  says(16, 12, "Остан:"_cp + m.stop_key, 4096);
  says(17, 14, "&rn=" + itosr(m.stop_recno, 6, '0'), 4096);
  says(18, 14, "Кол-во записей базы="_cp + itosr(m.records, 6, '0'), 4096);
  says(19, 14, "Режим работы="_cp + std::to_string(ed_mode) + ";", 4096);
  says(20, 12, "Что вы делали в этот момент?"_cp, 4096);
  beep(700, 25);
  anykey(23);
  rests(under);
  setcolor(colours);
}
