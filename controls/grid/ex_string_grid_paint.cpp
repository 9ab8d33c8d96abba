// How a cell of the extended grid looks: its visual properties (font,
// colours, gradients, alignment, word wrap) and which parts the cell painter
// draws for it, the focus rectangle and the frame round an open editor.
#include <algorithm>

#include "controls/drawing/color_routines.h"
#include "controls/drawing/gradients.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/cell_painter.h"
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
  if (HasCellProperties(ACol, ARow)) HA = GridObjects(ACol, ARow)->Alignment;
  DoGetAlignment(ACol, ARow, HA, VA);
}

void TExStringGrid::GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select,
                                        bool Remap, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                                        TColor& AMirrorColorTo, TFont& AFont, TAlignment& HA, TVAlignment& VA,
                                        bool& WW, TCellGradientDirection& GD) {
  const bool normal = ACol >= FixedCols() && ARow >= FixedRows();
  AFont = normal ? Font : FixedFont;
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
  if (fixed && !own && GradientLook(Look())) {
    ABrush.Color = SuiteGradientFrom;
    AColorTo = SuiteGradientTo;
    AMirrorColor = SuiteGradientMirrorFrom;
    AMirrorColorTo = SuiteGradientMirrorTo;
  }
  DoGetCellColor(rc, ARow, AFont, ABrush, AState);
  if (Select && !Print && ShowSelection() && !fixed && (IsSelectedCell(ACol, ARow) || (AState.Contains(gdSelected) && !SelectionHidden()))) {
    if (SelectionColor() != clNone) {
      ABrush.Color = (ABrush.Color == Color() || !SelectionColorMixer)
                         ? SelectionColor()
                         : BlendColors(SelectionColor(), ABrush.Color, SelectionColorMixerFactor);
    } else if (!AState.Contains(gdFocused)) {
      // Without a selection colour a selected cell takes the system's, unless it has the focus.
      ABrush.Color = clHighlight;
    }
    AColorTo = SelectionColorTo;
    AMirrorColor = SelectionMirrorColor;
    AMirrorColorTo = SelectionMirrorColorTo;
    if (SelectionTextColor() != clNone) AFont.SetColor(SelectionTextColor());
    AState = AState + gdSelected;
  }
  if (UseDisabledFont && !Enabled()) AFont.SetColor(DisabledFontColor);
  DoGetWordWrap(rc, ARow, WW);
  GetCellAlignment(rc, ARow, HA, VA);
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
  TCellPainter(cv, ControlLook).CheckBox(R, Checked, State, IsTriState, Style, Grayed, Enabled);
}

void TExStringGrid::DrawRadioButton(TCanvas& cv, const TRect& R, bool Checked, bool Enabled) {
  TCellPainter(cv, ControlLook).RadioButton(R, Checked, Enabled);
}

// The check box or radio button of a cell; returns the room it takes from
// the text (0 when the text keeps the whole cell, -1 when no text is drawn).
static int DrawCellControl(TExStringGrid& g, TCanvas& cv, int rc, int ARow, const TRect& ARect, TAlignment ha,
                           TVAlignment va, const TCellGraphic& gr) {
  const TCellType t = gr.CellType;
  if (!IsCheckType(t) && t != ctRadioButton) return 0;
  const bool withText = t == ctCheckBox || t == ctTriStateCheckBox || t == ctRadioButton;
  const int w = t == ctRadioButton ? g.ControlLook.RadioSize : g.ControlLook.CheckSize;
  TRect r = ARect;
  r.Left += g.XYOffset.X - 1;
  r.Top += g.XYOffset.Y - 1;
  r.Right -= g.XYOffset.X - 1;
  r.Bottom -= g.XYOffset.Y - 1;
  int x = r.Left + 1;
  if (!withText) {
    if (ha == taRightJustify) x = std::max(r.Left + 1, r.Right - w - 1);
    else if (ha == taCenter) x = r.Left + (r.Width() - w) / 2;
  }
  int y = r.Top + 1;
  if (va == vtaCenter) y = w < r.Height() ? r.Top + (r.Height() - w) / 2 : r.Top + 1;
  else if (va == vtaBottom) y = r.Bottom - w - 1;
  bool enabled = true;
  g.CanEditCell(rc, ARow, enabled);
  const TRect box{x, y, x + w, y + w};
  if (t == ctRadioButton) {
    g.DrawRadioButton(cv, box, gr.CellBoolean, enabled);
  } else if (t == ctTriStateCheckBox) {
    g.DrawCheckBox(cv, box, false, TCheckBoxState(gr.CellCheckBoxState), true, g.ControlLook.ControlStyle, false,
                   enabled);
  } else {
    bool checked = false;
    if (t == ctCheckBox || t == ctRowCheckBox) {
      checked = gr.CellBoolean;
    } else {
      std::string yes;
      g.GetCheckTrue(rc, ARow, yes);
      checked = g.GetCellEx(rc, ARow) == yes;
    }
    g.DrawCheckBox(cv, box, checked, cbUnchecked, false, g.ControlLook.ControlStyle,
                   (t == ctCheckBox || t == ctRowCheckBox) && gr.CellAngle > 0, enabled);
  }
  return withText ? w + 2 : -1;
}

