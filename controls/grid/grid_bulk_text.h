#pragma once
// Bulk work on cell texts: highlighting and marking a search text in a cell,
// a column, a row or the grid, checking cells with the attached checker, the
// fill routines, and title rows and columns from lists. The grid keeps these
// operations as its public face; this class does the work.
#include <functional>
#include <string>

#include "platform/grid/grid.h"

class TExStringGrid;

class TGridBulkText {
 public:
  explicit TGridBulkText(TExStringGrid& g) : G(g) {}
  static std::string HilightText(bool DoCase, const std::string& S, const std::string& Text);
  static std::string MarkText(bool DoCase, const std::string& S, const std::string& Text);
  static std::string UnHilightText(const std::string& S);
  static std::string UnMarkText(const std::string& S);
  void HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText);
  void MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText);
  void UnHilightInCell(int Col, int Row);
  void UnMarkInCell(int Col, int Row);
  void HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
  void MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
  void UnHilightInCol(bool DoFixed, int Col);
  void UnMarkInCol(bool DoFixed, int Col);
  void HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
  void MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
  void UnHilightInRow(bool DoFixed, int Row);
  void UnMarkInRow(bool DoFixed, int Row);
  void HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
  void MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
  void UnHilightInGrid(bool DoFixed);
  void UnMarkInGrid(bool DoFixed);
  bool CheckCell(int Col, int Row);
  bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
  bool CheckCol(bool DoFixed, int Col);
  bool CheckRow(bool DoFixed, int Row);
  bool CheckGrid(bool DoFixed);
  void TextFill(bool DoFixed, const std::string& Txt);
  // "Format '<Fmt>' invalid or incompatible with argument" (EConvertError)
  // for a format that does not take exactly the column and the row.
  void FormatFill(bool DoFixed, const std::string& Fmt);
  void RandomFill(bool DoFixed, int Rnd);
  void LinearFill(bool DoFixed);
  void ClearColumnHeaders();
  void ShowColumnHeaders();
  void ClearRowHeaders();
  void ShowRowHeaders();

 private:
  // Marks or unmarks every base cell of a range with the tag.
  void HighlightCells(const std::string& Text, const std::string& Tag, bool DoCase, int FromCol, int FromRow,
                      int ToCol, int ToRow);
  void UnhighlightCells(const std::string& Tag, int FromCol, int FromRow, int ToCol, int ToRow);
  // The normal (or, DoFixed, all) rows and columns an operation covers.
  TGridRect OperationRange(bool DoFixed) const;
  // Fills the range cell by cell, then reports the bulk change.
  void FillRange(bool DoFixed, const std::function<void(int, int)>& Fill);
  TExStringGrid& G;
};
