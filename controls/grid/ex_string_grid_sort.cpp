// Row sorting: cell and row comparison, the partition sorts over the spare
// rows, un-sorting and the header click.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/sort_compare.h"
#include "platform/core/text.h"

// The first sort column's keys while a sort orders rows by their numbers,
// kept in the order's positions so that a partition reads them in a row.
struct TGridSortKeys {
  int col = -1;
  TSortKeyStyle style;
  TSortDirection dir = sdAscending;
  bool negate = false, last = false;  // as the row comparison takes the column's result
  std::vector<TSortKey> keys;         // by position
  TSortKey pivot;
};

int TExStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction) {
  const TSortSettings& ss = SortSettings;
  TSortStyle style = ss.AutoFormat ? ssAutomatic : (ss.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
  std::string prefix, suffix;
  DoGetFormat(ACol, style, prefix, suffix);
  // The stored texts are read in place; only a style that changes them copies.
  std::string v1, v2;
  if (ss.SortOnVirtualCells) {
    v1 = Cells(ACol, ARow1);
    v2 = Cells(ACol, ARow2);
  }
  const std::string& c1 = ss.SortOnVirtualCells ? v1 : GridCells(ACol, ARow1);
  const std::string& c2 = ss.SortOnVirtualCells ? v2 : GridCells(ACol, ARow2);
  if (style == ssAutomatic) {
    const TCellType t = GetCellType(ACol, ARow1);
    if (t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox)
      style = ssCheckBox;
    else style = DetectSortStyle(c1, c2, ss.IgnoreCase);
  }
  if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
    const bool numbers = IsSortNumberText(c1) && IsSortNumberText(c2);
    style = numbers ? ssNumeric : (style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase);
  }
  // The texts the blanks are placed by: the stored ones unless a style replaced them.
  std::string_view b1 = c1, b2 = c2;
  int res = 1;
  switch (style) {
    case ssAlphabetic:
    case ssAlphaCase:
      res = CompareOrdinal(c1, c2);
      break;
    case ssAlphaNoCase:
      v1 = UpperCase(c1);
      v2 = UpperCase(c2);
      b1 = v1;
      b2 = v2;
      res = CompareOrdinal(v1, v2);
      break;
    case ssAnsiAlphaCase:
      res = CompareLocale(c1, c2, false);
      break;
    case ssAnsiAlphaNoCase:
      res = CompareLocale(c1, c2, true);
      break;
    case ssHTML:
      v1 = StrippedCells(ACol, ARow1);
      v2 = StrippedCells(ACol, ARow2);
      b1 = v1;
      b2 = v2;
      res = CompareOrdinal(v1, v2);
      break;
    case ssNumeric:
    case ssFinancial: {
      std::string n1 = c1, n2 = c2;
      PrepareNumberTexts(n1, n2, prefix, suffix, style == ssFinancial);
      const bool blank1 = ss.SortOnVirtualCells ? c1.empty() : Cells(ACol, ARow1).empty();
      const bool blank2 = ss.SortOnVirtualCells ? c2.empty() : Cells(ACol, ARow2).empty();
      res = CompareNumberTexts(n1, n2, blank1, blank2);
      v1 = std::move(n1);
      v2 = std::move(n2);
      b1 = v1;
      b2 = v2;
      break;
    }
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS:
      res = CompareDateTexts(style, c1, c2);
      break;
    case ssImages:
      res = CompareValues(GetCellImageRef(ACol, ARow1), GetCellImageRef(ACol, ARow2));
      break;
    case ssCheckBox: {
      bool k1 = false, k2 = false;
      GetCheckBoxState(ACol, RealRowIndex(ARow1), k1);
      GetCheckBoxState(ACol, RealRowIndex(ARow2), k2);
      res = CompareValues(int(k1), int(k2));
      break;
    }
    case ssCustom:
      res = 0;
      if (OnCustomCompare) {
        std::string t1 = c1, t2 = c2;
        OnCustomCompare(this, t1, t2, res);
      }
      break;
    case ssRaw:
      res = 0;
      if (OnRawCompare) OnRawCompare(this, ACol, ARow1, ARow2, res);
      break;
    default:
      break;
  }
  if (ss.IgnoreBlanks) res = PlaceBlanks(res, b1, b2, ss.BlankPos, Direction);
  return res;
}

