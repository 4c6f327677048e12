/*
 * Turns the worker rows of an order into pay rows of itnac, where the rows with the same Ign form
 * the order's block. itnac_open limits the table to that block; write_itnac_rows then overwrites
 * it from its first row, appends when it is used up and blanks what is left over. blank_order_pay
 * blanks a whole block instead. Both close itnac and select the caller's area again. `nar` must
 * already hold the order's number and type when the rows are written.
 */
#include "orders/itnac_rows.h"

#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/fexist.h"
#include "base/money.h"
#include "forms/message_box.h"
#include "orders/common/period.h"
#include "orders/row_hours.h"
#include "orders/wage_calc.h"
#include "table/dbf.h"
#include "table/ntx_nav.h"
#include "table/ntx_scope.h"

namespace {

// ipch and ipsum are names of fields in the order table, from which hours and sum are read; tnar 0
// stands for every order type.
struct pay_kind {
  int vor = 0;
  std::string ipch, ipsum;
  int tnar = 0;
};

std::vector<pay_kind> load_kinds() {
  std::vector<pay_kind> kinds;
  T_obl* const before = cur_area;
  Dbfuse(std::string(ref_prefix) + "s_wsvo", nullptr, nullptr, 0);
  for (std::int32_t n = 1; n <= Dbflastrec(); ++n) {
    Dbfgo(n);
    kinds.push_back({atoin(field_value("Vor")), field_value("Ipch"), field_value("Ipsum"), atoin(field_value("tnar"))});
  }
  Dbf_close(nullptr);
  Dbfselect_area(before);
  return kinds;
}

// One row of the order's block.
struct pay_row {
  std::string tn, zak, kind, hours, sum;
};

// Walks the order's block of itnac: each row given goes into the block's
// current row, or is appended once the block is used up.
class block_writer {
 public:
  explicit block_writer(T_obl* itnac) : itnac_(itnac) {}

  // With three rows in the block and five to write, three are overwritten and two appended; with
  // two to write, the third is left to blank_rest.
  void put(const pay_row& row) {
    T_obl* const before = cur_area;
    Dbfselect_area(itnac_);
    // Decided before the buffer is changed, while the position still tells whether a row of the
    // block is left.
    const bool append = Dbfeof() || Dbflastrec() == 0;
    // Clears what the reused row held, so fields not set below do not keep old values; Ign is
    // cleared too and must be written back to keep the row in the block.
    Dbfblank();
    put_amount("Tn", row.tn);
    Putfld("Ign", 0, nar.ign);
    Putfld("Zak", 0, row.zak);
    put_amount("BO", row.kind);
    put_amount("Ch", row.hours);
    put_amount("Sum", row.sum);
    if (append) {
      Dbfappend();
    } else {
      Dbfwrite();
    }
    Ntxskip(1);
    Dbfselect_area(before);
  }

  // The block's rows not reused: Tn, BO and Sum blank.
  void blank_rest() {
    T_obl* const before = cur_area;
    Dbfselect_area(itnac_);
    for (; !Dbfeof() && Dbflastrec() > 0; Ntxskip(1)) blank_pay();
    Dbfselect_area(before);
  }

  // Ign is not touched, so the row stays in the scope: the walk over the index can go on, and a
  // later calculation can reuse the row.
  static void blank_pay() {
    Putfld("Tn", 0, "");
    Putfld("BO", 0, "");
    Putfld("Sum", 0, "");
    Dbfwrite();
  }

 private:
  T_obl* itnac_;
};

}  // namespace

void itnac_open(std::string_view ign) {
  const std::string path = std::string(mes_dir) + "itnac";
  if (!fexist(path + ".dbf")) {
    T_obl* const before = cur_area;
    Dbfuse("itg_sabl", nullptr, nullptr, 0);
    cpstruct(path);
    Dbf_close(nullptr);
    Dbfselect_area(before);
  }
  const std::string names = std::string(mes_dir) + "itnacp*" + std::string(mes_dir) + "itnac*" + std::string(mes_dir) + "itnaci";
  Dbfuse(path, names.c_str(), "Porz*Tn*Ign", 0);
  const std::string scope = "itnaci=" + std::string(ign);
  Ntxscope(scope.c_str());
}

void write_itnac_rows(int iper, int protocol) {
  T_obl* const order = cur_area;
  itnac_open(nar.ign);
  T_obl* const itnac = cur_area;
  msg_line("Минуточку...Изменения в итоговой базе..."_cp, 1, "Б/Ч+"_cp, 0, 1);
  const std::vector<pay_kind> kinds = load_kinds();
  Dbfselect_area(order);

  block_writer block(itnac);
  const std::int32_t last = Dbflastrec();
  for (std::int32_t n = 1; n <= last; ++n) {
    Dbfgo(n);
    // Deleted rows and headings (a nonzero Kodp) carry no pay.
    if (cur_db->deleted || atoin(field_value("Kodp")) != 0) continue;
    const std::string tn = field_value("Tn");
    if (tn.empty()) continue;
    const std::string zak = field_value("Zak");
    for (const pay_kind& k : kinds) {
      if ((k.tnar != 0 && k.tnar != nar.type) || k.ipsum.empty()) continue;
      // A kind without an hours field still gives a row when its sum is set.
      const std::string hours = k.ipch.empty() ? std::string() : field_value(k.ipch);
      const std::string sum = field_value(k.ipsum);
      if ((szempty(hours) && szempty(sum)) || k.vor == iper) continue;
      const std::string kind = std::to_string(k.vor);
      block.put({tn, zak, kind, hours, sum});
      // The row is already written at this point; the protocol only reports it. A row with hours
      // but no sum is reported, except for kind 280.
      if ((szempty(sum) && k.vor != 280) || szsravn(sum, "") < 0)
        protocol_line(protocol, "\n" + nar.ign + " " + tn + " " + kind + " " + hours + " " + sum);
    }
    // These kinds come from the row itself, so neither the order type nor iper excludes them, and
    // they give no protocol line.
    for (int i = 1; i <= 3; ++i) {
      const std::string dvo = field_value("Dvo" + std::to_string(i));
      const std::string dch = field_value("Dch" + std::to_string(i));
      const std::string dsum = field_value("Dsum" + std::to_string(i));
      if (atoin(dvo) == 0 || (szempty(dch) && szempty(dsum))) continue;
      block.put({tn, zak, dvo, dch, dsum});
    }
  }
  // Runs even when no row was written, which blanks the whole block.
  block.blank_rest();
  Dbfselect_area(itnac);
  Dbf_close(nullptr);
  Dbfselect_area(order);
}

void blank_order_pay(std::string_view ign) {
  // Tested first because itnac_open would create a missing table.
  if (!fexist(std::string(mes_dir) + "itnac.dbf")) return;
  T_obl* const before = cur_area;
  itnac_open(ign);
  for (; !Dbfeof() && Dbflastrec() > 0; Ntxskip(1)) block_writer::blank_pay();
  Dbf_close(nullptr);
  Dbfselect_area(before);
}
