#pragma once
// Clipboard format ids as the window system hands them out: the predefined
// formats keep their numbers (1 text ... 17 DIB V5); a registered name gets an
// id from 0xC000 up, the same one for the same name whatever its case.
#include <cstdint>
#include <string>

inline constexpr uint16_t CF_TEXT = 1;
inline constexpr uint16_t CF_UNICODETEXT = 13;

// 0 for an empty name or when the id range is used up.
uint16_t RegisterClipboardFormat(const std::string& name);
// The registered name of an id; false for predefined and unknown ids.
bool GetClipboardFormatName(uint16_t id, std::string& name);
