#pragma once
// The tree's free drawing routines: rectangles and clipping, text measuring,
// shortening and wrapping, the pixel rows of 32-bit bitmaps and their
// blending, the strips of a moving drag image, greyed images. They keep no
// state.
#include <cstdint>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/gfx/image_list.h"

enum TBlendRectMode : uint8_t { brmUniform, brmSourceAlpha, brmScaledSourceAlpha, brmUniformColor };

TRect SortRectCorners(TRect R);
// Clips the canvas to ClipRect, within VisibleRegion when one is given.
void ClipCanvasToRect(TCanvas& Canvas, const TRect& ClipRect, const TRegion* VisibleRegion = nullptr);
// R grows (from its top-left) to the size of the text drawn with DrawFormat.
void MeasureTextRect(TCanvas& Canvas, const std::string& S, TRect& R, unsigned DrawFormat);
// The longest beginning of S that fits Width with "..." behind it; S itself
// when all of it fits with the ellipsis width added. EllipsisWidth 0 measures "...".
std::string ShortenTextToWidth(TCanvas& Canvas, const std::string& S, int Width, int EllipsisWidth = 0);
// S broken into lines (joined by LF) that fit the width of Bounds; a word
// wider than that is cut. Right to left, lines fill from the end of the text.
std::string WrapCaptionLines(TCanvas& Canvas, const std::string& S, const TRect& Bounds, bool RightToLeft,
                             unsigned DrawFormat);

// Row `Row` of 32-bit pixels of that size; Height > 0 is stored bottom-up.
uint8_t* GetScanLineAddress(uint8_t* Bits, int Width, int Height, int Row);
// The pixels of a 32-bit bitmap (rows top-down, so Height comes back
// negative). Raises EAssertionFailed without a bitmap or for another depth.
uint8_t* GetBitmapBits(TBitmap* Bitmap, int& Width, int& Height);

// Blending of Count pixels (all four bytes alike) in 16-bit arithmetic:
// D' = (D * (256 - A) + S * A) >> 8, then Bias added with saturation.
void BlendLineConstantAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int ConstantAlpha,
                            int Bias);
void BlendLinePixelAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int Bias);
void BlendLineMasterAlpha(const uint8_t* Source, uint8_t* Destination, int Count, int ConstantAlpha,
                          int Bias);
void BlendLineMasterAlphaColor(uint8_t* Destination, int Count, int ConstantAlpha, TColor Color);
// Kept for the callers' order of steps; the rows need no processor state cleared here.
inline void EndMmxBlending() {}
// Blends R of Source onto Destination at Target (modes 0-2), or R of
// Destination toward the colour passed in Bias (brmUniformColor; Source may
// be null). Rows outside either bitmap are left out. The destination's
// alpha stays: our surfaces are opaque, a changed alpha would show through.
void BlendBitmapRect(TBitmap* Source, TBitmap* Destination, TRect R, TPoint Target, TBlendRectMode Mode,
                     int ConstantAlpha, int Bias);
uint32_t ColorToBlendValue(TColor Color);
void StretchBitmapToCanvas(TCanvas& Canvas, const TRect& R, const TBitmap& Bitmap);
bool CpuSupportsMmx();
// Rectangles for moving a drag image's saved background by (DeltaX, DeltaY);
// the strips hold (X, Y, width, height). Outputs a case has no use for stay.
void ComputeDragMoveRects(int Width, int Height, int DeltaX, int DeltaY, TRect& Clip, TRect& Scroll,
                          TRect& StripA, TRect& StripB, TRect& StripC, TRect& StripD);
void DrawImageGrayed(const TCustomImageList& ImageList, TCanvas& Canvas, int X, int Y, int Index);
// The image mixed half and half with BlendColor (selected or ghosted looks).
void DrawImageBlended(const TCustomImageList& ImageList, TCanvas& Canvas, int X, int Y, int Index, TColor BlendColor,
                      bool Enabled);
void DrawImageState(const TCustomImageList& ImageList, int Index, TCanvas& Canvas, int X, int Y,
                    unsigned Style, bool Enabled);
