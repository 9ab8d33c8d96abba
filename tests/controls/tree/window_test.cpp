// The tree joining the window life: loading from a form, scaling with it,
// its window styles and border, its header area, components going away, and
// a left press on a tree that drags by itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scope_guard.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/drag_drop.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

// A tree built without an owner and put into loading mode records the root count as a pending
// update (tsNeedRootCountUpdate). It makes no node until Loaded runs, and options set in the
// meantime, here toReadOnly, stay set afterwards.
TEST(LazyTreeWindow, LoadingMakesTheStoredNodesAtTheEnd) {
  TBaseLazyTree tree(nullptr);
  tree.BeginLoading();
  tree.SetRootNodeCount(5);
  tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toReadOnly});
  EXPECT_TRUE(tree.TreeStates().Contains(tsNeedRootCountUpdate));
  EXPECT_EQ(tree.GetFirst(), nullptr);
  // Loaded ends loading, clears the pending flag and creates the five root nodes, all five counted
  // as visible.
  tree.Loaded();
  EXPECT_FALSE(tree.IsLoading());
  EXPECT_FALSE(tree.TreeStates().Contains(tsNeedRootCountUpdate));
  EXPECT_EQ(tree.RootNodeCount(), 5u);
  EXPECT_EQ(tree.VisibleCount(), 5u);
  EXPECT_TRUE(tree.TreeOptions().MiscOptions().Contains(toReadOnly));
  EXPECT_FALSE(tree.IsEmpty());
  tree_test::ExpectConsistent(tree);
  // Read-only again: no more nodes come.
  tree.SetRootNodeCount(7);
  EXPECT_EQ(tree.RootNodeCount(), 5u);
  // A fresh tree that never got a root count reports empty, in contrast to the loaded one.
  EXPECT_TRUE(TBaseLazyTree(nullptr).IsEmpty());
}

