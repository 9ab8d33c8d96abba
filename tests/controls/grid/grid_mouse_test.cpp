#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "grid_input_support.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"

namespace {

// A shown rule-like column grid: a text column, an Enable column of data
// check boxes holding "Y" and "N", and a read-only column.
struct Rules {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  std::vector<std::string> clicks;
  Rules() {
    g.SetColCount(4);
    g.SetRowCount(5);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 400, 200);
    g.SetOptions(g.Options() + goColSizing + goRangeSelect);
    g.Columns()[2]->SetEditor(edDataCheckBox);
    g.Columns()[2]->CheckTrue = "Y";
    g.Columns()[2]->CheckFalse = "N";
    g.Columns()[3]->ReadOnly = true;
    for (int r = 1; r < 5; ++r) {
      g.SetCells(1, r, "rule" + std::to_string(r));
      g.SetCells(2, r, r % 2 ? "Y" : "N");
    }
    g.OnClickCell = [this](TObject*, int r, int c) {
      clicks.push_back(std::to_string(c) + ":" + std::to_string(r));
    };
    ShowFocused(g);
  }
};

}  // namespace

TEST(GridMouse, ClicksSelectToggleAndReport) {
  struct Case {
    int col, row, dx;  // dx: pixels from the cell's left edge (-1: the middle)
    std::string text2_1, clicks;
    TGridCoord current;
  };
  // Row 1 of the Enable column holds "Y".
  const std::vector<Case> cases = {
      {2, 1, -1, "N", "", {2, 1}},     // anywhere in the Enable cell toggles it
      {2, 1, 3, "N", "", {2, 1}},      // also near its edge
      {1, 3, -1, "Y", "1:3", {1, 3}},  // a text cell is selected and reported
      {3, 2, -1, "Y", "3:2", {3, 2}},  // so is a read-only one
      {2, 0, -1, "Y", "2:0", {1, 1}},  // a title cell is reported, nothing moves
      {2, 0, 1, "Y", "", {1, 1}},      // a title border starts sizing: no click
  };
  for (const Case& k : cases) {
    Rules t;
    std::vector<bool> states;
    t.g.OnCheckBoxClick = [&](TObject*, int, int, bool s) { states.push_back(s); };
    const TRect rc = t.g.CellRect(k.col, k.row);
    const int x = k.dx < 0 ? (rc.Left + rc.Right) / 2 : rc.Left + k.dx;
    SimClick(&t.g, x, (rc.Top + rc.Bottom) / 2);
    EXPECT_EQ(t.g.Cells(2, 1), k.text2_1) << k.col << ":" << k.row << " dx " << k.dx;
    EXPECT_EQ(t.clicks.empty() ? "" : t.clicks.front(), k.clicks) << k.col << ":" << k.row << " dx " << k.dx;
    EXPECT_EQ(t.g.Col(), k.current.X) << k.col << ":" << k.row;
    EXPECT_EQ(t.g.Row(), k.current.Y) << k.col << ":" << k.row;
    if (k.text2_1 == "N") {
      EXPECT_EQ(states, std::vector<bool>{false});
    }
    EXPECT_FALSE(t.g.EditorMode() && t.g.InplaceEditor() && t.g.InplaceEditor()->Visible());
  }
}

TEST(GridMouse, ATitleBorderPressSizesTheColumn) {
  Rules t;
  const TRect rc = t.g.CellRect(1, 0);
  DragBy(t.g, rc.Right - 1, (rc.Top + rc.Bottom) / 2, 31, 0);
  EXPECT_NEAR(t.g.ColWidths(1), 80 + 31, 2);
  EXPECT_TRUE(t.clicks.empty());
}

TEST(GridMouse, RefusedClicksDoNothing) {
  Rules t;
  t.g.OnCanClickCell = [](TObject*, int, int, bool& allow) { allow = false; };
  for (TGridCoord c : {TGridCoord{2, 1}, TGridCoord{1, 3}}) ClickCell(t.g, c.X, c.Y);
  EXPECT_EQ(t.g.Cells(2, 1), "Y");
  EXPECT_TRUE(t.clicks.empty());
  EXPECT_EQ(t.g.Row(), 1);
}

