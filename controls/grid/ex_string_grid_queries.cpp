// Questions about a cell's content (graphic sizes and places, image
// references, the sort indicator, display text), the small event
// dispatchers of the same area, and the selection test with the selected text.
#include <cmath>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/graphic_size.h"
#include "platform/gfx/image_list.h"

namespace {

TGraphicSizeContext SizeContext(TExStringGrid& g, TCanvas& cv, int ACol, int ARow) {
  TGraphicSizeContext c;
  c.HasText = !g.Cells(ACol, ARow).empty();
  const TGridCoord size = g.CellSize(ACol, ARow);
  c.CellSize = Point(size.X, size.Y);
  const TRect r = g.CellGeometryRect(ACol, ARow);
  c.RectSize = Point(r.Width(), r.Height());
  c.HorzMargin = g.GetHorzCellMargin();
  c.VertMargin = g.GetVertCellMargin();
  c.CheckSize = g.ControlLook.CheckSize();
  c.RadioSize = g.ControlLook.RadioSize();
  c.Images = g.GetGridImageList();
  c.TextWidth = [&cv](const std::string& s) { return cv.TextWidth(s); };
  c.TextHeight = [&cv](const std::string& s) { return cv.TextHeight(s); };
  c.SetGridFont = [&cv, &g] { cv.Font.Assign(g.Font); };
  return c;
}

}  // namespace

// ---- graphic sizes and places ----

TPoint TExStringGrid::GetCellGraphicSize(int ACol, int ARow) {
  TPoint s;
  CalcCellGraphicSize(ACol, ARow, s, 0);
  return s;
}

void TExStringGrid::CalcCellGraphicSize(int ACol, int ARow, TPoint& Size, int ExtraHeight) {
  Size = Point(0, 0);
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return;
  TCanvas cv;  // measures in the grid's font
  cv.Font.Assign(Font);
  Size = GraphicScreenSize(*g, SizeContext(*this, cv, ACol, ARow), ExtraHeight);
}

TPoint TExStringGrid::CalcCellGraphicPrintSize(int ACol, int ARow, int CellWidth, int CellHeight,
                                               double ScaleFactor) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return Point(0, 0);
  TCanvas cv;
  cv.Font.Assign(Font);
  return GraphicPrintSize(*g, SizeContext(*this, cv, ACol, ARow), CellWidth, CellHeight, ScaleFactor,
                          ColWidths(RealToDisplCol(ACol)), RowHeights(ARow), XYOffset.Y);
}

TRect TExStringGrid::GetCellGraphicRect(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  if (!g) return TRect{};
  const int p = int(std::lround(g->CellValue));
  const TRect R = TBaseGrid::CellRect(ACol, ARow);
  TRect out;
  out.Left = R.Left + (p & 0xFFFF);
  out.Top = R.Top + int(uint32_t(p) >> 16);
  out.Right = out.Left + (g->CellIndex & 0xFFFF);
  out.Bottom = out.Top + int(uint32_t(g->CellIndex) >> 16);
  if (g->CellVAlign == vaFull) {
    out.Top = R.Top;
    out.Bottom = R.Bottom;
  }
  if (g->CellHAlign == haFull) {
    out.Left = R.Left;
    out.Right = R.Right;
  }
  return out;
}

TRect TExStringGrid::GetExpandButtonRect(int ACol, int ARow) {
  if (!BaseGraphicOf(ACol, ARow, ctExpand)) return TRect{};
  const TRect R = TBaseGrid::CellRect(ACol, ARow);
  return Rect(R.Right - 13, R.Top + 2, R.Right - 2, R.Top + 13);
}

intptr_t TExStringGrid::GetCellImageRef(int ACol, int ARow) {
  switch (GetCellType(ACol, ARow)) {
    case ctBitmap:
    case ctIcon:
      return reinterpret_cast<intptr_t>(GetCellGraphic(ACol, ARow)->Bitmap);
    case ctImageList:
      return GetCellGraphic(ACol, ARow)->CellIndex;
    default:
      return -1;
  }
}

bool TExStringGrid::IsSortIndicatorCell(int ACol, int ARow) {
  const int row = ARow + std::max(0, CellSpan(ACol, ARow).Y);
  return row == SortSettings.SortRow && SortSettings.Show && RowCount() > FixedRows() + 1;
}

// ---- nodes and display text ----

bool TExStringGrid::IsNode(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctNode; }
bool TExStringGrid::IsSummary(int ARow) { return ARow >= 0 && GetCellType(0, ARow) == ctSummary; }

