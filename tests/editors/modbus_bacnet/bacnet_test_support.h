#pragma once
// What the BACnet window tests share: a modal show that runs the test's
// steps, rows typed in by code, and clicks in the middle of a cell.
#include <functional>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"

// Shows `form` modally, runs `act` in it, and closes it with Cancel unless it
// set its own result.
inline int Show_With(TForm& form, const std::function<void()>& act) {
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    act();
    return mrCancel;
  });
  return form.ShowModal();
}

// Cells 1, 2, ... of row `r`.
inline void Fill_Row(TExColumnGrid* g, int r, const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) g->SetCells(int(c) + 1, r, cells[c]);
}

// The middle of the cell of real column `col`.
inline TPoint Cell_Centre(TExColumnGrid* g, int col, int row) {
  const TRect r = g->CellRect(g->DisplColIndex(col), row);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}
inline void Click_Cell(TExColumnGrid* g, int col, int row) {
  const TPoint p = Cell_Centre(g, col, row);
  SimClick(g, p.X, p.Y);
}
