/*
 * Converts text between UTF-8 and the encodings files arrive in (Windows-1252, code page 850,
 * UTF-16, ASCII), checks and repairs UTF-8, and reads text files as lines. utf8SeqLen is the one
 * rule for what counts as valid UTF-8. FirstInvalidUtf8, repairUtf8 and ForEachCodePoint all step
 * through text with it, so the encoders and the checks agree on which bytes are bad. DecodeText
 * picks an encoding from a byte-order mark or from UTF-8 validity, SplitLines cuts the result, and
 * ReadTextLines joins the two after reading the file.
 */
#include "platform/core/text_file.h"

#include "platform/core/files.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

namespace plat {

// Encodes by range. U+00E9 is below 0x800 and gives 0xC3 (0xC0 | 0x3), then 0xA9 (0x80 | 0x29).
// U+20AC gives the three bytes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Length of the valid UTF-8 sequence at `i`, or 0.
size_t utf8SeqLen(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t len;
  char32_t c;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up only values
  // past U+10FFFF, so they fall to the else with any stray continuation byte. A sequence cut off
  // by the end of the text also gives 0.
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    len = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF))
    return 0;
  return len;
}

bool validUtf8(std::string_view s) { return FirstInvalidUtf8(s) == std::string_view::npos; }

// Marked as UTF-8 but damaged: keep what is valid, U+FFFD for each bad byte.
std::string repairUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Advances one byte on a bad sequence. A three-byte sequence cut to two bytes therefore becomes
  // two U+FFFD, since its continuation byte cannot start a sequence either.
  for (size_t i = 0; i < s.size();) {
    const size_t len = utf8SeqLen(s, i);
    if (len == 0) {
      AppendUtf8(out, 0xFFFD);
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones map to the C1 controls.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size() + s.size() / 4);
  // Bytes below 0x80 and from 0xA0 up equal their code point, so only 0x80-0x9F need the table.
  // Every byte gives one character, so no input is rejected.
  for (char ch : s) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x80 && b <= 0x9F)
      AppendUtf8(out, kCp1252High[b - 0x80]);
    else
      AppendUtf8(out, b);
  }
  return out;
}

std::string Utf16ToUtf8(std::string_view s, bool bigEndian) {
  std::string out;
  out.reserve(s.size());
  auto unit = [&](size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
    return bigEndian ? char16_t(a << 8 | b) : char16_t(b << 8 | a);
  };
  const size_t n = s.size() & ~size_t(1);
  for (size_t i = 0; i < n; i += 2) {
    const char16_t u = unit(i);
    // A high surrogate pairs only with a low one directly after it; D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600. A lone or reversed surrogate becomes U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 2 < n) {
      const char16_t v = unit(i + 2);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(v) - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t(0xFFFD) : char32_t(u));
  }
  if (s.size() & 1) AppendUtf8(out, 0xFFFD);  // a lone last byte
  return out;
}

namespace {

// The code points of a UTF-8 text; a byte that starts no valid sequence is
// one U+FFFD.
template <class F>
void ForEachCodePoint(std::string_view s, F f) {
  // ASCII passes straight through. For longer sequences the lead bits are masked by length and
  // each continuation adds six bits, already checked by utf8SeqLen.
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      f(char32_t(s[i++]));
      continue;
    }
    const size_t len = utf8SeqLen(s, i);
    if (len == 0) {
      f(char32_t(0xFFFD));
      ++i;
      continue;
    }
    char32_t c = static_cast<unsigned char>(s[i]);
    if (len > 1) {
      c &= (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
      for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    f(c);
    i += len;
  }
}

bool AllAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string Utf8ToCp1252(std::string_view text) {
  if (AllAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    // Code points 0xA0-0xFF keep their byte value. The rest are searched in the table, so the five
    // C1 controls it holds map back to their own bytes. Anything else, including U+FFFD from
    // broken UTF-8, becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += char(c);
      return;
    }
    for (int k = 0; k < 32; ++k)
      if (kCp1252High[k] == c) {
        out += char(0x80 + k);
        return;
      }
    out += '?';
  });
  return out;
}

std::string Utf8ToAscii(std::string_view text) {
  if (AllAscii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { out += c < 0x80 ? char(c) : '?'; });
  return out;
}

std::string Utf8ToUtf16LE(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto unit = [&](char32_t u) {
    out += char(u & 0xFF);
    out += char((u >> 8) & 0xFF);
  };
  ForEachCodePoint(text, [&](char32_t c) {
    // Past U+FFFF a code point becomes a surrogate pair: U+1F600 gives D83D, then DE00. Each unit
    // is written low byte first.
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      unit(c);
    }
  });
  return out;
}

