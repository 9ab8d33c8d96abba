// How a cell of the extended grid looks: its visual properties (font,
// colours, gradients, alignment, word wrap) and which parts the cell, glyph
// and graphic painters draw for it, the focus rectangle and the frame round
// an open editor.
#include <algorithm>

#include "controls/drawing/color_routines.h"
#include "controls/drawing/gradients.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid/painting/cell_painter.h"
#include "controls/grid/painting/drawing_routines.h"
#include "platform/gfx/themes.h"

namespace {

bool IsCheckType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}

}  // namespace

bool TExStringGrid::IsSelectedCell(int ACol, int ARow) const {
  const TGridRect s = SelectionRect();
  return ACol >= s.Left && ACol <= s.Right && ARow >= s.Top && ARow <= s.Bottom;
}

void TExStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA) {
  HA = FDefaultAlignment;
  VA = VAlignment;
  bool formula = false;
  if (AutoNumAlign) {
    std::string text = GetCellEx(ACol, ARow);
    formula = !text.empty() && text[0] == '=';
    if (formula || (text.rfind("|\\", 0) == 0 && text.size() > 3 && text[3] == '='))
      GetCalculatedCellText(ACol, ARow, text);
    const size_t b = text.find_first_not_of(' '), e = text.find_last_not_of(' ');
    const std::string trimmed = b == std::string::npos ? std::string() : text.substr(b, e - b + 1);
    const int kind = ClassifyNumberText(trimmed);
    if (!trimmed.empty() && (kind == ntInteger || kind == ntFloat || kind == ntScientific)) HA = taRightJustify;
  }
  if (HasCellProperties(ACol, ARow) && !formula) HA = GridObjects(ACol, ARow)->Alignment;
  DoGetAlignment(ACol, ARow, HA, VA);
}

std::string TExStringGrid::GetFormattedCell(int ACol, int ARow) {
  std::string text = GetCellEx(ACol, ARow);
  if (!OnGetFloatFormat) return text;
  const int kind = ClassifyNumberText(text);
  bool isFloat = !text.empty() && (kind == ntInteger || kind == ntFloat || kind == ntScientific);
  std::string fmt = FloatFormat;
  OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
  if (!isFloat || fmt.empty()) return text;
  // A text that does not read as the number the format wants stays as it is.
  try {
    if (fmt.find('d') != std::string::npos) {
      size_t used = 0;
      const long v = std::stol(text, &used);
      if (used != text.size()) return text;
      return FormatFloat(fmt, double(v));
    }
    return FormatFloat(fmt, Floats(ACol, ARow));
  } catch (const std::exception&) {
    return text;
  }
}

void TExStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                        bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                        TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                        bool& WW, TCellGradientDirection& GD) {
  const bool normal = ACol >= FixedCols() && ARow >= FixedRows();
  const bool printFonts = Print && !PrintSettings().UseDisplayFont;
  AFont = normal ? (printFonts ? PrintSettings().Font : Font) : (printFonts ? PrintSettings().FixedFont : FixedFont);
  const int rc = Remap ? DisplToRealCol(ACol) : ACol;
  ABrush.Color = clNone;
  ABrush.Style = bsSolid;
  AColorTo = AMirrorColor = AMirrorColorTo = clNone;
  bool own = false;
  if (HasCellProperties(rc, ARow)) {
    const TCellProperties* p = GridObjects(rc, ARow);
    const TCellType t = GetCellType(rc, ARow);
    if (t == ctNone || t == ctRotated || t == ctEmpty) {
      if (p->BrushColor() != clNone) {
        ABrush.Color = p->BrushColor();
        own = true;
      }
    } else {
      ABrush.Color = p->BrushColor();
    }
    if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
    if (p->FontStyle != 0) AFont.SetStyle(p->FontStyle);
    if (p->FontSize != 0) AFont.SetSize(p->FontSize);
    if (!p->FontName.empty()) AFont.SetName(p->FontName);
    WW = p->WordWrap();
    AColorTo = p->BrushColorTo();
    GD = p->GradientDirection;
  }
  if (AState.Contains(gdSelected)) GD = GradientVertical;
  if (ABrush.Color == clNone) {
    ABrush.Color = Color();
    const bool inBand = ACol >= FixedCols() && ACol <= TotalColCount() - FFixedRightCols - 1 &&
                        ARow >= FixedRows() && ARow <= RowCount() - FFixedFooters - 1;
    if (Bands().Active() && (Bands().Print() == Print || !Print) && inBand && Bands().TotalLength() > 0)
      ABrush.Color = (ARow - FixedRows()) % Bands().TotalLength() < Bands().PrimaryLength() ? Bands().PrimaryColor()
                                                                                            : Bands().SecondaryColor();
    if (ACol < FixedCols() || ARow < FixedRows() || ACol >= ColCount() - FFixedRightCols ||
        ARow >= RowCount() - FFixedFooters)
      ABrush.Color = FixedColor();
  }
  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  if (fixed && !own && !Print) {
    ABrush.Color = FixedColor();
    AFont = FixedFont;
    AState = AState + gdFixed;
  }
  if (fixed && !own && Look() >= glSuite) {
    ABrush.Color = FColors.SuiteGradientFrom;
    AColorTo = FColors.SuiteGradientTo;
    AMirrorColor = FColors.SuiteGradientMirrorFrom;
    AMirrorColorTo = FColors.SuiteGradientMirrorTo;
  }
  DoGetCellColor(rc, ARow, AFont, ABrush, AState);
  if (OnGetCellGradient) {
    TColor c = ABrush.Color;
    OnGetCellGradient(this, ARow, rc, c, AColorTo, AMirrorColor, AMirrorColorTo, GD);
    ABrush.Color = c;
  }
  const TColor ownBrush = ABrush.Color, ownFont = AFont.Color();
  auto selectionColours = [&] {
    AColorTo = FColors.SelectionColorTo;
    AMirrorColor = FColors.SelectionMirrorColor;
    AMirrorColorTo = FColors.SelectionMirrorColorTo;
    if (SelectionTextColor() != clNone) AFont.SetColor(SelectionTextColor());
  };
  const TMouseActions& ma = MouseActions();
  const bool showSel = Select && !Print && ShowSelection() && !fixed && normal;
  const int selRow = (ma.DisjunctRowSelect() && ma.RowSelectPersistent()) || FUseEnabledRows ? DisplToRealRow(ARow) : ARow;
  // Disjunct row and column selections show their own flags.
  if (showSel && (ma.DisjunctRowSelect() || ma.DisjunctColSelect())) {
    const bool on = ma.DisjunctRowSelect() ? RowSelect(selRow) : ColSelect(rc);
    if (on) {
      AState = TGridDrawState{gdSelected};
      ABrush.Color = SelectionColor();
      selectionColours();
    } else {
      AState = AState - gdSelected;
    }
  } else if (Select && !Print && ShowSelection() && !fixed &&
             (IsSelectedCell(ACol, ARow) || (AState.Contains(gdSelected) && !SelectionHidden()))) {
    if (SelectionColor() != clNone) {
      ABrush.Color = (ABrush.Color == Color() || !SelectionColorMixer)
                         ? SelectionColor()
                         : BlendColors(SelectionColor(), ABrush.Color, SelectionColorMixerFactor);
    } else if (!AState.Contains(gdFocused)) {
      // Without a selection colour a selected cell takes the system's, unless it has the focus.
      ABrush.Color = clHighlight;
    }
    selectionColours();
    AState = AState + gdSelected;
  }
  // Disjunct cells: a listed cell shows selected, the unlisted current cell not.
  if (ma.DisjunctCellSelect() && ShowSelection() && Select && !Print && !fixed) {
    if (SelectedCells(ACol, ARow)) {
      ABrush.Color = SelectionColor();
      selectionColours();
      AState = AState + gdSelected;
    } else if (ACol == Col() && ARow == Row()) {
      AState = AState - gdSelected;
      ABrush.Color = ownBrush;
      AFont.SetColor(ownFont);
    }
  }
  if (UseDisabledFont && (!Enabled() || (FUseEnabledRows && !RowEnabled(DisplToRealRow(ARow)))))
    AFont.SetColor(FColors.DisabledFontColor);
  // In disjunct row selection the current row stands out from the other selected rows.
  if (ma.DisjunctRowSelect() && AState.Contains(gdSelected) && ARow != Row() && FColors.SelectionColorTo == clNone)
    ABrush.Color = ScaleColorPercent(ABrush.Color, 7);
  DoGetWordWrap(rc, ARow, WW);
  GetCellAlignment(rc, ARow, HA, VA);
}

