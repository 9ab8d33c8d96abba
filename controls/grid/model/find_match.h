#pragma once
// Find options and the test of one cell text against a search text.
#include <cstdint>
#include <string>

enum TFindParameters {
  fnMatchCase, fnMatchFull, fnMatchRegular, fnDirectionLeftRight, fnMatchStart, fnFindInCurrentRow,
  fnFindInCurrentCol, fnIncludeFixed, fnAutoGoto, fnIgnoreHTMLTags, fnBackward, fnIncludeHiddenColumns,
  fnFindInPresetCol, fnFindInPresetRow, fnSelectedCells, fnIncludeHiddenRows
};

// The set of options, one bit each in declaration order.
class TFindParams {
 public:
  TFindParams() = default;
  TFindParams(std::initializer_list<TFindParameters> l) {
    for (TFindParameters p : l) Include(p);
  }
  bool Has(TFindParameters p) const { return (FBits >> p) & 1u; }
  void Include(TFindParameters p) { FBits = uint16_t(FBits | (1u << p)); }
  void Exclude(TFindParameters p) { FBits = uint16_t(FBits & ~(1u << p)); }
  uint16_t Bits() const { return FBits; }

 private:
  uint16_t FBits = 0;
};

// The search text as kept between searches: upper-cased unless fnMatchCase.
std::string FindSearchText(const std::string& s, const TFindParams& p);
// Whether a cell text (already taken and, unless fnMatchCase, upper-cased)
// matches the prepared search text.
bool FindTextMatches(const std::string& cell, const std::string& search, const TFindParams& p);
// Every occurrence of `from` replaced by `to`; case-blind unless matchCase.
std::string ReplaceOccurrences(const std::string& text, const std::string& from, const std::string& to,
                               bool matchCase);
