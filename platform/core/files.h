#pragma once
// Files and folders. Every file the program writes goes through WriteFileAtomic.
#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

// Writes `data` to a temporary file in the same folder and renames it over `path`.
// On failure returns false, puts the system's message into `error`, and leaves
// any old file at `path` as it was.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string& error);

// Reads a whole file; false with the system's message when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& data, std::string& error);

}  // namespace plat
