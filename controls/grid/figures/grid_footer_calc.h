#pragma once
// The figures of the floating footer's fixed last row: each footer cell's
// calculation (sum, average, count, minimum, maximum, distinct values,
// standard deviation, or the application's own) over the rows above it.
class TExStringGrid;

class TGridFooterCalc {
 public:
  explicit TGridFooterCalc(TExStringGrid& g) : G(g) {}
  // Real column ACol, or every column for -1.
  void CalcFooter(int ACol);
  // Column c of footer row F; E hidden rows take part.
  void CalcCell(int c, int F, int E);

 private:
  TExStringGrid& G;
};
