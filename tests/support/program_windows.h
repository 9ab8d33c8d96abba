#pragma once
// Every window of the program created as at start-up, with a program folder of
// the test's own, and all released again when the object goes. Only for test
// programs that link every editor library.
#include <filesystem>
#include <memory>

#include "platform/core/program_folder.h"
#include "program/program_windows.h"
#include "tests/support/project_window.h"

class ProgramWindows {
 public:
  explicit ProgramWindows(const std::filesystem::path& folder) {
    plat::SetProgramFolder(folder);
    Install_Program_Windows();
    Create_All_Windows();
  }
  ~ProgramWindows() {
    Release_All_Windows();
    Update_Hooks = {};
    plat::ClearProgramFolder();
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;
};

// A project window test with every window of the program made, as at start-up.
class ProgramWindowsTest : public ProjectWindowTest {
 protected:
  void SetUp() override {
    windows_ = std::make_unique<ProgramWindows>(programDir_.path());
    ProjectWindowTest::SetUp();
  }
  void TearDown() override {
    windows_.reset();
    ProjectWindowTest::TearDown();
  }

 private:
  TempDir programDir_;
  std::unique_ptr<ProgramWindows> windows_;
};
