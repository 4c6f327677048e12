// The month change is not built yet: it says so and opens nothing.
#include "payroll/new_month.h"

#include "base/cp866.h"
#include "base/keyboard.h"
#include "base/screen.h"
#include "forms/message_box.h"

int newmonth(int, int) {
  scrsave under = msg_lines("Новый месяц пока нельзя открыть;Период не изменён"_cp,
                            "Б/Г+,Ж/Г+"_cp, 0, -1, -1);
  inkey(0);
  rests(under);
  return 1;
}
