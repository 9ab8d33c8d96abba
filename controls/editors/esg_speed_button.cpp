/*
 * Implements the shared speed button as a small press-and-release state machine: MouseDown with
 * the left button marks it down and captures the mouse, MouseUp clears that and calls Released
 * only when the release falls inside the button, and entering and leaving toggle the hot look.
 */
#include "controls/editors/esg_speed_button.h"

#include <algorithm>

TEsgSpeedButton::TEsgSpeedButton(TWinControl* AParent) : TCustomControl(AParent) {
  // It presses on its own release: fast presses are presses, not double clicks.
  ControlStyle = csCaptureMouse;
}

void TEsgSpeedButton::SetNumGlyphs(int n) {
  // Counts below 1 become 1, so DrawGlyph never divides by zero.
  FNumGlyphs = std::max(1, n);
  Invalidate();
}

void TEsgSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    FDown = true;
    SetMouseCapture(true);
    Repaint();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TEsgSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const bool wasDown = FDown && button == mbLeft;
  if (wasDown) {
    FDown = false;
    SetMouseCapture(false);
    Repaint();
  }
  TCustomControl::MouseUp(button, shift, x, y);
  if (wasDown && x >= 0 && x < Width() && y >= 0 && y <= Height()) Released();
}

void TEsgSpeedButton::MouseEnter() {
  TCustomControl::MouseEnter();
  FHot = true;
  Repaint();
}

void TEsgSpeedButton::MouseLeave() {
  TCustomControl::MouseLeave();
  FHot = false;
  Repaint();
}

void TEsgSpeedButton::DrawGlyph(TCanvas& c, int index) {
  if (FGlyph.Empty()) return;
  // The strip is cut into equal frames: a 32-pixel strip with 2 glyphs gives 16-pixel frames, and
  // index 1 draws pixels 16 to 31.
  const int gw = FGlyph.Width() / FNumGlyphs, gh = FGlyph.Height();
  const int shift = FDown ? 1 : 0;
  const int x = (gw < Width() ? (Width() - gw) / 2 : 0) + shift,
            y = (gh < Height() ? (Height() - gh) / 2 : 0) + shift;
  index = std::clamp(index, 0, FNumGlyphs - 1);
  c.DrawTransparent(Rect(x, y, x + gw, y + gh), FGlyph, Rect(index * gw, 0, index * gw + gw, gh),
                    FGlyph.EffectiveTransparentColor());
}
