#pragma once
// Edit masks in the framework's notation on the platform's edit: "0" a digit,
// "9" a digit or blank, "#" a digit, sign or blank, "L"/"l" a letter
// (required/optional), "A"/"a" a letter or digit, "C"/"c" any character,
// ">" and "<" upper and lower case from there on ("<>" neither), "\" the next
// character as it is, a leading "!" ignored, every other character a literal;
// after ";" whether literals are kept (ignored here: the text keeps them) and
// after a second ";" the blank character ("_" without). An empty mask removes
// it.
//
// A masked edit holds one character per mask position. Typing overwrites the
// next position that is not a literal, Backspace and Delete put the blank
// back; the caret moves freely, also onto the literals (a caret before a
// separator stays there).
#include <string>

#include "platform/gfx/keys.h"

class TEdit;

void SetEditMask(TEdit* Edit, const std::string& Mask);
bool HasEditMask(const TEdit* Edit);
// The text padded to the whole mask (literals and blanks where it is short).
std::string TextUnderMask(const TEdit* Edit, const std::string& Text);
// Platform internal, the edit's keys: types Ch (8 Backspace, 127 Delete) at
// the caret under the edit's mask. False when the edit has no mask.
bool TypeUnderMask(TEdit* Edit, TKeyChar Ch);
