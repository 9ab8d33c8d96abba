/*
 * Shows the floating footer strip along the grid's bottom edge. TFloatingFooter holds the
 * settings, and its setters push each change to the grid and to the TFooterPanel. The grid creates
 * the panel on demand in PlaceFooterPanel. The panel paints in one of four styles: the grid's last
 * row as a fixed summary row, a column preview, an HTML template filled from the current row, or
 * painting left to the application. Its mouse handling maps points to columns and turns them into
 * hints and cell clicks. Every rectangle and point is first worked out from the left, then
 * mirrored through Place or ColumnAt when the grid runs right to left.
 */
#include "controls/grid/figures/floating_footer.h"

#include <cctype>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_render.h"

// ---- settings ----

void TFloatingFooter::ApplyLastRowFlag() {
  // In fixed-last-row style the strip draws the last row, so the grid is told to hide its own
  // copy. In the other styles the row is drawn as normal.
  if (FGrid) FGrid->FHideLastRow = Visible && FooterStyle == fsFixedLastRow;
}

void TFloatingFooter::SetVisible(bool Value) {
  Visible = Value;
  if (!FGrid) return;
  // The first time the footer is shown, the panel is created here. A hidden footer without a panel
  // creates nothing.
  if (!FPanel && Value) FGrid->PlaceFooterPanel();
  if (FPanel) {
    FGrid->PlaceFooterPanel();
    FPanel->SetVisible(Value);
  }
  // Only the fixed-last-row style counts as one fixed footer row for the grid.
  FGrid->SetFixedFooters(Value && FooterStyle == fsFixedLastRow ? 1 : 0);
  ApplyLastRowFlag();
  FGrid->Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value) {
  FooterStyle = Value;
  ApplyLastRowFlag();
  if (FGrid) FGrid->Invalidate();
  Invalidate();
}

void TFloatingFooter::SetHeight(int Value) {
  Height = Value;
  // The panel is moved only once it exists and the height is positive.
  if (FPanel && Value > 0 && FGrid) FGrid->PlaceFooterPanel();
}

void TFloatingFooter::SetColor(TColor Value) {
  Color = Value;
  Invalidate();
}

void TFloatingFooter::SetBorderColor(TColor Value) {
  if (BorderColor == Value) return;
  BorderColor = Value;
  Invalidate();
}

void TFloatingFooter::SetColumn(int Value) {
  Column = Value;
  Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const std::string& Value) {
  CustomTemplate = Value;
  Invalidate();
}

void TFloatingFooter::SetShowHint(bool Value) {
  ShowHint = Value;
  if (FPanel) FPanel->SetShowHint(Value);
}

TColumnCalcType TFloatingFooter::ColumnCalc(int ACol) const {
  if (!FGrid || FGrid->RowCount() < 1) return acNONE;
  const int r = FGrid->RowCount() - 1;
  if (!FGrid->HasCellProperties(ACol, r)) return acNONE;
  // Only the low seven bits of CalcType are read as the calculation type.
  return TColumnCalcType(FGrid->GetCellProperties(ACol, r)->CalcType & 0x7F);
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType Value) {
  if (!FGrid || FGrid->RowCount() < 1) return;
  // Unlike ColumnCalc, this creates the cell properties if they are missing, then recalculates
  // that column's footer.
  FGrid->GetCellProperties(ACol, FGrid->RowCount() - 1)->CalcType = Value;
  FGrid->UpdateColumnFooter(ACol);
}

void TFloatingFooter::Assign(const TFloatingFooter& Source) {
  CalculateHiddenRows = Source.CalculateHiddenRows;
  Color = Source.Color;
  Column = Source.Column;
  CustomTemplate = Source.CustomTemplate;
  FooterStyle = Source.FooterStyle;
  SetVisible(Source.Visible);
  ShowHint = Source.ShowHint;
}

void TFloatingFooter::Invalidate() {
  if (FPanel) FPanel->Invalidate();
}

// Each "<#n>" whose n is 1 to 8 digits is replaced by CellOf(n). A placeholder that is not all
// digits is dropped, and an unclosed "<#" keeps the rest of the template verbatim. For example,
// "Sum <#2> / <#x> <#3" with CellOf(2) = "7" gives "Sum 7 /  <#3".
std::string TFloatingFooter::FillTemplate(const std::string& Template,
                                          const std::function<std::string(int)>& CellOf) {
  std::string out;
  size_t i = 0;
  while (i < Template.size()) {
    const size_t p = Template.find("<#", i);
    const size_t e = p == std::string::npos ? p : Template.find('>', p + 2);
    // Without its closing ">" the rest of the template stays as it is.
    if (p == std::string::npos || e == std::string::npos) {
      out += Template.substr(i);
      break;
    }
    out += Template.substr(i, p - i);
    const std::string num = Template.substr(p + 2, e - p - 2);
    // At most eight digits keeps std::stoi within int range, since the largest is 99999999.
    bool digits = !num.empty() && num.size() < 9;
    for (char c : num) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) out += CellOf(std::stoi(num));
    i = e + 1;
  }
  return out;
}

