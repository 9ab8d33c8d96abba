/*
 * Escapes &, <, > and " in the characters plat::XmlChars yields from s, so the result fits element
 * text and double-quoted attribute values.
 */
#include "platform/core/markup.h"

#include "platform/core/text_file.h"

std::string EscapeMarkup(std::string_view s) {
  std::string out;
  // Capacity only; each entity grows the string past it.
  out.reserve(s.size());
  for (char c : plat::XmlChars(s)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
