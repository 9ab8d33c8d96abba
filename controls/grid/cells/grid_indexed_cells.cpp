// The grid's cells reached in its other index spaces: by real row (a hidden
// row's cells wait in the hidden-row store), by a column's position before
// any column move, and by a row's place before sorting.
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_order.h"
#include "controls/grid/model/grid_error.h"

// Reads a cell by column i and real row j. Negative indices read as empty. For a hidden row, the
// text comes from the hidden-row store. A column past that row's stored entries reads as empty,
// and the text is passed through GetDisplText before it is returned. A visible row is first mapped
// to its display row.
std::string TExStringGrid::AllCells(int i, int j) {
  if (i < 0 || j < 0) return "";
  if (auto* items = GetHiddenRowTexts(j)) {
    std::string v = i < int(items->size()) ? (*items)[size_t(i)].first : std::string();
    GetDisplText(i, j, v);
    return v;
  }
  return GetCellEx(i, RealToDisplRow(j));
}

// A negative column is reported before a negative row. For a hidden row, the stored list grows
// with empty entries until column i exists. For example, 2 entries and i = 4 append 3 entries.
void TExStringGrid::SetAllCells(int i, int j, const std::string& Value) {
  if (i < 0 || j < 0) throw EGridError(i < 0 ? kErrInvalidColumn : kErrInvalidRow);
  if (auto* items = GetHiddenRowTexts(j)) {
    while (int(items->size()) <= i) items->emplace_back();
    (*items)[size_t(i)].first = Value;
    return;
  }
  SetCellEx(i, RealToDisplRow(j), Value);
  // A repaint is requested here only when column i's display position differs from i.
  if (RealToDisplCol(i) != i) RepaintDisplCell(i, RealToDisplRow(j));
}

// Unlike AllCells, a column outside a hidden row's stored entries throws instead of reading empty.
// The raw stored text is returned without GetDisplText.
std::string TExStringGrid::AllGridCells(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    return (*items)[size_t(i)].first;
  }
  return GridCells(i, RealToDisplRow(j));
}

// A hidden row's list is not grown here, so only columns already stored can be written.
void TExStringGrid::SetAllGridCells(int i, int j, const std::string& Value) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) throw EGridError(kErrInvalidColumn);
    (*items)[size_t(i)].first = Value;
    return;
  }
  SetGridCell(i, RealToDisplRow(j), Value);
}

// Yields null for a column outside a hidden row's entries, or when that cell has no properties.
void* TExStringGrid::AllObjects(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0 || i >= int(items->size())) return nullptr;
    TCellProperties* p = HiddenProps((*items)[size_t(i)]);
    return p ? p->CellObject : nullptr;
  }
  return GetObjectEx(i, RealToDisplRow(j));
}

// For a hidden row, the list is grown as in SetAllCells. The properties are created on first use
// with the grid and the real coordinates (i, j).
void TExStringGrid::SetAllObjects(int i, int j, void* Value) {
  if (auto* items = GetHiddenRowTexts(j)) {
    if (i < 0) throw EGridError(kErrInvalidColumn);
    while (int(items->size()) <= i) items->emplace_back();
    auto& cell = (*items)[size_t(i)];
    if (!cell.second) cell.second = new TCellProperties(this, i, j);
    HiddenProps(cell)->CellObject = Value;
    return;
  }
  SetObjectEx(i, RealToDisplRow(j), Value);
}

// Never creates properties. A visible cell without them yields null, because HasCellProperties is
// checked before GridObjects is called.
TCellProperties* TExStringGrid::GetAllGridObjects(int i, int j) {
  if (auto* items = GetHiddenRowTexts(j))
    return (i >= 0 && i < int(items->size())) ? HiddenProps((*items)[size_t(i)]) : nullptr;
  const int d = RealToDisplRow(j);
  return HasCellProperties(i, d) ? GridObjects(i, d) : nullptr;
}

// Looks up ACol's place in the recorded column order across all columns, hidden ones included.
int TExStringGrid::ColumnPosition(int ACol) const {
  // Position only reads the recorded order.
  const int p = TColumnOrder(const_cast<TIntList&>(FColumnOrder)).Position(ACol, TotalColCount());
  // With a group column set, positions at or after it shift down by one. For example, GroupColumn
  // 2, ACol 5 and position 6 give 5.
  return (GroupColumn != -1 && ACol >= GroupColumn) ? p - 1 : p;
}

std::string TExStringGrid::OriginalCells(int i, int j) {
  // A negative position means the order has no place for i, so i itself is used.
  const int p = ColumnPosition(i);
  return Cells(p < 0 ? i : p, j);
}

void TExStringGrid::SetOriginalCells(int i, int j, const std::string& Value) {
  const int p = ColumnPosition(i);
  SetCells(p < 0 ? i : p, j, Value);
}

// Rows with an entry in FSortRowXRef go through it before RealRowIndex. Rows past its end go
// straight to RealRowIndex.
int TExStringGrid::SortedRowIndex(int ARow) {
  if (ARow >= 0 && ARow < FSortRowXRef.Count()) return RealRowIndex(FSortRowXRef[ARow]);
  return RealRowIndex(ARow);
}

// Without a sort record the row is unchanged. A row not found in the record yields Count(), one
// past its last entry.
int TExStringGrid::UnSortedRowIndex(int ARow) {
  if (FSortRowXRef.Count() == 0) return ARow;
  int k = FSortRowXRef.IndexOf(ARow);
  return k < 0 ? FSortRowXRef.Count() : k;
}

std::string TExStringGrid::UnSortedCells(int i, int j) {
  int k = j;
  // Rows up to and including Count() are looked up in the sort record, and a miss reads row
  // Count(). Higher rows are read directly.
  if (FSortRowXRef.Count() >= j) {
    k = FSortRowXRef.IndexOf(j);
    if (k < 0) k = FSortRowXRef.Count();
  }
  return GetCellEx(i, k);
}
