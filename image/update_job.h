#pragma once
// The update job file Ethernet_Update.xml that tells the maker's update
// program which device to reach and which files to write where.
#include <filesystem>
#include <string>

namespace image {

// The three update options, by their item index in the update window.
enum TUpdate_Option : int { kOption_Firmware_And_Configuration = 0, kOption_Firmware = 1, kOption_Configuration = 2 };

struct TUpdate_Job {
  std::string IP_Address;   // the four edit texts joined with ".", as typed
  int Option = kOption_Firmware_And_Configuration;
  bool Read_Back = true;
  std::string Master_Dir;   // folder of the firmware image
  std::string Project_Dir;  // folder whose bin/ holds the bank files
};

// The firmware image the job writes (MASTER/Sim52M18.sim); empty when the
// job writes the configuration only.
std::string Update_Firmware_Path(const TUpdate_Job& job);

// The job as XML text, without declaration or comment.
std::string Update_Job_Xml(const TUpdate_Job& job);

// Writes the job file whole or not at all; false with the system's message.
bool Write_Update_Job(const std::filesystem::path& file, const TUpdate_Job& job, std::string& error);

// The job file's place: Ethernet_Update.xml in the program folder.
std::filesystem::path Update_Job_Path(const std::filesystem::path& program_dir);

}  // namespace image
