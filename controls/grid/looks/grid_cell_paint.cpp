// One cell's painting: what the cell, glyph and graphic painters draw for it.
#include "controls/grid/looks/grid_cell_paint.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/drawing_routines.h"
#include "controls/grid/rows/grid_filter_list.h"
#include "platform/gfx/themes.h"

namespace {

// A header of the sorted column, or of one in the sort index list.
bool ShowsSortIndicator(TExStringGrid& g, int rc, int ARow) {
  return g.IsSortIndicatorCell(rc, ARow) &&
         (rc == g.SortSettings.Column || g.SortIndexes.FindIndex(rc) >= 0) && g.FixedRows() > 0 &&
         (rc >= g.FixedCols() || g.SortSettings.FixedCols);
}

bool FaceLook(TGridLook l) {
  return l == glSuite || l == glXP || l == glVista || l == glWin7 || l == glOffice2007;
}

}  // namespace

TGridCellPaint::TGridCellPaint(TExStringGrid& g, TCanvas& cv, int ACol, int ARow, const TRect& ARect,
                               TGridDrawState AState)
    : G(g),
      Cv(cv),
      ACol(ACol),
      ARow(ARow),
      RCol(g.DisplToRealCol(ACol)),
      Clip(ARect),
      R(ARect),
      State(AState),
      Painter(cv, g.ControlLook) {}

void TGridCellPaint::Run() {
  Look.WordWrap = G.FWordWrapEx;
  TGridCellLooks(G).CellLook(ACol, ARow, State, false, Look);
  // Wrapped lines of cells that hold several lines are not cut.
  Look.Ellipsis = G.EnhTextSize() && !(Look.WordWrap && G.Multilinecells());
  Gr = G.GetCellGraphicLayout(RCol, ARow, Lay);
  if (State.Contains(gdSelected) && !State.Contains(gdFocused) && G.SelectionColor() == clNone)
    Look.Brush.Color = clHighlight;
  if (G.ZoomFactor() != 0) Look.Font.SetSize(Look.Font.Size() + G.ZoomFactor());
  SavedBrush = Look.Brush.Color;
  SavedFont = Look.Font.Color();
  // The fixed face is for the fixed rows and columns and what the fixed-cell
  // hook names; footer rows and right columns keep their own looks.
  bool hooked = false;
  G.DoIsFixedCell(ACol, ARow, hooked);
  Fixed = hooked || ACol < G.FixedCols() || ARow < G.FixedRows();
  if (G.HoverRow && ARow == G.FHoverRowIdx && (G.HoverRowCells & (1u << hcFixed))) Fixed = false;

  if (Fixed && FaceLook(G.Look())) FixedFace();
  RowIndicator();
  if (Fixed && G.Look() == glListView && !G.Flat()) ListViewHeader();
  ModifiedMarker();
  if (G.OnCustomCellBkgDraw) G.OnCustomCellBkgDraw(&G, Cv, RCol, ARow, State, Clip, false);

  const int saveLeft = R.Left, saveRight = R.Right;
  AlwaysShownButtons();
  // An interfaced object that is the cell's background draws first.
  if (Gr && Gr->CellType == ctInterface)
    if (auto* o = dynamic_cast<ICellGraphicObject*>(Gr->Interface); o && o->IsBackground())
      o->Draw(Cv, TRect{R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1}, State.Contains(gdSelected), RCol,
              ARow);
  Body();
  R.Left = saveLeft;
  R.Right = saveRight;
  Cv.Brush.Color = SavedBrush;
  Cv.Font.SetColor(SavedFont);
  R.Left -= IndicatorWidth;

  Borders();
  if (Gr && !(Gr->CellType == ctInterface)) Graphic();
  // Between the two custom-draw events, with the real column and the cell
  // inside its grid lines.
  if (G.OnDrawCell && G.FDrawingCell) {
    const int line = G.GridLineWidthEx();
    G.OnDrawCell(&G, RCol, ARow, TRect{R.Left + 1, R.Top + 1, R.Right - line, R.Bottom - line}, State);
    G.FDrawCellRaised = true;
  }
  if (G.OnCustomCellDraw) G.OnCustomCellDraw(&G, Cv, RCol, ARow, State, Clip, false);
  FocusRect();
  Cv.Brush.Style = bsSolid;
  Cv.Pen.Style = psSolid;
}

