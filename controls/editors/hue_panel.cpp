/*
 * Draws a fixed spectrum picture once and lets the mouse pick colours from it: moving over the
 * picture shows the colour under the pointer in the hot box, pressing the button makes that colour
 * the selected one and raises OnSelect, and releasing inside the picture asks the owner to hide
 * the panel. Arrange lays out the picture and both boxes, and Paint draws all three with their
 * frames.
 */
#include "controls/editors/hue_panel.h"

#include <cmath>

namespace {

// Width and height of the spectrum in pixels; the x and y maths below divide by it and by its
// half.
constexpr int kImageSize = 128;

// Hue along x (red at both edges), lightness along y: white, the pure hue in
// the middle row, black.
TBitmap DrawSpectrum() {
  TBitmap bmp(kImageSize, kImageSize);
  for (int x = 0; x < kImageSize; ++x) {
    // The hue falls into one of six sectors: h runs from 0 to just under 6, its whole part picks
    // the sector and f is the position inside it. At x = 64, h = 3.0, so sector 3 with f = 0 gives
    // green and blue at full, which is cyan.
    const double h = 6.0 * x / kImageSize;
    const double f = h - std::floor(h);
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
      case 0: r = 1, g = f; break;
      case 1: r = 1 - f, g = 1; break;
      case 2: g = 1, b = f; break;
      case 3: g = 1 - f, b = 1; break;
      case 4: r = f, b = 1; break;
      default: r = 1, b = 1 - f; break;
    }
    for (int y = 0; y < kImageSize; ++y) {
      double rr = r, gg = g, bb = b;
      if (y < kImageSize / 2) {
        // Upper half: w falls from 1 at y = 0 (white) to 1/64 at y = 63, blending the hue towards
        // white by w.
        const double w = double(kImageSize / 2 - y) / (kImageSize / 2);
        rr += (1 - rr) * w, gg += (1 - gg) * w, bb += (1 - bb) * w;
      } else {
        // Lower half: k falls from 1 at y = 64 (the pure hue) to 0 at y = 127 (black), scaling the
        // hue down.
        const double k = double(kImageSize - 1 - y) / (kImageSize / 2 - 1);
        rr *= k, gg *= k, bb *= k;
      }
      bmp.SetPixel(x, y, RGB(int(std::lround(rr * 255)), int(std::lround(gg * 255)), int(std::lround(bb * 255))));
    }
  }
  return bmp;
}

}  // namespace

TExColorSpectrumPanel::TExColorSpectrumPanel(TWinControl* AParent) : TExCustomColorSelectorPanel(AParent) {
  // The function-local static is built on the first construction only, so every panel takes its
  // picture from one drawing.
  static const TBitmap spectrum = DrawSpectrum();
  FSpectrumImage = spectrum;
  FImageRect = Rect(0, 0, kImageSize, kImageSize);
  SetCursor(crCross);
}

void TExColorSpectrumPanel::Arrange() {
  SetHeight(174);
  SetWidth(150);
  // With the width of 150, L = (150 - 128) / 2 = 11, so the picture spans x 11 to 139 and y 10 to
  // 138, and both boxes sit 8 pixels below it.
  const int L = (Width() - kImageSize) / 2, T = 10, W = kImageSize, H = kImageSize;
  FImageRect = Rect(L, T, L + W, T + H);
  FSelectedRect = Rect(L - 1, T + H + 8, L + W / 2 - 2, T + H + 28);
  FHotRect = Rect(FSelectedRect.Right + 4, FSelectedRect.Top, L + W + 1, FSelectedRect.Bottom);
  FHotColor = clNone;
  Invalidate();
}

void TExColorSpectrumPanel::DrawBox(TCanvas& Canvas, const TRect& R, TColor c) {
  Canvas.Brush.Style = bsClear;
  Canvas.Pen.Color = clGray;
  // Grey outer frame one pixel outside R, then a white-framed fill inside it.
  Canvas.Rectangle(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
  Canvas.Brush.Style = bsSolid;
  Canvas.Pen.Color = clWhite;
  Canvas.Brush.Color = c;
  // No colour yet: the box stays empty.
  if (c == clNone) Canvas.Brush.Style = bsClear;
  Canvas.Rectangle(R);
  Canvas.Brush.Style = bsSolid;
}

void TExColorSpectrumPanel::Paint() {
  TExCustomColorSelectorPanel::Paint();
  TCanvas& c = Canvas();
  c.Draw(FImageRect.Left, FImageRect.Top, FSpectrumImage);
  c.Brush.Style = bsClear;
  c.Pen.Color = clWhite;
  c.Rectangle(FImageRect.Left - 1, FImageRect.Top - 1, FImageRect.Right + 1, FImageRect.Bottom + 1);
  c.Pen.Color = clGray;
  c.Rectangle(FImageRect.Left - 2, FImageRect.Top - 2, FImageRect.Right + 2, FImageRect.Bottom + 2);
  DrawBox(c, FSelectedRect, FSelectedColor);
  DrawBox(c, FHotRect, FHotColor);
}

bool TExColorSpectrumPanel::InImage(int x, int y) const {
  return x >= FImageRect.Left && x < FImageRect.Right && y >= FImageRect.Top && y < FImageRect.Bottom;
}

void TExColorSpectrumPanel::MouseMove(TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseMove(shift, x, y);
  if (!InImage(x, y)) return;
  // Window coordinates are moved into the picture's own before reading the pixel.
  FHotColor = FSpectrumImage.Pixel(x - FImageRect.Left, y - FImageRect.Top);
  // Widened by one pixel so the grey frame DrawBox paints outside the box is redrawn too.
  InvalidateRect(Rect(FHotRect.Left - 1, FHotRect.Top - 1, FHotRect.Right + 1, FHotRect.Bottom + 1));
}

void TExColorSpectrumPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseDown(button, shift, x, y);
  if (!InImage(x, y)) return;
  // The click takes the colour of the last mouse move.
  SetSelectedColor(FHotColor);
  InvalidateRect(Rect(FSelectedRect.Left - 1, FSelectedRect.Top - 1, FSelectedRect.Right + 1, FSelectedRect.Bottom + 1));
  if (OnSelect) OnSelect(this);
}

void TExColorSpectrumPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TExCustomColorSelectorPanel::MouseUp(button, shift, x, y);
  if (InImage(x, y) && FOnShouldHide) FOnShouldHide(this);
}
