#pragma once
// Column and row statistics of a grid: the grid says how its cells are read
// (hidden rows, nodes and summaries, merged cells), the line calculation
// applies the rules. The grid keeps the Column*/Row* members and the
// calculation events as its public face, each one statistic over the line
// this class reads.
#include <functional>

class TExStringGrid;
class TLineCalc;

class TGridStatistics {
 public:
  using TStat = std::function<double(const TLineCalc&, int From, int To)>;
  explicit TGridStatistics(TExStringGrid& g) : G(g) {}
  // One statistic over column ACol (real) from FromRow to ToRow (either -1:
  // the normal rows above the fixed footers), with the export progress
  // around it; a range beyond the last displayed row reads the hidden rows too.
  double Column(int ACol, int FromRow, int ToRow, const TStat& Stat);
  // The cells of row ARow as a line to calculate over.
  TLineCalc Row(int ARow);

 private:
  TExStringGrid& G;
};
