/*
 * Works on the UTF-8 texts of grid cells: it decodes code points, counts UTF-16 units, tells a
 * text's kind, packs UTF-16 into the "|\" wide form, recodes line breaks for exchange formats,
 * quotes fields, builds clipboard HTML and links, changes case and runs 1-based searches. NextUtf8
 * underlies the code-point work through Utf8ToUtf32, which classification, wide packing,
 * FillChars, ToMixedCase and the clipboard length all use. Most routines return a new string.
 * ExtractFirstLine, ExtractToken and FillChars change the string they are given.
 */
#include "controls/grid/model/cell_text.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/core/text.h"
#include "platform/core/text_file.h"

char32_t NextUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  char32_t cp = c;
  int extra = 0;
  // A lead byte F0–F7 keeps 3 payload bits for three continuation bytes, E0 and up keeps 4 bits
  // for two, and C0 and up keeps 5 bits for one. Below 80 the byte is the code point itself.
  if (c >= 0xF0 && c < 0xF8) {
    cp = c & 0x07;
    extra = 3;
  } else if (c >= 0xE0) {
    cp = c & 0x0F;
    extra = 2;
  } else if (c >= 0xC0) {
    cp = c & 0x1F;
    extra = 1;
  } else if (c >= 0x80) {
    ++i;
    return 0xFFFD;
  }
  // Each continuation byte adds 6 bits: E2 82 AC gives 2, then (2<<6)|2 = 0x82, then
  // (0x82<<6)|0x2C = 0x20AC. A missing or malformed continuation consumes only the lead byte, so
  // the next call starts at the byte after it.
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= s.size()) {
      ++i;
      return 0xFFFD;
    }
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  i += extra + 1;
  return cp;
}

std::u32string Utf8ToUtf32(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) out.push_back(NextUtf8(s, i));
  return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t cp : s) plat::AppendUtf8(out, cp);
  return out;
}

size_t Utf16Length(std::string_view s) {
  // Every byte but a continuation (10xxxxxx) starts a character, and one that
  // starts four bytes (11110xxx) takes two; counted eight bytes at a time,
  // the marks (one bit a byte) added up by one multiplication (a call to
  // popcount is no instruction on every target).
  constexpr uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull;
  // Moves each byte's bit 7 down to its bit 0. Multiplying by kOnes then sums the eight bytes into
  // the top byte, and a sum of at most 8 cannot carry between bytes.
  auto marks = [](uint64_t m) { return size_t(((m >> 7) * kOnes) >> 56); };
  size_t length = s.size(), i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    // w << 1 brings each byte's bit 6 into bit 7, so this marks the bytes 10xxxxxx. Each
    // continuation byte makes one unit fewer than the byte count.
    length -= marks(w & ~(w << 1) & kHigh);
    // Bits 7 to 4 all set marks F0 and above, a four-byte lead, which is worth one extra unit: F0
    // 9F 98 80 counts 4 - 3 + 1 = 2.
    length += marks(w & (w << 1) & (w << 2) & (w << 3) & kHigh);
  }
  for (; i < s.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    length += size_t(b >= 0xF0) - size_t((b & 0xC0) == 0x80);
  }
  return length;
}

size_t Utf16LengthPast(std::string_view s, size_t limit) {
  if (s.size() <= limit) return 0;
  const size_t length = Utf16Length(s);
  return length > limit ? length : 0;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  for (char32_t cp : Utf8ToUtf32(s)) {
    // A code point above the BMP becomes a surrogate pair. For U+1F600, subtracting 0x10000 gives
    // 0xF600, so the pair is 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    // Only a high surrogate directly followed by a low one is joined. Any other unit goes to
    // AppendUtf8 as it stands.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    plat::AppendUtf8(out, u);
  }
  return out;
}

