#pragma once
// For tests: what the window system shows of a control now, as a bitmap of
// its size (its text, scrolled as the user sees it).
#include "platform/ui/input_sim.h"

void SimGrab(TSimTarget w, TBitmap& bmp);
