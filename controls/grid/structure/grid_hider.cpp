// Hiding and showing the columns and rows of a grid. A hidden column keeps
// its cells in place and leaves the displayed columns (its width is kept); a
// hidden row takes its cells, objects and height out of the store into the
// hidden-row list, one by one (level 0) or as a filter's list (levels from
// 1), and comes back in its place.
#include <algorithm>
#include <set>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/figures/grid_footer_hold.h"

namespace {

// A displayed row's cells, objects and height as a hidden-row item: the item
// takes the store's cells over and the row is left empty.
std::unique_ptr<TGridItem> takeRow(TExStringGrid& g, int displRow, int realRow, int total) {
  auto item = std::make_unique<TGridItem>();
  item->FIdx = realRow;
  item->FHeight = g.RowHeights(displRow);
  item->FItems = g.Store().TakeRow(displRow, total);
  return item;
}

}  // namespace

void TExStringGrid::HideColumns(int FromCol, int ToCol) {
  if (EditorMode()) HideEditor();
  for (int c = FromCol; c <= ToCol; ++c) {
    if (c < 0 || c >= TExStringGrid::kHideableCols || c >= TotalColCount() || ColCount() < 2) continue;
    EnsureColTables(c + 1);
    if (FColMap.IsHidden(c)) continue;
    const int d = RealToDisplCol(c);
    FAllColWidths[size_t(c)] = ColWidths(d);
    for (int i = d; i <= ColCount() - 2; ++i) SetColWidths(i, ColWidths(i + 1));
    FColMap.Hide(c);
    if (Col() == ColCount() - 1 && Col() > 0) TBaseGrid::SetCol(Col() - 1);
    TBaseGrid::SetColCount(ColCount() - 1);
  }
  Invalidate();
  PlaceCellControls();
}

void TExStringGrid::UnHideColumns(int FromCol, int ToCol) {
  if (EditorMode()) HideEditor();
  for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
    if (!FColMap.IsHidden(c)) continue;
    FColMap.Show(c);
    TBaseGrid::SetColCount(ColCount() + 1);
    const int e = RealToDisplCol(c + 1);
    for (int i = ColCount() - 1; i >= e && i >= 1; --i) SetColWidths(i, ColWidths(i - 1));
    SetColWidths(RealToDisplCol(c), FAllColWidths[size_t(c)]);
  }
  Invalidate();
  PlaceCellControls();
}

void TExStringGrid::HideRows(int FromRow, int ToRow) {
  if (FromRow < 0 || ToRow < FromRow) return;
  const int p = FHiddenRows.CountBelow(FromRow);
  std::set<int> already;
  for (int r = FromRow; r <= ToRow; ++r)
    if (FHiddenRows.IsHidden(r)) already.insert(r);
  const int want = ToRow - FromRow + 1;
  const int k = int(already.size());
  if (k == want) return;
  const int s = FromRow - p;
  // Only rows that exist can be hidden.
  int shown = 0;
  std::vector<std::unique_ptr<TGridItem>> fresh;
  for (int r = FromRow; r <= ToRow; ++r) {
    if (already.count(r)) continue;
    const int d = s + shown;
    // The framework grid keeps at least one row: the last one stays shown.
    if (d >= RowCount() || RowCount() - shown <= 1) break;
    fresh.push_back(takeRow(*this, d, r, TotalColCount()));
    ++shown;
  }
  if (shown == 0) return;
  FHiddenRows.InsertAt(p, std::move(fresh));  // the items own the property objects now
  DeleteRowsCore(s, shown, false);
  PlaceCellControls();
}

void TExStringGrid::HideRowList(const TIntList& RowList) {
  std::vector<int> heights;
  for (int r = 0; r < RowCount(); ++r) heights.push_back(RowHeights(r));
  std::vector<int> list;
  for (int v : RowList.Values())
    if (v >= 0 && v < RowCount() && (list.empty() || v > list.back()) && int(list.size()) + 1 < RowCount())
      list.push_back(v);
  std::vector<std::unique_ptr<TGridItem>> items;
  items.reserve(list.size());
  for (int e : list) {
    items.push_back(takeRow(*this, e, e, TotalColCount()));
    // Level 0 is for rows hidden one by one; filter levels count from 1.
    items.back()->FLevel = FFilterLevel + 1;
  }
  FHiddenRows.Append(std::move(items));
  ++FFilterLevel;
  int dst = 0;
  size_t k = 0;
  for (int src = 0; src < RowCount(); ++src) {
    if (k < list.size() && src == list[k]) {
      ++k;
      continue;
    }
    if (src != dst) {
      MoveStoreRow(src, dst);
      SetRowHeights(dst, heights[size_t(src)]);
    }
    ++dst;
  }
  // The rows from dst on were emptied by handing their cells over.
  TFooterHold hold(FloatingFooter);
  SetRowCount(RowCount() - int(list.size()));
}