// Fixed-cell face of the gradient looks: hot, active header, sorted header, plain.
void TGridCellPaint::FixedFace() {
  const bool hot = G.IsHoverFixedCell(ACol, ARow) && ACol == G.FHoverFixedX && ARow == G.FHoverFixedY;
  const bool active =
      G.ActiveCellShow() && ((ARow == G.Row() && ACol == G.FixedCols() - 1 && G.FixedCols() > 0) ||
                             (ACol == G.Col() && ARow == G.FixedRows() - 1 && G.FixedRows() > 0));
  const TSortSettings& ss = G.SortSettings;
  const bool sorted = ss.Column != -1 && ss.HeaderColor != clNone && ss.Column == RCol &&
                      ARow == G.FixedRows() - 1 && (ACol >= G.FixedCols() || ss.FixedCols);
  const TGridColors& k = G.FColors;
  const bool down = G.FMouseDownMove;
  TFixedFace face;
  if (hot && !down) {
    face = {k.SuiteGradientHoverFrom,     k.SuiteGradientHoverTo,     k.SuiteGradientHoverMirrorFrom,
            k.SuiteGradientHoverMirrorTo, k.SuiteGradientHoverBorder, true};
  } else if (hot) {
    face = {k.SuiteGradientDownFrom,     k.SuiteGradientDownTo,     k.SuiteGradientDownMirrorFrom,
            k.SuiteGradientDownMirrorTo, k.SuiteGradientDownBorder, true};
  } else if (active) {
    face = {k.ActiveCellColor, k.ActiveCellColorTo, clNone, clNone, clNone};
  } else if (sorted) {
    face = {ss.HeaderColor, ss.HeaderColorTo, ss.HeaderMirrorColor, ss.HeaderMirrorColorTo, clNone};
  } else {
    face = {Look.Brush.Color, Look.ColorTo, Look.MirrorColor, Look.MirrorColorTo,
            G.Look() == glVista ? TColor(clWhite) : TColor(clNone)};
  }
  face.DropDown = hot && G.ControlLook.FixedDropDownButton && G.DoCanShowFixedDropDown(RCol);
  face.DropDownLine = down ? k.SuiteGradientDownBorder : k.SuiteGradientHoverBorder;
  face.DropDownLeft = G.UseRightToLeftAlignment();
  if (face.DropDown && down) {
    // Only the held part of the title is drawn pressed: the button or the rest.
    TFixedFace hover{k.SuiteGradientHoverFrom,     k.SuiteGradientHoverTo,     k.SuiteGradientHoverMirrorFrom,
                     k.SuiteGradientHoverMirrorTo, k.SuiteGradientHoverBorder, true};
    hover.DropDown = true;
    hover.DropDownLine = face.DropDownLine;
    hover.DropDownLeft = face.DropDownLeft;
    if (G.TitleDropDownDown()) Painter.FixedFaceSplit(R, face, hover);
    else Painter.FixedFaceSplit(R, hover, face);
  } else if (hot || active || sorted || !G.Flat()) {
    Painter.FixedFace(R, face);
  }
}

// Row indicator in the first column of the current row.
void TGridCellPaint::RowIndicator() {
  const TBitmap& ind = G.RowIndicator();
  if (!(RCol == 0 && ARow == G.Row() && G.FixedCols() > 0 && !ind.Empty() &&
        !(G.RowCount() == G.FixedRows() && G.FixedRowAlways)))
    return;
  const int bh = ind.Height();
  const int y = G.VAlignment() == vtaTop      ? R.Top
                : G.VAlignment() == vtaCenter ? R.Top + (R.Height() - bh) / 2
                                              : R.Bottom - bh;
  Cv.DrawTransparent(R.Left + 2, y, ind, ind.Pixel(0, bh - 1));
  IndicatorWidth = ind.Width() + 2;
  R.Left += IndicatorWidth;
}

void TGridCellPaint::ListViewHeader() {
  TRect h = R;
  ++h.Bottom;
  const bool hot = ACol == G.FHoverFixedX && ARow == G.FHoverFixedY;
  DrawThemedPart(Cv, thpHeaderSection, hot ? (G.FMouseDownMove ? thsPressed : thsHot) : thsNormal, h);
  Cv.Pen = TPen{clWhite, 1, psSolid, pmCopy};
  Cv.MoveTo(h.Left, h.Top);
  Cv.LineTo(h.Right, h.Top);
}

// Modified-row marker: a bar at the right of the row's first cell.
void TGridCellPaint::ModifiedMarker() {
  if (!(ACol == 0 && G.ShowModified().Enabled() && G.RowModified(G.RealRowIndex(ARow)))) return;
  Cv.Brush.Style = bsSolid;
  Cv.Brush.Color = G.ShowModified().Color();
  Cv.Pen.Color = G.ShowModified().Color();
  Cv.FillRect(TRect{R.Right - 4, R.Top, R.Right, R.Bottom});
}

