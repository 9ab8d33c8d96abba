/*
 * Holds the program's single state object, its version text and the fixed project file names, and
 * builds paths from them. Init_Program_Folders has to run before the folder fields are used.
 * Set_Project_Files has to run again after Project_Dir changes, because the file paths are copies
 * built from it.
 */
#include "app/globals.h"

#include <filesystem>
#include <system_error>

TProgram_State App_State;
const char* const Program_Version = "1.003";

// Positions in this array are the kFile_* values, such as 4 for "M_Bus.xml" and 24 for
// "MQTT_Set_Topic.xml", so entries must not be reordered.
const std::array<const char*, kProjectFileCount> Project_File_Names = {
    "ParGen.xml",          "LoRaWAN_SetAccess.xml",       "BACnet_Master_Access.xml",
    "BACnet_Slave_SetAccess.xml", "M_Bus.xml",            "ModbusM_SetAccess.xml",
    "ModbusTCPM_SetAccess.xml",   "CAN_Rec_Frames.xml",   "CAN_Send_Frames.xml",
    "PDO_CANopen.xml",     "SDO_Client_CANopen.xml",      "SDO_Server_CANopen.xml",
    "DNETM_Net.xml",       "DNETM_DefOff.xml",            "DMX_Default_Values.xml",
    "EtherNetIP_Master_Rules.xml", "J1939_Rec_Frames.xml", "J1939_Send_Frames.xml",
    "KNX_SetAccess.xml",   "NMEA_Rec_Frames.xml",         "NMEA_Send_Frames.xml",
    "IEC_61850_Client.xml", "TLS_Known_Cert.xml",         "IEC61850_Variables.xml",
    "MQTT_Set_Topic.xml",  "OPC_UA_Client.xml",           "OPC_UA_Server.xml",
    "S7_Protocol.xml",     "SNMP_Manager.xml",            "SNMP_Trap.xml"};
// Ties the last position to the count, so adding a file needs both a new name here and a new last
// position.
static_assert(kFile_SNMP_Trap == kProjectFileCount - 1, "one position per project file");

std::string Path_Join(const std::string& dir, const std::string& name) {
  // One separator is always inserted; Init_Program_Folders strips trailing separators first so the
  // folder paths get no doubled one.
  return dir + char(std::filesystem::path::preferred_separator) + name;
}

void Init_Program_Folders(const std::string& programDir) {
  std::string dir = programDir;
  const char sep = char(std::filesystem::path::preferred_separator);
  while (dir.size() > 1 && (dir.back() == sep || dir.back() == '/')) dir.pop_back();
  App_State.Program_Dir = dir;
  App_State.Master_Dir = Path_Join(App_State.Program_Dir, "MASTER");
  App_State.Projects_Dir = Path_Join(App_State.Program_Dir, "PROJECTS");
  App_State.Language_Dir = Path_Join(App_State.Program_Dir, "LANGUAGE");
  for (const std::string* d : {&App_State.Master_Dir, &App_State.Projects_Dir, &App_State.Language_Dir}) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*d, ec)) std::filesystem::create_directory(*d, ec);
  }
}

void Set_Project_Files() {
  for (int i = 0; i < kProjectFileCount; ++i)
    App_State.Project_File_Paths[size_t(i)] = Path_Join(App_State.Project_Dir, Project_File_Names[size_t(i)]);
}

// A default-constructed state replaces every field, the folders and project file paths included.
void Reset_Globals() { App_State = TProgram_State(); }