bool TExStringGrid::HasNodes() { return FNumNodes > 0; }

int TExStringGrid::GetNodeIndent(int ARow) {
  if (ARow < 0 || !HasCellProperties(0, ARow) || !HasNodes()) return 0;
  return GridObjects(0, ARow)->NodeLevel * FCellNode->NodeIndent();
}

void TExStringGrid::GetDisplText(int ACol, int ARow, std::string& Value) const {
  TBaseGrid::GetDisplText(ACol, ARow, Value);
  if (FURLShowInText)
    for (const char* scheme : {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"}) {
      std::string anchored;
      if (MakeURLAnchor(Value, scheme, anchored)) {
        Value = anchored;
        break;
      }
    }
  if (ACol == 1 && FGrouping->ShowGroupCount() && FNumNodes > 0) {
    // The node queries read the cell graphic only.
    auto& self = const_cast<TExStringGrid&>(*this);
    if (self.IsNode(ARow))
      Value = GroupCountText(Value, self.GetNodeSpan(ARow) - self.GetSubNodeCount(ARow) - 1,
                             FGrouping->GroupCountFormat());
  }
}

void TExStringGrid::RepaintActiveHeaders(int OldCol, int OldRow, int NewCol, int NewRow) {
  for (auto [c, r] : {std::pair{OldCol, OldRow}, std::pair{NewCol, NewRow}}) {
    if (FixedRows() > 0) InvalidateCell(c, FixedRows() - 1);
    if (FixedCols() > 0) InvalidateCell(FixedCols() - 1, r);
  }
}

// ---- event dispatchers ----

void TExStringGrid::DoCanAddRow(bool& CanAdd) {
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TExStringGrid::DoCanInsertRow(int ARow, bool& CanInsert) {
  if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TExStringGrid::DoColorSelect(TColor Color, const std::string& Value) {
  if (OnColorSelect) OnColorSelect(this, Col(), Row(), Color, Value);
}

void TExStringGrid::DoImageSelect(int Index) {
  if (OnImageSelect) OnImageSelect(this, Col(), Row(), Index);
}

void TExStringGrid::DoUnitChanged(TObject*, const std::string& Text) {
  if (OnUnitChanged) OnUnitChanged(this, Col(), Row(), Text);
}

void TExStringGrid::SetURLFull(bool v) {
  FURLFull = v;
  if (FURLShow) Invalidate();
}

void TExStringGrid::SetURLColor(TColor v) {
  if (FColors.URLColor == v) return;
  FColors.URLColor = v;
  if (FURLShow) Invalidate();
}

// ---- selection test and selected text ----

bool TExStringGrid::IsSelected(int ACol, int ARow) {
  if (ARow < FixedRows() || ACol < FixedCols()) return false;
  if (FMouseActions->DisjunctCellSelect()) return FCellSel.Has(ACol, ARow);
  if (FMouseActions->DisjunctRowSelect())
    return FRowSel.IsSelected(FMouseActions->RowSelectPersistent() ? DisplToRealRow(ARow) : ARow);
  if (FMouseActions->DisjunctColSelect()) return FColSel.IsSelected(ACol);
  const TGridRect s = Selection();
  return s.Left <= ACol && ACol <= s.Right && s.Top <= ARow && ARow <= s.Bottom;
}

std::string TExStringGrid::SelectedText() {
  const TGridRect s = Selection();
  std::vector<int> rows;
  if (FMouseActions->DisjunctRowSelect()) {
    for (int r = FixedRows(); r < RowCount(); ++r)
      if (FRowSel.IsSelected(FMouseActions->RowSelectPersistent() ? DisplToRealRow(r) : r)) rows.push_back(r);
  } else {
    for (int r = s.Top; r <= s.Bottom; ++r) rows.push_back(r);
  }
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) out += "\r\n";
    for (int c = s.Left; c <= s.Right; ++c) {
      if (c > s.Left) out += '\t';
      std::string t = Cells(DisplToRealCol(c), rows[i]);
      if (ExcelClipboardFormat && CountTextLines(t, Multilinecells) > 1) t = QuoteMultiLineField(t);
      out += t;
    }
  }
  return out;
}

std::string TExStringGrid::DoEllipsClick(const std::string& Value) {
  std::string s = Value;
  if (OnEllipsClick) OnEllipsClick(this, RealCol(), Row(), s);
  return s;
}

bool TExStringGrid::CellIsPassword(int ACol, int ARow) {
  bool is = false;
  DoIsPasswordCell(ACol, ARow, is);
  return is;
}