// Always-visible drop-down and spin buttons.
void TGridCellPaint::AlwaysShownButtons() {
  const TControlLook& cl = G.ControlLook;
  if (Fixed || !(cl.DropDownAlwaysVisible() || cl.SpinButtonsAlwaysVisible())) return;
  int style = cl.FlatButton() ? 2 : 0;
  if (G.Flat() && G.FTones.Background.BrushColor != clNone) style = 3;
  bool can = true;
  G.CanEditCell(RCol, ARow, can);
  const int state = can ? 0 : 3;
  // Mirrored columns put the buttons at the cell's left side.
  const bool atLeft = Mirrored();
  if (cl.DropDownAlwaysVisible() && G.DoHasComboBox(RCol, ARow)) {
    const TRect b = atLeft ? TRect{R.Left - 1, R.Top - 1, R.Left + 16, R.Bottom}
                           : TRect{R.Right - 16, R.Top - 1, R.Right + 1, R.Bottom};
    DrawComboButton(Cv, b, style, state, G.FTones);
    (atLeft ? R.Left += 16 : R.Right -= 16);
  }
  if (cl.SpinButtonsAlwaysVisible() && G.DoHasSpinEdit(RCol, ARow)) {
    const TRect b = atLeft ? TRect{R.Left, Clip.Top, R.Left + 16, Clip.Bottom}
                           : TRect{R.Right - 16, Clip.Top, R.Right, Clip.Bottom};
    DrawSpinButtons(Cv, b, style, state, G.FTones);
    (atLeft ? R.Left += 16 : R.Right -= 16);
  }
}

// Background, selection frame, filter button and text.
void TGridCellPaint::Body() {
  Cv.Font = Look.Font;
  if ((Gr && G.FNoImageAndText) || ((G.OnDrawCell || G.OnCustomCellDraw) && G.FNoDefaultDraw)) return;
  UrlColor = G.FColors.URLColor;
  if (Look.Selected && !G.IsFixed(ACol, ARow) && !Fixed) {
    if (G.ShowSelection()) {
      if (G.SelectionTextColor() != clNone) {
        if (G.Enabled()) Cv.Font.SetColor(G.SelectionTextColor());
        UrlColor = G.SelectionTextColor();
      }
    }
    if ((!G.ShowSelection() && !G.IsActiveControl()) || (Gr && IsCheckBoxKind(Gr->CellType))) {
      Cv.Font.SetColor(SavedFont);
      UrlColor = G.FColors.URLColor;
    }
  }
  G.PaintCellBackGround(Cv, ACol, ARow, R, State, Fixed, Look.Selected, Gr);
  // Selection rectangle round the selected range.
  const TGridRect sel = G.SelectionRect();
  if (G.FSelectionRectangle && !Fixed && G.IsSelectedCell(ACol, ARow)) {
    // Mirrored columns put the selection's first column at its right side.
    const bool rtl = G.UseRightToLeftAlignment();
    const TSelectionSides sides{ACol == (rtl ? sel.Right : sel.Left), ARow == sel.Top,
                                ACol == (rtl ? sel.Left : sel.Right), ARow == sel.Bottom,
                                G.FSelectionResizer && ACol == sel.Right && ARow == sel.Bottom, rtl};
    Painter.SelectionFrame(R, sides, G.FSelectionRectangleColor, G.GridLineWidthEx());
  }
  const bool hasFilter = FilterButton();
  if (Lay.ShowText) Text(hasFilter);
}

bool TGridCellPaint::FilterButton() {
  if (!(ARow == G.FilterDropDownRow && TGridFilterList(G).HasEntries(RCol))) return false;
  TRect fr = R;
  if (Fixed) {
    fr.Left += G.GridLineWidthEx();
    fr.Top += G.GridLineWidthEx();
  }
  const TBitmap& glyph =
      G.Filter.HasFilter(RCol) ? G.FFilterDropDown.GlyphActive() : G.FFilterDropDown.Glyph();
  const TRect at = Mirror(TRect{fr.Right - 16, fr.Top, fr.Right, fr.Top + 16});
  if (!glyph.Empty()) Cv.DrawTransparent(at.Left, fr.Top, glyph, glyph.Pixel(0, glyph.Height() - 1));
  else
    DrawResourceBitmapTransparent(Cv, G.FixedColor(), at, "ESGFILT");
  return true;
}

