#pragma once
// The fixture of the family's table window tests: the project windows'
// fixture and the check of a window's tables filled by the test.
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "editors/common/table_editor.h"
#include "tests/support/project_window.h"

// Rows of cells from column 1 on.
using Rows = std::vector<std::vector<std::string>>;

class ProjectTest : public ProjectWindowTest {
 protected:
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
};
