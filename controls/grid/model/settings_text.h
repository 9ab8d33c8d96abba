#pragma once
// The value forms of the grid's settings files: colours by name or "$" and
// eight hex digits, font styles by their names, and a list of Name=value lines
// looked up without regard to letter case.
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/graphics.h"

// The name of a named colour (the first that matches), else "$" + 8 hex digits.
std::string ColorToSettingText(TColor c);
// Empty: clNone; a colour name (any case); a decimal or "$" hexadecimal
// integer. False for anything else.
bool SettingTextToColor(const std::string& text, TColor& c);
// "fsBold,fsItalic,fsUnderline,fsStrikeOut" for the styles set.
std::string FontStyleToSettingText(TFontStyles s);
// The styles whose names occur in the text.
TFontStyles SettingTextToFontStyle(const std::string& text);

class TNameValueLines {
 public:
  void Add(const std::string& name, const std::string& value) { lines_.emplace_back(name, value); }
  // The lines, each ended by CR LF.
  std::string Text() const;
  // Lines split at CR LF or LF; a line without "=" has the empty value.
  void Parse(const std::string& text);
  // The value of the first line whose name matches (any case); empty when none.
  std::string Value(const std::string& name) const;

 private:
  std::vector<std::pair<std::string, std::string>> lines_;
};
