#pragma once
// The string grid's cell store: a text and an object slot per cell, kept
// sparsely by row. Cells outside the grid's counts keep what was written to
// them, so shrinking and growing a grid brings the old texts back; a cell that
// was never written reads "" and a null object.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TGridCellStore {
 public:
  // A cell's text and object slot.
  using Cell = std::pair<std::string, void*>;
  using Row = std::vector<Cell>;

  const std::string& Text(int c, int r) const;
  void SetText(int c, int r, std::string value);
  void* Object(int c, int r) const;
  void SetObject(int c, int r, void* value);

  // Whole-row and whole-column copies of `count` cells (texts and object
  // references; nothing is freed).
  void CopyRow(int from, int to, int count);
  void CopyCol(int from, int to, int count);
  // The first `count` cells of a row handed over whole, without copying:
  // TakeRow leaves them empty and gives exactly `count` cells; PutRow writes
  // them back over the first cells of a row; MoveRowCells moves them to
  // another row, leaving the source's empty. Cells past `count` stay at
  // their row index, as with a copy.
  Row TakeRow(int r, int count);
  void PutRow(int r, Row cells);
  void MoveRowCells(int from, int to, int count);
  // A row's stored cells (nil when it holds none; it may be shorter than the grid).
  const Row* RowAt(int r) const;
  // Moves a row (column) to another index, shifting the ones between.
  void MoveRow(int from, int to);
  void MoveCol(int from, int to);
  // Drops every text and object reference of the row (column).
  void ClearRow(int r);
  void ClearCol(int c);
  void Clear();

  // Highest row index + 1 that holds anything (0 when empty).
  int StoredRows() const { return int(rows_.size()); }

 private:
  // True when the row holds nothing from cell `count` on.
  bool FitsIn(int r, int count) const;
  Cell* Find(int c, int r);
  const Cell* Find(int c, int r) const;
  Cell& Ensure(int c, int r);
  void CopyCell(int sc, int sr, int dc, int dr);

  std::vector<std::unique_ptr<Row>> rows_;
  size_t widest_ = 0;
};
