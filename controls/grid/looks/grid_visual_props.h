#pragma once
// The grid's visual-properties file: one Name=value line per look setting
// (colours by name or "$" and hex digits, fonts as four lines, enumerations
// by their identifiers), read back in the order that keeps presets from
// undoing the colours read before them.
#include <string>

class TExStringGrid;

// False with "Cannot Create <file>" when the file cannot be written.
bool SaveGridVisualProps(TExStringGrid& g, const std::string& FileName, std::string& error);
// False with "Cannot open file <file>", or with "'<value>' is not a valid
// integer value" at the first number that is none (the lines before it stay read).
bool LoadGridVisualProps(TExStringGrid& g, const std::string& FileName, std::string& error);
