// Options, colours, scroll-bar options and the tree's own settings with what
// a change of each brings about.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/tree_globals.h"
#include "tests/controls/tree/tree_check.h"

namespace {

// Counts what the tree rebuilds or makes again.
class WatchedTree : public TBaseLazyTree {
 public:
  using TBaseLazyTree::TBaseLazyTree;
  // Counts each request to build button or line pictures, then calls the base method so painting
  // still gets them. Adding a bool adds 0 or 1.
  void PrepareButtonBitmaps(bool NeedButtons, bool NeedLines) override {
    buttons += NeedButtons;
    lines += NeedLines;
    TBaseLazyTree::PrepareButtonBitmaps(NeedButtons, NeedLines);
  }
  // Tests compare the counters with values taken after construction, so any requests made while
  // the tree is being built do not count.
  int buttons = 0, lines = 0;
};

}  // namespace

TEST(LazyTreeOptions, DefaultsAreTheStoredValues) {
  TBaseLazyTree tree(nullptr);
  const TCustomLazyTreeOptions& o = tree.TreeOptions();
  EXPECT_EQ(o.PaintOptions().ToBits(), 0x1B60u);
  EXPECT_EQ(o.AnimationOptions().ToBits(), 0u);
  EXPECT_EQ(o.AutoOptions().ToBits(), 0x559u);
  EXPECT_EQ(o.SelectionOptions().ToBits(), 0u);
  EXPECT_EQ(o.MiscOptions().ToBits(), 0x41A9u);
  EXPECT_EQ(o.ExportMode(), emAll);
  // Names the members of the two sets whose packed values are checked above; this guards against
  // changes to the packing.
  EXPECT_TRUE(o.PaintOptions() == (TLTPaintOptions{toShowButtons, toShowDropmark, toShowRoot, toShowTreeLines,
                                                   toThemeAware, toUseBlendedImages}));
  EXPECT_TRUE(o.MiscOptions() == (TLTMiscOptions{toAcceptOLEDrop, toFullRepaintOnResize, toInitOnSave,
                                                 toToggleOnDblClick, toWheelPanning, toEditOnClick}));
}

TEST(LazyTreeOptions, WhatAChangeBringsAbout) {
  struct Case {
    const char* change;
    std::function<void(TCustomLazyTreeOptions&)> apply;
    int recreated, buttons;
    bool selectionCleared;
  };
  // Reads the current set, changes one member and writes the set back, so the other defaults stay
  // as they are. The option and the flag are captured by value for use later.
  auto misc = [](TLTMiscOption m, bool on) {
    return [=](TCustomLazyTreeOptions& o) {
      TLTMiscOptions v = o.MiscOptions();
      if (on) v.Include(m);
      else v.Exclude(m);
      o.SetMiscOptions(v);
    };
  };
  auto selection = [](TLTSelectionOption m, bool on) {
    return [=](TCustomLazyTreeOptions& o) {
      TLTSelectionOptions v = o.SelectionOptions();
      if (on) v.Include(m);
      else v.Exclude(m);
      o.SetSelectionOptions(v);
    };
  };
  // Expected results per change. Turning off full repaint on resize recreates the window once.
  // Turning on multi-select or adding a constraint clears the selection, and full-row select does
  // not. Turning off theme awareness rebuilds the buttons once.
  const std::vector<Case> cases = {
      {"full repaint on resize off", misc(toFullRepaintOnResize, false), 1, 0, false},
      {"check support on", misc(toCheckSupport, true), 0, 0, false},
      {"multi-select on", selection(toMultiSelect, true), 0, 0, true},
      {"level constraint added", selection(toLevelSelectConstraint, true), 0, 0, true},
      {"sibling constraint added", selection(toSiblingSelectConstraint, true), 0, 0, true},
      {"full row select on", selection(toFullRowSelect, true), 0, 0, false},
      {"theme aware off",
       [](TCustomLazyTreeOptions& o) { o.SetPaintOptions(o.PaintOptions() - TLTPaintOptions{toThemeAware}); },
       0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A fresh tree for each case keeps counts from piling up between cases. One selected root
    // makes a clearing visible.
    WatchedTree tree(nullptr);
    tree.SetRootNodeCount(2);
    tree.SetSelected(tree.GetFirst(), true);
    const int buttonsBefore = tree.buttons;
    c.apply(tree.TreeOptions());
    EXPECT_EQ(tree.RecreateCount(), uint32_t(c.recreated));
    EXPECT_EQ(tree.buttons - buttonsBefore, c.buttons);
    EXPECT_EQ(tree.SelectedCount() == 0, c.selectionCleared);
  }
}

TEST(LazyTreeOptions, PaintOptionsCarryTheirCompanionsAndSums) {
  TBaseLazyTree tree(nullptr);
  // Setting only toFixedIndent also brings in toShowRoot, as the comparison below shows.
  tree.TreeOptions().SetPaintOptions({toFixedIndent});
  EXPECT_TRUE(tree.TreeOptions().PaintOptions() == (TLTPaintOptions{toFixedIndent, toShowRoot}));

  tree.SetRootNodeCount(5);
  std::vector<PLazyNode> leaves;
  for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n)) leaves.push_back(n);
  for (int i = 0; i < 3; ++i) tree.SetFiltered(leaves[size_t(i)], true);
  EXPECT_EQ(tree.VisibleCount(), 2u);
  const uint32_t range = tree.RangeY();
  // Showing the three filtered roots adds 3 rows of 18 pixels, so RangeY grows by 54. Hiding them
  // again gives back the old range exactly.
  tree_test::SetPaintOption(tree, toShowFilteredNodes, true);
  EXPECT_EQ(tree.VisibleCount(), 5u);
  EXPECT_EQ(tree.RangeY(), range + 3 * 18);
  tree_test::SetPaintOption(tree, toShowFilteredNodes, false);
  EXPECT_EQ(tree.VisibleCount(), 2u);
  EXPECT_EQ(tree.RangeY(), range);
  tree_test::ExpectConsistent(tree);
}

