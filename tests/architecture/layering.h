#pragma once
// Checks the source tree against its layers: a file may include headers of its
// own layer and of the layers below, never of a layer above, and no header
// above the platform layer may reach a Qt header through the headers it includes.
#include <filesystem>
#include <string>
#include <vector>

namespace arch {

struct Violation {
  std::string File;      // relative to the source root, '/' separated
  int Line = 0;
  std::string Included;  // the include as written
  std::string Why;
};

// The rank of a source file by its folder; a higher rank is a higher layer.
// -1 for files outside the layered folders (tests, benchmarks, fuzzing).
int LayerRank(const std::string& relPath);

// Every include of a higher layer, and every sibling component of the same rank
// (the editors and the device image do not use each other).
std::vector<Violation> UpwardIncludes(const std::filesystem::path& root);

// Every header above the platform layer that includes Qt, directly or through
// the project's own headers it includes.
std::vector<Violation> QtInHeadersAbovePlatform(const std::filesystem::path& root);

}  // namespace arch
