/*
 * TStringGrid keeps each cell's text and object in store_ and invalidates the touched cell, row,
 * column or whole grid after each change. Rows and columns are read out as a TGridLine and written
 * back from one. The editor reads a cell through GetEditText and writes it back through
 * SetEditText, which sets edit_update_ so that SetCells leaves the open editor alone.
 */
#include "platform/grid/grid.h"

void TStringGrid::SetCells(int ACol, int ARow, const std::string& Value) {
  store_.SetText(ACol, ARow, Value);
  InvalidateCell(ACol, ARow);
  // A cell under the open editor shows the new text there too.
  if (!edit_update_ && !editor_typing_ && EditorMode() && ACol == Col() && ARow == Row()) InvalidateEditor();
}

TGridLine TStringGrid::Rows(int ARow) const {
  TGridLine line;
  line.Texts.reserve(size_t(ColCount()));
  line.Objects.reserve(size_t(ColCount()));
  for (int c = 0; c < ColCount(); ++c) {
    line.Texts.push_back(store_.Text(c, ARow));
    line.Objects.push_back(store_.Object(c, ARow));
  }
  return line;
}

void TStringGrid::SetRows(int ARow, const TGridLine& Line) {
  for (int c = 0; c < ColCount(); ++c) {
    // A line shorter than ColCount clears the remaining cells to empty text and null objects, and
    // extra entries are ignored: with 2 texts and 4 columns, columns 2 and 3 become empty.
    store_.SetText(c, ARow, c < int(Line.Texts.size()) ? Line.Texts[size_t(c)] : std::string());
    store_.SetObject(c, ARow, c < int(Line.Objects.size()) ? Line.Objects[size_t(c)] : nullptr);
  }
  InvalidateRow(ARow);
}

TGridLine TStringGrid::Cols(int ACol) const {
  TGridLine line;
  for (int r = 0; r < RowCount(); ++r) {
    line.Texts.push_back(store_.Text(ACol, r));
    line.Objects.push_back(store_.Object(ACol, r));
  }
  return line;
}

void TStringGrid::SetCols(int ACol, const TGridLine& Line) {
  for (int r = 0; r < RowCount(); ++r) {
    // Same padding as SetRows, by row: entries past RowCount are dropped and missing ones clear
    // the cell.
    store_.SetText(ACol, r, r < int(Line.Texts.size()) ? Line.Texts[size_t(r)] : std::string());
    store_.SetObject(ACol, r, r < int(Line.Objects.size()) ? Line.Objects[size_t(r)] : nullptr);
  }
  InvalidateCol(ACol);
}

void TStringGrid::CopyRow(int FromRow, int ToRow) {
  store_.CopyRow(FromRow, ToRow, ColCount());
  InvalidateRow(ToRow);
}

void TStringGrid::CopyCol(int FromCol, int ToCol) {
  store_.CopyCol(FromCol, ToCol, RowCount());
  InvalidateCol(ToCol);
}

void TStringGrid::ClearCells() {
  store_.Clear();
  InvalidateGrid();
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  // Text is drawn inset 2 pixels with a clear brush so the cell background stays visible; the
  // brush is set back to solid afterwards.
  if (DefaultDrawing()) {
    const std::string& text = store_.Text(ACol, ARow);
    if (!text.empty()) {
      TCanvas& cv = Canvas();
      cv.Brush.Style = bsClear;
      cv.TextRect(ARect, ARect.Left + 2, ARect.Top + 2, text);
      cv.Brush.Style = bsSolid;
    }
  }
  TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
}

std::string TStringGrid::GetEditText(int ACol, int ARow) {
  std::string s = store_.Text(ACol, ARow);
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, s);
  return s;
}

void TStringGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  // The flag stops SetCells from refreshing the editor with the text that editor just supplied,
  // and an unchanged value skips the store write and the repaint.
  edit_update_ = true;
  if (Value != store_.Text(ACol, ARow)) SetCells(ACol, ARow, Value);
  edit_update_ = false;
  TCustomGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::ColumnMoved(int FromIndex, int ToIndex) {
  // The stored cells are reordered before the base grid's own move step runs.
  store_.MoveCol(FromIndex, ToIndex);
  TCustomGrid::ColumnMoved(FromIndex, ToIndex);
}

void TStringGrid::RowMoved(int FromIndex, int ToIndex) {
  store_.MoveRow(FromIndex, ToIndex);
  TCustomGrid::RowMoved(FromIndex, ToIndex);
}
