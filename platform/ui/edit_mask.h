#pragma once
// Edit masks in the framework's notation on the platform's edit: "0" a digit,
// "9" a digit or blank, "#" a digit, sign or blank, "L"/"l" a letter
// (required/optional), "A"/"a" a letter or digit, "C"/"c" any character,
// ">" and "<" upper and lower case from there on ("<>" neither), "\" the next
// character as it is, a leading "!" ignored; after ";" whether literals are
// kept (ignored here: the text keeps them) and after a second ";" the blank
// character. An empty mask removes it.
#include <string>

class TEdit;

// The window system's form of a mask; empty for none.
std::string EditMaskToInputMask(const std::string& Mask);
void SetEditMask(TEdit* Edit, const std::string& Mask);
