#pragma once
// The table of user-interface texts: exactly 6400 entries addressed by index,
// filled with the built-in English texts and then overridden by a language file.
#include <string>
#include <vector>

constexpr int kLangTextCount = 6400;

extern std::vector<std::string> Lang_Texts;

// Empties the table to 6400 empty texts and applies every built-in English block.
void Load_Default_Texts();
