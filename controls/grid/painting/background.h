#pragma once
// The picture or gradient behind a grid's cells (the grid's BackGround
// settings) and the drawing of its part in one cell. Setters repaint the
// owner through OnChange.
#include <functional>

#include "controls/drawing/look_store.h"
#include "platform/gfx/graphics.h"

enum TBackGroundDisplay { bdTile, bdFixed, bdGradientHorz, bdGradientVert };
enum TBackGroundCells { bcNormal, bcFixed, bcAll };

class TBackGround : private TLookStore<TLookChange::Always> {
 public:
  TBackGround() = default;
  TBackGround(const TBackGround&) = delete;
  TBackGround& operator=(const TBackGround&) = delete;

  const TBitmap& Bitmap() const { return FBitmap; }
  void SetBitmap(const TBitmap& v) {
    FBitmap.Assign(v);
    Changed();
  }
  TBackGroundDisplay Display() const { return FDisplay; }
  void SetDisplay(TBackGroundDisplay v) { Store(FDisplay, v); }
  int Left() const { return FLeft; }
  void SetLeft(int v) { Store(FLeft, v); }
  int Top() const { return FTop; }
  void SetTop(int v) { Store(FTop, v); }
  TBackGroundCells Cells() const { return FCells; }
  void SetCells(TBackGroundCells v) { Store(FCells, v); }
  TColor Color() const { return FColor; }
  void SetColor(TColor v) { Store(FColor, v); }
  // clNone switches the gradient off.
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor v) { Store(FColorTo, v); }

  // Whether the cells setting takes a fixed (or a normal) cell.
  bool CoversCell(bool fixed) const { return FCells == bcAll || (FCells == bcFixed) == fixed; }
  bool IsGradient() const { return FDisplay == bdGradientHorz || FDisplay == bdGradientVert; }

  std::function<void()> OnChange;

 private:
  void Changed() override {
    if (OnChange) OnChange();
  }
  TBitmap FBitmap;
  TBackGroundDisplay FDisplay = bdTile;
  int FLeft = 0, FTop = 0;
  TBackGroundCells FCells = bcNormal;
  TColor FColor = clWindow, FColorTo = clBtnFace;
};

// The picture once at (Left, Top) of the client area, clipped to r.
void DrawCellBackgroundFixed(TCanvas& c, const TBackGround& b, const TRect& r);
// The picture tiled over r so that the tiles join across cells: (offsetX,
// offsetY) is where r lies in the whole grid's tiling.
void DrawCellBackgroundTiled(TCanvas& c, const TBackGround& b, const TRect& r, int offsetX, int offsetY);
// Gradient bands over r whose ends are the colours at r's edges along the
// whole control (extent: the control's width, or height for a vertical one).
void DrawCellBackgroundGradient(TCanvas& c, const TBackGround& b, const TRect& r, int extent);
