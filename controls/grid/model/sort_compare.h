#pragma once
// How two cell texts of a column order for sorting: style detection from the
// contents, the comparison of each text style, numbers with prefix and suffix,
// and where blank cells go. Results are -1, 0 or 1 (1: first after second in
// ascending order). The grid supplies the texts and the cell-bound styles.
#include <string>
#include <string_view>

#include "controls/grid/model/column_fit.h"
#include "controls/grid/model/grid_types.h"

enum TSortBlankPosition { blFirst, blLast };

// The style ssAutomatic turns into, judged on the first text with a check on
// the second (check-box cells are the caller's to detect).
TSortStyle DetectSortStyle(std::string_view s1, std::string_view s2, bool ignoreCase);
bool IsSortNumberText(std::string_view s);

// Ordinal, by code point (UTF-8 byte order).
int CompareOrdinal(std::string_view a, std::string_view b);
// Upper-cases a to z only, then ordinal.
int CompareAsciiNoCase(std::string_view a, std::string_view b);
int CompareLocale(const std::string& a, const std::string& b, bool ignoreCase);

// Reads a number the way the sort does; false when the text does not read
// completely, with `value` the digits read so far as a whole number.
bool ReadSortNumber(std::string_view s, double& value);
// Removes prefix and suffix (and thousand separators for financial texts)
// and puts "." for the locale's decimal separator; s1 and s2 change in place.
void PrepareNumberTexts(std::string& s1, std::string& s2, const std::string& prefix, const std::string& suffix,
                        bool financial);
// blankN: the cell shows nothing, so an unreadable text counts as 0.
int CompareNumberTexts(const std::string& s1, const std::string& s2, bool blank1, bool blank2);

// ssDate, ssDateTime, ssTime, ssShortDateEU, ssShortDateUS: a text that does
// not convert counts as 0.
int CompareDateTexts(TSortStyle style, std::string_view s1, std::string_view s2);

template <class T>
int CompareValues(T a, T b) {
  return a > b ? 1 : (a == b ? 0 : -1);
}

// Empty cells first or last whatever the direction (only one of them empty).
int PlaceBlanks(int res, std::string_view s1, std::string_view s2, TSortBlankPosition pos, TSortDirection dir);

// What one cell brings to the cell comparison, read once per sort: a sort of
// many rows compares these in place of reading and parsing the texts again.
struct TSortKeyStyle {
  TSortStyle style = ssAutomatic;  // after the column's format event
  std::string prefix, suffix;
  bool ignoreCase = false;
};

struct TSortKey {
  bool made = false;
  std::string text, upper;  // upper: only for styles without case
  bool blank = false;       // as given
  bool checkBox = false;    // automatic style on a check-box cell: the cells decide
  bool number = false;
  // The date and time separators as the style detection looks for them.
  bool dateAt = false, dateDigits = false, hasDate = false;
  bool timeAt = false, timeDigits = false, hasTime = false;
  bool valueOk = false, preparedEmpty = false;
  double value = 0;
};

// The styles keys can compare (the others need the cells).
bool SortStyleHasKeys(TSortStyle style);
// blank: the cell shows nothing.
TSortKey MakeSortKey(std::string text, bool blank, bool checkBox, const TSortKeyStyle& st);
// The cell comparison of the two texts; false when the cells must decide.
bool CompareSortKeys(const TSortKey& a, const TSortKey& b, const TSortKeyStyle& st, bool ignoreBlanks,
                     TSortBlankPosition pos, TSortDirection dir, int& res);
