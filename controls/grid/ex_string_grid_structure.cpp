// Hidden columns (cells stay in place) and hidden rows (cells leave the
// store), index maps, and the row and column edit operations.
#include <algorithm>
#include <set>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

void TExStringGrid::EnsureColTables(int n) const {
  if (int(FAllColWidths.size()) < n) FAllColWidths.resize(size_t(n), 0);
}

int TExStringGrid::RealToDisplCol(int a) const {
  return FColMap.Empty() || a <= 0 || a >= kHideableCols ? a : FColMap.RealToDispl(a);
}

int TExStringGrid::DisplToRealCol(int d) const {
  if (FColMap.Empty() || d >= kHideableCols) return d;
  const int r = FColMap.DisplToReal(d);
  return r < 0 || r >= kHideableCols || r >= TotalColCount() ? 0 : r;
}

void TExStringGrid::HideColumns(int FromCol, int ToCol) {
  if (EditorMode()) HideEditor();
  for (int c = FromCol; c <= ToCol; ++c) {
    if (c < 0 || c >= kHideableCols || c >= TotalColCount() || ColCount() < 2) continue;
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

// ---- raw row moves over all real columns ----

void TExStringGrid::CopyStoreRow(int from, int to) {
  for (int c = 0; c < TotalColCount(); ++c) {
    TStringGrid::SetCells(c, to, TStringGrid::Cells(c, from));
    TStringGrid::SetObjects(c, to, TStringGrid::Objects(c, from));
    if (auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(c, to))) {
      p->OwnerCol = c;
      p->OwnerRow = to;
    }
  }
}

void TExStringGrid::ClearStoreRow(int r) {
  for (int c = 0; c < TotalColCount(); ++c) {
    TStringGrid::SetCells(c, r, "");
    TStringGrid::SetObjects(c, r, nullptr);
  }
}

namespace {
// Hides the floating footer while rows move by hand: the moves keep its row
// last already, so the row-count setter must not move it once more.
class TFooterHold {
 public:
  explicit TFooterHold(TFloatingFooter& f) : FFooter(f), FVisible(f.Visible) { f.Visible = false; }
  ~TFooterHold() { FFooter.Visible = FVisible; }
  TFooterHold(const TFooterHold&) = delete;
  TFooterHold& operator=(const TFooterHold&) = delete;

 private:
  TFloatingFooter& FFooter;
  bool FVisible;
};
}  // namespace

void TExStringGrid::InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  if (RCount <= 0) return;
  const int old = RowCount();
  // A visible floating footer stays the last row: new rows go before it.
  const bool footer = FloatingFooter.Visible && old > 0;
  RowIndex = std::clamp(RowIndex, 0, footer ? old - 1 : old);
  if (FSelHidden || Col() >= ColCount() || Row() >= RowCount()) UnHideSelection();
  std::vector<int> heights;
  for (int r = 0; r < old; ++r) heights.push_back(RowHeights(r));
  // Rows past the count may still hold what they had before the grid shrank;
  // the shift overwrites them, so release their objects first.
  FreeCellProperties(0, old, old + RCount - 1, TotalColCount() - 1);
  SetRowCount(old + RCount);  // moves the footer row to the new last row
  if (footer) SetRowHeights(old - 1 + RCount, heights[size_t(old - 1)]);
  for (int r = footer ? old - 2 : old - 1; r >= RowIndex; --r) {
    CopyStoreRow(r, r + RCount);
    SetRowHeights(r + RCount, heights[size_t(r)]);
  }
  for (int r = RowIndex; r < RowIndex + RCount; ++r) {
    ClearStoreRow(r);
    SetRowHeights(r, DefaultRowHeight());
  }
  if (FShowModified->Enabled()) FModifiedRows.Insert(RowIndex, RCount);
  if (FUseEnabledRows) FDisabledRows.Insert(RowIndex, RCount);
  if (UpdateCellControls)
    for (int i = 0; i < ControlList.Count(); ++i)
      if (ControlList.Control(i)->FY >= RealRowIndex(RowIndex)) ControlList.Control(i)->FY += RCount;
  if (!FDestroying) DoCellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TExStringGrid::ShiftRowsUp(int RowIndex, int RCount) {
  const int old = RowCount();
  std::vector<int> heights;
  for (int r = 0; r < old; ++r) heights.push_back(RowHeights(r));
  for (int r = RowIndex + RCount; r < old; ++r) {
    CopyStoreRow(r, r - RCount);
    SetRowHeights(r - RCount, heights[size_t(r)]);
  }
  for (int r = old - RCount; r < old; ++r) ClearStoreRow(r);
  const int row = Row(), top = TopRow();
  {
    TFooterHold hold(FloatingFooter);
    SetRowCount(old - RCount);
  }
  if (row < RowCount()) {
    if (row >= FixedRows()) TBaseGrid::SetRow(row);
    if (top < RowCount()) SetTopRow(top);
  } else if (RowCount() > FixedRows()) {
    TBaseGrid::SetRow(RowCount() - 1);
  }
}

void TExStringGrid::DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls) {
  const int old = RowCount();
  if (RowIndex < 0 || RowIndex >= old || RCount <= 0) return;
  RCount = std::min(RCount, old - RowIndex);
  if (UpdateCellControls) {
    for (int i = ControlList.Count() - 1; i >= 0; --i) {
      int y = ControlList.Control(i)->FY;
      if (y >= RowIndex && y < RowIndex + RCount) ControlList.RemoveControl(i);
    }
    FHiddenRows.ShiftAbove(RealRowIndex(RowIndex), -RCount);
  }
  if (FMouseActions->DisjunctRowSelect() && !FMouseActions->RowSelectPersistent())
    FRowSel.Remove(RowIndex, RCount);
  ShiftRowsUp(RowIndex, RCount);
  DoCellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

// ---- hiding rows ----

static std::unique_ptr<TGridItem> takeRow(TExStringGrid& g, int displRow, int realRow, int total) {
  auto item = std::make_unique<TGridItem>();
  item->FIdx = realRow;
  item->FHeight = g.RowHeights(displRow);
  for (int c = 0; c < total; ++c)
    item->FItems.emplace_back(g.GridCells(c, displRow), g.GridObjects(c, displRow));
  return item;
}

void TExStringGrid::HideRows(int FromRow, int ToRow) {
  if (FromRow < 0 || ToRow < FromRow) return;
  int p = FHiddenRows.CountBelow(FromRow);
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
  for (auto& it : fresh) FHiddenRows.InsertAt(p++, std::move(it));
  for (int d = s; d < s + shown; ++d) ClearStoreRow(d);  // the items own the property objects now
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
  for (int e : list) {
    auto item = takeRow(*this, e, e, TotalColCount());
    // Level 0 is for rows hidden one by one; filter levels count from 1.
    item->FLevel = FFilterLevel + 1;
    FHiddenRows.Append(std::move(item));
  }
  ++FFilterLevel;
  int dst = 0;
  size_t k = 0;
  for (int src = 0; src < RowCount(); ++src) {
    if (k < list.size() && src == list[k]) {
      ++k;
      continue;
    }
    if (src != dst) {
      CopyStoreRow(src, dst);
      SetRowHeights(dst, heights[size_t(src)]);
    }
    ++dst;
  }
  for (int r = dst; r < RowCount(); ++r) ClearStoreRow(r);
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
  for (int i = 0; i < n; ++i) {
    // The height goes along so that the row comes back as it was.
    auto item = takeRow(*this, s + i, FromRow + i, TotalColCount());
    FHiddenRows.Append(std::move(item));
  }
  RemoveRowsEx(s, n);  // drops the references; the items own the objects now
}

static void putRow(TExStringGrid& g, const TGridItem& item, int displRow) {
  for (int c = 0; c < int(item.FItems.size()); ++c) {
    g.SetGridCell(c, displRow, item.FItems[size_t(c)].first);
    g.SetGridObject(c, displRow, item.FItems[size_t(c)].second);
    if (auto* p = item.FItems[size_t(c)].second) {
      p->OwnerCol = c;
      p->OwnerRow = displRow;
    }
  }
  g.SetRowHeights(displRow, item.FHeight);
}

void TExStringGrid::UnHideRow(int RowIndex) {
  const bool tracking = FShowModified->Enabled();
  FShowModified->SetEnabled(false);
  const int target = RowIndex - FHiddenRows.CountBelow(RowIndex);
  if (auto item = FHiddenRows.Take(RowIndex)) {
    InsertRowsCore(target, 1, false);
    putRow(*this, *item, target);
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
    int i = 0;
    for (auto& item : take) putRow(*this, *item, s + i++);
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
      putRow(*this, *level[size_t(i)], dst);
      --i;
    } else if (dst > src && src >= 0) {
      CopyStoreRow(src, dst);
      SetRowHeights(dst, heights[size_t(src)]);
      --src;
    } else if (dst <= src) {
      break;
    }
  }
}

