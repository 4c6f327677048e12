/*
 * A form hook for one key: it builds a pick statement from the form's Kat and hands it to
 * call_trg, whose result becomes the verdict.
 */
#include "forms/profession_pick.h"

#include <string>

#include "base/cp866.h"
#include "base/dstr.h"
#include "base/keyboard.h"
#include "forms/form_engine_state.h"
#include "forms/form_fields.h"
#include "forms/trigger.h"

int sprprof(frm_rec* form, M_ARRAY& /*words*/, int& verdict) {
  verdict = 0;
  // Other keys leave with verdict 0 and the form untouched.
  if (!iskey("CS")) return 0;
  const bool workers = atoin(fld_val(form, "Kat")) >= 4;
  const std::string statement = std::string("sprav ") + (workers ? " spraw39*spraw39*Kod " : " spraw38*spraw38*Kod ") +
                                " 9 2 22 78 Kod+Text kod=prof prof=kod 0 ' Справочник профессий '"_cp;
  int io = 0;
  call_trg(form, statement, io);
  verdict = io;
  frm_modified = 1;
  return 0;
}
