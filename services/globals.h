#pragma once
// The program's shared state: folders, the open project, the settings values,
// the program's names, the project file paths and the lists several windows
// share. One object, App_State, holds it all; main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSlave_MBus;
class TSlave_wMBus;

// An item of a list that frees it. The deleter comes with the item from the
// code that knows its type, so emptying the list here frees the objects.
template <class T>
using TOwnedItem = std::unique_ptr<T, void (*)(T*)>;

extern const char* const Program_Version;  // "1.003"

// The 30 project files by id (kFile_*); the table in globals.cpp names each id once.
constexpr int kProjectFileCount = 30;
extern const std::array<const char*, kProjectFileCount> Project_File_Names;
enum ProjectFile : int {
  kFile_ParGen,
  kFile_LoRaWAN_SetAccess,
  kFile_BACnet_Master_Access,
  kFile_BACnet_Slave_SetAccess,
  kFile_M_Bus,
  kFile_ModbusM_SetAccess,
  kFile_ModbusTCPM_SetAccess,
  kFile_CAN_Rec_Frames,
  kFile_CAN_Send_Frames,
  kFile_PDO_CANopen,
  kFile_SDO_Client_CANopen,
  kFile_SDO_Server_CANopen,
  kFile_DNETM_Net,
  kFile_DNETM_DefOff,
  kFile_DMX_Default_Values,
  kFile_EtherNetIP_Master_Rules,
  kFile_J1939_Rec_Frames,
  kFile_J1939_Send_Frames,
  kFile_KNX_SetAccess,
  kFile_NMEA_Rec_Frames,
  kFile_NMEA_Send_Frames,
  kFile_IEC_61850_Client,
  kFile_TLS_Known_Cert,
  kFile_IEC61850_Variables,
  kFile_MQTT_Set_Topic,
  kFile_OPC_UA_Client,
  kFile_OPC_UA_Server,
  kFile_S7_Protocol,
  kFile_SNMP_Manager,
  kFile_SNMP_Trap,
};

struct TProgram_State {
  // Folders; Program_Dir has no trailing separator.
  std::string Program_Dir;
  std::string Master_Dir;
  std::string Projects_Dir;
  std::string Language_Dir;

  std::string Project_Name;  // remembered even when its folder is gone
  std::string Project_Dir;   // empty while no project is open
  std::array<std::string, kProjectFileCount> Project_File_Paths;

  std::string Program_Caption;
  std::string Program_Code;
  std::string Program_Description;

  // The update window's last choices.
  std::string Last_Device_IP;
  int Last_Update_Option = 0;
  bool Last_Read_Back = false;

  // Values of the settings file.
  std::string Language_Name;
  bool enable_internet = false;
  bool enable_update = false;
  bool enable_jump_field_tables = false;
  bool Double_Click_Auto_Size = false;

  std::string EDE_Import_Dir;

  // Lists shared by the table windows, the M-Bus windows and the MIB writer.
  std::vector<std::string> Row_Clipboard;
  std::vector<bool> Checkbox_Columns;
  std::vector<TOwnedItem<TSlave_MBus>> MBus_Slave_List;
  std::vector<TOwnedItem<TSlave_wMBus>> WMBus_Slave_List;
  std::vector<std::string> MIB_Read_Names;
  std::vector<std::string> MIB_Write_Names;
  std::array<uint8_t, 512> MIB_Int_Flags{};
};

extern TProgram_State App_State;

// `dir` + separator + `name`, with the platform's separator.
std::string Path_Join(const std::string& dir, const std::string& name);

// Sets Program_Dir and the three folders beside it and creates those that are
// missing (the outcome is not checked: a missing folder shows up later as an
// empty list). `programDir` may end in a separator.
void Init_Program_Folders(const std::string& programDir);

// Rebuilds the 30 project file paths from Project_Dir.
void Set_Project_Files();

// Sets the state back to its value before start-up (tests start from here).
void Reset_Globals();
