#include "controls/grid/painting/cell_painter.h"

#include <algorithm>

#include "controls/drawing/color_routines.h"
#include "controls/grid/model/cell_text.h"
#include "platform/gfx/themes.h"

bool GradientLook(TGridLook l) {
  return l == glSuite || l == glXP || l == glVista || l == glWin7 || l == glOffice2007 || l == glCustom;
}

void TCellPainter::CheckBox(TRect R, bool Checked, TCheckBoxState State, bool IsTriState, TControlStyle Style,
                            bool Grayed, bool Enabled) {
  Enabled = Enabled || FControls.CheckAlwaysActive;
  if (IsTriState) {
    Checked = State == cbChecked;
    Grayed = State == cbGrayed;
  }
  const int cs = FControls.CheckSize;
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

void TCellPainter::RadioButton(const TRect& R, bool Checked, bool Enabled) {
  Enabled = Enabled || FControls.RadioAlwaysActive;
  const int s = FControls.RadioSize;
  const TRect box{R.Left, R.Top, R.Left + s, R.Top + s};
  const TThemedState st = Enabled ? thsNormal : thsDisabled;
  const int check = Checked ? kThemeChecked : kThemeUnchecked;
  if ((FControls.ControlStyle == csTheme || FControls.ControlStyle == csThemeXP) && ThemesEnabled())
    DrawThemedPart(cv, thpRadioButton, st, TRect{R.Left, R.Top, R.Left + 16, R.Top + 16}, check);
  else
    DrawClassicPart(cv, thpRadioButton, st, box, check, FControls.ControlStyle == csFlat);
}

void TCellPainter::Text(const std::string& text, TRect tr, const TCellLook& look) {
  unsigned flags = DT_EXPANDTABS | DT_NOPREFIX;
  if (look.VAlign == vtaCenter) flags |= DT_VCENTER;
  else if (look.VAlign == vtaBottom) flags |= DT_BOTTOM;
  if (look.HAlign == taCenter) flags |= DT_CENTER;
  else if (look.HAlign == taRightJustify) flags |= DT_RIGHT;
  const bool multi = CountTextLines(text, false) > 1;
  if (look.WordWrap) flags |= DT_WORDBREAK;
  else if (!multi) flags |= DT_SINGLELINE;
  if (look.VAlign != vtaTop && !(flags & DT_SINGLELINE)) {
    // Vertical placement of a wrapped text: measure, then move down.
    TRect m = tr;
    const int h = cv.DrawText(text, m, flags | DT_CALCRECT);
    if (look.VAlign == vtaCenter) tr.Top += std::max(0, (tr.Height() - h) / 2);
    else tr.Top = std::max(tr.Top, tr.Bottom - h);
  }
  cv.Brush.Style = bsClear;
  cv.DrawText(text, tr, flags);
  cv.Brush.Style = bsSolid;
}

void TCellPainter::Borders(const TRect& r, TCellBorders sides, const TPen& pen, bool vertLines, bool horzLines,
                           int lineWidth) {
  if (sides == 0) return;
  const TPen old = cv.Pen;
  TRect b{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
  const int e = (pen.Width + 1) / 2;
  const int dx = vertLines ? e : 0, dy = horzLines ? e : 0;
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
    const int y = lineWidth == 0 ? b.Top + 1 : std::max(0, b.Top - lineWidth);
    cv.MoveTo(b.Left, y);
    cv.LineTo(b.Right, y);
  }
  if (sides & (1u << cbBottom)) {
    cv.MoveTo(b.Left - 1 - lineWidth, b.Bottom - 1);
    cv.LineTo(b.Right, b.Bottom - 1);
  }
  cv.Pen = old;
}

void TCellPainter::FixedEdges(const TRect& r, TGridLook look, TColor fixedColor, bool fixedHorzLine,
                              bool fixedVertLine) {
  if (look == glClassic) {
    TRect e{r.Left + 1, r.Top + 1, r.Right, r.Bottom + 1};
    TRect inner = e;
    cv.DrawEdge(inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
    inner = e;
    cv.DrawEdge(inner, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
  } else if (look == glSuite || look == glXP) {
    const int bottom = r.Bottom + 1;
    if (fixedHorzLine) {
      cv.Pen.Width = 1;
      cv.Pen.Style = psSolid;
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(r.Left, bottom - 1);
      cv.LineTo(r.Right - 1, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(r.Right - 2, r.Top + 1);
      cv.LineTo(r.Left + 1, r.Top + 1);
      cv.LineTo(r.Left + 1, bottom - 1);
    }
  } else if (look == glSoft) {
    const int right = r.Right + 1, bottom = r.Bottom + 1;
    cv.Pen.Width = 1;
    cv.Pen.Style = psSolid;
    if (fixedHorzLine) {
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(r.Left, bottom - 1);
      cv.LineTo(right - 1, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(right, r.Top + 1);
      cv.LineTo(r.Left + 1, r.Top + 1);
      cv.LineTo(r.Left + 1, bottom - 1);
    }
    if (fixedVertLine) {
      cv.Pen.Color = HalveColor(fixedColor);
      cv.MoveTo(right - 2, r.Top);
      cv.LineTo(right - 2, bottom - 1);
      cv.Pen.Color = clWhite;
      cv.MoveTo(right - 1, r.Top);
      cv.LineTo(right - 1, bottom - 1);
    }
  }
}
