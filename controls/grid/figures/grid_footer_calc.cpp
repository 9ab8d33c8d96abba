// The floating footer's figures.
#include "controls/grid/figures/grid_footer_calc.h"

#include "controls/grid/ex_string_grid.h"

// Recalculates only when the footer is shown in fixed-last-row style with calculation enabled. The
// footer row is the grid's last row, F = RowCount - 1.
void TGridFooterCalc::CalcFooter(int ACol) {
  const TFloatingFooter& ff = G.FloatingFooter;
  if (!ff.Visible || ff.FooterStyle != fsFixedLastRow || !ff.EnableCalculation) return;
  const int F = G.RowCount() - 1;
  if (F < 0) return;
  // When hidden rows count, E extends the range past the footer row by the number of hidden rows.
  const int E = ff.CalculateHiddenRows ? G.NumHiddenRows() : 0;
  const int from = ACol == -1 ? 0 : ACol, to = ACol == -1 ? G.AllColCount() - 1 : ACol;
  for (int c = from; c <= to; ++c) {
    if (!G.HasCellProperties(c, F)) continue;
    // Footers follow every cell change: a text that is not a number leaves
    // the figure as it was instead of failing the change.
    try {
      G.CalcFooterCell(c, F, E);
    } catch (const EGridError&) {
    }
  }
}

void TGridFooterCalc::CalcCell(int c, int F, int E) {
  // The rows run from the first normal row to F - 1 + E. For example, with RowCount 11, one fixed
  // row and two hidden rows, F = 10 and E = 2, giving rows 1 to 11 and a count of 10 - 1 + 2 = 11.
  const int last = F - 1 + E;
  const int first = G.FixedRows();
  switch (TColumnCalcType(G.GridObjects(c, F)->CalcType & 0x7F)) {
    case acSUM:
      G.SetFloats(c, F, G.ColumnSum(c, first, last));
      break;
    case acAVG:
      G.SetFloats(c, F, G.ColumnAvg(c, first, last));
      break;
    case acCOUNT:
      G.SetInts(c, F, F - first + E);
      break;
    case acMIN:
      G.SetFloats(c, F, G.ColumnMin(c, first, last));
      break;
    case acMAX:
      G.SetFloats(c, F, G.ColumnMax(c, first, last));
      break;
    case acDISTINCT:
      G.SetFloats(c, F, G.ColumnDistinct(c, first, last));
      break;
    case acSTDDEV:
      G.SetFloats(c, F, G.ColumnStdDev(c, first, last));
      break;
    case acCUSTOM: {
      std::string s;
      // The grid's handler comes first, then the footer's own. Either is passed the row F + E.
      if (G.OnCalcFooter) G.OnCalcFooter(&G, c, F + E, s);
      else if (G.FloatingFooter.OnCalcFooter) G.FloatingFooter.OnCalcFooter(&G, c, F + E, s);
      G.SetCells(c, F, s);
      break;
    }
    default:
      break;
  }
}
