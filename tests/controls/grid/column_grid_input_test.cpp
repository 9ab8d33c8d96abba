#include <gtest/gtest.h>

#include <memory>

#include "controls/grid/column_grid.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/input_sim.h"

namespace {

// A shown column grid: numbering column, a data check box column, a text
// column, a read-only column and a text column hidden at the start.
struct Table {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid* g = grid.get();
  Table() {
    g->SetColCount(5);
    g->SetRowCount(6);
    g->SetDefaultColWidth(80);
    g->SetBounds(0, 0, 500, 250);
    g->Columns()[1]->SetEditor(edDataCheckBox);
    g->Columns()[3]->ReadOnly = true;
    for (int r = 1; r < 6; ++r) g->SetCells(1, r, "N");
    g->SetVisible(true);
    WaitExposed(g);
    SimActivate(g);
    g->SetFocus();
    ProcessEvents();
  }
  TPoint At(int c, int r) const {
    TRect rc = g->CellRect(c, r);
    return Point((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2);
  }
};

}  // namespace

TEST(ColumnGridInput, ClickAndSpaceToggleDataCheckBoxes) {
  Table t;
  TExColumnGrid& g = *t.g;
  TPoint p = t.At(1, 2);
  SimClick(&g, p.X, p.Y);
  EXPECT_EQ(g.Cells(1, 2), "Y");
  EXPECT_FALSE(g.EditorMode());
  SimKey(&g, VK_SPACE, 0, U' ');
  EXPECT_EQ(g.Cells(1, 2), "N");
  g.Columns()[1]->ReadOnly = true;
  SimClick(&g, p.X, p.Y);
  EXPECT_EQ(g.Cells(1, 2), "N");
}

TEST(ColumnGridInput, EditingFollowsTheColumnsWithoutGoEditing) {
  Table t;
  TExColumnGrid& g = *t.g;
  ASSERT_FALSE(g.Options().Contains(goEditing));
  g.HideColumn(2);  // displayed column 2 now shows real column 3 (read-only)
  TPoint ro = t.At(2, 1);
  SimClick(&g, ro.X, ro.Y);
  SimKey(&g, VK_F2);
  EXPECT_FALSE(g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible());
  g.UnHideColumn(2);
  g.SetCells(2, 3, "abc");
  TPoint p = t.At(2, 3);
  SimClick(&g, p.X, p.Y);
  EXPECT_TRUE(g.Options().Contains(goEditing));
  SimKey(&g, VK_F2);
  ASSERT_TRUE(g.EditorMode());
  SimType(&g, "d");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(2, 3), "abcd");
  // Moving onto the read-only column takes editing away again.
  SimKey(&g, VK_RIGHT);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_FALSE(g.Options().Contains(goEditing));
}

TEST(ColumnGridInput, HiddenColumnCellsEditAtTheirRealColumn) {
  Table t;
  TExColumnGrid& g = *t.g;
  g.SetCells(4, 2, "four");
  g.HideColumn(3);
  TPoint p = t.At(3, 2);  // displayed 3 = real 4
  SimClick(&g, p.X, p.Y);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(g.EditorMode());
  EXPECT_EQ(g.InplaceEditor()->Text(), "four");
  SimType(&g, "!");
  SimKey(&g, VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(4, 2), "four!");
  EXPECT_EQ(g.Cells(3, 2), "");
}

TEST(ColumnGridInput, PaintsTextOfRealColumnAndCheckBoxes) {
  Table t;
  TExColumnGrid& g = *t.g;
  g.SetCells(1, 1, "Y");
  TBitmap bmp;
  g.PaintTo(bmp);
  // A checked box has dark pixels inside it; an unchecked one is white inside.
  auto darkIn = [&](int c, int r) {
    TRect rc = g.CellRect(c, r);
    int dark = 0;
    for (int y = rc.Top + 4; y < rc.Bottom - 4; ++y)
      for (int x = rc.Left + 4; x < rc.Right - 4; ++x) {
        TColor px = bmp.Pixel(x, y);
        if (GetRValue(px) < 80 && GetGValue(px) < 80 && GetBValue(px) < 80) ++dark;
      }
    return dark;
  };
  EXPECT_GT(darkIn(1, 1), 0);
  EXPECT_EQ(darkIn(1, 2), 0);
  g.SetCells(4, 3, "XXXX");
  g.HideColumn(3);
  g.PaintTo(bmp);
  EXPECT_GT(darkIn(3, 3), 0);  // displayed column 3 shows real column 4's text
}
