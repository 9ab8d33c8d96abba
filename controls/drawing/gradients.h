#pragma once
// Fills shared by the grid and the drop-down editors: plain and banded
// gradient fills, the two-part (mirrored) box and the rounded selection box
// of the styled selection looks. Each draws with the canvas's pen and brush
// and leaves them as it last set them.
#include "platform/gfx/graphics.h"

// Brush colour := color, then r is filled with the brush.
void FillRectColor(TCanvas& canvas, const TRect& r, TColor color);

// Steps + 1 bands from `from` to `to`, left to right when horizontal, else top
// to bottom; never more bands than the rectangle has pixel columns (rows).
// One colour clNone fills r with the other; both clNone draw nothing.
void DrawGradient(TCanvas& canvas, TColor from, TColor to, int steps, TRect r, bool horizontal);

// Solid fill (one row taller than r), gradient, or two gradients split at the
// middle when a mirror colour is set; then the border (sides only, or a
// frame) unless borderColor is clNone.
void DrawMirrorGradientBox(TCanvas& canvas, TRect r, TColor color, TColor colorTo, TColor mirrorColor,
                           TColor mirrorColorTo, bool vertical, TColor borderColor, bool sidesOnly,
                           bool fill);

// Segment kinds of the selection box: a selection over several columns is
// drawn as a left end, middle pieces and a right end.
enum TSelectionSegment { ssgWhole = 0, ssgLeftEnd = 1, ssgRightEnd = 2, ssgMiddle = 3 };

// One segment of the rounded selection box.
void DrawStyledSelection(TCanvas& canvas, TColor color, TColor colorTo, TColor mirrorColor,
                         TColor mirrorColorTo, TColor innerTopColor, TColor innerBottomColor,
                         TColor borderColor, TColor cornerColor, TColor backgroundColor, const TRect& r,
                         int kind);
