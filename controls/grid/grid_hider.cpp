// Hiding and showing columns and rows.
#include "controls/grid/grid_hider.h"

#include <algorithm>
#include <set>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_footer_hold.h"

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

void TGridHider::HideColumns(int FromCol, int ToCol) {
  if (G.EditorMode()) G.HideEditor();
  for (int c = FromCol; c <= ToCol; ++c) {
    if (c < 0 || c >= TExStringGrid::kHideableCols || c >= G.TotalColCount() || G.ColCount() < 2) continue;
    G.EnsureColTables(c + 1);
    if (G.FColMap.IsHidden(c)) continue;
    const int d = G.RealToDisplCol(c);
    G.FAllColWidths[size_t(c)] = G.ColWidths(d);
    for (int i = d; i <= G.ColCount() - 2; ++i) G.SetColWidths(i, G.ColWidths(i + 1));
    G.FColMap.Hide(c);
    if (G.Col() == G.ColCount() - 1 && G.Col() > 0) G.TBaseGrid::SetCol(G.Col() - 1);
    G.TBaseGrid::SetColCount(G.ColCount() - 1);
  }
  G.Invalidate();
  G.PlaceCellControls();
}

void TGridHider::UnHideColumns(int FromCol, int ToCol) {
  if (G.EditorMode()) G.HideEditor();
  for (int c = std::max(FromCol, 0); c <= ToCol; ++c) {
    if (!G.FColMap.IsHidden(c)) continue;
    G.FColMap.Show(c);
    G.TBaseGrid::SetColCount(G.ColCount() + 1);
    const int e = G.RealToDisplCol(c + 1);
    for (int i = G.ColCount() - 1; i >= e && i >= 1; --i) G.SetColWidths(i, G.ColWidths(i - 1));
    G.SetColWidths(G.RealToDisplCol(c), G.FAllColWidths[size_t(c)]);
  }
  G.Invalidate();
  G.PlaceCellControls();
}

void TGridHider::HideRows(int FromRow, int ToRow) {
  if (FromRow < 0 || ToRow < FromRow) return;
  const int p = G.FHiddenRows.CountBelow(FromRow);
  std::set<int> already;
  for (int r = FromRow; r <= ToRow; ++r)
    if (G.FHiddenRows.IsHidden(r)) already.insert(r);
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
    if (d >= G.RowCount() || G.RowCount() - shown <= 1) break;
    fresh.push_back(takeRow(G, d, r, G.TotalColCount()));
    ++shown;
  }
  if (shown == 0) return;
  G.FHiddenRows.InsertAt(p, std::move(fresh));  // the items own the property objects now
  G.DeleteRowsCore(s, shown, false);
  G.PlaceCellControls();
}

void TGridHider::HideRowList(const TIntList& RowList) {
  std::vector<int> heights;
  for (int r = 0; r < G.RowCount(); ++r) heights.push_back(G.RowHeights(r));
  std::vector<int> list;
  for (int v : RowList.Values())
    if (v >= 0 && v < G.RowCount() && (list.empty() || v > list.back()) &&
        int(list.size()) + 1 < G.RowCount())
      list.push_back(v);
  std::vector<std::unique_ptr<TGridItem>> items;
  items.reserve(list.size());
  for (int e : list) {
    items.push_back(takeRow(G, e, e, G.TotalColCount()));
    // Level 0 is for rows hidden one by one; filter levels count from 1.
    items.back()->FLevel = G.FFilterLevel + 1;
  }
  G.FHiddenRows.Append(std::move(items));
  ++G.FFilterLevel;
  int dst = 0;
  size_t k = 0;
  for (int src = 0; src < G.RowCount(); ++src) {
    if (k < list.size() && src == list[k]) {
      ++k;
      continue;
    }
    if (src != dst) {
      G.MoveStoreRow(src, dst);
      G.SetRowHeights(dst, heights[size_t(src)]);
    }
    ++dst;
  }
  // The rows from dst on were emptied by handing their cells over.
  TFooterHold hold(G.FloatingFooter);
  G.SetRowCount(G.RowCount() - int(list.size()));
}

