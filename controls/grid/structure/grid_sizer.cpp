// Sizing columns and rows to their contents, fitting columns into the
// control and the control to its cells.
#include "controls/grid/structure/grid_sizer.h"

#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/rows/grid_filter_list.h"
#include "platform/core/text.h"

namespace {

// A CR LF pair counts as one break, and CR or LF alone as one each. For example, "a\r\nb\n" gives
// "a", "b" and "". An empty string gives one empty line.
std::vector<std::string> SplitCellLines(const std::string& s) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' || s[i] == '\n') {
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += s[i];
    }
  }
  return lines;
}

}  // namespace

// ACol is the real column used for text, font and colour; DCol is the displayed column used for
// width and the fixed test. VS measures wrapped within the column, and SB takes 17 pixels off for
// a scroll bar.
TSize TGridSizer::CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB) {
  std::string text = G.GetFormattedCell(ACol, ARow);
  TCanvas cv;  // measures only
  const bool fixed = ARow < G.FixedRows() || DCol < G.FixedCols();
  TFont font = fixed ? G.FixedFont : G.GetCellFont(ACol, ARow);
  TBrush brush;
  G.DoGetCellColor(ACol, ARow, font, brush, {});
  if (fixed && G.ActiveCellShow() && (G.ActiveCellFont.Style() & fsBold))
    font.SetStyle(font.Style() | fsBold);
  // The zoom is added to the font size, so measuring matches the zoomed drawing.
  font.SetSize(font.Size() + G.ZoomFactor());
  cv.Font.Assign(font);
  TRect r = Rect(0, 0, G.ColWidths(DCol), G.RowHeights(ARow));
  if (G.XYOffsetTopLeftOnly()) {
    r.Left += G.XYOffset().X;
    r.Top += G.XYOffset().Y;
  } else {
    InflateRect(r, -G.XYOffset().X, -G.XYOffset().Y);
  }
  if (SB) r.Right -= 17;
  const int kind = ClassifyCellText(text, G.EnableHTML());
  // Rich text is measured as the markup it is drawn with.
  if (kind == ctkRTF) text = RichTextToHTML(text);
  // Markup is measured with unbounded height, and unbounded width unless wrapping. Rich text adds
  // 4 to the height, HTML adds 2 to both sides.
  if (kind == ctkHTML || kind == ctkRTF) {
    THTMLDrawIn in;
    in.Rect = r;
    if (!VS) in.Rect.Right = 0xFFFF;
    in.Rect.Bottom = 0xFFFF;
    in.MeasureOnly = true;
    in.WordWrap = VS;
    in.LinkColor = G.URLColor();
    in.PictureCache = &G.FImageCache;
    in.PictureContainer = G.PictureContainer;
    in.Images = G.GetGridImageList();
    THTMLDrawOut out;
    DrawHTMLText(cv, text, in, out);
    if (kind == ctkRTF) return {out.Width, out.Height + 4};
    return {out.Width + 2, out.Height + 2};
  }
  TSize size;
  int angle = 0;
  const bool rotated = G.IsRotated(ACol, ARow, angle);
  if (VS) {
    InflateRect(r, -2, -2);
    // While editing, a trailing line break gets one more character so DrawText counts the empty
    // last line.
    if (G.EditorMode() && G.Col() == DCol && G.Row() == ARow && !text.empty() && text.back() == '\n')
      text += "w";
    TRect m = r;
    cv.DrawText(text, m,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (rotated ? DT_SINGLELINE : DT_WORDBREAK));
    // When wrapping, the width stays the column's width and only the height comes from DrawText.
    size = {r.Width(), m.Height()};
  } else {
    if (G.URLShow() && !G.URLFull() && IsURLText(text)) text = StripURLScheme(text);
    // Without wrapping, the widest line sets the width and the height is the line count times the
    // height of "gh".
    const auto lines = G.Multilinecells() ? SplitCellLines(text) : std::vector<std::string>{text};
    for (const auto& l : lines) size.cx = std::max(size.cx, cv.TextWidth(l));
    size.cy = cv.TextHeight("gh") * int(lines.size());
  }
  if (rotated) {
    // The box around the turned text, so that no angle cuts it.
    const double a = angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
    const int w = size.cx, h = size.cy;
    size = {int(std::abs(w * c) + std::abs(h * s)) + 12, int(std::abs(w * s) + std::abs(h * c)) + 12};
  }
  return size;
}