// ---- row and column edit operations ----

void TExStringGrid::InsertRows(int RowIndex, int RCount, bool UpdateCellControls) {
  InsertRowsCore(RowIndex, RCount, UpdateCellControls);
  PlaceCellControls();
}

void TExStringGrid::RemoveRows(int RowIndex, int RCount) {
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  const int realEnd = RealRowIndex(RowIndex + RCount);
  for (int i = 0; i < ControlList.Count(); ++i)
    if (ControlList.Control(i)->FY >= realEnd) ControlList.Control(i)->FY -= RCount;
  if (FNumNodes > 0)  // nodes go with their rows
    for (int r = RowIndex; r < RowIndex + RCount; ++r) FNumNodes -= IsNode(r);
  FreeCellProperties(0, RowIndex, RowIndex + RCount - 1, TotalColCount() - 1);
  BeginUpdate();
  FHiddenRows.ShiftAbove(RealRowIndex(RowIndex), -RCount);
  if (FShowModified->Enabled()) FModifiedRows.Remove(RowIndex, RCount);
  if (FUseEnabledRows) FDisabledRows.Remove(RowIndex, RCount);
  if (FMouseActions->DisjunctRowSelect()) FRowSel.Remove(RowIndex, RCount);
  ShiftRowsUp(RowIndex, RCount);
  FMaxRowCount -= RCount;
  EndUpdate();
  DoCellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
  PlaceCellControls();
}

