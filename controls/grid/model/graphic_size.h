#pragma once
// How much room a cell's graphic takes: on the screen (auto-sizing, hit
// tests) and on paper. The grid hands in what it knows of the cell; the
// rules per graphic kind live here.
#include <functional>
#include <string>

#include "controls/grid/model/cell_graphic.h"
#include "platform/gfx/geometry.h"

class TCustomImageList;

// A user object shown in a cell that tells its own size.
class IInterfacedCellContent {
 public:
  virtual ~IInterfacedCellContent() = default;
  virtual int ContentWidth() const = 0;
  virtual int ContentHeight() const = 0;
};

struct TGraphicSizeContext {
  bool HasText = false;
  TPoint CellSize;  // the whole merged range
  TPoint RectSize;  // the cell's client rectangle
  int HorzMargin = 0, VertMargin = 0;
  int CheckSize = 15, RadioSize = 10;
  const TCustomImageList* Images = nullptr;
  // Measures in the canvas font; SetGridFont switches the canvas to the grid's font.
  std::function<int(const std::string&)> TextWidth;
  std::function<int(const std::string&)> TextHeight;
  std::function<void()> SetGridFont;
};

// Drawn size of a picture in an area cw x rh, by the graphic's stretch mode
// (in CellAngle) and padding (in CellIndex); (0, 0) for other kinds.
TPoint PictureSize(const TCellGraphic& g, int cw, int rh);
// Size on the screen; ExtraHeight is kept free of a picture's height.
TPoint GraphicScreenSize(const TCellGraphic& g, const TGraphicSizeContext& c, int ExtraHeight);
// Size for printing, for a cell of CellWidth x CellHeight printer pixels.
TPoint GraphicPrintSize(const TCellGraphic& g, const TGraphicSizeContext& c, int CellWidth, int CellHeight,
                        double ScaleFactor, int ColWidth, int RowHeight, int YOffset);
