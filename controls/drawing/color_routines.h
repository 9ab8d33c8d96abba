#pragma once
// Colour arithmetic shared by the grid and the drop-down editors. Channels
// are worked on in RGB: a system colour is first resolved; clNone is never
// mixed (see each routine).
#include "platform/gfx/color.h"

// Each channel halved (shifted right by one bit).
TColor HalveColor(TColor c);
// Each channel c becomes round(c + c * percent / 100), limited to 0..255; a
// negative percent darkens.
TColor ScaleColorPercent(TColor c, int percent);
// The colour at pos between from (at min) and to (at max). With to clNone,
// or a zero span, from is answered as it is.
TColor InterpolateColor(TColor from, TColor to, int min, int pos, int max);
// percent of c1 mixed with the rest of c2; percent >= 100 or c2 clNone give
// c1 as it is, percent <= 0 or c1 clNone give c2.
TColor BlendColors(TColor c1, TColor c2, int percent);
