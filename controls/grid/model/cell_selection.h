#pragma once
// The disjunct selection of single cells, in the order they were selected.
#include <vector>

#include "platform/grid/grid.h"

class TCellSelection {
 public:
  bool Has(int ACol, int ARow) const;
  // Lists or unlists a cell; true when that changed.
  bool Set(int ACol, int ARow, bool Value);
  int Count() const { return int(FCells.size()); }
  // The i-th listed cell; (-1, -1) outside the list.
  TGridCoord Item(int i) const;
  void Clear() { FCells.clear(); }
  // Lists exactly the cells of a rectangle, column by column.
  void Assign(const TGridRect& r);

 private:
  std::vector<TGridCoord> FCells;
};
