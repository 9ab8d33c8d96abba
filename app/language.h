#pragma once
// Language files: LANGUAGE/<name>.lng, lines "STR<index> = <text>" that override
// entries of the text table.
#include <string>
#include <vector>

// Applies the lines of a language file to Lang_Texts; entries not named keep
// their text.
void Apply_Language_Lines(const std::vector<std::string>& lines);

// Reads a language file (byte-order mark or code page) and applies it; false
// with the system's message in `error` when it cannot be read, or with the file
// name, line and column of the first bad byte when it is marked as UTF-8 and is
// not (the table is then left as it was).
bool Load_Language_File(const std::string& path, std::string& error);

// Built-in texts, then the file of Language_Name; without that file the
// language becomes "English" and English.lng is applied when it exists. False
// with a message when a file exists but cannot be read (the built-in texts stay).
bool Load_Language(std::string& error);

// The language file of the built-in texts, so that English is offered as
// every other language is.
std::string English_Language_Lines();

// Writes LANGUAGE/English.lng from the built-in texts when no file of that
// language is there; false with the system's message when it cannot be written.
bool Ensure_English_Language_File(std::string& error);
