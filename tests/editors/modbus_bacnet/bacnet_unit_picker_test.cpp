// The engineering-unit picker: the 237 unit names in their 23 categories,
// and the dialog worked with the keys and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "controls/buttons/face_button.h"
#include "editors/modbus_bacnet/bacnet_unit_picker.h"
#include "editors/modbus_bacnet/bacnet_units.h"
#include "platform/core/text.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/modbus_bacnet/bacnet_test_support.h"

// Walks every unit index, requiring a real name for each and 237 distinct names. It then pours the
// 23 categories into a multiset, so a unit listed twice or left out shows as a count other than 1.
// Indices -1 and 237, one step outside each end, fall back to "unknown".
TEST(BACnetUnits, EveryUnitHasANameAndStandsInExactlyOneOfTheCategories) {
  std::set<std::string> names;
  for (int u = 0; u < kUnitCount; ++u) {
    EXPECT_NE(Desc_Unit(u), "unknown") << u;
    names.insert(Desc_Unit(u));
  }
  EXPECT_EQ(kUnitCount, 237);
  EXPECT_EQ(names.size(), 237u);
  EXPECT_EQ(Desc_Unit(0), "square-meters");
  EXPECT_EQ(Desc_Unit(62), "degrees-Celsius");
  EXPECT_EQ(Desc_Unit(95), "no-units");
  EXPECT_EQ(Desc_Unit(172), "ohm-meters");
  EXPECT_EQ(Desc_Unit(207), "per-mille");
  EXPECT_EQ(Desc_Unit(236), "minutes-per-degree-kelvin");
  EXPECT_EQ(Desc_Unit(-1), "unknown");
  EXPECT_EQ(Desc_Unit(237), "unknown");

  const auto& categories = Unit_Categories();
  ASSERT_EQ(categories.size(), 23u);
  EXPECT_STREQ(categories.front().name, "Acceleration");
  EXPECT_STREQ(categories[16].name, "Temperature");
  EXPECT_STREQ(categories.back().name, "Other");
  std::multiset<int> units;
  for (const TUnitCategory& c : categories) units.insert(c.units.begin(), c.units.end());
  EXPECT_EQ(units.size(), 237u);
  for (int u = 0; u < kUnitCount; ++u) EXPECT_EQ(units.count(u), 1u) << u;
  EXPECT_EQ(categories[3].units.size(), 35u);
  EXPECT_EQ(categories[22].units.size(), 59u);

  // Unit_List_Text is the wording the unit list shows. It differs from Desc_Unit for a few
  // indices, such as 172 "ohms-meters" against the name "ohm-meters", and equals it elsewhere, as
  // 141 shows.
  EXPECT_EQ(Unit_List_Text(172), "ohms-meters");
  EXPECT_EQ(Unit_List_Text(139), "megajoules-per-square-meter");
  EXPECT_EQ(Unit_List_Text(140), "megajoules-per-square-foot");
  EXPECT_EQ(Unit_List_Text(141), Desc_Unit(141));
}

namespace {

class UnitPicker : public ::testing::Test {
 protected:
  // Each test starts from reset globals with the default texts loaded, so captions compare against
  // the default wording. The picker is created once per test and reused by every Pick, so state
  // left by one show is seen by the next.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    p.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }
  // The caller's protocol: the cell's text in, the picker shown, its text out on OK.
  std::string Pick(const std::string& cell, const std::function<void()>& act, int* result = nullptr) {
    // The label gets the name of the cell's number. A cell that is no number maps to -1 and so
    // shows "-> unknown".
    p.E_Selected_EU->SetText(cell);
    p.Label5->SetCaption("-> " + p.Desc_Unit(StrToIntDef(cell, -1)));
    const int r = Show_With(p, act);
    if (result) *result = r;
    // Any result other than OK, Cancel included, hands back the original cell even if the edit was
    // changed during the show.
    return r == mrOk ? p.E_Selected_EU->Text() : cell;
  }
  // Chooses a category with the keys, from the first one down.
  void Category(int index) {
    // Home comes first, so the number of Down presses is an absolute category index whatever
    // category the previous show left selected.
    p.CB_Select_Type->SetFocus();
    SimKey(p.CB_Select_Type, VK_HOME);
    for (int i = 0; i < index; ++i) SimKey(p.CB_Select_Type, VK_DOWN);
  }
  // No Home here: the Down presses count from the item the unit list stands on, which after a
  // category change is the first.
  void Unit(int index) {
    p.CB_Select_Unit->SetFocus();
    for (int i = 0; i < index; ++i) SimKey(p.CB_Select_Unit, VK_DOWN);
  }

