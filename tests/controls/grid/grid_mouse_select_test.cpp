// Selecting with the mouse as a person does it on a shown grid: dragging over
// row and column titles, the corner, disjunct rows and columns, the grip that
// resizes and fills the selection, the enhanced column and row move, the
// in-cell scroll bar and the start of a drag out of the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/parts/no_active_form.h"
#include "grid_input_support.h"
#include "platform/ui/input_sim.h"

namespace {

// Six columns of 60 pixels and twelve rows, one fixed row and column.
struct Table {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  explicit Table(int rows = 12) {
    g.SetColCount(6);
    g.SetRowCount(rows);
    g.SetDefaultColWidth(60);
    g.SetDefaultRowHeight(20);
    g.SetBounds(0, 0, 400, 300);
    for (int c = 0; c < 6; ++c) g.SetCells(c, 0, "T" + std::to_string(c));
    for (int r = 1; r < rows; ++r) g.SetCells(0, r, std::to_string(r));
    ShowFocused(g);
  }
  TPoint Mid(int c, int r) const {
    const TRect rc = g.CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  void Move(int c, int r, TShiftState s = 0) {
    const TPoint p = Mid(c, r);
    SimMouseMove(&g, p.X, p.Y, s);
  }
  void Down(int c, int r, TShiftState s = 0) {
    const TPoint p = Mid(c, r);
    SimMouseDown(&g, mbLeft, p.X, p.Y, s);
  }
  void Up(int c, int r, TShiftState s = 0) {
    const TPoint p = Mid(c, r);
    SimMouseUp(&g, mbLeft, p.X, p.Y, s);
  }
  // The pointer comes to a cell, presses, moves over the others and lets go.
  void Drag(const std::vector<TGridCoord>& path, TShiftState s = 0) {
    Move(path.front().X, path.front().Y, s);
    Down(path.front().X, path.front().Y, s);
    for (size_t i = 1; i < path.size(); ++i) Move(path[i].X, path[i].Y, s | ssLeft);
    Up(path.back().X, path.back().Y, s);
  }
  std::vector<int> SelectedRows() {
    std::vector<int> v;
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.RowSelect(r)) v.push_back(r);
    return v;
  }
  std::vector<int> SelectedCols() {
    std::vector<int> v;
    for (int c = 1; c < g.ColCount(); ++c)
      if (g.ColSelect(c)) v.push_back(c);
    return v;
  }
};

std::string Sel(const TGridRect& s) {
  return std::to_string(s.Left) + "," + std::to_string(s.Top) + "-" + std::to_string(s.Right) + "," +
         std::to_string(s.Bottom);
}

}  // namespace

TEST(GridMouseSelect, DraggingOverRowTitlesSelectsWholeRows) {
  struct Case {
    std::vector<int> path;  // rows of the title column the pointer goes through
    TShiftState shift;
    std::string selection;
  };
  const Case cases[] = {
      {{5, 4, 3, 2}, 0, "1,2-5,5"},
      {{5, 4, 3, 2, 1, 0}, 0, "1,1-5,5"},  // above the first normal row it stops there
      {{2, 3, 6}, 0, "1,2-5,6"},
      {{7}, 0, "1,7-5,7"},
      {{8}, ssShift, "1,3-5,8"},  // Shift: from the top of the old selection
  };
  for (const Case& k : cases) {
    Table t;
    t.g.MouseActions().SetRowSelect(true);
    t.g.SetSelection({2, 3, 3, 4});
    std::vector<TGridCoord> path;
    for (int r : k.path) path.push_back({0, r});
    t.Drag(path, k.shift);
    EXPECT_EQ(Sel(t.g.Selection()), k.selection) << k.path.front() << " to " << k.path.back();
  }
  // Without the row-select action a title press leaves the selection.
  Table t;
  t.g.SetSelection({2, 3, 2, 3});
  t.Drag({{0, 5}, {0, 7}});
  EXPECT_EQ(Sel(t.g.Selection()), "2,3-2,3");
}

