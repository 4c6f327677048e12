// The lists over a table with open indexes: index order, seeks and letter
// searches through the index, a scope, and the new-record card's record in
// every open index.
#include <gtest/gtest.h>

#include "forms/lookup_list.h"
#include "forms/pick_list.h"
#include "table/ntx.h"
#include "table/ntx_scope.h"
#include "table/ntx_seek.h"
#include "tests/forms/list_test_util.h"

namespace listtest {
namespace {

class IndexedList : public ListTest {
 protected:
  // The names out of order in the file; kfio orders by Fio, ktab by Tab_n.
  void open_indexed() {
    fixture::write_dbf("kart.dbf", card_fields(),
                       cards({"Сидоров", "Абрамов", "Яковлев", "Иванова", "Петров", "Иванов"}));
    Dbfuse("kart", "kfio*ktab", "Fio*Tab_n", 0);
    Ntxselect("kfio");
  }
};

TEST_F(IndexedList, PickListFollowsTheIndexAndSearchesInIt) {
  open_indexed();
  Dbfgoto(2);  // Абрамов, the first in Fio order
  keys("CTRL+T \"ив\" \"анова\" ENTER");
  EXPECT_EQ(picklist_fio(3, 10, 20, 50, "Fio"), 1);
  all_keys_used();
  EXPECT_EQ(value("Fio"), "Иванова");
  EXPECT_EQ(Dbfrecno(), 4);
  EXPECT_EQ(snap_text(4, 11, 7), "Абрамов");
  EXPECT_EQ(snap_text(5, 11, 6), "Иванов");
  EXPECT_EQ(snap_text(6, 11, 7), "Иванова");
  EXPECT_EQ(snap_text(9, 11, 7), "Яковлев");
}

TEST_F(IndexedList, SprListSeeksThroughTheIndex) {
  open_indexed();
  // A partial key finds the first name beginning with it; a box of three
  // rows over six records puts it on the first row.
  keys("CTRL+T ENTER");
  EXPECT_EQ(spr_list(3, 10, 7, 60, "Fio", cp866::from_utf8("fio=Ив"), 1, "", "", 0), 1);
  EXPECT_EQ(value("Fio"), "Иванов");
  EXPECT_EQ(snap_text(4, 11, 6), "Иванов");
  EXPECT_EQ(snap_text(6, 11, 6), "Петров");

  // A numeric first key part is zero-filled for the seek.
  Ntxselect("ktab");
  keys("ENTER");
  EXPECT_EQ(spr_list(3, 10, 20, 60, "Tab_n+Fio", "Tab_n=5", 1, "", "", 0), 1);
  EXPECT_EQ(value("Fio"), "Петров");
}

TEST_F(IndexedList, SprnListLetterSeeksTheIndex) {
  open_indexed();
  Dbfgoto(2);
  keys("\"п\" ENTER");
  EXPECT_EQ(sprn_list(3, 10, 20, 60, "Fio", "", 1, "", ""), 5);
  Dbfgoto(2);
  keys("\"Щ\" CTRL+T ENTER");
  EXPECT_EQ(sprn_list(3, 10, 20, 60, "Fio", "", 1, "", ""), 2);
  EXPECT_EQ(snap_text(23, 0, 15), "Нет записей !!!");
}

TEST_F(IndexedList, ScopeDecidesTheBoxAndTheRecordsShown) {
  open_indexed();
  Ntxscope(cp866::from_utf8("Fio=Ив").c_str());
  platform::clear_recorded_tones();  // the index builds' boxes
  keys("CTRL+T DOWN DOWN ENTER");
  EXPECT_EQ(spr_list(3, 10, 20, 60, "*1+Fio", "", 1, "", "", 0), 1);
  EXPECT_EQ(beeps(), 1);
  EXPECT_EQ(value("Fio"), "Иванова");
  // Two records in scope: rows 4 and 5 inside the frame.
  EXPECT_EQ(snap_text(4, 11, 8), "1 Иванов");
  EXPECT_EQ(snap_text(5, 11, 9), "2 Иванова");
  EXPECT_EQ(snap_text(6, 10, 1), "└");
}

TEST_F(IndexedList, NewRecordCardAppendsARecordThatEveryOpenIndexHolds) {
  open_indexed();
  keys("F6 \"Борисов\" ENTER \"42\" F2 ENTER");
  EXPECT_EQ(picklist(3, 10, 20, 50, "Fio", "", 0, 0, {}), 1);
  all_keys_used();
  ASSERT_EQ(Dbflastrec(), 7);
  EXPECT_EQ(value("Fio"), "Яковлев");  // ENTER chose the record highlighted on the first row

  EXPECT_EQ(Ntxfind(cp866::from_utf8("Борисов"), 1), 1);
  EXPECT_EQ(Dbfrecno(), 7);
  Ntxselect("ktab");
  EXPECT_EQ(Ntxfind("0042", 1), 1);
  EXPECT_EQ(Dbfrecno(), 7);
}

}  // namespace
}  // namespace listtest
