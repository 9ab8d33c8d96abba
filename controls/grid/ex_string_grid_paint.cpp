// How a cell of the extended grid looks and is drawn: its visual properties
// (font, colours, gradients, alignment, word wrap), the fixed-cell faces of
// the looks, the text, check boxes and radio buttons, borders, the focus
// rectangle and the frame round an open editor.
#include <algorithm>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/cell_painting.h"
#include "platform/gfx/themes.h"

namespace {

bool IsCheckType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}

// Looks whose fixed cells get the gradient face.
bool GradientLook(TGridLook l) {
  return l == glSuite || l == glXP || l == glVista || l == glWin7 || l == glOffice2007 || l == glCustom;
}

TColor HalveColor(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return RGB(GetRValue(rgb) / 2, GetGValue(rgb) / 2, GetBValue(rgb) / 2);
}

// Upper half from Color to ColorTo, lower half from the mirror pair (when
// set), and a frame in BorderColor unless clNone.
void DrawMirrorGradientBox(TCanvas& cv, const TRect& r, TColor c, TColor cTo, TColor m, TColor mTo, TColor border) {
  if (r.IsEmpty()) return;
  cv.Brush.Style = bsSolid;
  if (cTo == clNone) {
    cv.Brush.Color = c;
    cv.FillRect(r);
  } else if (m == clNone) {
    cv.GradientFill(r, c, cTo, true);
  } else {
    TRect top = r, bottom = r;
    top.Bottom = r.Top + r.Height() / 2;
    bottom.Top = top.Bottom;
    cv.GradientFill(top, c, cTo, true);
    cv.GradientFill(bottom, m, mTo == clNone ? m : mTo, true);
  }
  if (border != clNone) {
    cv.Brush.Color = border;
    cv.FrameRect(r);
  }
}

}  // namespace