void TExStringGrid::DrawCellContents(TCanvas& cv, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  const int rc = DisplToRealCol(ACol);
  TRect r = ARect;
  TCellLook look;
  look.WordWrap = FWordWrapEx;
  GetVisualProperties(ACol, ARow, AState, false, false, true, look.Brush, look.ColorTo, look.MirrorColor,
                      look.MirrorColorTo, look.Font, look.HAlign, look.VAlign, look.WordWrap, look.Gradient);
  if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && SelectionColor() == clNone)
    look.Brush.Color = clHighlight;
  if (ZoomFactor() != 0) look.Font.SetSize(look.Font.Size() + ZoomFactor());
  const TColor savedBrush = look.Brush.Color, savedFont = look.Font.Color();
  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  TCellPainter painter(cv, ControlLook);

  // Fixed-cell face of the gradient looks.
  if (fixed && GradientLook(Look())) {
    const bool active = ActiveCellShow() && ((ARow == Row() && ACol == FixedCols() - 1 && FixedCols() > 0) ||
                                           (ACol == Col() && ARow == FixedRows() - 1 && FixedRows() > 0));
    if (active) {
      DrawMirrorGradientBox(cv, r, ActiveCellColor, ActiveCellColorTo, clNone, clNone, true, clNone, false, true);
    } else if (!Flat()) {
      DrawMirrorGradientBox(cv, r, look.Brush.Color, look.ColorTo, look.MirrorColor, look.MirrorColorTo, true,
                            Look() == glVista ? TColor(clWhite) : TColor(clNone), false, true);
    }
  }

  // Modified-row marker: a bar at the right of the row's first cell.
  if (ACol == 0 && ShowModified().Enabled() && RowModified(RealRowIndex(ARow))) {
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = ShowModified().Color();
    cv.FillRect(TRect{r.Right - 4, r.Top, r.Right, r.Bottom});
  }

  // Always-visible drop-down buttons.
  const int saveRight = r.Right;
  if (!fixed && ControlLook.DropDownAlwaysVisible && DoHasComboBox(rc, ARow)) {
    bool can = true;
    CanEditCell(rc, ARow, can);
    DrawThemedPart(cv, thpComboButton, can ? thsNormal : thsDisabled,
                   TRect{r.Right - 16, r.Top - 1, r.Right + 1, r.Bottom});
    r.Right -= 16;
  }

  // Cell body.
  cv.Font = look.Font;
  const bool selected = AState.Contains(gdSelected);
  TCellGraphic* g = GetCellGraphic(rc, ARow);
  if (selected && !fixed) {
    if (ShowSelection()) {
      if (SelectionTextColor() != clNone && Enabled()) cv.Font.SetColor(SelectionTextColor());
    }
    if ((!ShowSelection() && !IsActiveControl()) || (g && IsCheckType(g->CellType))) cv.Font.SetColor(savedFont);
  }
  int room = 0;
  if (g) {
    TRect gr = r;
    if (fixed) gr.Top += 1;
    room = DrawCellControl(*this, cv, rc, ARow, gr, look.HAlign, look.VAlign, *g);
  }
  if (room >= 0) {
    std::string text = GetFormattedCell(rc, ARow);
    bool password = false;
    DoIsPasswordCell(rc, ARow, password);
    if (password) FillChars(text, PasswordChar.empty() ? '*' : PasswordChar[0]);
    if (ClassifyCellText(text, false) == ctkWide) text = Utf16ToUtf8(DecodeWideText(text));
    if (!text.empty()) {
      TRect tr = r;
      if (fixed) {
        tr.Left += GridLineWidthEx();
        tr.Top += GridLineWidthEx();
      }
      tr.Right -= XYOffset.X;
      tr.Left += XYOffset.X + room;
      tr.Top += XYOffset.Y;
      if (ClassifyCellText(text, EnableHTML) == ctkHTML) DrawHTMLCell(cv, text, tr, look, selected && !fixed);
      else painter.Text(text, tr, look);
    }
  }
  r.Right = saveRight;
  cv.Brush.Color = savedBrush;
  cv.Font.SetColor(savedFont);

  // Cell borders.
  TCellBorders sides = 0;
  TPen pen;
  DoGetCellBorder(rc, ARow, sides, pen);
  painter.Borders(r, sides, pen, Options().Contains(goVertLine), Options().Contains(goHorzLine), GridLineWidthEx());

  // Classic and XP fixed edges.
  if (fixed && !Flat())
    painter.FixedEdges(r, Look(), FixedColor(), Options().Contains(goFixedHorzLine),
                       Options().Contains(goFixedVertLine));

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
  Canvas().Pen.Style = psSolid;
  Canvas().Brush.Style = bsSolid;
  TBaseGrid::Paint();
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
}
