#include <gtest/gtest.h>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/arrow_window.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/stdctrls.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// Where the glow must be for the cell: its screen rectangle grown by 4,
// plus one (the ring's far edges).
TRect GlowAround(const TExStringGrid& g, int c, int r) {
  const TRect cell = g.CellRect(c, r);
  const TPoint p = g.ClientToScreen(TPoint{cell.Left, cell.Top});
  return TRect{p.X - 4, p.Y - 4, p.X - 4 + cell.Width() + 9, p.Y - 4 + cell.Height() + 9};
}

TRect ScreenBounds(const TControl& w) {
  return TRect{w.Left(), w.Top(), w.Left() + w.Width(), w.Top() + w.Height()};
}

// An editable grid with the focus helper on the shown, active form, focused.
TExStringGrid* ShownGlowGrid(TForm& form, int width, int height) {
  auto* g = new TExStringGrid(&form);
  g->SetColCount(4);
  g->SetRowCount(5);
  g->SetBounds(0, 0, width, height);
  g->SetOptions(g->Options() + goEditing);
  g->FocusHelper().SetEnabled(true);
  form.Show();
  WaitExposed(&form);
  SimActivate(&form);
  g->SetFocus();
  ProcessEvents();
  return g;
}

}  // namespace

// The glow opens with the editor around its cell, keeps the keys with the
// editor, goes once the value is validated, comes back around the next cell
// the keys reach, and goes when the focus leaves for another control.
TEST(GridFocusFrame, TheGlowFollowsTheEditedCellAndGoesWithValidationAndFocusLoss) {
  TForm form;
  form.SetBounds(0, 0, 500, 300);
  auto* other = new TEdit(&form);
  other->SetBounds(10, 250, 80, 21);
  auto* g = ShownGlowGrid(form, 420, 200);

  ASSERT_EQ(g->Col(), 1);
  ASSERT_EQ(g->Row(), 1);
  EXPECT_EQ(g->FocusWindow(), nullptr);  // no glow without an editor
  SimKey(g, VK_F2);
  ProcessEvents();
  ASSERT_TRUE(g->InplaceEditor() && g->InplaceEditor()->Visible());
  TGridFocusWindow* glow = g->FocusWindow();
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->Visible());
  EXPECT_EQ(TExStringGrid::FocusFrameOwner(), g);
  EXPECT_EQ(ScreenBounds(*glow), GlowAround(*g, 1, 1));
  EXPECT_FALSE(PopupTakesFocus(glow));
  EXPECT_TRUE(g->InplaceEditor()->Focused());
  // Only the ring shows: the cell stays uncovered.
  const TRect cell = g->CellRect(1, 1);
  const TRegion ring = WindowRegion(glow);
  EXPECT_TRUE(ring.Contains(TPoint{2, 2}));
  EXPECT_FALSE(ring.Contains(TPoint{4 + cell.Width() / 2, 4 + cell.Height() / 2}));
  // The picture: translucent at the ring, fading out towards the corner.
  TBitmap pic;
  GrabLayeredPicture(glow, pic);
  ASSERT_EQ(pic.Width(), cell.Width() + 9);
  ASSERT_EQ(pic.Height(), cell.Height() + 9);
  auto alpha = [&](int x, int y) { return pic.ScanLine(y)[x * 4 + 3]; };
  EXPECT_GT(alpha(2, pic.Height() / 2), 0);
  EXPECT_LT(alpha(0, 0), alpha(2, pic.Height() / 2));

  SimType(g, "x");
  SimKey(g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(g->Cells(1, 1), "x");
  EXPECT_FALSE(glow->Visible());
  EXPECT_EQ(TExStringGrid::FocusFrameOwner(), nullptr);

  SimKey(g, VK_DOWN);
  SimKey(g, VK_RIGHT);
  EXPECT_FALSE(glow->Visible());
  SimKey(g, VK_F2);
  ProcessEvents();
  EXPECT_EQ(g->FocusWindow(), glow);
  EXPECT_TRUE(glow->Visible());
  EXPECT_EQ(ScreenBounds(*glow), GlowAround(*g, 2, 2));

  SimClick(other, 5, 5);
  ProcessEvents();
  EXPECT_TRUE(other->Focused());
  EXPECT_FALSE(glow->Visible());
  EXPECT_EQ(TExStringGrid::FocusFrameOwner(), nullptr);
}

// Scrolling under an open editor takes the glow along with its cell.
TEST(GridFocusFrame, TheGlowMovesWithItsCellWhenTheGridScrolls) {
  TExStringGrid g;
  g.SetColCount(4);
  g.SetRowCount(30);
  g.SetBounds(0, 0, 300, 150);
  g.SetOptions(g.Options() + goEditing);
  g.FocusHelper().SetEnabled(true);
  ShowFocused(g);
  SimKey(&g, VK_DOWN);
  SimKey(&g, VK_DOWN);
  SimKey(&g, VK_F2);
  ProcessEvents();
  ASSERT_NE(g.FocusWindow(), nullptr);
  const TRect before = ScreenBounds(*g.FocusWindow());
  g.SetTopRow(2);
  ProcessEvents();
  ASSERT_TRUE(g.FocusWindow()->Visible());
  EXPECT_EQ(ScreenBounds(*g.FocusWindow()), GlowAround(g, 1, 3));
  EXPECT_LT(ScreenBounds(*g.FocusWindow()).Top, before.Top);
}

// Moving the form under an open editor takes the glow along with its cell.
TEST(GridFocusFrame, TheGlowFollowsItsFormWhenTheWindowMoves) {
  TForm form;
  form.SetBounds(0, 0, 400, 250);
  auto* g = ShownGlowGrid(form, 380, 200);
  SimKey(g, VK_F2);
  ProcessEvents();
  ASSERT_NE(g->FocusWindow(), nullptr);
  const TRect before = ScreenBounds(*g->FocusWindow());
  form.SetBounds(120, 70, 400, 250);
  ProcessEvents();
  EXPECT_EQ(ScreenBounds(*g->FocusWindow()), GlowAround(*g, 1, 1));
  EXPECT_EQ(ScreenBounds(*g->FocusWindow()).Left, before.Left + 120);
}
