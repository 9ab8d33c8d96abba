// The program's start with every library's windows in place.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/program_windows.h"
#include "app/text_table.h"
#include "platform/core/program_folder.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/temp_dir.h"

namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    plat::SetProgramFolder(dir.path());
    Install_Program_Windows();
  }
  void TearDown() override {
    Release_All_Windows();
    plat::ClearProgramFolder();
  }
  TempDir dir;
};

TEST_F(ProgramStart, EveryWindowOnceAndReTexted) {
  plat::MessageBoxRecorder boxes;
  Create_All_Windows();
  EXPECT_TRUE(boxes.Calls.empty());
  ASSERT_EQ(Application->Forms().size(), size_t(kWindowCount));
  for (int i = 0; i < kWindowCount; ++i)
    EXPECT_EQ(Application->Forms()[size_t(i)], Window(TWindowId(i))) << Window_Class_Name(TWindowId(i));
  EXPECT_EQ(Application->MainForm(), FVitraneFirmWare);
  EXPECT_EQ(dynamic_cast<TPlaceholderForm*>(Window(wFParGen)), nullptr);  // the real window
  FVitraneFirmWare->Change_Language();
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), Lang_Texts[0]);
}

}  // namespace
