// A tree taking another tree's settings, focus eligibility and the default
// row height that follows the font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <stdexcept>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"

// Assign takes the source's settings and its root node count (3 replaces the target's 5), but not
// node data. The copied nodes are uninitialised and their data is zero.
TEST(TreeAssign, SettingsAndEmptyRootNodesButNoData) {
  TLazyStringTree source(nullptr), target(nullptr);
  source.SetNodeDataSize(sizeof(int));
  source.SetRootNodeCount(3);
  *source.GetNodeData<int>(source.GetFirst()) = 42;
  source.SetIndent(30);
  source.SetMargin(7);
  source.SetDefaultNodeHeight(24);
  source.DefaultPasteMode = amInsertBefore;
  source.DragOperations = {doLink};
  source.SetEmptyListMessage("nothing");
  source.SetSelectionCurveRadius(3);
  source.SelectionBlendFactor = 99;
  source.Header().Columns().Add();
  source.Colors().SetByIndex(0, clRed);
  source.TreeOptions().SetSelectionOptions({toMultiSelect});
  source.SetColor(clYellow);

  target.SetRootNodeCount(5);
  // The target already had 5 root nodes, so the count checked below comes from the source.
  target.Assign(source);
  EXPECT_EQ(target.RootNodeCount(), 3u);
  EXPECT_EQ(target.NodeDataSize(), int(sizeof(int)));
  for (PLazyNode n = target.GetFirstNoInit(); n; n = target.GetNextSiblingNoInit(n)) {
    EXPECT_FALSE(n->States.Contains(vsInitialized));
    EXPECT_EQ(*target.GetNodeData<int>(n), 0);
  }
  EXPECT_EQ(target.Indent(), 30u);
  EXPECT_EQ(target.Margin(), 7);
  EXPECT_EQ(target.DefaultNodeHeight(), 24u);
  EXPECT_EQ(target.DefaultPasteMode, amInsertBefore);
  EXPECT_EQ(target.EmptyListMessage(), "nothing");
  EXPECT_EQ(target.SelectionCurveRadius(), 3u);
  EXPECT_EQ(target.SelectionBlendFactor, 99);
  EXPECT_EQ(target.Header().Columns().Count(), 1);
  EXPECT_EQ(target.Colors().GetByIndex(0), clRed);
  EXPECT_TRUE(target.TreeOptions().SelectionOptions().Contains(toMultiSelect));
  EXPECT_EQ(target.Color(), clYellow);
  // The drag operations are not among the settings copied.
  EXPECT_EQ(target.DragOperations, (TDragOperations{doCopy, doMove}));

  // A read-only tree refuses the assignment and takes nothing.
  TLazyStringTree locked(nullptr);
  locked.SetRootNodeCount(2);
  // Adding the read-only option makes Assign throw std::invalid_argument. The tree keeps its 2
  // root nodes and its unchanged indent of 18.
  locked.TreeOptions().SetMiscOptions(locked.TreeOptions().MiscOptions() + TLTMiscOptions{toReadOnly});
  try {
    locked.Assign(source);
    ADD_FAILURE() << "a read-only tree took the assignment";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TLazyStringTree to a TLazyStringTree");
  }
  EXPECT_EQ(locked.RootNodeCount(), 2u);
  EXPECT_EQ(locked.Indent(), 18u);
}

// AdjustDefaultNodeHeightToFont changes the default row height only while toAutoChangeScale is
// set. It then takes the text height of "Tg" in the tree's effective font.
TEST(TreeAssign, DefaultRowHeightFollowsTheFontWithAutoChangeScale) {
  TLazyStringTree tree(nullptr);
  tree.Font().SetSize(20);
  // The canvas is given the effective 20-point font so that TextHeight measures what the
  // adjustment will use. The text height must exceed 18, or the check that the height rises would
  // prove nothing.
  tree.Canvas().Font.Assign(tree.EffectiveFont());
  const int text = tree.Canvas().TextHeight("Tg");
  ASSERT_GT(text, 18);
  tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() - TLTAutoOptions{toAutoChangeScale});
  tree.SetDefaultNodeHeight(18);
  tree.AdjustDefaultNodeHeightToFont();
  EXPECT_EQ(tree.DefaultNodeHeight(), 18u);
  tree.TreeOptions().SetAutoOptions(tree.TreeOptions().AutoOptions() + TLTAutoOptions{toAutoChangeScale});
  tree.AdjustDefaultNodeHeightToFont();
  EXPECT_EQ(tree.DefaultNodeHeight(), uint32_t(text));
  // A smaller font does not lower it.
  tree.Font().SetSize(6);
  // The adjustment only raises the height. After the drop to a 6-point font it stays at the
  // 20-point text height.
  tree.AdjustDefaultNodeHeightToFont();
  EXPECT_EQ(tree.DefaultNodeHeight(), uint32_t(text));
}

// CanFocus follows the enabled state of the parent form.
TEST(TreeAssign, NoFocusOnADisabledForm) {
  TWinControl form(nullptr, new QWidget);
  form.Handle()->resize(200, 200);
  auto* tree = new TLazyStringTree(&form);
  // The form is shown and pending events processed so that the tree is visible before CanFocus is
  // asked.
  form.Handle()->show();
  QApplication::processEvents();
  EXPECT_TRUE(tree->CanFocus());
  form.SetEnabled(false);
  EXPECT_FALSE(tree->CanFocus());
  form.SetEnabled(true);
  EXPECT_TRUE(tree->CanFocus());
}
