#pragma once
// Cells read as numbers: the text a number is read from and the errors for a
// text that is no number. The grid's typed accessors (Ints, Floats, Dates,
// Times and their All* and Set* forms) say which text they read and which
// format they write; these are the readings they share.
#include <string>
#include <string_view>

class TGridTypedCells {
 public:
  // An empty text or a lone "-" reads 0; any other text that is no number
  // raises EGridError.
  static int TextToInt(const std::string& Text);
  // The same after the grid's number format is undone (thousand separators,
  // the locale's decimal separator); decimal numbers only.
  static double TextToFloat(const std::string& Text);
  // The text without HTML tags; the text itself when a tag stays open.
  static std::string StripTags(std::string_view Text);
};
