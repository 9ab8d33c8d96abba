#pragma once
// Whether a cell is selected (in the range, or in the disjunct cell, row or
// column selection) and the selected cells as tab-separated text. The grid
// keeps IsSelected and SelectedText as its public face; this class does the work.
#include <string>

class TExStringGrid;

class TGridSelectionQuery {
 public:
  explicit TGridSelectionQuery(TExStringGrid& g) : G(g) {}
  // ACol and ARow displayed; fixed cells are never selected.
  bool IsSelected(int ACol, int ARow);
  // Cells end in a tab, every row in CR LF; a multi-line cell is quoted for Excel
  // while ExcelClipboardFormat.
  std::string SelectedText();

 private:
  TExStringGrid& G;
};
