/*
 * Integer parsing, formatting and ASCII text helpers. The Try and Def parsers share parse, which
 * skips blanks and a sign, takes an optional hexadecimal prefix ("$", "x" or "0x"), and then reads
 * hex digits itself or hands decimal digits to parseDecimal with the caller's bounds. The trimming
 * and case helpers work byte by byte on ASCII. AnsiUpperCase goes through QString, so non-ASCII
 * letters change case too. QuotedValue and HoldsControlChar read the bytes as UTF-8.
 */
#include "platform/core/text.h"

#include <cstdio>
#include <limits>

#include <QString>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
// Every byte up to the space counts as blank, control characters included. This is wider than
// skipBlanksAndSign, which skips only spaces and tabs.
bool blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = upper(c);
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Moves `i` past leading blanks and a sign; true when the sign is "-".
bool skipBlanksAndSign(std::string_view s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    neg = s[i] == '-';
    ++i;
  }
  return neg;
}

// The decimal digits from `i` to the end, within `decMin`..`decMax`.
bool parseDecimal(std::string_view s, size_t i, bool neg, int64_t& out, int64_t decMin, int64_t decMax) {
  if (i >= s.size()) return false;
  uint64_t v = 0;
  // For a negative text the limit is the magnitude of decMin, computed without overflow. For
  // example, decMin -2147483648 gives limit 2147483648, one more than the positive limit.
  const uint64_t limit = neg ? uint64_t(-(decMin + 1)) + 1 : uint64_t(decMax);
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + uint64_t(s[i] - '0');
    if (v > limit) return false;
  }
  // Subtracting v - 1 before the last step lets the magnitude of the minimum, such as 2147483648,
  // become -2147483648 without overflowing int64_t.
  out = neg ? int64_t(0) - int64_t(v - 1) - 1 : int64_t(v);
  return true;
}

// Parses into a 64-bit value; `hexLimit` bounds hexadecimal texts, `decMin`/`decMax`
// decimal ones (hexadecimal may fill the unsigned range and wraps like the original).
bool parse(std::string_view s, int64_t& out, uint64_t hexLimit, int64_t decMin, int64_t decMax) {
  size_t i = 0;
  const bool neg = skipBlanksAndSign(s, i);
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // A prefix or sign with nothing after it fails, so "$", "-" and "0x" are rejected. A lone "0" is
  // read as decimal.
  if (i >= s.size()) return false;
  if (hex) {
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
      int d = hexDigit(s[i]);
      if (d < 0) return false;
      v = v * 16 + uint64_t(d);
      if (v > hexLimit) return false;
    }
    int64_t r;
    // With the 32-bit limit the value is reinterpreted as int32_t: "$FFFFFFFF" gives -1 and
    // "$80000000" gives -2147483648. The sign is applied afterwards, so "-$1" gives -1.
    if (hexLimit == 0xFFFFFFFFull)
      r = static_cast<int32_t>(static_cast<uint32_t>(v));
    else
      r = static_cast<int64_t>(v);
    out = neg ? -r : r;
    return true;
  }
  return parseDecimal(s, i, neg, out, decMin, decMax);
}

}  // namespace

bool TryStrToInt(std::string_view s, int& value) {
  int64_t v;
  if (!parse(s, v, 0xFFFFFFFFull, std::numeric_limits<int32_t>::min(),
             std::numeric_limits<int32_t>::max()))
    return false;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  value = int(v);
  return true;
}

// Takes signs and blanks like TryStrToInt but no hexadecimal prefix, so "$10" and "0x10" fail.
bool TryDecimalStrToInt(std::string_view s, int& value) {
  size_t i = 0;
  const bool neg = skipBlanksAndSign(s, i);
  int64_t v;
  if (!parseDecimal(s, i, neg, v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
    return false;
  value = int(v);
  return true;
}

int StrToIntDef(std::string_view s, int def) {
  int v;
  return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(std::string_view s, int64_t& value) {
  return parse(s, value, uint64_t(std::numeric_limits<int64_t>::max()),
               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int64_t StrToInt64Def(std::string_view s, int64_t def) {
  int64_t v;
  return TryStrToInt64(s, v) ? v : def;
}

std::string IntToStr(int64_t v) { return std::to_string(v); }

std::string IntToHex(uint64_t v, int digits) {
  char buf[32];
  // Pads with zeros to at least `digits` uppercase digits and never cuts a wider value: (255, 4)
  // gives "00FF" and (0x12345, 2) gives "12345".
  std::snprintf(buf, sizeof buf, "%0*llX", digits, static_cast<unsigned long long>(v));
  return buf;
}

std::string TrimLeft(std::string_view s) {
  size_t b = 0;
  while (b < s.size() && blank(s[b])) ++b;
  return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
  size_t e = s.size();
  while (e > 0 && blank(s[e - 1])) --e;
  return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (e > 0 && blank(s[e - 1])) --e;
  while (b < e && blank(s[b])) ++b;
  return std::string(s.substr(b, e - b));
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper(c);
  return r;
}

std::string AnsiUpperCase(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size())).toUpper().toStdString();
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = lower(c);
  return r;
}

// Compares bytes after ASCII upper-casing only. When one text is a prefix of the other, the
// shorter sorts first: "ab" comes before "ABC".
int CompareText(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(upper(a[i]));
    unsigned char y = static_cast<unsigned char>(upper(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) { return CompareText(a, b) == 0; }

std::string QuotedValue(std::string_view value) {
  size_t chars = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    // A character starts at every byte that is no UTF-8 continuation byte.
    if ((static_cast<unsigned char>(value[i]) & 0xC0) == 0x80) continue;
    // When the count reaches kQuotedValueChars at the start of a further character, the text is
    // cut before it and a UTF-8 ellipsis is appended. A text of exactly kQuotedValueChars
    // characters comes back whole.
    if (chars++ == kQuotedValueChars) return std::string(value.substr(0, i)) + "\xE2\x80\xA6";
  }
  return std::string(value);
}

bool HoldsControlChar(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // C2 followed by 80 to 9F is the UTF-8 form of the C1 controls U+0080 to U+009F. Together with
    // the C0 range and DEL, this catches every control character.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(s[i + 1]) <= 0x9F)
      return true;
  }
  return false;
}
