// The string tree's own editor under the keyboard and the mouse: F2 opens it
// over the cell, Enter and Tab accept, Escape and leaving without
// auto-accept cancel.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "controls/tree/string_edit_link.h"
#include "platform/gfx/keys.h"
#include "tests/controls/tree/input_fixture.h"

using tree_test::ShownTree;

namespace {

struct EditTree : ShownTree {
  std::map<std::string, std::string> texts;
  EditTree() {
    Options({}, {toEditable});
    tree->OnGetText = [this](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
      auto it = texts.find(n.Of(node));
      text = it != texts.end() ? it->second : n.Of(node) + " item";
    };
    tree->OnNewText = [this](TBaseLazyTree*, PLazyNode node, TColumnIndex, const std::string& text) {
      texts[n.Of(node)] = text;
    };
  }
  TLTEdit* Editor() {
    auto* link = dynamic_cast<TStringEditLink*>(tree->EditLink());
    return link ? link->Edit() : nullptr;
  }
  void StartOn(const std::string& name) {
    Click(Label((*this)[name]));
    Key(VK_F2);
    ProcessEvents();
  }
};

TEST(LazyTreeStringEdit, EnterAcceptsEscapeCancelsTabMovesOn) {
  EditTree t;
  t.StartOn("B");
  ASSERT_TRUE(t.tree->IsEditing());
  TLTEdit* edit = t.Editor();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->Visible());
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Caption(), "B item");
  // Typing replaces the selected text; Enter writes it back.
  SimType(edit, "bee");
  SimKey(edit, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
  EXPECT_EQ(t.texts["B"], "bee");
  EXPECT_TRUE(t.tree->Focused());

  // Escape keeps the old text.
  t.StartOn("D");
  SimType(t.Editor(), "dee");
  SimKey(t.Editor(), VK_ESCAPE, 0, U'\x1b');
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
  EXPECT_EQ(t.texts.count("D"), 0u);
  EXPECT_TRUE(t.tree->Focused());

  // Tab accepts and goes on editing the next shown node.
  t.StartOn("C");
  SimType(t.Editor(), "sea");
  SimKey(t.Editor(), VK_TAB, 0, U'\t');
  ProcessEvents();
  EXPECT_EQ(t.texts["C"], "sea");
  EXPECT_TRUE(t.tree->IsEditing());
  EXPECT_EQ(t.Focused(), "D");
  SimKey(t.Editor(), VK_ESCAPE, 0, U'\x1b');
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
}

TEST(LazyTreeStringEdit, LeavingTheEditorAndItsPlace) {
  EditTree t;
  t.StartOn("E");
  SimType(t.Editor(), "e");
  // Up and Down move the caret in a single line.
  SimKey(t.Editor(), VK_LEFT);
  EXPECT_EQ(t.Editor()->SelStart(), 0);
  SimKey(t.Editor(), VK_DOWN);
  EXPECT_EQ(t.Editor()->SelStart(), 1);
  SimKey(t.Editor(), VK_UP);
  EXPECT_EQ(t.Editor()->SelStart(), 0);
  // Clicking elsewhere keeps the text (auto-accept is the default).
  SimMouseDown(t.edit, mbLeft, 5, 5);
  SimMouseUp(t.edit, mbLeft, 5, 5);
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
  EXPECT_EQ(t.texts["E"], "e");

  // Without auto-accept, leaving discards.
  auto& so = t.tree->StringTreeOptions();
  so.SetStringOptions(so.StringOptions() - TLTStringOptions{toAutoAcceptEditChange});
  t.tree->SetFocus();
  t.StartOn("A");
  SimType(t.Editor(), "x");
  t.edit->SetFocus();
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
  EXPECT_EQ(t.texts.count("A"), 0u);

  // A narrow place is widened to 30 pixels, and nothing passes the client area.
  t.tree->SetFocus();
  t.StartOn("B");
  auto* link = dynamic_cast<TStringEditLink*>(t.tree->EditLink());
  ASSERT_NE(link, nullptr);
  link->SetBounds(Rect(-5, 0, 5, 18));
  EXPECT_EQ(link->GetBounds(), Rect(0, 0, 30, 18));
  link->SetBounds(Rect(250, 0, 400, 18));
  EXPECT_EQ(link->GetBounds().Right, t.tree->ClientWidth());
  SimKey(t.Editor(), VK_ESCAPE, 0, U'\x1b');
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
}

