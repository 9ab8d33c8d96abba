// Find, find next, replace and the type-ahead search.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

bool TExStringGrid::FindCellMatches(int C, int R, const std::string& search, const TFindParams& P) {
  if (!P.Has(fnIncludeHiddenColumns)) C = DisplToRealCol(C);
  std::string t = P.Has(fnIncludeHiddenRows) ? AllCells(C, R) : Cells(C, R);
  if (t.rfind("|\\", 0) == 0) t = Utf16ToUtf8(DecodeWideTextOf(t));
  if (P.Has(fnIgnoreHTMLTags)) t = StripHTMLTags(t);
  if (!P.Has(fnMatchCase)) t = AnsiUpperCase(t);
  return FindTextMatches(t, search, P);
}

TPoint TExStringGrid::FindCore(TPoint StartCell, const std::string& s, bool Wide, TFindParams P) {
  TPoint res{-1, -1};
  FindParams = P;
  FindBusy = true;
  const std::string search = FindSearchText(s, P);
  SearchCache = Wide ? std::string() : search;
  SearchCacheWide = Wide ? Utf8ToUtf16(search) : std::u16string();
  if (ColCount() == FixedCols() || ColCount() == 0 || RowCount() + NumHiddenRows() == FixedRows() ||
      RowCount() == 0)
    return res;
  int left, right, top, bottom;
  if (P.Has(fnIncludeFixed)) {
    left = 0, right = ColCount() - 1, top = 0, bottom = RowCount() - 1;
  } else {
    left = FixedCols(), right = ColCount() - FixedRightCols() - 1;
    top = FixedRows(), bottom = RowCount() - FixedFooters() - 1;
  }
  if (P.Has(fnSelectedCells)) {
    const TGridRect sel = Selection();
    left = sel.Left, right = sel.Right, top = sel.Top, bottom = sel.Bottom;
  }
  if (P.Has(fnIncludeHiddenColumns)) right += NumHiddenColumns();
  if (P.Has(fnIncludeHiddenRows)) bottom += NumHiddenRows();
  const bool back = P.Has(fnBackward), rowWise = P.Has(fnDirectionLeftRight);
  const int step = back ? -1 : 1;
  int X = StartCell.X, Y = StartCell.Y;
  auto corner = [&] {
    X = back ? right : left;
    Y = back ? bottom : top;
  };
  if (X == -1 && Y == -1) {
    corner();
  } else if (rowWise) {
    if (!back) {
      if (X <= right) ++X;
      else if (Y <= bottom) ++Y;
      else corner();
    } else {
      if (X >= left) --X;
      else if (Y >= top) --Y;
      else corner();
    }
  } else {
    if (!back) {
      if (Y <= bottom) ++Y;
      else if (X <= right) ++X;
      else corner();
    } else {
      if (Y >= top) --Y;
      else if (X >= left) --X;
      else corner();
    }
  }
  if (P.Has(fnFindInCurrentRow)) Y = top = bottom = Row();
  if (P.Has(fnFindInPresetRow)) Y = top = bottom = FindRow;
  if (P.Has(fnFindInCurrentCol)) X = left = right = Col();
  if (P.Has(fnFindInPresetCol)) X = left = right = FindCol;

  ExportNotification(0, -1);
  bool hit = false;
  if (rowWise) {
    for (int r = Y; !hit && r >= top && r <= bottom; r += step) {
      for (int c = X; c >= left && c <= right; c += step) {
        ExportNotification(1, r);
        if (!IsIgnoredColumn(c) && FindCellMatches(c, r, search, P)) {
          res = {c, r};
          hit = true;
          break;
        }
      }
      X = P.Has(fnFindInCurrentCol) ? Col() : (back ? right : left);
    }
  } else {
    for (int c = X; !hit && c >= left && c <= right; c += step) {
      for (int r = Y; r >= top && r <= bottom; r += step) {
        ExportNotification(1, r);
        if (FindCellMatches(c, r, search, P)) {
          res = {c, r};
          hit = true;
          break;
        }
      }
      Y = P.Has(fnFindInCurrentRow) ? Row() : (back ? bottom : top);
    }
  }
  if (!hit) {
    FindBusy = false;
    ExportNotification(2, -1);
    return res;
  }
  SearchCell = res;
  ExportNotification(4, -1);
  if (P.Has(fnAutoGoto)) {
    int R = res.Y;
    if (P.Has(fnIncludeHiddenRows) && NumHiddenRows() > 0) {
      // A row inside a contracted node is shown by expanding that node.
      if (HasNodes()) ExpandNodesOver(R);
      R = IsHiddenRow(R) ? -1 : RealToDisplRow(R);
    }
    if (R >= 0 && R < RowCount()) {
      if (MouseActions().DisjunctRowSelect()) {
        ClearRowSelect();
        SetRowSelect(R, true);
        SetRow(R);
      } else {
        if (res.X >= 0 && res.X < ColCount()) SetCol(res.X);
        SetRow(R);
      }
    }
    if (!Wide) {
      const int F = FloatingFooter.Visible ? 2 : 0;
      if (Row() > TopRow() + VisibleRowCount() - F - 2 && VisibleRowCount() + FixedRows() + F < RowCount())
        SetTopRow(TopRow() + F + 1);
    }
  }
  return res;
}

TPoint TExStringGrid::Find(TPoint StartCell, const std::string& s, TFindParams P) {
  return FindCore(StartCell, s, false, P);
}

TPoint TExStringGrid::FindWide(TPoint StartCell, const std::u16string& s, TFindParams P) {
  return FindCore(StartCell, Utf16ToUtf8(s), true, P);
}

TPoint TExStringGrid::FindFirst(const std::string& s, TFindParams P) {
  SearchCell = Find({-1, -1}, s, P);
  return SearchCell;
}

TPoint TExStringGrid::FindNext() {
  // The cached text is prepared already; with fnMatchCase off it is upper case.
  SearchCell = Find(SearchCell, SearchCache, FindParams);
  return SearchCell;
}

int TExStringGrid::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams P) {
  int count = 0;
  TPoint p{-1, -1};
  for (;;) {
    p = Find(p, OrigStr, P);
    if (p.X < 0) break;
    const int c = P.Has(fnIncludeHiddenColumns) ? p.X : DisplToRealCol(p.X);
    SetCells(c, p.Y, ReplaceOccurrences(Cells(c, p.Y), OrigStr, NewStr, P.Has(fnMatchCase)));
    if (ShowModified().Enabled()) SetRowModified(p.Y, true);
    ++count;
  }
  return count;
}

int TExStringGrid::Search(const std::string& s) {
  if (RowCount() < 2) return -1;
  int col;
  if (!SortSettings.Show) col = FixedCols();
  else if (SortSettings.IndexShow) col = SortIndexes.Count() > 0 ? SortIndexes.SortColumns(0) : FixedCols();
  else col = SortSettings.Column;
  if (col == -1) return -1;
  for (int r = FixedRows(); r < RowCount(); ++r) {
    const std::string t = StrippedCells(col, r);
    if (AnsiUpperCase(t.substr(0, s.size())) == s) return r;
  }
  return -1;
}
