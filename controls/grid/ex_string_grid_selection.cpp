// The repaint requests forward to TGridRepainter; the selection members are
// in grid_selection.cpp.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/looks/grid_repaint.h"

void TExStringGrid::RepaintRow(int ARow) { TGridRepainter(*this).RepaintRow(ARow); }
void TExStringGrid::RepaintCol(int ACol) { TGridRepainter(*this).RepaintCol(ACol); }
void TExStringGrid::RepaintRect(const TGridRect& r) { TGridRepainter(*this).RepaintRect(r); }

bool TExStringGrid::RowModified(int ARow) const { return FModifiedRows.IsSet(ARow); }

// Rows never marked disabled count as enabled, so an empty set enables every row.
bool TExStringGrid::RowEnabled(int ARow) const { return !FDisabledRows.IsSet(ARow); }

int TExStringGrid::ModifiedRowCount() const { return FModifiedRows.CountSet(); }

void TExStringGrid::GotoCell(int ACol, int ARow) {
  SetRow(ARow);
  SetCol(ACol);
}

// FocusCell replaces the selection with the single cell, instead of moving Row and then Col one
// after the other as GotoCell does.
void TExStringGrid::FocusCell(int ACol, int ARow) { SetSelection({ACol, ARow, ACol, ARow}); }
