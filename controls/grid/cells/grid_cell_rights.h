#pragma once
// What a cell allows: whether it is fixed, whether it can be edited now,
// which editor it takes, and whether it shows a drop-down or spin button
// without being edited. The grid keeps the per-cell hooks as its public
// face; this class does the work.
#include "controls/grid/model/grid_types.h"

class TExStringGrid;

class TGridCellRights {
 public:
  explicit TGridCellRights(TExStringGrid& g) : G(g) {}
  // Fixed rows and columns, the kept minimum fixed ones, then OnIsFixedCell.
  void IsFixedCell(int ACol, int ARow, bool& IsFixed);
  // The base cell's read-only flag and the grid's editing options, then OnCanEditCell.
  void CanEditCell(int ACol, int ARow, bool& CanEdit);
  bool IsEditable(int ACol, int ARow);
  bool IsEditorNone(int ACol, int ARow);
  TEditorType EditorKind(int ACol, int ARow);
  bool HasComboBox(int ACol, int ARow);
  bool HasSpinEdit(int ACol, int ARow);

 private:
  TExStringGrid& G;
};
