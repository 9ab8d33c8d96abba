#pragma once
// Cells reached in the grid's other index spaces: by real row (a hidden
// row's cells wait in the hidden-row store), by a column's position before
// any column move, and by a row's place before sorting. The grid keeps the
// All*, Original* and UnSorted* accessors as its public face; this class
// does the work.
#include <string>

class TExStringGrid;
class TCellProperties;

class TGridIndexedCells {
 public:
  explicit TGridIndexedCells(TExStringGrid& g) : G(g) {}
  // Real column, real row; the display text of a hidden row's cell.
  std::string AllCells(int i, int j);
  // A hidden row's cell list grows to take column i.
  void SetAllCells(int i, int j, const std::string& Value);
  // The stored text; EGridError for a column a hidden row does not hold.
  std::string AllGridCells(int i, int j);
  void SetAllGridCells(int i, int j, const std::string& Value);
  void* AllObjects(int i, int j);
  void SetAllObjects(int i, int j, void* Value);
  TCellProperties* GetAllGridObjects(int i, int j);
  std::string OriginalCells(int i, int j);
  void SetOriginalCells(int i, int j, const std::string& Value);
  int ColumnPosition(int ACol) const;
  std::string UnSortedCells(int i, int j);
  int SortedRowIndex(int ARow);
  int UnSortedRowIndex(int ARow);

 private:
  TExStringGrid& G;
};