int ClassifyCellText(std::string_view text, bool allowHTML) {
  // Only the first five characters decide; each takes at most four bytes.
  std::u32string w = Utf8ToUtf32(text.substr(0, 24));
  // The added blank makes w[1] readable for a one-character text. Only an empty text leaves w
  // shorter than 2.
  w.push_back(U' ');
  if (w.size() < 2) return ctkPlain;
  if (w[0] == U'=') return ctkFormula;
  // In packed form w[2] and w[3] are the high and low byte of the first unit, and w[4] is the high
  // byte of the second. The formula test reads w[3] as '=' and w[4] as 0.
  if (w[0] == U'|' && w[1] == U'\\' && IsPackedWideText(text)) {
    if (w.size() > 4 && w[3] == U'=' && w[4] == 0) return ctkFormula;
    return ctkWide;
  }
  if (w[0] == U'{' && w[1] == U'\\') return ctkRTF;
  // The HTML tags are searched for in the whole text, not only its first characters, and only in
  // the upper-case spellings listed.
  if (!allowHTML) return ctkPlain;
  for (const char* tag : {"</", "<B", "<I", "<C"})
    if (text.find(tag) != std::string_view::npos) return ctkHTML;
  return ctkPlain;
}

bool IsPackedWideText(std::string_view text) {
  if (text.size() < 4 || text[0] != '|' || text[1] != '\\') return false;
  size_t n = 0;
  for (char32_t c : Utf8ToUtf32(text.substr(2))) {
    if (c > 0xFF) return false;
    ++n;
  }
  // Utf8ToUtf32 gives U+FFFD for a byte that is not UTF-8: above 255, so plain.
  return n % 2 == 0;
}

std::u16string DecodeWideText(std::string_view text) {
  if (!IsPackedWideText(text)) return Utf8ToUtf16(text);
  std::u32string w = Utf8ToUtf32(text.substr(2));
  std::u16string out;
  // Each pair joins as high * 256 + low, so characters 1 and 65 give unit 0x0141. The count is
  // even here because the text passed IsPackedWideText.
  for (size_t i = 0; i + 1 < w.size(); i += 2) out.push_back(char16_t(w[i] * 256 + w[i + 1]));
  return out;
}

std::string EncodeWideText(std::u16string_view wide) {
  if (wide.empty()) return "";
  std::string out = "|\\";
  for (char16_t u : wide) {
    // Each unit becomes two code points in 0..255: 0x20AC gives 32 and 172.
    plat::AppendUtf8(out, char32_t(u / 256));
    plat::AppendUtf8(out, char32_t(u % 256));
  }
  return out;
}

static std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    // Matches are replaced left to right, and the output is not searched again. The empty check
    // keeps an empty `from` from matching forever, so such a text is copied unchanged.
    if (!from.empty() && s.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out.push_back(s[i++]);
    }
  }
  return out;
}

std::string QuoteTextField(std::string_view s) {
  if (s.find_first_of("\"\t\r\n") == std::string_view::npos) return std::string(s);
  return "\"" + replaceAll(s, "\"", "\"\"") + "\"";
}
std::string QuoteMultiLineField(std::string_view s) {
  return "\"" + replaceAll(replaceAll(s, "\"", "\"\""), "\r\n", "\x0b") + "\"";
}
std::string CRLFToLF(std::string_view s) { return replaceAll(s, "\r\n", "\n"); }
std::string LTToCRLF(std::string_view s) {
  if (s.find('\x0b') == std::string_view::npos) return std::string(s);
  return replaceAll(s, "\x0b", "\r\n");
}
std::string CRToTilde(std::string_view s) {
  std::string out;
  // CR becomes '~' and every LF is dropped, so CR LF gives one '~' and a bare LF disappears.
  for (char c : s) {
    if (c == '\r') out.push_back('~');
    else if (c != '\n') out.push_back(c);
  }
  return out;
}
std::string TildeToCRLF(std::string_view s) {
  if (s == "^") return "";
  return replaceAll(s, "~", "\r\n");
}
std::string CRToBackslashN(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\r') out += "\\n";
    else if (c != '\n') out.push_back(c);
  }
  return out;
}
std::string BackslashNToCR(std::string_view s) { return replaceAll(s, "\\n", "\r"); }

