// The string tree's selection memory, the path of a node and the properties
// it keeps in a form description.
#include <gtest/gtest.h>

#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

TEST(StringTreeSelectionMemory, NodesAddedLaterWithARememberedTextAreSelectedAgain) {
  ShownTree s;
  s.Options({toRestoreSelection, toMultiSelect});
  // A node's text is known as soon as it is added (the name that comes next).
  std::string next;
  s.tree->OnGetText = [&](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
    text = s.n.name.count(node) ? s.n.Of(node) : next;
  };
  s.tree->AddToSelection(s["A"]);
  s.tree->AddToSelection(s["B"]);
  EXPECT_EQ(s.tree->PreviouslySelected(), (std::vector<std::string>{"A", "B"}));
  s.tree->Clear();
  s.n = {};
  for (const char* name : {"a", "B", "C"}) s.Add(nullptr, next = name);
  // The comparison ignores case; the memory itself is left as it was.
  EXPECT_EQ(s.Selected(), "a B");
  EXPECT_EQ(s.tree->PreviouslySelected(), (std::vector<std::string>{"A", "B"}));

  // Deselecting one forgets its text; deselecting the last one forgets all.
  s.tree->RemoveFromSelection(s["B"]);
  EXPECT_EQ(s.tree->PreviouslySelected(), (std::vector<std::string>{"A"}));
  s.tree->AddToSelection(s["C"]);
  s.tree->RemoveFromSelection(s["a"]);
  s.tree->RemoveFromSelection(s["C"]);
  EXPECT_TRUE(s.tree->PreviouslySelected().empty());

  // A click on one node leaves only its text.
  s.tree->AddToSelection(s["a"]);
  s.tree->AddToSelection(s["B"]);
  s.Click(s.Label(s["C"]));
  EXPECT_EQ(s.Selected(), "C");
  EXPECT_EQ(s.tree->PreviouslySelected(), (std::vector<std::string>{"C"}));
}

TEST(StringTreeSelectionMemory, NothingIsRememberedWithoutTheOptionOrATextHandler) {
  ShownTree s;
  s.Options({toMultiSelect});
  s.tree->AddToSelection(s["A"]);
  EXPECT_TRUE(s.tree->PreviouslySelected().empty());
  s.Options({toRestoreSelection});
  s.tree->OnGetText = nullptr;
  s.tree->AddToSelection(s["B"]);
  EXPECT_TRUE(s.tree->PreviouslySelected().empty());
}

TEST(StringTreePath, TextsFromTheTopWithATrailingDelimiter) {
  ShownTree s;
  EXPECT_EQ(s.tree->Path(s["A2a"], NoColumn, "\\"), "A item\\A2 item\\A2a item\\");
  EXPECT_EQ(s.tree->Path(s["B"], NoColumn, "\\"), "B item\\");
  EXPECT_EQ(s.tree->Path(nullptr, NoColumn, "\\"), "\\");
  EXPECT_EQ(s.tree->Path(s.tree->RootNode(), NoColumn, "/"), "/");
}

TEST(StringTreeStoredProperties, DefaultTextAndTheOldStringOptions) {
  TLazyStringTree tree(nullptr), ancestor(nullptr);
  std::vector<std::pair<std::string, std::string>> props;
  tree.WriteStoredProperties(props, &ancestor);
  EXPECT_TRUE(props.empty());
  tree.SetDefaultText("Item");
  tree.WriteStoredProperties(props, &ancestor);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0], (std::pair<std::string, std::string>{"WideDefaultText", "Item"}));

  TLazyStringTree other(nullptr);
  std::string error;
  EXPECT_TRUE(other.ReadStoredProperty(props[0].first, props[0].second, error));
  EXPECT_EQ(other.DefaultText(), "Item");
  other.ReadStoredProperty("StringOptions", "[soShowStaticText, soUnknown]", error);
  EXPECT_EQ(other.StringTreeOptions().StringOptions(), TLTStringOptions{toShowStaticText});
  other.ReadStoredProperty("StringOptions", "[soSaveCaptions,soShowStaticText]", error);
  EXPECT_EQ(other.StringTreeOptions().StringOptions(), (TLTStringOptions{toSaveCaptions, toShowStaticText}));
}