void TExStringGrid::GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont,
                                      TBrush& ABrush) {
  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  AFont = fixed ? FixedFont : Font;
  if (HasCellProperties(RCol, ARow)) {
    const TCellProperties* p = GridObjects(RCol, ARow);
    if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
    if (p->FontStyle != 0) AFont.SetStyle(p->FontStyle);
    if (p->FontSize != 0) AFont.SetSize(p->FontSize);
    if (!p->FontName.empty()) AFont.SetName(p->FontName);
  }
  DoGetCellColor(RCol, ARow, AFont, ABrush, AState);
}

void TExStringGrid::GetCellBrushAndFont(int ACol, int ARow, TGridDrawState& AState, bool Select, TBrush& ABrush,
                                        TFont& AFont) {
  TColor to, m, mTo;
  TAlignment ha;
  TVAlignment va;
  bool ww = FWordWrapEx;
  TCellGradientDirection gd = GradientVertical;
  GetVisualProperties(ACol, ARow, AState, false, Select, true, ABrush, to, m, mTo, AFont, ha, va, ww, gd);
}

void TExStringGrid::DrawCheckBox(TCanvas& cv, TRect R, bool Checked, TCheckBoxState State, bool IsTriState,
                                 TControlStyle Style, bool Grayed, bool Enabled) {
  TGlyphPainter(cv, ControlLook).CheckBox(R, Checked, State, IsTriState, Style, Grayed, Enabled);
}

void TExStringGrid::DrawRadioButton(TCanvas& cv, const TRect& R, bool Checked, bool Enabled) {
  TRadioGroup g;
  g.R = R;
  g.Style = ControlLook.ControlStyle();
  g.Disabled = !Enabled;
  g.Index = Checked ? 0 : -2;
  g.Count = 1;
  TGlyphPainter(cv, ControlLook).RadioGroup(g);
}

void TExStringGrid::DrawSortIndicator(TCanvas& cv, int ACol, int Y, int X) {
  TSortGlyphs s;
  s.Descending = SortSettings.Direction == sdDescending;
  s.IndexShow = SortSettings.IndexShow;
  s.IndexPos = SortIndexes.FindIndex(ACol);
  if (s.IndexPos >= 0) s.IndexDescending = !SortIndexes.SortDirections(s.IndexPos);
  s.IndexColor = SortSettings.IndexColor;
  s.UpGlyph = &SortSettings.UpGlyph;
  s.DownGlyph = &SortSettings.DownGlyph;
  s.IndexUpGlyph = &SortSettings.IndexUpGlyph;
  s.IndexDownGlyph = &SortSettings.IndexDownGlyph;
  s.FixedColor = FixedColor();
  TGlyphPainter(cv, ControlLook).SortIndicator(X, Y, s);
}

TCellGraphic* TExStringGrid::GetCellGraphicLayout(int ACol, int ARow, TGraphicLayout& Layout) {
  Layout = TGraphicLayout{};
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return nullptr;
  Layout = TGraphicPainter::Layout(*g, ControlLook, GridImages, CellSize(ACol, ARow), XYOffset);
  return g;
}

bool TExStringGrid::IsHoverFixedCell(int ACol, int ARow) const {
  const bool cols = FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedColumns;
  const bool rows = FHoverFixedCells == hfAll || FHoverFixedCells == hfFixedRows;
  return (cols && ACol < FixedCols()) || (rows && ARow < FixedRows());
}

void TExStringGrid::SetHoverFixedCell(int ACol, int ARow, bool Down) {
  if (ACol == FHoverFixedX && ARow == FHoverFixedY && Down == FMouseDownMove) return;
  if (FHoverFixedX >= 0 && FHoverFixedY >= 0) RepaintCell(FHoverFixedX, FHoverFixedY);
  FHoverFixedX = ACol;
  FHoverFixedY = ARow;
  FMouseDownMove = Down;
  if (ACol >= 0 && ARow >= 0) RepaintCell(ACol, ARow);
}

