// Row sorting: cell and row comparison, the partition sorts over the spare
// rows, un-sorting and the header click.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_error.h"
#include "platform/core/text.h"

int TExStringGrid::CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction) {
  const TSortSettings& ss = SortSettings;
  TSortStyle style = ss.AutoFormat ? ssAutomatic : (ss.IgnoreCase ? ssAlphaNoCase : ssAlphabetic);
  std::string prefix, suffix;
  DoGetFormat(ACol, style, prefix, suffix);
  std::string s1 = ss.SortOnVirtualCells ? Cells(ACol, ARow1) : GridCells(ACol, ARow1);
  std::string s2 = ss.SortOnVirtualCells ? Cells(ACol, ARow2) : GridCells(ACol, ARow2);
  if (style == ssAutomatic) {
    const TCellType t = GetCellType(ACol, ARow1);
    if (t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox) style = ssCheckBox;
    else style = DetectSortStyle(s1, s2, ss.IgnoreCase);
  }
  if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
    const bool numbers = IsSortNumberText(s1) && IsSortNumberText(s2);
    style = numbers ? ssNumeric : (style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase);
  }
  int res = 1;
  switch (style) {
    case ssAlphabetic:
    case ssAlphaCase: res = CompareOrdinal(s1, s2); break;
    case ssAlphaNoCase:
      s1 = UpperCase(s1);
      s2 = UpperCase(s2);
      res = CompareOrdinal(s1, s2);
      break;
    case ssAnsiAlphaCase: res = CompareLocale(s1, s2, false); break;
    case ssAnsiAlphaNoCase: res = CompareLocale(s1, s2, true); break;
    case ssHTML:
      s1 = StrippedCells(ACol, ARow1);
      s2 = StrippedCells(ACol, ARow2);
      res = CompareOrdinal(s1, s2);
      break;
    case ssNumeric:
    case ssFinancial:
      PrepareNumberTexts(s1, s2, prefix, suffix, style == ssFinancial);
      res = CompareNumberTexts(s1, s2, Cells(ACol, ARow1).empty(), Cells(ACol, ARow2).empty());
      break;
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS: res = CompareDateTexts(style, s1, s2); break;
    case ssImages: res = CompareValues(GetCellImageRef(ACol, ARow1), GetCellImageRef(ACol, ARow2)); break;
    case ssCheckBox: {
      bool c1 = false, c2 = false;
      GetCheckBoxState(ACol, RealRowIndex(ARow1), c1);
      GetCheckBoxState(ACol, RealRowIndex(ARow2), c2);
      res = CompareValues(int(c1), int(c2));
      break;
    }
    case ssCustom:
      res = 0;
      if (OnCustomCompare) OnCustomCompare(this, s1, s2, res);
      break;
    case ssRaw:
      res = 0;
      if (OnRawCompare) OnRawCompare(this, ACol, ARow1, ARow2, res);
      break;
    default: break;
  }
  if (ss.IgnoreBlanks) res = PlaceBlanks(res, s1, s2, ss.BlankPos, Direction);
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
    const int r = IsIgnoredColumn(col) ? 0 : CompareCells(col, ARow1, ARow2, asc ? sdAscending : sdDescending);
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

void TExStringGrid::SortRange(int Col, int Lo, int Hi) {
  SortDir = SortSettings.Direction == sdDescending ? -1 : 1;
  const int S = RowCount() - 2;
  CopyPivotRow((Lo + Hi) / 2, S);
  int i = Lo, j = Hi;
  do {
    while (CompareRows(Col, S, i) == SortDir && i < Hi) ++i;
    while (CompareRows(Col, j, S) == SortDir && j > Lo) --j;
    if (i <= j) {
      if (i != j && CompareRows(Col, i, j) != 0) SortSwapRows(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) SortRange(Col, Lo, j);
  if (i < Hi) SortRange(Col, i, Hi);
}

void TExStringGrid::SortRangeIndexed(int Lo, int Hi) {
  const int S = RowCount() - 2;
  CopyPivotRow((Lo + Hi) / 2, S);
  int i = Lo, j = Hi;
  do {
    while (CompareRowsIndexed(0, S, i) == 1 && i < Hi) ++i;
    while (CompareRowsIndexed(0, j, S) == 1 && j > Lo) --j;
    if (i <= j) {
      if (i != j) SortSwapRows(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  if (Lo < j) SortRangeIndexed(Lo, j);
  if (i < Hi) SortRangeIndexed(i, Hi);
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
  if (OnClickSort) OnClickSort(this, ss.Column);
  SetLeftCol(left);
}
