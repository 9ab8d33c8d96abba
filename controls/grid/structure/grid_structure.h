#pragma once
// Inserting, removing and clearing the rows and columns of a grid: the cells
// (text and property object) shift over all real columns, and the row
// heights, the hidden columns and rows, the row states (modified, disabled,
// selected), the cell controls and the outline nodes follow. The grid keeps
// the members as its public face; this class does the work.
class TExStringGrid;

class TGridStructure {
 public:
  explicit TGridStructure(TExStringGrid& g) : G(g) {}
  void InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls);
  void DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls);
  void InsertRows(int RowIndex, int RCount, bool UpdateCellControls);
  void RemoveRows(int RowIndex, int RCount);
  // The caller keeps the rows' property objects.
  void RemoveRowsEx(int RowIndex, int RCount);
  void InsertCols(int ColIndex, int CCount);
  void RemoveCols(int ColIndex, int CCount);
  void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void ClearRows(int RowIndex, int RCount);
  void ClearCols(int ColIndex, int CCount);
  void ClearNormalCells();
  void Clear();
  void ClearAll();
  void RemoveRowsInternal(int ARow, int Count);
  void RemoveSelectedRows();
  int RemoveDuplicates(int ACol, bool CaseSensitive);

 private:
  // Moves the rows below the range up over it and drops the last RCount
  // rows, keeping the current and the top row where they can stay.
  void ShiftRowsUp(int RowIndex, int RCount);
  void RemoveControlsOfRows(int RowIndex, int RCount);
  TExStringGrid& G;
};