// ---- the panel ----

void TExStringGrid::PlaceFooterPanel() {
  // The panel is not created or moved while the grid is being destroyed.
  if (FDestroying) return;
  TFooterPanel* p = FloatingFooter.Panel();
  if (!p) {
    p = new TFooterPanel(this);
    FloatingFooter.SetPanel(p);
    p->SetVisible(FloatingFooter.Visible);
    p->SetShowHint(FloatingFooter.ShowHint);
    if (OnCreatedFloatingFooter) OnCreatedFloatingFooter(this);
  }
  // The panel is one pixel shorter than Height and sits on the client bottom. For example, Height
  // 24 and ClientHeight 300 give top 277 and height 23. A hidden footer gets height 0.
  const int h = FloatingFooter.Visible ? std::max(0, FloatingFooter.Height - 1) : 0;
  p->SetBounds(0, ClientHeight() - h, ClientWidth(), h);
}

TFooterPanel::TFooterPanel(TExStringGrid* AOwner) : TCustomControl(AOwner), FGrid(AOwner) {}

int TFooterPanel::PaintedWidth() const {
  int w = 0;
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) w += FGrid->ColWidths(c);
  // Scrolled-out columns between the fixed ones and LeftCol take no room, just as in the grid.
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c)
    w += FGrid->ColWidths(c);
  return w;
}

bool TFooterPanel::Mirrored() const { return FGrid->UseRightToLeftAlignment(); }

TRect TFooterPanel::Place(const TRect& R) const {
  // Mirrors within the panel width. For example, with Width 500, {0, 0, 64, h} becomes {436, 0,
  // 500, h}.
  return Mirrored() ? TRect{Width() - R.Right, R.Top, Width() - R.Left, R.Bottom} : R;
}

int TFooterPanel::ColumnAt(int X) const {
  // When mirrored, the point is flipped within the strip so the columns can be walked from the
  // left. For example, with fixed column 0 at width 64 and LeftCol 3 at width 80, X = 100 falls in
  // column 3.
  if (Mirrored()) X = Width() - 1 - X;
  int x = 0;
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) {
    x += FGrid->ColWidths(c);
    if (X < x) return c;
  }
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) {
    x += FGrid->ColWidths(c);
    if (X < x) return c;
  }
  return -1;
}

void TFooterPanel::PaintCellSeparators(const TRect& R) {
  TCanvas& cv = Canvas();
  const TGridLook look = FGrid->Look();
  const bool soft = look == glSoft || look == glSuite || look == glXP || look == glVista;
  // The cell's far side is its left one when mirrored.
  const int nearX = Mirrored() ? R.Right - 1 : R.Left, farX = Mirrored() ? R.Left : R.Right - 1;
  // Soft looks get a white highlight line on the cell's near side when the grid is not flat.
  if (soft && !FGrid->Flat() && FGrid->Options().Contains(goFixedVertLine)) {
    cv.Pen.Color = clWhite;
    cv.MoveTo(nearX, R.Top);
    cv.LineTo(nearX, R.Bottom);
  }
  cv.Pen.Color = FGrid->GridFixedLineColor();
  if (FGrid->Options().Contains(goFixedVertLine)) {
    cv.MoveTo(farX, R.Top);
    cv.LineTo(farX, R.Bottom);
  }
  if (FGrid->Options().Contains(goFixedHorzLine)) {
    cv.MoveTo(R.Left, R.Bottom - 1);
    cv.LineTo(R.Right, R.Bottom - 1);
  }
}

void TFooterPanel::PaintFixedLastRow(int W) {
  TCanvas& cv = Canvas();
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = FGrid->FloatingFooter.Color;
  // The painted columns take the footer colour, and anything past them takes the grid colour.
  cv.FillRect(Place(TRect{0, 0, W, Height()}));
  cv.Brush.Color = FGrid->Color();
  cv.FillRect(Place(TRect{W, 0, Width(), Height()}));
  const int r = FGrid->RowCount() - 1;
  if (r < 0) return;
  int x = 0;
  auto cell = [&](int c, bool fixed) {
    const int w = FGrid->ColWidths(c);
    const TRect R = Place(TRect{x, 0, x + w, Height()});
    x += w;
    const int rc = FGrid->RealColIndex(c);
    // Fixed columns keep the footer colour. Normal columns take the event's colour and then the
    // cell's own colour, which wins if both are set.
    if (!fixed) {
      if (FGrid->OnGetCellColor) {
        TBrush brush;
        brush.Color = clNone;
        TFont font = FGrid->Font;
        FGrid->OnGetCellColor(FGrid, r, rc, TGridDrawState{gdFixed}, brush, font);
        if (brush.Color != clNone) {
          cv.Brush.Color = brush.Color;
          cv.FillRect(R);
        }
      }
      if (const TColor own = FGrid->Colors(rc, r); own != clNone) {
        cv.Brush.Color = own;
        cv.FillRect(R);
      }
    }
    PaintCellSeparators(R);
    // Only the base cell of a merged area draws contents, though every cell gets its separators.
    if (!FGrid->IsBaseCell(c, r)) return;
    if (!fixed && FGrid->OnPaintFooter) {
      FGrid->OnPaintFooter(this, c, cv, R);
      return;
    }
    // The content rectangle leaves out the far-side and bottom pixel so the separator lines drawn
    // above stay visible.
    FGrid->DrawCellContents(cv, c, r,
                            Mirrored() ? TRect{R.Left + 1, R.Top, R.Right, R.Bottom - 1}
                                       : TRect{R.Left, R.Top, R.Right - 1, R.Bottom - 1},
                            TGridDrawState{gdFixed});
  };
  for (int c = 0; c < FGrid->FixedCols() && c < FGrid->ColCount(); ++c) cell(c, true);
  for (int c = std::max(FGrid->LeftCol(), FGrid->FixedCols()); c < FGrid->ColCount(); ++c) cell(c, false);
}