void TExStringGrid::DrawColumnSizingLine(int X) {
  TCanvas& cv = Canvas();
  const TPen old = cv.Pen;
  cv.Pen = TPen{clBlack, 1, psDot, pmXor};
  const TRect last = CellRect(0, RowCount() - 1);
  cv.MoveTo(X, 0);
  cv.LineTo(X, std::max(Height(), last.Bottom));
  cv.Pen = old;
}

void TExStringGrid::DrawRowSizingLine(int Y) {
  TCanvas& cv = Canvas();
  const TPen old = cv.Pen;
  cv.Pen = TPen{clBlack, 1, psDot, pmXor};
  const TRect last = CellRect(ColCount() - 1, 0);
  cv.MoveTo(0, Y);
  cv.LineTo(std::max(Width(), last.Right), Y);
  cv.Pen = old;
}

namespace {

// A header of the sorted column, or of one in the sort index list.
bool ShowsSortIndicator(TExStringGrid& g, int rc, int ARow) {
  return g.IsSortIndicatorCell(rc, ARow) && (rc == g.SortSettings.Column || g.SortIndexes.FindIndex(rc) >= 0) &&
         g.FixedRows() > 0 && (rc >= g.FixedCols() || g.SortSettings.FixedCols);
}

bool FaceLook(TGridLook l) {
  return l == glSuite || l == glXP || l == glVista || l == glWin7 || l == glOffice2007;
}

}  // namespace