TEST(GridMouse, RadioGroupItemsByPosition) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  g.SetDefaultColWidth(150);
  g.SetBounds(0, 0, 500, 200);
  g.SetOptions(g.Options() + goEditing);
  g.ControlLook.SetControlStyle(csClassic);
  g.ControlLook.SetRadioSize(16);
  const std::vector<std::string> items = {"ab", "abcdef"};
  g.AddRadio(1, 1, 1, 0, &items);
  int reported = -1;
  g.OnRadioClick = [&](TObject*, int, int, int idx) { reported = idx; };
  ShowFocused(g);
  TCanvas measure;
  measure.Font = g.GetCellFont(1, 1);
  const int w0 = measure.TextWidth("ab") + 16, w1 = measure.TextWidth("abcdef") + 16;
  const TRect rc = g.CellRect(1, 1);
  const int y = rc.Top + 5;
  struct Case {
    int x, index, reported;
  };
  // The boundaries and the space past the last item select nothing. Neighbouring
  // cases lie far apart, so that no two presses make a double click.
  const std::vector<Case> cases = {{1, 0, 0},      {w0 + w1 - 1, 1, 1}, {w0 - 1, 0, 0}, {w0 + w1 + 5, 0, -1},
                                   {w0 + 1, 1, 1}, {3, 0, 0},           {w0, 0, -1}};
  for (const Case& k : cases) {
    reported = -1;
    SimClick(&g, rc.Left + k.x, y);
    int idx = -1;
    g.GetRadioIdx(1, 1, idx);
    EXPECT_EQ(idx, k.index) << "x " << k.x;
    EXPECT_EQ(reported, k.reported) << "x " << k.x;
    ProcessEvents();
  }
}

TEST(GridMouse, AnchorsOpenOnlyWebAndMailTargets) {
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(5);
  g.SetDefaultColWidth(200);
  g.SetBounds(0, 0, 450, 200);
  const std::vector<std::string> targets = {"http://example.org/a", "mailto:a@b.c", "file:///etc/passwd",
                                            "calc.exe"};
  for (size_t i = 0; i < targets.size(); ++i)
    g.SetCells(1, int(i) + 1, "<a href=\"" + targets[i] + "\">link</a>");
  std::vector<std::string> opened, heard;
  plat::ShellOpenHook shell([&](const std::string& t) {
    opened.push_back(t);
    return true;
  });
  g.OnAnchorClick = [&](TObject*, int, int, const std::string& a, bool&) { heard.push_back(a); };
  ShowFocused(g);
  for (int r = 1; r <= 4; ++r) {
    const TRect rc = g.CellRect(1, r);
    SimClick(&g, rc.Left + 6, rc.Top + 6);
    ProcessEvents();
  }
  EXPECT_EQ(heard, targets);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://example.org/a", "mailto:a@b.c"}));
  // A cell reference jumps inside the grid.
  g.SetCells(1, 1, "<a href=\"cell://R3C1\">go</a>");
  const TRect rc = g.CellRect(1, 1);
  SimClick(&g, rc.Left + 6, rc.Top + 6);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(g.Col(), 1);
}

TEST(GridMouse, ReleaseInTheSortRowSortsAndButtonsClickOnRelease) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.SetBounds(0, 0, 400, 200);
  g.SetDefaultColWidth(80);
  for (int r = 1; r < 4; ++r) g.SetCells(1, r, std::string(1, char('d' - r)));
  g.SortSettings.SetShow(true);
  g.AddButton(2, 2, 40, 16, "Go", haLeft, vaTop);
  int pressed = 0;
  g.OnButtonClick = [&](TObject*, int, int) { ++pressed; };
  ShowFocused(g);
  const TRect title = g.CellRect(1, 0);
  SimClick(&g, title.Left + 20, title.Top + 5);
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_EQ(g.Cells(1, 3), "c");
  SimClick(&g, title.Left + 50, title.Top + 5);
  EXPECT_EQ(g.Cells(1, 1), "c");
  // A press on the button clicks it only when released over it.
  const TRect br = g.GetCellGraphicRect(2, 2);
  const int bx = (br.Left + br.Right) / 2, by = (br.Top + br.Bottom) / 2;
  SimMouseDown(&g, mbLeft, bx, by);
  SimMouseUp(&g, mbLeft, 5, 150);
  EXPECT_EQ(pressed, 0);
  SimClick(&g, 300, 150);
  SimClick(&g, bx, by);
  EXPECT_EQ(pressed, 1);
}

