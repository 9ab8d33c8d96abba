#pragma once
// Draws the parts of one grid cell from a look record: the text, borders
// and the fixed-cell edges. It knows nothing of the grid; the grid works out
// the look and calls it.
#include <functional>
#include <string>

#include "controls/grid/model/grid_types.h"
#include "controls/grid/painting/control_look.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

// How one cell looks: brush and gradient colours, font, alignment, word wrap.
struct TCellLook {
  TBrush Brush;
  TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
  TFont Font;
  TAlignment HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool WordWrap = true;
  TCellGradientDirection Gradient = GradientVertical;
};

// Looks whose fixed cells get the gradient face.
bool GradientLook(TGridLook l);

class TCellPainter {
 public:
  TCellPainter(TCanvas& Canvas, const TControlLook& Controls) : cv(Canvas), FControls(Controls) {}

  // The text in tr with the look's alignment and word wrap, in the canvas font.
  void Text(const std::string& text, TRect tr, const TCellLook& look);
  // The sides of sides in the pen, placed against the grid lines drawn.
  void Borders(const TRect& r, TCellBorders sides, const TPen& pen, bool vertLines, bool horzLines, int lineWidth);
  // The raised edges of a fixed cell in the classic, XP and soft looks.
  void FixedEdges(const TRect& r, TGridLook look, TColor fixedColor, bool fixedHorzLine, bool fixedVertLine);

 private:
  TCanvas& cv;
  const TControlLook& FControls;
};
