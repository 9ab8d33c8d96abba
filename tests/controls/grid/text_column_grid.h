#pragma once
// A grid of one fixed row for row tests: column 0 numbers the rows, columns
// 1 and 2 hold the given texts.
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"

using Texts = std::vector<std::string>;

struct TextColumnGrid {
  TExStringGrid g;
  explicit TextColumnGrid(const Texts& col1, const Texts& col2 = {}) {
    g.SetColCount(3);
    g.SetRowCount(int(col1.size()) + 1);
    for (size_t i = 0; i < col1.size(); ++i) {
      g.SetCells(0, int(i) + 1, std::to_string(i + 1));
      g.SetCells(1, int(i) + 1, col1[i]);
      if (i < col2.size()) g.SetCells(2, int(i) + 1, col2[i]);
    }
  }
  Texts Column(int c) {
    Texts v;
    for (int r = 1; r < g.RowCount(); ++r) v.push_back(g.Cells(c, r));
    return v;
  }
};
