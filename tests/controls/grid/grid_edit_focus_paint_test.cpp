#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// A small topic table: numbering column, topic text, a QoS pick list.
struct Table {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  Table() {
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 300, 120);
    g.Columns()[2]->SetEditor(edComboList);
    for (int r = 1; r < 4; ++r) g.SetCells(1, r, "topic/" + std::to_string(r));
    ShowFocused(g);
  }
  bool TextEditorShown() { return g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible(); }
};

}  // namespace

namespace {

bool SamePicture(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

}  // namespace

// The short lock of keyboard and wheel moves keeps the window's drawing on;
// the grid itself paints nothing until it ends. Double buffering paints the
// same picture through an off-screen one.
TEST(GridUpdateLock, PaintingWaitsForTheLockAndDoubleBufferingPaintsTheSamePicture) {
  Table t;
  TExColumnGrid& g = t.g;
  g.SetColor(0x00E0F0FF);
  int painted = 0;
  g.OnPainted = [&](TObject*) { ++painted; };
  TBitmap plain, locked, buffered;
  g.PaintTo(plain);
  EXPECT_EQ(painted, 1);
  g.StartUpdate();
  g.PaintTo(locked);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(locked.Pixel(g.Width() - 3, g.Height() - 3), clWhite);
  g.ResetUpdate();
  g.DoubleBuffered = true;
  g.PaintTo(buffered);
  EXPECT_EQ(painted, 2);
  EXPECT_TRUE(SamePicture(plain, buffered));
  // And on the screen.
  g.Invalidate();
  ProcessEvents();
  EXPECT_EQ(painted, 3);
}

// The pick list shows as many items as the column's drop-down count asks
// and scrolls for the rest, also in a style that would show them all.
TEST(GridComboEditor, TheDroppedListIsAsHighAsItsDropDownCountOfItems) {
  Table t;
  TExColumnGrid& g = t.g;
  for (int i = 0; i < 20; ++i) g.Columns()[2]->ComboItems.push_back("item " + std::to_string(i));
  auto droppedHeight = [&](int count) {
    g.Columns()[2]->DropDownCount = count;
    ClickCell(g, 2, count == 4 ? 1 : 2);
    SimKey(&g, VK_F2);
    TGridCombo* cb = g.Combobox();
    EXPECT_TRUE(cb->Visible());
    EXPECT_EQ(cb->DropDownCount(), count);
    EXPECT_EQ(cb->Height(), g.CellRect(2, 1).Height() - 1);
    cb->SetDroppedDown(true);
    ProcessEvents();
    EXPECT_TRUE(cb->Visible());  // the list taking the focus ends no edit
    EXPECT_TRUE(cb->DroppedDown());
    const int h = cb->DroppedRect().Height();
    SimKey(cb, VK_ESCAPE, 0, U'\x1b');
    SimKey(cb, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    return h;
  };
  const int four = droppedHeight(4), eight = droppedHeight(8);
  const int row = (eight - four) / 4;
  EXPECT_GE(row, g.Combobox()->ItemHeight());
  EXPECT_LE(four, 4 * row + 10);
}
