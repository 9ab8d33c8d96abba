/*
 * Parses decimal integers and turns UTF-8 into UTF-16 units or into repaired UTF-8, both driven by
 * one decoder, nextCodePoint, which returns one code point and moves the index past it. A
 * malformed sequence moves the index by one byte only and becomes U+FFFD, so decoding resumes at
 * the very next byte.
 */
#include "image/image_text.h"

#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace image {

bool Try_Int_Text(std::string_view s, int32_t& value) {
  // TryDecimalStrToInt fills an int; value changes only on success.
  int v;
  if (!TryDecimalStrToInt(s, v)) return false;
  value = v;
  return true;
}

int32_t Int_Text(std::string_view s, int32_t def) {
  int32_t v;
  return Try_Int_Text(s, v) ? v : def;
}

namespace {

// Next code point of a UTF-8 text from position i; -1 for an invalid sequence
// (then i moves past one byte).
int32_t nextCodePoint(std::string_view s, size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len;
  int32_t cp;
  int32_t min;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return -1;
  }
  if (i + size_t(len) > s.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k < len; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
    if ((d & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (d & 0x3F);
  }
  // Rejects overlong forms (below min, e.g. C0 80 for U+0000), values past U+10FFFF and surrogate
  // code points.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += size_t(len);
  return cp;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::u16string Utf8_To_Utf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    int32_t cp = nextCodePoint(s, i);
    if (cp < 0) cp = 0xFFFD;
    // Above U+FFFF a surrogate pair is written: U+1F600 gives 0xD83D, 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

std::string Valid_Utf8(std::string_view s) {
  // Pure ASCII is already valid UTF-8 and comes back unchanged.
  if (isAscii(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  size_t i = 0;
  while (i < s.size()) {
    int32_t cp = nextCodePoint(s, i);
    plat::AppendUtf8(out, char32_t(cp < 0 ? 0xFFFD : cp));
  }
  return out;
}

}  // namespace image
