#pragma once
// The fixture of the family's table window tests: the built-in texts, a
// project in a fresh folder with its files written and read by position, and
// a window shown modally while the test acts on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/text_table.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_editor.h"
#include "platform/core/files.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/temp_dir.h"

// Rows of cells from column 1 on.
using Rows = std::vector<std::vector<std::string>>;

class ProjectTest : public ::testing::Test {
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
  std::string Read(int file) {
    std::string text, err;
    return plat::ReadFileBytes(App_State.Project_File_Paths[size_t(file)], text, err) ? text : "(none)";
  }
  // Shows the window modally, runs `act`, and closes with Cancel unless the
  // window set its own result.
  static int Show(TForm& f, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    return f.ShowModal();
  }
  // Shows the window's content (reset and file), puts the rows of each table
  // in and checks: "" when it passes, else the message.
  static std::string Check_Tables(TTableEditorWindow& w, const std::vector<Rows>& tables) {
    w.FormShow(nullptr);
    for (size_t t = 0; t < tables.size(); ++t)
      for (size_t r = 0; r < tables[t].size(); ++r)
        for (size_t c = 0; c < tables[t][r].size(); ++c)
          w.Table(t)->SetCells(int(c) + 1, int(r) + 1, tables[t][r][c]);
    plat::MessageBoxRecorder boxes;
    const bool ok = w.Controllo_dati();
    EXPECT_EQ(ok, boxes.Calls.empty());
    return ok ? "" : boxes.Texts().front();
  }
  // A left click in the middle of a shown cell.
  static void Click(TExColumnGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TempDir dir;
};