TColor BlendColors(TColor c1, TColor c2, int percent) {
  if (percent >= 100 || c2 == clNone) return c1;
  if (percent <= 0 || c1 == clNone) return c2;
  const TColor a = ColorToRGB(c1), b = ColorToRGB(c2);
  auto mix = [&](int x, int y) { return std::min(255, int(percent / 100.0 * x + (1 - percent / 100.0) * y + 0.5)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

bool TExStringGrid::IsSelectedCell(int ACol, int ARow) const {
  const TGridRect s = Selection();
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
  if (fixed && !own && GradientLook(Look)) {
    ABrush.Color = SuiteGradientFrom;
    AColorTo = SuiteGradientTo;
    AMirrorColor = SuiteGradientMirrorFrom;
    AMirrorColorTo = SuiteGradientMirrorTo;
  }
  DoGetCellColor(rc, ARow, AFont, ABrush, AState);
  if (Select && !Print && ShowSelection && !fixed && (IsSelectedCell(ACol, ARow) || AState.Contains(gdSelected))) {
    if (SelectionColor != clNone) {
      ABrush.Color = (ABrush.Color == Color() || !SelectionColorMixer)
                         ? SelectionColor
                         : BlendColors(SelectionColor, ABrush.Color, SelectionColorMixerFactor);
    }
    AColorTo = SelectionColorTo;
    AMirrorColor = SelectionMirrorColor;
    AMirrorColorTo = SelectionMirrorColorTo;
    if (SelectionTextColor != clNone) AFont.SetColor(SelectionTextColor);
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

void TExStringGrid::GetCellLook(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush, TFont& AFont) {
  const bool focused = AState.Contains(gdFocused);
  GetCellBrushAndFont(ACol, ARow, AState, true, ABrush, AFont);
  // Without a selection colour a selected cell takes the system's, unless it has the focus.
  if (AState.Contains(gdSelected) && !focused && SelectionColor == clNone && !AState.Contains(gdFixed))
    ABrush.Color = clHighlight;
}

void TExStringGrid::DrawCheckBox(TCanvas& cv, TRect R, bool Checked, TCheckBoxState State, bool IsTriState,
                                 TControlStyle Style, bool Grayed, bool Enabled) {
  Enabled = Enabled || ControlLook.CheckAlwaysActive;
  if (IsTriState) {
    Checked = State == cbChecked;
    Grayed = State == cbGrayed;
  }
  const int cs = ControlLook.CheckSize;
  auto resource = [&](const char* on, const char* onOff, const char* off, const char* offOff) {
    TBitmap bmp;
    if (!bmp.LoadFromResourceName(Checked ? (Enabled ? on : onOff) : (Enabled ? off : offOff))) return;
    cv.DrawTransparent(R.Left, R.Top, bmp, bmp.Pixel(0, bmp.Height() - 1));
  };
  switch (Style) {
    case csWinXP: resource("ESGCHK05", "ESGCHK07", "ESGCHK06", "ESGCHK08"); return;
    case csTMS: resource("ESGCHK01", "ESGCHK03", "ESGCHK02", "ESGCHK04"); return;
    case csGlyph: return;  // no glyphs loaded in this program
    case csBorland: {
      cv.Pen.Color = clBtnFace;
      cv.Pen.Style = psSolid;
      cv.Pen.Width = 1;
      cv.Brush.Style = bsSolid;
      cv.Brush.Color = Enabled ? clBtnFace : clBtnShadow;
      cv.Rectangle(R);
      cv.Pen.Color = clBtnHighlight;
      cv.MoveTo(R.Left, R.Bottom - 1);
      cv.LineTo(R.Left, R.Top);
      cv.LineTo(R.Right - 1, R.Top);
      cv.Pen.Color = clBtnShadow;
      cv.LineTo(R.Right - 1, R.Bottom - 1);
      cv.LineTo(R.Left, R.Bottom - 1);
      if (Checked) {
        cv.Pen.Color = Enabled ? clBlack : TColor(0x808080);
        const int t = R.Top - 1, b = R.Bottom - 1;
        cv.MoveTo(R.Left + 2, t + cs / 2);
        cv.LineTo(R.Left + 2, b - 1);
        cv.MoveTo(R.Left + 3, t + cs / 2);
        cv.LineTo(R.Left + 3, b - 2);
        cv.MoveTo(R.Left + 2, b - 1);
        cv.LineTo(R.Right - 2, t + 3);
        cv.MoveTo(R.Left + 3, b - 1);
        cv.LineTo(R.Right - 1, t + 3);
      }
      return;
    }
    default: break;
  }
  const int check = Grayed ? kThemeMixed : Checked ? kThemeChecked : kThemeUnchecked;
  const TThemedState st = Enabled ? thsNormal : thsDisabled;
  if (Style == csTheme || Style == csThemeXP) {
    if (ThemesEnabled()) {
      DrawThemedPart(cv, thpCheckBox, st, TRect{R.Left, R.Top, R.Left + cs, R.Top + cs}, check);
      return;
    }
    Style = csClassic;
  }
  const int l = R.Left + (R.Width() - cs) / 2, t = R.Top + (R.Height() - cs) / 2;
  DrawClassicPart(cv, thpCheckBox, st, TRect{l, t, l + cs, t + cs}, check, Style == csFlat);
}

void TExStringGrid::DrawRadioButton(TCanvas& cv, const TRect& R, bool Checked, bool Enabled) {
  Enabled = Enabled || ControlLook.RadioAlwaysActive;
  const int s = ControlLook.RadioSize;
  const TRect box{R.Left, R.Top, R.Left + s, R.Top + s};
  const TThemedState st = Enabled ? thsNormal : thsDisabled;
  const int check = Checked ? kThemeChecked : kThemeUnchecked;
  if ((ControlLook.ControlStyle == csTheme || ControlLook.ControlStyle == csThemeXP) && ThemesEnabled())
    DrawThemedPart(cv, thpRadioButton, st, TRect{R.Left, R.Top, R.Left + 16, R.Top + 16}, check);
  else
    DrawClassicPart(cv, thpRadioButton, st, box, check, ControlLook.ControlStyle == csFlat);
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
  TBrush brush;
  TFont font;
  TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrapEx;
  TCellGradientDirection gd = GradientVertical;
  GetVisualProperties(ACol, ARow, AState, false, false, true, brush, colorTo, mirror, mirrorTo, font, ha, va, ww, gd);
  if (AState.Contains(gdSelected) && !AState.Contains(gdFocused) && SelectionColor == clNone)
    brush.Color = clHighlight;
  if (ZoomFactor != 0) font.SetSize(font.Size() + ZoomFactor);
  const TColor savedBrush = brush.Color, savedFont = font.Color();
  const bool fixed = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();

  // Fixed-cell face of the gradient looks.
  if (fixed && GradientLook(Look)) {
    const bool active = ActiveCellShow && ((ARow == Row() && ACol == FixedCols() - 1 && FixedCols() > 0) ||
                                           (ACol == Col() && ARow == FixedRows() - 1 && FixedRows() > 0));
    if (active) {
      DrawMirrorGradientBox(cv, r, ActiveCellColor, ActiveCellColorTo, clNone, clNone, clNone);
    } else if (!Flat) {
      DrawMirrorGradientBox(cv, r, brush.Color, colorTo, mirror, mirrorTo,
                            Look == glVista ? TColor(clWhite) : TColor(clNone));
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
  cv.Font = font;
  const bool selected = AState.Contains(gdSelected);
  TCellGraphic* g = GetCellGraphic(rc, ARow);
  if (selected && !fixed) {
    if (ShowSelection) {
      if (SelectionTextColor != clNone && Enabled()) cv.Font.SetColor(SelectionTextColor);
    }
    if ((!ShowSelection && !IsActiveControl()) || (g && IsCheckType(g->CellType))) cv.Font.SetColor(savedFont);
  }
  int room = 0;
  if (g) {
    TRect gr = r;
    if (fixed) gr.Top += 1;
    room = DrawCellControl(*this, cv, rc, ARow, gr, ha, va, *g);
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
      unsigned flags = DT_EXPANDTABS | DT_NOPREFIX;
      if (va == vtaCenter) flags |= DT_VCENTER;
      else if (va == vtaBottom) flags |= DT_BOTTOM;
      if (ha == taCenter) flags |= DT_CENTER;
      else if (ha == taRightJustify) flags |= DT_RIGHT;
      const bool multi = CountTextLines(text, false) > 1;
      if (ww) flags |= DT_WORDBREAK;
      else if (!multi) flags |= DT_SINGLELINE;
      if (va != vtaTop && !(flags & DT_SINGLELINE)) {
        // Vertical placement of a wrapped text: measure, then move down.
        TRect m = tr;
        const int h = cv.DrawText(text, m, flags | DT_CALCRECT);
        if (va == vtaCenter) tr.Top += std::max(0, (tr.Height() - h) / 2);
        else tr.Top = std::max(tr.Top, tr.Bottom - h);
      }
      cv.Brush.Style = bsClear;
      cv.DrawText(text, tr, flags);
      cv.Brush.Style = bsSolid;
    }
  }
  r.Right = saveRight;
  cv.Brush.Color = savedBrush;
  cv.Font.SetColor(savedFont);

  // Cell borders.
  TCellBorders sides = 0;
  TPen pen;
  DoGetCellBorder(rc, ARow, sides, pen);
  if (sides != 0) {
    const TPen old = cv.Pen;
    TRect b{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    const int e = (pen.Width + 1) / 2;
    const int dx = Options().Contains(goVertLine) ? e : 0, dy = Options().Contains(goHorzLine) ? e : 0;
    b.Left += dx;
    b.Right -= dx;
    b.Top += dy;
    b.Bottom -= dy;
    cv.Pen = pen;
    if (sides & (1u << cbLeft)) {
      cv.MoveTo(std::max(0, b.Left), b.Top - dy);
      cv.LineTo(std::max(0, b.Left), b.Bottom);
    }
    if (sides & (1u << cbRight)) {
      cv.MoveTo(b.Right - 1, b.Top - dy);
      cv.LineTo(b.Right - 1, b.Bottom);
    }
    if (sides & (1u << cbTop)) {
      const int y = GridLineWidthEx() == 0 ? b.Top + 1 : std::max(0, b.Top - GridLineWidthEx());
      cv.MoveTo(b.Left, y);
      cv.LineTo(b.Right, y);
    }
    if (sides & (1u << cbBottom)) {
      cv.MoveTo(b.Left - 1 - GridLineWidthEx(), b.Bottom - 1);
      cv.LineTo(b.Right, b.Bottom - 1);
    }
    cv.Pen = old;
  }

  // Classic and XP fixed edges.
  if (fixed && !Flat) {
    if (Look == glClassic) {
      TRect e{r.Left + 1, r.Top + 1, r.Right, r.Bottom + 1};
      TRect inner = e;
      cv.DrawEdge(inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
      inner = e;
      cv.DrawEdge(inner, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
    } else if (Look == glSuite || Look == glXP || Look == glTMS) {
      const int bottom = r.Bottom + 1;
      if (Options().Contains(goFixedHorzLine)) {
        cv.Pen.Width = 1;
        cv.Pen.Style = psSolid;
        cv.Pen.Color = HalveColor(FixedColor());
        cv.MoveTo(r.Left, bottom - 1);
        cv.LineTo(r.Right - 1, bottom - 1);
        cv.Pen.Color = clWhite;
        cv.MoveTo(r.Right - 2, r.Top + 1);
        cv.LineTo(r.Left + 1, r.Top + 1);
        cv.LineTo(r.Left + 1, bottom - 1);
      }
    } else if (Look == glSoft) {
      const int right = r.Right + 1, bottom = r.Bottom + 1;
      cv.Pen.Width = 1;
      cv.Pen.Style = psSolid;
      if (Options().Contains(goFixedHorzLine)) {
        cv.Pen.Color = HalveColor(FixedColor());
        cv.MoveTo(r.Left, bottom - 1);
        cv.LineTo(right - 1, bottom - 1);
        cv.Pen.Color = clWhite;
        cv.MoveTo(right, r.Top + 1);
        cv.LineTo(r.Left + 1, r.Top + 1);
        cv.LineTo(r.Left + 1, bottom - 1);
      }
      if (Options().Contains(goFixedVertLine)) {
        cv.Pen.Color = HalveColor(FixedColor());
        cv.MoveTo(right - 2, r.Top);
        cv.LineTo(right - 2, bottom - 1);
        cv.Pen.Color = clWhite;
        cv.MoveTo(right - 1, r.Top);
        cv.LineTo(right - 1, bottom - 1);
      }
    }
  }

  // Focus rectangle on the current cell.
  if (!HideFocusRect && !fixed && !Options().Contains(goRowSelect) && IsActiveControl() && !FEdit.EditMode) {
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
