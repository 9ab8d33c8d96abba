#pragma once
// Grouping of a grid by a column's values: a header row (an outline node)
// before every run of equal values, which column then leaves the grid;
// summary rows, a second level, per-group statistics, the check boxes of a
// group, and the sort inside the groups. The grid keeps the grouping state
// (GroupColumn, the saved column) as its public face; this class does the work.
#include "controls/grid/model/grouping.h"
#include "platform/gfx/graphics.h"

class TExStringGrid;

class TGridGrouper {
 public:
  explicit TGridGrouper(TExStringGrid& g) : G(g) {}
  void Group(int Colindex);
  void UnGroup();
  void SubGroup(int Colindex);
  void SubUnGroup(int Colindex);
  // The statistic (TGroupCalcMethod) into each expanded group's header or summary row.
  void GroupCalc(int Colindex, int method);
  // The same, and the floating footer's cell of the column computes it too.
  void GroupCalcWithFooter(int Colindex, int method);
  // With Grouping().AutoCheckGroup: a node's box sets its rows' boxes, a
  // row's box sets the node's three-state box.
  TGroupCheckNote NoteGroupCheck(int ARow);
  void FollowGroupCheck(int ACol, int ARow, const TGroupCheckNote& Note, bool NewState);
  void SortGroups(bool Indexed);

 private:
  void HeaderLook(int ARow);
  void SummaryLook(int ARow);
  void ResetGroupRowLook(int ARow, TColor From, TColor To);
  void SaveGroupColumn(int Colindex);
  TExStringGrid& G;
};
