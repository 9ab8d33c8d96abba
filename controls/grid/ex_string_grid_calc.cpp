// Column and row statistics: the grid's members forward to TGridStatistics;
// the custom calculation is the event's.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_statistics.h"

double TExStringGrid::ColumnSum(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnSum(ACol, FromRow, ToRow);
}
double TExStringGrid::ColumnAvg(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnAvg(ACol, FromRow, ToRow);
}
double TExStringGrid::ColumnMin(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnMin(ACol, FromRow, ToRow);
}
double TExStringGrid::ColumnMax(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnMax(ACol, FromRow, ToRow);
}
double TExStringGrid::ColumnStdDev(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnStdDev(ACol, FromRow, ToRow);
}
double TExStringGrid::ColumnDistinct(int ACol, int FromRow, int ToRow) {
  return TGridStatistics(*this).ColumnDistinct(ACol, FromRow, ToRow);
}

double TExStringGrid::ColumnCustomCalc(int ACol, int FromRow, int ToRow) {
  double res = 0;
  if (OnColumnCalc) OnColumnCalc(this, ACol, FromRow, ToRow, res);
  return res;
}

double TExStringGrid::RowSum(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).RowSum(ARow, FromCol, ToCol);
}
double TExStringGrid::RowAvg(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).RowAvg(ARow, FromCol, ToCol);
}
double TExStringGrid::RowMin(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).RowMin(ARow, FromCol, ToCol);
}
double TExStringGrid::RowMax(int ARow, int FromCol, int ToCol) {
  return TGridStatistics(*this).RowMax(ARow, FromCol, ToCol);
}
