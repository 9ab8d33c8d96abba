/*
 * Compares two cell texts for sorting under a sort style: numbers, dates and times, or ordinal
 * text with or without case. For ssAutomatic, DetectSortStyle and CompareSortKeys pick the style
 * from the shape of the first text. MakeSortKey does the costly work once per cell (reading the
 * number, upper-casing, finding the separators), so that CompareSortKeys can compare keys
 * repeatedly. CompareNumberTexts, CompareDateTexts and PlaceBlanks compare text pairs without
 * keys.
 */
#include "controls/grid/model/sort_compare.h"

#include <cmath>
#include <cstring>

#include "controls/grid/model/number_text.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"

bool IsSortNumberText(std::string_view s) {
  const int k = ClassifyNumberText(s);
  // Only the integer, float and scientific classes count as numbers.
  return k == ntInteger || k == ntFloat || k == ntScientific;
}

TSortStyle DetectSortStyle(std::string_view s1, std::string_view s2, bool ignoreCase) {
  if (IsSortNumberText(s1)) return ssNumeric;
  const TSortStyle alpha = ignoreCase ? ssAlphaNoCase : ssAlphabetic;
  // A separator at the second or third character with digits around it.
  auto sepTest = [&](char sep, bool& positionOk) {
    const size_t p = s1.find(sep);
    positionOk = p != std::string_view::npos && p >= 1 && p <= 2 && p + 1 < s1.size();
    if (!positionOk) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return digit(s1[p - 1]) && digit(s1[p + 1]) && s2.find(sep) != std::string_view::npos;
  };
  bool position = false;
  const char ds = GridDateSeparator(), ts = GridTimeSeparator();
  if (sepTest(ds, position)) return s1.find(ts) != std::string_view::npos ? ssDateTime : ssDate;
  // A date separator at the date position, but without digits around it or absent from s2, gives
  // text order without trying the time test.
  if (position) return alpha;
  if (sepTest(ts, position)) return ssTime;
  return alpha;
}

int CompareOrdinal(std::string_view a, std::string_view b) {
  const int r = a.compare(b);
  // string_view::compare guarantees only the sign, so the result is folded to -1, 0 or 1.
  return r > 0 ? 1 : (r == 0 ? 0 : -1);
}

int CompareAsciiNoCase(std::string_view a, std::string_view b) { return CompareOrdinal(UpperCase(a), UpperCase(b)); }

int CompareLocale(const std::string& a, const std::string& b, bool ignoreCase) {
  const int r = plat::LocaleCompare(a, b, ignoreCase);
  return r > 0 ? 1 : (r == 0 ? 0 : -1);
}

bool ReadSortNumber(std::string_view s, double& value) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  const size_t start = i;
  // Accepts leading spaces, a sign, digits, an optional fraction and an optional exponent, and
  // must use up the whole text. " -1.5e3" reads -1500, and ".5" and "5." are accepted. "." and "12
  // " are refused.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  auto digits = [&]() {
    const size_t b = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > b;
  };
  bool ok = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    ok = digits() || ok;
  }
  if (ok && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    ok = digits();
  }
  if (ok && i == s.size()) {
    // Parsing from start skips the leading spaces but keeps the sign.
    value = std::strtod(std::string(s.substr(start)).c_str(), nullptr);
    return true;
  }
  // The digits read so far, as a whole number without sign or scaling.
  value = 0;
  // "1.5x" yields 15 and "12abc" yields 12. This value is still compared when only the other side
  // parses.
  for (size_t k = start; k < i && k < s.size(); ++k)
    if (s[k] >= '0' && s[k] <= '9') value = value * 10 + (s[k] - '0');
  return false;
}

static void eraseFirst(std::string& s, const std::string& part) {
  if (part.empty()) return;
  const size_t p = s.find(part);
  if (p != std::string::npos) s.erase(p, part.size());
}

void PrepareNumberTexts(std::string& s1, std::string& s2, const std::string& prefix, const std::string& suffix,
                        bool financial) {
  const char ds = GridDecimalSeparator(), ts = GridThousandSeparator();
  for (std::string* s : {&s1, &s2}) {
    // The suffix and prefix are removed at their first occurrence wherever it lies. Thousand
    // separators are dropped before the decimal separator becomes ".", so with "." for thousands
    // and "," for decimals, "1.234,5" becomes "1234.5" and does not lose its point.
    eraseFirst(*s, suffix);
    eraseFirst(*s, prefix);
    if (financial) std::erase(*s, ts);
    if (ds != '.') {
      const size_t p = s->find(ds);
      if (p != std::string::npos) (*s)[p] = '.';
    }
  }
}

int CompareNumberTexts(const std::string& s1, const std::string& s2, bool blank1, bool blank2) {
  double v1 = 0, v2 = 0;
  bool ok1 = ReadSortNumber(s1, v1), ok2 = ReadSortNumber(s2, v2);
  // A blank that does not parse counts as 0. When neither side parses, the two are equal.
  if (!ok1 && blank1) ok1 = true, v1 = 0;
  if (!ok2 && blank2) ok2 = true, v2 = 0;
  if (!ok1 && !ok2) return 0;
  return CompareValues(v1, v2);
}

static double dateValue(TSortStyle style, std::string_view s) {
  const std::string t = Trim(s);
  // Empty text gives 0 except under ssTime, where StrToTime is still tried. Any throw also gives
  // 0, so dates that cannot be read sort with empty ones.
  if (t.empty() && style != ssTime) return 0;
  try {
    switch (style) {
      case ssTime: return StrToTime(t);
      case ssShortDateEU: return ParseShortDateEU(t);
      case ssShortDateUS: return ParseShortDateUS(t);
      default: {
        double v = 0;
        return ParseDateTimeText(t, v) ? v : 0;
      }
    }
  } catch (const std::exception&) {
    return 0;
  }
}

