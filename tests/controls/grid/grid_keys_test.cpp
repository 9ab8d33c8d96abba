/*
 * Drives a shown TExStringGrid through simulated keys and checks where the current cell, the
 * selection, the editor and the cell texts end up. Most tests build a fresh Keys fixture, pick a
 * few navigation or option settings, focus a cell and then assert on the current cell, the row
 * count or the cell texts. Every normal cell starts as "c:r", so after rows are inserted, deleted
 * or appended a cell's text shows which row it first came from. The last tests call cell hooks
 * directly on an unshown TExStringGrid or TExColumnGrid, without simulated keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "grid_input_support.h"
#include "platform/core/locale.h"
#include "platform/ui/input_sim.h"

namespace {

// A shown grid of one fixed row and column, four normal columns and five
// normal rows, with texts "c:r" in its normal cells.
struct Keys {
  // grid is declared before g, so g binds to the object grid already owns.
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  explicit Keys(TGridOptions extra = {}) {
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 500, 250);
    g.SetOptions(g.Options() + extra);
    for (int c = 1; c < 5; ++c)
      for (int r = 1; r < 6; ++r) g.SetCells(c, r, std::to_string(c) + ":" + std::to_string(r));
    ShowFocused(g);
  }
  TGridCoord At() const { return TGridCoord{g.Col(), g.Row()}; }
  // The editor counts as shown only when editor mode is on and the in-place editor both exists and
  // is visible.
  bool EditorShown() const { return g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible(); }
};

}  // namespace

TEST(GridKeys, HomeAndEndFollowTheirMode) {
  struct Case {
    THomeEndAction mode;
    uint16_t key;
    TShiftState shift;
    TGridCoord from, to;
  };
  const std::vector<Case> cases = {
      {heFirstLastColumn, VK_HOME, 0, {3, 3}, {1, 3}},      {heFirstLastColumn, VK_END, 0, {2, 3}, {4, 3}},
      {heFirstLastColumn, VK_HOME, ssCtrl, {3, 4}, {1, 1}}, {heFirstLastRow, VK_HOME, 0, {3, 4}, {3, 1}},
      {heFirstLastRow, VK_END, 0, {3, 2}, {3, 5}},          {heFirstLastCell, VK_HOME, 0, {3, 4}, {1, 1}},
      {heFirstLastCell, VK_END, 0, {2, 2}, {4, 5}},
  };
  // Each case gets a fresh fixture, so the moves never pile up from one case to the next.
  for (const Case& k : cases) {
    Keys t;
    std::vector<uint16_t> heard;
    t.g.OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) { heard.push_back(key); };
    t.g.Navigation().SetHomeEndKey(k.mode);
    t.g.FocusCell(k.from.X, k.from.Y);
    // With heFirstLastColumn, Ctrl+Home goes to the first normal cell (1,1) rather than only the
    // row's first column.
    SimKey(&t.g, k.key, k.shift);
    EXPECT_EQ(t.At().X, k.to.X) << int(k.mode) << " key " << k.key;
    EXPECT_EQ(t.At().Y, k.to.Y) << int(k.mode) << " key " << k.key;
    // OnKeyDown hears the key exactly once, whichever mode handles it.
    EXPECT_EQ(heard, std::vector<uint16_t>{k.key});
  }
  // Shift+Home by rows selects whole rows up to the first normal row.
  Keys t(TGridOptions{goRangeSelect});
  t.g.Navigation().SetHomeEndKey(heFirstLastRow);
  t.g.FocusCell(2, 4);
  // Shift+Home from (2,4) with row mode selects every normal column, 1 to 4, of rows 1 to 4.
  SimKey(&t.g, VK_HOME, ssShift);
  const TGridRect s = t.g.Selection();
  EXPECT_EQ(s.Left, 1);
  EXPECT_EQ(s.Right, 4);
  EXPECT_EQ(s.Top, 1);
  EXPECT_EQ(s.Bottom, 4);
}

TEST(GridKeys, SpaceTogglesADataCheckBoxWithoutAnEditor) {
  Keys t(TGridOptions{goEditing});
  t.g.SetCells(2, 3, "N");
  t.g.AddCheckBox(2, 3, false, true);
  std::vector<bool> clicks;
  t.g.OnCheckBoxClick = [&](TObject*, int, int, bool state) { clicks.push_back(state); };
  t.g.FocusCell(2, 3);
  // Space toggles the check box straight away: the first press checks it and the second unchecks
  // it, with no editor opened.
  SimKey(&t.g, VK_SPACE, 0, U' ');
  EXPECT_EQ(clicks, std::vector<bool>{true});
  EXPECT_FALSE(t.EditorShown());
  SimKey(&t.g, VK_SPACE, 0, U' ');
  EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
  EXPECT_FALSE(t.EditorShown());
}

TEST(GridKeys, EnterReachesOnKeyPressBeforeTheEditor) {
  Keys t(TGridOptions{goEditing});
  bool drop = true;
  int heard = 0;
  t.g.OnKeyPress = [&](TObject*, TKeyChar& k) {
    if (k != 13) return;
    ++heard;
    // Setting the key to 0 swallows Enter, so neither an editor opens nor the row moves.
    if (drop) k = 0;
  };
  t.g.FocusCell(2, 2);
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(t.EditorShown());
  EXPECT_EQ(t.At().Y, 2);
  drop = false;
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(heard, 2);
  EXPECT_TRUE(t.EditorShown());
  // A read-only cell takes no editor; its Enter still reaches OnKeyPress.
  SimKey(&t.g, VK_ESCAPE, 0, 27);
  t.g.OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(heard, 3);
  EXPECT_FALSE(t.EditorShown());
}

TEST(GridKeys, EnterInTheEditorStaysUnlessItAdvancesAndTabMoves) {
  Keys t(TGridOptions{goEditing} + goTabs);
  t.g.FocusCell(2, 2);
  SimKey(&t.g, VK_F2);
  ASSERT_TRUE(t.EditorShown());
  SimType(&t.g, "x");
  // The editor starts with the cell's text, so the typed x is appended, and Enter commits without
  // leaving (2,2).
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(2, 2), "2:2x");
  EXPECT_EQ(t.At().X, 2);
  EXPECT_EQ(t.At().Y, 2);
  EXPECT_FALSE(t.EditorShown());
  // Tab from the editor moves on and opens the next cell's editor.
  SimKey(&t.g, VK_F2);
  SimKey(&t.g, VK_TAB, 0, U'\t');
  EXPECT_EQ(t.At().X, 3);
  EXPECT_TRUE(t.EditorShown());
  // With the Enter advance on, Enter in the editor moves to the next cell.
  t.g.Navigation().SetAdvanceOnEnter(true);
  // The editor opened by the Tab is still on column 3, so this Enter goes on from there to column
  // 4.
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.At().X, 4);
  EXPECT_EQ(t.At().Y, 2);
}

// With the automatic advance, the character that fills the edit limit moves
// on to the next cell as Enter would; without it the editor stays full.
TEST(GridKeys, TypingToTheEditLimitAdvancesWithTheAutomaticAdvance) {
  for (const bool automatic : {false, true}) {
    Keys t(TGridOptions{goEditing});
    t.g.MaxEditLength = 3;
    t.g.Navigation().SetAdvanceOnEnter(true);
    t.g.Navigation().SetAdvanceAuto(automatic);
    t.g.SetCells(2, 2, "");
    t.g.FocusCell(2, 2);
    SimKey(&t.g, VK_F2);
    ASSERT_TRUE(t.EditorShown());
    // "ab" stays under MaxEditLength of 3, so the current cell must still be column 2.
    SimType(t.g.InplaceEditor()->Widget(), "ab");
    EXPECT_EQ(t.At().X, 2) << automatic;
    // The third character fills the limit: it is committed in both runs, and only the automatic
    // advance moves on to column 3.
    SimType(t.g.InplaceEditor()->Widget(), "c");
    EXPECT_EQ(t.g.Cells(2, 2), "abc") << automatic;
    EXPECT_EQ(t.At().X, automatic ? 3 : 2) << automatic;
    EXPECT_EQ(t.At().Y, 2) << automatic;
  }
}

TEST(GridKeys, TabWrapsAndAppendsRowsAsTheOptionsSay) {
  {
    Keys t(TGridOptions{goTabs});
    t.g.FocusCell(4, 5);
    // Tab from the last normal cell (4,5) wraps to (1,1) without adding a row.
    SimKey(&t.g, VK_TAB);
    EXPECT_EQ(t.At().X, 1);
    EXPECT_EQ(t.At().Y, 1);
    EXPECT_EQ(t.g.RowCount(), 6);
    // Shift+Tab on the first cell goes to the last normal cell.
    SimKey(&t.g, VK_TAB, ssShift);
    EXPECT_EQ(t.At().X, 4);
    EXPECT_EQ(t.At().Y, 5);
    // Two Tabs from (4,5) go first to (1,1) and then to (2,1).
    SimKey(&t.g, VK_TAB);
    SimKey(&t.g, VK_TAB);
    EXPECT_EQ(t.At().X, 2);
    EXPECT_EQ(t.At().Y, 1);
  }
  {
    Keys t(TGridOptions{goTabs});
    t.g.Navigation().SetAdvanceInsert(true);
    int added = -1;
    t.g.OnAutoAddRow = [&](TObject*, int r) { added = r; };
    t.g.FocusCell(4, 5);
    // With AdvanceInsert on, Tab from the last cell appends row 6, reports it to OnAutoAddRow and
    // moves to its first column.
    SimKey(&t.g, VK_TAB);
    EXPECT_EQ(t.g.RowCount(), 7);
    EXPECT_EQ(added, 6);
    EXPECT_EQ(t.At().X, 1);
    EXPECT_EQ(t.At().Y, 6);
    // A refusal of OnCanAddRow wraps to the first row instead.
    t.g.OnCanAddRow = [](TObject*, bool& can) { can = false; };
    t.g.FocusCell(4, 6);
    SimKey(&t.g, VK_TAB);
    EXPECT_EQ(t.g.RowCount(), 7);
    EXPECT_EQ(t.At().Y, 1);
  }
}

TEST(GridKeys, TabStopsAfterOneRoundWhenNoCellMayBeEdited) {
  Keys t(TGridOptions{goTabs} + goEditing);
  t.g.FocusCell(2, 2);
  t.g.OnCanEditCell = [](TObject*, int, int, bool& can) { can = false; };
  // With no cell editable, the Tab search must end after one round without opening an editor.
  SimKey(&t.g, VK_TAB);
  EXPECT_FALSE(t.EditorShown());
  // The Enter advance that passes over read-only cells stops as well.
  t.g.Navigation().SetAdvanceSkipReadOnlyCells(true);
  t.g.AdvanceToNextCell(2, 2, true, true, true, false, true);
  EXPECT_FALSE(t.EditorShown());
}

TEST(GridKeys, InsertAndDeleteRowKeys) {
  Keys t;
  t.g.Navigation().SetAllowInsertRow(true);
  t.g.Navigation().SetAllowDeleteRow(true);
  t.g.FocusCell(2, 3);
  // Inserting at row 3 places the empty row before it, so the old "2:3" moves down to row 4.
  SimKey(&t.g, VK_INSERT);
  EXPECT_EQ(t.g.RowCount(), 7);
  EXPECT_EQ(t.g.Cells(2, 3), "");
  EXPECT_EQ(t.g.Cells(2, 4), "2:3");
  EXPECT_TRUE(t.g.GridModified());
  t.g.Navigation().SetInsertPosition(pInsertAfter);
  // Row 6 now holds "2:5", and with pInsertAfter the new empty row goes after it, as row 7.
  t.g.FocusCell(2, 6);
  SimKey(&t.g, VK_INSERT);
  EXPECT_EQ(t.g.RowCount(), 8);
  EXPECT_EQ(t.g.Cells(2, 6), "2:5");
  EXPECT_EQ(t.g.Cells(2, 7), "");
  // Delete asks OnCanDeleteRow first.
  bool allow = false;
  t.g.OnCanDeleteRow = [&](TObject*, int, bool& can) { can = allow; };
  t.g.FocusCell(2, 4);
  SimKey(&t.g, VK_DELETE);
  EXPECT_EQ(t.g.RowCount(), 8);
  allow = true;
  // Deleting row 4 removes the former "2:3" row, so row 4 then holds "2:4", first inserted at row
  // 5.
  SimKey(&t.g, VK_DELETE);
  EXPECT_EQ(t.g.RowCount(), 7);
  EXPECT_EQ(t.g.Cells(2, 4), "2:4");
}

TEST(GridKeys, CtrlASelectsAllOnlyWithRangeOrRowSelect) {
  Keys t;
  t.g.SetOptions(t.g.Options() - goRangeSelect);
  t.g.FocusCell(2, 2);
  // Without goRangeSelect, Ctrl+A leaves the selection on the single current cell (2,2).
  SimKey(&t.g, 'A', ssCtrl);
  EXPECT_EQ(t.g.Selection().Right, 2);
  EXPECT_EQ(t.g.Selection().Bottom, 2);
  Keys r(TGridOptions{goRangeSelect});  // the framework's default
  int changes = 0;
  TGridRect told{};
  // The handler's parameters are left, top, right and bottom; the last selection it is given must
  // match the grid's own.
  r.g.OnSelectionChanged = [&](TObject*, int l, int t, int rr, int b) {
    ++changes;
    told = {l, t, rr, b};
  };
  r.g.FocusCell(2, 2);
  SimKey(&r.g, 'A', ssCtrl);
  const TGridRect s = r.g.Selection();
  EXPECT_EQ(s.Left, 1);
  EXPECT_EQ(s.Top, 1);
  EXPECT_EQ(s.Right, 4);
  EXPECT_EQ(s.Bottom, 5);
  EXPECT_GE(changes, 1);
  EXPECT_TRUE(told == s);
}

TEST(GridKeys, CursorWrapsAndAppendsOnArrowDown) {
  struct Case {
    TCursorAdvance mode;
    uint16_t key;
    TGridCoord from, to;
  };
  // caLoop wraps within the row or column; caSnake goes on to the next or previous row, except at
  // the last row, where it wraps within row 5; caDefault stays at the edge.
  const std::vector<Case> cases = {
      {caLoop, VK_RIGHT, {4, 2}, {1, 2}},  {caSnake, VK_RIGHT, {4, 2}, {1, 3}},
      {caSnake, VK_RIGHT, {4, 5}, {1, 5}}, {caLoop, VK_LEFT, {1, 3}, {4, 3}},
      {caSnake, VK_LEFT, {1, 3}, {4, 2}},  {caLoop, VK_DOWN, {2, 5}, {2, 1}},
      {caSnake, VK_UP, {3, 1}, {2, 5}},    {caDefault, VK_RIGHT, {4, 2}, {4, 2}},
  };
  for (const Case& k : cases) {
    Keys t;
    t.g.Navigation().SetCursorAdvance(k.mode);
    t.g.FocusCell(k.from.X, k.from.Y);
    SimKey(&t.g, k.key);
    EXPECT_EQ(t.At().X, k.to.X) << int(k.mode) << " key " << k.key;
    EXPECT_EQ(t.At().Y, k.to.Y) << int(k.mode) << " key " << k.key;
  }
  Keys t;
  t.g.Navigation().SetAppendOnArrowDown(true);
  t.g.FocusCell(2, 5);
  // Down from the last row with AppendOnArrowDown adds row 6, empty, and moves onto it.
  SimKey(&t.g, VK_DOWN);
  EXPECT_EQ(t.g.RowCount(), 7);
  EXPECT_EQ(t.At().Y, 6);
  EXPECT_EQ(t.g.Cells(2, 6), "");
}

TEST(GridKeys, KeypadDecimalTypesTheLocaleSeparator) {
  Keys t(TGridOptions{goEditing});
  t.g.ExcelStyleDecimalSeparator = true;
  t.g.SetCells(2, 2, "");
  t.g.FocusCell(2, 2);
  SimKey(&t.g, '1', 0, U'1');
  // The keypad's decimal key, typed as '.', goes into the cell as the locale's separator.
  SimKey(&t.g, VK_DECIMAL, 0, U'.');
  SimKey(&t.g, '5', 0, U'5');
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(2, 2), std::string("1") + GridDecimalSeparator() + "5");
}

// Footer rows and fixed right columns are fixed: a click does not reach
// them and typing there edits nothing.
TEST(GridKeys, FooterRowsAndFixedRightColumnsTakeNoCursor) {
  Keys t(TGridOptions{goEditing});
  t.g.SetFixedFooters(1);
  t.g.SetFixedRightCols(1);
  // One footer row makes row 5 fixed and one fixed right column makes column 4 fixed, while (3,4)
  // stays normal.
  EXPECT_TRUE(t.g.IsFixed(2, 5));
  EXPECT_TRUE(t.g.IsFixed(4, 2));
  EXPECT_FALSE(t.g.IsFixed(3, 4));
  t.g.FocusCell(2, 2);
  ClickCell(t.g, 2, 5);
  ClickCell(t.g, 4, 3);
  EXPECT_EQ(t.At().X, 2);
  EXPECT_EQ(t.At().Y, 2);
  SimType(&t.g, "z");
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  // The footer and fixed-right cells keep their texts after the typing and Enter.
  EXPECT_EQ(t.g.Cells(2, 5), "2:5");
  EXPECT_EQ(t.g.Cells(4, 3), "4:3");
}

// The text editor leaves the cell's right and bottom grid line showing.
TEST(GridKeys, TheTextEditorLeavesTheGridLineOfItsCell) {
  Keys t(TGridOptions{goEditing});
  t.g.FocusCell(2, 2);
  SimKey(&t.g, VK_F2);
  ASSERT_TRUE(t.EditorShown());
  const TRect cell = t.g.CellRect(2, 2), ed = t.g.InplaceEditor()->BoundsRect();
  EXPECT_EQ(ed.Left, cell.Left);
  EXPECT_EQ(ed.Top, cell.Top);
  // The editor starts at the cell's corner and is one pixel narrower and shorter than the cell.
  EXPECT_EQ(ed.Width(), cell.Width() - 1);
  EXPECT_EQ(ed.Height(), cell.Height() - 1);
}

// Only the keypad's key is replaced, also after it was typed once.
TEST(GridKeys, TheMainKeyboardsPointStaysAPointAfterTheKeypadsKey) {
  plat::LocaleSettings comma;
  comma.decimal_separator = ",";
  comma.thousand_separator = ".";
  plat::SetLocaleOverride(comma);
  Keys t(TGridOptions{goEditing});
  t.g.ExcelStyleDecimalSeparator = true;
  t.g.SetCells(2, 2, "");
  t.g.FocusCell(2, 2);
  // Under the comma locale, the keypad's '.' becomes ',' while both main-keyboard points stay '.',
  // giving ".,.".
  SimType(&t.g, ".");  // the main keyboard's key has no key code
  SimKey(&t.g, VK_DECIMAL, 0, U'.');
  SimType(&t.g, ".");
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  // The override is dropped before the check, so a failed expectation does not leave the comma
  // locale to later tests.
  plat::ClearLocaleOverride();
  EXPECT_EQ(t.g.Cells(2, 2), ".,.");
}

TEST(GridKeys, AlwaysEditOpensTheEditorWhenTheGridGetsTheFocus) {
  Keys t(TGridOptions{goEditing});
  t.g.Navigation().SetAlwaysEdit(true);
  TCustomControl other(&t.g);  // another control of the window
  other.SetTabStop(true);
  other.SetBounds(480, 230, 10, 10);
  other.SetVisible(true);
  t.g.FocusCell(3, 3);
  other.SetFocus();
  ProcessEvents();
  t.g.SetFocus();
  ProcessEvents();
  // Taking the focus back from the other control opens the editor at (3,3) without F2.
  EXPECT_TRUE(t.EditorShown());
  // An arrow key leaves the cell and the release opens the next cell's editor.
  SimKey(&t.g, VK_DOWN);
  EXPECT_EQ(t.At().Y, 4);
  EXPECT_TRUE(t.EditorShown());
}

TEST(GridKeys, DisjunctCellsBySpace) {
  Keys t;
  t.g.MouseActions().SetDisjunctCellSelect(true);
  t.g.FocusCell(2, 3);
  SimKey(&t.g, VK_SPACE, 0, U' ');
  EXPECT_EQ(t.g.SelectedCellsCount(), 1);
  EXPECT_TRUE(t.g.SelectedCells(2, 3));
  // Space adds the current cell to the disjunct selection, and Ctrl+Space takes it out again,
  // leaving none.
  SimKey(&t.g, VK_SPACE, ssCtrl, U' ');
  EXPECT_EQ(t.g.SelectedCellsCount(), 0);
}

TEST(GridKeys, ComboObjectsGivenWithTheItemsAreReported) {
  Keys t(TGridOptions{goEditing});
  TObject first, second;
  // The combo list is rebuilt on each editor request, with an object paired to each string.
  t.g.OnGetEditorType = [&](TObject*, int, int, TEditorType& e) {
    e = edComboList;
    t.g.ClearComboString();
    t.g.AddComboStringObject("one", &first);
    t.g.AddComboStringObject("two", &second);
  };
  std::vector<void*> objects;
  t.g.OnComboObjectChange = [&](TObject*, int, int, int, const std::string&, void* o) {
    objects.push_back(o);
  };
  t.g.SetCells(2, 2, "one");
  t.g.FocusCell(2, 2);
  SimKey(&t.g, VK_F2);
  ASSERT_TRUE(t.g.Combobox()->Visible());
  // Down in the combo moves from "one" to "two" and reports that item's object.
  SimKey(t.g.Combobox(), VK_DOWN);
  EXPECT_EQ(objects, std::vector<void*>{&second});
  // Removing "one" also drops its object, so the objects stay in step with the strings.
  EXPECT_TRUE(t.g.RemoveComboString("one"));
  EXPECT_EQ(t.g.EditState().ComboObjects, std::vector<void*>{&second});
}

TEST(GridKeys, CursorWalksOutOfTheEditorAtTheTextEnds) {
  Keys t(TGridOptions{goEditing});
  t.g.Navigation().SetCursorWalkEditor(true);
  // With EditSelectAll off the caret starts at the end of the text, so the typed x is appended and
  // Right walks out at once.
  t.g.Navigation().SetEditSelectAll(false);
  t.g.FocusCell(2, 2);
  SimKey(&t.g, VK_F2);
  ASSERT_TRUE(t.EditorShown());
  SimType(&t.g, "x");
  SimKey(&t.g, VK_RIGHT);
  EXPECT_EQ(t.g.Cells(2, 2), "2:2x");
  EXPECT_EQ(t.At().X, 3);
  EXPECT_TRUE(t.EditorShown());
  // Left inside the text moves the caret; at its start it walks back.
  SimKey(&t.g, VK_LEFT);
  EXPECT_EQ(t.At().X, 3);
  SimKey(&t.g, VK_HOME);
  // Home puts the caret at the start, where Left walks back to column 2 with the editor still
  // open.
  SimKey(&t.g, VK_LEFT);
  EXPECT_EQ(t.At().X, 2);
  EXPECT_TRUE(t.EditorShown());
}

TEST(GridWideText, ValidationAcceptsCorrectsOrRestores) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  struct Case {
    bool valid;
    // An empty corrected text means the handler leaves the value as it is.
    std::u16string corrected;  // empty: the handler leaves the value
    std::u16string cell;
    int changes;
  };
  const std::vector<Case> cases = {
      {true, u"", u"abc", 1}, {true, u"ABC", u"ABC", 1}, {false, u"", u"ab", 0}, {false, u"a", u"a", 0}};
  for (const Case& k : cases) {
    // Each case resets the cell to "ab" and stores it as the old value before "abc" is validated.
    g.SetCells(1, 1, EncodeWideText(u"ab"));
    g.FocusCell(1, 1);
    g.StoreOldCellValue(1, 1);
    int changes = 0;
    g.OnCellsChanged = [&](TObject*, const TGridRect&) { ++changes; };
    g.OnCellValidateWide = [&](TObject*, int, int, std::u16string& v, bool& ok) {
      if (!k.corrected.empty()) v = k.corrected;
      ok = k.valid;
    };
    // Valid: the value, corrected or not, is stored with one change. Invalid: the cell goes back
    // to "ab", unless the handler corrected the value, which is then kept ("a"), with no change in
    // either case.
    EXPECT_EQ(g.ValidateCellWide(u"abc"), k.valid);
    EXPECT_EQ(g.WideCells(1, 1), k.cell);
    EXPECT_EQ(changes, k.changes);
    EXPECT_TRUE(g.GridModified());
  }
}

TEST(GridCellHooks, EllipsisValueAndPasswordCells) {
  TExColumnGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.Columns()[2]->SetPassword(true);
  EXPECT_TRUE(g.CellIsPassword(2, 1));
  EXPECT_FALSE(g.CellIsPassword(1, 1));
  // The handler's last int is the column; it marks column 1's cells as password cells.
  g.OnIsPasswordCell = [](TObject*, int, int ACol, bool& is) { is = ACol == 1; };
  EXPECT_TRUE(g.CellIsPassword(1, 1));
  // With no OnEllipsClick handler, the text comes back unchanged.
  EXPECT_EQ(g.DoEllipsClick("a"), "a");
  g.FocusCell(2, 2);
  g.OnEllipsClick = [](TObject*, int ACol, int ARow, std::string& s) {
    s += std::to_string(ACol) + std::to_string(ARow);
  };
  // The handler is given the focused cell (2,2) and appends "22".
  EXPECT_EQ(g.DoEllipsClick("a"), "a22");
}