TEST(GridMouseSelect, ColumnTitlesAndTheCornerSelectColumnsAndTheGrid) {
  {
    Table t;
    t.g.MouseActions().SetColSelect(true);
    t.Drag({{4, 0}, {3, 0}, {2, 0}});
    EXPECT_EQ(Sel(t.g.Selection()), "2,1-4,11");
    t.Drag({{1, 0}}, ssShift);  // left of the selection: out to its far side
    EXPECT_EQ(Sel(t.g.Selection()), "1,1-4,11");
  }
  {
    Table t;
    int exits = 0;
    t.g.OnExit = [&](TObject*) { ++exits; };
    t.g.MouseActions().SetAllSelect(true);
    t.Drag({{0, 0}});
    EXPECT_EQ(Sel(t.g.Selection()), "1,1-5,11");
    EXPECT_EQ(exits, 1);
  }
}

TEST(GridMouseSelect, DisjunctRowsAndColumnsToggleByClicks) {
  {
    Table t;
    t.g.SetOptions(t.g.Options() + goRowSelect);
    t.g.MouseActions().SetDisjunctRowSelect(true);
    struct Click {
      int row;
      TShiftState shift;
      std::vector<int> rows;
    };
    for (const Click& k :
         {Click{2, 0, {2}}, Click{4, ssCtrl, {2, 4}}, Click{6, ssCtrl, {2, 4, 6}}, Click{4, ssCtrl, {2, 6}},
          Click{3, 0, {3}}, Click{5, ssAlt, {3, 5}}, Click{7, ssShift, {3, 5, 6, 7}}}) {
      t.Drag({{2, k.row}}, k.shift);
      EXPECT_EQ(t.SelectedRows(), k.rows) << "row " << k.row;
    }
  }
  {
    Table t;
    t.g.MouseActions().SetDisjunctColSelect(true);
    struct Click {
      int col;
      TShiftState shift;
      std::vector<int> cols;
    };
    int row = 2;  // a second click on the same spot would be a double-click
    for (const Click& k :
         {Click{1, 0, {1}}, Click{3, ssCtrl, {1, 3}}, Click{3, ssCtrl, {1}}, Click{4, 0, {4}}}) {
      t.Drag({{k.col, row++}}, k.shift);
      EXPECT_EQ(t.SelectedCols(), k.cols) << "column " << k.col;
    }
  }
}

TEST(GridMouseSelect, AReleaseOnAnExpandedNodeSelectsItsGroup) {
  Table t;
  t.g.AddNode(2, 4);
  t.g.Grouping().SetAutoSelectGroup(true);
  t.Drag({{3, 2}});
  EXPECT_EQ(Sel(t.g.Selection()), "1,2-5,5");
  t.g.MouseActions().SetDisjunctRowSelect(true);
  t.Drag({{3, 2}});
  EXPECT_EQ(t.SelectedRows(), (std::vector<int>{2, 3, 4, 5}));
}

TEST(GridMouseSelect, TheGripResizesTheSelectionAndContinuesItsSeries) {
  Table t;
  TGridClipboard clip(t.g);
  t.g.SetSelectionRectangle(true);
  t.g.SetSelectionResizer(true);
  t.g.Navigation().SetAllowSmartClipboard(true);
  t.g.SetOptions(t.g.Options() + goEditing);  // the paste fills only cells that may be edited
  t.g.SetCells(2, 1, "1");
  t.g.SetCells(2, 2, "2");
  t.g.SetSelection({2, 1, 2, 2});
  std::vector<std::string> events;
  t.g.OnSelectionResize = [&](TObject*, const TGridRect& o, const TGridRect& n) {
    events.push_back("resize " + Sel(o) + " " + Sel(n));
  };
  t.g.OnSelectionResized = [&](TObject*, const TGridRect& o, const TGridRect& n) {
    events.push_back("resized " + Sel(o) + " " + Sel(n));
  };
  const TRect last = t.g.CellRect(2, 2);
  // The grip is the last 6 pixels of the bottom-right cell, right and bottom edges outside.
  SimMouseMove(&t.g, last.Right - 7, last.Bottom - 3);
  EXPECT_NE(t.g.MouseSelectMode(), TExStringGrid::msResize);
  SimMouseMove(&t.g, last.Right - 3, last.Bottom - 3);
  EXPECT_EQ(t.g.MouseSelectMode(), TExStringGrid::msResize);
  SimMouseDown(&t.g, mbLeft, last.Right - 3, last.Bottom - 3);
  EXPECT_TRUE(t.g.SelectionResizing());
  EXPECT_EQ(Sel(t.g.Selection()), "2,1-2,2");
  t.Move(2, 3, ssLeft);
  t.Move(2, 5, ssLeft);
  t.Up(2, 5);
  EXPECT_FALSE(t.g.SelectionResizing());
  EXPECT_EQ(Sel(t.g.Selection()), "2,1-2,5");
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(t.g.Cells(2, r), std::to_string(r)) << r;
  EXPECT_EQ(events, (std::vector<std::string>{"resize 2,1-2,2 2,1-2,5", "resized 2,1-2,2 2,1-2,5"}));
}