// A bare LF is coded too: left as it is, it would split the record it stands in.
std::string EncodeLineBreaks(std::string_view s) {
  // The coding keeps the length: CR becomes TAB, LF becomes BS and NUL becomes 0x01. A text
  // without CR or LF comes back unchanged, NULs included.
  if (s.find_first_of("\r\n") == std::string_view::npos) return std::string(s);
  std::string out(s);
  for (char& c : out) {
    if (c == '\r') c = '\t';
    else if (c == '\n') c = '\b';
    else if (c == '\0') c = '\x01';
  }
  return out;
}

std::string DecodeLineBreaks(std::string_view s, bool multiLineCells) {
  // Only a BS, which is a coded LF, marks a text as coded; without one the text comes back
  // unchanged.
  if (s.find('\b') == std::string_view::npos) return std::string(s);
  std::string out(s);
  for (char& c : out) {
    if (c == '\t') c = '\r';
    else if (c == '\b') c = '\n';
    else if (c == '\x01') c = '\0';
  }
  if (multiLineCells) return out;
  return ExtractFirstLine(out, false);
}

std::string CRToHTMLBreak(std::string_view s) {
  if (s.find('\r') == std::string_view::npos) return std::string(s);
  return replaceAll(s, "\r", "<br>");
}
std::string RemoveCR(std::string_view s) { return replaceAll(s, "\r", ""); }
std::string CRToLF(std::string_view s) { return replaceAll(s, "\r", "\n"); }

std::string ExtractFirstLine(std::string& s, bool keepRest) {
  // The line ends at the first CR, and an LF right after it goes with the break. "a\r\nb" returns
  // "a" and leaves "b" when keepRest is set, or "" when it is not. With no CR the whole text is
  // the line and s is emptied.
  size_t p = s.find('\r');
  if (p == std::string::npos) {
    std::string r = s;
    s.clear();
    return r;
  }
  std::string r = s.substr(0, p);
  size_t rest = p + 1;
  if (rest < s.size() && s[rest] == '\n') ++rest;
  s = keepRest ? s.substr(rest) : std::string();
  return r;
}

int CountTextLines(std::string_view s, bool multiLine) {
  if (!multiLine) return 1;
  return CountCharOccurrences('\r', s) + 1;
}

std::string DoubleQuoteChars(std::string_view s) { return replaceAll(s, "\"", "\"\""); }

std::string UndoubleChar(char c, std::string_view s) {
  if (s.find(c) == std::string_view::npos) return std::string(s);
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    out.push_back(s[i]);
    // Of a pair of c, the first is kept and the second skipped: "aaa" gives "aa", and "aaaa" also
    // gives "aa".
    if (s[i] == c && i + 1 < s.size() && s[i + 1] == c) ++i;
  }
  return out;
}

int FindUnpairedChar(char c, std::string_view s, int& pos) {
  int run = 0;
  int result = 0;
  // A run of c followed by another character gives the run's last position when the run is odd
  // (`a"b` gives 2); even runs are passed over. A c as the last byte gives s.size(), whatever the
  // run's length.
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == c) {
      ++run;
      if (i + 1 == s.size()) { result = int(s.size()); break; }
    } else {
      if (run % 2 == 1) { result = int(i); break; }  // last char of the run, 1-based
      run = 0;
    }
  }
  pos = result;
  return result;
}

int CountUnpairedChar(char c, std::string_view s) {
  int n = 0;
  int pos = 0;
  // After each find the search goes on past the found position. A c at the end yields s.size(),
  // which leaves an empty rest and stops the loop. `"a"b"` counts 3.
  while (!s.empty() && FindUnpairedChar(c, s, pos) > 0) {
    ++n;
    s = s.substr(size_t(pos));
  }
  return n;
}

