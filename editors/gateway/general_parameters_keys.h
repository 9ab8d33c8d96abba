#pragma once
// Typed-key rules of the general-parameters window, as pure functions.
#include <string>

// Hexadecimal filter of the LoRaWAN edits: 0-9, A-F, a-f and every code up to
// 32 (Backspace, control keys, blank) pass; any other key becomes 0 (dropped).
char32_t HexKeyFilter(char32_t key);

// The octet edit that a "." in `edit` moves the focus to, or empty when the
// edit has no successor. The "." itself is always dropped.
std::string NextOctetEdit(const std::string& edit);
