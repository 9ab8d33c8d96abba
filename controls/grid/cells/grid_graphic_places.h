#pragma once
// Where a cell's graphic sits and how large it is: on screen, in print, the
// rectangle of a placed graphic and of the expand button, the image it
// refers to and whether the cell carries the sort indicator. The grid keeps
// the query members as its public face; this class does the work.
#include <cstdint>

#include "platform/gfx/geometry.h"

class TExStringGrid;
class TCanvas;
struct TGraphicSizeContext;

class TGridGraphicPlaces {
 public:
  explicit TGridGraphicPlaces(TExStringGrid& g) : G(g) {}
  // (0, 0) for a cell without a graphic.
  TPoint ScreenSize(int ACol, int ARow, int ExtraHeight);
  TPoint PrintSize(int ACol, int ARow, int CellWidth, int CellHeight, double ScaleFactor);
  // ACol displayed; empty without a graphic.
  TRect GraphicRect(int ACol, int ARow);
  TRect ExpandButtonRect(int ACol, int ARow);
  // The bitmap's address, the image index, or -1.
  intptr_t ImageRef(int ACol, int ARow);
  bool IsSortIndicatorCell(int ACol, int ARow);

 private:
  TGraphicSizeContext SizeContext(TCanvas& cv, int ACol, int ARow);
  TExStringGrid& G;
};
