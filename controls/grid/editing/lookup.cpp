/*
 * Finds type-ahead completions by comparing a typed UTF-16 prefix with the start of a UTF-8 list
 * entry, upper-casing both sides unless the match is case-sensitive.
 */
#include "controls/grid/editing/lookup.h"

#include "controls/grid/model/cell_text.h"
#include "platform/core/text.h"

bool LookupCompletion(const std::u16string& Typed, const std::string& Entry, bool CaseSensitive,
                      std::u16string& Rest) {
  if (Typed.empty()) return false;
  const std::u16string e = Utf8ToUtf16(Entry);
  if (e.size() < Typed.size()) return false;
  auto norm = [&](const std::u16string& s) {
    return CaseSensitive ? s : Utf8ToUtf16(AnsiUpperCase(Utf16ToUtf8(s)));
  };
  if (norm(e.substr(0, Typed.size())) != norm(Typed)) return false;
  // Example: typed "ab" with entry "Abcdef", not case-sensitive: both prefixes compare as "AB", so
  // Rest is "cdef".
  Rest = e.substr(Typed.size(), 255);
  return true;
}
