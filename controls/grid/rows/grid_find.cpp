// Find, replace and the type-ahead search over the grid's cells.
#include "controls/grid/rows/grid_find.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"

bool TGridFind::CellMatches(int C, int R, const std::string& search, const TFindParams& P) {
  // Without hidden columns, C is a display index and is mapped to the real column.
  if (!P.Has(fnIncludeHiddenColumns)) C = G.DisplToRealCol(C);
  std::string t = P.Has(fnIncludeHiddenRows) ? G.AllCells(C, R) : G.Cells(C, R);
  // Only text that starts with "|\\" is decoded here.
  if (t.rfind("|\\", 0) == 0) t = Utf16ToUtf8(DecodeWideText(t));
  if (P.Has(fnIgnoreHTMLTags)) t = StripHTMLTags(t);
  // Without match case, the cell text is upper-cased before it is compared.
  if (!P.Has(fnMatchCase)) t = AnsiUpperCase(t);
  return FindTextMatches(t, search, P);
}

TPoint TGridFind::Find(TPoint StartCell, const std::string& s, bool Wide, TFindParams P) {
  TPoint res{-1, -1};
  G.FindParams = P;
  G.FindBusy = true;
  const std::string search = FindSearchText(s, P);
  // Only the cache for the chosen mode holds the search text; the other is emptied.
  G.SearchCache = Wide ? std::string() : search;
  G.SearchCacheWide = Wide ? Utf8ToUtf16(search) : std::u16string();
  // An empty grid, or one with only fixed columns or fixed rows, gives (-1,-1).
  if (G.ColCount() == G.FixedCols() || G.ColCount() == 0 ||
      G.RowCount() + G.NumHiddenRows() == G.FixedRows() || G.RowCount() == 0)
    return res;
  int left, right, top, bottom;
  if (P.Has(fnIncludeFixed)) {
    left = 0, right = G.ColCount() - 1, top = 0, bottom = G.RowCount() - 1;
  } else {
    left = G.FixedCols(), right = G.ColCount() - G.FixedRightCols() - 1;
    top = G.FixedRows(), bottom = G.RowCount() - G.FixedFooters() - 1;
  }
  // fnSelectedCells replaces the range chosen above with the selection.
  if (P.Has(fnSelectedCells)) {
    const TGridRect sel = G.Selection();
    left = sel.Left, right = sel.Right, top = sel.Top, bottom = sel.Bottom;
  }
  if (P.Has(fnIncludeHiddenColumns)) right += G.NumHiddenColumns();
  if (P.Has(fnIncludeHiddenRows)) bottom += G.NumHiddenRows();
  const bool back = P.Has(fnBackward), rowWise = P.Has(fnDirectionLeftRight);
  const int step = back ? -1 : 1;
  int X = StartCell.X, Y = StartCell.Y;
  auto corner = [&] {
    X = back ? right : left;
    Y = back ? bottom : top;
  };
  // A start of (-1,-1) begins at a corner: top-left going forward, bottom-right going back.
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
  // These options pin both the start and the range to one row or column, after the step.
  if (P.Has(fnFindInCurrentRow)) Y = top = bottom = G.Row();
  if (P.Has(fnFindInPresetRow)) Y = top = bottom = G.FindRow;
  if (P.Has(fnFindInCurrentCol)) X = left = right = G.Col();
  if (P.Has(fnFindInPresetCol)) X = left = right = G.FindCol;

  G.ExportNotification(0, -1);
  bool hit = false;
  if (rowWise) {
    for (int r = Y; !hit && r >= top && r <= bottom; r += step) {
      for (int c = X; c >= left && c <= right; c += step) {
        G.ExportNotification(1, r);
        // In row-wise scans, columns marked as ignored are skipped.
        if (!G.IsIgnoredColumn(c) && CellMatches(c, r, search, P)) {
          res = {c, r};
          hit = true;
          break;
        }
      }
      // Every later row starts at the edge of the range, or at the current column when
      // fnFindInCurrentCol is set.
      X = P.Has(fnFindInCurrentCol) ? G.Col() : (back ? right : left);
    }
  } else {
    for (int c = X; !hit && c >= left && c <= right; c += step) {
      for (int r = Y; r >= top && r <= bottom; r += step) {
        G.ExportNotification(1, r);
        if (CellMatches(c, r, search, P)) {
          res = {c, r};
          hit = true;
          break;
        }
      }
      Y = P.Has(fnFindInCurrentRow) ? G.Row() : (back ? bottom : top);
    }
  }
  if (!hit) {
    G.FindBusy = false;
    G.ExportNotification(2, -1);
    return res;
  }
  // The hit is kept in SearchCell.
  G.SearchCell = res;
  G.ExportNotification(4, -1);
  if (P.Has(fnAutoGoto)) GotoHit(res, Wide, P);
  return res;
}

