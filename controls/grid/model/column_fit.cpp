/*
 * Fits column widths into a given room, gives the width a stretched column takes, and lists where
 * automatic numbers go.
 */
#include "controls/grid/model/column_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

bool SpreadColumnWidths(std::vector<int>& widths, int room, int lines) {
  const int s = std::accumulate(widths.begin(), widths.end(), 0);
  if (s == room || s <= 0) return false;
  const double f = double(room - lines) / s;
  int t = 0;
  for (int w : widths) t += int(std::nearbyint(w * f));
  // Scaling by t / s makes the widths sum to about t. For {50, 50} in room 201 with 1 for lines, f
  // = 2 and t = 200, giving widths 100 and 100; the one pixel left goes to the first widest
  // column, which becomes 101.
  for (int& w : widths) w = int(std::nearbyint(double(w) * t / s));
  int rest = room - std::accumulate(widths.begin(), widths.end(), 0);
  const int n = int(widths.size());
  if (n >= 2 && n < rest) {
    for (int& w : widths) w += rest / n;
    rest %= n;
  }
  *std::max_element(widths.begin(), widths.end()) += rest;
  return true;
}

int StretchedColumnWidth(int others, int clientWidth, bool scrolledLeft, int current, int defaultWidth) {
  if (others < clientWidth) return clientWidth - others - 1;
  return scrolledLeft ? defaultWidth : current;
}

std::vector<TAutoNumber> AutoNumbers(int first, int last, int start, int offset, TSortDirection dir) {
  std::vector<TAutoNumber> out;
  for (int a = first + start; a <= last; ++a) {
    const int v = a - first + 1 + offset;
    out.push_back({dir == sdAscending ? a : first + (last - a), v});
  }
  return out;
}
