/*
 * Checks that SelectionToForm turns a cell range into a popup picture of those cells. Each case
 * builds a fresh 4 by 4 grid with a red fixed-line colour and one combination of goFixedHorzLine
 * and goFixedVertLine, then shows and focuses it. It then checks the popup's size, topmost and
 * no-focus flags, and its translucent centre. It also checks whether the left and top edge pixels
 * are red. Last, it places the popup over the grid and clicks it to confirm that the grid keeps
 * the focus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"

namespace {
// Addresses pixel (x, y) in a four-byte-per-pixel bitmap; IsRed reads the bytes as blue, green,
// red, with the fourth byte as alpha, and allows small tolerances so that blending does not break
// the red test.
const uint8_t* Px(const TBitmap& b, int x, int y) { return b.ScanLine(y) + x * 4; }
bool IsRed(const uint8_t* p) { return p[0] < 8 && p[1] < 8 && p[2] > 180; }
}  // namespace

TEST(GridSelectionSnapshot, PictureOfTheRangeWithFixedEdgesFollowingTheOtherDirectionsOption) {
  struct Case {
    bool horz, vert;
    TGridRect range;
    bool leftLine, topLine;
  };
  // leftLine and topLine give the expected red edges: only ranges that start in fixed column and
  // row 0 get one, the left edge follows goFixedHorzLine and the top edge goFixedVertLine, so
  // {false, true} gives a top line only.
  const Case cases[] = {
      {false, true, {0, 0, 1, 1}, false, true},
      {true, false, {0, 0, 1, 1}, true, false},
      {true, true, {1, 1, 2, 2}, false, false},
      {true, true, {2, 2, 1, 1}, false, false},  // last before first: the same picture
  };
  for (const Case& c : cases) {
    auto grid = std::make_unique<TExStringGrid>();
    TExStringGrid& g = *grid;
    g.SetBounds(0, 0, 400, 200);
    g.SetColCount(4);
    g.SetRowCount(4);
    g.SetGridFixedLineColor(RGB(255, 0, 0));
    TGridOptions o = g.Options();
    if (c.horz) o.Include(goFixedHorzLine);
    else o.Exclude(goFixedHorzLine);
    if (c.vert) o.Include(goFixedVertLine);
    else o.Exclude(goFixedVertLine);
    g.SetOptions(o);
    g.SetVisible(true);
    // The grid is exposed, activated and focused before the popup is made, because the final check
    // expects the focus still to be on the grid after the popup is clicked.
    WaitExposed(&g);
    SimActivate(&g);
    g.SetFocus();
    ProcessEvents();

    std::unique_ptr<TNoActiveForm> form(g.SelectionToForm(c.range));
    // min and max order the corners, so both {1,1,2,2} and {2,2,1,1} measure from cell (1,1) to
    // cell (2,2); the +1 below counts the inclusive right and bottom pixel.
    const TRect a =
        g.CellGeometryRect(std::min(c.range.Left, c.range.Right), std::min(c.range.Top, c.range.Bottom));
    const TRect b =
        g.CellGeometryRect(std::max(c.range.Left, c.range.Right), std::max(c.range.Top, c.range.Bottom));
    EXPECT_EQ(form->Width(), b.Right - a.Left + 1);
    EXPECT_EQ(form->Height(), b.Bottom - a.Top + 1);
    EXPECT_TRUE(PopupTopmost(form.get()));
    EXPECT_FALSE(PopupTakesFocus(form.get()));

    TBitmap shown;
    GrabLayeredPicture(form.get(), shown);
    const int w = shown.Width(), h = shown.Height();
    // Alpha 192 of 255 at the centre; the tolerance of 1 allows for rounding in the layered grab.
    EXPECT_NEAR(Px(shown, w / 2, h / 2)[3], 192, 1);  // translucent
    EXPECT_EQ(IsRed(Px(shown, 0, h / 2)), c.leftLine) << c.range.Left;
    EXPECT_EQ(IsRed(Px(shown, w / 2, 0)), c.topLine) << c.range.Top;

    // Shown over the grid and clicked, it leaves the focus where it was.
    const TPoint at = g.ClientToScreen(TPoint{10, 10});
    // Puts the popup over the grid's client area, 10 pixels in, so that the click at (2, 2) lands
    // on the popup and not on the grid.
    form->SetBounds(at.X, at.Y, w, h);
    form->SetVisible(true);
    ProcessEvents();
    SimClick(form.get(), 2, 2);
    EXPECT_TRUE(g.Focused());
  }
}
