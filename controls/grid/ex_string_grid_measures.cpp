// Small measures the display, the text exports and printing share: the widest
// text line of a column, the origin of turned text, the window area of a
// range of cells.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/graphic_painter.h"

int TExStringGrid::MaxColumnChars(int ACol) {
  size_t most = 0;
  for (int r = 0; r < RowCount(); ++r) {
    const std::string t = DoSaveCell(ACol, r);
    // Lines end at CR; an LF after it belongs to the break.
    size_t start = 0;
    while (true) {
      const size_t p = t.find('\r', start);
      const std::string_view line =
          std::string_view(t).substr(start, p == std::string::npos ? std::string::npos : p - start);
      size_t n = 0;
      for (char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      most = std::max(most, n);
      if (p == std::string::npos || !Multilinecells) break;
      start = p + 1 + (p + 1 < t.size() && t[p + 1] == '\n');
    }
  }
  return int(most);
}

void TExStringGrid::PlaceRotatedText(TRect& Rect, int Angle, const std::string& Text, TAlignment HAlign,
                                     TVAlignment VAlign) {
  ::PlaceRotatedText(Rect, Angle, Canvas().TextExtent(Text + "w"), HAlign, VAlign);
}

void TExStringGrid::InvalidateCellRange(const TRect& Cells) {
  const TRect a = CellRect(Cells.Left, Cells.Top), b = CellRect(Cells.Right, Cells.Bottom);
  InvalidateRect(TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                       std::max(a.Bottom, b.Bottom)});
}