TEST(GridMouseSelect, AnEnhancedColumnMoveShowsItsPictureAndArrowsAndDropsOnRelease) {
  Table t;
  t.g.SetOptions(t.g.Options() + goColMoving);
  t.g.SetColWidths(2, 70);
  t.g.SetArrowColor(clBlue);
  std::vector<int> moving;
  t.g.OnColumnMoving = [&](TObject*, int c, bool&) { moving.push_back(c); };
  t.Move(2, 0);
  t.Down(2, 0);
  t.Move(3, 0, ssLeft);
  ASSERT_NE(t.g.MovePicture(), nullptr);
  EXPECT_TRUE(t.g.MovePicture()->Visible());
  EXPECT_EQ(t.g.Cursor(), crDrag);
  t.Move(4, 0, ssLeft);
  // The arrows mark the previous drop column's right edge, above and below its title.
  ASSERT_NE(t.g.MoveArrow(0), nullptr);
  EXPECT_TRUE(t.g.MoveArrow(0)->Visible());
  const TRect title = t.g.CellRect(3, 0);
  EXPECT_EQ(t.g.MoveArrow(0)->Left(), t.g.ClientToScreen(TPoint{title.Right - 5, 0}).X);
  EXPECT_EQ(t.g.MoveArrow(1)->Top(), t.g.ClientToScreen(TPoint{0, title.Top - 8}).Y);
  // The arrows take the colour set before they existed, and a new one at once.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.g.MoveArrow(i)->Color(), clBlue) << i;
  t.g.SetArrowColor(clRed);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.g.MoveArrow(i)->Color(), clRed) << i;
  EXPECT_EQ(t.g.ArrowColor(), clRed);
  t.Up(4, 0);
  EXPECT_EQ(moving, (std::vector<int>{3, 4}));
  EXPECT_EQ(t.g.MovePicture(), nullptr);
  EXPECT_FALSE(t.g.MoveArrow(0)->Visible());
  EXPECT_NE(t.g.Cursor(), crDrag);
  EXPECT_EQ(t.g.Cells(4, 0), "T2");
  EXPECT_EQ(t.g.ColWidths(4), 70);
  EXPECT_EQ(t.g.Cells(2, 0), "T3");
}

TEST(GridMouseSelect, RefusedMovesAndDropsLeaveTheColumnsAndRows) {
  struct Case {
    bool rows, refuseMove, refuseDrop;
  };
  for (const Case k : {Case{false, true, false}, Case{false, false, true}, Case{true, true, false},
                       Case{true, false, true}, Case{true, false, false}}) {
    Table t;
    t.g.SetOptions(t.g.Options() + (k.rows ? goRowMoving : goColMoving));
    int moves = 0;
    auto move = [&](TObject*, int, bool& allow) {
      ++moves;
      if (k.refuseMove) allow = false;
    };
    auto moving = [&](TObject*, int, bool& allow) {
      if (k.refuseDrop) allow = false;
    };
    t.g.OnColumnMove = t.g.OnRowMove = move;
    t.g.OnColumnMoving = t.g.OnRowMoving = moving;
    if (k.rows) {
      t.Drag({{0, 2}, {0, 3}, {0, 5}});
    } else {
      t.Drag({{2, 0}, {3, 0}, {4, 0}});
    }
    const bool moved = !k.refuseMove && !k.refuseDrop;
    EXPECT_GE(moves, 1);
    if (k.rows) EXPECT_EQ(t.g.Cells(0, 5), moved ? "2" : "5") << k.refuseMove << k.refuseDrop;
    else EXPECT_EQ(t.g.Cells(4, 0), moved ? "T2" : "T4") << k.refuseMove << k.refuseDrop;
    EXPECT_EQ(t.g.GridState(), gsNormal);
  }
}

