#pragma once
// Hiding and showing the columns and rows of a grid. A hidden column keeps
// its cells in place and leaves the displayed columns (its width is kept); a
// hidden row takes its cells, objects and height out of the store into the
// hidden-row list, one by one (level 0) or as a filter's list (levels from
// 1), and comes back in its place. The grid keeps the members and the index
// maps as its public face; this class does the work.
class TExStringGrid;
class TIntList;

class TGridHider {
 public:
  explicit TGridHider(TExStringGrid& g) : G(g) {}
  void HideColumns(int FromCol, int ToCol);
  void UnHideColumns(int FromCol, int ToCol);
  void HideRows(int FromRow, int ToRow);
  void HideRowList(const TIntList& RowList);
  void HideRowsEx(int FromRow, int ToRow);
  void UnHideRow(int RowIndex);
  void UnHideRows(int FromRow, int ToRow);
  void UnHideRowsAll();
  void UnHideRowList();

 private:
  TExStringGrid& G;
};
