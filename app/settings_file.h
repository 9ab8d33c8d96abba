#pragma once
// The settings file Vitrane.xml beside the program: last project, last device
// address, language and the four option flags.
#include <string>

#include "platform/core/xml.h"

std::string Settings_File_Path();  // Program_Dir + "Vitrane.xml"

// Reads the settings into the globals, each value with its own default. A missing
// file gives the defaults silently; a file that cannot be parsed gives the
// defaults too and returns false with the parser's message in `error`.
bool Read_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error);

// Writes the settings from the globals, whole or not at all; false with the
// system's message in `error` when the file cannot be written.
bool Write_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error);
