#pragma once
// A check of XML 1.0's Char rule on a file's bytes, independent of the program's
// writer and reader: every character of the text, and every one a character
// reference stands for, is #x9 | #xA | #xD | [#x20-#xD7FF] | [#xE000-#xFFFD] |
// [#x10000-#x10FFFF], in well-formed UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace xml_chars_detail {

inline bool IsChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point at `i` and its length in bytes; length 0 for bytes that are not UTF-8.
inline uint32_t DecodeAt(std::string_view s, size_t i, size_t& len) {
  const auto b = static_cast<unsigned char>(s[i]);
  len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return len = 0;
  uint32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
  for (size_t k = 1; k < len; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return len = 0;
    c = c << 6 | (t & 0x3F);
  }
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[len] || (c >= 0xD800 && c <= 0xDFFF)) return len = 0;
  return c;
}

}  // namespace xml_chars_detail

// Empty when `text` keeps the rule, else what breaks it first and at which byte.
inline std::string NonXmlCharIn(std::string_view text) {
  using namespace xml_chars_detail;
  for (size_t i = 0; i < text.size();) {
    size_t len = 0;
    const uint32_t c = DecodeAt(text, i, len);
    if (len == 0) return "a byte that is not UTF-8 at " + std::to_string(i);
    if (!IsChar(c)) return "character " + std::to_string(c) + " at " + std::to_string(i);
    if (text.substr(i, 2) == "&#") {
      const bool hex = text.substr(i + 2, 1) == "x";
      size_t k = i + (hex ? 3 : 2);
      uint32_t ref = 0;
      for (; k < text.size() && text[k] != ';' && ref <= 0x10FFFF; ++k) {
        const char d = text[k];
        const int v = d >= '0' && d <= '9'          ? d - '0'
                      : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                      : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                    : -1;
        if (v < 0) return "a malformed character reference at " + std::to_string(i);
        ref = ref * (hex ? 16 : 10) + uint32_t(v);
      }
      if (!IsChar(ref)) return "a reference to character " + std::to_string(ref) + " at " + std::to_string(i);
    }
    i += len;
  }
  return {};
}