TEST(GridMouseSelect, TheInCellScrollBarFollowsThePointer) {
  Table t;
  t.g.AddScrollBar(2, 3, false);
  t.g.SetScrollProp(2, 3, {10, 100});
  t.g.SetScrollPosition(2, 3, 40);
  t.g.AddScrollBar(3, 3, false);
  t.g.SetScrollProp(3, 3, {100, 50});  // all of it seen: no bar
  t.Move(2, 3);
  ASSERT_NE(t.g.CellScrollBar(), nullptr);
  const TControl& bar = *t.g.CellScrollBar();
  const TRect r = t.g.CellRect(2, 3);
  EXPECT_TRUE(bar.Visible());
  EXPECT_EQ(bar.Width(), 17);
  const int line = t.g.GridLineWidth();
  EXPECT_EQ(bar.Left(), r.Right - 17 - line);
  EXPECT_EQ(bar.Top(), r.Top + line);
  EXPECT_EQ(bar.Height(), r.Bottom - r.Top - 2 * line);
  t.Move(3, 3);
  EXPECT_FALSE(bar.Visible());
  t.Move(2, 3);
  EXPECT_TRUE(bar.Visible());
  t.Move(2, 4);
  EXPECT_FALSE(bar.Visible());
}

TEST(GridMouseSelect, ADragOutStartsOnlyAfterThePointerLeavesThePress) {
  Table t;
  bool source = true, allow = true;
  std::vector<std::string> starts;
  t.g.OleDrag.DropSource = [&] { return source; };
  t.g.OleDrag.StartDrag = [&](int r, int c) {
    starts.push_back(std::to_string(c) + ":" + std::to_string(r));
    return allow;
  };
  t.g.SetSelection({2, 2, 3, 3});
  const TPoint p = t.Mid(2, 2);
  SimMouseMove(&t.g, p.X, p.Y);
  SimMouseDown(&t.g, mbLeft, p.X, p.Y);
  SimMouseMove(&t.g, p.X + 3, p.Y + 3, ssLeft);
  EXPECT_TRUE(starts.empty());
  SimMouseMove(&t.g, p.X + 4, p.Y, ssLeft);
  SimMouseMove(&t.g, p.X + 8, p.Y, ssLeft);
  SimMouseUp(&t.g, mbLeft, p.X + 8, p.Y);
  EXPECT_EQ(starts, std::vector<std::string>{"2:2"});
  // A press that never dragged makes the released cell the selection.
  SimMouseDown(&t.g, mbLeft, p.X - 12, p.Y);
  SimMouseUp(&t.g, mbLeft, p.X - 12, p.Y);
  EXPECT_EQ(Sel(t.g.Selection()), "2,2-2,2");
  // A refused drag becomes a range selection.
  allow = false;
  t.g.SetSelection({2, 2, 3, 3});
  t.Down(2, 2);
  t.Move(2, 4, ssLeft);
  t.Move(3, 5, ssLeft);
  t.Up(3, 5);
  EXPECT_EQ(Sel(t.g.Selection()), "2,2-3,5");
  // Off the selection, or without a drop source, the press selects as always.
  starts.clear();
  source = false;
  t.Drag({{4, 6}, {4, 8}});
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(Sel(t.g.Selection()), "4,6-4,8");
}

TEST(GridMouseSelect, PressesOnPartlyShownBorderCells) {
  struct Case {
    bool noScroll, noRange;
    int top;     // the top row after the press on the cut row
    bool range;  // dragging from it selects a range
  };
  for (const Case& k :
       {Case{false, false, 2, true}, Case{true, false, 1, false}, Case{false, true, 2, false}}) {
    Table t(30);
    t.g.SetBounds(0, 0, 400, 290);
    ProcessEvents();
    t.g.MouseActions().SetNoScrollOnPartialRow(k.noScroll);
    t.g.MouseActions().SetNoAutoRangeScroll(k.noRange);
    // The first row below the wholly shown ones is cut by the bottom edge.
    const int cut = t.g.TopRow() + t.g.VisibleRowCount();
    const TRect r = t.g.CellRect(2, cut);
    ASSERT_LT(r.Top + 4, t.g.ClientHeight());
    SimMouseMove(&t.g, r.Left + 20, r.Top + 1);
    SimMouseDown(&t.g, mbLeft, r.Left + 20, r.Top + 1);
    EXPECT_EQ(t.g.TopRow(), k.top) << k.noScroll << k.noRange;
    const TPoint to = t.Mid(3, cut - 1);
    SimMouseMove(&t.g, to.X, to.Y, ssLeft);
    SimMouseUp(&t.g, mbLeft, to.X, to.Y);
    const std::string one = "2," + std::to_string(cut) + "-2," + std::to_string(cut);
    const std::string range = "2," + std::to_string(cut - 1) + "-3," + std::to_string(cut);
    EXPECT_EQ(Sel(t.g.Selection()), k.range ? range : one) << k.noScroll << k.noRange;
  }
}