// Each case scales a tree 200 pixels wide by m/d and reads node height, indent and width. In the
// first case 18 × 120 / 96 = 22.5 is expected as 23, and 200 × 120 / 96 = 250. Without
// toAutoChangeScale, or without sfHeight in the flags, height and indent stay 18 while sfWidth
// still scales the width to 250. With 96/96 nothing changes.
TEST(LazyTreeWindow, ScalingWithTheForm) {
  struct Case {
    const char* name;
    int m, d;
    bool autoScale;
    TScalingFlags flags;
    uint32_t height, indent;
    int width;
  };
  const TScalingFlags all{sfLeft, sfTop, sfWidth, sfHeight, sfFont};
  const std::vector<Case> cases = {
      {"120/96 with auto scale", 120, 96, true, all, 23, 23, 250},
      {"without auto scale only the bounds", 120, 96, false, all, 18, 18, 250},
      {"without the height flag", 120, 96, true, TScalingFlags{sfWidth}, 18, 18, 250},
      {"the same measure", 96, 96, true, all, 18, 18, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBaseLazyTree tree(nullptr);
    tree.SetBounds(0, 0, 200, 100);
    TLTAutoOptions autoOptions = tree.TreeOptions().AutoOptions();
    // toAutoChangeScale is set explicitly both ways, so no case depends on the default auto
    // options.
    if (c.autoScale) autoOptions.Include(toAutoChangeScale);
    else autoOptions.Exclude(toAutoChangeScale);
    tree.TreeOptions().SetAutoOptions(autoOptions);
    tree.ScalingFlags = c.flags;
    tree.ApplyScale(c.m, c.d);
    EXPECT_EQ(tree.DefaultNodeHeight(), c.height);
    EXPECT_EQ(tree.Indent(), c.indent);
    EXPECT_EQ(tree.Width(), c.width);
  }
}

// Border style, Ctl3D and the scroll bars chosen turn into window style bits after RecreateWnd.
// The border dimensions come back negative: -2 for a 3D client edge, -1 for a flat WS_BORDER, 0
// without border.
TEST(LazyTreeWindow, StylesBorderAndHeaderArea) {
  struct Case {
    const char* name;
    TBorderStyle border;
    bool ctl3d;
    TScrollStyle bars;
    uint32_t style, exStyle;
    TSize inside;
  };
  const uint32_t clip = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  const std::vector<Case> cases = {
      {"single, 3D", bsSingle, true, ssBoth, clip | WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, {-2, -2}},
      {"single, flat", bsSingle, false, ssVertical, clip | WS_VSCROLL | WS_BORDER, 0, {-1, -1}},
      {"no border", bsNone, true, ssNone, clip, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBaseLazyTree tree(nullptr);
    tree.SetBounds(0, 0, 200, 100);
    tree.SetBorderStyle(c.border);
    tree.Ctl3D = c.ctl3d;
    tree.ScrollBarOptions().SetScrollBars(c.bars);
    tree.RecreateWnd();
    EXPECT_EQ(tree.CreateParams().Style, c.style);
    EXPECT_EQ(tree.CreateParams().ExStyle, c.exStyle);
    EXPECT_EQ(tree.GetBorderDimensions(), c.inside);
    // Without a visible header the area is empty at the inside top of the border.
    tree.UpdateHeaderRect();
    // In the 3D case inside is {-2, -2}, so the header area is Rect(2, 2, 198, 2), with no height,
    // at the inner top edge.
    EXPECT_EQ(tree.HeaderRect(), Rect(-c.inside.cx, -c.inside.cy, 200 + c.inside.cx, -c.inside.cy));
  }
  TBaseLazyTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 100);
  // Border width and a flat bevel add to the 2-pixel client edge of the default style. The bevel
  // counts only on the top edge it is set on, so left and right move in by 5 and the top by 7.
  tree.SetBorderWidth(3);
  tree.SetBevelKind(bkFlat);
  tree.SetBevelEdges({beTop});
  tree.UpdateHeaderRect();
  EXPECT_EQ(tree.HeaderRect(), Rect(5, 7, 195, 7));  // edge 2, border 3, bevel 2 at the top only
  EXPECT_EQ(tree.CreateParams().WindowClassStyle, uint32_t(CS_HREDRAW | CS_VREDRAW));
}

// Removal notices clear each pointer the tree holds to the component removed. Dropping the custom
// check images also puts the check image kind back to ckSystemDefault.
TEST(LazyTreeWindow, ComponentsGoingAwayLeaveNoReference) {
  TBaseLazyTree tree(nullptr);
  TCustomImageList images, states, checks;
  TPopupMenu menu(nullptr);
  tree.SetImages(&images);
  tree.SetStateImages(&states);
  tree.SetCustomCheckImages(&checks);
  tree.SetCheckImageKind(ckCustom);
  tree.PopupMenu = &menu;
  tree.ComponentNotification(&checks, opRemove);
  EXPECT_EQ(tree.CustomCheckImages(), nullptr);
  EXPECT_EQ(tree.CheckImageKind(), ckSystemDefault);
  tree.ComponentNotification(&images, opInsert);  // only removals count
  EXPECT_EQ(tree.Images(), &images);
  // The three remaining components are cast to const void* so that they fit in one initializer
  // list.
  for (const void* gone : {static_cast<const void*>(&images), static_cast<const void*>(&states),
                           static_cast<const void*>(&menu)})
    tree.ComponentNotification(gone, opRemove);
  EXPECT_EQ(tree.Images(), nullptr);
  EXPECT_EQ(tree.StateImages(), nullptr);
  EXPECT_EQ(tree.PopupMenu, nullptr);
}

// With dmAutomatic a left press on a label focuses the node and only marks tsOLEDragPending. The
// drag starts once the pointer has moved by the system drag threshold; a move one pixel short
// starts nothing.
TEST(LazyTreeWindow, AnAutomaticDragWaitsForTheThreshold) {
  ShownTree t;
  t.tree->DragMode = dmAutomatic;
  int drags = 0;
  t.tree->OnStateChange = [&](TBaseLazyTree*, TLazyTreeStates enter, TLazyTreeStates) {
    // The bool adds one for each state change that enters tsOLEDragging.
    drags += enter.Contains(tsOLEDragging);
  };
  // The drag ends at once: no window system's loop waits for a button that
  // only these simulated events hold.
  plat::SetDragLoopHook([](const plat::TDragData&, int, plat::TDragSourceHandler&, int& effect) {
    effect = 0;
    return plat::kDragCancelled;
  });
  // The guard removes the hook when the test ends, even after a failed expectation, so later tests
  // get the normal drag loop.
  plat::TScopeGuard unhook([] { plat::SetDragLoopHook(nullptr); });
  const TPoint b = t.Label(t["B"]);
  SimMouseDown(t.tree, mbLeft, b.X, b.Y);
  EXPECT_EQ(t.Focused(), "B");
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsOLEDragPending));
  EXPECT_EQ(t.tree->DragThreshold(), MouseDragThreshold());
  SimMouseMove(t.tree, b.X, b.Y + MouseDragThreshold() - 1, ssLeft);
  EXPECT_EQ(drags, 0);
  SimMouseMove(t.tree, b.X, b.Y + MouseDragThreshold(), ssLeft);
  EXPECT_EQ(drags, 1);
  // Releasing the button after the cancelled drag leaves no dragging state set.
  SimMouseUp(t.tree, mbLeft, b.X, b.Y + MouseDragThreshold());
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsOLEDragging));
}

// With every node expanded, a tree 60 pixels high has more rows than room and shows the vertical
// bar. At 200 pixels they fit and the bar is hidden again. OnShowScrollBar reports exactly those
// two changes, in that order.
TEST(LazyTreeWindow, SizingUpdatesTheScrollBars) {
  ShownTree t;
  t.tree->FullExpand();
  std::vector<std::string> shown;
  t.tree->OnShowScrollBar = [&](TBaseLazyTree*, int bar, bool show) {
    shown.push_back(std::string(bar == SB_VERT ? "vert" : "horz") + (show ? " on" : " off"));
  };
  EXPECT_FALSE(t.tree->VertScrollBar().Visible);
  t.tree->SetBounds(0, 0, 300, 60);
  // The bar state is read only after pending events have run.
  ProcessEvents();
  EXPECT_TRUE(t.tree->VertScrollBar().Visible);
  t.tree->SetBounds(0, 0, 300, 200);
  ProcessEvents();
  EXPECT_FALSE(t.tree->VertScrollBar().Visible);
  EXPECT_EQ(shown, (std::vector<std::string>{"vert on", "vert off"}));
  // tsSizing does not stay set once the resizes are done.
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsSizing));
}
