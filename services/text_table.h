#pragma once
// The table of user-interface texts: exactly 6400 entries addressed by index,
// filled with the built-in English texts and then overridden by a language file.
// Every window reads its texts through Lang_Text with the named ids of
// services/texts/text_ids.h.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

constexpr int kLangTextCount = 6400;

// Empty until the built-in texts are in.
extern std::vector<std::string> Lang_Texts;
// The number of entries, 6400 once the built-in texts are in.
extern int Lang_Text_Count;

// Empties the table to 6400 free slots (a single blank; 2592 empty) and applies
// every built-in English block.
void Load_Default_Texts();
// The built-in texts as Load_Default_Texts puts them in.
const std::vector<std::string>& Default_Texts();

// Text `index`: the entry as the language left it (a language file may set it
// empty). An index the table does not hold gives the built-in English text, as
// a language-file line outside the table leaves the built-in text in place:
// this covers the time before the table is filled and indices outside 0..6399
// (empty there).
std::string Lang_Text(int index);
// Text `index` with its "%d" placeholders filled in order by `numbers` (64-bit
// limits too); the text is never used as a format string, and numbers
// without a place are left out.
std::string Lang_Text_Numbers(int index, std::initializer_list<int64_t> numbers);
// The same with "%s" placeholders and texts.
std::string Lang_Text_Strings(int index, std::initializer_list<std::string> strings);
