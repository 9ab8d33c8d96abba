#include <gtest/gtest.h>

#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"

namespace {
struct Strip : TCustomTabControl {
  Strip() {
    SetBounds(0, 0, 200, 120);
    for (const char* t : {"One", "Two", "Three"}) InsertTab(TabCount(), t, nullptr);
  }
};
}  // namespace

TEST(TabControl, TabsLieAlongTheirSideAndLeaveThePageArea) {
  Strip s;
  // The page area begins 4 pixels past the strip's page edge E, which is the tabs' page side.
  struct Case {
    TTabPosition pos;
    int TRect::*pageEdge;
    int TRect::*tabSide;
    int gap;
  };
  const Case cases[] = {{tpTop, &TRect::Top, &TRect::Bottom, 4},
                        {tpBottom, &TRect::Bottom, &TRect::Top, -4},
                        {tpLeft, &TRect::Left, &TRect::Right, 4},
                        {tpRight, &TRect::Right, &TRect::Left, -4}};
  for (const Case& c : cases) {
    const TTabPosition pos = c.pos;
    SCOPED_TRACE(pos);
    s.SetTabPosition(pos);
    const bool vertical = pos == tpLeft || pos == tpRight;
    for (int i = 1; i < s.TabCount(); ++i) {
      // Each tab starts where the one before it ends.
      EXPECT_EQ(vertical ? s.TabRect(i).Top : s.TabRect(i).Left,
                vertical ? s.TabRect(i - 1).Bottom : s.TabRect(i - 1).Right);
    }
    EXPECT_EQ(s.TabExtent(), s.TabRect(0).*c.tabSide);
    EXPECT_EQ(s.DisplayRect().*c.pageEdge, s.TabExtent() + c.gap);
    const TRect r = s.TabRect(2);
    EXPECT_EQ(s.IndexOfTabAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), 2);
  }
  EXPECT_EQ(s.IndexOfTabAt(150, 100), -1);

  // The image size lengthens tabs along the strip; a fixed width and height win.
  s.SetTabPosition(tpTop);
  const int w = s.TabRect(0).Width();
  s.SetImageSize(10, 0);
  EXPECT_EQ(s.TabRect(0).Width(), w + 10);
  s.SetTabWidth(50);
  s.SetTabHeight(30);
  EXPECT_EQ(s.TabRect(1), Rect(52, 2, 102, 32));
  // Multi-line: the tab that does not fit starts a new row.
  s.SetTabWidth(80);
  s.SetMultiLine(true);
  EXPECT_EQ(s.TabRect(2), Rect(2, 32, 82, 62));
  EXPECT_EQ(s.TabExtent(), 62);
}

TEST(TabControl, ClickChangesTheTabWhenAllowed) {
  Strip s;
  s.SetTabIndex(0);
  bool allow = false;
  int changes = 0;
  s.OnChanging = [&](TObject*, bool& a) { a = allow; };
  s.OnChange = [&](TObject*) { ++changes; };
  const TRect r = s.TabRect(1);
  SimClick(&s, r.Left + 3, r.Top + 3);
  EXPECT_EQ(s.TabIndex(), 0);
  allow = true;
  SimClick(&s, r.Left + 3, r.Top + 3);
  EXPECT_EQ(s.TabIndex(), 1);
  EXPECT_EQ(changes, 1);
  // Items move and go with the selection.
  s.MoveTab(1, 2);
  EXPECT_EQ(s.TabIndex(), 2);
  EXPECT_EQ(s.TabText(2), "Two");
  s.DeleteTab(2);
  EXPECT_EQ(s.TabIndex(), 1);
  s.SetTabIndex(5);
  EXPECT_EQ(s.TabIndex(), -1);
}
