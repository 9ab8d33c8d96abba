#include "controls/grid/model/filter_expression.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/text.h"

namespace {

bool Contains(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }

// The operand from position `from`: up to a blank, the end, or an "&" or "|"
// outside quotes; a quote at either end is dropped.
std::string ReadOperand(std::string_view c, size_t from) {
  while (from < c.size() && c[from] == ' ') ++from;
  int quotes = 0;
  size_t end = from;
  for (; end < c.size(); ++end) {
    char ch = c[end];
    if (ch == '"') ++quotes;
    // A quoted operand keeps its blanks.
    if (quotes % 2 == 0 && (ch == ' ' || ch == '&' || ch == '|')) break;
  }
  std::string op(c.substr(from, end - from));
  if (!op.empty() && op.front() == '"') op.erase(0, 1);
  if (!op.empty() && op.back() == '"') op.pop_back();
  return op;
}

// Locale separators mapped to the C form; the whole text must be a number.
// A text the date reader accepts is no number.
bool NumberForm(std::string_view text, double& value) {
  double date = 0;
  if (ParseDateTimeText(text, date)) return false;
  const char ds = GridDecimalSeparator(), ts = GridThousandSeparator();
  std::string s;
  for (char ch : text) {
    if (ch == ds) s += '.';
    else if (ch != ts) s += ch;
  }
  if (s.empty() || s.front() == ' ') return false;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  // strtod also reads "inf", "nan" and hexadecimal: keep to plain decimals.
  return s.find_first_not_of("0123456789.+-eE") == std::string::npos;
}

// -1, 0, 1 for v against the operand: numbers, else dates, else texts by
// character code over their first 255 characters.
int Compare(std::string_view v, std::string_view operand) {
  double a = 0, b = 0;
  if (NumberForm(v, a) && NumberForm(operand, b)) return a < b ? -1 : (a > b ? 1 : 0);
  if (ParseDateTimeText(v, a) && ParseDateTimeText(operand, b)) return a < b ? -1 : (a > b ? 1 : 0);
  std::u32string x = Utf8ToUtf32(v), y = Utf8ToUtf32(operand);
  x.resize(std::min<size_t>(x.size(), 255));
  y.resize(std::min<size_t>(y.size(), 255));
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Over code points (UTF-32), or over bytes when both texts are ASCII.
template <class Text>
bool MatchFrom(const Text& p, size_t i, const Text& v, size_t j) {
  while (i < p.size()) {
    const char32_t c = char32_t(p[i]);
    if (c == U'!' || c == U'"') {
      ++i;
    } else if (c == U'*') {
      while (i < p.size() && p[i] == '*') ++i;
      // Longest run first, then ever shorter ones.
      for (size_t k = v.size() + 1; k-- > j;)
        if (MatchFrom(p, i, v, k)) return true;
      return false;
    } else if (c == U'?') {
      if (j >= v.size()) return false;
      ++i, ++j;
    } else {
      if (j >= v.size() || char32_t(v[j]) != c) return false;
      ++i, ++j;
    }
  }
  return j == v.size();
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

bool MatchPattern(std::string_view pattern, std::string_view v) {
  // A filter tests every row: ASCII texts skip the conversion (their bytes are their code points).
  const bool m = IsAscii(pattern) && IsAscii(v) ? MatchFrom(pattern, 0, v, 0)
                                                 : MatchFrom(Utf8ToUtf32(pattern), 0, Utf8ToUtf32(v), 0);
  return Contains(pattern, '!') ? !m : m;
}

// The inner text of a group opened at s[0]: up to the ")" where the counts
// meet; an unclosed group runs to the end.
size_t ClosingParen(std::string_view s) {
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '(') ++depth;
    else if (s[i] == ')' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

void Join(bool& result, char op, bool value) {
  switch (op) {
    case '\0': result = value; break;
    case '&': result = result && value; break;
    case ';':
    case '^':
    case '|': result = result || value; break;
    default: break;  // the empty operand after a closing parenthesis
  }
}

bool MatchExpression(std::string e, std::string_view v, bool caseSensitive) {
  bool result = false;
  char op = '\0';
  auto condition = [&](std::string_view c) {
    if (caseSensitive) return MatchFilterCondition(c, v);
    return MatchFilterCondition(AnsiUpperCase(c), AnsiUpperCase(v));
  };
  for (;;) {
    int pos = -1;
    char sep = FirstSeparatorOutsideQuotes("(;^&|", e, pos);
    if (sep == '\0') break;
    if (e[0] == '(') {
      size_t close = ClosingParen(e);
      std::string inner = e.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      Join(result, op, MatchExpression(inner, v, caseSensitive));
      e.erase(0, close == std::string::npos ? e.size() : close + 1);
      op = '(';
      continue;
    }
    Join(result, op, condition(std::string_view(e).substr(0, size_t(pos - 1))));
    e.erase(0, size_t(pos));
    op = sep;
  }
  Join(result, op, condition(e));
  return result;
}

}  // namespace

bool MatchFilterCondition(std::string_view c, std::string_view v) {
  bool hasG = false, hasL = false, g = false, l = false;
  if (size_t p = c.find('>'); p != std::string_view::npos) {
    hasG = true;
    bool eq = p + 1 < c.size() && c[p + 1] == '=';
    int cmp = Compare(v, ReadOperand(c, p + (eq ? 2 : 1)));
    g = eq ? cmp >= 0 : cmp > 0;
  }
  if (size_t p = c.find('<'); p != std::string_view::npos) {
    hasL = true;
    bool eq = p + 1 < c.size() && c[p + 1] == '=';
    int cmp = Compare(v, ReadOperand(c, p + (eq ? 2 : 1)));
    l = eq ? cmp <= 0 : cmp < 0;
  }
  const bool gPart = hasG || Contains(c, '!'), lPart = hasL || Contains(c, '!');
  if (Contains(c, '^') && (gPart || lPart)) return (!hasG || g) || (!hasL || l);
  if (Contains(c, '&') && gPart && lPart) return g && l;
  if (hasG && g) return true;
  if (hasL && l) return true;
  return MatchPattern(c, v);
}

bool MatchFilterExpression(std::string_view Expression, std::string_view CellText, bool CaseSensitive) {
  std::string trimmed = Trim(Expression), e;
  int quotes = 0;
  for (char ch : trimmed) {
    if (ch == '"') ++quotes;
    if (ch == ' ' && quotes % 2 == 0) continue;
    e += ch;
  }
  if (!e.empty() && e.front() == '=') e.erase(0, 1);
  return MatchExpression(e, CellText, CaseSensitive);
}