int CompareDateTexts(TSortStyle style, std::string_view s1, std::string_view s2) {
  return CompareValues(dateValue(style, s1), dateValue(style, s2));
}

int PlaceBlanks(int res, std::string_view s1, std::string_view s2, TSortBlankPosition pos, TSortDirection dir) {
  // Blank placement applies only when exactly one side is empty, and then it replaces res. With
  // blFirst, ascending and s1 empty the result is -1. Descending negates it, so a caller that
  // negates descending results keeps blanks at the chosen end.
  if (s1.empty() == s2.empty()) return res;
  int r = (pos == blFirst) ? -1 : 1;  // first text empty, ascending
  if (s2.empty()) r = -r;
  return dir == sdDescending ? -r : r;
}

// A false result tells the caller that keys cannot serve this style.
bool SortStyleHasKeys(TSortStyle style) {
  switch (style) {
    case ssAutomatic:
    case ssAlphabetic:
    case ssAlphaCase:
    case ssAlphaNoCase:
    case ssAlphaNumeric:
    case ssAlphaNumericNoCase:
    case ssNumeric:
    case ssFinancial:
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS:
      return true;
    default:
      return false;
  }
}

TSortKey MakeSortKey(std::string text, bool blank, bool checkBox, const TSortKeyStyle& st) {
  TSortKey k;
  k.made = true;
  k.blank = blank;
  k.checkBox = checkBox;
  // number is judged on the raw text, while value is read from the prepared text.
  k.number = IsSortNumberText(text);
  // As DetectSortStyle reads its first text, and whether it holds the separator as a second.
  auto sepShape = [&](char sep, bool& at, bool& digits, bool& has) {
    const size_t p = text.find(sep);
    has = p != std::string::npos;
    at = has && p >= 1 && p <= 2 && p + 1 < text.size();
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    digits = at && digit(text[p - 1]) && digit(text[p + 1]);
  };
  // Both separators' shapes are stored, because a key may act as the first text (at, digits) or as
  // the second (has) in CompareSortKeys.
  sepShape(GridDateSeparator(), k.dateAt, k.dateDigits, k.hasDate);
  sepShape(GridTimeSeparator(), k.timeAt, k.timeDigits, k.hasTime);
  std::string prepared = text, none;
  PrepareNumberTexts(prepared, none, st.prefix, st.suffix, st.style == ssFinancial);
  k.valueOk = ReadSortNumber(prepared, k.value);
  // As in CompareNumberTexts, a blank that does not parse counts as 0.
  if (!k.valueOk && blank) k.valueOk = true, k.value = 0;
  k.preparedEmpty = prepared.empty();
  const bool noCase = st.style == ssAlphaNoCase || st.style == ssAlphaNumericNoCase ||
                      (st.style == ssAutomatic && st.ignoreCase);
  // upper is filled only for the case-free styles. These are exactly the styles that lead
  // CompareSortKeys to ssAlphaNoCase, the only place upper is read.
  if (noCase) k.upper = UpperCase(text);
  k.text = std::move(text);
  return k;
}

bool CompareSortKeys(const TSortKey& a, const TSortKey& b, const TSortKeyStyle& st, bool ignoreBlanks,
                     TSortBlankPosition pos, TSortDirection dir, int& res) {
  if (!a.made || !b.made) return false;
  TSortStyle style = st.style;
  if (style == ssAutomatic) {
    // A checkbox cell under ssAutomatic is left to the caller.
    if (a.checkBox) return false;
    const TSortStyle alpha = st.ignoreCase ? ssAlphaNoCase : ssAlphabetic;
    // Repeats DetectSortStyle's choice from the stored shapes, with b.hasDate and b.hasTime
    // standing in for the search in s2.
    if (a.number) style = ssNumeric;
    else if (a.dateAt && a.dateDigits && b.hasDate) style = a.hasTime ? ssDateTime : ssDate;
    else if (a.dateAt) style = alpha;
    else if (a.timeAt && a.timeDigits && b.hasTime) style = ssTime;
    else style = alpha;
  }
  if (style == ssAlphaNumeric || style == ssAlphaNumericNoCase) {
    // "10" against "9" is numeric, so 9 sorts first. "10" against "a" falls back to text order.
    const bool numbers = a.number && b.number;
    style = numbers ? ssNumeric : (style == ssAlphaNumeric ? ssAlphabetic : ssAlphaNoCase);
  }
  bool blank1 = a.text.empty(), blank2 = b.text.empty();
  switch (style) {
    case ssAlphabetic:
    case ssAlphaCase:
      res = CompareOrdinal(a.text, b.text);
      break;
    case ssAlphaNoCase:
      res = CompareOrdinal(a.upper, b.upper);
      blank1 = a.upper.empty();
      blank2 = b.upper.empty();
      break;
    case ssNumeric:
    case ssFinancial:
      // Blankness is judged on the prepared text, so with prefix "$" a cell holding only "$"
      // counts as blank.
      res = !a.valueOk && !b.valueOk ? 0 : CompareValues(a.value, b.value);
      blank1 = a.preparedEmpty;
      blank2 = b.preparedEmpty;
      break;
    case ssDate:
    case ssDateTime:
    case ssTime:
    case ssShortDateEU:
    case ssShortDateUS:
      // Dates are parsed from the text on every comparison and are not stored in the key.
      res = CompareDateTexts(style, a.text, b.text);
      break;
    default:
      return false;
  }
  // "x" stands in for any non-empty text, so PlaceBlanks sees only which side is blank.
  if (ignoreBlanks && blank1 != blank2)
    res = PlaceBlanks(res, blank1 ? "" : "x", blank2 ? "" : "x", pos, dir);
  return true;
}
