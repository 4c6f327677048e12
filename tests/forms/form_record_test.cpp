// Slot kinds and the bounds-checked access of the form record.
#include "forms/form_record.h"

#include <gtest/gtest.h>

namespace {

// Takes both ends of each run of slot numbers and the two numbers just outside: numbers 0 to 6,
// texts 7 to 13, text 14 to 17 and again 24 and 25, list 18 to 23, flags 26 to 47.
TEST(FormRecord, SlotKindsFollowTheirNumbers) {
  struct Case {
    int slot;
    frm_kind kind;
  } cases[] = {{-1, frm_kind::none},      {0, frm_kind::numbers}, {6, frm_kind::numbers}, {7, frm_kind::texts},
               {13, frm_kind::texts},     {14, frm_kind::text},   {17, frm_kind::text},   {18, frm_kind::list},
               {23, frm_kind::list},      {24, frm_kind::text},   {25, frm_kind::text},   {26, frm_kind::flags},
               {47, frm_kind::flags},     {48, frm_kind::none}};
  for (const Case& c : cases) EXPECT_EQ(frm_slot_kind(c.slot), c.kind) << c.slot;
}

TEST(FormRecord, AccessOutsideASlotReadsNothingAndWritesNothing) {
  frm_rec form;
  I_ASIZE(form.slot[SL_FL].nums, 2);
  form.slot[SL_FL].nums[2] = 7;
  M_SPLIT("a,b", form.slot[SL_FN].list, ',');
  form.slot[SL_FE].text = std::string("x\1\0", 3);

  EXPECT_EQ(frm_nfields(&form), 2);
  EXPECT_EQ(frm_nfields(nullptr), 0);
  EXPECT_EQ(frm_num(&form, SL_FL, 2), 7);
  EXPECT_EQ(frm_num(&form, SL_FL, 3), 0);
  EXPECT_EQ(frm_num(&form, SL_FL, 0), 0);
  EXPECT_EQ(frm_num(&form, SL_FN, 1), 0);  // not a number slot
  // Setting a number does not lengthen the slot, unlike setting a flag below.
  EXPECT_FALSE(frm_set_num(&form, SL_FL, 3, 1));
  EXPECT_EQ(I_ALEN(form.slot[SL_FL].nums), 2);

  EXPECT_EQ(frm_item(&form, SL_FN, 2), "b");
  EXPECT_EQ(frm_item(&form, SL_FN, 3), "");
  EXPECT_EQ(frm_item_ref(&form, SL_FN, 0), nullptr);
  EXPECT_EQ(frm_item_ref(&form, SL_FL, 1), nullptr);

  EXPECT_TRUE(frm_flag(&form, SL_FE, 1));
  EXPECT_FALSE(frm_flag(&form, SL_FE, 2));
  EXPECT_FALSE(frm_flag(&form, SL_FE, 3));  // past the string
  EXPECT_FALSE(frm_flag(&form, SL_BRR, 1));  // not a flag slot
  // Flag 5 lies beyond the three characters, so the string grows to 6: zeros fill positions 3 and
  // 4 and "1" goes to position 5. In a slot still empty, position 0 becomes a blank.
  EXPECT_TRUE(frm_set_flag(&form, SL_FE, 5, true));
  EXPECT_EQ(form.slot[SL_FE].text, std::string("x\1\0\0\0" "1", 6));
  EXPECT_TRUE(frm_set_flag(&form, SL_FK, 1, true));
  EXPECT_EQ(form.slot[SL_FK].text, " 1");
  // Position 0 belongs to no field, so field 0 is refused.
  EXPECT_FALSE(frm_set_flag(&form, SL_FE, 0, true));
  EXPECT_EQ(frm_text(&form, SL_FE), "");  // flags are not a trigger text
}

}  // namespace
