// The tree's hint window: its size for a text or an owner-drawn hint, and its
// place kept whole on the screen near an edge.
#include <gtest/gtest.h>

#include "controls/tree/tree_hint_window.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

struct ScreenOverride {
  ScreenOverride() { plat::SetScreenOverride(Rect(0, 0, 800, 600), Rect(0, 0, 800, 560)); }
  ~ScreenOverride() { plat::ClearScreenOverride(); }
};

TEST(LazyTreeHintWindow, SizeAndPlaceNearTheScreenEdges) {
  ScreenOverride screen;
  ShownTree t;
  TLazyTreeHintWindow hint(t.tree);
  EXPECT_TRUE(IsPopupWindow(&hint));
  EXPECT_FALSE(PopupTakesFocus(&hint));

  TLTHintData data;
  data.Tree = t.tree;
  data.Node = t["B"];
  data.DefaultHint = "A hint for B";
  const TRect r = hint.CalcHintRect(400, " ", &data);
  EXPECT_EQ(r.Left, -1);
  EXPECT_EQ(r.Top, -1);
  EXPECT_GT(r.Right, 20);
  EXPECT_GT(r.Bottom, 10);
  EXPECT_EQ(hint.CalcHintRect(400, " ", nullptr), TRect{});
  TLTHintData empty;
  EXPECT_EQ(hint.CalcHintRect(400, "", &empty), TRect{});

  const int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // Near the bottom-right corner: moved up and left to end at the edges.
  hint.ActivateHint(Rect(790, 595, 790 + w, 595 + h), " ");
  EXPECT_TRUE(hint.Visible());
  EXPECT_EQ(hint.Left(), 800 - w);
  EXPECT_EQ(hint.Top(), 600 - h);
  EXPECT_EQ(hint.Width(), w);
  // Above and left of the screen: moved to its top-left corner.
  hint.ActivateHint(Rect(-30, -8, -30 + w, -8 + h), " ");
  EXPECT_EQ(hint.Left(), 0);
  EXPECT_EQ(hint.Top(), 0);
  // Inside: where asked.
  hint.ActivateHint(Rect(100, 50, 100 + w, 50 + h), " ");
  EXPECT_EQ(hint.Left(), 100);
  EXPECT_EQ(hint.Top(), 50);
  // An empty rectangle hides the hint.
  hint.ActivateHint(TRect{}, " ");
  EXPECT_FALSE(hint.Visible());

  // Owner-drawn, as the tree's cell asks: the application's size and drawing.
  t.tree->OnGetHintKind = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TLTHintKind& kind) {
    kind = vhkOwnerDraw;
  };
  data.HintRect = Rect(0, 0, 50, 20);
  EXPECT_EQ(hint.CalcHintRect(400, " ", &data), Rect(-1, -1, 51, 21));
  int drawn = 0;
  t.tree->OnDrawHint = [&](TBaseLazyTree*, TCanvas&, PLazyNode node, const TRect& R, TColumnIndex) {
    ++drawn;
    EXPECT_EQ(node, t["B"]);
    EXPECT_EQ(R, Rect(0, 0, 52, 22));
  };
  hint.ActivateHint(Rect(10, 10, 62, 32), " ");
  TBitmap bmp;
  hint.PaintTo(bmp);
  EXPECT_EQ(drawn, 1);
}

}  // namespace
