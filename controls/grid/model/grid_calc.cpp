/*
 * Runs one statistic over indices From..To of a source the grid supplies; Sum and Extreme skip
 * cells the source does not count and any read that throws EGridError, reporting each read to
 * Progress.
 */
#include "controls/grid/model/grid_calc.h"

#include <cmath>
#include <set>

#include "controls/grid/model/grid_error.h"
#include "platform/core/text.h"

double TLineCalc::Sum(int From, int To) const {
  double sum = 0;
  for (int i = From; i <= To; ++i) {
    if (!FSource.Counts(i)) continue;
    Progress(i);
    try {
      sum += FSource.Value(i);
    } catch (const EGridError&) {
      // a text that is not a number adds nothing
    }
  }
  return sum;
}

double TLineCalc::Avg(int From, int To) const {
  const int n = To - From + 1;
  // Every index divides, counted or not: a sum of 10 over 0..4 gives 2.
  return n <= 0 ? 0 : Sum(From, To) / n;
}

double TLineCalc::Extreme(int From, int To, bool Largest) const {
  // Read outside the try, so an exception here reaches the caller.
  double m = PlainValue(From);
  for (int i = From; i <= To; ++i) {
    if (!FSource.Counts(i)) continue;
    Progress(i);
    try {
      const double v = FSource.Value(i);
      if (Largest ? v > m : v < m) m = v;
    } catch (const EGridError&) {
    }
  }
  return m;
}

double TLineCalc::StdDev(int From, int To) const {
  const int n = To - From + 1;
  // An empty range has no spread.
  if (n <= 0) return 0;
  const double a = Avg(From, To);
  double s = 0;
  for (int i = From; i <= To; ++i) {
    // Every index, counted or not.
    const double d = PlainValue(i) - a;
    s += d * d;
  }
  return std::sqrt(s / n);
}

double TLineCalc::Distinct(int From, int To) const {
  std::set<std::string> seen;
  for (int i = From; i <= To; ++i) seen.insert(AnsiUpperCase(FSource.Text(i)));
  return double(seen.size());
}
