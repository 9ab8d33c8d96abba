#pragma once
// The table of user-interface texts: exactly 6400 entries addressed by index,
// filled with the built-in English texts and then overridden by a language file.
#include <string>
#include <vector>

constexpr int kLangTextCount = 6400;

extern std::vector<std::string> Lang_Texts;
// The number of entries, 6400 once the built-in texts are in.
extern int Lang_Text_Count;

// Empties the table to 6400 free slots (a single blank; 2592 empty) and applies
// every built-in English block.
void Load_Default_Texts();
