#pragma once
// Find and replace over a grid's cells: the walk from a start cell through
// the area and in the direction the parameters give, the cell-text test, and
// going to the cell found. The grid keeps the find state (FindParams, the
// search cache, SearchCell) as its public face; this class does the work.
#include <string>

#include "controls/grid/model/find_match.h"
#include "platform/gfx/geometry.h"

class TExStringGrid;

class TGridFind {
 public:
  explicit TGridFind(TExStringGrid& g) : G(g) {}
  // The next matching cell after StartCell ((-1, -1): from the first corner);
  // (-1, -1) when none. Wide: the search came as wide text.
  TPoint Find(TPoint StartCell, const std::string& s, bool Wide, TFindParams P);
  // Replaces every occurrence in the matching cells; the number of cells changed.
  int Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams P);
  // Type-ahead: the first row whose sort column starts with s (upper-cased); -1 when none.
  int Search(const std::string& s);

 private:
  bool CellMatches(int C, int R, const std::string& search, const TFindParams& P);
  void GotoHit(TPoint hit, bool Wide, const TFindParams& P);
  TExStringGrid& G;
};
