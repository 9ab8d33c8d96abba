#include <gtest/gtest.h>

#include "controls/grid_cell_editors/grid_check_box.h"
#include "controls/grid_cell_editors/grid_edit_btn.h"
#include "controls/grid_cell_editors/grid_push_button.h"
#include "controls/grid_cell_editors/grid_spin.h"
#include "controls/grid_cell_editors/grid_unit_edit_btn.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/menus.h"
#include "platform/ui/sound.h"
#include "tests/controls/grid_cell_editors/cell_editors_support.h"

TEST(GridSpinEditor, SetsUpFromTheCellAndWritesTheValueBack) {
  struct Case {
    TEditorType kind;
    const char* text;
    int min, max;
    bool allowEmpty;
    const char* typed;  // replaces the editor's text before Enter (null: nothing typed)
    const char* shown;  // the editor's text once opened
    const char* stored;
  };
  const Case cases[] = {
      {edSpinEdit, "12ab", 0, 0, false, nullptr, "12", "12"},
      {edSpinEdit, "  -7 apples", -10, 10, false, nullptr, "-7", "-7"},
      {edSpinEdit, "$1F", 0, 0, false, nullptr, "31", "31"},
      {edSpinEdit, "0x10", 0, 0, false, nullptr, "16", "16"},
      {edSpinEdit, "", 0, 0, false, nullptr, "0", "0"},
      {edSpinEdit, "150", 0, 100, false, nullptr, "100", "100"},
      {edSpinEdit, "5", 0, 100, true, "", "5", ""},
      {edFloatSpinEdit, "2.5kg", 0, 0, false, nullptr, "2.5", "2.50"},
      {edTimeSpinEdit, "10:15:00", 0, 0, false, nullptr, "10:15:00", "10:15:00"},
      {edDateSpinEdit, "24/12/2026", 0, 0, false, nullptr, "24/12/2026", "24/12/2026"},
  };
  for (const Case& c : cases) {
    TKindGrid t({c.kind});
    t.g.Columns()[1]->SpinMin = c.min;
    t.g.Columns()[1]->SpinMax = c.max;
    t.set.SpinEdit()->AllowEmptyValue = c.allowEmpty;
    t.set.SpinEdit()->MinFloatValue = t.set.SpinEdit()->MaxFloatValue = 0;
    t.g.SetCells(1, 1, c.text);
    t.Open(1, 1);
    TGridSpin* s = t.set.SpinEdit();
    ASSERT_TRUE(s->Visible()) << c.text;
    EXPECT_TRUE(s->Edit()->Focused()) << c.text;
    EXPECT_EQ(s->Text(), c.shown) << c.text;
    if (c.typed) s->SetText(c.typed);
    t.Key(VK_RETURN, 0, U'\r');
    EXPECT_FALSE(s->Visible()) << c.text;
    EXPECT_TRUE(t.g.Focused()) << c.text;
    EXPECT_EQ(t.g.Cells(1, 1), c.stored) << c.text;
    EXPECT_EQ(t.events, std::vector<std::string>{"done"}) << c.text;
  }
}

TEST(GridSpinEditor, ValueKeysStepWithinTheLimitsAndReportTheStep) {
  TKindGrid t({edSpinEdit});
  t.g.Columns()[1]->SpinMin = 0;
  t.g.Columns()[1]->SpinMax = 100;
  t.g.Columns()[1]->SpinStep = 5;
  std::vector<std::string> clicks;
  t.g.OnSpinClick = [&](TObject* s, int, int, int v, bool up) {
    EXPECT_EQ(s, &t.g);
    clicks.push_back(std::to_string(v) + (up ? "+" : "-"));
  };
  t.g.SetCells(1, 1, "98");
  t.Open(1, 1);
  TGridSpin* s = t.set.SpinEdit();
  struct Step {
    uint16_t key;
    const char* value;
  };
  // A step past a limit leaves the value; Home and End go to the limits.
  const Step steps[] = {{VK_PRIOR, "98"}, {VK_NEXT, "93"}, {VK_PRIOR, "98"}, {VK_HOME, "100"},
                        {VK_END, "0"},    {VK_NEXT, "0"},  {VK_PRIOR, "5"}};
  for (const Step& st : steps) {
    t.Key(st.key);
    EXPECT_EQ(s->Text(), st.value) << st.key;
    EXPECT_TRUE(s->Visible()) << "value keys do not end the edit";
  }
  EXPECT_EQ(clicks, (std::vector<std::string>{"98+", "93-", "98+", "100+", "0-", "0-", "5+"}));
  // The spin buttons step too and report through the same event.
  s->UpClick(s);
  EXPECT_EQ(s->Text(), "10");
  EXPECT_EQ(clicks.back(), "10+");
  // Escape brings back the text the cell had when the edit began.
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(s->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "98");
  // Up commits and moves one row up; Down one row down.
  t.g.SetCells(1, 2, "7");
  t.Open(1, 2);
  t.Key(VK_PRIOR);
  t.Key(VK_UP);
  EXPECT_EQ(t.g.Cells(1, 2), "12");
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_FALSE(s->Visible());
}

