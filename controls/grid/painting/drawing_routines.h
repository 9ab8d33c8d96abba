#pragma once
// Free drawing routines of the grid's cells, its printing and its in-cell
// editors: progress bars and pies, range indicators, shapes and stars, the
// checker's error zigzag, in-cell drop-down, push and spin buttons and
// bitmaps with a transparent colour. Each draws
// with the canvas's pen, brush and font and leaves them as it last set them.
#include <string>

#include "controls/drawing/theme_services.h"
#include "controls/grid/model/cell_shape.h"
#include "platform/gfx/graphics.h"

class TWinControl;

// Two-colour bar with its value text, which changes colour at the bar edge.
// An empty format shows round(position) and "%"; otherwise the format takes
// round(position) when it holds "d" or "u", else position itself.
void DrawProgressBar(TCanvas& canvas, TRect r, TColor color, TColor completeTextColor, TColor uncompleteColor,
                     TColor uncompleteTextColor, double position, int marginX, int marginY, int min, int max,
                     const std::string& format, TColor borderColor, bool printing);

// The grid's progress appearance, as the cell painting hands it over.
struct TStyledProgress {
  TColor Level0Color = clNone, Level0ColorTo = clNone, Level1Color = clNone, Level1ColorTo = clNone;
  TColor Level2Color = clNone, Level2ColorTo = clNone, Level3Color = clNone, Level3ColorTo = clNone;
  int Level1Perc = 70, Level2Perc = 90;
  TColor BorderColor = clNone;
  bool ShowBorder = false, Stacked = false, ShowPercentage = false;
  const TFont* Font = nullptr;  // not owned
  TColor CompleteFontColor = clNone;
  bool CompletionSmooth = false, ShowGradient = false;
  int Steps = 11;
  TColor UnCompleteColor = clWhite;
};
void DrawStyledProgressBar(TCanvas& canvas, const TRect& r, int percent, const TStyledProgress& p);
// The grid's progress look before anyone changes it: green, yellow, orange
// and red levels with gradients, the percentage shown, smooth completion.
TStyledProgress DefaultProgressAppearance();

// A grey circle with the sector up to percent filled, clockwise from twelve.
void DrawProgressPie(TCanvas& canvas, const TRect& r, TColor color, int percent, bool printing);

// A bar from the centre to the left (negative value) or right; the value
// text, when shown, is centred over the whole indicator.
void DrawRangeIndicator(TCanvas& canvas, TRect r, int value, int range, bool showValue, TColor negColor,
                        TColor posColor);

// One shape in the box x..x+w, y..y+h.
void DrawCellShape(TCanvas& canvas, int x, int y, int w, int h, TCellShape shape, TColor brushColor,
                   TColor penColor);
// A row of 16x16 stars 18 pixels apart: full stars up to value, a half star
// for a remaining half.
void DrawRating(TCanvas& canvas, int x, int y, double value, int count, TColor fillColor, TColor emptyColor);

// The small filled triangle (x-3, y), (x+3, y), (x, y+3).
void DrawDownTriangle(TCanvas& canvas, int x, int y, TColor color);

// A red zigzag under characters errPos .. errPos+errLen-1 of text as a
// single-line editor lays it out in r, in the owner's font; fromRight: the
// text stands against r's right edge (a mirrored cell).
void DrawErrorUnderline(const TWinControl* owner, TCanvas& canvas, const std::string& text, const TRect& r,
                        int offsetY, int errPos, int errLen, bool fromRight = false);

// In-cell buttons. Style: 0 themed, 1 classic, 2 flat, 3 colour tones;
// state: 0 normal, 1 hot, 2 down, 3 disabled.
void DrawComboButton(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones);
void DrawButtonFace(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones);
void DrawSpinButtons(TCanvas& canvas, const TRect& r, int style, int state, const TColorTones& tones);

// bitmap at r's top-left, its top-left pixel's colour replaced by background.
void DrawBitmapTransparent(TCanvas& canvas, const TBitmap& bitmap, TColor background, const TRect& r);
// The same with one of the program's bitmap resources; an unknown name
// raises EResNotFound and draws nothing.
void DrawResourceBitmapTransparent(TCanvas& canvas, TColor background, const TRect& r,
                                   const std::string& name);