TEST(LazyTreeStringEdit, TheEditorFitsItsTextAsItIsTyped) {
  EditTree t;
  t.StartOn("C");
  TLTEdit* editor = t.Editor();
  ASSERT_NE(editor, nullptr);
  const auto fitted = [&] {
    TCanvas c;
    c.Font.Assign(editor->Font());
    return c.TextExtent(editor->Caption() + "yG").cx + 2 * t.tree->TextMargin();
  };
  const int left = editor->Left();
  EXPECT_EQ(editor->Width(), fitted());
  SimType(editor, "a much longer text");
  EXPECT_EQ(editor->Caption(), "a much longer text");
  EXPECT_EQ(editor->Width(), fitted());
  EXPECT_EQ(editor->Left(), left);
  // Shorter again: never below 30 pixels.
  SimKey(editor, 'A', ssCtrl);
  SimType(editor, "i");
  EXPECT_EQ(editor->Width(), std::max(30, fitted()));
  SimKey(editor, VK_ESCAPE, 0, U'\x1b');
  ProcessEvents();
  EXPECT_FALSE(t.tree->IsEditing());
}

// A multi-line node is edited in a multi-line editor that keeps the text's
// own line breaks; Enter starts a line there and Ctrl+Enter ends the edit.
TEST(LazyTreeStringEdit, MultiLineNodeKeepsItsLineBreaks) {
  for (const std::string brk : {"\r\n", "\n"}) {
    SCOPED_TRACE(brk == "\n" ? "LF" : "CR LF");
    EditTree t;
    t.texts["B"] = "one" + brk + "two";
    t.tree->SetMultiline(t["B"], true);
    t.StartOn("B");
    ASSERT_TRUE(t.tree->IsEditing());
    auto* link = dynamic_cast<TStringEditLink*>(t.tree->EditLink());
    ASSERT_NE(link, nullptr);
    TLTMemo* memo = link->Memo();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(link->Editor(), memo);
    EXPECT_TRUE(memo->Visible());
    EXPECT_TRUE(memo->Focused());
    EXPECT_FALSE(link->Edit()->Visible());
    EXPECT_EQ(memo->Lines().Count(), 2);
    SimKey(memo, VK_END, ssCtrl);
    SimKey(memo, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_TRUE(t.tree->IsEditing());
    SimType(memo, "three");
    SimKey(memo, VK_RETURN, ssCtrl);
    ProcessEvents();
    EXPECT_FALSE(t.tree->IsEditing());
    EXPECT_EQ(t.texts["B"], "one" + brk + "two" + brk + "three");
    EXPECT_TRUE(t.tree->Focused());

    // A single-line node next to it still gets the one-line editor, where
    // Enter ends the edit.
    t.StartOn("C");
    link = dynamic_cast<TStringEditLink*>(t.tree->EditLink());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Editor(), link->Edit());
    SimType(link->Edit(), "sea");
    SimKey(link->Edit(), VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_EQ(t.texts["C"], "sea");

    // Escape in the multi-line editor keeps the old text.
    t.StartOn("B");
    link = dynamic_cast<TStringEditLink*>(t.tree->EditLink());
    ASSERT_NE(link, nullptr);
    SimType(link->Memo(), "gone");
    SimKey(link->Memo(), VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_FALSE(t.tree->IsEditing());
    EXPECT_EQ(t.texts["B"], "one" + brk + "two" + brk + "three");
  }
}

}  // namespace