void TGridCellPaint::Text(bool HasFilter) {
  std::string text = G.GetFormattedCell(RCol, ARow);
  bool password = false;
  G.DoIsPasswordCell(RCol, ARow, password);
  if (password) FillChars(text, G.PasswordChar.empty() ? '*' : G.PasswordChar[0]);
  if (ClassifyCellText(text, false) == ctkWide) text = Utf16ToUtf8(DecodeWideText(text));
  TRect tr = R;
  if (Fixed) {
    tr.Left += G.GridLineWidthEx();
    tr.Top += G.GridLineWidthEx();
  }
  if (!G.FXYOffsetTopLeftOnly) tr.Right -= G.XYOffset().X;
  tr.Left += G.XYOffset().X;
  tr.Top += G.XYOffset().Y;
  int graphicOffset = 0;
  if (Gr) {
    if (Lay.HAlign == haBeforeText) tr.Left += Lay.W;
    if (Lay.HAlign == haAfterText) tr.Right -= Lay.W;
    if (Lay.HAlign == haLeft || (Lay.HAlign == haBeforeText && Look.HAlign == taLeftJustify))
      graphicOffset = Lay.W;
    if (Lay.VAlign == vaAboveText) tr.Top += Lay.H;
    if (Lay.VAlign == vaUnderText) tr.Bottom -= Lay.H;
  }
  if (HasFilter) tr.Right -= 16;
  const bool sortCell = ShowsSortIndicator(G, RCol, ARow);
  const int sortY = Look.VAlign == vtaTop      ? tr.Top + 8
                    : Look.VAlign == vtaCenter ? tr.Top + (tr.Bottom - tr.Top) / 2
                                               : tr.Bottom - 8;
  if (text.empty()) {
    if (sortCell) SortIndicator(sortY, tr.Left + graphicOffset + 10);
    return;
  }
  const int kind = ClassifyCellText(text, G.FEnableHTML);
  if (kind == ctkHTML) {
    if (sortCell) tr.Right -= 10;
    --tr.Left;
    const int hover = G.HoverCell() == TGridCoord{ACol, ARow} ? G.HoverLink() : -1;
    TextWidth = G.DrawHTMLCell(Cv, text, Mirror(tr), MirroredLook(), Look.Selected && !Fixed, hover).cx + 2;
    if (sortCell) SortIndicator(sortY, tr.Right + 2);
  } else if (kind == ctkRTF) {
    G.DrawRichTextCell(RCol, ARow, Mirror(tr), Cv);
    Cv.Font.SetColor(clBlack);
  } else {
    PlainText(text, tr, graphicOffset, sortCell, sortY);
  }
}