  TFBACnet_Eng_Unit p;
};

}  // namespace

// Temperature is category 16, and its first unit is degrees-Celsius, number 62. The select button
// writes the number into the edit and its name into the label, and OK returns that number.
TEST_F(UnitPicker, ChoosingACategoryAndAUnitGivesItsNumber) {
  EXPECT_EQ(Pick("",
                 [&] {
                   EXPECT_EQ(p.Caption(), "Select the BACnet Engineering Unit");
                   EXPECT_EQ(p.Btn_Select_Eng_Unit->Caption(), "Select Engineering Unit");
                   EXPECT_EQ(p.CB_Select_Type->Caption(), "Acceleration");
                   EXPECT_EQ(p.CB_Select_Unit->Items().Count(), 1);
                   EXPECT_EQ(p.E_Selected_EU->Text(), "");
                   EXPECT_EQ(p.Label5->Caption(), "-> unknown");
                   Category(16);
                   EXPECT_EQ(p.CB_Select_Type->Caption(), "Temperature");
                   EXPECT_EQ(p.CB_Select_Unit->Caption(), "degrees-Celsius");
                   SimClick(p.Btn_Select_Eng_Unit, 5, 5);
                   EXPECT_EQ(p.E_Selected_EU->Text(), "62");
                   EXPECT_EQ(p.Label5->Caption(), "-> degrees-Celsius");
                   SimClick(p.Btn_OK, 5, 5);
                 }),
            "62");

  // The category stays for the next show; the electrical list words 172
  // differently from its name.
  EXPECT_EQ(Pick("95",
                 [&] {
                   EXPECT_EQ(p.Label5->Caption(), "-> no-units");
                   EXPECT_EQ(p.CB_Select_Type->Caption(), "Temperature");
                   EXPECT_EQ(p.CB_Select_Unit->ItemIndex(), 0);
                   // Eleven Down presses in category 3 (35 units) reach the twelfth unit, 172,
                   // shown in its list wording. The label then uses the Desc_Unit name.
                   Category(3);
                   Unit(11);
                   EXPECT_EQ(p.CB_Select_Unit->Caption(), "ohms-meters");
                   SimClick(p.Btn_Select_Eng_Unit, 5, 5);
                   EXPECT_EQ(p.Label5->Caption(), "-> ohm-meters");
                   SimClick(p.Btn_OK, 5, 5);
                 }),
            "172");

  EXPECT_EQ(Pick("7",
                 [&] {
                   // Index 29 of Other, the 59-unit last category, is 207, per-mille. The select
                   // button has already changed the edit, yet Cancel returns the original "7".
                   Category(22);
                   Unit(29);
                   EXPECT_EQ(p.CB_Select_Unit->Caption(), "per-mille");
                   SimClick(p.Btn_Select_Eng_Unit, 5, 5);
                   EXPECT_EQ(p.Label5->Caption(), "-> per-mille");
                   SimClick(p.Btn_Cancel, 5, 5);
                 }),
            "7");
}

// The edit takes any text. End and two Backspaces clear "62", and "70000x", neither a number nor a
// known unit, comes back with OK exactly as typed.
TEST_F(UnitPicker, ATypedNumberIsReturnedUnchecked) {
  int result = 0;
  EXPECT_EQ(Pick(
                "62",
                [&] {
                  SimClick(p.E_Selected_EU, 5, 5);
                  SimKey(p.E_Selected_EU, VK_END);
                  SimKey(p.E_Selected_EU, VK_BACK);
                  SimKey(p.E_Selected_EU, VK_BACK);
                  SimType(p.E_Selected_EU, "70000x");
                  SimClick(p.Btn_OK, 5, 5);
                },
                &result),
            "70000x");
  EXPECT_EQ(result, mrOk);
}