TEST(GridSpinEditor, EnterTypesNothingAndARefusedValueKeepsTheEditorOpen) {
  TKindGrid t({edSpinEdit});
  t.g.Columns()[1]->SpinMax = 1000;
  t.g.SetCells(1, 1, "4");
  t.g.OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) { Valid = Value != "13"; };
  t.Open(1, 1);
  TGridSpin* s = t.set.SpinEdit();
  s->SetText("13");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_TRUE(s->Visible());
  EXPECT_EQ(s->Text(), "4");
  EXPECT_EQ(t.g.Cells(1, 1), "4");
  // The spin editor keeps Tab only with goTabs; a validation handler alone is not enough.
  EXPECT_FALSE(s->HandleWantSpecialKey(VK_TAB));
  t.g.SetOptions(t.g.Options() + goTabs);
  EXPECT_TRUE(s->HandleWantSpecialKey(VK_TAB));
  s->SetText("20");
  t.g.SetCells(1, 2, "30");
  t.Key(VK_TAB);
  EXPECT_EQ(t.g.Cells(1, 1), "20");
  // Tab moved on from the last column, and the next cell's editor opens.
  EXPECT_EQ(t.g.Row(), 2);
  EXPECT_EQ(s->Text(), "30");
}

TEST(GridCheckBoxEditor, NeverChangesTheCellAndLeavesWithItsKeys) {
  TKindGrid t({edCheckBox, edNormal});
  t.g.SetCells(1, 1, "yes");
  t.Open(1, 1);
  TGridCheckBox* b = t.set.EditCheck();
  ASSERT_TRUE(b->Visible());
  EXPECT_EQ(b->Caption(), "yes");
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(b->Focused());
  t.Key(VK_SPACE, 0, U' ');
  b->SetCaption("changed");
  // Escape resets the caption and ends the edit; nothing goes into the cell.
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(b->Caption(), "yes");
  EXPECT_EQ(t.g.Cells(1, 1), "yes");
  EXPECT_TRUE(t.g.Focused());
  // Down ends the edit and moves one row; Right only ends it.
  t.Open(1, 1);
  t.Key(VK_DOWN);
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(t.g.Row(), 2);
  t.Open(1, 2);
  t.Key(VK_RIGHT);
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.Cells(1, 2), "");
  // A click toggles at once and again on release, as the system's box does.
  t.Open(1, 2);
  SimClick(b, 5, 5);
  ProcessEvents();
  EXPECT_FALSE(b->Checked());
  EXPECT_EQ(t.g.Cells(1, 2), "");
  // The focus going to the grid ends the edit.
  t.g.SetFocus();
  ProcessEvents();
  EXPECT_FALSE(b->Visible());
}

TEST(GridPushButtonEditor, ClickAndSpaceStoreTheEllipsisAnswerAtOnce) {
  TKindGrid t({edButton});
  int n = 0;
  t.g.OnEllipsClick = [&](TObject*, int ACol, int ARow, std::string& S) {
    EXPECT_EQ(ACol, 1);
    EXPECT_EQ(ARow, 1);
    S = S + "+" + std::to_string(++n);
  };
  t.g.SetCells(1, 1, "go");
  t.Open(1, 1);
  TGridButton* b = t.set.Btn();
  ASSERT_TRUE(b->Visible());
  // The button covers the cell and its grid lines.
  const TRect r = t.g.CellRect(1, 1);
  EXPECT_EQ(b->Left(), r.Left - 1);
  EXPECT_EQ(b->Width(), r.Width() + 1);
  SimClick(b, 10, 10);
  ProcessEvents();
  EXPECT_EQ(t.g.Cells(1, 1), "go+1");
  EXPECT_EQ(b->Caption(), "go+1");
  t.Key(VK_SPACE, 0, U' ');
  EXPECT_EQ(t.g.Cells(1, 1), "go+1+2");
  // Escape puts back the text from before the edit and leaves the button.
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "go");
  EXPECT_TRUE(t.g.Focused());
  // An arrow goes to the grid, which moves.
  SimKey(&t.g, VK_F2);
  t.Key(VK_DOWN);
  EXPECT_FALSE(b->Visible());
  EXPECT_EQ(t.g.Row(), 2);
  EXPECT_EQ(t.g.Cells(1, 1), "go");
}

