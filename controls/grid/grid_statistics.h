#pragma once
// Column and row statistics of a grid: the grid says how its cells are read
// (hidden rows, nodes and summaries, merged cells), the line calculation
// applies the rules. The grid keeps the Column*/Row* members and the
// calculation events as its public face; this class does the work.
#include <functional>

class TExStringGrid;
class TLineCalc;

class TGridStatistics {
 public:
  explicit TGridStatistics(TExStringGrid& g) : G(g) {}
  // FromRow or ToRow -1: the normal rows above the fixed footers.
  double ColumnSum(int ACol, int FromRow, int ToRow);
  double ColumnAvg(int ACol, int FromRow, int ToRow);
  double ColumnMin(int ACol, int FromRow, int ToRow);
  double ColumnMax(int ACol, int FromRow, int ToRow);
  double ColumnStdDev(int ACol, int FromRow, int ToRow);
  double ColumnDistinct(int ACol, int FromRow, int ToRow);
  double RowSum(int ARow, int FromCol, int ToCol);
  double RowAvg(int ARow, int FromCol, int ToCol);
  double RowMin(int ARow, int FromCol, int ToCol);
  double RowMax(int ARow, int FromCol, int ToCol);

 private:
  using TStat = std::function<double(const TLineCalc&, int, int)>;
  // Runs one column statistic with the default range, hidden mode and the progress hook.
  double ColumnStat(int ACol, int FromRow, int ToRow, const TStat& stat);
  TLineCalc RowCalc(int ARow);
  TExStringGrid& G;
};