TEST(GridMouseSelect, AHiddenSelectionStaysHiddenUnderPressesUntilShown) {
  Table t;
  t.g.SetOptions(t.g.Options() + goRangeSelect + goColSizing);
  t.g.SetSelection({2, 2, 2, 2});
  t.g.HideSelection();
  t.Drag({{3, 4}, {4, 5}});
  EXPECT_TRUE(t.g.SelectionHidden());
  EXPECT_FALSE(t.g.SelectedCells(3, 4));
  EXPECT_EQ(t.g.Col(), 2);
  // A title border still sizes its column.
  const TRect title = t.g.CellRect(2, 0);
  DragBy(t.g, title.Right - 1, (title.Top + title.Bottom) / 2, 20, 0);
  EXPECT_EQ(t.g.ColWidths(2), 80);
  EXPECT_TRUE(t.g.SelectionHidden());
  t.g.UnHideSelection();
  t.Drag({{3, 4}, {4, 5}});
  EXPECT_EQ(Sel(t.g.Selection()), "3,4-4,5");
}

TEST(GridMouseSelect, WithoutCellPicturesATitleButtonFollowsARowMove) {
  Table t;
  t.g.SetOptions(t.g.Options() + goRowMoving);
  t.g.OleDrag.ShowCells = [] { return false; };
  t.Move(0, 3);
  t.Down(0, 3);
  t.Move(0, 4, ssLeft);
  ASSERT_NE(t.g.MoveTitleButton(), nullptr);
  const TControl& button = *t.g.MoveTitleButton();
  EXPECT_TRUE(button.Visible());
  EXPECT_EQ(button.Caption(), "3");
  EXPECT_EQ(t.g.MovePicture(), nullptr);
  // The press was in the middle of row 3's title: the button keeps that offset.
  const TRect title = t.g.CellRect(0, 3), row4 = t.g.CellRect(0, 4);
  EXPECT_EQ(button.Top(), t.g.ClientToScreen(TPoint{0, row4.Top}).Y);
  EXPECT_EQ(button.Height(), title.Bottom - title.Top);
  t.Move(0, 6, ssLeft);
  // The arrows stand left and right of row 4's bottom edge, the drop place of the move before.
  ASSERT_NE(t.g.MoveArrow(2), nullptr);
  EXPECT_TRUE(t.g.MoveArrow(2)->Visible());
  EXPECT_EQ(t.g.MoveArrow(3)->Left(), t.g.ClientToScreen(TPoint{row4.Right, 0}).X);
  EXPECT_EQ(t.g.MoveArrow(3)->Top(), t.g.ClientToScreen(TPoint{0, row4.Bottom - 5}).Y);
  t.Up(0, 6);
  EXPECT_FALSE(button.Visible());
  EXPECT_FALSE(t.g.MoveArrow(2)->Visible());
  EXPECT_EQ(t.g.Cells(0, 6), "3");
  EXPECT_EQ(t.g.Cells(0, 3), "4");
}

TEST(GridMouseSelect, DragsNearTheEdgesScrollOrKeepTheLeftColumn) {
  {
    // Row titles dragged to the bottom edge scroll one row per move.
    Table t(40);
    t.g.MouseActions().SetRowSelect(true);
    t.Move(0, 3);
    t.Down(0, 3);
    const int x = t.Mid(0, 3).X;
    for (int i = 0; i < 3; ++i) SimMouseMove(&t.g, x, t.g.Height() - 2, ssLeft);
    EXPECT_EQ(t.g.TopRow(), 4);
    SimMouseUp(&t.g, mbLeft, x, t.g.Height() - 2);
    EXPECT_EQ(t.g.Selection().Top, 3);
    EXPECT_GT(t.g.Selection().Bottom, 12);
  }
  for (const bool keep : {false, true}) {
    // A range dragged past the right edge scrolls, unless the left column is kept.
    Table t;
    t.g.SetColCount(12);
    t.g.Navigation().SetKeepHorizScroll(keep);
    t.Move(2, 3);
    t.Down(2, 3);
    const int y = t.Mid(2, 3).Y;
    for (int i = 0; i < 3; ++i) SimMouseMove(&t.g, t.g.ClientWidth() + 5, y, ssLeft);
    SimMouseUp(&t.g, mbLeft, t.g.ClientWidth() + 5, y);
    EXPECT_EQ(t.g.LeftCol() == 1, keep);
    EXPECT_EQ(t.g.Selection().Right > 6, !keep) << t.g.Selection().Right;
  }
}

