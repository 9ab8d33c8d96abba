// Cell access by real row, by original column position and before sorting.
#include "controls/grid/grid_indexed_cells.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_order.h"
#include "controls/grid/model/grid_error.h"

// j is a real row index. For a hidden row the text comes from its stored item, empty past the
// cells it holds, and still passes through GetDisplText. A shown row is read at its displayed
// position, and a negative index answers empty.
std::string TGridIndexedCells::AllCells(int i, int j) {
  if (i < 0 || j < 0) return "";
  if (auto* items = G.GetHiddenRowTexts(j)) {
    std::string v = i < int(items->size()) ? (*items)[size_t(i)].first : std::string();
    G.GetDisplText(i, j, v);
    return v;
  }
  return G.GetCellEx(i, G.RealToDisplRow(j));
}

void TGridIndexedCells::SetAllCells(int i, int j, const std::string& Value) {
  if (i < 0 || j < 0) throw EGridError(i < 0 ? kErrInvalidColumn : kErrInvalidRow);
  // Writing past a hidden row's stored cells pads it with empty cells first, so writing column 5
  // of a three-cell row adds cells 3 to 5.
  if (auto* items = G.GetHiddenRowTexts(j)) {
    while (int(items->size()) <= i) items->emplace_back();
    (*items)[size_t(i)].first = Value;
    return;
  }
  G.SetCellEx(i, G.RealToDisplRow(j), Value);
  // Where the real column differs from its displayed position, the displayed cell is repainted
  // explicitly.
  if (G.RealToDisplCol(i) != i) G.RepaintDisplCell(i, G.RealToDisplRow(j));
}

// This returns the raw text without GetDisplText. A column past a hidden row's stored cells throws
// instead of answering empty.
std::string TGridIndexedCells::AllGridCells(int i, int j) {
  if (auto* items = G.GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    return (*items)[size_t(i)].first;
  }
  return G.GridCells(i, G.RealToDisplRow(j));
}

void TGridIndexedCells::SetAllGridCells(int i, int j, const std::string& Value) {
  if (auto* items = G.GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    (*items)[size_t(i)].first = Value;
    return;
  }
  G.SetGridCell(i, G.RealToDisplRow(j), Value);
}

void* TGridIndexedCells::AllObjects(int i, int j) {
  if (auto* items = G.GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) return nullptr;
    TCellProperties* p = HiddenProps((*items)[size_t(i)]);
    return p ? p->CellObject : nullptr;
  }
  return G.GetObjectEx(i, G.RealToDisplRow(j));
}

void TGridIndexedCells::SetAllObjects(int i, int j, void* Value) {
  if (auto* items = G.GetHiddenRowTexts(j)) {
    if (i < 0) throw EGridError(kErrInvalidColumn);
    while (int(items->size()) <= i) items->emplace_back();
    auto& cell = (*items)[size_t(i)];
    // The properties object of a hidden cell is made on first write, with its real column and row.
    if (!cell.second) cell.second = new TCellProperties(&G, i, j);
    HiddenProps(cell)->CellObject = Value;
    return;
  }
  G.SetObjectEx(i, G.RealToDisplRow(j), Value);
}

TCellProperties* TGridIndexedCells::GetAllGridObjects(int i, int j) {
  if (auto* items = G.GetHiddenRowTexts(j))
    return (i >= 0 && i < int(items->size())) ? HiddenProps((*items)[size_t(i)]) : nullptr;
  const int d = G.RealToDisplRow(j);
  // A cell without properties answers nullptr, so reading never creates one.
  return G.HasCellProperties(i, d) ? G.GridObjects(i, d) : nullptr;
}

int TGridIndexedCells::ColumnPosition(int ACol) const {
  const int p = TColumnOrder(G.FColumnOrder).Position(ACol, G.TotalColCount());
  // Columns at or after GroupColumn count one less, since the grouped column has left the grid:
  // with GroupColumn 2, order position 4 becomes 3.
  return (G.GroupColumn != -1 && ACol >= G.GroupColumn) ? p - 1 : p;
}

std::string TGridIndexedCells::OriginalCells(int i, int j) {
  const int p = G.ColumnPosition(i);
  // A negative position falls back to i itself.
  return G.Cells(p < 0 ? i : p, j);
}

void TGridIndexedCells::SetOriginalCells(int i, int j, const std::string& Value) {
  const int p = G.ColumnPosition(i);
  G.SetCells(p < 0 ? i : p, j, Value);
}

int TGridIndexedCells::SortedRowIndex(int ARow) {
  // Rows outside the cross-reference are taken as they are before conversion to a real index.
  if (ARow >= 0 && ARow < G.FSortRowXRef.Count()) return G.RealRowIndex(G.FSortRowXRef[ARow]);
  return G.RealRowIndex(ARow);
}

int TGridIndexedCells::UnSortedRowIndex(int ARow) {
  if (G.FSortRowXRef.Count() == 0) return ARow;
  int k = G.FSortRowXRef.IndexOf(ARow);
  // A row missing from the cross-reference maps to Count(), one past its end.
  return k < 0 ? G.FSortRowXRef.Count() : k;
}

std::string TGridIndexedCells::UnSortedCells(int i, int j) {
  int k = j;
  // Once the cross-reference holds at least j entries, j is looked up in it, and a miss again
  // gives Count().
  if (G.FSortRowXRef.Count() >= j) {
    k = G.FSortRowXRef.IndexOf(j);
    if (k < 0) k = G.FSortRowXRef.Count();
  }
  return G.GetCellEx(i, k);
}
