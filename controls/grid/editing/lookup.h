#pragma once
// Type-ahead of the in-cell editors: the rest of a list entry that begins
// with the typed text.
#include <string>

// True when Entry begins with Typed (upper-cased on both sides unless
// CaseSensitive); Rest is then the entry's remainder, at most 255 characters.
bool LookupCompletion(const std::u16string& Typed, const std::string& Entry, bool CaseSensitive,
                      std::u16string& Rest);