// Padding is added after the content width and clamped to the column limits.
void TGridSizer::AutoSizeCol(int ACol, int Padding) {
  G.DoAutoSizeCol(ACol, G.SizeGrowOnly);
  if (Padding != 0)
    G.SetColWidths(ACol, ClampToLimits(G.ColWidths(ACol) + Padding, G.MinColWidth, G.MaxColWidth));
}

void TGridSizer::DoAutoSizeCol(int ACol, bool GrowOnly) {
  if (ACol < 0 || ACol >= G.ColCount()) return;
  const int rc = G.DisplToRealCol(ACol);
  // arNormal spans the fixed rows through RowCount - FixedFooters; arFixed spans 0 through
  // FixedRows; any other value spans every row. Each bound is inclusive, and the loop also stops
  // at RowCount.
  int first = 0, last = G.RowCount() - 1;
  if (G.ColumnSize().Rows() == arNormal) {
    first = G.FixedRows();
    last = G.RowCount() - G.FixedFooters();
  } else if (G.ColumnSize().Rows() == arFixed) {
    last = G.FixedRows();
  }
  int m = 0;
  for (int r = first; r <= last && r < G.RowCount(); ++r) {
    // Cells merged across columns are skipped so their text does not widen one column.
    if (G.IsXMergedCell(rc, r)) continue;
    const TPoint gs = G.GetCellGraphicSize(rc, r);
    int w = gs.X + G.CalcCellTextSize(rc, ACol, r, false, false).cx;
    if (G.ControlLook.DropDownAlwaysVisible() && G.DoHasComboBox(rc, r)) w += 16;
    if (G.FilterDropDownAuto && r == G.FilterDropDownRow && TGridFilterList(G).HasEntries(rc)) w += 12;
    if (G.IsSortIndicatorCell(ACol, r) && ACol == G.SortSettings.Column) w += 10;
    if (TCellGraphic* g = G.GetCellGraphic(rc, r); g && g->CellHAlign == haFull)
      w = gs.X - (2 * (G.GridLineWidthEx() + 1) + G.XYOffset().X);
    m = std::max(m, w);
  }
  // For example, with m 80, a margin of 4 and a line width of 1, the width is 80 + 4 + 4 = 88.
  int width = m + G.GetHorzCellMargin() + 2 * (G.GridLineWidthEx() + 1);
  // With GrowOnly, the column is only ever widened.
  if (!GrowOnly || G.ColWidths(ACol) < width) {
    G.DoUpdateAutoColumnSize(ACol, width);
    G.SetColWidths(ACol, ClampToLimits(width, G.MinColWidth, G.MaxColWidth));
  }
}

void TGridSizer::AutoSizeColumns(bool DoFixedCols, int Padding) {
  const int first = DoFixedCols ? 0 : G.FixedCols();
  const int last = DoFixedCols ? G.ColCount() - 1 : G.ColCount() - G.FixedRightCols() - 1;
  for (int c = first; c <= last; ++c) G.AutoSizeCol(c, Padding);
}

void TGridSizer::AutoSizeRow(int ARow, int Padding) {
  G.DoAutoSizeRow(ARow, G.SizeGrowOnly, Padding);
  if (Padding != 0)
    G.SetRowHeights(ARow, ClampToLimits(G.RowHeights(ARow) + Padding, G.MinRowHeight, G.MaxRowHeight));
}

