// The column order recorded before the user moved columns, kept over
// TColumnOrder; bulk work on cell texts (highlighting, checking, filling,
// title lines) is in grid_bulk_text.cpp.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/column_order.h"

void TExStringGrid::SetRowHeaders(const std::vector<std::string>& v) {
  RowHeaders = v;
  ShowRowHeaders();
}

// ---- column order ----

void TExStringGrid::SetColumnOrder() { TColumnOrder(FColumnOrder).Record(ColCount()); }

int TExStringGrid::ColumnAtPosition(int APos) {
  TColumnOrder order(FColumnOrder);
  if (!order.Recorded()) SetColumnOrder();
  if (!order.Recorded()) return APos;
  const int v = order.At(APos);
  return (GroupColumn != -1 && v >= GroupColumn) ? v + 1 : v;
}

void TExStringGrid::ResetColumnOrder() {
  UnHideColumnsAll();
  TColumnOrder order(FColumnOrder);
  if (!order.Recorded()) {
    SetColumnOrder();
    return;
  }
  order.Restore(ColCount(), [this](int from, int to) { MoveColumn(from, to); });
}

int TExStringGrid::ColumnByHeader(const std::string& AValue) {
  if (RowCount() == 0) return -1;
  for (int c = 0; c < TotalColCount(); ++c)
    if (AllCells(c, 0) == AValue) return c;
  return -1;
}
