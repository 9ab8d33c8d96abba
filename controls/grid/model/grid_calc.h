#pragma once
// Statistics over a run of cells of one column or one row: sum, average,
// minimum, maximum, population standard deviation and distinct texts. The
// grid hands in how a cell is read; the rules of which cells count, how
// texts that are not numbers are treated and what is divided by live here.
#include <functional>
#include <string>

struct TCalcSource {
  // The cell's number; throws EGridError for a text that is not a number.
  std::function<double(int)> Value;
  // Whether the cell takes part in sums and comparisons.
  std::function<bool(int)> Counts;
  // The cell's text, for the distinct count.
  std::function<std::string(int)> Text;
  // The plain reading of the starting value and of the spread (Value when unset).
  std::function<double(int)> Plain;
  // Progress hook: (5, index) per cell read.
  std::function<void(int, int)> Progress;
};

class TLineCalc {
 public:
  explicit TLineCalc(TCalcSource source) : FSource(std::move(source)) {}
  // Failed reads are left out; 0 for an empty range.
  double Sum(int From, int To) const;
  // Sum divided by every index of the range (0 for an empty range).
  double Avg(int From, int To) const;
  // Starts from the first index's value, read unguarded; counted cells
  // below (above) it replace it.
  double Min(int From, int To) const { return Extreme(From, To, false); }
  double Max(int From, int To) const { return Extreme(From, To, true); }
  // Divides by n, reads every index unguarded; 0 for an empty range.
  double StdDev(int From, int To) const;
  // Texts counted once without regard to case; an empty text counts.
  double Distinct(int From, int To) const;

 private:
  double Extreme(int From, int To, bool Largest) const;
  double PlainValue(int i) const { return FSource.Plain ? FSource.Plain(i) : FSource.Value(i); }
  void Progress(int i) const {
    if (FSource.Progress) FSource.Progress(5, i);
  }
  TCalcSource FSource;
};
