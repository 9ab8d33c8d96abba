/*
 * Colour arithmetic done channel by channel: each routine resolves its input with ColorToRGB,
 * works on the three channels and rebuilds the result with RGB.
 */
#include "controls/drawing/color_routines.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to nearest and clamps to 0..255, so results past either end saturate instead of wrapping.
int Channel(double v) { return std::clamp(int(std::nearbyint(v)), 0, 255); }

template <class F>
TColor PerChannel(TColor c, F f) {
  const TColor rgb = ColorToRGB(c);
  return RGB(f(GetRValue(rgb)), f(GetGValue(rgb)), f(GetBValue(rgb)));
}

}  // namespace

TColor HalveColor(TColor c) {
  return PerChannel(c, [](int v) { return v >> 1; });
}

// With percent 50 a channel of 200 gives 300, clamped to 255; with -25 it gives 150.
TColor ScaleColorPercent(TColor c, int percent) {
  return PerChannel(c, [percent](int v) { return Channel(v + v * percent / 100.0); });
}

TColor InterpolateColor(TColor from, TColor to, int min, int pos, int max) {
  if (to == clNone || max == min) return from;
  const TColor a = ColorToRGB(from), b = ColorToRGB(to);
  auto at = [&](int x, int y) { return Channel(x + std::nearbyint(double(pos) * (y - x) / (max - min))); };
  return RGB(at(GetRValue(a), GetRValue(b)), at(GetGValue(a), GetGValue(b)), at(GetBValue(a), GetBValue(b)));
}

TColor BlendColors(TColor c1, TColor c2, int percent) {
  if (percent >= 100 || c2 == clNone) return c1;
  if (percent <= 0 || c1 == clNone) return c2;
  const TColor a = ColorToRGB(c1), b = ColorToRGB(c2);
  const double x = percent / 100.0;
  // x weights c1: percent 25 with channels 200 and 0 gives 0.25 * 200 + 0.75 * 0 = 50.
  auto mix = [x](int p, int q) { return Channel(x * p + (1 - x) * q); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}
