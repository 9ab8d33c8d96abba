#pragma once
// The program's folder: the folder of the executable, unless a test set another.
#include <filesystem>

namespace plat {

// Folder of the running executable (no trailing separator), or the override.
std::filesystem::path ProgramFolder();

// Makes ProgramFolder() answer `folder` until ClearProgramFolder(); for tests.
void SetProgramFolder(const std::filesystem::path& folder);
void ClearProgramFolder();

}  // namespace plat
