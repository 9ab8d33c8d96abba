#pragma once
// Colour routines of cell painting.
#include "platform/gfx/color.h"

// Percent of c1 mixed with the rest of c2, channel by channel; clNone on
// either side gives the other colour.
TColor BlendColors(TColor c1, TColor c2, int percent);
