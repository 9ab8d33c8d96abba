#pragma once
// The PROFIBUS DP device description (GSD) of the gateway as a modular slave:
// fixed keyword sections, one module per 64 bytes of input data and then of
// output data, one slot per module. The lengths come from ParGen.xml:
// PROFINET_NB_OUT is what the master receives (input), PROFINET_NB_IN what it
// sends (output). Written in Windows-1252 with CR LF.
#include <string>
#include <vector>

// The most data bytes a PROFIBUS DP slave exchanges in one direction.
constexpr int kGSD_Max_Len = 244;

// PROFINET_NB_OUT and PROFINET_NB_IN of the ParGen.xml at `path` (0 when an
// element is missing or not a number), held to 0..kGSD_Max_Len; false with
// the parser's message.
bool Read_GSD_Lengths(const std::string& path, int& GSD_Input_Len, int& GSD_Output_Len, std::string& error);

// The lines of the file.
std::vector<std::string> GSD_Lines(int GSD_Input_Len, int GSD_Output_Len);

// Writes the file for the given lengths, replacing it; false with the
// system's message.
bool Write_GSD_File(const std::string& fileName, int GSD_Input_Len, int GSD_Output_Len, std::string& error);

// Reads the lengths of the project in `projectDir` and writes the file; false
// with text 1104 when the project has no ParGen.xml, else with the parser's or
// the system's message.
bool Write_Project_GSD_File(const std::string& projectDir, const std::string& fileName, std::string& error);

// The chosen name, with ".gsd" appended unless it ends in it (any case).
std::string GSD_File_Name(const std::string& chosen);

// The main window's PROFIBUS GSD button: checks the open project, asks for
// the file (and before replacing one), writes it; failures as error boxes.
void Create_GSD_File();