void TExStringGrid::RemoveRowsEx(int RowIndex, int RCount) {
  if (RowIndex < 0 || RowIndex >= RowCount() || RCount <= 0) return;
  RCount = std::min(RCount, RowCount() - RowIndex);
  if (FMouseActions->DisjunctRowSelect()) FRowSel.Remove(RowIndex, RCount);
  // The caller keeps the rows' objects: drop the references only.
  for (int r = RowIndex; r < RowIndex + RCount; ++r)
    for (int c = 0; c < TotalColCount(); ++c) TStringGrid::SetObjects(c, r, nullptr);
  ShiftRowsUp(RowIndex, RCount);
  FMaxRowCount -= RCount;
  DoCellsChanged({0, RowIndex, ColCount() - 1, RowIndex + RCount});
}

void TExStringGrid::InsertCols(int ColIndex, int CCount) {
  if (CCount <= 0 || ColIndex < 0) return;
  const int oldTotal = TotalColCount();
  ColIndex = std::min(ColIndex, oldTotal);
  std::vector<int> widths;
  for (int c = 0; c < ColCount(); ++c) widths.push_back(ColWidths(c));
  TBaseGrid::SetColCount(ColCount() + CCount);
  EnsureColTables(TotalColCount());
  const int rows = RowCount();
  for (int i = TotalColCount() - 1; i >= ColIndex + CCount; --i) {
    for (int r = 0; r < rows; ++r) {
      TStringGrid::SetCells(i, r, TStringGrid::Cells(i - CCount, r));
      TStringGrid::SetObjects(i, r, TStringGrid::Objects(i - CCount, r));
      if (auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(i, r))) p->OwnerCol = i;
    }
    FAllColWidths[size_t(i)] = FAllColWidths[size_t(i - CCount)];
  }
  FColMap.Insert(ColIndex, CCount);
  for (int i = ColIndex; i < ColIndex + CCount; ++i) {
    for (int r = 0; r < rows; ++r) {
      TStringGrid::SetObjects(i, r, nullptr);
      TStringGrid::SetCells(i, r, "");
    }
  }
  // Displayed widths: the new columns take the default, the others keep theirs.
  const int dFrom = RealToDisplCol(ColIndex);
  for (int d = 0; d < ColCount(); ++d) {
    if (d < dFrom) SetColWidths(d, widths[size_t(d)]);
    else if (d < dFrom + CCount) SetColWidths(d, DefaultColWidth());
    else if (d - CCount < int(widths.size())) SetColWidths(d, widths[size_t(d - CCount)]);
  }
  FHiddenRows.InsertColumns(ColIndex, CCount);
}

void TExStringGrid::RemoveCols(int ColIndex, int CCount) {
  if (ColIndex < 0 || CCount <= 0 || ColIndex >= TotalColCount()) return;
  if (ColIndex + CCount > TotalColCount()) CCount = TotalColCount() - ColIndex;
  ClearCols(ColIndex, CCount);
  const int total = TotalColCount(), rows = RowCount();
  EnsureColTables(total);
  std::vector<int> widths;
  for (int c = 0; c < ColCount(); ++c) widths.push_back(ColWidths(c));
  const int dFrom = RealToDisplCol(ColIndex);
  for (int i = ColIndex; i < total; ++i) {
    const bool src = i + CCount < total;
    for (int r = 0; r < rows; ++r) {
      TStringGrid::SetCells(i, r, src ? TStringGrid::Cells(i + CCount, r) : std::string());
      TStringGrid::SetObjects(i, r, src ? TStringGrid::Objects(i + CCount, r) : nullptr);
      if (auto* p = static_cast<TCellProperties*>(TStringGrid::Objects(i, r))) p->OwnerCol = i;
    }
    FAllColWidths[size_t(i)] = src ? FAllColWidths[size_t(i + CCount)] : 0;
  }
  const int hiddenRemoved = FColMap.Remove(ColIndex, CCount);
  const int shownRemoved = CCount - hiddenRemoved;
  TBaseGrid::SetColCount(std::max(0, ColCount() - shownRemoved));
  for (int d = dFrom; d < ColCount(); ++d)
    if (d + shownRemoved < int(widths.size())) SetColWidths(d, widths[size_t(d + shownRemoved)]);
  FHiddenRows.RemoveColumns(ColIndex, CCount, HiddenCellFreer());
  DoCellsChanged({ColIndex, 0, ColIndex + CCount, RowCount() - 1});
}

