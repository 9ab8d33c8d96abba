#pragma once
// Which graphic a cell holds: reading it (the row-select column answers a
// shared check box of its own), making and removing one, and the kind tests
// over a merged cell's base cell. The grid keeps the cell-graphic members as
// its public face; this class does the work.
#include <initializer_list>

#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/model/grid_types.h"

class TExStringGrid;

class TGridGraphicStore {
 public:
  explicit TGridGraphicStore(TExStringGrid& g) : G(g) {}
  // Real column, displayed row.
  TCellGraphic* CellGraphic(int ACol, int ARow);
  TCellType CellType(int ACol, int ARow);
  // Replaces the cell's graphic by a new, empty one.
  TCellGraphic* Create(int ACol, int ARow);
  // The shared and the virtual check boxes are not the cell's to free.
  bool Remove(int ACol, int ARow);
  bool RemoveOfType(int ACol, int ARow, TCellType kind);
  bool BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> kinds);
  TCellGraphic* BaseGraphicOf(int ACol, int ARow, TCellType kind);
  bool Owns(const TObject* g) const;
  bool IsDataDrivenCell(int ACol, int ARow);
  bool IsControlCell(int ACol, int ARow);
  // The place of a check box or radio button in the cell's height.
  static TCellVAlign VAlignFor(TVAlignment v);

 private:
  TExStringGrid& G;
};
