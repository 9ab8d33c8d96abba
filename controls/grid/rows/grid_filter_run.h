#pragma once
// Filtering a grid: each row is matched against the filter conditions (and
// OnCustomFilter), and the failing rows are hidden as one level per
// application; removing a level brings its rows back. The grid keeps the
// filter, its settings and events as its public face; the filter run, made
// once with the grid, keeps whether the filter is active.
#include <string>

class TExStringGrid;

// What the filter run needs of the grid beyond its public members.
class TGridFilterRunHost {
 public:
  // HideSelection put the selection aside (it comes back with UnHideSelection).
  virtual bool FilterRunSelectionHidden() const = 0;
  // A new filter leaves no selection to bring back.
  virtual void FilterRunForgetHiddenSelection() = 0;

 protected:
  ~TGridFilterRunHost() = default;
};

class TGridFilterRun {
 public:
  TGridFilterRun(TExStringGrid& g, TGridFilterRunHost& host) : G(g), H(host) {}
  TGridFilterRun(const TGridFilterRun&) = delete;
  TGridFilterRun& operator=(const TGridFilterRun&) = delete;
  // The grid's own row test (MatchFilter may be overridden; the runs ask it).
  bool RowMatches(int ARow);
  void ApplyFilter();
  bool RemoveLastFilter();
  void RemoveAllFilters();
  bool FilterActive() const { return FFilterActive; }
  void SetFilterActive(bool Value);
  // Search as you type over a column (-1: whole rows).
  void NarrowDown(const std::string& ACondition, int AColumn);

 private:
  TExStringGrid& G;
  TGridFilterRunHost& H;
  bool FFilterActive = false;
};
