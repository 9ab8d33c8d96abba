#pragma once
// The drawing and text routines of the drop-down family: banded gradients,
// colour blending and scaling, framed gradient boxes, image-and-text drawing,
// text measuring and shortening, and the small text routines of the numeric
// edit types. Stateless; they draw on the caller's canvas.
//
// They sit in their own namespace: the table control has colour routines of
// the same names with other rules for clNone and rounding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/types.h"

namespace dropdown {

// Steps bands from FromColor, each one step nearer ToColor (the last is one
// step short of it); Horizontal: strips from left to right, else top to bottom.
void DrawGradientBands(TCanvas& Canvas, TColor FromColor, TColor ToColor, uint16_t Steps, TRect R,
                       bool Horizontal);
TColor BlendColors(TColor Color1, TColor Color2, int Percent);
TColor ScaleColorChannels(TColor Color, int DeltaRed, int DeltaGreen, int DeltaBlue);
void DrawGradientFrame(TCanvas* Canvas, TRect R, TColor Color, TColor ColorTo, TColor FrameColor,
                       int FrameWidth, bool Vertical);
void DrawImageText(TCanvas* Canvas, TRect R, const std::string& Text, int ImageIndex,
                   const TCustomImageList* Images);
void DrawTransparentBitmap(TCanvas& Canvas, const TBitmap& Bitmap, TColor Color, const TRect& R);
TSize GetTextSize(TCanvas& Canvas, const std::string& Text);
std::string FitTextToWidth(TCanvas& Canvas, const std::string& Text, int MaxWidth, bool Ellipsis);
// An HTML caption, drawn by the grid's HTML renderer when Draw; its size either way.
TSize DrawHTMLCaption(TCanvas& Canvas, const std::string& Text, TRect R, bool Draw,
                      const TCustomImageList* Images);

// 0 integer, 1 number with separators, 5 hexadecimal, 2 anything else.
int ClassifyEditText(const std::string& Text);
std::string RemoveThousandSeparators(const std::string& Text);
int HexDigitValue(char C);
int32_t HexToInt(const std::string& Text);
bool IsRangeSeparator(char C);
std::string MatchCaseText(const std::string& Text, bool KeepCase);
// Each word capitalised, the rest in lower case (the etMixedCase value).
std::string MixedCaseText(const std::string& Text);
// The locale's separators, read at each call.
std::string DropDownThousandSeparator();
std::string DropDownDecimalSeparator();
// Caret positions count UTF-16 units; texts are UTF-8.
int Units(const std::string& s);
// The byte offset of a caret position.
size_t ByteAt(const std::string& s, int units);
// A typed character as UTF-8.
std::string Utf8Char(TKeyChar c);

}  // namespace dropdown
