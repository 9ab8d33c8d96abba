#pragma once
// Entering cells and the grid: the cell-selection check that switches
// editing for the cell being entered (merged cells, the node column,
// disabled rows, the text editor left by a click), focus gain and loss, the
// view's scroll step and the check-box hit test. The grid keeps the
// framework's steps as its public face; the cell entry, made once with the
// grid, keeps whether the editor's text was changed.
class TExStringGrid;

class TGridCellEntry {
 public:
  explicit TGridCellEntry(TExStringGrid& g) : G(g) {}
  TGridCellEntry(const TGridCellEntry&) = delete;
  TGridCellEntry& operator=(const TGridCellEntry&) = delete;
  bool SelectCell(int ACol, int ARow);
  void DoEnter();
  void DoExit();
  void TopLeftChanged();
  bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);

 private:
  // The text editor was left for the grid itself (a click on another cell):
  // the edited text is validated before (ACol, ARow) may be entered.
  bool ValidateLeftEdit(int ACol, int ARow);
  TExStringGrid& G;
  bool FEditChange = false;
};
