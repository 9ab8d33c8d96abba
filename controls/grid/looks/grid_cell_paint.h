#pragma once
// One cell's painting: the look worked out by the grid, the fixed-cell face,
// row indicator, list-view header and modified marker, the always-shown
// drop-down and spin buttons, the background, selection frame, filter
// button and text (plain, HTML or rich, with the sort indicator), borders and
// fixed edges, the cell's graphic and the focus rectangle. Drawing is the
// painters' (TCellPainter, TGraphicPainter); this class decides what they draw.
#include "controls/grid/looks/grid_cell_looks.h"
#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/painting/cell_painter.h"
#include "controls/grid/painting/graphic_painter.h"
#include "platform/grid/grid.h"

class TExStringGrid;

class TGridCellPaint {
 public:
  // ACol displayed; ARect as the base painter gives it.
  TGridCellPaint(TExStringGrid& g, TCanvas& cv, int ACol, int ARow, const TRect& ARect,
                 TGridDrawState AState);
  void Run();

 private:
  void FixedFace();
  void RowIndicator();
  void ListViewHeader();
  void ModifiedMarker();
  void AlwaysShownButtons();
  void Body();
  // The filter button of a column with a filter list; false for none.
  bool FilterButton();
  void Text(bool HasFilter);
  void PlainText(const std::string& text, TRect& tr, int graphicOffset, bool sortCell, int sortY);
  bool Mirrored() const;
  TRect Mirror(const TRect& r) const;
  TCellLook MirroredLook() const;
  void SortIndicator(int Y, int X);
  void Borders();
  void Graphic();
  void FocusRect();

  TExStringGrid& G;
  TCanvas& Cv;
  const int ACol, ARow, RCol;
  const TRect Clip;
  TRect R;
  TGridDrawState State;
  TGridCellLook Look;
  TGraphicLayout Lay;
  TCellGraphic* Gr = nullptr;
  TCellPainter Painter;
  TColor SavedBrush = clNone, SavedFont = clNone, UrlColor = clNone;
  bool Fixed = false;
  int IndicatorWidth = 0, TextWidth = 0;
};
