#pragma once
// The device image compile: Compile_Configuration builds bank1.bin and
// bank2.bin in memory from a project's three files, Save_Bin_Files writes them
// into the project's bin folder. Neither needs a window; Update Device shows a
// failed result's Message in an error box and stops there.
#include "image/device_records.h"

#include <filesystem>
#include <string>

namespace image {

// Where the compile reads and writes. Empty file paths mean the standard
// names inside Project_Dir.
struct TCompile_Context {
  std::filesystem::path Project_Dir;
  std::filesystem::path ParGen_File;
  std::filesystem::path LoRaWAN_File;
  std::filesystem::path MQTT_File;

  static TCompile_Context For_Project(const std::filesystem::path& project_dir);
  std::filesystem::path ParGen() const;
  std::filesystem::path LoRaWAN() const;
  std::filesystem::path MQTT() const;
  std::filesystem::path Bin_Dir() const { return Project_Dir / "bin"; }
};

struct TImage_Result {
  bool Ok = true;
  std::string Message;  // for the error box when not Ok
  explicit operator bool() const { return Ok; }
};

// Resets every record, reads the three files (a missing one keeps its
// defaults) and serialises both banks into `image`. On failure nothing of
// `image` is meant for writing and the message says why.
TImage_Result Compile_Configuration(const TCompile_Context& ctx, TDevice_Image& image);

// Writes both banks whole or neither: a failure, or a stop at any moment, leaves
// the old bank1.bin and bank2.bin exactly as they were or both new ones. A bank
// made read-only is refused, and the banks keep their permission bits. Creates
// the bin folder when it is missing; the other files in it stay.
TImage_Result Save_Bin_Files(const TCompile_Context& ctx, const TDevice_Image& image);

}  // namespace image
