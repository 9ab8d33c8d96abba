// The incremental search as typed on the keyboard, with its timeout on the
// test's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/keys.h"
#include "platform/ui/sound.h"
#include "platform/ui/timer.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

// A node matches when its name starts with the text, in any case.
struct SearchTree : ShownTree {
  std::vector<std::string> offered;
  explicit SearchTree(TLTIncrementalSearch mode) {
    tree->SetIncrementalSearch(mode);
    tree->OnIncrementalSearch = [this](TBaseLazyTree*, PLazyNode node, const std::string& text, int& result) {
      offered.push_back(n.Of(node));
      std::string name = n.Of(node);
      for (char& c : name) c = char(std::tolower(uint8_t(c)));
      result = name.rfind(text, 0) == 0 ? 0 : 1;
    };
  }
  void Type(char c) { Key(uint16_t(std::toupper(uint8_t(c))), 0, char32_t(c)); }
};

TEST(LazyTreeSearch, TypedLettersStepAndWrapAndEndAfterTheTimeout) {
  plat::FakeTimers clock;
  SearchTree t(isAll);
  // No node starts with "aa": each further "a" steps to the next "a" node.
  const char* steps[] = {"A", "A1", "A2", "A2a", "A"};
  for (const char* expected : steps) {
    t.Type('a');
    EXPECT_EQ(t.Focused(), expected);
    EXPECT_EQ(t.Selected(), expected);
  }
  EXPECT_EQ(t.tree->SearchBuffer(), "a");
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsIncrementalSearching));
  clock.Advance(999);
  EXPECT_EQ(t.tree->SearchBuffer(), "a");
  clock.Advance(1);
  EXPECT_EQ(t.tree->SearchBuffer(), "");
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsIncrementalSearching));

  // A second letter tests the node the first one found before any other.
  t.Type('c');
  EXPECT_EQ(t.Focused(), "C");
  t.offered.clear();
  t.Type('2');
  EXPECT_EQ(t.Focused(), "C2");
  ASSERT_FALSE(t.offered.empty());
  EXPECT_EQ(t.offered.front(), "C");
  // Each key restarts the timeout.
  clock.Advance(600);
  {
    plat::BeepRecorder beeps;
    t.Type('x');  // nothing starts with "c2x"
    EXPECT_EQ(beeps.Count, 1);
  }
  EXPECT_EQ(t.Focused(), "C2");
  EXPECT_EQ(t.tree->SearchBuffer(), "c2");
  clock.Advance(600);
  EXPECT_EQ(t.tree->SearchBuffer(), "c2");
  // Backspace shortens the text and searches backwards.
  t.Key(VK_BACK, 0, U'\b');
  EXPECT_EQ(t.tree->SearchBuffer(), "c");
  EXPECT_EQ(t.Focused(), "C1");
  t.Key(VK_BACK, 0, U'\b');
  EXPECT_EQ(t.tree->SearchBuffer(), "");
  EXPECT_EQ(t.Focused(), "C");
  // Backspace with nothing left only restarts the timer.
  clock.Advance(900);
  t.Key(VK_BACK, 0, U'\b');
  EXPECT_EQ(t.Focused(), "C");
  clock.Advance(900);
  EXPECT_TRUE(t.tree->TreeStates().Contains(tsIncrementalSearching));
  clock.Advance(100);
  EXPECT_FALSE(t.tree->TreeStates().Contains(tsIncrementalSearching));
}

TEST(LazyTreeSearch, ModesStartsAndDirections) {
  plat::FakeTimers clock;
  {
    SearchTree t(isNone);
    t.Type('b');
    EXPECT_EQ(t.tree->FocusedNode(), nullptr);
    EXPECT_EQ(t.Selected(), "");
    EXPECT_TRUE(t.offered.empty());
  }
  {
    // Nodes inside collapsed parents are never found.
    SearchTree t(isVisibleOnly);
    t.Type('a');
    EXPECT_EQ(t.Focused(), "A");
    t.Type('a');
    EXPECT_EQ(t.Focused(), "A");
    clock.Advance(1000);
    plat::BeepRecorder beeps;
    t.Type('c');
    t.Type('1');
    EXPECT_EQ(t.Focused(), "C");
    EXPECT_EQ(beeps.Count, 1);
    for (const std::string& name : t.offered) EXPECT_TRUE(name.size() == 1) << name;
  }
  {
    // Every pass starts over at the end of the search direction.
    SearchTree t(isAll);
    t.tree->IncrementalSearchStart = ssAlwaysStartOver;
    t.tree->IncrementalSearchDirection = sdBackward;
    t.Type('c');
    EXPECT_EQ(t.Focused(), "C2");
    clock.Advance(1000);
    t.Type('c');
    EXPECT_EQ(t.Focused(), "C2");
    // Forward from the last hit.
    t.tree->IncrementalSearchStart = ssLastHit;
    t.tree->IncrementalSearchDirection = sdForward;
    t.Type('c');
    EXPECT_EQ(t.Focused(), "C");  // the repeated letter steps on from C2 and wraps
  }
}

// Without a handler the string tree matches the start of the focused column's text, case and all.
TEST(LazyTreeSearch, StringTreeMatchesTheStartOfTheNodeText) {
  plat::FakeTimers clock;
  ShownTree t;
  t.tree->SetIncrementalSearch(isAll);
  const auto type = [&](char c) { t.Key(uint16_t(std::toupper(uint8_t(c))), 0, char32_t(c)); };
  type('C');
  EXPECT_EQ(t.Focused(), "C");
  type('2');
  EXPECT_EQ(t.Focused(), "C2");
  type(' ');
  type('i');
  EXPECT_EQ(t.Focused(), "C2");
  EXPECT_EQ(t.tree->SearchBuffer(), "C2 i");
  clock.Advance(1000);
  {
    plat::BeepRecorder beeps;
    type('b');  // the texts start with capitals
    EXPECT_EQ(beeps.Count, 1);
  }
  EXPECT_EQ(t.Focused(), "C2");
  clock.Advance(1000);
  type('B');
  EXPECT_EQ(t.Focused(), "B");
}

}  // namespace
