/*
 * Paints a warning over saved parts of the screen, waits for one key, then puts the screen and
 * colour back; it removes nothing itself, so the decision stays with the caller.
 */
#include "payroll/delwarn.h"

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "base/screen.h"

void delwarn(int kind) {
  const dstr colour = setcolor("");
  // Row 24 lies outside the box's rows 12 to 21, so it needs a save of its own, taken before it is
  // blanked.
  scrsave row24 = saves(24, 0, 24, 79);
  setcolor("ч/ч"_cp);
  clrbox(24, 0, 24, 79);
  scrsave box = saves(12, 5, 21, 75);
  setcolor("Б/Ж+"_cp);
  boxfill(12, 5, 21, 75, 2, ' ');
  beep(700, 25);
  setcolor("Б/Ж+*"_cp);
  says(12, 20, "  В   н   и   м   а   н   и   е    !  "_cp, 4096);
  setcolor("Б/Г+"_cp);
  boxfill(13, 6, 20, 72, 1, ' ');
  setcolor("К/Г"_cp);
  if (kind == 0) {
    says(15, 12, "  Все данные по данному табельному номеру будут утеряны"_cp, 4096);
    says(16, 12, "                 безвозвратно !!!"_cp, 4096);
  } else if (kind == 2) {
    says(15, 12, "  Все  базы  данных  по  выбранному  подразделению     "_cp, 4096);
    says(16, 12, "         будут утеряны безвозвратно !!!"_cp, 4096);
  }
  setcolor("Ч/Г+"_cp);
  says(18, 12, "Если согласны - нажмите F10  отказ - любая другая клавиша"_cp, 4096);
  setcolor("Б/Г+"_cp);
  // Repaints the key names over the prompt in another colour: the prompt starts at column 12 and
  // F10 is 24 characters in, hence column 36; rewording the prompt moves both columns.
  says(18, 36, "F10", 4096);
  says(18, 49, "любая другая клавиша"_cp, 4096);
  inkey(0);
  rests(box);
  rests(row24);
  setcolor(colour);
}
