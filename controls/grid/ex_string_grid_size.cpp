// Sizing columns and rows to their contents, fitting and stretching columns
// into the control and running numbers.
#include <algorithm>
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/html_render.h"
#include "platform/core/text.h"

namespace {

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

// Every normal line but the one the user sized takes the same factor.
template <class Get, class Set>
void ScaleOtherLines(int first, int end, int sized, double f, Get get, Set set) {
  for (int i = first; i < end; ++i)
    if (i != sized) set(i, int(std::nearbyint(get(i) * f)));
}

}  // namespace

// ---- measuring ----

TSize TExStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB) {
  return CalcCellTextSize(ACol, RealToDisplCol(ACol), ARow, VS, SB);
}

TSize TExStringGrid::CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB) {
  std::string text = GetFormattedCell(ACol, ARow);
  TCanvas cv;  // measures only
  const bool fixed = ARow < FixedRows() || DCol < FixedCols();
  TFont font = fixed ? FixedFont : GetCellFont(ACol, ARow);
  TBrush brush;
  DoGetCellColor(ACol, ARow, font, brush, {});
  if (fixed && ActiveCellShow() && (ActiveCellFont.Style() & fsBold)) font.SetStyle(font.Style() | fsBold);
  font.SetSize(font.Size() + ZoomFactor());
  cv.Font.Assign(font);
  TRect r = Rect(0, 0, ColWidths(DCol), RowHeights(ARow));
  if (XYOffsetTopLeftOnly) {
    r.Left += XYOffset.X;
    r.Top += XYOffset.Y;
  } else {
    InflateRect(r, -XYOffset.X, -XYOffset.Y);
  }
  if (SB) r.Right -= 17;
  const int kind = ClassifyCellText(text, EnableHTML);
  // Rich text is measured as the markup it is drawn with.
  if (kind == ctkRTF) text = RichTextToHTML(text);
  if (kind == ctkHTML || kind == ctkRTF) {
    THTMLDrawIn in;
    in.Rect = r;
    if (!VS) in.Rect.Right = 0xFFFF;
    in.Rect.Bottom = 0xFFFF;
    in.MeasureOnly = true;
    in.WordWrap = VS;
    in.LinkColor = URLColor();
    in.PictureCache = &FImageCache;
    in.PictureContainer = PictureContainer;
    in.Images = GetGridImageList();
    THTMLDrawOut out;
    DrawHTMLText(cv, text, in, out);
    if (kind == ctkRTF) return {out.Width, out.Height + 4};
    return {out.Width + 2, out.Height + 2};
  }
  TSize size;
  int angle = 0;
  const bool rotated = IsRotated(ACol, ARow, angle);
  if (VS) {
    InflateRect(r, -2, -2);
    if (EditorMode() && Col() == DCol && Row() == ARow && !text.empty() && text.back() == '\n') text += "w";
    TRect m = r;
    cv.DrawText(text, m,
                DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (rotated ? DT_SINGLELINE : DT_WORDBREAK));
    size = {r.Width(), m.Height()};
  } else {
    if (FURLShow && !FURLFull && IsURLText(text)) text = StripURLScheme(text);
    const auto lines = Multilinecells ? SplitCellLines(text) : std::vector<std::string>{text};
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

// ---- auto-sizing ----

void TExStringGrid::AutoSizeCol(int ACol, int Padding) {
  DoAutoSizeCol(ACol, SizeGrowOnly);
  if (Padding != 0) SetColWidths(ACol, ClampToLimits(ColWidths(ACol) + Padding, MinColWidth, MaxColWidth));
}

void TExStringGrid::DoAutoSizeCol(int ACol, bool GrowOnly) {
  if (ACol < 0 || ACol >= ColCount()) return;
  const int rc = DisplToRealCol(ACol);
  int first = 0, last = RowCount() - 1;
  if (FColumnSize->Rows() == arNormal) {
    first = FixedRows();
    last = RowCount() - FixedFooters();
  } else if (FColumnSize->Rows() == arFixed) {
    last = FixedRows();
  }
  int m = 0;
  for (int r = first; r <= last && r < RowCount(); ++r) {
    if (IsXMergedCell(rc, r)) continue;
    const TPoint gs = GetCellGraphicSize(rc, r);
    int w = gs.X + CalcCellTextSize(rc, ACol, r, false, false).cx;
    if (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(rc, r)) w += 16;
    if (FilterDropDownAuto && r == FilterDropDownRow && BuildFilterList(rc)) w += 12;
    if (IsSortIndicatorCell(ACol, r) && ACol == SortSettings.Column) w += 10;
    if (TCellGraphic* g = GetCellGraphic(rc, r); g && g->CellHAlign == haFull)
      w = gs.X - (2 * (GridLineWidthEx() + 1) + XYOffset.X);
    m = std::max(m, w);
  }
  int width = m + GetHorzCellMargin() + 2 * (GridLineWidthEx() + 1);
  if (!GrowOnly || ColWidths(ACol) < width) {
    DoUpdateAutoColumnSize(ACol, width);
    SetColWidths(ACol, ClampToLimits(width, MinColWidth, MaxColWidth));
  }
}

void TExStringGrid::AutoSizeColumns(bool DoFixedCols, int Padding) {
  const int first = DoFixedCols ? 0 : FixedCols();
  const int last = DoFixedCols ? ColCount() - 1 : ColCount() - FixedRightCols() - 1;
  for (int c = first; c <= last; ++c) AutoSizeCol(c, Padding);
}

void TExStringGrid::SetAutoSize(bool v) {
  AutoSize = v;
  if (v && !FLoading) AutoSizeColumns(false, 10);
}

void TExStringGrid::AutoSizeRow(int ARow, int Padding) {
  DoAutoSizeRow(ARow, SizeGrowOnly, Padding);
  if (Padding != 0)
    SetRowHeights(ARow, ClampToLimits(RowHeights(ARow) + Padding, MinRowHeight, MaxRowHeight));
}

void TExStringGrid::DoAutoSizeRow(int ARow, bool GrowOnly, int Padding) {
  if (ARow < 0 || ARow >= RowCount()) return;
  int m = 0;
  for (int c = 0; c < ColCount(); ++c) {
    const int rc = DisplToRealCol(c);
    if (IsYMergedCell(rc, ARow) || IsIgnoredColumn(c)) continue;
    const int th0 = GetCellTextSize(rc, ARow, WordWrap(), false).cy;
    int th = th0;
    TPoint gs;
    CalcCellGraphicSize(rc, ARow, gs, Padding);
    int gh = gs.Y;
    TCellGraphic* g = GetCellGraphic(rc, ARow);
    if (g) {
      if (g->CellVAlign == vaFull) gh = th != 0 ? 0 : DefaultRowHeight();
      if ((g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox) && gh > 0) th = 0;
    }
    int h = th + gh;
    if (!IsBaseCell(rc, ARow)) h = 0;
    if (g && (g->CellType == ctCheckBox || g->CellType == ctDataCheckBox || g->CellType == ctVirtCheckBox ||
              g->CellType == ctRadioButton))
      h = DefaultRowHeight();
    m = std::max(m, h);
  }
  const int height = m + GetVertCellMargin() + 2 * GridLineWidthEx() + (XYOffsetTopLeftOnly ? 2 : 0);
  const bool allShown = VisibleRowCount() >= RowCount() - FixedRows();
  if (!GrowOnly || RowHeights(ARow) < height)
    SetRowHeights(ARow, ClampToLimits(height, MinRowHeight, MaxRowHeight));
  // A row that grows while the user types keeps the editor on its cell.
  if (allShown && EditorMode() && SizeWhileTyping().Height && VisibleRowCount() < RowCount() - FixedRows()) {
    ShowInplaceEdit();
    if (InplaceEditor()) InplaceEditor()->Deselect();
  }
}

void TExStringGrid::AutoSizeRows(bool DoFixedRows, int Padding) {
  if (RowCount() == 0) return;
  const int first = DoFixedRows ? 0 : FixedRows();
  ExportNotification(0, first);
  for (int r = first; r < RowCount(); ++r) {
    ExportNotification(5, r);
    if (WordWrap()) AutoSizeRow(r, Padding);
    else SetRowHeightForLines(r, MaxLinesInRow(r), Padding);
  }
  ExportNotification(2, -1);
}

void TExStringGrid::SetRowHeightForLines(int ARow, int Lines, int Extra) {
  TCanvas cv;
  TFont font = GetCellFont(DisplToRealCol(FixedCols()), ARow);
  TBrush brush;
  DoGetCellColor(DisplToRealCol(FixedCols()), ARow, font, brush, {});
  cv.Font.Assign(font);
  const int h = cv.TextHeight("gh");
  SetRowHeights(ARow, ClampToLimits(Extra + Lines * (h + h / 8), MinRowHeight, MaxRowHeight));
}

void TExStringGrid::AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY) {
  BeginUpdate();
  for (int c = DoFixedCells ? 0 : FixedCols(); c < ColCount(); ++c) {
    const int rc = DisplToRealCol(c);
    int w0 = SizeGrowOnly ? ColWidths(c) : 0;
    for (int r = DoFixedCells ? 0 : FixedRows(); r < RowCount(); ++r) {
      const TSize ts = CalcCellTextSize(rc, c, r, false, false);
      const TPoint gs = GetCellGraphicSize(rc, r);
      const int w = ts.cx + gs.X + PaddingX + XYOffset.X;
      const int h = ts.cy + gs.Y + PaddingY + XYOffset.Y;
      if (!IsXMergedCell(rc, r) && w > w0) {
        const int lw = ClampToLimits(w, MinColWidth, MaxColWidth);
        if (lw > w0) {
          SetColWidths(c, lw);
          w0 = lw;
        }
      }
      if (!IsYMergedCell(rc, r) && h > RowHeights(r)) {
        const int lh = ClampToLimits(h, MinRowHeight, MaxRowHeight);
        if (lh > RowHeights(r)) SetRowHeights(r, lh);
      }
    }
  }
  EndUpdate();
}

void TExStringGrid::AutoFitColumns(bool DoFixedCells) {
  const bool vbar = ScrollBars() == sbVertical || ScrollBars() == sbBoth;
  const int sb = (vbar && VisibleRowCount() + FixedRows() < RowCount()) ? ScrollWidth() : 0;
  const int bw = BorderStyle == bsSingle ? 4 : 0;
  int first = 0, last = ColCount() - 1, avail = Width();
  if (!DoFixedCells) {
    first = FixedCols();
    last = ColCount() - FixedRightCols() - 1;
    for (int c = 0; c < FixedCols(); ++c) avail -= ColWidths(c);
    for (int c = last + 1; c < ColCount(); ++c) avail -= ColWidths(c);
  }
  if (ColCount() < 2) {
    // The one column takes the whole control less the bar and the border.
    if (ColCount() == 1) SetColWidths(0, Width() - sb - bw);
    return;
  }
  int lw =
      Options().Contains(goVertLine) ? GridLineWidthEx() * (ColCount() - FixedCols() - FixedRightCols()) : 0;
  if (Options().Contains(goFixedVertLine) && DoFixedCells) lw += FixedCols() + FixedRightCols();
  std::vector<int> widths;
  for (int c = first; c <= last; ++c) widths.push_back(ColWidths(c));
  if (widths.empty() || !SpreadColumnWidths(widths, avail - sb - bw, lw)) return;
  for (int c = first; c <= last; ++c) SetColWidths(c, widths[size_t(c - first)]);
}

void TExStringGrid::SizeToCols() {
  int w = 0;
  for (int c = 0; c < ColCount(); ++c) w += ColWidths(c);
  SetBounds(Left(), Top(), Width() - ClientWidth() + w, Height());
}

void TExStringGrid::SizeToRows() {
  int h = 0;
  for (int r = 0; r < RowCount(); ++r) h += RowHeights(r);
  SetBounds(Left(), Top(), Width(), Height() - ClientHeight() + h);
}

void TExStringGrid::SizeToCells() {
  const TGridScrollBars bars = ScrollBars();
  SetScrollBars(sbNone);
  SizeToCols();
  SizeToRows();
  SetScrollBars(bars);
}

// ---- numbering ----

void TExStringGrid::AutoNumberCol(int ACol) {
  if (RowCount() <= 0) return;
  for (const TAutoNumber& n : AutoNumbers(FixedRows(), RowCount() - FixedFooters() - 1, AutoNumberStart,
                                          AutoNumberOffset, AutoNumberDirection))
    SetInts(ACol, n.Index, n.Value);
}

void TExStringGrid::AutoNumberRow(int ARow) {
  if (ColCount() <= 0) return;
  for (const TAutoNumber& n : AutoNumbers(FixedCols(), ColCount() - FixedRightCols() - 1, AutoNumberStart,
                                          AutoNumberOffset, AutoNumberDirection))
    SetInts(n.Index, ARow, n.Value);
}

// ---- stretching and size changes ----

void TExStringGrid::StretchColumnToClient(int Index) {
  if (FLoading || FDestroying) return;
  if (Index == -1) Index = ColCount() - 1;
  if (Index >= ColCount()) throw std::runtime_error(kErrStretchColumn);
  if (ColCount() == 0 || !FColumnSize->Stretch() || FStretching || Index < 0) return;
  FStretching = true;
  FReStretch = false;
  if (ColCount() == 1) {
    SetColWidths(0, ClientWidth());
  } else {
    int others = 0;
    for (int c = 0; c < ColCount(); ++c)
      if (c != Index) others += ColWidths(c);
    SetColWidths(Index, StretchedColumnWidth(others, ClientWidth(), LeftCol() == FixedCols(),
                                             ColWidths(Index), DefaultColWidth()));
  }
  FReStretch = true;
  FStretching = false;
}

void TExStringGrid::Resize() {
  TBaseGrid::Resize();
  FollowParentForm();
  if (FColumnSize->Stretch()) StretchColumnToClient(FColumnSize->StretchColumn());
  PlaceSearchPanel();
  if (FloatingFooter.Panel()) PlaceFooterPanel();
  PlaceCellControls();
}

void TExStringGrid::DoUpdateColumnSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExStringGrid::DoUpdateAutoColumnSize(int ACol, int& AWidth) {
  if (OnUpdateColumnSize) OnUpdateColumnSize(this, ACol, AWidth);
}

void TExStringGrid::ColWidthsChanged() {
  if (FReStretch && FColumnSize->Stretch() && !FStretching)
    StretchColumnToClient(FColumnSize->StretchColumn());
  TBaseGrid::ColWidthsChanged();
  const int c = FSizingCol;
  if (FMouseResize && c >= 0 && c < ColCount()) {
    FMouseResize = false;
    if (FMouseActions->AllColumnSize() && FSizingColWidth > 0)
      ScaleOtherLines(
          FixedCols(), ColCount(), c, double(ColWidths(c)) / FSizingColWidth,
          [this](int i) { return ColWidths(i); }, [this](int i, int v) { SetColWidths(i, v); });
    if (OnEndColumnSize) OnEndColumnSize(this, c);
    int w = ColWidths(c);
    DoUpdateColumnSize(c, w);
    if (w != ColWidths(c)) SetColWidths(c, w);
    FSizingCol = FSizingRow = -1;
  }
  FMouseResize = false;
  PlaceCellControls();
}

void TExStringGrid::RowHeightsChanged() {
  TBaseGrid::RowHeightsChanged();
  const int r = FSizingRow;
  if (FMouseResize && r >= 0 && r < RowCount()) {
    FMouseResize = false;
    if (FMouseActions->AllRowSize() && FSizingRowHeight > 0)
      ScaleOtherLines(
          FixedRows(), RowCount(), r, double(RowHeights(r)) / FSizingRowHeight,
          [this](int i) { return RowHeights(i); }, [this](int i, int v) { SetRowHeights(i, v); });
    if (OnEndRowSize) OnEndRowSize(this, r);
    FSizingCol = FSizingRow = -1;
  }
  FMouseResize = false;
  PlaceCellControls();
}

void TExStringGrid::MouseDownSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridOptions options = Options();
  const bool refused =
      Button == mbLeft && (Shift & ssDouble) == 0 && IsOnSizingEdge(X, Y) && !CalcSizingState(X, Y);
  if (refused) SetOptions(options - goColSizing - goRowSizing);
  TBaseGrid::MouseDown(Button, Shift, X, Y);
  if (refused) SetOptions(options);
  FSizingPressX = X;
  FSizingPressY = Y;
  int c = -1, r = -1;
  if (GridState() == gsColSizing) {
    MouseToCell(X - 6, Y, c, r);
    FSizingCol = c;
    FSizingColWidth = c >= 0 ? ColWidths(c) : 0;
  } else if (GridState() == gsRowSizing) {
    MouseToCell(X, Y - 6, c, r);
    FSizingRow = r;
    FSizingRowHeight = r >= 0 ? RowHeights(r) : 0;
  }
}