void TExStringGrid::HideRowsEx(int FromRow, int ToRow) {
  if (FromRow < 0 || ToRow < FromRow) return;
  // Rows hidden already inside the range would shift the displayed ones
  // under the wrong real indices: such a range stays as it is.
  for (int r = FromRow; r <= ToRow; ++r)
    if (FHiddenRows.IsHidden(r)) return;
  const int s = FromRow - FHiddenRows.CountBelow(FromRow);
  const int n = std::min(ToRow - FromRow + 1, RowCount() - 1 - s);
  if (n <= 0) return;
  std::vector<std::unique_ptr<TGridItem>> items;
  items.reserve(size_t(n));
  // The height goes along so that the row comes back as it was.
  for (int i = 0; i < n; ++i) items.push_back(takeRow(*this, s + i, FromRow + i, TotalColCount()));
  FHiddenRows.Append(std::move(items));
  RemoveRowsEx(s, n);  // drops the references; the items own the objects now
}

void TExStringGrid::UnHideRow(int RowIndex) {
  const bool tracking = FShowModified->Enabled();
  FShowModified->SetEnabled(false);
  const int target = RowIndex - FHiddenRows.CountBelow(RowIndex);
  if (auto item = FHiddenRows.Take(RowIndex)) {
    InsertRowsCore(target, 1, false);
    PutStoreRow(target, std::move(item->FItems));
    SetRowHeights(target, item->FHeight);
  }
  FShowModified->SetEnabled(tracking);
  PlaceCellControls();
}

void TExStringGrid::UnHideRows(int FromRow, int ToRow) {
  const bool tracking = FShowModified->Enabled();
  FShowModified->SetEnabled(false);
  if (IsHiddenRow(FromRow)) {
    const int s = FromRow - FHiddenRows.CountBelow(FromRow);
    auto take = FHiddenRows.TakeRange(FromRow, ToRow);
    InsertRowsCore(s, int(take.size()), false);
    // Rows of the range that were not hidden stay where they are; hidden
    // ones go back in order.
    int d = s;
    for (auto& item : take) {
      PutStoreRow(d, std::move(item->FItems));
      SetRowHeights(d++, item->FHeight);
    }
  }
  FShowModified->SetEnabled(tracking);
  PlaceCellControls();
}

void TExStringGrid::UnHideRowsAll() {
  while (!FHiddenRows.Empty()) {
    // A run of items whose indices follow each other in collection order.
    const auto& items = FHiddenRows.Items();
    size_t i = 0;
    int first = items[0]->FIdx, last = first;
    while (i + 1 < items.size() && items[i + 1]->FIdx == last + 1) {
      ++i;
      last = items[i]->FIdx;
    }
    UnHideRows(first, last);
  }
}

void TExStringGrid::UnHideRowList() {
  const int L = FFilterLevel;
  const int k = FloatingFooter.Visible ? 2 : 1;
  std::vector<THiddenRows::TItemPtr> level = FHiddenRows.TakeLevel(L);
  const int n = int(level.size());
  if (n == 0) return;
  if (Row() >= RowCount()) FocusCell(FixedCols(), FixedRows());
  std::vector<int> heights;
  for (int r = 0; r < RowCount(); ++r) heights.push_back(RowHeights(r));
  int src = RowCount() - k;
  SetRowCount(RowCount() + n);
  int i = int(level.size()) - 1;
  for (int dst = RowCount() - k; dst >= 0; --dst) {
    if (i >= 0 && level[size_t(i)]->FIdx == dst) {
      PutStoreRow(dst, std::move(level[size_t(i)]->FItems));
      SetRowHeights(dst, level[size_t(i)]->FHeight);
      --i;
    } else if (dst > src && src >= 0) {
      MoveStoreRow(src, dst);
      SetRowHeights(dst, heights[size_t(src)]);
      --src;
    } else if (dst <= src) {
      break;
    }
  }
}
