// Small measures the display, the text exports and printing share: the widest
// text line of a column, the origin of turned text, the window area of a
// range of cells.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/graphic_painter.h"
#include "controls/grid/structure/grid_sizer.h"

int TExStringGrid::MaxColumnChars(int ACol) { return TGridSizer(*this).MaxColumnChars(ACol); }

void TExStringGrid::PlaceRotatedText(TRect& Rect, int Angle, const std::string& Text, TAlignment HAlign,
                                     TVAlignment VAlign) {
  ::PlaceRotatedText(Rect, Angle, Canvas().TextExtent(Text + "w"), HAlign, VAlign);
}

void TExStringGrid::InvalidateCellRange(const TRect& Cells) {
  const TRect a = CellRect(Cells.Left, Cells.Top), b = CellRect(Cells.Right, Cells.Bottom);
  InvalidateRect(TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                       std::max(a.Bottom, b.Bottom)});
}