void TFooterPanel::PaintPreview(int W) {
  TCanvas& cv = Canvas();
  const TFloatingFooter& ff = FGrid->FloatingFooter;
  const TRect R = Place(TRect{0, 0, W, Height()});
  cv.Brush.Style = bsSolid;
  cv.Brush.Color = ff.Color;
  cv.FillRect(R);
  cv.Pen.Color = clGray;
  cv.MoveTo(R.Left, R.Bottom - 1);
  cv.LineTo(R.Right - 1, R.Bottom - 1);
  cv.LineTo(R.Right - 1, 0);
  cv.Pen.Color = clWhite;
  cv.LineTo(R.Left, 0);
  cv.LineTo(R.Left, R.Bottom - 1);
  if (ff.FooterStyle == fsColumnPreview) {
    if (FGrid->OnPaintFooter) FGrid->OnPaintFooter(this, ff.Column, cv, R);
    else if (ff.Column >= 0 && ff.Column < FGrid->TotalColCount())
      FGrid->DrawCellContents(cv, FGrid->RealToDisplCol(ff.Column), FGrid->Row(), R, TGridDrawState{});
  } else {
    const int row = FGrid->Row();
    const std::string text = TFloatingFooter::FillTemplate(ff.CustomTemplate, [this, row](int c) {
      // A placeholder outside the grid's columns or rows becomes empty text.
      return c >= 0 && c < FGrid->TotalColCount() && row >= 0 && row < FGrid->RowCount()
                 ? FGrid->Cells(c, row)
                 : std::string();
    });
    THTMLDrawIn in;
    in.Rect = TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom + 2};
    in.Images = FGrid->GridImages;
    in.PictureCache = &FGrid->FImageCache;
    in.PictureContainer = FGrid->PictureContainer;
    THTMLDrawOut out;
    cv.Brush.Style = bsClear;
    cv.Font = FGrid->Font;
    DrawHTMLText(cv, text, in, out);
    cv.Brush.Style = bsSolid;
  }
  cv.Brush.Color = FGrid->Color();
  cv.FillRect(Place(TRect{W, 0, Width(), Height()}));
}

void TFooterPanel::Paint() {
  const TFloatingFooter& ff = FGrid->FloatingFooter;
  const TColor selText = FGrid->SelectionTextColor();
  // The grid's selection text colour is zeroed for the whole paint and restored at the end.
  FGrid->FSelectionTextColor = 0;
  int W = PaintedWidth();
  switch (ff.FooterStyle) {
    case fsFixedLastRow:
      PaintFixedLastRow(W);
      break;
    case fsColumnPreview:
    case fsCustomPreview:
      PaintPreview(W);
      break;
    case fsCustomPaint:
      // A custom-painted strip takes its full width, so the border line below spans it.
      W = Width();
      if (FGrid->OnPaintFooter) FGrid->OnPaintFooter(this, ff.Column, Canvas(), ClientRect());
      break;
  }
  if (ff.BorderColor != clNone) {
    Canvas().Pen.Color = ff.BorderColor;
    const TRect line = Place(TRect{0, 0, W, 1});
    Canvas().MoveTo(line.Left, 0);
    Canvas().LineTo(line.Right, 0);
  }
  FGrid->FSelectionTextColor = selText;
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int c = ColumnAt(X);
  // The hint is asked for again only when the pointer moves into another column.
  if (c == FLastHintX) return;
  // Another column: the shown hint goes and the next one is asked for this column.
  if (FLastHintX != -1) CancelHint();
  std::string hint;
  if (FGrid->OnGridHint && c >= 0) FGrid->OnGridHint(FGrid, FGrid->RowCount() - 1, c, hint);
  SetHint(hint);
  // When hints are off, FLastHintX stays at -1, so the hint is asked for again on every move.
  FLastHintX = FGrid->FloatingFooter.ShowHint ? c : -1;
}

void TFooterPanel::MouseLeave() {
  TCustomControl::MouseLeave();
  FLastHintX = -1;
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FGrid->OnClick) FGrid->OnClick(FGrid);
  // The row passed is the grid's last row. The column can be -1 past the last column.
  if (FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, ColumnAt(X));
}