TEST(GridEditButtonEditor, KindFiltersOfTypedCharacters) {
  struct Case {
    TEditorType kind;
    const char* text;
    int selStart, selLength;
    char32_t typed;
    const char* after;
    bool beeps;
  };
  const Case cases[] = {
      {edNumericEditBtn, "12", 0, 0, U'-', "-12", false}, {edNumericEditBtn, "-12", 0, 0, U'-', "-12", true},
      {edNumericEditBtn, "12", 1, 0, U'-', "12", true},   {edNumericEditBtn, "12", 2, 0, U'a', "12", true},
      {edNumericEditBtn, "12", 2, 0, U'3', "123", false}, {edFloatEditBtn, "1.5", 3, 0, U'.', "1.5", false},
      {edFloatEditBtn, "1.5", 1, 2, U'.', "1.", false},   {edFloatEditBtn, "1.5", 3, 0, U',', "1.5", false},
      {edFloatEditBtn, "15", 0, 0, U'-', "-15", false},   {edFloatEditBtn, "15", 1, 0, U'-', "15", true},
      {edFloatEditBtn, "15", 2, 0, U'x', "15", false},    {edEditBtn, "ab", 2, 0, U'x', "abx", false},
  };
  for (const Case& c : cases) {
    TKindGrid t({c.kind});
    t.g.SetCells(1, 1, c.text);
    t.Open(1, 1);
    TGridEditBtn* e = t.set.BtnEdit();
    ASSERT_TRUE(e->Visible());
    e->Edit()->SetSelection(c.selStart, c.selLength);
    plat::BeepRecorder beeps;
    SimType(&t.g, std::string(1, char(c.typed)));
    EXPECT_EQ(e->Text(), c.after) << c.kind << " " << c.text << " " << char(c.typed);
    EXPECT_EQ(beeps.Count > 0, c.beeps) << c.kind << " " << c.text << " " << char(c.typed);
  }
}

// The mask kind takes the cell's mask (the column's, replaced by the grid's
// own and its event); the other edit-button kinds have none.
TEST(GridEditButtonEditor, TheMaskKindTakesTheCellsEditMask) {
  TKindGrid t({edMaskEditBtn, edEditBtn});
  t.g.Columns()[1]->EditMask = "00-00;1;_";
  t.g.Columns()[2]->EditMask = "00-00;1;_";
  t.Open(1, 1);
  TGridEditBtn* e = t.set.BtnEdit();
  ASSERT_TRUE(e->Visible());
  e->Edit()->SetSelStart(0);
  SimType(&t.g, "1x234");
  EXPECT_EQ(e->Text(), "12-34");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 1), "12-34");
  t.Open(2, 1);
  SimType(&t.g, "1x2");
  EXPECT_EQ(e->Text(), "1x2");
  t.Key(VK_ESCAPE, 0, 27);
  // The grid's own mask, as its event answers, wins over the column's.
  t.g.OnGetEditMask = [](TObject*, int, int, std::string& Mask) { Mask = "L0;1;_"; };
  t.Open(1, 2);
  e->Edit()->SetSelStart(0);
  SimType(&t.g, "ab2");
  EXPECT_EQ(e->Text(), "a2");
}

TEST(GridEditButtonEditor, ButtonPasteAndLeaveKeys) {
  TKindGrid t({edEditBtn, edEditBtn});
  t.g.OnEllipsClick = [](TObject*, int, int, std::string& S) { S = "[" + S + "]"; };
  t.g.SetCells(1, 1, "abc");
  t.Open(1, 1);
  TGridEditBtn* e = t.set.BtnEdit();
  ASSERT_TRUE(e->Visible());
  EXPECT_EQ(e->Text(), "abc");
  // F4 runs the button: the answer is shown, all selected.
  t.Key(VK_F4);
  EXPECT_EQ(e->Text(), "[abc]");
  EXPECT_EQ(e->SelLength(), 5);
  // A paste ending in its only line break comes without it.
  plat::SetClipboardText("xy\r\n");
  e->Edit()->SetSelection(5, 0);
  t.Key('V', ssCtrl);
  EXPECT_EQ(e->Text(), "[abc]xy");
  plat::SetClipboardText("1\r\n2");
  e->Edit()->SetSelection(0, 1);
  t.Key('V', ssCtrl);
  EXPECT_EQ(e->Text(), "1\r\n2abc]xy");
  EXPECT_EQ(e->SelStart(), 0);
  EXPECT_EQ(e->SelLength(), 4);
  // Escape restores the text from the start of the edit.
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "abc");
  // Page Down ends the edit without validation and without moving.
  int validations = 0;
  t.g.OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
  t.Open(1, 1);
  e->SetText("new");
  t.Key(VK_NEXT);
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "new");
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(validations, 0);
  // Enter commits through the validation.
  t.Open(1, 1);
  e->SetText("newer");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(validations, 1);
  EXPECT_EQ(t.g.Cells(1, 1), "newer");
  t.g.OnCellValidate = nullptr;
  // Left at caret 1 stays; a second Left walks out of the cell.
  t.g.Navigation().SetCursorWalkEditor(true);
  t.g.SetCells(2, 1, "xy");
  t.Open(2, 1);
  e->Edit()->SetSelection(1, 0);
  t.Key(VK_LEFT);
  EXPECT_EQ(t.g.Col(), 2);
  EXPECT_EQ(e->SelStart(), 0);
  t.Key(VK_LEFT);
  EXPECT_EQ(t.g.Col(), 1);
}

