// The editing flow: asking for an editor, placing, starting, ending and
// cancelling it, with the tree's events in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"
#include "tests/controls/tree/recording_link.h"

namespace {

struct EditFixture {
  explicit EditFixture(std::vector<std::string>& log) : link(log) {
    tree.SetBounds(0, 0, 200, 100);
    tree.SetRootNodeCount(3);
    tree.TreeOptions().SetMiscOptions(tree.TreeOptions().MiscOptions() + TLTMiscOptions{toEditable});
    tree.OnEditing = [&log](TBaseLazyTree*, PLazyNode, TColumnIndex, bool&) { log.push_back("OnEditing"); };
    tree.OnCreateEditor = [&log, this](TBaseLazyTree*, PLazyNode, TColumnIndex, ILTEditLink*& l) {
      log.push_back("OnCreateEditor");
      l = &link;
    };
    tree.OnEdited = [&log](TBaseLazyTree*, PLazyNode, TColumnIndex) { log.push_back("OnEdited"); };
    tree.OnEditCancelled = [&log](TBaseLazyTree*, TColumnIndex) { log.push_back("OnEditCancelled"); };
  }
  TBaseLazyTree tree{nullptr};
  tree_test::RecordingLink link;
};

}  // namespace

TEST(LazyTreeEditing, StartAndEndInOrder) {
  std::vector<std::string> log;
  EditFixture f(log);
  PLazyNode second = f.tree.GetNextSibling(f.tree.GetFirst());
  ASSERT_TRUE(f.tree.EditNode(second, NoColumn));
  EXPECT_EQ(f.tree.FocusedNode(), second);
  EXPECT_TRUE(f.tree.IsEditing());
  EXPECT_EQ(f.link.refs, 1u);
  // The editor covers the row and is at least as high as it was.
  EXPECT_EQ(f.link.bounds, Rect(0, 18, 200, 18 + 30));
  EXPECT_TRUE(f.tree.EditNode(second, NoColumn));  // already editing: no second editor
  EXPECT_TRUE(f.tree.EndEditNode());
  EXPECT_FALSE(f.tree.IsEditing());
  EXPECT_EQ(f.link.refs, 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"OnEditing", "OnCreateEditor", "prepare", "place", "begin", "end",
                                           "OnEdited"}));
}

TEST(LazyTreeEditing, RefusalsAndCancelling) {
  std::vector<std::string> log;
  EditFixture f(log);
  PLazyNode first = f.tree.GetFirst();
  f.link.acceptEnd = false;
  ASSERT_TRUE(f.tree.EditNode(first, NoColumn));
  // An editor that will not end keeps editing, and the focus stays.
  EXPECT_FALSE(f.tree.EndEditNode());
  f.tree.SetFocusedNode(f.tree.GetLast());
  EXPECT_EQ(f.tree.FocusedNode(), first);
  EXPECT_TRUE(f.tree.IsEditing());
  log.clear();
  EXPECT_TRUE(f.tree.CancelEditNode());
  EXPECT_EQ(log, (std::vector<std::string>{"cancel", "OnEditCancelled"}));
  EXPECT_EQ(f.link.refs, 0u);

  // A link that cannot prepare is let go at once.
  f.link.prepare = false;
  EXPECT_FALSE(f.tree.EditNode(first, NoColumn));
  EXPECT_EQ(f.link.refs, 0u);
  // Not editable, or read-only: nothing opens.
  f.link.prepare = true;
  f.tree.TreeOptions().SetMiscOptions(f.tree.TreeOptions().MiscOptions() - TLTMiscOptions{toEditable});
  EXPECT_FALSE(f.tree.EditNode(first, NoColumn));
  EXPECT_THROW(f.tree.EditNode(nullptr, NoColumn), EAssertionFailed);
}
