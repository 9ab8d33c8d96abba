// Grouping by a column's values: the work and its state are TGridGrouper's.
#include "controls/grid/ex_string_grid.h"

void TExStringGrid::Group(int Colindex) { FGrouper.Group(Colindex); }

void TExStringGrid::UnGroup() { FGrouper.UnGroup(); }

// A value of -1 ungroups and a positive value groups by that column; 0 and other negative values
// do nothing.
void TExStringGrid::SetGroupColumn(int Value) {
  if (Value == -1) UnGroup();
  else if (Value > 0) Group(Value);
}

void TExStringGrid::SubGroup(int Colindex) { FGrouper.SubGroup(Colindex); }

void TExStringGrid::SubUnGroup(int Colindex) { FGrouper.SubUnGroup(Colindex); }

// Res starts at 0, so with no OnGroupCalc handler the result is 0; a handler writes its value
// through the reference.
double TExStringGrid::DoGroupCalc(int ACol, int FromRow, int ToRow) {
  double Res = 0;
  if (OnGroupCalc) OnGroupCalc(this, ACol, FromRow, ToRow, Res);
  return Res;
}

void TExStringGrid::GroupCalc(int Colindex, int method) { FGrouper.GroupCalc(Colindex, method); }

// Non-indexed ranges sort by SortSettings.Column, so that column must be set before calling.
void TExStringGrid::GrouperSortRange(int Lo, int Hi, bool Indexed) {
  if (Indexed) SortRangeIndexed(Lo, Hi);
  else SortRange(SortSettings.Column, Lo, Hi);
}
