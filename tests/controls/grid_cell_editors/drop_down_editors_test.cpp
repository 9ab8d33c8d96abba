#include <gtest/gtest.h>

#include "controls/grid_cell_editors/grid_drop_downs.h"
#include "controls/grid_cell_editors/grid_edit_btn.h"
#include "controls/grid_cell_editors/grid_trans_editors.h"
#include "tests/controls/grid_cell_editors/cell_editors_support.h"

namespace {
TExCustomDropDown* DropDownOf(TGridCellEditors& set, TEditorType kind) {
  switch (kind) {
    case edTrackbarDropDown:
      return set.TrackbarDropDown();
    case edMemoDropDown:
      return set.MemoDropDown();
    case edCalculatorDropDown:
      return set.CalculatorDropDown();
    case edTimePickerDropDown:
      return set.TimePickerDropDown();
    case edDetailDropDown:
      return set.DetailPickerDropDown();
    case edGridDropDown:
      return set.GridDropDown();
    case edColorPickerDropDown:
      return set.ColorPickerDropDown();
    case edImagePickerDropDown:
      return set.ImagePickerDropDown();
    default:
      return set.ExGridDropDown();
  }
}

void AddDetails(TGridDetailPickerDropDown* d) {
  for (const char* c : {"alpha", "beta", "gamma"}) d->Items().Add()->SetCaption(c);
}

void AddRows(TExColumnsDropDown* d) {
  d->Columns().Add();
  d->Columns().Add();
  d->SetLookupColumn(1);
  for (const char* c : {"alpha", "beta", "gamma"}) d->Items().Add()->SetText({std::string("#") + c, c});
}
}  // namespace

TEST(GridDropDownEditors, SetUpFromTheCellAndWriteBack) {
  struct Case {
    TEditorType kind;
    const char* cell;
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {edTrackbarDropDown, "7abc", "7", "7"},      {edMemoDropDown, "one", "one", "one"},
      {edCalculatorDropDown, "12", "12", "12.00"}, {edTimePickerDropDown, "10:30", nullptr, nullptr},
      {edDetailDropDown, "beta", "beta", "beta"},  {edGridDropDown, "gamma", "gamma", "gamma"},
      {edExGridDropDown, "beta", "beta", "beta"},
  };
  for (const Case& c : cases) {
    TKindGrid t({c.kind, edNormal});
    if (c.kind == edDetailDropDown) AddDetails(t.set.DetailPickerDropDown());
    if (c.kind == edGridDropDown) AddRows(t.set.GridDropDown());
    if (c.kind == edExGridDropDown) AddRows(t.set.ExGridDropDown());
    t.g.SetCells(1, 1, c.cell);
    t.Open(1, 1);
    TExCustomDropDown* d = DropDownOf(t.set, c.kind);
    ASSERT_TRUE(d->Visible()) << c.kind;
    EXPECT_TRUE(d->Edit()->Focused()) << c.kind;
    const std::string shown = d->GetText();
    if (c.shown) {
      EXPECT_EQ(shown, c.shown) << c.kind;
    }
    t.Key(VK_RETURN, 0, U'\r');
    EXPECT_FALSE(d->Visible()) << c.kind;
    EXPECT_FALSE(d->Enabled()) << c.kind;
    EXPECT_TRUE(t.g.Focused()) << c.kind;
    EXPECT_EQ(t.g.Cells(1, 1), c.stored ? c.stored : shown) << c.kind;
  }
  // The item of the cell's text is the chosen one.
  TKindGrid t({edDetailDropDown, edGridDropDown, edExGridDropDown});
  AddDetails(t.set.DetailPickerDropDown());
  AddRows(t.set.GridDropDown());
  AddRows(t.set.ExGridDropDown());
  for (int c = 1; c <= 3; ++c) t.g.SetCells(c, 1, "gamma");
  t.Open(1, 1);
  EXPECT_EQ(t.set.DetailPickerDropDown()->ItemIndex(), 2);
  t.Open(2, 1);
  EXPECT_EQ(t.set.GridDropDown()->ItemIndex(), 2);
  t.Open(3, 1);
  EXPECT_EQ(t.set.ExGridDropDown()->ItemIndex(), 2);
}

