// Column and row statistics: each member is one statistic over the line
// TGridStatistics reads; the custom calculation is the event's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/figures/grid_statistics.h"
#include "controls/grid/model/grid_calc.h"

// Each Column member passes TGridStatistics a lambda that picks one TLineCalc statistic.
// TGridStatistics applies it to rows FromRow through ToRow of ACol, so adding a new column
// statistic needs only a new lambda.
double TExStringGrid::ColumnSum(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.Sum(f, t); });
}
double TExStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.Avg(f, t); });
}
double TExStringGrid::ColumnMin(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.Min(f, t); });
}
double TExStringGrid::ColumnMax(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.Max(f, t); });
}
double TExStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.StdDev(f, t); });
}
double TExStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).Column(ACol, FromRow, ToRow,
                                       [](const TLineCalc& c, int f, int t) { return c.Distinct(f, t); });
}

// The result stays 0 when no OnColumnCalc handler is set. Otherwise the handler writes its value
// into res, which is returned unchanged.
double TExStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow) {
  double res = 0;
  if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, res);
  return res;
}

// Row statistics need no lambda. They ask the TLineCalc that TGridStatistics builds for ARow
// directly, over the columns FromCol through ToCol.
double TExStringGrid::RowSum(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).Row(ARow).Sum(FromCol, ToCol);
}
double TExStringGrid::RowAvg(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).Row(ARow).Avg(FromCol, ToCol);
}
double TExStringGrid::RowMin(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).Row(ARow).Min(FromCol, ToCol);
}
double TExStringGrid::RowMax(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).Row(ARow).Max(FromCol, ToCol);
}
