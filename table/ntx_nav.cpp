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
    const std::int32_t first = r > 0 ? ntx_cursor_recno(x) : 1;
    while (r > 0) {
      Dbfgo(ntx_cursor_recno(x));
      if (Dbfvisible()) return Dbfrecno();
      r = ntx_cursor_step(x, 1);
      if (r < 0) errexit("Ntxskip - Ошибка чтения узла..."_cp, -r);
    }
    // No visible record: the walk passed both ends; the first entry's record
    // stays current.
    ntx_cursor_first(x);
    Dbfgo(first);
    db_eof = db_bof = 1;
    return Dbfrecno();
  }
  // Record order: a walk that passes the last record goes back to where it
  // started, at the end.
  Dbfgoto(1);
  for (std::int32_t n = 1; !Dbfvisible(); ++n) {
    if (n >= Dbflastrec()) {
      Dbfgo(1);
      db_eof = 1;
      break;
    }
    Dbfgo(n + 1);
  }
  return Dbfrecno();
}