TEST(GridUnitEditor, SplitsTheCellIntoValueAndUnitAndJoinsThemBack) {
  TKindGrid t({edUnitEditBtn});
  TGridUnitEditBtn* u = t.set.BtnUnitEdit();
  u->Units().Add("cm");
  u->Units().Add("mm");
  struct Case {
    const char* cell;
    const char* value;
    const char* unit;
  };
  // A text that ends in no unit is all value (nothing of it is lost).
  const Case cases[] = {{"12cm", "12", "cm"}, {"3mm", "3", "mm"}, {"7", "7", ""}, {"", "", ""}};
  for (const Case& c : cases) {
    t.g.SetCells(1, 1, c.cell);
    t.Open(1, 1);
    ASSERT_TRUE(u->Visible()) << c.cell;
    EXPECT_EQ(u->Text(), c.value) << c.cell;
    EXPECT_EQ(u->UnitID(), c.unit) << c.cell;
    t.Key(VK_RETURN, 0, U'\r');
    EXPECT_FALSE(u->Visible());
    EXPECT_EQ(t.g.Cells(1, 1), c.cell);
  }
  // The button asks OnEllipsClick first, then offers the units.
  t.g.OnEllipsClick = [](TObject*, int, int, std::string& S) { S = S + "0"; };
  t.g.SetCells(1, 1, "12cm");
  t.Open(1, 1);
  plat::PopupMenuHook menu([](const plat::PopupMenuCall& call) {
    EXPECT_EQ(call.Items, (std::vector<std::string>{"cm", "mm"}));
    return 2;
  });
  t.Key(VK_F4);
  EXPECT_EQ(u->Text(), "120");
  EXPECT_EQ(u->UnitID(), "mm");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 1), "120mm");
  // Escape writes the cell's own text back.
  t.Open(1, 1);
  u->SetText("999");
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_EQ(t.g.Cells(1, 1), "120mm");
}

TEST(GridSpinEditor, APressOnTheSpinButtonsDrawnInTheCellStepsOnce) {
  TKindGrid t({edSpinEdit}, 5);
  t.g.Columns()[1]->SpinMax = 100;
  t.g.ControlLook.SetSpinButtonsAlwaysVisible(true);
  // The column grid draws the buttons where the application says so.
  t.g.OnHasSpinEdit = [](TObject*, int c, int, bool& has) { has = c == 1; };
  for (int r = 1; r < 5; ++r) t.g.SetCells(1, r, "5");
  TGridSpin* s = t.set.SpinEdit();
  auto press = [&](int r, bool up) {
    const TRect rc = t.g.CellRect(1, r);
    SimClick(&t.g, rc.Right - 5, up ? rc.Top + 4 : rc.Bottom - 4);
    ProcessEvents();
  };
  // The first press makes the cell current; the press on its upper button opens
  // the editor one step up, Enter writes it.
  ClickCell(t.g, 1, 2);
  ASSERT_FALSE(s->Visible());
  press(2, true);
  ASSERT_TRUE(s->Visible());
  EXPECT_EQ(s->Text(), "6");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 2), "6");
  // With direct editing the first press opens and steps; the lower half steps down.
  t.g.MouseActions().SetDirectEdit(true);
  press(3, false);
  ASSERT_TRUE(s->Visible());
  EXPECT_EQ(t.g.Row(), 3);
  EXPECT_EQ(s->Text(), "4");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 3), "4");
  // A press beside the buttons opens without a step, also right after a button press.
  ClickCell(t.g, 1, 4);
  ASSERT_TRUE(s->Visible());
  EXPECT_EQ(s->Text(), "5");
  t.Key(VK_ESCAPE, 0, U'\x1b');
  // Without the buttons drawn, the same place is only part of the cell.
  t.g.ControlLook.SetSpinButtonsAlwaysVisible(false);
  press(1, true);
  ASSERT_TRUE(s->Visible());
  EXPECT_EQ(s->Text(), "5");
}
