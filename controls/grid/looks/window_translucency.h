#pragma once
// Translucent windows: the stand-ins of the system's layered-window calls
// over the platform's window opacity, window region and per-pixel picture,
// and the two uses the grid makes of them.
#include <cstdint>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TBitmap;
class TControl;
class TCustomControl;
class TGridAlphaMask;

// The layered-window flags and blend record, as the system has them.
constexpr unsigned LWA_COLORKEY = 1, LWA_ALPHA = 2;
constexpr unsigned ULW_COLORKEY = 1, ULW_ALPHA = 2, ULW_OPAQUE = 4;
constexpr uint8_t AC_SRC_OVER = 0, AC_SRC_ALPHA = 1;
struct TBlendFunction {
  uint8_t BlendOp = AC_SRC_OVER, BlendFlags = 0, SourceConstantAlpha = 255, AlphaFormat = AC_SRC_ALPHA;
};

// LWA_ALPHA: the whole window drawn with the opacity Alpha. LWA_COLORKEY:
// the window's pixels of KeyColor are left out (it shows and takes the mouse
// only where it has other colours). False without a window.
bool CallSetLayeredWindowAttributes(TControl* Wnd, TColor KeyColor, uint8_t Alpha, unsigned Flags);
// Shows Size pixels of Source from SourcePoint (the whole picture when
// either is null) as the window's picture, the window taking that size:
// ULW_ALPHA per pixel translucent (premultiplied) and faded by
// Blend.SourceConstantAlpha, ULW_OPAQUE opaque, ULW_COLORKEY with the
// KeyColor pixels left out. DestPoint, when given, moves the window there
// (screen). False without a window or picture.
bool CallUpdateLayeredWindow(TCustomControl* Wnd, const TPoint* DestPoint, const TSize* Size,
                             const TBitmap* Source, const TPoint* SourcePoint, TColor KeyColor,
                             const TBlendFunction& Blend, unsigned Flags);

// Makes Window translucent with the constant opacity Alpha (0 to 255). The
// window keeps its place and size; KeyColour and R, which only told the
// system's layering call where the window was, change nothing.
void MakeWindowTranslucent(TControl* Window, TColor KeyColour, int Alpha, const TRect& R);

// Shows Mask (premultiplied, per-pixel alpha) as Window's whole picture,
// faded by the mask's opacity; the window takes the mask's size and keeps
// its place. Nothing happens for an empty mask.
void ApplyAlphaMaskToWindow(TCustomControl* Window, const TGridAlphaMask& Mask);
