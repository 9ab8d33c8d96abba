// The tree whose content the application draws, and the hint kinds.
#include <gtest/gtest.h>

#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_family.h"

namespace {

// Makes the protected DoGetNodeWidth public through a using declaration, so the test can call it
// directly.
class DrawTree : public TLazyDrawTree {
 public:
  DrawTree() : TLazyDrawTree(nullptr) {}
  using TCustomLazyDrawTree::DoGetNodeWidth;
};

TEST(LazyDrawTree, TheApplicationDrawsTheContent) {
  DrawTree t;
  t.SetBounds(0, 0, 200, 100);
  t.SetRootNodeCount(3);
  TBitmap bmp;
  // The first paint has no OnDrawNode handler set. The handler installed below then records each
  // node it is called for, in paint order.
  t.PaintTo(bmp);  // without OnDrawNode: lines and buttons only, no content
  std::vector<PLazyNode> drawn;
  t.OnDrawNode = [&](TBaseLazyTree*, const TLTPaintInfo& info) { drawn.push_back(info.Node); };
  t.PaintTo(bmp);
  // All three root nodes are expected, in order: first, second, last.
  EXPECT_EQ(drawn, (std::vector<PLazyNode>{t.GetFirst(), t.GetNext(t.GetFirst()), t.GetLast()}));

  PLazyNode n = t.GetFirst();
  // With no OnGetNodeWidth handler, the width is the text margin on both sides. The handler adds
  // to that base value, so adding 40 gives 2 * TextMargin() + 40.
  EXPECT_EQ(t.DoGetNodeWidth(n, NoColumn, nullptr), 2 * t.TextMargin());
  t.OnGetNodeWidth = [](TBaseLazyTree*, TCanvas* canvas, PLazyNode, TColumnIndex, int& width) {
    EXPECT_NE(canvas, nullptr);
    width += 40;
  };
  EXPECT_EQ(t.DoGetNodeWidth(n, NoColumn, nullptr), 2 * t.TextMargin() + 40);
  EXPECT_EQ(t.DoGetCellContentMargin(n, NoColumn), (TPoint{0, 0}));
  t.OnGetCellContentMargin = [](TBaseLazyTree*, TCanvas*, PLazyNode, TColumnIndex,
                                TVTCellContentMarginType type, TPoint& margin) {
    // The handler picks the margin by the requested type, so only ccmtTopLeftOnly gets {2, 3}.
    margin = type == ccmtTopLeftOnly ? TPoint{2, 3} : TPoint{0, 0};
  };
  EXPECT_EQ(t.DoGetCellContentMargin(n, NoColumn, ccmtTopLeftOnly), (TPoint{2, 3}));
}

TEST(LazyDrawTree, HintKindsByTreeAndEvent) {
  DrawTree draw;
  TLazyStringTree strings(nullptr);
  draw.SetRootNodeCount(1);
  strings.SetRootNodeCount(1);
  // With no handler, the draw tree gives owner-draw hints and the string tree gives text hints.
  // OnGetHintKind overrides the string tree's default.
  EXPECT_EQ(draw.DoGetHintKind(draw.GetFirst(), NoColumn), vhkOwnerDraw);
  EXPECT_EQ(strings.DoGetHintKind(strings.GetFirst(), NoColumn), vhkText);
  strings.OnGetHintKind = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TLTHintKind& kind) {
    kind = vhkOwnerDraw;
  };
  EXPECT_EQ(strings.DoGetHintKind(strings.GetFirst(), NoColumn), vhkOwnerDraw);
  TRect r{};
  // With no OnGetHintSize handler, the rectangle passed in comes back unchanged.
  strings.DoGetHintSize(strings.GetFirst(), NoColumn, r);
  EXPECT_EQ(r, TRect{});
  strings.OnGetHintSize = [](TBaseLazyTree*, PLazyNode, TColumnIndex, TRect& R) { R = Rect(0, 0, 40, 16); };
  strings.DoGetHintSize(strings.GetFirst(), NoColumn, r);
  EXPECT_EQ(r, Rect(0, 0, 40, 16));
}

}  // namespace
