#pragma once
// The built program started in a program folder of its own, on a given display.
#include <filesystem>
#include <string>

#include <sys/types.h>

namespace rd {

class ProgramRun {
 public:
  // Copies `program` into `folder` and starts it there on `display`.
  ProgramRun(const std::filesystem::path& program, const std::filesystem::path& folder,
             const std::string& display);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool Running();
  // Waits for the program's own end; false when it is still running at the limit.
  bool WaitEnd(int seconds, int& exitCode);
  std::string Output() const;

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
};

std::string ReadFile(const std::filesystem::path& file);

}  // namespace rd