// The grid's header and footer look reach every drop-down it shows; its
// component style reaches the drop-downs made so far (a plain look gives them
// the XP style); its colour tones reach the editors made before and after.
TEST(GridDropDownEditors, TheGridsLookStyleAndTonesReachItsEditors) {
  TKindGrid t({edMemoDropDown, edCalculatorDropDown, edEditBtn});
  t.g.ControlLook.DropDownHeader().Caption = "Pick one";
  t.g.ControlLook.DropDownFooter().SetVisible(false);
  t.Open(1, 1);
  TExCustomDropDown* memo = t.set.MemoDropDown();
  ASSERT_TRUE(memo->Visible());
  EXPECT_EQ(memo->DropDownHeader().Caption, "Pick one");
  EXPECT_FALSE(memo->DropDownFooter().Visible());
  t.Key(VK_ESCAPE, 0, 27);
  // A look copied from another grid's brings its header along.
  TExStringGrid other;
  other.ControlLook.DropDownHeader().Caption = "Other";
  t.g.ControlLook.Assign(other.ControlLook);
  EXPECT_EQ(t.g.ControlLook.DropDownHeader().Caption, "Other");

  t.g.SetComponentStyle(tsOffice2007Obsidian);
  EXPECT_EQ(memo->GetComponentStyle(), tsOffice2007Obsidian);
  t.g.SetLook(glStandard);
  EXPECT_EQ(memo->GetComponentStyle(), tsWindowsXP);

  TColorTones tones;
  tones.Background = {0x101010, 0x202020, 0x303030};
  tones.Hover.BrushColor = 0x404040;
  tones.Selected.BrushColor = 0x505050;
  t.g.SetColorTones(tones);
  EXPECT_EQ(memo->BorderColor(), TColor(0x202020));
  // Made after the tones were set: the calculator and the edit with button.
  EXPECT_EQ(t.set.CalculatorDropDown()->BorderColor(), TColor(0x202020));
  TGridEditBtn* e = t.set.BtnEdit();
  EXPECT_EQ(e->Button()->ButtonColor, TColor(0x101010));
  EXPECT_EQ(e->Button()->ButtonColorHot, TColor(0x404040));
  EXPECT_EQ(e->Button()->ButtonColorDown, TColor(0x505050));
  EXPECT_EQ(e->Button()->ButtonBorderColor, TColor(0x202020));
}

TEST(GridDropDownEditors, LeaveKeysOfTheWrappers) {
  TKindGrid t({edMemoDropDown, edNormal}, 5);
  TGridMemoDropDown* d = t.set.MemoDropDown();
  int validations = 0;
  t.g.OnCellValidate = [&](TObject*, int, int, std::string& Value, bool& Valid) {
    ++validations;
    Valid = Value != "bad";
  };
  std::vector<TObject*> keySenders;
  t.g.OnKeyPress = [&](TObject* Sender, TKeyChar&) { keySenders.push_back(Sender); };
  for (int r = 1; r < 5; ++r) t.g.SetCells(1, r, "r" + std::to_string(r));
  // Escape restores the stored text.
  t.Open(1, 2);
  SimType(&t.g, "x");
  EXPECT_EQ(keySenders, std::vector<TObject*>{&t.g});
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Cells(1, 2), "r2");
  // Page Down ends the edit without validation and without moving.
  t.Open(1, 2);
  d->SetEditorValue("paged");
  t.Key(VK_NEXT);
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Cells(1, 2), "paged");
  EXPECT_EQ(t.g.Row(), 2);
  EXPECT_EQ(validations, 0);
  // Up with the list closed commits and moves one row up.
  t.Open(1, 2);
  d->SetEditorValue("up");
  t.Key(VK_UP);
  EXPECT_EQ(t.g.Cells(1, 2), "up");
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(validations, 1);
  // With the list open, Up commits and ends the edit without moving.
  t.Open(1, 2);
  d->ShowDropDown();
  // The list has the keyboard once the window system gave it the activation.
  ASSERT_TRUE(WaitUntil([&] { return d->DropDownForm()->ActiveWindowInside(); }));
  d->SetEditorValue("open");
  uint16_t up = VK_UP;
  d->HandleKeyDown(up, 0);
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Cells(1, 2), "open");
  EXPECT_EQ(t.g.Row(), 2);
  // The window is active again once the list has gone, as a window manager
  // makes it (later than the list's own deactivation on an X server).
  ASSERT_TRUE(WaitActive(&t.g));
  // A refused value stays in the editor, all of it selected.
  t.Open(1, 3);
  d->SetEditorValue("bad");
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_TRUE(d->Visible());
  EXPECT_EQ(d->GetText(), "r3");
  EXPECT_EQ(d->Edit()->SelLength(), 2);
  // Focus going elsewhere ends the edit and writes back.
  d->SetEditorValue("left");
  t.g.SetFocus();
  EXPECT_TRUE(WaitUntil([&] { return !d->Visible(); }));
  EXPECT_EQ(t.g.Cells(1, 3), "left");
}