// An expand button is pushed by the press and toggles on a release over it:
// OnExpandClick, then the row takes the height of the new state; a release
// beside it or a press beside the button toggles nothing.
TEST(GridMouse, ExpandButtonsToggleOnReleaseAndSetTheRowHeight) {
  TExStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(4);
  g.SetBounds(0, 0, 400, 200);
  g.SetDefaultColWidth(80);
  g.AddExpand(1, 2, 60);
  const int closedHeight = g.RowHeights(2);
  std::vector<bool> clicks;
  g.OnExpandClick = [&](TObject*, int c, int r, bool e) {
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 2);
    clicks.push_back(e);
  };
  ShowFocused(g);
  const TRect br = g.GetExpandButtonRect(1, 2);
  ASSERT_FALSE(br.IsEmpty());
  const int bx = (br.Left + br.Right) / 2, by = (br.Top + br.Bottom) / 2;
  SimMouseDown(&g, mbLeft, bx, by);
  SimMouseUp(&g, mbLeft, 5, 150);
  EXPECT_TRUE(clicks.empty());
  SimClick(&g, 300, 150);  // not a double-click with the next press
  SimClick(&g, bx, by);
  ASSERT_EQ(clicks, std::vector<bool>{true});
  EXPECT_TRUE(g.GetExpandState(1, 2));
  EXPECT_EQ(g.RowHeights(2), 60);
  const TRect cell = g.CellRect(1, 2);
  SimClick(&g, cell.Right - 3, cell.Bottom - 3);
  EXPECT_EQ(clicks.size(), 1u);
  const TRect br2 = g.GetExpandButtonRect(1, 2);
  SimClick(&g, (br2.Left + br2.Right) / 2, (br2.Top + br2.Bottom) / 2);
  EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
  EXPECT_EQ(g.RowHeights(2), closedHeight);
}

TEST(GridMouse, DisjunctCellsByClicksAndALinkedGridFollows) {
  TExStringGrid g, other;
  for (TExStringGrid* x : {&g, &other}) {
    x->SetColCount(4);
    x->SetRowCount(5);
    x->SetDefaultColWidth(60);
    x->SetBounds(0, 0, 300, 150);
  }
  g.MouseActions().SetDisjunctCellSelect(true);
  g.SyncGrid().SetGrid(&other);
  g.SyncGrid().SetSelectionColumn(true);
  g.SyncGrid().SetSelectionRow(true);
  ShowFocused(g);
  auto press = [&](int c, int r, TShiftState shift) {
    const TRect rc = g.CellRect(c, r);
    SimMouseDown(&g, mbLeft, rc.Left + 10, rc.Top + 5, shift);
    SimMouseUp(&g, mbLeft, rc.Left + 10, rc.Top + 5, shift);
  };
  press(2, 3, 0);
  EXPECT_EQ(other.Col(), 2);
  EXPECT_EQ(other.Row(), 3);
  press(3, 1, ssCtrl);
  EXPECT_EQ(g.SelectedCellsCount(), 2);
  press(2, 3, ssCtrl);  // a Ctrl-click on a listed cell takes it out
  EXPECT_EQ(g.SelectedCellsCount(), 1);
  EXPECT_TRUE(g.SelectedCells(3, 1));
  press(1, 4, 0);  // a plain click replaces the list
  EXPECT_EQ(g.SelectedCellsCount(), 1);
  EXPECT_TRUE(g.SelectedCells(1, 4));
}

// With caret positioning the editor a click opens has its caret where the
// pointer pressed, nothing selected; without it the caret is at the end.
TEST(GridMouse, AClickThatOpensTheEditorPutsTheCaretUnderThePointer) {
  for (const bool positioning : {false, true}) {
    Rules t;
    t.g.SetOptions(t.g.Options() + goEditing);
    t.g.MouseActions().SetDirectEdit(true);
    t.g.MouseActions().SetCaretPositioning(positioning);
    t.g.SetCells(1, 2, "abcdefghij");
    ClickCell(t.g, 1, 2);  // makes the cell current (and may open its editor)
    if (TInplaceEdit* open = t.g.InplaceEditor(); open && open->Visible())
      SimKey(open->Widget(), VK_ESCAPE, 0, 27);
    const TRect r = t.g.CellRect(1, 2);
    SimClick(&t.g, r.Left + 20, (r.Top + r.Bottom) / 2);
    TInplaceEdit* ed = t.g.InplaceEditor();
    ASSERT_TRUE(ed->Visible()) << positioning;
    if (positioning) {
      const TRect b = ed->BoundsRect();
      EXPECT_EQ(ed->SelStart(), ed->CharAtPos(r.Left + 20 - b.Left, (r.Top + r.Bottom) / 2 - b.Top));
      EXPECT_GT(ed->SelStart(), 0);
      EXPECT_LT(ed->SelStart(), 10);
      EXPECT_EQ(ed->SelLength(), 0);
    } else {
      EXPECT_EQ(ed->SelStart(), 10);  // where the grid's opening leaves it
    }
  }
}
