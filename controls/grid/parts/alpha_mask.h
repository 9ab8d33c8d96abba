#pragma once
// The glow pictures of the grid's focus window: a 32-bit bitmap with
// per-pixel alpha made from a 24-bit picture and a mask, and the mask
// routines (a rounded rectangle, and a blur made for such masks).
#include <stdexcept>

#include "platform/gfx/graphics.h"

class TGridAlphaMask : public TBitmap {
 public:
  TGridAlphaMask();
  int Opacity() const { return FOpacity; }
  void SetOpacity(int v) { FOpacity = v; }
  // From another mask: its opacity and, row by row, as many of its pixels as
  // this bitmap's width takes (this bitmap keeps its size).
  void Assign(const TGridAlphaMask& Source);
  // Any other picture is copied whole. Either way the pixels are 32-bit afterwards.
  void Assign(const TBitmap& Source);
  // Each pixel of the 24-bit Bitmap, weighted by the red channel of the mask
  // pixel, becomes a premultiplied pixel with that alpha. Nothing happens
  // for a Bitmap that is not 24-bit. Color is not used.
  void MergeMask(const TBitmap& Mask, const TBitmap& Bitmap, TColor Color);

 private:
  int FOpacity = 255;
};

// Bitmap becomes a 24-bit black picture of Width by Height with a white
// rounded rectangle (filled when LineWidth < 1, else its outline LineWidth
// pixels wide) of Corner by Corner corners, blurred when Blur > 0.
void MakeRoundRectMask(TBitmap& Bitmap, int Width, int Height, double Blur, int Corner, int LineWidth);

class EBlurError : public std::runtime_error {
 public:
  EBlurError() : std::runtime_error("Blur only works for 24-bit bitmaps") {}
};

// A Gaussian blur for masks whose middle rows and columns are alike (those
// rows and columns are copied from row and column 15). Raises EBlurError,
// before changing anything, for a bitmap that is not 24-bit.
void BlurMaskBitmap(TBitmap& Bitmap, double Radius);
