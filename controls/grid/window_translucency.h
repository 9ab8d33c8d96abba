#pragma once
// A window drawn translucent as a whole (the balloon hints' look).
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TControl;

// Makes Window translucent with the constant opacity Alpha (0 to 255). The
// window keeps its place and size; KeyColour and R, which only told the
// system's layering call where the window was, change nothing.
void MakeWindowTranslucent(TControl* Window, TColor KeyColour, int Alpha, const TRect& R);

class TCustomControl;
class TGridAlphaMask;

// Shows Mask (premultiplied, per-pixel alpha) as Window's whole picture,
// faded by the mask's opacity; the window takes the mask's size and keeps
// its place. Nothing happens for an empty mask.
void ApplyAlphaMaskToWindow(TCustomControl* Window, const TGridAlphaMask& Mask);
