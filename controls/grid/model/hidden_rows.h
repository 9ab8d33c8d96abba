#pragma once
// The hidden rows of a grid: their cells leave the store and wait here, one
// item per row, until the row is shown again. The index map mirrors the
// items' real indices, so every change goes through this class.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "controls/grid/model/base_grid.h"
#include "controls/grid/model/index_map.h"
#include "platform/grid/cell_store.h"

// A hidden cell is the store's own cell (text, property object), so that a
// row is handed over without copying.
using THiddenCell = TGridCellStore::Cell;
inline TCellProperties* HiddenProps(const THiddenCell& cell) { return static_cast<TCellProperties*>(cell.second); }

// One hidden row: its real index, height, hide level and cells (text with
// the cell's property object), one per real column.
struct TGridItem {
  int FIdx = 0;
  int FHeight = 0;
  int FLevel = 0;
  std::vector<THiddenCell> FItems;
};

class THiddenRows {
 public:
  using TItemPtr = std::unique_ptr<TGridItem>;
  // Frees a property object a hidden cell owns (with its graphic).
  using TFreeCell = std::function<void(TCellProperties*)>;

  int Count() const { return int(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  bool IsHidden(int real) const { return FMap.IsHidden(real); }
  int DisplToReal(int displ) const { return FMap.Empty() ? displ : FMap.DisplToReal(displ); }
  int RealToDispl(int real) const { return FMap.RealToDispl(real); }
  // Hidden rows below a real index.
  int CountBelow(int real) const;
  // In collection order.
  const std::vector<TItemPtr>& Items() const { return FItems; }
  // The cells of a hidden real row; nil when the row is shown.
  std::vector<THiddenCell>* CellsOf(int real);

  // Inserts at a collection position (range hiding keeps the order).
  void InsertAt(int pos, TItemPtr item);
  void Append(TItemPtr item);
  // Many at once (a filter's rows): the index map is made once.
  void InsertAt(int pos, std::vector<TItemPtr> items);
  void Append(std::vector<TItemPtr> items) { InsertAt(Count(), std::move(items)); }
  // Takes the item of a real row out; nil when it is not hidden.
  TItemPtr Take(int real);
  // Takes the items of a real range out, in ascending order.
  std::vector<TItemPtr> TakeRange(int from, int to);
  // Takes the items of a hide level out, in collection order.
  std::vector<TItemPtr> TakeLevel(int level);
  // Rows above real index after were removed (delta < 0) or inserted.
  void ShiftAbove(int after, int delta);
  // Real columns inserted, removed or moved: every item follows.
  void InsertColumns(int at, int count);
  void RemoveColumns(int at, int count, const TFreeCell& freeCell);
  void MoveColumn(int from, int to);
  // Frees every hidden cell's property object (the items stay).
  void FreeCells(const TFreeCell& freeCell);
  // Frees the cells and drops every item.
  void Clear(const TFreeCell& freeCell);

 private:
  void Sync();
  std::vector<TItemPtr> FItems;
  TIndexMap FMap;
};