int TExStringGrid::CompareRows(int ACol, int ARow1, int ARow2) {
  // Ties go to each later column in turn; a loop keeps long rows off the stack.
  const int last = TotalColCount() - 1;
  for (int c = ACol;; ++c) {
    const int r = IsIgnoredColumn(c) ? 0 : CompareCells(c, ARow1, ARow2, SortSettings.Direction);
    if (r != 0 || !SortSettings.Full || c >= last) return r;
  }
}

int TExStringGrid::CompareRowsIndexed(int Index, int ARow1, int ARow2) {
  for (int i = Index; i < SortIndexes.Count(); ++i) {
    const int col = SortIndexes.SortColumns(i);
    const bool asc = SortIndexes.SortDirections(i);
    const int r =
        IsIgnoredColumn(col) ? 0 : CompareCells(col, ARow1, ARow2, asc ? sdAscending : sdDescending);
    if (r != 0 || !SortSettings.Full) return asc ? r : -r;
  }
  return 0;
}

void TExStringGrid::InitSortXRef() {
  FSortRowXRef.Clear();
  for (int r = 0; r < RowCount(); ++r) FSortRowXRef.Add(r);
}

// The pivot's copy shares the row's property objects; the spare row drops
// them again without freeing.
void TExStringGrid::CopyPivotRow(int from, int to) {
  for (int c = 0; c < TotalColCount(); ++c) {
    const bool virt = bool(OnGetDisplText) && SortSettings.SortOnVirtualCells;
    TStringGrid::SetCells(c, to, virt ? Cells(c, from) : TStringGrid::Cells(c, from));
    TStringGrid::SetObjects(c, to, TStringGrid::Objects(c, from));
  }
}

