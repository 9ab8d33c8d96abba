#pragma once
// The program's shared state: folders, the open project, the settings values,
// the program's names and the project file paths. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

extern std::string Program_Dir;   // folder of the program file, no trailing separator
extern std::string Master_Dir;
extern std::string Projects_Dir;
extern std::string Language_Dir;

extern std::string Project_Name;  // remembered even when its folder is gone
extern std::string Project_Dir;   // empty while no project is open

extern std::string Program_Caption;
extern std::string Program_Code;
extern std::string Program_Description;
extern const char* const Program_Version;  // "1.003"

extern std::string Last_Device_IP;
extern int Last_Update_Option;
extern bool Last_Read_Back;

extern std::string Language_Name;
extern bool enable_internet;
extern bool enable_update;
extern bool enable_jump_field_tables;
extern bool Double_Click_Auto_Size;

extern std::string EDE_Import_Dir;

// The 30 project files, in their fixed order; see the kFile_* positions.
constexpr int kProjectFileCount = 30;
extern std::array<std::string, kProjectFileCount> Project_File_Paths;
extern const std::array<const char*, kProjectFileCount> Project_File_Names;
enum ProjectFile : int {
  kFile_ParGen = 0,
  kFile_LoRaWAN_SetAccess = 1,
  kFile_M_Bus = 4,
  kFile_MQTT_Set_Topic = 24,
};

extern std::vector<std::string> Row_Clipboard;
extern std::vector<bool> Checkbox_Columns;
extern std::vector<void*> MBus_Slave_List;   // owned and typed by the M-Bus windows
extern std::vector<void*> WMBus_Slave_List;
extern std::vector<std::string> MIB_Read_Names;
extern std::vector<std::string> MIB_Write_Names;
extern std::array<uint8_t, 512> MIB_Int_Flags;

// `dir` + separator + `name`, with the platform's separator.
std::string Path_Join(const std::string& dir, const std::string& name);

// Sets Program_Dir and the three folders beside it and creates those that are
// missing (the outcome is not checked: a missing folder shows up later as an
// empty list). `programDir` may end in a separator.
void Init_Program_Folders(const std::string& programDir);

// Rebuilds the 30 project file paths from Project_Dir.
void Set_Project_Files();

// Sets every global back to its value before start-up (tests start from here).
void Reset_Globals();
