#pragma once
// Sizing the columns and rows of a grid to their contents: the measure of a
// cell's displayed text (plain, wrapped, turned, HTML or rich), columns and
// rows sized to it within their limits, columns fitted into the control, the
// control sized to its cells, and the widest text line of a column for the
// text exports. The grid keeps the members as its public face; this class
// does the work.
#include "platform/gfx/geometry.h"

class TExStringGrid;

class TGridSizer {
 public:
  explicit TGridSizer(TExStringGrid& g) : G(g) {}
  TSize CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB);
  void AutoSizeCol(int ACol, int Padding);
  void DoAutoSizeCol(int ACol, bool GrowOnly);
  void AutoSizeColumns(bool DoFixedCols, int Padding);
  void AutoSizeRow(int ARow, int Padding);
  void DoAutoSizeRow(int ARow, bool GrowOnly, int Padding);
  void AutoSizeRows(bool DoFixedRows, int Padding);
  void SetRowHeightForLines(int ARow, int Lines, int Extra);
  void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
  void AutoFitColumns(bool DoFixedCells);
  // The control sized to its columns' widths (its rows' heights with Rows).
  void SizeToLines(bool Rows);
  void SizeToCells();
  int MaxColumnChars(int ACol);

 private:
  TExStringGrid& G;
};