void TGridHider::HideRowsEx(int FromRow, int ToRow) {
  if (FromRow < 0 || ToRow < FromRow) return;
  // Rows hidden already inside the range would shift the displayed ones
  // under the wrong real indices: such a range stays as it is.
  for (int r = FromRow; r <= ToRow; ++r)
    if (G.FHiddenRows.IsHidden(r)) return;
  const int s = FromRow - G.FHiddenRows.CountBelow(FromRow);
  const int n = std::min(ToRow - FromRow + 1, G.RowCount() - 1 - s);
  if (n <= 0) return;
  std::vector<std::unique_ptr<TGridItem>> items;
  items.reserve(size_t(n));
  // The height goes along so that the row comes back as it was.
  for (int i = 0; i < n; ++i) items.push_back(takeRow(G, s + i, FromRow + i, G.TotalColCount()));
  G.FHiddenRows.Append(std::move(items));
  G.RemoveRowsEx(s, n);  // drops the references; the items own the objects now
}

void TGridHider::UnHideRow(int RowIndex) {
  const bool tracking = G.FShowModified->Enabled();
  G.FShowModified->SetEnabled(false);
  const int target = RowIndex - G.FHiddenRows.CountBelow(RowIndex);
  if (auto item = G.FHiddenRows.Take(RowIndex)) {
    G.InsertRowsCore(target, 1, false);
    G.PutStoreRow(target, std::move(item->FItems));
    G.SetRowHeights(target, item->FHeight);
  }
  G.FShowModified->SetEnabled(tracking);
  G.PlaceCellControls();
}

void TGridHider::UnHideRows(int FromRow, int ToRow) {
  const bool tracking = G.FShowModified->Enabled();
  G.FShowModified->SetEnabled(false);
  if (G.IsHiddenRow(FromRow)) {
    const int s = FromRow - G.FHiddenRows.CountBelow(FromRow);
    auto take = G.FHiddenRows.TakeRange(FromRow, ToRow);
    G.InsertRowsCore(s, int(take.size()), false);
    // Rows of the range that were not hidden stay where they are; hidden
    // ones go back in order.
    int d = s;
    for (auto& item : take) {
      G.PutStoreRow(d, std::move(item->FItems));
      G.SetRowHeights(d++, item->FHeight);
    }
  }
  G.FShowModified->SetEnabled(tracking);
  G.PlaceCellControls();
}

void TGridHider::UnHideRowsAll() {
  while (!G.FHiddenRows.Empty()) {
    // A run of items whose indices follow each other in collection order.
    const auto& items = G.FHiddenRows.Items();
    size_t i = 0;
    int first = items[0]->FIdx, last = first;
    while (i + 1 < items.size() && items[i + 1]->FIdx == last + 1) {
      ++i;
      last = items[i]->FIdx;
    }
    UnHideRows(first, last);
  }
}

void TGridHider::UnHideRowList() {
  const int L = G.FFilterLevel;
  const int k = G.FloatingFooter.Visible ? 2 : 1;
  std::vector<THiddenRows::TItemPtr> level = G.FHiddenRows.TakeLevel(L);
  const int n = int(level.size());
  if (n == 0) return;
  if (G.Row() >= G.RowCount()) G.FocusCell(G.FixedCols(), G.FixedRows());
  std::vector<int> heights;
  for (int r = 0; r < G.RowCount(); ++r) heights.push_back(G.RowHeights(r));
  int src = G.RowCount() - k;
  G.SetRowCount(G.RowCount() + n);
  int i = int(level.size()) - 1;
  for (int dst = G.RowCount() - k; dst >= 0; --dst) {
    if (i >= 0 && level[size_t(i)]->FIdx == dst) {
      G.PutStoreRow(dst, std::move(level[size_t(i)]->FItems));
      G.SetRowHeights(dst, level[size_t(i)]->FHeight);
      --i;
    } else if (dst > src && src >= 0) {
      G.MoveStoreRow(src, dst);
      G.SetRowHeights(dst, heights[size_t(src)]);
      --src;
    } else if (dst <= src) {
      break;
    }
  }
}
