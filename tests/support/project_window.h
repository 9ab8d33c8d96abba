#pragma once
// What the tests of the project windows share: a fresh project folder with
// its file paths and the English texts, reading and writing its files, and
// a window shown modally and worked with the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/grid/ex_string_grid.h"
#include "platform/core/files.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_Dir = dir.path().string();
    Set_Project_Files();
  }
  void TearDown() override { Reset_Globals(); }
  void Write(int file, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(App_State.Project_File_Paths[size_t(file)], text, err)) << err;
  }
  static std::string Read(const std::filesystem::path& path) {
    std::string text, err;
    return plat::ReadFileBytes(path, text, err, plat::read_limit::Project) ? text : "(none)";
  }
  static std::string Read(int file) { return Read(App_State.Project_File_Paths[size_t(file)]); }
  // Shows `form` modally, runs `act` once it is shown, and closes it with
  // Cancel unless it set its own result.
  static int Show(TForm& form, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    return form.ShowModal();
  }
  // A left click in the middle of a shown cell.
  static void Click(TExStringGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TempDir dir;
};
