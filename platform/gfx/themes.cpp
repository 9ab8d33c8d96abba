/*
 * Draws the controls' parts through the application's Qt style, or with classic edges, ellipses
 * and triangles on the canvas when themes are off, no style exists, the canvas has no painter or
 * the rect is empty. A file-level flag holds the themes switch. ButtonFace and Triangle serve the
 * classic buttons and arrows, and StateFlags maps the four states onto Qt style state bits for
 * every themed part.
 */
#include "platform/gfx/themes.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/gfx/qt_bridge.h"

namespace {
// Themes switch read by DrawThemedPart on each call; starts on.
bool g_themes = true;

void Triangle(TCanvas& c, const TRect& r, bool up, TColor color) {
  int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
  // The half-width s is a quarter of the shorter side, at least 2: a 16x16 rect gives s = 4, a
  // triangle 8 wide and 5 high.
  int s = std::max(2, std::min(r.Width(), r.Height()) / 4);
  // Pen and brush share the colour so the outline merges with the fill.
  c.Pen.Style = psSolid;
  c.Pen.Color = color;
  c.Pen.Mode = pmCopy;
  c.Brush.Style = bsSolid;
  c.Brush.Color = color;
  if (up)
    c.Polygon({Point(cx - s, cy + s / 2), Point(cx + s, cy + s / 2), Point(cx, cy - s / 2 - 1)});
  else
    c.Polygon({Point(cx - s, cy - s / 2), Point(cx + s, cy - s / 2), Point(cx, cy + s / 2 + 1)});
}

void ButtonFace(TCanvas& c, TThemedState state, TRect r, bool flat) {
  // Pressed sinks, a flat part that is not hot gets one flat raised line, anything else the full
  // raised edge.
  if (state == thsPressed)
    c.DrawEdge(r, flat ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_ADJUST);
  else if (flat && state != thsHot)
    c.DrawEdge(r, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE | BF_ADJUST | BF_FLAT);
  else
    c.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
}

QStyle::State StateFlags(TThemedState s) {
  QStyle::State st = QStyle::State_None;
  // Only the disabled state drops State_Enabled.
  if (s != thsDisabled) st |= QStyle::State_Enabled;
  if (s == thsHot) st |= QStyle::State_MouseOver;
  // Each state is either sunken (pressed) or raised.
  if (s == thsPressed) st |= QStyle::State_Sunken;
  else st |= QStyle::State_Raised;
  return st;
}
}  // namespace

bool ThemesEnabled() { return g_themes; }
void SetThemesEnabled(bool on) { g_themes = on; }

TSize ThemedPartSize(TThemedPart part) {
  // Check and radio marks are 13x13, every other part 16x16.
  if (part == thpCheckBox || part == thpRadioButton) return TSize{13, 13};
  return TSize{16, 16};
}

