#pragma once
// The graphic object of a cell: its size and place in the cell (which also
// decides the room the text keeps) and its drawing, for each of the kinds.
// The grid hands over what the graphic needs of the cell; the painter knows
// nothing of the grid.
#include <string>
#include <vector>

#include "controls/drawing/theme_services.h"
#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/painting/control_look.h"
#include "controls/grid/painting/drawing_routines.h"
#include "controls/grid/painting/glyph_painter.h"
#include "platform/gfx/image_list.h"

// A cell object that draws itself (the object of an interfaced cell).
class ICellGraphicObject {
 public:
  virtual ~ICellGraphicObject() = default;
  virtual void Draw(TCanvas& Canvas, const TRect& R, bool Selected, int ACol, int ARow) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Drawn before the text, as the cell's background.
  virtual bool IsBackground() const = 0;
};

struct TGraphicLayout {
  int W = 0, H = 0;
  TCellHAlign HAlign = haLeft;
  TCellVAlign VAlign = vaTop;
  bool ShowText = true;
};

// What the graphic needs of its cell.
struct TGraphicCell {
  int Col = 0, Row = 0;        // real column, row
  TRect CellRect;              // the whole cell, for the button's offset
  bool Mirrored = false;       // columns right to left: placed as left to right, then mirrored in the cell
  TAlignment HA = taLeftJustify;
  TVAlignment VA = vtaTop, GridVAlign = vtaTop;
  TGridCoord XYOffset{2, 2};
  int TextWidth = 0;           // measured width of the text drawn
  bool Editable = true;
  bool DataChecked = false;    // cell text equals the check-true text
  std::string Text;
  int IntValue = 0;
  double FloatValue = 0;
  const TCustomImageList* Images = nullptr;
  const std::vector<std::string>* RadioItems = nullptr;
  bool Selected = false;
  TColor SelectedTextColor = clNone;
  TColor Background = clWhite;  // behind node buttons
  TColor GridColor = clWhite;
  bool HoverButton = false;
  int ButtonStyle = 0;         // 0 themed, 1 classic, 2 flat, 3 colour tones
  TColorTones Tones;
  const TStyledProgress* Progress = nullptr;
  const TSortGlyphs* Sort = nullptr;  // rotated header of the sorted column
  bool Printing = false;       // check boxes as plain framed controls
};

class TGraphicPainter {
 public:
  TGraphicPainter(TCanvas& Canvas, const TControlLook& Look) : cv(Canvas), FLook(Look) {}

  // Size, alignment and whether the text shows; images may be nil.
  static TGraphicLayout Layout(const TCellGraphic& g, const TControlLook& look, const TCustomImageList* images,
                               TGridCoord cellSize, TGridCoord xyOffset);
  // Draws into R and leaves in R the graphic's own rectangle. A button's
  // CellValue takes its offset in the cell.
  void Draw(TRect& R, TCellGraphic& g, const TGraphicLayout& lay, const TGraphicCell& c);

 private:
  void Node(TRect R, const TCellGraphic& g, const TGraphicCell& c);
  void Button(const TRect& R, TCellGraphic& g, const TGraphicCell& c, int x, int y, int w, int h);
  void Rotated(const TRect& R, const TCellGraphic& g, const TGraphicCell& c);
  TCanvas& cv;
  const TControlLook& FLook;
};

// Where text turned by Angle degrees starts in Rect (device units, y growing
// downwards): Left and Top move there by the alignments (0 left, 1 right,
// 2 centre; 0 top, 1 centre, 2 bottom). dx, sx, cy and sy are the turned
// extents |cos a * w|, |sin a * w|, |cos a * h| and |sin a * h|.
void RotatedTextOrigin(TRect& Rect, int HAlign, int VAlign, int Angle, int dx, int sx, int cy, int sy);
// The same for text of Extent (measured with one "w" more) in a cell: the
// rectangle first shrinks by 2 on every side.
void PlaceRotatedText(TRect& Rect, int Angle, TSize Extent, TAlignment HA, TVAlignment VA);
int ClampPercent(int X);
