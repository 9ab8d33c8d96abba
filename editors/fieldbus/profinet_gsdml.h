#pragma once
// The PROFINET device description (GSDML) of the gateway as an IO device: one
// access point and one module carrying the input and output data as two
// octet strings. Lengths and station name come from ParGen.xml; the file is
// UTF-8 with a byte-order mark and CR LF. Its name is built by the dialog of
// profinet_file_name_dialog.h.
#include <string>
#include <vector>

struct TProfinet_Params {
  int PN_Input_Len = 1438;   // PROFINET_NB_OUT: what the controller receives
  int PN_Output_Len = 1438;  // PROFINET_NB_IN: what it sends
  std::string PN_Station_Name = "SERIAL";
};

// The parameters of the ParGen.xml at `path` (the defaults without the file);
// false with the parser's message.
bool Load_PROFINET_Params(const std::string& path, TProfinet_Params& params, std::string& error);

// The 167 lines of the file.
std::vector<std::string> GSDML_Lines(const TProfinet_Params& params);

// Loads the parameters of the project in `projectDir` and writes the file to
// `path`, replacing it; false with the parser's or the system's message.
bool Write_GSDML_File(const std::string& projectDir, const std::string& path, std::string& error);

// The main window's PROFINET step after the name dialog: asks for the folder
// (only the folder of the choice counts), asks before replacing a file, and
// writes `name` there for the open project; failures as error boxes.
void Create_GSDML_File(const std::string& name);
