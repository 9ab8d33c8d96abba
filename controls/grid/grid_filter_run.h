#pragma once
// Filtering a grid: each row is matched against the filter conditions (and
// OnCustomFilter), and the failing rows are hidden as one level per
// application; removing a level brings its rows back. The grid keeps the
// filter, its settings and events as its public face; this class does the work.
#include <string>

class TExStringGrid;

class TGridFilterRun {
 public:
  explicit TGridFilterRun(TExStringGrid& g) : G(g) {}
  // The grid's own row test (MatchFilter may be overridden; the runs ask it).
  bool RowMatches(int ARow);
  void ApplyFilter();
  bool RemoveLastFilter();
  void RemoveAllFilters();
  void SetFilterActive(bool Value);
  // Search as you type over a column (-1: whole rows).
  void NarrowDown(const std::string& ACondition, int AColumn);

 private:
  TExStringGrid& G;
};
