/*
 * Holds the selected cells in a vector in selection order. Has and Set find a cell by linear
 * search, Set appends new cells at the end, and Assign replaces the whole list with a rectangle's
 * cells.
 */
#include "controls/grid/model/cell_selection.h"

#include <algorithm>

bool TCellSelection::Has(int ACol, int ARow) const {
  return std::find(FCells.begin(), FCells.end(), TGridCoord{ACol, ARow}) != FCells.end();
}

bool TCellSelection::Set(int ACol, int ARow, bool Value) {
  const auto it = std::find(FCells.begin(), FCells.end(), TGridCoord{ACol, ARow});
  const bool was = it != FCells.end();
  // A cell that already has the wanted state changes nothing and reports false, so a cell is never
  // listed twice.
  if (Value == was) return false;
  if (Value) FCells.push_back({ACol, ARow});
  else FCells.erase(it);
  return true;
}

TGridCoord TCellSelection::Item(int i) const {
  return i >= 0 && i < Count() ? FCells[size_t(i)] : TGridCoord{-1, -1};
}

void TCellSelection::Assign(const TGridRect& r) {
  FCells.clear();
  for (int c = r.Left; c <= r.Right; ++c)
    for (int row = r.Top; row <= r.Bottom; ++row) FCells.push_back({c, row});
}