TEST(LazyTreeOptions, VariableHeightsAndDropTargetFollowTheMiscOptions) {
  TBaseLazyTree tree(nullptr);
  int reinits = 0;
  tree.OnInitNode = [&](TBaseLazyTree*, PLazyNode, PLazyNode, TLazyNodeInitStates& s) {
    reinits += s.Contains(ivsReInit);
  };
  tree.SetRootNodeCount(3);
  // Visits each of the three roots with GetNext before the options change; the loop body is empty.
  for (PLazyNode n = tree.GetFirst(); n; n = tree.GetNext(n)) {
  }
  // toAcceptOLEDrop is on by default, but this tree is not a drop target until the option is
  // excluded and then included again below.
  EXPECT_TRUE(tree.IsOleDropTarget() == false);
  TLTMiscOptions misc = tree.TreeOptions().MiscOptions();
  misc.Include(toVariableNodeHeight);
  misc.Exclude(toAcceptOLEDrop);
  tree.TreeOptions().SetMiscOptions(misc);
  // Turning on variable node heights re-initialises each of the three nodes with ivsReInit.
  EXPECT_EQ(reinits, 3);
  misc.Include(toAcceptOLEDrop);
  tree.TreeOptions().SetMiscOptions(misc);
  EXPECT_TRUE(tree.IsOleDropTarget());
}

TEST(LazyTreeOptions, LegacyNamesSwitchOnTheirMembersOnly) {
  TBaseLazyTree tree(nullptr);
  const std::vector<std::string> names = {"voMultiSelect", "voShowRoot", "voNoSuchOption"};
  // Reading legacy names replaces every set: the known names go to their own sets, the unknown one
  // is skipped, and defaults such as the other paint options are gone.
  tree.TreeOptions().ReadLegacyOptions(&names);
  EXPECT_TRUE(tree.TreeOptions().SelectionOptions() == TLTSelectionOptions{toMultiSelect});
  EXPECT_TRUE(tree.TreeOptions().PaintOptions() == TLTPaintOptions{toShowRoot});
  EXPECT_TRUE(tree.TreeOptions().AnimationOptions().Empty());
  EXPECT_TRUE(tree.TreeOptions().AutoOptions().Empty());
  EXPECT_TRUE(tree.TreeOptions().MiscOptions().Empty());
  // A stored value that is no set changes nothing.
  tree.TreeOptions().ReadLegacyOptions(nullptr);
  EXPECT_TRUE(tree.TreeOptions().SelectionOptions() == TLTSelectionOptions{toMultiSelect});
}

TEST(LazyTreeOptions, AssignAppliesEverySetButTheExportMode) {
  TBaseLazyTree a(nullptr), b(nullptr);
  a.TreeOptions().SetSelectionOptions({toMultiSelect});
  a.TreeOptions().SetExportMode(emSelected);
  b.SetRootNodeCount(1);
  b.SetSelected(b.GetFirst(), true);
  // The sets are applied through their setters, so the multi-select change clears b's selection.
  // The export mode is not copied and stays emAll.
  b.SetTreeOptions(a.TreeOptions());
  EXPECT_TRUE(b.TreeOptions().SelectionOptions() == TLTSelectionOptions{toMultiSelect});
  EXPECT_EQ(b.TreeOptions().ExportMode(), emAll);
  EXPECT_EQ(b.SelectedCount(), 0u);  // through the setter: multi-select changed
}

