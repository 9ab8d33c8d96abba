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
// With Ellipsis a line cut at the cell's side ends in "..." where the text is
// on one line or wrapped.
struct TCellLook {
  TBrush Brush;
  TColor ColorTo = clNone, MirrorColor = clNone, MirrorColorTo = clNone;
  TFont Font;
  TAlignment HAlign = taLeftJustify;
  TVAlignment VAlign = vtaTop;
  bool WordWrap = true;
  bool Ellipsis = false;
  TCellGradientDirection Gradient = GradientVertical;
};

// Looks whose fixed cells get the gradient face.
bool GradientLook(TGridLook l);

// The face of a fixed cell: a gradient with its mirror half and border
// (clNone: none); hot faces grow one pixel down.
struct TFixedFace {
  TColor From = clNone, To = clNone, MirrorFrom = clNone, MirrorTo = clNone, Border = clNone;
  bool Hot = false;
  // A drop-down button in the right 16 pixels, with its line in this colour.
  bool DropDown = false;
  TColor DropDownLine = clNone;
  bool DropDownLeft = false;  // mirrored columns: the button in the left 16 pixels
};

// Which sides of a cell are sides of the selection.
struct TSelectionSides {
  bool Left = false, Top = false, Right = false, Bottom = false;
  bool Resizer = false;  // the selection's bottom-right cell
  bool ResizerLeft = false;  // the grip at the bottom-left (mirrored columns)
};

class TCellPainter {
 public:
  TCellPainter(TCanvas& Canvas, const TControlLook& Controls) : cv(Canvas), FControls(Controls) {}

  // The text in tr with the look's alignment and word wrap, in the canvas font.
  void Text(const std::string& text, TRect tr, const TCellLook& look);
  // The sides of sides in the pen, placed against the grid lines drawn.
  void Borders(const TRect& r, TCellBorders sides, const TPen& pen, bool vertLines, bool horzLines, int lineWidth);
  // With a pen per side (left, top, right, bottom); pen sets the line spacing.
  void Borders(const TRect& r, TCellBorders sides, const TPen& pen, const TPen (&sidePens)[4], bool vertLines,
               bool horzLines, int lineWidth);
  // Draws the face; r loses the drop-down button's 16 pixels.
  void FixedFace(TRect& r, const TFixedFace& face);
  // A held title with a drop-down button: the button's 16 pixels in their own
  // face, the rest in another; r loses the button.
  void FixedFaceSplit(TRect& r, const TFixedFace& button, const TFixedFace& rest);
  // The frame of the selection on the sides given, in color, two pixels wide.
  void SelectionFrame(const TRect& r, const TSelectionSides& sides, TColor color, int lineWidth);
  // Grey edges of a right fixed column of a flat grid.
  void RightFixedEdges(const TRect& r, bool fixedHorzLine, bool fixedVertLine);
  // The raised edges of a fixed cell in the classic, XP and soft looks;
  // mirrored: the classic edges' light and dark sides swap.
  void FixedEdges(const TRect& r, TGridLook look, TColor fixedColor, bool fixedHorzLine, bool fixedVertLine,
                  bool mirrored = false);

 private:
  TCanvas& cv;
  const TControlLook& FControls;
};
