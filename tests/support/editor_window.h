#pragma once
// What the editor window tests share: a window shown modally off-screen while
// an action runs, a project file written and read back, and a real click in
// the middle of a table cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"

// Shows `f` modally and runs `act`; the window closes with Cancel unless it
// set its own result.
inline int Show_And(TForm& f, const std::function<void()>& act) {
  plat::ModalFormHook hook([&](TForm&) {
    act();
    return mrCancel;
  });
  return f.ShowModal();
}

inline void Put_File(const std::filesystem::path& path, const std::string& text) {
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(path, text, err)) << err;
}

// The file's bytes, or "(none)".
inline std::string File_Or_None(const std::filesystem::path& path) {
  std::string text, err;
  return plat::ReadFileBytes(path, text, err) ? text : "(none)";
}

inline void Click_Cell(TExColumnGrid* g, int col, int row) {
  const TRect r = g->CellRect(col, row);
  SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}
