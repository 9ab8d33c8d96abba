#pragma once
// The MIB module of the gateway's SNMP agent: a fixed part (identity, hello
// string, counters, eight raw data blocks each way) and one object per
// enabled row of SNMP_Trap.xml, read and write, with a notification per read
// object. The names go through MIB_Read_Names, MIB_Write_Names and
// MIB_Int_Flags of the program state, which keep the last run's contents.
#include <string>

class TSaveDialog;

// The agent holds this many objects each way.
constexpr size_t kMIB_Max_Objects = 256;

// True when `description` would name an object the module already defines
// (the fixed part, or a numbered block, fallback or notification name).
bool MIB_Name_Is_Taken(const std::string& description);

// Fills the two name lists and the flags from the SNMP_Trap file at
// `trapFile`; a missing file leaves the lists empty. False with the parser's
// message when it cannot be parsed, or with the refusal when a section has
// more enabled rows than the agent holds (the lists keep the first ones).
bool Read_SNMP_Trap_Rows(const std::string& trapFile, std::string& error);
// The same for the open project's SNMP_Trap.xml.
bool Read_SNMP_Trap_Rows(std::string& error);
// Writes the MIB text from the lists and flags into `fileName`, replacing
// it (Windows-1252, CR LF after every line). False with the system's message.
bool Write_MIB_File(const std::string& fileName, std::string& error);
// Both steps for the project in `projectDir` into `target`.
bool Write_SNMP_MIB(const std::string& projectDir, const std::string& target, std::string& error);
// The main window's MIB button: asks for the file with `SaveMIB` (starting in
// the project folder), asks before replacing one, writes it; failures in an
// error box, no message on success.
void Create_SNMP_MIB(TSaveDialog& SaveMIB);
