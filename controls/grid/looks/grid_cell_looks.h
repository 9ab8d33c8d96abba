#pragma once
// How a cell of the grid looks: its font, brush and gradient colours,
// alignment and word wrap as the cell's properties, the fixed parts, bands,
// the look's faces, the selection and the events give them, and its text as
// the float format shows it. The grid keeps GetVisualProperties and its parts
// as its public face; this class does the work.
#include <string>

#include "controls/grid/model/base_grid.h"
#include "controls/grid/painting/cell_painter.h"
#include "controls/grid/painting/graphic_painter.h"

class TExStringGrid;

// The look record that painting and printing receive: the painter's look
// and whether the cell paints as selected, decided once by CellLook.
struct TGridCellLook : TCellLook {
  bool Selected = false;
};

class TGridCellLooks {
 public:
  explicit TGridCellLooks(TExStringGrid& g) : G(g) {}
  void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                           TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                           TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                           TCellGradientDirection& GD);
  void GetCellBrushAndFont(int ACol, int ARow, TGridDrawState& AState, bool Select, TBrush& ABrush,
                           TFont& AFont);
  void GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA);
  void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont, TBrush& ABrush);
  std::string GetFormattedCell(int ACol, int ARow);
  // The look record that painting and printing receive (ACol displayed); its
  // WordWrap comes in as the default. Selected is decided here, and only here:
  // the draw state's selected flag, or with goRowSelect a selected row's
  // scrolling cell. Never on paper.
  void CellLook(int ACol, int ARow, TGridDrawState& AState, bool Print, TGridCellLook& Look);
  // What the graphic painter needs of a cell (RCol real), on the screen and on
  // paper alike; the caller adds the cell's rectangle, text width and background.
  void GraphicCell(int RCol, int ARow, const TCellGraphic& g, const TGridCellLook& Look, TGraphicCell& c);

 private:
  // The selection's look on a cell the grid shows selected (ACol displayed, rc real).
  void ApplySelection(int ACol, int ARow, int rc, bool Select, bool Print, bool Fixed, bool Normal,
                      TGridDrawState& AState, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                      TColor& AMirrorColorTo, TFont& AFont);
  // The cell's own font settings over AFont.
  static void ApplyCellFont(const TCellProperties* p, TFont& AFont);
  TExStringGrid& G;
};