void TExStringGrid::ClearRect(int ACol1, int ARow1, int ACol2, int ARow2) {
  for (int r = ARow1; r <= ARow2; ++r)
    for (int i = ACol1; i <= ACol2; ++i) {
      const int a = SaveHiddenCells ? DisplToRealCol(i) : i;
      if (a < 0 || r < 0) continue;
      if (!ClearTextOnly && HasCellProperties(a, r)) {
        if (FNilObjects) {
          ClearCell(a, r);
        } else {
          RemoveCellGraphic(a, r);
          SetCellProperties(a, r, nullptr);
        }
      }
      if (!FDestroying && !TStringGrid::Cells(a, r).empty()) {
        TStringGrid::SetCells(a, r, "");
        if (a != i) RepaintCell(i, r);
      }
    }
  if (ACol1 == 0 && ARow1 == 0 && ACol2 >= ColCount() - 1 && ARow2 >= RowCount() - 1 && !ClearTextOnly)
    FHasCellProps = false;
  if (!FDestroying) DoCellsChanged({DisplToRealCol(ACol1), ARow1, DisplToRealCol(ACol2), ARow2});
}

void TExStringGrid::ClearRows(int RowIndex, int RCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || RCount <= 0) return;
  ClearRect(0, RowIndex, TotalColCount() - 1, RowIndex + RCount - 1);
}

void TExStringGrid::ClearCols(int ColIndex, int CCount) {
  if (RowCount() <= 0 || ColCount() <= 0 || CCount <= 0) return;
  ClearRect(ColIndex, 0, ColIndex + CCount - 1, RowCount() - 1);
}

void TExStringGrid::ClearNormalCells() {
  if (FixedCols() == 0 && HasNodes()) RemoveAllNodes();
  ClearRect(FixedCols(), FixedRows(), TotalColCount() - FFixedRightCols - 1, RowCount() - FFixedFooters - 1);
}

void TExStringGrid::Clear() {
  if (HasNodes() && !FDestroying) RemoveAllNodes();
  if (ColCount() > 0 && RowCount() > 0) ClearRect(0, 0, TotalColCount() - 1, RowCount() - 1);
  if (!FColMap.Empty()) Invalidate();
}

void TExStringGrid::ClearAll() {
  Clear();
  FHiddenRows.FreeCells(HiddenCellFreer());
}

void TExStringGrid::RemoveRowsInternal(int ARow, int Count) {
  FreeCellProperties(0, ARow, ARow + Count - 1, TotalColCount() - 1);
  DeleteRowsCore(ARow, Count, true);
}

void TExStringGrid::RemoveSelectedRows() {
  BeginUpdate();
  if (FMouseActions->DisjunctRowSelect()) {
    const bool persistent = FMouseActions->RowSelectPersistent();
    std::vector<int> rows;
    for (int r = RowCount() - FFixedFooters - 1; r >= FixedRows(); --r) {
      int k = persistent ? DisplToRealRow(r) : r;
      if (FRowSel.IsSelected(k)) rows.push_back(r);
    }
    for (int r : rows) RemoveRowsInternal(r, 1);  // bottom up
    ClearRowSelect();
  } else if (!SelectionHidden()) {
    TGridRect s = Selection();
    int top = std::min(s.Top, s.Bottom), bottom = std::max(s.Top, s.Bottom);
    for (int r = bottom; r >= top; --r) RemoveRowsInternal(r, 1);
  }
  EndUpdate();
}

int TExStringGrid::RemoveDuplicates(int ACol, bool CaseSensitive) {
  const int c = DisplToRealCol(ACol);
  std::set<std::string> seen;
  int removed = 0;
  BeginUpdate();
  for (int r = FixedRows(); r < RowCount() - FFixedFooters;) {
    // Case sensitivity compares exactly; only without it do texts fold case.
    std::string key = GetCellEx(c, r);
    if (!CaseSensitive) key = UpperCase(key);
    if (seen.insert(key).second) {
      ++r;
    } else {
      RemoveRowsInternal(r, 1);
      ++removed;
    }
  }
  EndUpdate();
  return removed;
}