namespace {

// Code page 850 as the system's converter gives it, one code point per byte.
const std::array<char32_t, 256>& Cp850Table() {
  // Built once, on the first call. A byte from 0x80 up stays U+FFFD when the converter cannot be
  // opened or does not yield exactly one code point for it.
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[size_t(b)] = b < 0x80 ? char32_t(b) : char32_t(0xFFFD);
    iconv_t cd = iconv_open("UTF-32LE", "CP850");
    if (cd == iconv_t(-1)) return t;
    for (int b = 0x80; b < 256; ++b) {
      char in = char(b);
      unsigned char outBytes[8] = {};
      char* ip = &in;
      char* op = reinterpret_cast<char*>(outBytes);
      size_t il = 1, ol = sizeof outBytes;
      // Resets the converter between bytes so each one is converted on its own. The check on ol
      // accepts exactly four output bytes, one UTF-32 code point.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) != size_t(-1) && ol == sizeof outBytes - 4)
        t[size_t(b)] = char32_t(outBytes[0] | outBytes[1] << 8 | outBytes[2] << 16 | outBytes[3] << 24);
    }
    iconv_close(cd);
    return t;
  }();
  return table;
}

}  // namespace

std::string Utf8ToCp850(std::string_view text) {
  // Inverse of the table, built once. emplace keeps the first byte for a code point, so a code
  // point reached by several bytes maps to the lowest.
  static const std::unordered_map<char32_t, char> reverse = [] {
    std::unordered_map<char32_t, char> m;
    const auto& t = Cp850Table();
    for (int b = 0x80; b < 256; ++b) m.emplace(t[size_t(b)], char(b));
    return m;
  }();
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    if (c < 0x80) {
      out += char(c);
      return;
    }
    auto it = reverse.find(c);
    out += it == reverse.end() ? '?' : it->second;
  });
  return out;
}

std::string Cp850ToUtf8(std::string_view bytes) {
  const auto& t = Cp850Table();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) AppendUtf8(out, t[static_cast<unsigned char>(ch)]);
  return out;
}

size_t FirstInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    // runs of ASCII first: most text is nothing else
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) break;
    const size_t len = utf8SeqLen(text, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

namespace {

// The length of the character at `i` that XML 1.0 forbids in valid UTF-8, or 0.
size_t nonXmlCharAt(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  // Works on single bytes. A byte below 0x20 never sits inside a valid multi-byte sequence, and
  // 0xEF is never a continuation byte, so a byte-by-byte scan matches only whole characters.
  if (b < 0x20) return b == '\t' || b == '\n' || b == '\r' ? 0 : 1;
  // U+FFFE and U+FFFF
  if (b == 0xEF && s.size() - i >= 3 && s[i + 1] == '\xBF' && (s[i + 2] == '\xBE' || s[i + 2] == '\xBF'))
    return 3;
  return 0;
}

}  // namespace

bool IsXmlChars(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (nonXmlCharAt(text, i) != 0) return false;
  return FirstInvalidUtf8(text) == std::string_view::npos;
}

std::string XmlChars(std::string_view text) {
  if (IsXmlChars(text)) return std::string(text);
  // Repairs first, so every bad byte is already one U+FFFD and the scan below meets only valid
  // UTF-8.
  const std::string valid = repairUtf8(text);
  std::string out;
  out.reserve(valid.size() + 8);
  for (size_t i = 0; i < valid.size();) {
    if (const size_t len = nonXmlCharAt(valid, i); len != 0) {
      AppendUtf8(out, 0xFFFD);
      i += len;
    } else {
      out += valid[i++];
    }
  }
  return out;
}

std::string TextPosition(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t i = text.substr(0, 3) == kUtf8Mark && offset >= 3 ? 3 : 0;
  int line = 1, col = 1;
  for (; i < offset; ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == '\n' || (b == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
      ++line;
      col = 1;
    } else if (b != '\r' && (b & 0xC0) != 0x80) {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

std::string DecodeText(std::string_view bytes) {
  if (bytes.substr(0, 3) == kUtf8Mark) return repairUtf8(bytes.substr(3));
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFF\xFE") return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xFE\xFF") return Utf16ToUtf8(bytes.substr(2), true);
  // With no mark, bytes that are not valid UTF-8 are read as Windows-1252, which accepts every
  // byte.
  return validUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0, i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      // A CR LF pair is one break. "a\r\nb\n" gives "a" and "b", "\n\n" gives two empty lines, and
      // empty text gives none.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

bool ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines, std::string& error,
                   uint64_t limit, MarkedUtf8 marked) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error, limit)) return false;
  // Only marked files can be refused; an unmarked damaged file is read as Windows-1252 by
  // DecodeText.
  if (marked == MarkedUtf8::Refuse && std::string_view(bytes).substr(0, 3) == kUtf8Mark) {
    const size_t bad = FirstInvalidUtf8(std::string_view(bytes).substr(3));
    if (bad != std::string_view::npos) {
      // The bad offset was found after the mark, so 3 is added back; TextPosition skips the mark
      // itself.
      error = path.filename().string() + ": Invalid UTF-8 at " + TextPosition(bytes, bad + 3);
      return false;
    }
  }
  lines = SplitLines(DecodeText(bytes));
  return true;
}

}  // namespace plat
