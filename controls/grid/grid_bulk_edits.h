#pragma once
// Edits over many cells at once: adding a row, clearing normal cells and the
// selection, removing or hiding selected, unselected and checked rows and
// columns, merging two columns' texts, trimming and colouring a range, and
// finding a cell by its text. The grid keeps these members as its public face.
#include <string>

#include "platform/gfx/color.h"

class TExStringGrid;

class TGridBulkEdits {
 public:
  explicit TGridBulkEdits(TExStringGrid& g) : G(g) {}
  void AddRow();
  void ClearNormalRows(int RowIndex, int RCount);
  void ClearNormalCols(int ColIndex, int CCount);
  void ClearSelection();
  void RemoveUnSelectedRows();
  void HideSelectedRows();
  void HideUnSelectedRows();
  void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
  void RemoveSelectedCols();
  void RemoveUnSelectedCols();
  void MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator);
  void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
  bool IsCell(const std::string& SubStr, int& ACol, int& ARow);

 private:
  TExStringGrid& G;
};
