// Column and row statistics: the grid says how its cells are read, the
// line calculation applies the rules.
#include "controls/grid/figures/grid_statistics.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_calc.h"

double TGridStatistics::Column(int ACol, int FromRow, int ToRow, const TStat& Stat) {
  TExStringGrid& g = G;
  if (FromRow == -1 || ToRow == -1) {
    FromRow = g.FixedRows();
    ToRow = g.RowCount() - g.FixedFooters() - 1;
  }
  // A range beyond the last displayed normal row reads the real rows, hidden ones included.
  const bool hidden = ToRow > (g.FloatingFooter.Visible ? g.RowCount() - 2 : g.RowCount() - 1);
  TCalcSource src;
  src.Value = [&g, ACol, hidden](int r) { return hidden ? g.AllFloats(ACol, r) : g.Floats(ACol, r); };
  src.Plain = [&g, ACol](int r) { return g.Floats(ACol, r); };
  src.Text = [&g, ACol](int r) { return g.Cells(ACol, r); };
  src.Counts = [&g, ACol, hidden](int r) {
    const int d = hidden ? g.DisplRowIndex(r) : r;
    const bool base = d < 0 || d >= g.RowCount() || g.IsBaseCell(ACol, d);
    return base && (!(g.IsNode(d) || g.IsSummary(d)) || g.IsHiddenRow(r) || g.GroupColumn == -1);
  };
  src.Progress = [&g](int state, int r) { g.ExportNotification(state, r); };
  g.ExportNotification(0, FromRow);
  const double v = Stat(TLineCalc(std::move(src)), FromRow, ToRow);
  g.ExportNotification(2, -1);
  return v;
}

TLineCalc TGridStatistics::Row(int ARow) {
  TExStringGrid& g = G;
  TCalcSource src;
  src.Value = [&g, ARow](int c) { return g.Floats(c, ARow); };
  src.Text = [&g, ARow](int c) { return g.Cells(c, ARow); };
  src.Counts = [&g, ARow](int c) { return g.IsBaseCell(c, ARow); };
  return TLineCalc(std::move(src));
}
