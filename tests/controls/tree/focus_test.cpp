// The tree taking the input focus as a user gives it: by Tab from another control.
#include <gtest/gtest.h>

#include "controls/tree/lazy_tree.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

// Gives an edit box the focus, tabs from it into a three-node tree set to always select a node,
// and checks that the tree selects and focuses its first node.
TEST(LazyTreeFocus, TabbingIntoTheTreeSelectsANodeWhenOneMustBe) {
  TForm form;
  form.SetClientWidth(300);
  form.SetClientHeight(200);
  auto* edit = new TEdit(&form);
  edit->SetBounds(10, 10, 100, 22);
  auto* tree = new TBaseLazyTree(&form);
  tree->SetBounds(10, 40, 200, 120);
  tree->TreeOptions().SetSelectionOptions({toAlwaysSelectNode});
  tree->SetRootNodeCount(3);
  form.Show();
  SimActivate(form.Handle());
  edit->SetFocus();
  // Nothing is selected before the Tab, so any selection checked below comes from the tree taking
  // the focus.
  ASSERT_EQ(tree->SelectedCount(), 0u);
  SimKey(form.Handle(), VK_TAB, 0, u'\t');
  ASSERT_TRUE(tree->Focused());
  EXPECT_EQ(tree->SelectedCount(), 1u);
  EXPECT_TRUE(tree->GetSelected(tree->GetFirst()));
  EXPECT_EQ(tree->FocusedNode(), tree->GetFirst());
}