void DrawClassicPart(TCanvas& c, TThemedPart part, TThemedState state, const TRect& r, int check, bool flat) {
  if (!c.HasDevice() || r.IsEmpty()) return;
  const TColor ink = state == thsDisabled ? clGrayText : clWindowText;
  switch (part) {
    case thpCheckBox: {
      TRect box = r;
      // Flat box: one shadow-coloured frame line, then the inside shrinks by a pixel on each side.
      if (flat) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clBtnShadow;
        c.FrameRect(box);
        InflateRect(box, -1, -1);
      } else {
        c.DrawEdge(box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
      }
      c.Brush.Style = bsSolid;
      // Face-coloured when disabled, pressed or mixed, window-coloured otherwise.
      c.Brush.Color = state == thsDisabled || state == thsPressed || check == kThemeMixed ? clBtnFace : clWindow;
      c.FillRect(box);
      if (check != kThemeUnchecked) {
        TColor mark = check == kThemeMixed ? clBtnShadow : ink;
        c.Pen.Color = mark;
        c.Pen.Width = 1;
        c.Pen.Style = psSolid;
        c.Pen.Mode = pmCopy;
        // The tick is centred as a 7-pixel-wide figure: for a 9-pixel box, l = Left + 1.
        int l = box.Left + (box.Width() - 7) / 2, t = box.Top + (box.Height() - 7) / 2;
        // Three one-pixel strokes stacked downward make a tick three pixels thick: down 2 pixels,
        // then up 5.
        for (int d = 0; d < 3; ++d) {
          c.MoveTo(l, t + 2 + d);
          c.LineTo(l + 2, t + 4 + d);
          c.LineTo(l + 7, t - 1 + d);
        }
      }
      break;
    }
    case thpRadioButton: {
      c.Pen.Style = psSolid;
      c.Pen.Mode = pmCopy;
      c.Pen.Width = 1;
      c.Brush.Style = bsSolid;
      c.Pen.Color = clBtnShadow;
      // Same fill rule as the check box, but without a mixed state.
      c.Brush.Color = state == thsDisabled || state == thsPressed ? clBtnFace : clWindow;
      c.Ellipse(r);
      if (!flat) {
        c.Pen.Color = clBtnHighlight;
        // A highlight arc over the shadow outline gives the non-flat rim.
        c.Arc(r.Left, r.Top, r.Right, r.Bottom, r.Left, r.Bottom, r.Right, r.Top);
      }
      if (check != kThemeUnchecked) {
        TRect dot = r;
        // The dot keeps 2 pixels either side of the centre: a 13-wide circle shrinks by 13/2 - 2 =
        // 4 per side, to 5.
        InflateRect(dot, -(r.Width() / 2 - 2), -(r.Height() / 2 - 2));
        c.Pen.Color = ink;
        c.Brush.Color = ink;
        c.Ellipse(dot);
      }
      break;
    }
    case thpPushButton:
    case thpHeaderSection:
      // Header sections are always drawn flat.
      ButtonFace(c, state, r, flat || part == thpHeaderSection);
      break;
    case thpComboButton:
    case thpSpinUp:
    case thpSpinDown: {
      ButtonFace(c, state, r, flat);
      TRect inner = r;
      // A pressed arrow shifts a pixel right and down with its sunken face.
      if (state == thsPressed) OffsetRect(inner, 1, 1);
      // Only the spin-up part points up; the combo button and spin-down point down.
      Triangle(c, inner, part == thpSpinUp, state == thsDisabled ? clBtnShadow : clBtnText);
      break;
    }
  }
}

void DrawThemedPart(TCanvas& c, TThemedPart part, TThemedState state, const TRect& r, int check) {
  QStyle* style = QApplication::style();
  QPainter* p = c.Painter();
  if (!g_themes || !style || !p || r.IsEmpty()) {
    // This fallback never draws flat.
    DrawClassicPart(c, part, state, r, check);
    return;
  }
  // Save and restore keep the composition mode and whatever the style sets from reaching later
  // canvas drawing.
  p->save();
  // Source-over blends the style's partly transparent pixels over what lies beneath, whatever mode
  // the canvas left set.
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  QRect qr = ToQRect(r);
  switch (part) {
    case thpCheckBox:
    case thpRadioButton: {
      QStyleOptionButton opt;
      opt.rect = qr;
      opt.state = StateFlags(state);
      // Checked maps to On, mixed to NoChange, anything else to Off.
      opt.state |= check == kThemeChecked ? QStyle::State_On : check == kThemeMixed ? QStyle::State_NoChange
                                                                                   : QStyle::State_Off;
      style->drawPrimitive(part == thpCheckBox ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton,
                           &opt, p);
      break;
    }
    case thpPushButton: {
      QStyleOptionButton opt;
      opt.rect = qr;
      opt.state = StateFlags(state);
      style->drawControl(QStyle::CE_PushButtonBevel, &opt, p);
      break;
    }
    case thpComboButton:
    case thpSpinUp:
    case thpSpinDown: {
      QStyleOptionButton opt;
      opt.rect = qr;
      opt.state = StateFlags(state);
      style->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, p);
      QStyleOption arrow;
      arrow.rect = state == thsPressed ? qr.translated(1, 1) : qr;
      arrow.state = StateFlags(state);
      // The arrow option gets the application palette for the style to colour it from.
      arrow.palette = QApplication::palette();
      style->drawPrimitive(part == thpSpinUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                           p);
      break;
    }
    case thpHeaderSection: {
      QStyleOptionHeader opt;
      opt.rect = qr;
      opt.state = StateFlags(state);
      // Middle position: drawn as an inner section, not as the first or last.
      opt.position = QStyleOptionHeader::Middle;
      style->drawControl(QStyle::CE_HeaderSection, &opt, p);
      break;
    }
  }
  p->restore();
}

std::optional<std::string> ProbeSystem(const std::string&) { return std::nullopt; }
