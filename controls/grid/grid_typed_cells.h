#pragma once
// Cells read and written as numbers, dates and times: the text a number is
// read from (tags stripped, the grid's number format undone), the errors for
// a text that is no number, and the formats written back. The grid keeps the
// typed accessors as its public face; this class does the work.
#include <string>

class TExStringGrid;

class TGridTypedCells {
 public:
  explicit TGridTypedCells(TExStringGrid& g) : G(g) {}
  // Real column, displayed row; All*: real row. An empty cell or a lone "-"
  // reads 0; any other text that is no number raises EGridError.
  int Ints(int ACol, int ARow);
  void SetInts(int ACol, int ARow, int Value);
  int AllInts(int ACol, int ARow);
  void SetAllInts(int ACol, int ARow, int Value);
  double Floats(int ACol, int ARow);
  void SetFloats(int ACol, int ARow, double Value);
  double AllFloats(int ACol, int ARow);
  void SetAllFloats(int ACol, int ARow, double Value);
  double Dates(int ACol, int ARow);
  void SetDates(int ACol, int ARow, double Value);
  double Times(int ACol, int ARow);
  void SetTimes(int ACol, int ARow, double Value);
  // The cell's text without HTML tags; the text itself when a tag stays open.
  std::string StrippedCells(int i, int j);

 private:
  static int TextToInt(const std::string& raw);
  static double TextToFloat(const std::string& raw);
  TExStringGrid& G;
};
