#pragma once
// The rectangle and the disjunct selections of a grid (cells, rows, columns)
// and the modified and disabled rows: TGridSelectionReader answers what is
// selected, TGridSelector changes it. The grid keeps the selection state and
// the selection members and events as its public face.
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridSelectionReader {
 public:
  explicit TGridSelectionReader(const TExStringGrid& g) : G(g) {}
  bool RowSelect(int ARow) const;
  TGridRect SelectionRect() const;
  bool SelectedCells(int i, int j) const;
  int SelectedRow(int i) const;
  int RowSelectCount() const;
  int ColSelectCount() const;
  int SelectedRowCount() const;
  int SelectedColCount() const;

 private:
  const TExStringGrid& G;
};

class TGridSelector {
 public:
  explicit TGridSelector(TExStringGrid& g) : G(g) {}
  void SetRowSelect(int ARow, bool Value);
  bool ColSelect(int ACol);
  void SetColSelect(int ACol, bool Value);
  void SetSelectedCells(int i, int j, bool Value);
  void SetRowModified(int ARow, bool Value);
  void SetRowEnabled(int ARow, bool Value);
  int SelectedCellsCount();
  void SelectRows(int RowIndex, int RCount);
  void UnSelectRows(int RowIndex, int RCount);
  void SelectCols(int ColIndex, int CCount);
  void UnSelectCols(int ColIndex, int CCount);
  void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
  void ClearRowSelect();
  void ClearColSelect();
  void ClearSelectedCells();
  void ClearModifiedRows();
  void HideSelection();
  void UnHideSelection();
  void SelectionToRowSelect(bool All);
  void SelectionToColSelect(bool All);

 private:
  TExStringGrid& G;
};