void TGridFind::GotoHit(TPoint hit, bool Wide, const TFindParams& P) {
  int R = hit.Y;
  // A hit found among hidden rows has its covering nodes expanded. A row that is still hidden gets
  // -1 and the grid does not move; otherwise the row is mapped to its display index.
  if (P.Has(fnIncludeHiddenRows) && G.NumHiddenRows() > 0) {
    // A row inside a contracted node is shown by expanding that node.
    if (G.HasNodes()) G.ExpandNodesOver(R);
    R = G.IsHiddenRow(R) ? -1 : G.RealToDisplRow(R);
  }
  if (R >= 0 && R < G.RowCount()) {
    // With disjunct row select, the hit row becomes the only selected row.
    if (G.MouseActions().DisjunctRowSelect()) {
      G.ClearRowSelect();
      G.SetRowSelect(R, true);
      G.SetRow(R);
    } else {
      if (hit.X >= 0 && hit.X < G.ColCount()) G.SetCol(hit.X);
      G.SetRow(R);
    }
  }
  if (!Wide) {
    // Not wide, the grid scrolls by F+1 when the row nears the bottom of the view. For example,
    // with F=2, TopRow 10 and 20 visible rows, a row above 26 moves TopRow to 13, provided the
    // grid has more rows than fit.
    const int F = G.FloatingFooter.Visible ? 2 : 0;
    if (G.Row() > G.TopRow() + G.VisibleRowCount() - F - 2 &&
        G.VisibleRowCount() + G.FixedRows() + F < G.RowCount())
      G.SetTopRow(G.TopRow() + F + 1);
  }
}

int TGridFind::Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams P) {
  int count = 0;
  TPoint p{-1, -1};
  for (;;) {
    // Each Find starts one past the previous hit and stops at (-1,-1).
    p = G.Find(p, OrigStr, P);
    if (p.X < 0) break;
    // The display column is mapped to the real one unless hidden columns are searched, as in
    // CellMatches.
    const int c = P.Has(fnIncludeHiddenColumns) ? p.X : G.DisplToRealCol(p.X);
    // Every occurrence in the cell is replaced, but the count grows by one per cell.
    G.SetCells(c, p.Y, ReplaceOccurrences(G.Cells(c, p.Y), OrigStr, NewStr, P.Has(fnMatchCase)));
    if (G.ShowModified().Enabled()) G.SetRowModified(p.Y, true);
    ++count;
  }
  return count;
}

int TGridFind::Search(const std::string& s) {
  // With fewer than two rows there is nothing to search.
  if (G.RowCount() < 2) return -1;
  int col;
  // The column is the first normal column without a sort indicator, the first sort column when
  // indexes are shown, or else the sorted column.
  if (!G.SortSettings.Show) col = G.FixedCols();
  else if (G.SortSettings.IndexShow)
    col = G.SortIndexes.Count() > 0 ? G.SortIndexes.SortColumns(0) : G.FixedCols();
  else col = G.SortSettings.Column;
  if (col == -1) return -1;
  for (int r = G.FixedRows(); r < G.RowCount(); ++r) {
    const std::string t = G.StrippedCells(col, r);
    // Only the upper-cased prefix is compared with s as it is given, so a lower-case s never
    // matches. The first matching row from FixedRows on is returned, footers included.
    if (AnsiUpperCase(t.substr(0, s.size())) == s) return r;
  }
  return -1;
}