TEST(LazyTreeColors, DefaultsAndTheirRebuilds) {
  WatchedTree tree(nullptr);
  TLTColors& c = tree.Colors();
  const TColor defaults[] = {clBtnShadow, clHighlight, clHighlight,  clHighlight,     clBtnFace, clBtnShadow,
                             clBtnFace,   clBtnFace,   clWindowText, clHighlight,     clBtnFace, clHighlight,
                             clHighlight, clHighlight, clBtnShadow,  clHighlightText, clBtnFace};
  // Compares all kCount entries by index against the table; the index is printed on a mismatch.
  for (int i = 0; i < TLTColors::kCount; ++i) EXPECT_EQ(c.GetByIndex(i), defaults[i]) << i;
  const int before = tree.buttons;
  // A new tree-line colour rebuilds the button pictures once. A border colour, or the same
  // tree-line colour again, rebuilds nothing.
  c.SetTreeLineColor(clRed);
  EXPECT_EQ(tree.buttons, before + 1);
  c.SetBorderColor(clRed);
  c.SetTreeLineColor(clRed);  // unchanged: nothing
  EXPECT_EQ(tree.buttons, before + 1);
  EXPECT_EQ(c.UnfocusedColor(), clBtnFace);

  TBaseLazyTree other(nullptr);
  // Copying the colours brings over the changed entries, and the node font colour matches the
  // target tree's own font colour.
  other.SetColors(c);
  EXPECT_EQ(other.Colors().TreeLineColor(), clRed);
  EXPECT_EQ(other.Colors().BorderColor(), clRed);
  EXPECT_EQ(other.Colors().NodeFontColor(), other.Font().Color());
}

TEST(LazyTreeScrollBarOptions, DefaultsAndRecreation) {
  TBaseLazyTree tree(nullptr);
  TScrollBarOptions& s = tree.ScrollBarOptions();
  EXPECT_FALSE(s.AlwaysVisible());
  EXPECT_EQ(s.ScrollBars(), ssBoth);
  EXPECT_EQ(s.ScrollBarStyle(), sbmRegular);
  EXPECT_EQ(s.HorizontalIncrement(), 20);
  EXPECT_EQ(s.VerticalIncrement(), 20);
  s.SetScrollBars(ssVertical);
  s.SetAlwaysVisible(true);
  s.SetScrollBarStyle(sbm3D);
  // Three changes lead to two recreations of the window.
  EXPECT_EQ(tree.RecreateCount(), 2u);
  // An increment of 0 is raised to 1.
  s.SetVerticalIncrement(0);
  EXPECT_EQ(s.VerticalIncrement(), 1);

  TBaseLazyTree other(nullptr);
  // Copying the options recreates the target window twice as well, as the changes did on the
  // source.
  other.SetScrollBarOptions(s);
  EXPECT_EQ(other.ScrollBarOptions().ScrollBars(), ssVertical);
  EXPECT_TRUE(other.ScrollBarOptions().AlwaysVisible());
  EXPECT_EQ(other.ScrollBarOptions().ScrollBarStyle(), sbm3D);
  EXPECT_EQ(other.RecreateCount(), 2u);
}

