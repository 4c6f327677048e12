// A group work order created and opened from its row of the month list.
#include "base/cp866.h"
#include "base/fexist.h"
#include "base/screen.h"
#include "forms/message_box.h"
#include "forms/wwdbf.h"
#include "orders/orders.h"
#include "orders/schedules.h"
#include "orders/wage_calc.h"
#include "table/dbf.h"

namespace {

// The order file from the template, with one blank record to begin with.
void create_order(const dstr& path) {
  Dbfuse("gnar_s", nullptr, nullptr, 0);
  cpstruct(path);
  Dbf_close(nullptr);
  Dbfuse(path, nullptr, nullptr, 0);
  Dbfblank();
  Dbfappend();
  Dbf_close(nullptr);
}

}  // namespace

void newgnar() {
  T_obl* const list_area = cur_area;
  const int uch = atoin(Getfld("Uch", 0));
  const int brig = atoin(Getfld("Brig", 0));
  const int tnar = atoin(Getfld("Tnar", 0));
  const int ngraf = atoin(Getfld("NGraf", 0));
  if (brig == 0 || tnar == 0) {
    scrsave box = msg_lines("Для создания новой группового наряда;задайте обязательно бригаду и тип наряда!"_cp,
                            "Б/С+,Ж/С+"_cp, 0, -1, -1);
    anykey(23);
    rests(box);
    return;
  }
  nar_from_list_row();
  grafnar(ngraf);
  snej_load();
  day_skip = 0;
  const dstr path = order_path(uch, brig);
  if (!fexist(path + ".dbf")) create_order(path);
  Dbfselect_area(list_area);
  wwdbf("B:" + path + ";F:fgbot;NNEW;NK;NS0;HC=Б/Ч+,Б/Ч;"_cp, nullptr);
  Dbfselect_area(list_area);
  grafnar_free();
  snej_free();
}
