// The string tree's node editor when another window takes the keyboard (a
// switch to another program): leaving accepts the text, and with the tree's
// window active again the tree has the keys, never the hidden editor or the
// next control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/other_windows.h"

TEST(LazyTreeWindowSwitch, TheNodeEditEndsWithItsTextAndTheTreeHasTheKeysBack) {
  TForm form;
  form.SetBounds(0, 0, 340, 260);
  // Made before the tree: the next in Qt's chain of focus after the node
  // editor, which is made later.
  auto* before = new TEdit(&form);
  before->SetBounds(10, 220, 100, 22);
  auto* tree = new TLazyStringTree(&form);
  tree->SetBounds(0, 0, 300, 200);
  tree->TreeOptions().SetMiscOptions(tree->TreeOptions().MiscOptions() + TLTMiscOptions{toEditable});
  std::vector<std::string> texts = {"A", "B", "C"};
  tree->OnGetText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
    text = texts[node->Index];
  };
  tree->OnNewText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, const std::string& text) {
    texts[node->Index] = text;
  };
  tree->SetRootNodeCount(3);
  form.Show();
  ASSERT_TRUE(WaitExposed(&form));
  ASSERT_TRUE(WaitActive(&form));
  tree->SetFocus();
  tree->SetFocusedNode(tree->GetFirst()->NextSibling);
  SimKey(&form, VK_F2);
  ProcessEvents();
  ASSERT_TRUE(tree->IsEditing());
  SimType(&form, "bee");

  AnotherProgram other;
  ASSERT_TRUE(other.TakeTheKeys());
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(texts[1], "bee");
  ASSERT_TRUE(other.GiveTheKeysTo(form));
  ASSERT_TRUE(WaitUntil([&] { return FocusedControl() == tree; }));
  SimKey(&form, VK_DOWN);
  EXPECT_EQ(tree->FocusedNode(), tree->GetLast());
  SimKey(&form, VK_F2);
  ProcessEvents();
  EXPECT_TRUE(tree->IsEditing());
  SimKey(&form, VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(tree->IsEditing());
  EXPECT_EQ(texts[2], "C");
  EXPECT_TRUE(before->Text().empty());
}
