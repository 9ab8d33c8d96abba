#pragma once
// The print settings as one section of an INI file: every setting under its
// own name, flags as "Y" or "N", enumerations and colours as numbers.
#include <string>

#include "controls/grid/model/grid_settings.h"

// Writes the settings into Section of the file Key (the rest of the file
// stays); false with the system's message when the file cannot be written.
bool SavePrintSettingsSection(const TPrintSettings& s, const std::string& Key, const std::string& Section,
                              std::string& error);
// Reads the section; a missing value takes its default, a number outside an
// enumeration leaves the setting as it was. The file is written back.
bool LoadPrintSettingsSection(TPrintSettings& s, const std::string& Key, const std::string& Section,
                              std::string& error);