void TGridCellPaint::PlainText(const std::string& text, TRect& tr, int graphicOffset, bool sortCell,
                               int sortY) {
  std::string shown = text;
  // A one-line cell shows the first line of a text that holds line breaks;
  // with the ellipsis on, that line ends in one, so more lines are seen to follow.
  if (!Look.WordWrap && !G.Multilinecells()) {
    // Two scans for one byte each: find_first_of would test every byte against the set.
    const size_t brk = std::min(shown.find('\r'), shown.find('\n'));
    if (brk != std::string::npos) {
      shown.erase(brk);
      if (G.EnhTextSize()) shown += "...";
    }
  }
  if (G.URLShow() && IsURLText(text)) {
    if (!G.URLFull()) shown = StripURLScheme(text);
    Cv.Font.SetStyle(Cv.Font.Style() | fsUnderline);
    Cv.Font.SetColor(UrlColor);
  }
  // No cell shows more than a few thousand characters, and laying out a
  // value of a million (as a file may hold) takes tens of ms at every paint:
  // the drawing ends there, at a character's start; the value stays whole.
  constexpr size_t kDrawnBytes = 8192;
  if (shown.size() > kDrawnBytes) {
    size_t cut = kDrawnBytes;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown.resize(cut);
  }
  const TSortSettings& ss = G.SortSettings;
  if (Look.HAlign == taCenter && ss.Show && RCol == ss.Column && ARow == ss.SortRow) tr.Left += 10;
  if (Gr) {
    TRect m = tr;
    Cv.DrawText(shown, m, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
    TextWidth = m.Width() + 2;
  }
  Painter.Text(shown, Mirror(tr), MirroredLook());
  int errPos = 0, errLen = 0;
  G.GetMarker(RCol, ARow, errPos, errLen);
  if (errLen > 0 && Gr && (Gr->CellType == ctEmpty || Gr->CellType == ctValue))
    DrawErrorUnderline(&G, Cv, shown, Mirror(tr), 0, errPos, errLen, Mirrored());
  if (sortCell) {
    const int m = std::max(0, std::min(tr.Width() - 16, Cv.TextWidth(shown)));
    const int x = Look.HAlign == taLeftJustify    ? tr.Left + m + graphicOffset + 10
                  : Look.HAlign == taRightJustify ? tr.Right - m - 10
                                                  : tr.Left + 8;
    SortIndicator(sortY, x);
  }
}

// Mirrored columns: the cell is laid out as left to right, and its places
// (text side, graphic, sort glyph, filter button) mirrored within the cell.
bool TGridCellPaint::Mirrored() const { return G.UseRightToLeftAlignment(); }

TRect TGridCellPaint::Mirror(const TRect& r) const {
  return Mirrored() ? TRect{R.Left + R.Right - r.Right, r.Top, R.Left + R.Right - r.Left, r.Bottom} : r;
}

TCellLook TGridCellPaint::MirroredLook() const {
  TCellLook look = Look;
  if (Mirrored() && look.HAlign != taCenter)
    look.HAlign = look.HAlign == taLeftJustify ? taRightJustify : taLeftJustify;
  return look;
}

void TGridCellPaint::SortIndicator(int Y, int X) {
  G.DrawSortIndicator(Cv, RCol, Y, Mirrored() ? R.Left + R.Right - X : X);
}

// Cell borders, then the fixed edges of the classic, XP and soft looks and
// the grey edges of a flat grid's right fixed columns.
void TGridCellPaint::Borders() {
  TCellBorders sides = 0;
  TPen pen;
  G.DoGetCellBorder(RCol, ARow, sides, pen);
  TPen sidePens[4] = {pen, pen, pen, pen};
  if (G.OnGetCellBorderProp)
    G.OnGetCellBorderProp(&G, ARow, RCol, sidePens[0], sidePens[1], sidePens[2], sidePens[3]);
  const TGridOptions o = G.Options();
  Painter.Borders(R, sides, pen, sidePens, o.Contains(goVertLine), o.Contains(goHorzLine),
                  G.GridLineWidthEx());
  if (Fixed && !G.Flat())
    Painter.FixedEdges(R, G.Look(), G.FixedColor(), o.Contains(goFixedHorzLine), o.Contains(goFixedVertLine),
                       Mirrored());
  if (G.FFixedRightCols > 0 && G.FFixedRightCols >= G.TotalColCount() - RCol && G.Look() != glClassic &&
      G.Flat())
    Painter.RightFixedEdges(R, o.Contains(goFixedHorzLine), o.Contains(goFixedVertLine));
}

// The cell's graphic, with what its kind needs of the cell.
void TGridCellPaint::Graphic() {
  TRect gr = R;
  if (Fixed) gr.Top += 1;
  const int lw = G.GridLineWidthEx();
  TGraphicCell c;
  TGridCellLooks(G).GraphicCell(RCol, ARow, *Gr, Look, c);
  // The whole cell, from the rectangle the base painter shrank.
  c.CellRect = Fixed ? TRect{Clip.Left, Clip.Top, Clip.Right + 1, Clip.Bottom + 2}
                     : TRect{Clip.Left - lw, Clip.Top - lw, Clip.Right + lw, Clip.Bottom + lw};
  c.Mirrored = G.UseRightToLeftAlignment();
  c.TextWidth = TextWidth;
  c.SelectedTextColor = G.ShowSelection() ? G.SelectionTextColor() : TColor(clNone);
  c.Background = G.ShowSelection() && Look.Selected ? G.SelectionColor() : SavedBrush;
  TSortGlyphs sortGlyphs;
  if (Gr->CellType == ctRotated && ShowsSortIndicator(G, RCol, ARow)) c.Sort = &sortGlyphs;
  Cv.Font = Look.Font;
  TGraphicPainter(Cv, G.ControlLook).Draw(gr, *Gr, Lay, c);
}

// Focus rectangle on the current cell.
void TGridCellPaint::FocusRect() {
  if (G.HideFocusRect() || Fixed || G.Options().Contains(goRowSelect) || !G.IsActiveControl() ||
      G.FEdit.EditMode)
    return;
  const TGridCoord b = G.BaseCell(RCol, ARow);
  if (G.DisplColIndex(b.X) == G.Col() && b.Y == G.Row() && G.Col() >= G.FixedCols() &&
      G.Row() >= G.FixedRows()) {
    const int grow = G.GridLineWidthEx() - 1;
    Cv.DrawFocusRect(TRect{R.Left - grow, R.Top - grow, R.Right + grow - 1, R.Bottom + grow - 1});
  }
}