void TGridSizer::DoAutoSizeRow(int ARow, bool GrowOnly, int Padding) {
  if (ARow < 0 || ARow >= G.RowCount()) return;
  int m = 0;
  for (int c = 0; c < G.ColCount(); ++c) {
    const int rc = G.DisplToRealCol(c);
    // Cells merged across rows and ignored columns are skipped.
    if (G.IsYMergedCell(rc, ARow) || G.IsIgnoredColumn(c)) continue;
    const int th0 = G.GetCellTextSize(rc, ARow, G.WordWrap(), false).cy;
    int th = th0;
    TPoint gs;
    G.CalcCellGraphicSize(rc, ARow, gs, Padding);
    int gh = gs.Y;
    TCellGraphic* g = G.GetCellGraphic(rc, ARow);
    if (g) {
      // A vaFull graphic adds no height when there is text, and the default row height when there
      // is none. A data or virtual checkbox with a graphic height drops the text height.
      if (g->CellVAlign == vaFull) gh = th != 0 ? 0 : G.DefaultRowHeight();
      if ((g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox) && gh > 0) th = 0;
    }
    int h = th + gh;
    // A non-base cell of a merge counts as 0. Checkbox and radio cells always count as the default
    // row height.
    if (!G.IsBaseCell(rc, ARow)) h = 0;
    if (g && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox ||
              g->CellType == ctRadioButton))
      h = G.DefaultRowHeight();
    m = std::max(m, h);
  }
  const int height = m + G.GetVertCellMargin() + 2 * G.GridLineWidthEx() + (G.XYOffsetTopLeftOnly() ? 2 : 0);
  // The visibility count is taken before the height changes, so the editor step runs only when
  // this growth pushed rows out of view.
  const bool allShown = G.VisibleRowCount() >= G.RowCount() - G.FixedRows();
  if (!GrowOnly || G.RowHeights(ARow) < height)
    G.SetRowHeights(ARow, ClampToLimits(height, G.MinRowHeight, G.MaxRowHeight));
  // A row that grows while the user types keeps the editor on its cell.
  if (allShown && G.EditorMode() && G.SizeWhileTyping().Height &&
      G.VisibleRowCount() < G.RowCount() - G.FixedRows()) {
    G.ShowInplaceEdit();
    if (G.InplaceEditor()) G.InplaceEditor()->Deselect();
  }
}

void TGridSizer::AutoSizeRows(bool DoFixedRows, int Padding) {
  if (G.RowCount() == 0) return;
  const int first = DoFixedRows ? 0 : G.FixedRows();
  G.ExportNotification(0, first);
  for (int r = first; r < G.RowCount(); ++r) {
    G.ExportNotification(5, r);
    // With word wrap the row is measured fully; otherwise it is sized by its line count.
    if (G.WordWrap()) G.AutoSizeRow(r, Padding);
    else G.SetRowHeightForLines(r, G.MaxLinesInRow(r), Padding);
  }
  // The bars follow the new heights.
  G.ApplyScrollBarAlways(true);
  G.ExportNotification(2, -1);
}

void TGridSizer::SetRowHeightForLines(int ARow, int Lines, int Extra) {
  TCanvas cv;
  TFont font = G.GetCellFont(G.DisplToRealCol(G.FixedCols()), ARow);
  TBrush brush;
  G.DoGetCellColor(G.DisplToRealCol(G.FixedCols()), ARow, font, brush, {});
  cv.Font.Assign(font);
  const int h = cv.TextHeight("gh");
  // For example, with h 16 and 3 lines the height is 3 × (16 + 2) = 54, plus Extra, then clamped.
  G.SetRowHeights(ARow, ClampToLimits(Extra + Lines * (h + h / 8), G.MinRowHeight, G.MaxRowHeight));
}

void TGridSizer::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) {
  G.BeginUpdate();
  for (int c = DoFixedCells ? 0 : G.FixedCols(); c < G.ColCount(); ++c) {
    const int rc = G.DisplToRealCol(c);
    // With SizeGrowOnly, w0 starts at the current width so columns never shrink; rows only ever
    // grow, in either case.
    int w0 = G.SizeGrowOnly ? G.ColWidths(c) : 0;
    for (int r = DoFixedCells ? 0 : G.FixedRows(); r < G.RowCount(); ++r) {
      const TSize ts = G.CalcCellTextSize(rc, c, r, false, false);
      const TPoint gs = G.GetCellGraphicSize(rc, r);
      const int w = ts.cx + gs.X + PaddingX + G.XYOffset().X;
      const int h = ts.cy + gs.Y + PaddingY + G.XYOffset().Y;
      if (!G.IsXMergedCell(rc, r) && w > w0) {
        const int lw = ClampToLimits(w, G.MinColWidth, G.MaxColWidth);
        if (lw > w0) {
          G.SetColWidths(c, lw);
          w0 = lw;
        }
      }
      if (!G.IsYMergedCell(rc, r) && h > G.RowHeights(r)) {
        const int lh = ClampToLimits(h, G.MinRowHeight, G.MaxRowHeight);
        if (lh > G.RowHeights(r)) G.SetRowHeights(r, lh);
      }
    }
  }
  // The update bracket keeps the many size changes to one repaint.
  G.EndUpdate();
}

