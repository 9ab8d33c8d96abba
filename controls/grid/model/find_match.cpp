/*
 * Prepares a search text and tests a cell against it: a quoted empty search, a filter expression,
 * or a plain substring test shaped by fnMatchStart and fnMatchFull; ReplaceOccurrences works
 * case-blind by upper-casing both texts.
 */
#include "controls/grid/model/find_match.h"

#include "controls/grid/model/filter_expression.h"
#include "platform/core/text.h"

std::string FindSearchText(const std::string& s, const TFindParams& p) {
  return p.Has(fnMatchCase) ? s : AnsiUpperCase(s);
}

bool FindTextMatches(const std::string& cell, const std::string& search, const TFindParams& p) {
  // Two double quotes match only an empty cell.
  if (search == "\"\"") return cell.empty();
  if (p.Has(fnMatchRegular)) return MatchFilterExpression(search, cell, p.Has(fnMatchCase));
  const size_t pos = cell.find(search);
  const bool contains = p.Has(fnMatchStart) ? pos == 0 : pos != std::string::npos;
  const bool whole = p.Has(fnMatchFull) ? cell == search : true;
  return contains && whole;
}

std::string ReplaceOccurrences(const std::string& text, const std::string& from, const std::string& to,
                               bool matchCase) {
  if (from.empty()) return text;
  // Upper-casing may change a character's length; compare case-blind only
  // where it does not, else fall back to the exact text.
  const std::string hay = matchCase ? text : AnsiUpperCase(text);
  const std::string needle = matchCase ? from : AnsiUpperCase(from);
  if (hay.size() != text.size() || needle.size() != from.size()) return ReplaceOccurrences(text, from, to, true);
  std::string out;
  size_t i = 0;
  // Offsets found in the upper-cased copy fit the original since the sizes agree; the scan resumes
  // after each match, so "aaa" with "aa" changes once.
  for (size_t p; (p = hay.find(needle, i)) != std::string::npos; i = p + from.size()) out += text.substr(i, p - i) + to;
  return out + text.substr(i);
}
