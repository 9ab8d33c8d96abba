/*
 * Answers the program's folder: a test's override, held under a mutex, or else the parent of the
 * /proc/self/exe link.
 */
#include "platform/core/program_folder.h"

#include <mutex>
#include <optional>

namespace plat {

namespace {

std::mutex gMutex;
std::optional<std::filesystem::path> gOverride;

}  // namespace

std::filesystem::path ProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gOverride) return *gOverride;
  }
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Falls back to the working directory; if that read fails too, the answer is an empty path.
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

void SetProgramFolder(const std::filesystem::path& folder) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride = folder;
}

void ClearProgramFolder() {
  std::lock_guard<std::mutex> lock(gMutex);
  gOverride.reset();
}

}  // namespace plat
