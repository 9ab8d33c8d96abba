#include "app/globals.h"

#include <filesystem>
#include <system_error>

std::string Program_Dir;
std::string Master_Dir;
std::string Projects_Dir;
std::string Language_Dir;
std::string Project_Name;
std::string Project_Dir;
std::string Program_Caption;
std::string Program_Code;
std::string Program_Description;
const char* const Program_Version = "1.003";
std::string Last_Device_IP;
int Last_Update_Option = 0;
bool Last_Read_Back = false;
std::string Language_Name;
bool enable_internet = false;
bool enable_update = false;
bool enable_jump_field_tables = false;
bool Double_Click_Auto_Size = false;
std::string EDE_Import_Dir;
std::array<std::string, kProjectFileCount> Project_File_Paths;
std::vector<std::string> Row_Clipboard;
std::vector<bool> Checkbox_Columns;
std::vector<void*> MBus_Slave_List;
std::vector<void*> WMBus_Slave_List;
std::vector<std::string> MIB_Read_Names;
std::vector<std::string> MIB_Write_Names;
std::array<uint8_t, 512> MIB_Int_Flags{};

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

std::string Path_Join(const std::string& dir, const std::string& name) {
  return dir + char(std::filesystem::path::preferred_separator) + name;
}

void Init_Program_Folders(const std::string& programDir) {
  std::string dir = programDir;
  const char sep = char(std::filesystem::path::preferred_separator);
  while (dir.size() > 1 && (dir.back() == sep || dir.back() == '/')) dir.pop_back();
  Program_Dir = dir;
  Master_Dir = Path_Join(Program_Dir, "MASTER");
  Projects_Dir = Path_Join(Program_Dir, "PROJECTS");
  Language_Dir = Path_Join(Program_Dir, "LANGUAGE");
  for (const std::string* d : {&Master_Dir, &Projects_Dir, &Language_Dir}) {
    std::error_code ec;
    if (!std::filesystem::is_directory(*d, ec)) std::filesystem::create_directory(*d, ec);
  }
}

void Set_Project_Files() {
  for (int i = 0; i < kProjectFileCount; ++i)
    Project_File_Paths[size_t(i)] = Path_Join(Project_Dir, Project_File_Names[size_t(i)]);
}

void Reset_Globals() {
  Program_Dir.clear();
  Master_Dir.clear();
  Projects_Dir.clear();
  Language_Dir.clear();
  Project_Name.clear();
  Project_Dir.clear();
  Program_Caption.clear();
  Program_Code.clear();
  Program_Description.clear();
  Last_Device_IP.clear();
  Last_Update_Option = 0;
  Last_Read_Back = false;
  Language_Name.clear();
  enable_internet = enable_update = enable_jump_field_tables = Double_Click_Auto_Size = false;
  EDE_Import_Dir.clear();
  for (auto& p : Project_File_Paths) p.clear();
  Row_Clipboard.clear();
  Checkbox_Columns.clear();
  MBus_Slave_List.clear();
  WMBus_Slave_List.clear();
  MIB_Read_Names.clear();
  MIB_Write_Names.clear();
  MIB_Int_Flags.fill(0);
}