void TExStringGrid::DrawCellContents(TCanvas& cv, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  const int rc = DisplToRealCol(ACol);
  TRect r = ARect;
  const TRect clip = ARect;
  TCellLook look;
  look.WordWrap = FWordWrapEx;
  GetVisualProperties(ACol, ARow, AState, false, false, true, look.Brush, look.ColorTo, look.MirrorColor,
                      look.MirrorColorTo, look.Font, look.HAlign, look.VAlign, look.WordWrap, look.Gradient);
  TGraphicLayout lay;
  TCellGraphic* g = GetCellGraphicLayout(rc, ARow, lay);
  if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && SelectionColor() == clNone)
    look.Brush.Color = clHighlight;
  if (ZoomFactor() != 0) look.Font.SetSize(look.Font.Size() + ZoomFactor());
  const TColor savedBrush = look.Brush.Color, savedFont = look.Font.Color();
  bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  if (HoverRow && ARow == FHoverRowIdx && (HoverRowCells & (1u << hcFixed))) fixed = false;
  TCellPainter painter(cv, ControlLook);

  // Fixed-cell face of the gradient looks: hot, active header, sorted header, plain.
  if (fixed && FaceLook(Look())) {
    const bool hot = IsHoverFixedCell(ACol, ARow) && ACol == FHoverFixedX && ARow == FHoverFixedY;
    const bool active = ActiveCellShow() && ((ARow == Row() && ACol == FixedCols() - 1 && FixedCols() > 0) ||
                                           (ACol == Col() && ARow == FixedRows() - 1 && FixedRows() > 0));
    const bool sorted = SortSettings.Column != -1 && SortSettings.HeaderColor != clNone &&
                        SortSettings.Column == rc && ARow == FixedRows() - 1 &&
                        (ACol >= FixedCols() || SortSettings.FixedCols);
    const TGridColors& k = FColors;
    TFixedFace face;
    if (hot && !FMouseDownMove) {
      face = {k.SuiteGradientHoverFrom, k.SuiteGradientHoverTo, k.SuiteGradientHoverMirrorFrom,
              k.SuiteGradientHoverMirrorTo, k.SuiteGradientHoverBorder, true};
    } else if (hot) {
      face = {k.SuiteGradientDownFrom, k.SuiteGradientDownTo, k.SuiteGradientDownMirrorFrom,
              k.SuiteGradientDownMirrorTo, k.SuiteGradientDownBorder, true};
    } else if (active) {
      face = {k.ActiveCellColor, k.ActiveCellColorTo, clNone, clNone, clNone};
    } else if (sorted) {
      face = {SortSettings.HeaderColor, SortSettings.HeaderColorTo, SortSettings.HeaderMirrorColor,
              SortSettings.HeaderMirrorColorTo, clNone};
    } else {
      face = {look.Brush.Color, look.ColorTo, look.MirrorColor, look.MirrorColorTo,
              Look() == glVista ? TColor(clWhite) : TColor(clNone)};
    }
    face.DropDown = hot && ControlLook.FixedDropDownButton && DoCanShowFixedDropDown(rc);
    face.DropDownLine = FMouseDownMove ? k.SuiteGradientDownBorder : k.SuiteGradientHoverBorder;
    if (face.DropDown && FMouseDownMove) {
      // Only the held part of the title is drawn pressed: the button or the rest.
      TFixedFace hover{k.SuiteGradientHoverFrom,       k.SuiteGradientHoverTo,
                       k.SuiteGradientHoverMirrorFrom, k.SuiteGradientHoverMirrorTo,
                       k.SuiteGradientHoverBorder,     true};
      hover.DropDown = true;
      hover.DropDownLine = face.DropDownLine;
      if (FDropDownDown) painter.FixedFaceSplit(r, face, hover);
      else painter.FixedFaceSplit(r, hover, face);
    } else if (hot || active || sorted || !Flat()) {
      painter.FixedFace(r, face);
    }
  }

  // Row indicator in the first column of the current row.
  int indicatorWidth = 0;
  if (rc == 0 && ARow == Row() && FixedCols() > 0 && !RowIndicator.Empty() &&
      !(RowCount() == FixedRows() && FixedRowAlways)) {
    const int bh = RowIndicator.Height();
    const int y = VAlignment == vtaTop ? r.Top : VAlignment == vtaCenter ? r.Top + (r.Height() - bh) / 2 : r.Bottom - bh;
    cv.DrawTransparent(r.Left + 2, y, RowIndicator, RowIndicator.Pixel(0, bh - 1));
    indicatorWidth = RowIndicator.Width() + 2;
    r.Left += indicatorWidth;
  }

  // List-view header.
  if (fixed && Look() == glListView && !Flat()) {
    TRect h = r;
    ++h.Bottom;
    const bool hot = ACol == FHoverFixedX && ARow == FHoverFixedY;
    DrawThemedPart(cv, thpHeaderSection, hot ? (FMouseDownMove ? thsPressed : thsHot) : thsNormal, h);
    cv.Pen = TPen{clWhite, 1, psSolid, pmCopy};
    cv.MoveTo(h.Left, h.Top);
    cv.LineTo(h.Right, h.Top);
  }

  // Modified-row marker: a bar at the right of the row's first cell.
  if (ACol == 0 && ShowModified().Enabled() && RowModified(RealRowIndex(ARow))) {
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = ShowModified().Color();
    cv.Pen.Color = ShowModified().Color();
    cv.FillRect(TRect{r.Right - 4, r.Top, r.Right, r.Bottom});
  }

  if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, cv, rc, ARow, AState, clip, false);

  // Always-visible drop-down and spin buttons.
  const int saveRight = r.Right;
  if (!fixed && (ControlLook.DropDownAlwaysVisible() || ControlLook.SpinButtonsAlwaysVisible())) {
    int style = ControlLook.FlatButton() ? 2 : 0;
    if (Flat() && FTones.Background.BrushColor != clNone) style = 3;
    bool can = true;
    CanEditCell(rc, ARow, can);
    const int state = can ? 0 : 3;
    if (ControlLook.DropDownAlwaysVisible() && DoHasComboBox(rc, ARow)) {
      DrawComboButton(cv, TRect{r.Right - 16, r.Top - 1, r.Right + 1, r.Bottom}, style, state, FTones);
      r.Right -= 16;
    }
    if (ControlLook.SpinButtonsAlwaysVisible() && DoHasSpinEdit(rc, ARow)) {
      DrawSpinButtons(cv, TRect{r.Right - 16, clip.Top, r.Right, clip.Bottom}, style, state, FTones);
      r.Right -= 16;
    }
  }

  // An interfaced object that is the cell's background draws first.
  if (g && g->CellType == ctInterface)
    if (auto* o = dynamic_cast<ICellGraphicObject*>(g->Interface); o && o->IsBackground())
      o->Draw(cv, TRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1}, AState.Contains(gdSelected), rc, ARow);

  // Cell body.
  int textWidth = 0;
  const bool selected = AState.Contains(gdSelected) ||
                        (Options().Contains(goRowSelect) && RowSelect(ARow) && rc >= FixedCols() &&
                         rc <= ColCount() - FFixedRightCols - 1);
  cv.Font = look.Font;
  if (!(g && NoImageAndText) && !((OnDrawCell || OnCustomCellDraw) && NoDefaultDraw)) {
    TColor urlColor = FColors.URLColor;
    if (selected && !IsFixed(ACol, ARow) && !fixed) {
      if (ShowSelection()) {
        if (SelectionTextColor() != clNone) {
          if (Enabled()) cv.Font.SetColor(SelectionTextColor());
          urlColor = SelectionTextColor();
        }
      }
      if ((!ShowSelection() && !IsActiveControl()) || (g && IsCheckType(g->CellType))) {
        cv.Font.SetColor(savedFont);
        urlColor = FColors.URLColor;
      }
    }
    PaintCellBackGround(cv, ACol, ARow, r, AState, fixed, selected, g);
    // Selection rectangle round the selected range.
    const TGridRect sel = SelectionRect();
    if (SelectionRectangle && !fixed && IsSelectedCell(ACol, ARow)) {
      const TSelectionSides sides{ACol == sel.Left, ARow == sel.Top, ACol == sel.Right, ARow == sel.Bottom,
                                  SelectionResizer && ACol == sel.Right && ARow == sel.Bottom};
      painter.SelectionFrame(r, sides, SelectionRectangleColor, GridLineWidthEx());
    }
    // The filter button of a column with a filter list.
    const bool hasFilter = ARow == FilterDropDownRow && BuildFilterList(rc);
    if (hasFilter) {
      TRect fr = r;
      if (fixed) {
        fr.Left += GridLineWidthEx();
        fr.Top += GridLineWidthEx();
      }
      const TBitmap& glyph = Filter.HasFilter(rc) ? FFilterDropDown.GlyphActive() : FFilterDropDown.Glyph();
      if (!glyph.Empty())
        cv.DrawTransparent(fr.Right - 16, fr.Top, glyph, glyph.Pixel(0, glyph.Height() - 1));
      else
        DrawResourceBitmapTransparent(cv, FixedColor(), TRect{fr.Right - 16, fr.Top, fr.Right, fr.Top + 16}, "ESGFILT");
    }
    if (lay.ShowText) {
      std::string text = GetFormattedCell(rc, ARow);
      bool password = false;
      DoIsPasswordCell(rc, ARow, password);
      if (password) FillChars(text, PasswordChar.empty() ? '*' : PasswordChar[0]);
      if (ClassifyCellText(text, false) == ctkWide) text = Utf16ToUtf8(DecodeWideText(text));
      TRect tr = r;
      if (fixed) {
        tr.Left += GridLineWidthEx();
        tr.Top += GridLineWidthEx();
      }
      if (!XYOffsetTopLeftOnly) tr.Right -= XYOffset.X;
      tr.Left += XYOffset.X;
      tr.Top += XYOffset.Y;
      int graphicOffset = 0;
      if (g) {
        if (lay.HAlign == haBeforeText) tr.Left += lay.W;
        if (lay.HAlign == haAfterText) tr.Right -= lay.W;
        if (lay.HAlign == haLeft || (lay.HAlign == haBeforeText && look.HAlign == taLeftJustify))
          graphicOffset = lay.W;
        if (lay.VAlign == vaAboveText) tr.Top += lay.H;
        if (lay.VAlign == vaUnderText) tr.Bottom -= lay.H;
      }
      if (hasFilter) tr.Right -= 16;
      const bool sortCell = ShowsSortIndicator(*this, rc, ARow);
      const int sortY = look.VAlign == vtaTop      ? tr.Top + 8
                        : look.VAlign == vtaCenter ? tr.Top + (tr.Bottom - tr.Top) / 2
                                                   : tr.Bottom - 8;
      if (!text.empty()) {
        if (ClassifyCellText(text, EnableHTML) == ctkHTML) {
          if (sortCell) tr.Right -= 10;
          --tr.Left;
          const int hover = FHoverCell == TGridCoord{ACol, ARow} ? FHoverlink : -1;
          textWidth = DrawHTMLCell(cv, text, tr, look, selected && !fixed, hover).cx + 2;
          if (sortCell) DrawSortIndicator(cv, rc, sortY, tr.Right + 2);
        } else if (ClassifyCellText(text, EnableHTML) == ctkRTF) {
          DrawRichTextCell(rc, ARow, tr, cv);
          cv.Font.SetColor(clBlack);
        } else {
          std::string shown = text;
          if (URLShow() && IsURLText(text)) {
            if (!URLFull()) shown = StripURLScheme(text);
            cv.Font.SetStyle(cv.Font.Style() | fsUnderline);
            cv.Font.SetColor(urlColor);
          }
          if (look.HAlign == taCenter && SortSettings.Show && rc == SortSettings.Column &&
              ARow == SortSettings.SortRow)
            tr.Left += 10;
          if (g) {
            TRect m = tr;
            cv.DrawText(shown, m, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE);
            textWidth = m.Width() + 2;
          }
          painter.Text(shown, tr, look);
          int errPos = 0, errLen = 0;
          GetMarker(rc, ARow, errPos, errLen);
          if (errLen > 0 && g && (g->CellType == ctEmpty || g->CellType == ctValue))
            DrawErrorUnderline(this, cv, shown, tr, 0, errPos, errLen);
          if (sortCell) {
            const int m = std::max(0, std::min(tr.Width() - 16, cv.TextWidth(shown)));
            const int x = look.HAlign == taLeftJustify   ? tr.Left + m + graphicOffset + 10
                          : look.HAlign == taRightJustify ? tr.Right - m - 10
                                                          : tr.Left + 8;
            DrawSortIndicator(cv, rc, sortY, x);
          }
        }
      } else if (sortCell) {
        DrawSortIndicator(cv, rc, sortY, tr.Left + graphicOffset + 10);
      }
    }
  }
  r.Right = saveRight;
  cv.Brush.Color = savedBrush;
  cv.Font.SetColor(savedFont);
  r.Left -= indicatorWidth;

  // Cell borders.
  TCellBorders sides = 0;
  TPen pen;
  DoGetCellBorder(rc, ARow, sides, pen);
  TPen sidePens[4] = {pen, pen, pen, pen};
  if (OnGetCellBorderProp) OnGetCellBorderProp(this, ARow, rc, sidePens[0], sidePens[1], sidePens[2], sidePens[3]);
  painter.Borders(r, sides, pen, sidePens, Options().Contains(goVertLine), Options().Contains(goHorzLine),
                  GridLineWidthEx());

  // Classic, XP and soft fixed edges.
  if (fixed && !Flat())
    painter.FixedEdges(r, Look(), FixedColor(), Options().Contains(goFixedHorzLine),
                       Options().Contains(goFixedVertLine));

  // Right fixed columns of a flat grid get grey edges.
  if (FFixedRightCols > 0 && FFixedRightCols >= TotalColCount() - rc && Look() != glClassic && Flat())
    painter.RightFixedEdges(r, Options().Contains(goFixedHorzLine), Options().Contains(goFixedVertLine));

  // The cell's graphic.
  if (g && !(g->CellType == ctInterface)) {
    TRect gr = r;
    if (fixed) gr.Top += 1;
    TGraphicCell c;
    c.Col = rc;
    c.Row = ARow;
    // The whole cell, from the rectangle the base painter shrank.
    c.CellRect = fixed ? TRect{clip.Left, clip.Top, clip.Right + 1, clip.Bottom + 2}
                       : TRect{clip.Left - GridLineWidthEx(), clip.Top - GridLineWidthEx(),
                               clip.Right + GridLineWidthEx(), clip.Bottom + GridLineWidthEx()};
    c.HA = look.HAlign;
    c.VA = look.VAlign;
    c.GridVAlign = VAlignment;
    c.XYOffset = XYOffset;
    c.TextWidth = textWidth;
    bool can = true;
    CanEditCell(rc, ARow, can);
    c.Editable = can;
    c.Text = GetCellEx(rc, ARow);
    if (IsCheckType(g->CellType)) {
      std::string yes;
      GetCheckTrue(rc, ARow, yes);
      c.DataChecked = c.Text == yes;
    }
    if (g->CellType == ctDataImage || g->CellType == ctRangeIndicator || g->CellType == ctXPProgress)
      c.IntValue = Ints(rc, ARow);
    if (g->CellType == ctProgress || g->CellType == ctRating) c.FloatValue = Floats(rc, ARow);
    c.Images = GridImages;
    c.RadioItems = g->RadioItems;
    c.Selected = selected;
    c.SelectedTextColor = ShowSelection() ? SelectionTextColor() : TColor(clNone);
    c.Background = ShowSelection() && selected ? SelectionColor() : savedBrush;
    c.GridColor = Color();
    c.ButtonStyle = ControlLook.FlatButton() ? 2 : 0;
    c.Tones = FTones;
    c.Progress = &ProgressAppearance;
    TSortGlyphs sortGlyphs;
    if (g->CellType == ctRotated && ShowsSortIndicator(*this, rc, ARow)) c.Sort = &sortGlyphs;
    cv.Font = look.Font;
    TGraphicPainter(cv, ControlLook).Draw(gr, *g, lay, c);
  }

  if (OnCustomCellDraw) OnCustomCellDraw(this, cv, rc, ARow, AState, clip, false);

  // Focus rectangle on the current cell.
  if (!HideFocusRect() && !fixed && !Options().Contains(goRowSelect) && IsActiveControl() && !FEdit.EditMode) {
    const TGridCoord b = BaseCell(rc, ARow);
    if (DisplColIndex(b.X) == Col() && b.Y == Row() && Col() >= FixedCols() && Row() >= FixedRows()) {
      const int grow = GridLineWidthEx() - 1;
      TRect f{r.Left - grow, r.Top - grow, r.Right + grow - 1, r.Bottom + grow - 1};
      cv.DrawFocusRect(f);
    }
  }
  cv.Brush.Style = bsSolid;
  cv.Pen.Style = psSolid;
}