int CountCharOccurrences(char c, std::string_view s) {
  int n = 0;
  for (char x : s) n += (x == c);
  return n;
}

std::string StringToOem(std::string_view s) { return plat::Cp1252ToUtf8(plat::Utf8ToCp850(s)); }

std::string OemToString(std::string_view s) { return plat::Cp850ToUtf8(plat::Utf8ToCp1252(s)); }

std::string MakeClipboardHTML(std::string_view fragment) {
  const int n = int(Utf8ToUtf32(fragment).size());
  char buf[64];
  std::string out = "Version:1.0\r\n";
  auto line = [&](const char* name, int v) {
    std::snprintf(buf, sizeof buf, "%s%.8d\r\n", name, v);
    out += buf;
  };
  // Each number is written as eight digits (97 as 00000097), so the header is always 13 + 20 + 18
  // + 24 + 22 = 97 bytes. The fixed text before the fragment is 62 + 115 bytes, giving 274, and
  // the 32 bytes after it give 306. Both end values add n, the fragment's code-point count.
  line("StartHTML:", 97);
  line("EndHTML:", n + 306);
  line("StartFragment:", 274);
  line("EndFragment:", n + 274);
  out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
  out += "<html><head><META http-equiv=Content-Type content=\"text/html; charset=iso-8859-1\"></head><body><!--StartFragment-->";
  out += fragment;
  out += "<!--EndFragment--></body></html>";
  return out;
}

bool IsURLText(std::string_view s) {
  return s.find("://") != std::string_view::npos || s.find("mailto:") != std::string_view::npos;
}

std::string StripURLScheme(std::string_view s) {
  size_t p = s.find("://");
  if (p != std::string_view::npos) return std::string(s.substr(p + 3));
  p = s.find("mailto:");
  if (p != std::string_view::npos) return std::string(s.substr(p + 7));
  return std::string(s);
}

static bool isLinkChar(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case '%': case '(': case ')': case '-': case '.': case '/': case ':': case '\\':
    case '_': case '{': case '}': case '@':
      return true;
    default:
      return false;
  }
}

bool MakeURLAnchor(std::string_view text, std::string_view schemeUpper, std::string& result) {
  if (UpperCase(text).find(schemeUpper) == std::string::npos) return false;
  // The text is escaped before the search because escaping moves positions. The scheme is then
  // looked up again in the escaped text, and only its first occurrence becomes a link, running
  // over the characters isLinkChar accepts.
  std::string r = replaceAll(replaceAll(text, "<", "&lt;"), ">", "&gt;");
  size_t start = UpperCase(r).find(schemeUpper);
  if (start == std::string::npos) return false;
  size_t end = start;
  while (end < r.size() && isLinkChar(r[end])) ++end;
  std::string link = r.substr(start, end - start);
  result = r.substr(0, start) + "<a href=\"" + link + "\">" + link + "</a>" + r.substr(end);
  return true;
}

static char32_t upperCp(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 small letters E0–FE move down by 32; F7, the division sign, and FF stay as they are.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  return c;
}
static char32_t lowerCp(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}

std::string ToMixedCase(std::string_view s) {
  std::u32string w = Utf8ToUtf32(s);
  std::u32string out;
  bool capital = true;
  const size_t len = w.size();
  for (size_t k = 0; k < len; ++k) {
    char32_t c = w[k];
    const size_t i = k + 1;  // 1-based position
    // Each of these characters is kept and makes the next character capital. Every other character
    // is upper-cased when capital and lower-cased otherwise.
    if (c == U' ' || c == U'\'' || c == U',' || c == U'-' || c == U'.') {
      out.push_back(c);
      capital = true;
    } else {
      out.push_back(capital ? upperCp(c) : lowerCp(c));
      capital = false;
    }
    // A text that starts with "Mc" capitalises the next letter: "mcdonald" gives "McDonald".
    if (out == U"Mc") capital = true;
    size_t mc = out.find(U" Mc");
    // out has one character per input character, so i is its length, and this test finds the first
    // " Mc" only when it was just written.
    if (mc != std::u32string::npos && mc + 3 == i) capital = true;
    // In the last three positions, a roman numeral after a blank stays capital: "henry iii" gives
    // "Henry III".
    if (len >= 3 && i + 3 > len) {
      if (i >= 2 && out.compare(i - 2, 2, U" I") == 0) capital = true;
      if (i >= 3 && out.compare(i - 3, 3, U" II") == 0) capital = true;
    }
  }
  return Utf32ToUtf8(out);
}

