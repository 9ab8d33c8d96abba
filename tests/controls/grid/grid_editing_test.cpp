/*
 * Tests for the column grid's cell editors, driven by simulated clicks, keys and typing: the text
 * editor, the pick-list and typing combos, check-box cells, double-click editing, key filtering,
 * modified-row marking, focus loss and Tab handling. Most tests build a RuleTable, click a cell,
 * open editing with F2, Enter or a typed character, and then check the cell text, whether an
 * editor is visible, and the recorded events. Cells are addressed as (column, row). The dialog
 * tests build a grid on a TForm with QosGrid so that form-level Tab, Enter and Escape take part.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "platform/core/locale.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// A rule table as the editors build it: numbering column, a data check box,
// a text column, a pick-only combo, a typing combo and a read-only column.
struct RuleTable {
  // Members are initialised in declaration order, so grid must stay above g, which binds to the
  // object grid owns.
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  // The text of the current cell (RealCol, Row), taken at each OnEditingDone, so tests can compare
  // it with the value that was just committed.
  std::vector<std::string> done;
  // The tests read this only after ProcessEvents.
  int cellDone = 0;
  RuleTable() {
    g.SetColCount(6);
    g.SetRowCount(5);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 520, 200);
    // Check-box cells hold "N" or "Y" as text; the constructor starts them all at "N".
    g.Columns()[1]->SetEditor(edDataCheckBox);
    g.Columns()[3]->SetEditor(edComboList);
    g.Columns()[3]->ComboItems = {"QoS 0", "QoS 1", "QoS 2"};
    g.Columns()[4]->SetEditor(edComboEdit);
    g.Columns()[4]->ComboItems = {"alpha", "beta"};
    // Besides refusing edits, this column is skipped by goTabs movement (see
    // TabWithGoTabsCommitsAndMovesToTheNextCell).
    g.Columns()[5]->ReadOnly = true;
    for (int r = 1; r < 5; ++r) {
      g.SetCells(1, r, "N");
      g.SetCells(2, r, "t" + std::to_string(r));
      g.SetCells(3, r, "QoS 1");
      g.SetCells(5, r, "fixed");
    }
    // The cell is read inside the handler, so it records the value as stored at that moment, not
    // the editor's text.
    g.OnEditingDone = [this](TObject*) { done.push_back(g.Cells(g.RealCol(), g.Row())); };
    g.OnEditCellDone = [this](TObject*, int, int) { ++cellDone; };
    ShowFocused(g);
  }
  void Click(int c, int r) { ClickCell(g, c, r); }
  bool ComboShown() { return g.Combobox()->Visible(); }
};

}  // namespace

TEST(GridTextEditor, EnterCommitsEscapeRestoresAndEditingDoneIsReported) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  t.Click(2, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(g.EditorMode());
  EXPECT_EQ(g.CurrentEditor(), edNormal);
  // F2 leaves the caret after the existing text, so "x" is appended: "t1" becomes "t1x".
  SimType(&g, "x");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(2, 1), "t1x");
  EXPECT_FALSE(g.EditCycleOpen());
  EXPECT_EQ(t.done, (std::vector<std::string>{"t1x"}));
  ProcessEvents();
  EXPECT_EQ(t.cellDone, 1);

  // Typing on the grid opens the editor with the character; Escape brings the old text back.
  SimType(&g, "zz");
  ASSERT_TRUE(g.EditorMode());
  EXPECT_EQ(g.InplaceEditor()->Text(), "zz");
  SimKey(&g, VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(2, 1), "t1x");
}

TEST(GridTextEditor, ValidationCanRejectOrCorrectTheText) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  int calls = 0;
  g.OnCellValidate = [&](TObject*, int ACol, int ARow, std::string& Value, bool& Valid) {
    ++calls;
    EXPECT_EQ(ACol, 2);
    EXPECT_EQ(ARow, 2);
    if (Value == "bad") Valid = false;
    if (Value == "fixme") {
      Value = "fixed";
      Valid = false;
    }
  };
  t.Click(2, 2);
  SimKey(&g, VK_F2);
  // Unchanged text: no validation event.
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(calls, 0);
  SimKey(&g, VK_F2);
  g.InplaceEditor()->SetText("bad");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(g.EditorMode());  // stays open on the cell with the old text
  EXPECT_EQ(g.InplaceEditor()->Text(), "t2");
  EXPECT_EQ(g.Cells(2, 2), "t2");
  g.InplaceEditor()->SetText("fixme");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_TRUE(g.EditorMode());
  EXPECT_EQ(g.InplaceEditor()->Text(), "fixed");
  EXPECT_EQ(g.Cells(2, 2), "fixed");
  // The cell already holds "fixed", so this Enter is an unchanged commit: no validation, and the
  // editor closes.
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(2, 2), "fixed");
}

TEST(GridTextEditor, ReadOnlyAndCheckBoxCellsOpenNoEditor) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  // Column 5 is read-only and column 1 is a check box. In both, F2, typing and Enter must show
  // neither the text editor nor the combo.
  for (int c : {5, 1}) {
    t.Click(c, 3);
    SimKey(&g, VK_F2);
    SimType(&g, "q");
    SimKey(&g, VK_RETURN, 0, U'\r');
    EXPECT_FALSE(g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible()) << c;
    EXPECT_FALSE(t.ComboShown()) << c;
  }
  EXPECT_EQ(g.Cells(5, 3), "fixed");
  EXPECT_EQ(g.Cells(1, 3), "Y");  // the click toggled it; keys did nothing more
}

TEST(GridComboEditor, PickListOpensOnTheCellsItemAndEnterWritesTheChoice) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  // The match with the item list ignores letter case, so "qos 2" opens with item 2 selected.
  g.SetCells(3, 1, "qos 2");  // letter case does not matter
  t.Click(3, 1);
  SimKey(&g, VK_RETURN, 0, U'\r');
  ASSERT_TRUE(t.ComboShown());
  EXPECT_EQ(g.CurrentEditor(), edComboList);
  TGridCombo* cb = g.Combobox();
  int returns = 0;
  // Adding a bool counts only calls whose sender is the combo.
  cb->OnReturnKey = [&](TObject* sender) { returns += sender == cb; };
  EXPECT_EQ(cb->Items().ToVector(), (std::vector<std::string>{"QoS 0", "QoS 1", "QoS 2"}));
  EXPECT_EQ(cb->ItemIndex(), 2);
  SimKey(cb, VK_UP);
  EXPECT_EQ(cb->ItemIndex(), 1);
  SimKey(cb, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(3, 1), "QoS 1");
  EXPECT_EQ(returns, 1);
  EXPECT_EQ(t.done.size(), 1u);
  EXPECT_TRUE(g.Focused());

  // Escape gives the cell its text back.
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.ComboShown());
  // UserSelect changes the choice as a user would. Escape must still restore "QoS 1".
  cb->UserSelect(0);
  SimKey(cb, VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(3, 1), "QoS 1");
}

// The gradient looks show the combo flat and etched, the classic ones not.
TEST(GridComboEditor, FlatAndEtchedInTheGradientLooks) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  // Only the XP and Office2007 looks are expected to give a flat, etched combo.
  for (TGridLook look : {glXP, glClassic, glOffice2007, glStandard}) {
    g.SetLook(look);
    t.Click(3, 1);
    SimKey(&g, VK_F2);
    ASSERT_TRUE(t.ComboShown());
    const bool gradient = look == glXP || look == glOffice2007;
    EXPECT_EQ(g.Combobox()->Flat(), gradient) << look;
    EXPECT_EQ(g.Combobox()->Etched(), gradient) << look;
    SimKey(g.Combobox(), VK_ESCAPE, 0, U'\x1b');
    EXPECT_FALSE(t.ComboShown());
  }
}

TEST(GridComboEditor, UnlistedTextSelectsNoItemUntilOneIsChosen) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  g.SetCells(3, 2, "QoS 9");
  std::vector<std::pair<int, std::string>> changes;
  g.OnComboChange = [&](TObject*, int ACol, int, int AItemIndex, const std::string& ASelection) {
    EXPECT_EQ(ACol, 3);
    changes.push_back({AItemIndex, ASelection});
  };
  t.Click(3, 2);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.ComboShown());
  // "QoS 9" is not in the list, so nothing is selected and opening reports no OnComboChange.
  EXPECT_EQ(g.Combobox()->ItemIndex(), -1);
  EXPECT_TRUE(changes.empty());
  // A choice made in the list is reported; leaving the combo writes it.
  g.Combobox()->UserSelect(2);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, 2);
  // Clicking another cell commits the chosen item and moves the focus there (column 2).
  t.Click(2, 2);
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(3, 2), "QoS 2");
  EXPECT_EQ(g.Col(), 2);
}

TEST(GridComboEditor, TypingComboKeepsAnyTextAndStartsWithTheTypedCharacter) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  t.Click(4, 3);
  SimType(&g, "g");
  ASSERT_TRUE(t.ComboShown());
  EXPECT_EQ(g.CurrentEditor(), edComboEdit);
  TGridCombo* cb = g.Combobox();
  // The typed "g" starts the typing combo. "amma" then gives "gamma", which is kept even though it
  // is not a listed item.
  EXPECT_EQ(cb->Text(), "g");
  SimType(cb, "amma");
  SimKey(cb, VK_RETURN, 0, U'\r');
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(4, 3), "gamma");
  // The typing field opens with its text selected; End goes after it. Down
  // commits and moves one row.
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.ComboShown());
  EXPECT_EQ(cb->Text(), "gamma");
  // All five characters of "gamma" are selected when the combo reopens. End is needed, or typing
  // "!" would replace the text.
  EXPECT_EQ(cb->SelLength(), 5);
  SimKey(cb, VK_END);
  SimType(cb, "!");
  // Down commits "gamma!" and moves from row 3 to row 4.
  SimKey(cb, VK_DOWN);
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(4, 3), "gamma!");
  EXPECT_EQ(g.Row(), 4);
}

TEST(GridCheckBoxCells, ClickAndSpaceToggleAndReportRefusedWhenReadOnly) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  std::vector<std::pair<int, bool>> clicks;
  g.OnCheckBoxClick = [&](TObject*, int, int ARow, bool State) { clicks.push_back({ARow, State}); };
  t.Click(1, 2);
  EXPECT_EQ(g.Cells(1, 2), "Y");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  SimKey(&g, VK_SPACE, 0, U' ');
  EXPECT_EQ(g.Cells(1, 2), "N");
  // Each entry is (row, new state): the click set row 2 to true, and Space set it back to false.
  EXPECT_EQ(clicks, (std::vector<std::pair<int, bool>>{{2, true}, {2, false}}));
  EXPECT_FALSE(g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible());
  g.Columns()[1]->ReadOnly = true;
  // In the read-only column the click does not toggle row 3 and reports nothing. Only
  // CheckAlwaysActive below lets Space change it.
  t.Click(1, 3);
  SimKey(&g, VK_SPACE, 0, U' ');
  EXPECT_EQ(g.Cells(1, 3), "N");
  EXPECT_EQ(clicks.size(), 2u);
  // The control look can keep boxes active on read-only cells.
  g.ControlLook.CheckAlwaysActive = true;
  SimKey(&g, VK_SPACE, 0, U' ');
  EXPECT_EQ(g.Cells(1, 3), "Y");
}

TEST(GridMouse, DoubleClickReportsTheCellAndCanBeTheOnlyWayToEdit) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  std::vector<std::pair<int, int>> dbl;
  // The handler takes (ARow, ACol), so the expected pair for cell (2, 3) is {3, 2}.
  g.OnDblClickCell = [&](TObject*, int ARow, int ACol) { dbl.push_back({ARow, ACol}); };
  g.MouseActions().SetEditOnDblClickOnly(true);
  // With edit-on-double-click-only set, a single click selects the cell but opens no editor.
  t.Click(2, 3);
  EXPECT_FALSE(g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible());
  TRect r = g.CellRect(2, 3);
  SimDblClick(&g, r.Left + 10, r.Top + 5);
  EXPECT_EQ(dbl, (std::vector<std::pair<int, int>>{{3, 2}}));
  ASSERT_TRUE(g.EditorMode());
  EXPECT_TRUE(g.InplaceEditor()->Visible());
  EXPECT_EQ(g.InplaceEditor()->Text(), "t3");
  SimType(&g, "!");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(2, 3), "t3!");
}

TEST(GridTextEditor, KeyPressHandlerAndEditorKindFilterTypedCharacters) {
  // Sets a fixed locale for the loop and clears it when the scope ends, even if an ASSERT returns
  // early. The float cases expect "." as the decimal point under it.
  struct Locale {
    Locale() { plat::SetLocaleOverride({".", ",", "/", ":", "dd/MM/yyyy"}); }
    ~Locale() { plat::ClearLocaleOverride(); }
  } locale;
  struct Case {
    TEditorType kind;
    const char* typed;
    const char* text;
  } cases[] = {{edNormal, "axb", "Ab"}, {edNumeric, "-1a-2", "-12"}, {edPositiveNumeric, "-1a2", "12"},
               {edUpperCase, "xyz", "YZ"},     {edFloat, "-1.2.5-", "-1.25"}, {edPositiveFloat, "-3,4.5", "34.5"}};
  for (const Case& c : cases) {
    // A fresh table for each case, so each editor starts from "t1" replaced by the typed text.
    RuleTable t;
    TExColumnGrid& g = t.g;
    // The window's own filter: no "x", and "a" typed as "A".
    g.OnKeyPress = [](TObject*, TKeyChar& k) {
      if (k == u'x') k = 0;
      if (k == u'a') k = u'A';
    };
    g.OnGetEditorType = [&](TObject*, int ACol, int, TEditorType& e) {
      if (ACol == 2) e = c.kind;
    };
    t.Click(2, 1);
    SimType(&g, c.typed);
    ASSERT_TRUE(g.EditorMode()) << c.typed;
    EXPECT_EQ(g.InplaceEditor()->Text(), c.text) << c.typed;
  }
}

TEST(GridComboEditor, TypingOnAPickListChoosesTheFirstItemWithThatLetter) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  g.Columns()[3]->ComboItems = {"none", "QoS 0", "QoS 1"};
  int changes = 0;
  g.OnComboChange = [&](TObject*, int, int, int, const std::string&) { ++changes; };
  t.Click(3, 4);
  // "q" selects the first item starting with that letter, ignoring case, so "none" is skipped for
  // "QoS 0". This counts as one reported change.
  SimType(&g, "q");
  ASSERT_TRUE(t.ComboShown());
  EXPECT_EQ(g.Combobox()->Text(), "QoS 0");
  EXPECT_EQ(changes, 1);
  SimKey(g.Combobox(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(3, 4), "QoS 0");
}

TEST(GridTextEditor, ChangedTextMarksTheRowModifiedWithItsBar) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  g.ShowModified().SetEnabled(true);
  g.ShowModified().SetColor(RGB(255, 0, 255));
  t.Click(2, 2);
  SimKey(&g, VK_F2);
  // Committing unchanged text must not mark the row.
  SimKey(&g, VK_RETURN, 0, U'\r');  // unchanged: not modified
  EXPECT_FALSE(g.RowModified(2));
  SimKey(&g, VK_F2);
  SimType(&g, "+");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_TRUE(g.RowModified(2));
  TBitmap bmp;
  g.PaintTo(bmp);
  TRect r = g.CellRect(0, 2);
  // Three pixels inside the right edge of the numbering cell, at mid-row: row 2 shows the bar
  // colour and row 3, unedited, does not.
  EXPECT_EQ(bmp.Pixel(r.Right - 3, (r.Top + r.Bottom) / 2), RGB(255, 0, 255));
  r = g.CellRect(0, 3);
  EXPECT_NE(bmp.Pixel(r.Right - 3, (r.Top + r.Bottom) / 2), RGB(255, 0, 255));
  // A toggled check box marks its row too.
  t.Click(1, 3);
  EXPECT_TRUE(g.RowModified(3));
}

TEST(GridTextEditor, FocusToAnotherControlValidatesAndEndsTheEdit) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  // A tab-stop control that can take the focus away from the grid.
  TCustomControl other(&g);  // another control of the window
  other.SetTabStop(true);
  other.SetBounds(0, 0, 10, 10);
  other.SetVisible(true);
  int validations = 0;
  g.OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
  t.Click(2, 4);
  SimKey(&g, VK_F2);
  SimType(&g, "?");
  ASSERT_TRUE(g.EditorMode());
  other.SetFocus();
  ProcessEvents();
  // Losing focus validates the typed "t4?" once, writes it, and reports editing done, just like
  // Enter.
  EXPECT_EQ(validations, 1);
  EXPECT_FALSE(g.EditorMode());
  EXPECT_FALSE(g.InplaceEditor()->Visible());
  EXPECT_EQ(g.Cells(2, 4), "t4?");
  EXPECT_EQ(t.done, (std::vector<std::string>{"t4?"}));
}

TEST(GridComboEditor, TabWithGoTabsCommitsAndMovesToTheNextCell) {
  RuleTable t;
  TExColumnGrid& g = t.g;
  g.SetOptions(g.Options() + goTabs);
  t.Click(4, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.ComboShown());
  SimType(g.Combobox(), "q");
  SimKey(g.Combobox(), VK_TAB);
  EXPECT_FALSE(t.ComboShown());
  EXPECT_EQ(g.Cells(4, 1), "q");
  // The read-only last column is no tab stop: the next row's first editable cell is.
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.Row(), 2);
}

// A 5 x 4 column grid on `form` whose column 3 picks a QoS from a list.
static TExColumnGrid* QosGrid(TForm& form) {
  // Built with &form like the buttons and edits. Tests keep only this raw pointer and never delete
  // it.
  auto* g = new TExColumnGrid(&form);
  g->SetColCount(5);
  g->SetRowCount(4);
  g->SetBounds(0, 0, 520, 200);
  g->Columns()[3]->SetEditor(edComboList);
  g->Columns()[3]->ComboItems = {"QoS 0", "QoS 1", "QoS 2"};
  return g;
}

TEST(GridComboEditor, EnterAndEscapeStayWithTheEditorInADialogWithDefaultAndCancelButtons) {
  TForm form;
  form.SetBounds(0, 0, 600, 300);
  auto* ok = new TButton(&form);
  ok->SetDefault(true);
  ok->SetBounds(10, 250, 80, 25);
  auto* cancel = new TButton(&form);
  cancel->SetCancel(true);
  cancel->SetBounds(100, 250, 80, 25);
  auto* edit = new TEdit(&form);
  edit->SetBounds(200, 250, 80, 21);
  std::vector<std::string> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
  cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
  TExColumnGrid* g = QosGrid(form);
  g->Columns()[4]->SetEditor(edComboEdit);
  g->Columns()[4]->ComboItems = {"alpha", "beta"};
  // Down from "QoS 0" must give "QoS 1".
  g->SetCells(3, 1, "QoS 0");
  // Showing, activating and focusing before any key makes the form's default and cancel handling
  // take part.
  form.Show();
  WaitExposed(&form);
  SimActivate(&form);
  g->SetFocus();
  ProcessEvents();

  ClickCell(*g, 3, 1);
  SimKey(g, VK_F2);
  ASSERT_TRUE(g->Combobox()->Visible());
  SimKey(g->Combobox(), VK_DOWN);
  // Enter must commit inside the combo and not click the default button; clicks stays empty.
  SimKey(g->Combobox(), VK_RETURN, 0, U'\r');
  EXPECT_FALSE(g->Combobox()->Visible());
  EXPECT_EQ(g->Cells(3, 1), "QoS 1");
  SimKey(g, VK_F2);
  SimKey(g->Combobox(), VK_DOWN);
  SimKey(g->Combobox(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(g->Combobox()->Visible());
  EXPECT_EQ(g->Cells(3, 1), "QoS 1");
  // The typing combo alike.
  ClickCell(*g, 4, 2);
  // Enter writes "b" exactly; no item such as "beta" is filled in.
  SimType(g, "b");
  ASSERT_TRUE(g->Combobox()->Visible());
  SimKey(g->Combobox(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g->Cells(4, 2), "b");
  SimKey(g, VK_F2);
  SimType(g->Combobox(), "x");
  SimKey(g->Combobox(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_EQ(g->Cells(4, 2), "b");
  EXPECT_TRUE(g->Focused());
  EXPECT_TRUE(clicks.empty());
  // The form's buttons still answer the keys elsewhere.
  edit->SetFocus();
  ProcessEvents();
  // Outside the grid, Enter clicks the default button and Escape the cancel button, in that order.
  SimKey(edit, VK_RETURN, 0, U'\r');
  SimKey(edit, VK_ESCAPE, 0, U'\x1b');
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
}

TEST(GridTextEditor, TabWithoutGoTabsClosesTheEditorWithItsTextAndMovesTheFocusOn) {
  TForm form;
  form.SetBounds(0, 0, 600, 300);
  TExColumnGrid* g = QosGrid(form);
  auto* after = new TEdit(&form);
  after->SetBounds(10, 250, 80, 21);
  ASSERT_FALSE(g->Options().Contains(goTabs));
  form.Show();
  WaitExposed(&form);
  SimActivate(&form);
  g->SetFocus();
  ProcessEvents();

  ClickCell(*g, 2, 1);
  SimType(g, "10");
  ASSERT_TRUE(g->EditorMode());
  // Tab goes to the form, not the grid, so the form's focus movement runs. It closes the editor
  // with "10" and focuses `after`, which then receives "20".
  SimKey(&form, VK_TAB, 0, U'\t');
  ProcessEvents();
  SimType(&form, "20");
  EXPECT_EQ(g->Cells(2, 1), "10");
  EXPECT_FALSE(g->InplaceEditor()->Visible());
  EXPECT_TRUE(after->Focused());
  EXPECT_EQ(after->Text(), "20");

  // Shift+Tab comes back to the grid; a pick-list cell leaves the same way.
  SimKey(&form, VK_TAB, ssShift, U'\t');
  ProcessEvents();
  ASSERT_TRUE(g->Focused());
  g->SetCells(3, 2, "QoS 0");
  ClickCell(*g, 3, 2);
  SimKey(g, VK_F2);
  ASSERT_TRUE(g->Combobox()->Visible());
  // Down sent to the form reaches the open combo, so "QoS 0" becomes "QoS 1" before Tab commits it
  // and leaves the grid.
  SimKey(&form, VK_DOWN);
  SimKey(&form, VK_TAB, 0, U'\t');
  ProcessEvents();
  EXPECT_FALSE(g->Combobox()->Visible());
  EXPECT_EQ(g->Cells(3, 2), "QoS 1");
  EXPECT_TRUE(after->Focused());
}