void TExStringGrid::Paint() {
  // StartUpdate keeps the window's drawing on, so the count itself is asked.
  if (FUpdateCount > 0) return;
  if (DoubleBuffered && !FBufferedPaint) {
    FBufferedPaint = true;
    struct Reset {
      bool& f;
      ~Reset() { f = false; }
    } reset{FBufferedPaint};
    PaintBuffered(Color(), [this] { Paint(); });
    return;
  }
  PaintGrid();
  if (!TabStop() && FPaintCount == 0) {
    // The proportional bar needs the first layout of a grid that no Tab reaches.
    FPaintCount = 1;
    if (FScrollProportional) UpdateVertScrollProportional();
  }
}

void TExStringGrid::PaintGrid() {
  Canvas().Pen.Style = psSolid;
  Canvas().Brush.Style = bsSolid;
  FRowsAboveFrom = -1;
  TBaseGrid::Paint();
  // The footer strip shows the grid's last row, its sums and the current row.
  if (FloatingFooter.Visible && FloatingFooter.Panel()) FloatingFooter.Invalidate();
  if (FEdit.EditMode) {
    TRect r = CellRect(Col(), Row());
    if (!r.IsEmpty()) {
      TCanvas& cv = Canvas();
      const bool lines = GridLineWidthEx() >= 1 && (Options().Contains(goVertLine) || Options().Contains(goHorzLine));
      cv.Pen.Color = lines ? GridLineColor() : Color();
      cv.Pen.Width = 1;
      cv.Brush.Style = bsClear;
      cv.Rectangle(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1);
      cv.Brush.Style = bsSolid;
    }
  }
  Canvas().Pen.Color = clBlack;
  if (!BackGround.Bitmap().Empty() || BackGround.ColorTo() != clNone) PaintEmptyArea(Canvas());
  PaintFixedFeedback();
  if (OnPainted) OnPainted(this);
}
