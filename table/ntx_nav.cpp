// Moves to the first record in the order of the current index entry.
#include "table/ntx_nav.h"

#include "base/cp866.h"
#include "base/errexit.h"
#include "table/dbf.h"
#include "table/ntx.h"
#include "table/ntx_cursor.h"

std::int32_t Ntxtop() {
  if (!cur_area) return 0;
  if (Dbflastrec() == 0) {
    db_eof = db_bof = 1;
    Dbfblank();
    return 0;
  }
  db_eof = db_bof = 0;
  Ntobl* x = cur_area->cur_index;
  if (x && !x->natural()) {
    int r = ntx_cursor_first(x);
    if (r < 0) errexit("Ntxtop - Ошибка чтения узла..."_cp, -r);
    while (r > 0) {
      Dbfgo(ntx_cursor_recno(x));
      if (Dbfvisible()) return Dbfrecno();
      r = ntx_cursor_step(x, 1);
      if (r < 0) errexit("Ntxskip - Ошибка чтения узла..."_cp, -r);
    }
    // No visible record in the index.
    db_eof = db_bof = 1;
    return Dbfrecno();
  }
  Dbfgoto(1);
  while (!Dbfvisible()) {
    if (Dbfrecno() >= Dbflastrec()) {
      db_eof = db_bof = 1;
      break;
    }
    Dbfgo(Dbfrecno() + 1);
  }
  return Dbfrecno();
}
