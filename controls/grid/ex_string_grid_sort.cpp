// Row sorting: the sort settings' operations and the header click; the
// comparison and the sorts themselves are TGridSorter's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/rows/grid_sorter.h"

void TExStringGrid::InitSortXRef() {
  FSortRowXRef.Clear();
  // The cross-reference starts as the identity, with row r at position r.
  for (int r = 0; r < RowCount(); ++r) FSortRowXRef.Add(r);
}

void TExStringGrid::Sort(int Column, TSortDirection Direction) {
  SortSettings.Column = Column;
  SortSettings.Direction = Direction;
  QSort();
}

void TExStringGrid::SortByColumn(int Col) {
  // Unlike Sort, the current direction is kept, and a grid with one row or none is left unsorted.
  if (RowCount() <= 1) return;
  SortSettings.Column = Col;
  QSort();
}

void TExStringGrid::HeaderClickSort(int ACol, TShiftState Shift) {
  TSortSettings& ss = SortSettings;
  const int c = RealColIndex(ACol);
  // The click is taken on the real column; an ignored column, or a veto from OnCanSort, leaves the
  // grid as it is.
  if (IsIgnoredColumn(c)) return;
  bool doSort = true;
  if (OnCanSort) OnCanSort(this, c, doSort);
  if (!doSort) return;
  HideInplaceEdit();
  // A cross-reference whose length no longer matches the row count is rebuilt as the identity.
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  // Merged cells would not move as whole rows: split them, merge again after.
  if (ss.AutoColumnMerge)
    for (int col = 0; col < TotalColCount(); ++col) SplitColumnCells(col);
  // The leftmost visible column is restored at the end, so the sort does not scroll the grid
  // sideways.
  const int left = LeftCol();
  if (ss.IndexShow) {
    // IndexSortKey chooses whether Shift or Ctrl marks a click that adds a column to the sort
    // indexes; with the key held, a listed column flips its direction and a new one is appended.
    const bool key = ss.IndexSortKey == ikShift ? bool(Shift & ssShift) : bool(Shift & ssCtrl);
    const int at = SortIndexes.FindIndex(c);
    if (key) {
      if (at >= 0) SortIndexes.SetSortDirections(at, !SortIndexes.SortDirections(at));
      else SortIndexes.AddIndex(c, ss.InitSortDirection == sdAscending);
    } else if (SortIndexes.Count() == 1 && at == 0) {
      // A plain click on the only indexed column flips it; any other plain click starts over with
      // just the clicked column.
      SortIndexes.SetSortDirections(0, !SortIndexes.SortDirections(0));
    } else {
      SortIndexes.Clear();
      SortIndexes.AddIndex(c, ss.InitSortDirection == sdAscending);
    }
    HasNodes() ? QSortGroupIndexed() : QSortIndexed();
    // The primary column of the indexed sort is reported as the sort column.
    ss.Column = SortIndexes.SortColumns(0);
  } else if (c == ss.Column) {
    // With UndoSort set, clicks on one column cycle: the initial direction, then the other
    // direction, then the original row order with no sort column (-1).
    if (ss.UndoSort && ss.Direction != ss.InitSortDirection) {
      QUnSort();
      ss.Column = -1;
    } else {
      ss.ToggleDirection();
      HasNodes() ? QSortGroup() : QSort();
    }
  } else {
    ss.Column = c;
    ss.Direction = ss.InitSortDirection;
    HasNodes() ? QSortGroup() : QSort();
  }
  if (ss.AutoColumnMerge) MergedColumnsChanged();
  CellControlsUpdate();
  // The event gets the resulting column, which is -1 after an unsort.
  if (OnClickSort) OnClickSort(this, ss.Column);
  SetLeftCol(left);
}

int TExStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction) {
  return TGridSorter(*this).CompareCells(ACol, ARow1, ARow2, Direction);
}
int TExStringGrid::CompareRows(int ACol, int ARow1, int ARow2) {
  return TGridSorter(*this).CompareRows(ACol, ARow1, ARow2);
}
int TExStringGrid::CompareRowsIndexed(int Index, int ARow1, int ARow2) {
  return TGridSorter(*this).CompareRowsIndexed(Index, ARow1, ARow2);
}
void TExStringGrid::SortRange(int Col, int Lo, int Hi) { TGridSorter(*this).SortRange(Col, Lo, Hi); }
void TExStringGrid::SortRangeIndexed(int Lo, int Hi) { TGridSorter(*this).SortRangeIndexed(Lo, Hi); }
void TExStringGrid::WithSpareRows(bool KeepRow, const std::function<void()>& Body) {
  TGridSorter(*this).WithSpareRows(KeepRow, Body);
}
void TExStringGrid::QSort() { TGridSorter(*this).QSort(); }
void TExStringGrid::QSortIndexed() { TGridSorter(*this).QSortIndexed(); }
void TExStringGrid::QUnSort() { TGridSorter(*this).QUnSort(); }
void TExStringGrid::QuickSort(int Col, int Left, int Right) {
  TGridSorter(*this).QuickSort(Col, Left, Right);
}
void TExStringGrid::QuickSortIndexed(int Left, int Right) {
  TGridSorter(*this).QuickSortIndexed(Left, Right);
}
bool TExStringGrid::SortLine(int Col, int ARow1, int ARow2) {
  return TGridSorter(*this).SortLine(Col, ARow1, ARow2);
}
