#pragma once
// The values a column's filter drop-down offers: each distinct trimmed text
// of the normal rows (and of the hidden rows unless filtering narrows step
// by step), sorted, a text with a blank as a quoted condition, the clearing
// entry first; then OnGetColumnFilter may change the list. The grid keeps
// BuildFilterList and the list as its public face; this class does the work.
class TExStringGrid;

class TGridFilterList {
 public:
  explicit TGridFilterList(TExStringGrid& g) : G(g) {}
  // Fills the grid's filter list; whether it holds anything.
  bool Build(int ACol);
  // Whether the column has a filter list, leaving the grid's list (that of
  // an open drop-down) as it is.
  bool HasEntries(int ACol);

 private:
  TExStringGrid& G;
};
