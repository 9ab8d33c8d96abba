#pragma once
// The row sorts of a grid: cell and row comparison by the sort settings, the
// partition sort over three spare rows below the grid (a sort that may read
// rows by their numbers orders the numbers and moves each row once), sorting
// by the index list, and un-sorting to the order recorded before. The grid
// keeps the sort settings and the sort events as its public face; this class
// does the work.
#include <functional>

#include "controls/grid/model/sort_compare.h"

class TExStringGrid;
struct TGridSortKeys;

class TGridSorter {
 public:
  explicit TGridSorter(TExStringGrid& g) : G(g) {}
  int CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction);
  // Ties go to each later column while SortSettings.Full.
  int CompareRows(int ACol, int ARow1, int ARow2);
  int CompareRowsIndexed(int Index, int ARow1, int ARow2);
  void QSort();
  void QSortIndexed();
  void QUnSort();
  void QuickSort(int Col, int Left, int Right);
  void QuickSortIndexed(int Left, int Right);
  bool SortLine(int Col, int ARow1, int ARow2);
  void SortRange(int Col, int Lo, int Hi);
  void SortRangeIndexed(int Lo, int Hi);
  // Runs a sort with the spare rows in place and puts the grid back after it,
  // also when a comparison raises.
  void WithSpareRows(bool KeepRow, const std::function<void()>& Body);

 private:
  // Whether rows may be sorted by their numbers and moved once at the end.
  bool SortByRowOrder() const;
  void SortPositions(int Lo, int Hi, int dir, bool keepEqual, TGridSortKeys& keys,
                     const std::function<int(int, int)>& compareRows);
  TSortKey SortKeyOfRow(const TGridSortKeys& k, int row, const TSortKey* like = nullptr);
  void UnSortRange(int Lo, int Hi);
  // The pivot's copy shares the row's property objects; the spare row drops
  // them again without freeing.
  void CopyPivotRow(int from, int to);
  TExStringGrid& G;
};
