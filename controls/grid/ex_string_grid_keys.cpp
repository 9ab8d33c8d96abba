// The grid's keyboard and its advance from cell to cell; the work is
// TGridKeys' and TGridAdvance's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_advance.h"
#include "controls/grid/input/grid_keys.h"

// With no fixed columns but with nodes present, column 0 is skipped and navigation starts at 1;
// otherwise it starts at FixedCols().
int TExStringGrid::FirstNavigableCol() { return FixedCols() == 0 && HasNodes() ? 1 : FixedCols(); }
// This counts the columns among the last FixedRightCols of all columns that are not hidden. For
// example, 5 columns with 2 fixed on the right and column 4 hidden gives 1. The c >= 0 check
// covers FixedRightCols exceeding the total.
int TExStringGrid::VisibleFixedRightCols() const {
  if (NumHiddenColumns() == 0) return FixedRightCols();
  int n = 0;
  const int all = TotalColCount();
  for (int c = all - FixedRightCols(); c < all; ++c)
    if (c >= 0 && !IsHiddenColumn(c)) ++n;
  return n;
}
void TExStringGrid::GotoFirstRow() { SetRow(FixedRows()); }
bool TExStringGrid::IsOnLastNormalRow() const {
  // With a floating footer, the last row belongs to the footer, so the last normal row is
  // RowCount() - 2; otherwise the fixed footers are excluded.
  if (FloatingFooter.Visible) return Row() == RowCount() - 2;
  return Row() == RowCount() - FixedFooters() - 1;
}
// These members build a temporary TGridAdvance or TGridKeys over *this on each call and forward
// their arguments unchanged. Key goes by reference, so the helper may alter it.
bool TExStringGrid::CanTabToCell(int ACol, int ARow) { return TGridAdvance(*this).CanTabToCell(ACol, ARow); }
int TExStringGrid::FirstTabStopCol(int ARow) { return TGridAdvance(*this).FirstTabStopCol(ARow); }
int TExStringGrid::LastTabStopCol(int ARow) { return TGridAdvance(*this).LastTabStopCol(ARow); }
void TExStringGrid::AppendEmptyRow() { TGridKeys(*this).AppendEmptyRow(); }
void TExStringGrid::KeyDown(uint16_t& Key, TShiftState Shift) { TGridKeys(*this).KeyDown(Key, Shift); }
void TExStringGrid::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  TGridKeys(*this).HandleKeyDown(Key, Shift);
}
void TExStringGrid::FollowInSyncGrid() { TGridKeys(*this).FollowInSyncGrid(); }
bool TExStringGrid::TabToNextCell(bool Backward) { return TGridAdvance(*this).TabToNextCell(Backward); }
void TExStringGrid::AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward,
                                      bool Resumed, bool ShowEdit) {
  TGridAdvance(*this).AdvanceToNextCell(ACol, ARow, Force, AutoEdit, Forward, Resumed, ShowEdit);
}
bool TExStringGrid::HandleKeyPress(TKeyChar& Key) { return TGridKeys(*this).HandleKeyPress(Key); }
void TExStringGrid::KeyPress(TKeyChar& Key) { TGridKeys(*this).KeyPress(Key); }
void TExStringGrid::KeyUp(uint16_t& Key, TShiftState Shift) { TGridKeys(*this).KeyUp(Key, Shift); }