TEST(GridMouseSelect, ATitleClickSortsWhereColumnsMoveButADroppedMoveDoesNot) {
  Table t;
  t.g.SetOptions(t.g.Options() + goColMoving);
  t.g.SortSettings.Show = true;
  const char* values[] = {"c", "a", "d", "b"};
  for (int r = 1; r <= 4; ++r) t.g.SetCells(3, r, values[r - 1]);
  t.g.SetRowCount(5);
  int sorts = 0;
  t.g.OnClickSort = [&](TObject*, int) { ++sorts; };
  const TPoint p = t.Mid(3, 0);
  SimMouseMove(&t.g, p.X - 15, p.Y);
  SimClick(&t.g, p.X - 15, p.Y);  // away from the drag's press below: no double-click
  EXPECT_EQ(sorts, 1);
  EXPECT_EQ(t.g.Cells(3, 1), "a");
  t.Drag({{3, 0}, {4, 0}, {5, 0}});
  EXPECT_EQ(sorts, 1);
  EXPECT_EQ(t.g.Cells(5, 0), "T3");
}

TEST(GridMouseSelect, AMovedTitleScrollsTheGridPastItsEdges) {
  Table t;
  t.g.SetColCount(12);
  t.g.SetOptions(t.g.Options() + goColMoving);
  t.Move(2, 0);
  t.Down(2, 0);
  const int y = t.Mid(2, 0).Y;
  for (int i = 0; i < 3; ++i) SimMouseMove(&t.g, t.g.Width() + 5, y, ssLeft);
  EXPECT_EQ(t.g.LeftCol(), 4);
  for (int i = 0; i < 2; ++i) SimMouseMove(&t.g, 10, y, ssLeft);  // over the fixed column
  EXPECT_EQ(t.g.LeftCol(), 2);
  t.Move(5, 0, ssLeft);
  t.Up(5, 0);
  EXPECT_EQ(t.g.Cells(5, 0), "T2");
}

// A selection set with its corners reversed is kept as given and selects
// nothing; what the user selects leftwards or upwards (a drag, Shift+arrows)
// is the block between the corners.
TEST(GridMouseSelect, ReversedCornersSelectNothingButLeftwardSelectionsDo) {
  Table t;
  t.g.SelectCells(3, 1, 1, 2);
  EXPECT_EQ(Sel(t.g.Selection()), "3,1-1,2");
  for (int c = 1; c <= 3; ++c) EXPECT_FALSE(t.g.IsSelected(c, 1)) << c;
  t.g.SetSelection({1, 3, 2, 2});
  EXPECT_FALSE(t.g.IsSelected(1, 2));
  // A drag from right to left and bottom to top.
  t.Drag({{4, 5}, {3, 4}, {2, 3}});
  EXPECT_EQ(Sel(t.g.Selection()), "2,3-4,5");
  EXPECT_TRUE(t.g.IsSelected(3, 4));
  // Shift+Left and Shift+Up from a single cell.
  t.g.FocusCell(3, 3);
  SimKey(&t.g, VK_LEFT, ssShift);
  SimKey(&t.g, VK_UP, ssShift);
  EXPECT_EQ(Sel(t.g.Selection()), "2,2-3,3");
  EXPECT_TRUE(t.g.IsSelected(2, 2));
  // SelectRange takes its corners in either order; the current cell is the second.
  t.g.SelectRange(4, 2, 5, 3);
  EXPECT_EQ(Sel(t.g.Selection()), "2,3-4,5");
  EXPECT_EQ(t.g.Col(), 2);
  EXPECT_EQ(t.g.Row(), 3);
}