void TExStringGrid::MouseUpSizing(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridState state = GridState();
  TBaseGrid::MouseUp(Button, Shift, X, Y);
  // The framework sizes while the mouse moves; the steps after a sizing run once, at its end.
  if (state == gsColSizing && FSizingCol >= 0) {
    FMouseResize = true;
    ColWidthsChanged();
  } else if (state == gsRowSizing && FSizingRow >= 0) {
    FMouseResize = true;
    RowHeightsChanged();
  }
  FMouseResize = false;
  FSizingCol = FSizingRow = -1;
  if (Button == mbLeft) UpdateHoverFixedCell(X, Y, false);
  PlaceCellControls();
}

bool TExStringGrid::CalcSizingState(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X - 6, Y, c, r);
  if (r >= 0 && r < FixedRows() && c >= 0) {
    bool allow = true;
    if (OnColumnSize) OnColumnSize(this, c, allow);
    if (!allow) return false;
  }
  MouseToCell(X, Y - 6, c, r);
  if (c >= 0 && c < FixedCols() && r >= 0) {
    bool allow = true;
    if (OnRowSize) OnRowSize(this, r, allow);
    if (!allow) return false;
  }
  return true;
}

int TExStringGrid::AllColWidths(int i) const {
  EnsureColTables(i + 1);
  if (IsHiddenColumn(i)) return FAllColWidths[size_t(i)];
  return ColWidths(RealToDisplCol(i));
}

void TExStringGrid::SetAllColWidths(int i, int Value) {
  EnsureColTables(i + 1);
  FAllColWidths[size_t(i)] = Value;
  if (!IsHiddenColumn(i)) SetColWidths(RealToDisplCol(i), Value);
}

void TExStringGrid::InitOrigColSizes() {
  FOrigColSizes.Clear();
  for (int c = 0; c < ColCount(); ++c) FOrigColSizes.Add(ColWidths(c));
  FOldSize = Width();
}