TEST(GridDropDownEditors, CalculatorEnterStoresTheResultOfThePendingOperation) {
  TKindGrid t({edCalculatorDropDown});
  t.g.SetCells(1, 1, "12");
  t.Open(1, 1);
  TGridCalculatorDropDown* d = t.set.CalculatorDropDown();
  // The keys go to the open calculator.
  d->ShowDropDown();
  ASSERT_TRUE(WaitExposed(d->DropDownForm()));
  SimKey(d->Keypad(), 0, 0, '+');
  SimType(d->Keypad(), "3");
  SimKey(d->Keypad(), VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "15.00");
}

TEST(GridDropDownEditors, ColourPickerKeepsItsKeysWhileOpenAndColoursTheCell) {
  TKindGrid t({edColorPickerDropDown}, 5);
  TGridColorDropDown* d = t.set.ColorPickerDropDown();
  // made with the 16 default colours, once
  EXPECT_EQ(d->Colors().Count(), 16);
  EXPECT_EQ(t.set.ColorPickerDropDown(), d);
  EXPECT_EQ(d->Colors().Count(), 16);
  int validations = 0;
  t.g.OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
  std::vector<std::string> selected;
  t.g.OnColorSelected = [&](TObject*, int ACol, int ARow, TColor& Color, std::string& Value) {
    selected.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
    Color = clBlue;
  };
  t.g.SetColors(1, 2, clRed);
  t.Open(1, 2);
  ASSERT_TRUE(d->Visible());
  EXPECT_EQ(d->SelectedColor(), clRed);
  // Closed: Down ends the edit and moves without validation.
  t.Key(VK_DOWN);
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Row(), 3);
  EXPECT_EQ(validations, 0);
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(t.g.Colors(1, 2), clBlue) << "the event's colour goes into the cell";
  // Open: Up and Down stay in the picker.
  t.Open(1, 2);
  d->ShowDropDown();
  ASSERT_TRUE(WaitExposed(d->DropDownForm()));
  uint16_t down = VK_DOWN;
  d->HandleKeyDown(down, 0);
  EXPECT_TRUE(d->Visible());
  d->HideDropDown(true);
  SimActivate(&t.g);
  d->Edit()->SetFocus();
  // Home ends the edit without moving.
  t.Key(VK_HOME);
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(t.g.Row(), 2);
}

TEST(GridFixedCellEditors, StoreOnFocusLossOnlyAndStayWhileRefused) {
  TKindGrid t({edNormal, edNormal});
  TGridTransEdit* e = t.set.TransEdit();
  bool valid = false;
  std::vector<std::string> done;
  t.g.OnCellValidate = [&](TObject*, int ACol, int ARow, std::string& Value, bool& Valid) {
    Valid = valid;
    done.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + " " + Value);
  };
  t.g.SetCells(2, 0, "Title");
  e->Col = 2;
  e->Row = 0;
  e->SetBounds(100, 0, 80, 20);
  e->SetText("New title");
  e->SetVisible(true);
  e->SetFocus();
  ProcessEvents();
  // Enter stores nothing and types nothing.
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_TRUE(e->Visible());
  EXPECT_EQ(t.g.Cells(2, 0), "Title");
  // Leaving while refused: the editor keeps the focus, the grid goes to the cell.
  t.g.SetFocus();
  ProcessEvents();
  EXPECT_TRUE(e->Visible());
  EXPECT_TRUE(e->Focused());
  EXPECT_EQ(t.g.Cells(2, 0), "Title");
  EXPECT_EQ(done.back(), "2,0 New title");
  valid = true;
  EXPECT_TRUE(e->StopEdit());
  EXPECT_FALSE(e->Visible());
  EXPECT_EQ(t.g.Cells(2, 0), "New title");
  // The combo alike.
  TGridTransCombo* c = t.set.TransCombo();
  c->Col = 1;
  c->Row = 0;
  c->SetText("Other");
  c->SetVisible(true);
  c->SetFocus();
  ProcessEvents();
  t.g.SetFocus();
  ProcessEvents();
  EXPECT_FALSE(c->Visible());
  EXPECT_EQ(t.g.Cells(1, 0), "Other");
}
