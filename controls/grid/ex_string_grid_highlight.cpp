// Bulk work on cell texts (highlighting, checking, filling, title lines) is
// TGridBulkText's; the column order recorded before the user moved columns
// is kept here over TColumnOrder.
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_bulk_text.h"
#include "controls/grid/model/column_order.h"

std::string TExStringGrid::HilightText(bool DoCase, const std::string& S, const std::string& Text) {
  return TGridBulkText::HilightText(DoCase, S, Text);
}
std::string TExStringGrid::MarkText(bool DoCase, const std::string& S, const std::string& Text) {
  return TGridBulkText::MarkText(DoCase, S, Text);
}
std::string TExStringGrid::UnHilightText(const std::string& S) { return TGridBulkText::UnHilightText(S); }
std::string TExStringGrid::UnMarkText(const std::string& S) { return TGridBulkText::UnMarkText(S); }
void TExStringGrid::HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  TGridBulkText(*this).HilightInCell(DoCase, Col, Row, HiText);
}
void TExStringGrid::MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText) {
  TGridBulkText(*this).MarkInCell(DoCase, Col, Row, HiText);
}
void TExStringGrid::UnHilightInCell(int Col, int Row) { TGridBulkText(*this).UnHilightInCell(Col, Row); }
void TExStringGrid::UnMarkInCell(int Col, int Row) { TGridBulkText(*this).UnMarkInCell(Col, Row); }
void TExStringGrid::HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  TGridBulkText(*this).HilightInCol(DoFixed, DoCase, Col, HiText);
}
void TExStringGrid::MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText) {
  TGridBulkText(*this).MarkInCol(DoFixed, DoCase, Col, HiText);
}
void TExStringGrid::UnHilightInCol(bool DoFixed, int Col) {
  TGridBulkText(*this).UnHilightInCol(DoFixed, Col);
}
void TExStringGrid::UnMarkInCol(bool DoFixed, int Col) { TGridBulkText(*this).UnMarkInCol(DoFixed, Col); }
void TExStringGrid::HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  TGridBulkText(*this).HilightInRow(DoFixed, DoCase, Row, HiText);
}
void TExStringGrid::MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText) {
  TGridBulkText(*this).MarkInRow(DoFixed, DoCase, Row, HiText);
}
void TExStringGrid::UnHilightInRow(bool DoFixed, int Row) {
  TGridBulkText(*this).UnHilightInRow(DoFixed, Row);
}
void TExStringGrid::UnMarkInRow(bool DoFixed, int Row) { TGridBulkText(*this).UnMarkInRow(DoFixed, Row); }
void TExStringGrid::HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  TGridBulkText(*this).HilightInGrid(DoFixed, DoCase, HiText);
}
void TExStringGrid::MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText) {
  TGridBulkText(*this).MarkInGrid(DoFixed, DoCase, HiText);
}
void TExStringGrid::UnHilightInGrid(bool DoFixed) { TGridBulkText(*this).UnHilightInGrid(DoFixed); }
void TExStringGrid::UnMarkInGrid(bool DoFixed) { TGridBulkText(*this).UnMarkInGrid(DoFixed); }
bool TExStringGrid::CheckCell(int Col, int Row) { return TGridBulkText(*this).CheckCell(Col, Row); }
bool TExStringGrid::CheckCells(int FromCol, int FromRow, int ToCol, int ToRow) {
  return TGridBulkText(*this).CheckCells(FromCol, FromRow, ToCol, ToRow);
}
bool TExStringGrid::CheckCol(bool DoFixed, int Col) { return TGridBulkText(*this).CheckCol(DoFixed, Col); }
bool TExStringGrid::CheckRow(bool DoFixed, int Row) { return TGridBulkText(*this).CheckRow(DoFixed, Row); }
bool TExStringGrid::CheckGrid(bool DoFixed) { return TGridBulkText(*this).CheckGrid(DoFixed); }
void TExStringGrid::TextFill(bool DoFixed, const std::string& Txt) {
  TGridBulkText(*this).TextFill(DoFixed, Txt);
}
void TExStringGrid::FormatFill(bool DoFixed, const std::string& Fmt) {
  TGridBulkText(*this).FormatFill(DoFixed, Fmt);
}
void TExStringGrid::RandomFill(bool DoFixed, int Rnd) { TGridBulkText(*this).RandomFill(DoFixed, Rnd); }
void TExStringGrid::LinearFill(bool DoFixed) { TGridBulkText(*this).LinearFill(DoFixed); }
void TExStringGrid::ClearColumnHeaders() { TGridBulkText(*this).ClearColumnHeaders(); }
void TExStringGrid::ShowColumnHeaders() { TGridBulkText(*this).ShowColumnHeaders(); }
void TExStringGrid::ClearRowHeaders() { TGridBulkText(*this).ClearRowHeaders(); }
void TExStringGrid::ShowRowHeaders() { TGridBulkText(*this).ShowRowHeaders(); }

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