TEST(LazyTreeProperties, SettersAndWhatTheyRebuild) {
  WatchedTree tree(nullptr);
  // A zero duration removes toAnimatedToggle, and a non-zero one puts it back.
  tree.SetAnimationDuration(0);
  EXPECT_FALSE(tree.TreeOptions().AnimationOptions().Contains(toAnimatedToggle));
  tree.SetAnimationDuration(150);
  EXPECT_TRUE(tree.TreeOptions().AnimationOptions().Contains(toAnimatedToggle));

  const int buttons = tree.buttons, lines = tree.lines;
  tree.SetButtonStyle(bsTriangle);
  tree.SetButtonFillMode(fmShaded);
  tree.SetButtonFillMode(fmShaded);
  // Button style and fill mode each rebuild once. Repeating the same fill mode adds nothing, which
  // gives +2.
  EXPECT_EQ(tree.buttons, buttons + 2);
  tree.SetLineStyle(lsSolid);
  EXPECT_EQ(tree.lines, lines + 1);

  tree.SetBorderStyle(bsNone);
  // The same border style twice leads to only one recreation.
  tree.SetBorderStyle(bsNone);
  EXPECT_EQ(tree.RecreateCount(), 1u);

  // The request to turn off double buffering is ignored; it stays on.
  tree.SetDoubleBuffered(false);
  EXPECT_TRUE(tree.DoubleBuffered());
  // Only the vertical offset takes the value passed; the horizontal one stays 0.
  tree.SetBackgroundOffset(1, 7);
  EXPECT_EQ(tree.BackgroundOffsetY(), 7);
  EXPECT_EQ(tree.BackgroundOffsetX(), 0);

  // A height of 0 is replaced by 18, the row height the other tests rely on.
  tree.SetDefaultNodeHeight(0);
  EXPECT_EQ(tree.DefaultNodeHeight(), 18u);

  // Only names the registry knows for this class stay.
  tree.SetClipboardFormats({"CSV", "Lazy Tree Data", "Nothing"});
  ASSERT_EQ(tree.ClipboardFormats().Count(), 1);
  EXPECT_EQ(tree.ClipboardFormats()[0], "Lazy Tree Data");
}

TEST(LazyTreeProperties, CheckImagesFollowTheKind) {
  TBaseLazyTree tree(nullptr);
  EXPECT_EQ(tree.CheckImageKind(), ckSystemDefault);
  EXPECT_EQ(tree.CheckImages(), SystemCheckImages);
  tree.SetCheckImageKind(ckFlat);
  EXPECT_EQ(tree.CheckImages(), FlatImages);
  TCustomImageList custom;
  // With ckCustom and no custom list there are no check images; the custom list is used only while
  // it is set.
  tree.SetCheckImageKind(ckCustom);
  EXPECT_EQ(tree.CheckImages(), nullptr);
  tree.SetCustomCheckImages(&custom);
  EXPECT_EQ(tree.CheckImages(), &custom);
  tree.SetCustomCheckImages(nullptr);
  EXPECT_EQ(tree.CheckImages(), nullptr);
  tree.SetCheckImageKind(ckXP);
  EXPECT_EQ(tree.CheckImages(), XPImages);
}

TEST(LazyTreeProperties, SelectingWithoutMultiSelectMovesTheFocus) {
  TBaseLazyTree tree(nullptr);
  tree.SetRootNodeCount(2);
  PLazyNode a = tree.GetFirst(), b = tree.GetNextSibling(a);
  std::vector<PLazyNode> focused;
  tree.OnFocusChanged = [&](TBaseLazyTree*, PLazyNode n, TColumnIndex) { focused.push_back(n); };
  // Without multi-select, selecting b deselects a and moves the focus. OnFocusChanged fires for a
  // and then for b.
  tree.SetSelected(a, true);
  tree.SetSelected(b, true);
  EXPECT_FALSE(tree.GetSelected(a));
  EXPECT_TRUE(tree.GetSelected(b));
  EXPECT_EQ(tree.FocusedNode(), b);
  EXPECT_EQ(focused, (std::vector<PLazyNode>{a, b}));
  // A focus change the handler refuses keeps the old node.
  tree.OnFocusChanging = [](TBaseLazyTree*, PLazyNode, PLazyNode, TColumnIndex, TColumnIndex, bool& allowed) {
    allowed = false;
  };
  // The handler sets allowed to false, so the focus stays on b.
  tree.SetFocusedNode(a);
  EXPECT_EQ(tree.FocusedNode(), b);
}

TEST(LazyTreeProperties, TopNodeOpensItsAncestorsAndScrolls) {
  TBaseLazyTree tree(nullptr);
  tree.SetBounds(0, 0, 200, 100);
  tree.SetRootNodeCount(20);
  PLazyNode parent = tree.GetFirst();
  for (int i = 0; i < 5; ++i) parent = tree.GetNextSibling(parent);
  tree.SetChildCount(parent, 3);
  PLazyNode child = tree.GetLastChild(parent);
  EXPECT_FALSE(tree.GetExpanded(parent));
  // Putting a hidden child on top first expands its parent (root 5). The child's row is 6 roots
  // plus 2 earlier siblings = 8, so the offset is -8*18 = -144.
  tree.SetTopNode(child);
  EXPECT_TRUE(tree.GetExpanded(parent));
  EXPECT_EQ(tree.TopNode(), child);
  EXPECT_EQ(tree.OffsetY(), -(6 + 2) * 18);
  tree.SetBottomNode(tree.GetFirst());
  EXPECT_EQ(tree.OffsetY(), 0);  // clamped: the first row cannot sit lower
}
