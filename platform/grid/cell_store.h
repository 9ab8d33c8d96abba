#pragma once
// The string grid's cell store: a text and an object slot per cell, kept
// sparsely by row. Cells outside the grid's counts keep what was written to
// them, so shrinking and growing a grid brings the old texts back; a cell that
// was never written reads "" and a null object.
#include <memory>
#include <string>
#include <vector>

class TGridCellStore {
 public:
  const std::string& Text(int c, int r) const;
  void SetText(int c, int r, std::string value);
  void* Object(int c, int r) const;
  void SetObject(int c, int r, void* value);

  // Whole-row and whole-column copies of `count` cells (texts and object
  // references; nothing is freed).
  void CopyRow(int from, int to, int count);
  void CopyCol(int from, int to, int count);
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
  struct Cell {
    std::string text;
    void* obj = nullptr;
  };
  using Row = std::vector<Cell>;
  Cell* Find(int c, int r);
  const Cell* Find(int c, int r) const;
  Cell& Ensure(int c, int r);
  void CopyCell(int sc, int sr, int dc, int dr);

  std::vector<std::unique_ptr<Row>> rows_;
  size_t widest_ = 0;
};
