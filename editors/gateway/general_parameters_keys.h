#pragma once
// Typed-key rules of the general-parameters window, as pure functions.
#include <string>

// Hexadecimal filter of the LoRaWAN edits: 0-9, A-F, a-f and the control codes
// below 32 (Backspace, Tab, Enter) pass; any other key, the blank too, becomes
// 0 (dropped).
char32_t HexKeyFilter(char32_t key);

// The octet edit that a "." in `edit` moves the focus to, or empty when the
// edit has no successor. The "." itself is always dropped.
std::string NextOctetEdit(const std::string& edit);
