#pragma once
// The one-line text form of a grid's column layout, "count#widths#order#visible"
// ("4#64,64,64,64#0,1,2,3#1,1,1,1"), and the inverse of a column order.
#include <string>
#include <vector>

struct TColumnStates {
  int Count = 0;
  std::vector<int> Widths, Order;
  std::vector<bool> Visible;
};

std::string ColumnStatesText(const TColumnStates& s);
// False without "#"; a field entry that is not an integer raises
// std::invalid_argument (as far as the fields before it were read).
bool ParseColumnStates(const std::string& text, TColumnStates& s);
// For each column p from 0 to m-1, every position holding p, in order.
std::vector<int> InvertColumnOrder(const std::vector<int>& order, int m);
