#pragma once
// Grouping of a grid by a column's values: a header row (an outline node)
// before every run of equal values, which column then leaves the grid;
// summary rows, a second level, per-group statistics, the check boxes of a
// group, and the sort inside the groups. The grid keeps GroupColumn and the
// grouping settings as its public face; the grouper, made once with the grid,
// keeps what it needs to give the grouped column back.
#include <functional>
#include <string>

#include "controls/grid/model/grouping.h"
#include "platform/gfx/graphics.h"

class TExStringGrid;
class TCellGraphic;

// What the grouper needs of the grid beyond its public members.
class TGridGrouperHost {
 public:
  // The node graphic of a displayed row, nil for other rows; a sub-group's
  // node keeps its column in it.
  virtual TCellGraphic* GrouperNodeGraphic(int ARow) = 0;
  // Runs Body with the sort's spare rows in place; inside it the displayed
  // rows Lo..Hi sort by the sort column, or by the sort indexes when Indexed.
  virtual void GrouperWithSpareRows(const std::function<void()>& Body) = 0;
  virtual void GrouperSortRange(int Lo, int Hi, bool Indexed) = 0;

 protected:
  ~TGridGrouperHost() = default;
};

class TGridGrouper {
 public:
  TGridGrouper(TExStringGrid& g, TGridGrouperHost& host) : G(g), H(host) {}
  TGridGrouper(const TGridGrouper&) = delete;
  TGridGrouper& operator=(const TGridGrouper&) = delete;
  void Group(int Colindex);
  void UnGroup();
  void SubGroup(int Colindex);
  void SubUnGroup(int Colindex);
  // A grouping or ungrouping is running.
  bool IsGrouping() const { return FIsGrouping; }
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
  TGridGrouperHost& H;
  // The grouped column's width, title and footer, given back on ungrouping.
  std::string FGroupCaption, FGroupFooter;
  int FGroupWidth = 0;
  bool FIsGrouping = false;
};
