#pragma once
// What the print tests share: a small table and preview pages.
#include <string>

#include "controls/grid/ex_string_grid.h"

// A grid of `rows` rows (one fixed) and three columns: "r<row>c<col>".
inline void fillPrintGrid(TExStringGrid& g, int rows) {
  g.SetColCount(3);
  g.SetRowCount(rows);
  for (int c = 0; c < 3; ++c) g.SetCells(c, 0, "Head" + std::to_string(c));
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < 3; ++c) g.SetCells(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
}

// A4 at 96 pixels per inch, as a preview canvas.
inline TBitmap a4Page(bool landscape = false) { return landscape ? TBitmap(1123, 794) : TBitmap(794, 1123); }
