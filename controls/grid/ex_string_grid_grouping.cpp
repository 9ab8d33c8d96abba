// Grouping by a column's values: the work is TGridGrouper's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_grouper.h"

void TExStringGrid::Group(int Colindex) { TGridGrouper(*this).Group(Colindex); }

void TExStringGrid::UnGroup() { TGridGrouper(*this).UnGroup(); }

void TExStringGrid::SetGroupColumn(int Value) {
  if (Value == -1) UnGroup();
  else if (Value > 0) Group(Value);
}

void TExStringGrid::SubGroup(int Colindex) { TGridGrouper(*this).SubGroup(Colindex); }

void TExStringGrid::SubUnGroup(int Colindex) { TGridGrouper(*this).SubUnGroup(Colindex); }

double TExStringGrid::DoGroupCalc(int ACol, int FromRow, int ToRow) {
  double Res = 0;
  if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

void TExStringGrid::GroupCalc(int Colindex, int method) { TGridGrouper(*this).GroupCalc(Colindex, method); }

void TExStringGrid::GroupCalcWithFooter(int Colindex, int method) {
  TGridGrouper(*this).GroupCalcWithFooter(Colindex, method);
}

TGroupCheckNote TExStringGrid::NoteGroupCheck(int ARow) { return TGridGrouper(*this).NoteGroupCheck(ARow); }

void TExStringGrid::FollowGroupCheck(int ACol, int ARow, const TGroupCheckNote& Note, bool NewState) {
  TGridGrouper(*this).FollowGroupCheck(ACol, ARow, Note, NewState);
}

void TExStringGrid::SortGroups(bool Indexed) { TGridGrouper(*this).SortGroups(Indexed); }