namespace {

constexpr int kPivot = -1;

// The partition sort under every row sort. `pivot(p)` takes the pivot from
// position p, `cmp(a, b)` compares two positions (kPivot: the pivot's copy),
// `swap(a, b)` exchanges two positions.
template <class Pivot, class Cmp, class Swap>
void PartitionSort(int Lo, int Hi, int dir, bool keepEqual, Pivot& pivot, Cmp& cmp, Swap& swap) {
  pivot((Lo + Hi) / 2);
  int i = Lo, j = Hi;
  do {
    while (cmp(kPivot, i) == dir && i < Hi) ++i;
    while (cmp(j, kPivot) == dir && j > Lo) --j;
    if (i <= j) {
      if (i != j && (!keepEqual || cmp(i, j) != 0)) swap(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) PartitionSort(Lo, j, dir, keepEqual, pivot, cmp, swap);
  if (i < Hi) PartitionSort(i, Hi, dir, keepEqual, pivot, cmp, swap);
}

}  // namespace

bool TExStringGrid::SortByRowOrder() const {
  // Where a comparison may depend on where a row stands, rows move one by one.
  return !SortSettings.SingleColumn && !OnRawCompare && !OnGetDisplText && !OnGetDisplWideText &&
         NumHiddenRows() == 0 && FNumNodes == 0;
}

TSortKey TExStringGrid::SortKeyOfRow(const TGridSortKeys& k, int row, const TSortKey* like) {
  const int c = k.col;
  const bool virt = SortSettings.SortOnVirtualCells;
  std::string text = virt ? Cells(c, row) : GridCells(c, row);
  const bool blank = virt ? text.empty() : Cells(c, row).empty();
  bool checkBox = false;
  if (k.style.style == ssAutomatic) {
    const TCellType t = GetCellType(c, row);
    checkBox = t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox;
  }
  // A copy of a row reads as the row did: its key needs no second parse.
  if (like && like->made && like->text == text && like->blank == blank && like->checkBox == checkBox) return *like;
  return MakeSortKey(std::move(text), blank, checkBox, k.style);
}

void TExStringGrid::SortPositions(int Lo, int Hi, int dir, bool keepEqual, TGridSortKeys& keys,
                                  const std::function<int(int, int)>& compareRows) {
  const int S = RowCount() - 2;
  if (!SortByRowOrder()) {
    auto pivot = [&](int p) { CopyPivotRow(p, S); };
    auto cmp = [&](int a, int b) { return compareRows(a == kPivot ? S : a, b == kPivot ? S : b); };
    auto swap = [&](int a, int b) { SortSwapRows(a, b); };
    PartitionSort(Lo, Hi, dir, keepEqual, pivot, cmp, swap);
    return;
  }
  // The same partitions over an order of row numbers; the rows move once at
  // the end, which gives the grid the state the single moves would.
  std::vector<int> order(size_t(Hi - Lo + 1));
  for (size_t k = 0; k < order.size(); ++k) order[k] = Lo + int(k);
  // The first sort column's texts are read and parsed once, not per comparison.
  const int keyCol = keys.col;
  keys.col = -1;
  if (keyCol >= 0 && keyCol < TotalColCount() && !IsIgnoredColumn(keyCol)) {
    const TSortSettings& ss = SortSettings;
    keys.style.style = ss.AutoFormat ? ssAutomatic : (ss.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
    DoGetFormat(keyCol, keys.style.style, keys.style.prefix, keys.style.suffix);
    keys.style.ignoreCase = ss.IgnoreCase;
    if (SortStyleHasKeys(keys.style.style)) {
      keys.col = keyCol;
      keys.keys.resize(order.size());
      for (int r = Lo; r <= Hi; ++r) keys.keys[size_t(r - Lo)] = SortKeyOfRow(keys, r);
    }
  }
  const bool byKeys = keys.col >= 0;
  auto at = [&](int p) { return p == kPivot ? S : order[size_t(p - Lo)]; };
  auto keyAt = [&](int p) -> const TSortKey& { return p == kPivot ? keys.pivot : keys.keys[size_t(p - Lo)]; };
  auto pivot = [&](int p) {
    CopyPivotRow(at(p), S);
    if (byKeys) keys.pivot = SortKeyOfRow(keys, S, &keyAt(p));
  };
  const TSortSettings& ss = SortSettings;
  auto cmp = [&](int a, int b) {
    int r = 0;
    if (byKeys && CompareSortKeys(keyAt(a), keyAt(b), keys.style, ss.IgnoreBlanks, ss.BlankPos, keys.dir, r) &&
        (r != 0 || !ss.Full || keys.last))
      return keys.negate ? -r : r;
    return compareRows(at(a), at(b));
  };
  auto swap = [&](int a, int b) {
    std::swap(order[size_t(a - Lo)], order[size_t(b - Lo)]);
    if (byKeys) std::swap(keys.keys[size_t(a - Lo)], keys.keys[size_t(b - Lo)]);
  };
  PartitionSort(Lo, Hi, dir, keepEqual, pivot, cmp, swap);
  keys.keys.clear();
  std::vector<int> rowAt(order.size()), posOf(order.size());
  for (size_t k = 0; k < order.size(); ++k) rowAt[k] = posOf[k] = Lo + int(k);
  for (int p = Lo; p <= Hi; ++p) {
    const int r = order[size_t(p - Lo)], q = posOf[size_t(r - Lo)];
    if (q == p) continue;
    SortSwapRows(p, q);
    const int moved = rowAt[size_t(p - Lo)];
    rowAt[size_t(p - Lo)] = r;
    rowAt[size_t(q - Lo)] = moved;
    posOf[size_t(r - Lo)] = p;
    posOf[size_t(moved - Lo)] = q;
  }
}

void TExStringGrid::SortRange(int Col, int Lo, int Hi) {
  SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
  TGridSortKeys keys;
  keys.col = Col;
  keys.dir = SortSettings.Direction;
  keys.last = Col >= TotalColCount() - 1;
  SortPositions(Lo, Hi, SortDir, true, keys, [&](int a, int b) { return CompareRows(Col, a, b); });
}

void TExStringGrid::SortRangeIndexed(int Lo, int Hi) {
  TGridSortKeys keys;
  if (SortIndexes.Count() > 0) {
    const bool asc = SortIndexes.SortDirections(0);
    keys.col = SortIndexes.SortColumns(0);
    keys.dir = asc ? sdAscending : sdDescending;
    keys.negate = !asc;
    keys.last = SortIndexes.Count() == 1;
  }
  SortPositions(Lo, Hi, 1, false, keys, [&](int a, int b) { return CompareRowsIndexed(0, a, b); });
}

void TExStringGrid::UnSortRange(int Lo, int Hi) {
  const int v = FUnSortRowXRef[(Lo + Hi) / 2];
  int i = Lo, j = Hi;
  do {
    while (FUnSortRowXRef[i] < v && i < Hi) ++i;
    while (v < FUnSortRowXRef[j] && j > Lo) --j;
    if (i <= j) {
      if (i != j && FUnSortRowXRef[i] != FUnSortRowXRef[j]) {
        SortSwapRows(i, j);
        const int x = FUnSortRowXRef[i];
        FUnSortRowXRef.SetItems(i, FUnSortRowXRef[j]);
        FUnSortRowXRef.SetItems(j, x);
      }
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) UnSortRange(Lo, j);
  if (i < Hi) UnSortRange(i, Hi);
}

void TExStringGrid::WithSpareRows(bool KeepRow, const std::function<void()>& Body) {
  const bool keepCol0 = SortSettings.NormalCellsOnly && FixedCols() > 0;
  std::vector<std::string> col0;
  std::vector<void*> obj0;
  if (keepCol0)
    for (int r = 0; r < RowCount(); ++r) {
      col0.push_back(TStringGrid::Cells(0, r));
      obj0.push_back(TStringGrid::Objects(0, r));
    }
  const int top = TopRow();
  BeginUpdate();
  const bool footer = FloatingFooter.Visible;
  FloatingFooter.Visible = false;
  const int oldRows = RowCount(), oldRow = Row();
  SetRowCount(oldRows + 3);
  for (int r = oldRows; r < oldRows + 3; ++r) ClearStoreRow(r);
  FNormalRowCount = oldRows;
  SortRow = oldRow;
  // Whatever leaves the sort, the spare rows go and the grid keeps its rows.
  struct Restore {
    TExStringGrid& g;
    int oldRows, oldRow, top;
    bool footer, keepCol0, keepRow;
    std::vector<std::string>& col0;
    std::vector<void*>& obj0;
    ~Restore() {
      g.FNilObjects = true;
      for (int r = oldRows; r < oldRows + 3; ++r) g.ClearStoreRow(r);
      g.FNilObjects = false;
      g.SetRowCount(oldRows);
      if (keepRow && !g.MouseActions().DisjunctRowSelect()) {
        const int target = g.Navigation().MoveRowOnSort() ? g.SortRow : oldRow;
        if (target >= 0 && target < g.RowCount()) g.SetRow(target);
      }
      if (keepCol0)
        for (int r = 0; r < oldRows && r < int(col0.size()); ++r) {
          g.TStringGrid::SetCells(0, r, col0[size_t(r)]);
          g.TStringGrid::SetObjects(0, r, obj0[size_t(r)]);
        }
      if (g.Navigation().KeepScrollOnSort()) g.SetTopRow(top);
      g.FloatingFooter.Visible = footer;
      g.EndUpdate();
    }
  } restore{*this, oldRows, oldRow, top, footer, keepCol0, KeepRow, col0, obj0};
  Body();
}

void TExStringGrid::QSort() {
  if (SortSettings.Column < 0) return;
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  SortIndexes.Clear();
  const int oldRow = Row(), footers = FixedFooters(), last = RowCount() - 1 - footers;
  WithSpareRows(true, [&] { SortRange(SortSettings.Column, FixedRows(), last); });
  if (OnRowChanged && !Navigation().MoveRowOnSort()) OnRowChanged(this, oldRow, Row());
  Invalidate();
}

void TExStringGrid::QSortIndexed() {
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  if (SortIndexes.Count() == 0) throw EGridError("No indexes specified for indexed sort");
  const int last = RowCount() - 1 - FixedFooters();
  WithSpareRows(true, [&] { SortRangeIndexed(FixedRows(), last); });
  Invalidate();
}

void TExStringGrid::QUnSort() {
  if (FSortRowXRef.Count() != RowCount()) return;
  FUnSortRowXRef.Clear();
  for (int v : FSortRowXRef.Values()) FUnSortRowXRef.Add(v);
  WithSpareRows(false, [&] {
    if (FUnSortRowXRef.Count() > 0) UnSortRange(0, FUnSortRowXRef.Count() - 1);
  });
  Invalidate();
}

void TExStringGrid::Sort(int Column, TSortDirection Direction) {
  SortSettings.Column = Column;
  SortSettings.Direction = Direction;
  QSort();
}

void TExStringGrid::SortByColumn(int Col) {
  if (RowCount() <= 1) return;
  SortSettings.Column = Col;
  QSort();
}

void TExStringGrid::QuickSort(int Col, int Left, int Right) {
  if (Left < Right) WithSpareRows(false, [&] { SortRange(Col, Left, Right); });
}

void TExStringGrid::QuickSortIndexed(int Left, int Right) {
  if (Left < Right) WithSpareRows(false, [&] { SortRangeIndexed(Left, Right); });
}

bool TExStringGrid::SortLine(int Col, int ARow1, int ARow2) {
  const int outOfOrder = SortSettings.Direction == sdAscending ? 1 : -1;
  for (int c = Col; c < TotalColCount(); ++c) {
    const int r = CompareCells(c, ARow1, ARow2, SortSettings.Direction);
    if (r == outOfOrder) {
      SortSwapRows(ARow1, ARow2);
      return true;
    }
    if (r != 0) return false;
  }
  return false;
}

void TExStringGrid::HeaderClickSort(int ACol, TShiftState Shift) {
  TSortSettings& ss = SortSettings;
  const int c = RealColIndex(ACol);
  if (IsIgnoredColumn(c)) return;
  bool doSort = true;
  if (OnCanSort) OnCanSort(this, c, doSort);
  if (!doSort) return;
  HideInplaceEdit();
  if (FSortRowXRef.Count() != RowCount()) InitSortXRef();
  // Merged cells would not move as whole rows: split them, merge again after.
  if (ss.AutoColumnMerge)
    for (int col = 0; col < TotalColCount(); ++col) SplitColumnCells(col);
  const int left = LeftCol();
  if (ss.IndexShow) {
    const bool key = ss.IndexSortKey == ikShift ? bool(Shift & ssShift) : bool(Shift & ssCtrl);
    const int at = SortIndexes.FindIndex(c);
    if (key) {
      if (at >= 0) SortIndexes.SetSortDirections(at, !SortIndexes.SortDirections(at));
      else SortIndexes.AddIndex(c, ss.InitSortDirection == sdAscending);
    } else if (SortIndexes.Count() == 1 && at == 0) {
      SortIndexes.SetSortDirections(0, !SortIndexes.SortDirections(0));
    } else {
      SortIndexes.Clear();
      SortIndexes.AddIndex(c, ss.InitSortDirection == sdAscending);
    }
    HasNodes() ? QSortGroupIndexed() : QSortIndexed();
    ss.Column = SortIndexes.SortColumns(0);
  } else if (c == ss.Column) {
    if (ss.UndoSort && ss.Direction != ss.InitSortDirection) {
      QUnSort();
      ss.Column = -1;
    } else {
      ss.ToggleDirection();
      HasNodes() ? QSortGroup() : QSort();
    }
  } else {
    ss.Column = c;
    ss.Direction = ss.InitSortDirection;
    HasNodes() ? QSortGroup() : QSort();
  }
  if (ss.AutoColumnMerge) MergedColumnsChanged();
  CellControlsUpdate();
  if (OnClickSort) OnClickSort(this, ss.Column);
  SetLeftCol(left);
}
