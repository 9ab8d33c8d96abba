#pragma once
// The system palette behind the system colours (clBtnFace, clHighlight, ...).
#include "platform/gfx/color.h"

constexpr int kSystemColorCount = 31;

// RGB value of the system colour with this index (black for an unknown index).
TColor GetSysColor(int index);
// Changes one entry of the palette (a theme, or a test).
void SetSysColor(int index, TColor rgb);
