// What the main window does around the options dialog: settings written on
// OK and the version-check timer decided again.
#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/windows.h"
#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "tests/support/temp_dir.h"

namespace {

class OptionsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    plat::SetProgramFolder(dir.path());
    Create_All_Windows();
  }
  void TearDown() override {
    Release_All_Windows();
    plat::ClearProgramFolder();
  }
  // Shows the options dialog; `choose` stands for what the user confirms there.
  void Options(int result, const std::function<void()>& choose) {
    plat::ModalFormHook forms([&](TForm& f) {
      EXPECT_EQ(&f, Window(wFSoftOptions));
      choose();
      return result;
    });
    FVitraneFirmWare->Btn_Opz->Click();
  }
  std::string Settings() {
    std::string text, err;
    plat::ReadFileBytes(dir / "Vitrane.xml", text, err, plat::read_limit::Project);
    return text;
  }
  TempDir dir;
};

TEST_F(OptionsRoad, OkWritesTheSettingsAndDecidesTheTimer) {
  TTimer* timer = FVitraneFirmWare->Timer_Update;
  Options(mrOk, [] { App_State.enable_internet = App_State.enable_update = true; });
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 60000);  // no check has run yet
  EXPECT_NE(Settings().find("<enable_update>1</enable_update>"), std::string::npos);

  Options(mrOk, [] { App_State.enable_internet = false; });
  EXPECT_FALSE(timer->Enabled());
  EXPECT_NE(Settings().find("<enable_internet>0</enable_internet>"), std::string::npos);
}

TEST_F(OptionsRoad, CancelWritesNothing) {
  Options(mrCancel, [] {});
  EXPECT_FALSE(std::filesystem::exists(dir / "Vitrane.xml"));
  EXPECT_FALSE(FVitraneFirmWare->Timer_Update->Enabled());
}

}  // namespace
