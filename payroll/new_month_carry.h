// The carry-overs of the change to a new month: what the closed month's
// results give the new month's bases, debts, cards and orders.
//
// Every routine here works on copies of the tables in the new month's
// directories (the closed month's tables are only read), opens its tables
// without an index and closes them again. Failures of the table engine are
// reported through errmsg, which the caller holds back (HeldReports) and
// checks after each step.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

// What the change reads of the closed month's kinds of payment (s_nvo), by
// kind 1-999.
struct nm_kinds {
  std::vector<unsigned char> listed, p3, p4, p5, p6, p7, p17, p18;
  nm_kinds();
};
// Reads s_nvo (a table path): p3-p7 count as set when not 0, p17 and p18
// when not blank; a kind outside 1-999 is left out.
nm_kinds nm_read_kinds(const std::string& s_nvo);

// One employee's carried values from the closed month's results.
struct nm_carry {
  std::string net;          // the net pay as the payment list pays it
  std::string p3, p4, p7;   // the sums of kinds with those flags
  std::string p18;          // the hours of kinds with p18
  std::array<std::string, 13> p5{}, p6{}, p17{};  // by month 1-12 ([0] unused)
};

// Adds one record of `list` (kind, sum, hours, month, recalculation flag as
// stored) to c. Kind 0 is an empty slot. The net pay adds a listed kind below
// 800 that is no recalculation entry and subtracts everything else; the month
// of a record is its Zmes, or the closed month when Zmes is 0; a month
// outside 1-12 counts in no month.
void nm_add_record(const nm_kinds& kinds, int closed_mes, const std::string& bo, const std::string& sum,
                   const std::string& sasy, const std::string& zmes, const std::string& prdop, nm_carry& c);

// Reads the closed month's `list` (a table path) once, in table order, into
// the carried values by Klus as stored.
std::map<std::string, nm_carry> nm_read_list(const std::string& list, const nm_kinds& kinds, int closed_mes);

// The rounding remainder of a net pay under the rule Okrkop: what is not
// paid out, "" when nothing is left or the net pay is not above 0.
std::string nm_kop(const std::string& net, int okrkop);

// The period being opened and the directories involved (each ending in "\").
struct nm_period {
  int old_mes = 0, old_god = 0, new_mes = 0, new_god = 0;
  std::string closed_dir;  // the closed month directory
  std::string new_dir;     // the new month directory being built
  int idolg = 0;           // the kind of a carried debt
  int okrkop = 0;          // the rounding rule
};

// The bases of the new month: doptab emptied, botp1 shifted one month (three
// fields) back with the newest month blank, bsred1's slots moved one back
// with the newest blank, list emptied.
void nm_shift_bases(const std::string& new_dir);

// Every card of the new kart1 in table order: a debt into doptab for a net
// pay below 0, the newest month of botp1 and bsred1 (a record appended when
// the employee has none), Kop by the rounding rule, the advances blanked.
// Shows the progress box " Переход на новый месяц ".
void nm_carry_cards(const nm_period& p, const nm_kinds& kinds, const std::map<std::string, nm_carry>& carried);

// The second and third parts of vacations that fall into the new month, from
// the closed month's boplat and the one of the month before, into doptab.
// A missing boplat gives nothing.
void nm_vacation_parts(const nm_period& p);

// The tables that belong to one month only, emptied where they exist.
void nm_zap_month_tables(const std::string& new_dir);

// The group work orders: fsprav and the order files it names keep only
// the fields that describe the order and its workers.
void nm_trim_orders(const std::string& new_dir);

// The fields that the order list and an order file keep (the rest blank).
extern const std::vector<std::string> kFspravKeeps;
extern const std::vector<std::string> kOrderKeeps;
