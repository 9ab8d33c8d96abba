// Column and row moves keep sizes, the sort column and a partner grid in
// step; the grid follows its form's size beside the form's own handler.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"

namespace {

std::unique_ptr<TExStringGrid> FiveColumns() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(5);
  g->SetFixedCols(0);
  const int widths[] = {10, 20, 30, 40, 50};
  for (int c = 0; c < 5; ++c) {
    g->SetColWidths(c, widths[c]);
    g->SetCells(c, 0, std::string(1, char('A' + c)));
  }
  return g;
}

std::vector<int> Widths(const TExStringGrid& g) {
  std::vector<int> w;
  for (int c = 0; c < g.ColCount(); ++c) w.push_back(g.ColWidths(c));
  return w;
}

}  // namespace

TEST(GridMoves, EnhancedMovesTakeTheWidthAlong) {
  auto g = FiveColumns();
  // EnhRowColMove is on by default, so the width travels with the column: moving 1 to 3 turns
  // {10,20,30,40,50} into {10,30,40,20,50}, with "B" landing in column 3.
  g->MoveColumn(1, 3);
  EXPECT_EQ(Widths(*g), (std::vector<int>{10, 30, 40, 20, 50}));
  EXPECT_EQ(g->Cells(3, 0), "B");
  // With the flag off, moving back only moves the text: "B" returns to column 1 while every width
  // stays where it was.
  g->EnhRowColMove = false;
  g->MoveColumn(3, 1);
  EXPECT_EQ(Widths(*g), (std::vector<int>{10, 30, 40, 20, 50}));
  EXPECT_EQ(g->Cells(1, 0), "B");
}

TEST(GridMoves, TheSortColumnAndTheCurrentColumnFollow) {
  struct Case {
    int from, to, sort, after;
  };
  // Columns between from and to shift one place towards from, the moved column takes to, and
  // columns outside stay put. For example, 1→4 with sort 4 gives 3, sort 1 gives 4, and 1→3 with
  // sort 4 gives 4.
  for (const Case k : {Case{1, 4, 4, 3}, Case{1, 4, 2, 1}, Case{1, 4, 1, 4}, Case{4, 1, 1, 2},
                       Case{4, 1, 4, 1}, Case{1, 3, 4, 4}}) {
    auto g = FiveColumns();
    g->SortSettings.Column = k.sort;
    g->MoveColumn(k.from, k.to);
    EXPECT_EQ(g->SortSettings.Column, k.after) << k.from << "->" << k.to << " sort " << k.sort;
  }
  auto g = FiveColumns();
  g->SortSettings.IndexShow = true;
  // The sort index on column 3 shifts to 2 with its direction flag kept, and the current column 2
  // shifts to 1 in the same way.
  g->SortIndexes.AddIndex(3, false);
  g->SetCol(2);
  g->MoveColumn(1, 4);
  EXPECT_EQ(g->SortIndexes.SortColumns(0), 2);
  EXPECT_FALSE(g->SortIndexes.SortDirections(0));
  EXPECT_EQ(g->Col(), 1);
}

TEST(GridMoves, EventsUseRealColumnsWhenColumnsAreHidden) {
  auto g = FiveColumns();
  std::vector<std::string> moved;
  auto note = [&](const char* which) {
    // which points at a string literal, so each handler can keep it after note returns.
    return [&moved, which](TObject*, int f, int t) {
      moved.push_back(std::string(which) + std::to_string(f) + ">" + std::to_string(t));
    };
  };
  // The framework's events beside the grid's own.
  g->OnColumnMovedEx = note("ex ");
  g->OnColumnMoved = note("col ");
  g->OnRowMovedEx = note("exrow ");
  g->OnRowMoved = note("row ");
  g->MoveColumn(1, 2);
  g->HideColumn(0);
  // With real column 0 hidden, displayed 0→1 is real 1→2. The events report real columns, each
  // pair firing the Ex event first.
  g->MoveColumn(0, 1);
  g->MoveRow(1, 2);
  EXPECT_EQ(moved,
            (std::vector<std::string>{"ex 1>2", "col 1>2", "ex 1>2", "col 1>2", "exrow 1>2", "row 1>2"}));
}

TEST(GridMoves, PartnerGridsMoveEachColumnOnce) {
  auto a = FiveColumns();
  auto b = FiveColumns();
  // Each grid names the other as its partner in both directions. The checks show the move lands
  // once in each grid and is not echoed back into a.
  a->SyncGrid().SetGrid(b.get());
  a->SyncGrid().SetMoveColumn(true);
  b->SyncGrid().SetGrid(a.get());
  b->SyncGrid().SetMoveColumn(true);
  a->MoveColumn(0, 4);
  EXPECT_EQ(a->Cells(4, 0), "A");
  EXPECT_EQ(b->Cells(4, 0), "A");
  EXPECT_EQ(b->Cells(0, 0), "B");
  int rowMoves = 0;
  b->OnRowMovedEx = [&](TObject*, int, int) { ++rowMoves; };
  a->SyncGrid().SetMoveRow(true);
  b->SyncGrid().SetMoveRow(true);
  a->MoveRow(1, 3);
  // b's row event counts how many times the shared row move reached it, and it must be exactly
  // once.
  EXPECT_EQ(rowMoves, 1);
}

TEST(GridMoves, TheGridFollowsItsFormBesideTheFormsOwnHandler) {
  TForm form;
  form.SetBounds(0, 0, 500, 400);
  int own = 0;
  form.OnResize = [&](TObject*) {
    ++own;
    // Throwing from the form's handler checks that the grid's own resizing still runs when that
    // handler fails.
    throw std::runtime_error("the form's own handler fails");
  };
  auto* g = new TExStringGrid(&form);
  g->SetBounds(10, 10, 300, 200);
  g->SetColCount(3);
  g->ColumnSize().SetStretch(true);
  g->SizeWithForm = true;
  g->Loaded();
  form.SetVisible(true);
  ProcessEvents();
  const int calls = own;
  // The form gains 60 by 30, so the 300 by 200 grid becomes 360 by 230.
  form.SetBounds(0, 0, 560, 430);
  ProcessEvents();
  EXPECT_GT(own, calls);  // the form's handler still runs
  EXPECT_EQ(g->Width(), 360);
  EXPECT_EQ(g->Height(), 230);
  // The stretch ran although the form's handler failed.
  int total = 0;
  // Each column's width plus its one-pixel grid line should fill the client width to within 3
  // pixels.
  for (int c = 0; c < g->ColCount(); ++c) total += g->ColWidths(c) + 1;
  EXPECT_NEAR(total, g->ClientWidth(), 3);
  // Shrinking past the grid's size leaves it; the next growth applies all of it.
  form.SetBounds(0, 0, 100, 430);
  ProcessEvents();
  EXPECT_EQ(g->Width(), 360);
  // The shrink to 100 left the grid at 360. Growing to 600 ends at 400, which is 360 plus the 40
  // gained over the last applied width of 560.
  form.SetBounds(0, 0, 600, 430);
  ProcessEvents();
  EXPECT_EQ(g->Width(), 400);
  form.SetVisible(false);
}
