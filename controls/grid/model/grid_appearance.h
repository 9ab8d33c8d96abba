#pragma once
// The balloon hints' look, kept as plain values.
#include "platform/gfx/color.h"

struct TGridBalloon {
  TColor BackgroundColor = clNone;
  TColor TextColor = clNone;
  int Transparency = 0;
};