void TGridSizer::AutoFitColumns(bool DoFixedCells) {
  const bool vbar = G.ScrollBars() == sbVertical || G.ScrollBars() == sbBoth;
  // The vertical bar's width is counted only if bars are enabled and the rows overflow the visible
  // area; a single border takes 4.
  const int sb = (vbar && G.VisibleRowCount() + G.FixedRows() < G.RowCount()) ? G.ScrollWidth() : 0;
  const int bw = G.BorderStyle() == bsSingle ? 4 : 0;
  int first = 0, last = G.ColCount() - 1, avail = G.Width();
  if (!DoFixedCells) {
    first = G.FixedCols();
    last = G.ColCount() - G.FixedRightCols() - 1;
    // When fixed cells are left out, their widths are taken from the room to share.
    for (int c = 0; c < G.FixedCols(); ++c) avail -= G.ColWidths(c);
    for (int c = last + 1; c < G.ColCount(); ++c) avail -= G.ColWidths(c);
  }
  if (G.ColCount() < 2) {
    // The one column takes the whole control less the bar and the border.
    if (G.ColCount() == 1) G.SetColWidths(0, G.Width() - sb - bw);
    return;
  }
  int lw = G.Options().Contains(goVertLine)
               ? G.GridLineWidthEx() * (G.ColCount() - G.FixedCols() - G.FixedRightCols())
               : 0;
  if (G.Options().Contains(goFixedVertLine) && DoFixedCells) lw += G.FixedCols() + G.FixedRightCols();
  std::vector<int> widths;
  for (int c = first; c <= last; ++c) widths.push_back(G.ColWidths(c));
  // When SpreadColumnWidths returns false, no width is changed.
  if (widths.empty() || !SpreadColumnWidths(widths, avail - sb - bw, lw)) return;
  for (int c = first; c <= last; ++c) G.SetColWidths(c, widths[size_t(c - first)]);
}

void TGridSizer::SizeToLines(bool Rows) {
  int sum = 0;
  for (int i = 0; i < (Rows ? G.RowCount() : G.ColCount()); ++i)
    sum += Rows ? G.RowHeights(i) : G.ColWidths(i);
  // The control's bounds keep the non-client part and make the client area equal the sum of the
  // lines.
  if (Rows) G.SetBounds(G.Left(), G.Top(), G.Width(), G.Height() - G.ClientHeight() + sum);
  else G.SetBounds(G.Left(), G.Top(), G.Width() - G.ClientWidth() + sum, G.Height());
}

void TGridSizer::SizeToCells() {
  const TGridScrollBars bars = G.ScrollBars();
  // Bars are turned off while sizing so they do not shrink the client area, then restored.
  G.SetScrollBars(sbNone);
  G.SizeToCols();
  G.SizeToRows();
  G.SetScrollBars(bars);
}

int TGridSizer::MaxColumnChars(int ACol) {
  size_t most = 0;
  for (int r = 0; r < G.RowCount(); ++r) {
    const std::string t = G.DoSaveCell(ACol, r);
    // Lines end at CR; an LF after it belongs to the break.
    size_t start = 0;
    while (true) {
      const size_t p = t.find('\r', start);
      const std::string_view line =
          std::string_view(t).substr(start, p == std::string::npos ? std::string::npos : p - start);
      size_t n = 0;
      // UTF-8 continuation bytes (10xxxxxx) are not counted, so "é" in two bytes counts as 1.
      // Without Multilinecells only the first line is measured.
      for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      most = std::max(most, n);
      if (p == std::string::npos || !G.Multilinecells()) break;
      start = p + 1 + (p + 1 < t.size() && t[p + 1] == '\n');
    }
  }
  return int(most);
}