bool ParseCellReference(std::string_view s, TGridCoord& cell) {
  std::string u = UpperCase(s);
  // The shortest accepted form has four characters, such as "R1C1". "r2c10" gives row 2 and column
  // 10.
  if (u.size() <= 3 || u[0] != 'R') return false;
  size_t p = u.find('C', 1);
  if (p == std::string::npos) return false;
  // Whole numbers only: no blanks at either end.
  std::string rowText = u.substr(1, p - 1), colText = u.substr(p + 1);
  if (rowText.empty() || colText.empty() || rowText[0] == ' ' || colText[0] == ' ') return false;
  int row = 0, col = 0;
  if (!TryStrToInt(rowText, row) || !TryStrToInt(colText, col)) return false;
  cell = {col, row};
  return true;
}

std::string ColorToHTMLHex(TColor c) {
  return IntToHex(GetRValue(c), 2) + IntToHex(GetGValue(c), 2) + IntToHex(GetBValue(c), 2);
}

int CharPos(char c, std::string_view s) {
  size_t p = s.find(c);
  return p == std::string_view::npos ? 0 : int(p) + 1;
}
int CharPosVar(char c, std::string_view s, int& pos) {
  int p = CharPos(c, s);
  if (p > 0) pos = p;
  return p;
}
int FindPos(std::string_view sub, std::string_view s, int& pos) {
  size_t p = s.find(sub);
  pos = p == std::string_view::npos ? 0 : int(p) + 1;
  return pos;
}
int PosInUpperCase(std::string_view subUpper, std::string_view s) {
  size_t p = UpperCase(s).find(subUpper);
  return p == std::string::npos ? 0 : int(p) + 1;
}
int WidePos(std::u16string_view sub, std::u16string_view s) {
  size_t p = s.find(sub);
  return p == std::u16string_view::npos ? 0 : int(p) + 1;
}

char FirstSeparatorOutsideQuotes(std::string_view set, std::string_view s, int& pos) {
  int quotes = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') ++quotes;
    else if (quotes % 2 == 0 && set.find(s[i]) != std::string_view::npos) {
      pos = int(i) + 1;
      return s[i];
    }
  }
  pos = -1;
  return '\0';
}

std::string ExtractToken(std::string& s, std::string_view separator) {
  size_t p = s.find(separator);
  // When the separator is absent or empty, "" comes back and s is left as it is. With ";" as
  // separator, "a;b" returns "a" and leaves "b".
  if (p == std::string::npos || separator.empty()) return "";
  std::string r = s.substr(0, p);
  s.erase(0, p + 1);
  return r;
}

std::string JoinStrings(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l;
  return out;
}

void FillChars(std::string& s, char c) {
  size_t n = Utf8ToUtf32(s).size();
  // Writes one c per code point, so "né", which is three bytes, becomes "**".
  s.assign(n, c);
}

int ClampToLimits(int value, int minimum, int maximum) {
  // Equal limits mean no limit, and a limit of 0 or less is ignored on its side: (5, 0, 3) gives
  // 3, and (-4, 0, 3) gives -4.
  if (minimum == maximum) return value;
  if (minimum > 0 && value < minimum) value = minimum;
  if (maximum > 0 && value > maximum) value = maximum;
  return value;
}

bool IsCellInGridRect(const TGridRect& r, int col, int row) {
  return col >= r.Left && col <= r.Right && row >= r.Top && row <= r.Bottom;
}
