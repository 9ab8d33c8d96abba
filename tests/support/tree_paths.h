#pragma once
// Where the tests find the source tree's files and the built program. The
// paths are compiled into one small unit that CMake writes into the build
// folder, so no other test unit holds a path of its clone and a clone in
// another folder finds them in the compiler cache.
#include <filesystem>

namespace testsupport {

std::filesystem::path SourceDir();
std::filesystem::path BuildDir();
// the built kt52m18
std::filesystem::path ProgramFile();

}  // namespace testsupport
