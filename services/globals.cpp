/*
 * Defines the single App_State and a table that names each project file by its id; NamesById turns
 * that table into the id-indexed Project_File_Names. Init_Program_Folders sets Program_Dir and the
 * three folders beneath it. Set_Project_Files then joins Project_Dir with every name to fill
 * Project_File_Paths, so Project_Dir has to be set before it runs. Reset_Globals returns all of
 * this state to its defaults.
 */
#include "services/globals.h"
#include "services/id_table.h"

#include <filesystem>
#include <system_error>

TProgram_State App_State;
const char* const Program_Version = "1.003";

namespace {

// Each file by its id, so a row added anywhere moves no other file.
struct TProjectFileName {
  ProjectFile id;
  const char* name;
};
constexpr TProjectFileName kProjectFiles[] = {
    {kFile_ParGen, "ParGen.xml"},
    {kFile_LoRaWAN_SetAccess, "LoRaWAN_SetAccess.xml"},
    {kFile_BACnet_Master_Access, "BACnet_Master_Access.xml"},
    {kFile_BACnet_Slave_SetAccess, "BACnet_Slave_SetAccess.xml"},
    {kFile_M_Bus, "M_Bus.xml"},
    {kFile_ModbusM_SetAccess, "ModbusM_SetAccess.xml"},
    {kFile_ModbusTCPM_SetAccess, "ModbusTCPM_SetAccess.xml"},
    {kFile_CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
    {kFile_CAN_Send_Frames, "CAN_Send_Frames.xml"},
    {kFile_PDO_CANopen, "PDO_CANopen.xml"},
    {kFile_SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
    {kFile_SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
    {kFile_DNETM_Net, "DNETM_Net.xml"},
    {kFile_DNETM_DefOff, "DNETM_DefOff.xml"},
    {kFile_DMX_Default_Values, "DMX_Default_Values.xml"},
    {kFile_EtherNetIP_Master_Rules, "EtherNetIP_Master_Rules.xml"},
    {kFile_J1939_Rec_Frames, "J1939_Rec_Frames.xml"},
    {kFile_J1939_Send_Frames, "J1939_Send_Frames.xml"},
    {kFile_KNX_SetAccess, "KNX_SetAccess.xml"},
    {kFile_NMEA_Rec_Frames, "NMEA_Rec_Frames.xml"},
    {kFile_NMEA_Send_Frames, "NMEA_Send_Frames.xml"},
    {kFile_IEC_61850_Client, "IEC_61850_Client.xml"},
    {kFile_TLS_Known_Cert, "TLS_Known_Cert.xml"},
    {kFile_IEC61850_Variables, "IEC61850_Variables.xml"},
    {kFile_MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
    {kFile_OPC_UA_Client, "OPC_UA_Client.xml"},
    {kFile_OPC_UA_Server, "OPC_UA_Server.xml"},
    {kFile_S7_Protocol, "S7_Protocol.xml"},
    {kFile_SNMP_Manager, "SNMP_Manager.xml"},
    {kFile_SNMP_Trap, "SNMP_Trap.xml"},
};

// Compilation fails unless Each_Id_Once accepts the table, which per its message means every id is
// named exactly once.
static_assert(Each_Id_Once<kProjectFileCount>(kProjectFiles), "every project file id has exactly one name");

// Writes each name at its id's index. An id missing from the table would stay null.
constexpr std::array<const char*, kProjectFileCount> NamesById() {
  std::array<const char*, kProjectFileCount> names{};
  for (const TProjectFileName& f : kProjectFiles) names[size_t(f.id)] = f.name;
  return names;
}

}  // namespace

const std::array<const char*, kProjectFileCount> Project_File_Names = NamesById();

// Plain concatenation: a dir that already ends in a separator gives a doubled one.
// Init_Program_Folders trims Program_Dir to avoid this.
std::string Path_Join(const std::string& dir, const std::string& name) {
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
    // The error_code overloads report failure in ec instead of throwing, and ec is not looked at
    // afterwards.
    std::error_code ec;
    if (!std::filesystem::is_directory(*d, ec)) std::filesystem::create_directory(*d, ec);
  }
}

void Set_Project_Files() {
  // When Project_Dir is empty, each path is just the separator followed by the file name.
  for (int i = 0; i < kProjectFileCount; ++i)
    App_State.Project_File_Paths[size_t(i)] = Path_Join(App_State.Project_Dir, Project_File_Names[size_t(i)]);
}

// Replacing the M-Bus lists frees each of their items through the deleter that came with it.
void Reset_Globals() { App_State = TProgram_State(); }
