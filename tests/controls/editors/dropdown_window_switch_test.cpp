// A drop-down editor when another window takes the keyboard (a switch to
// another program) with its list open: the list closes, and with the editor's
// window active again the keys go into the editor's field, as before the list
// opened.
#include <gtest/gtest.h>

#include "editor_fixtures.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/other_windows.h"

TEST(DropDownWindowSwitch, AnOpenListClosesAndTheFieldHasTheKeysBack) {
  editor_test::Screen768 screen;
  editor_test::FixedLocale locale;
  TForm form;
  form.SetBounds(0, 500, 400, 150);
  // Made before the editor: the next in Qt's chain of focus after it.
  auto* before = new TEdit(&form);
  before->SetBounds(10, 80, 100, 21);
  auto* editor = new editor_test::TListDropDown(&form);
  editor->SetBounds(10, 20, 200, 21);
  editor->SetTabStop(true);
  editor->DropDownFooter().SetVisible(false);
  form.Show();
  ASSERT_TRUE(WaitExposed(&form));
  ASSERT_TRUE(WaitActive(&form));
  editor->SetText("ab");
  editor->Edit()->SetFocus();
  SimKey(&form, VK_F4);
  ASSERT_TRUE(WaitUntil([&] { return editor->DropDownForm()->ActiveWindowInside(); }));

  AnotherProgram other;
  ASSERT_TRUE(other.TakeTheKeys());
  EXPECT_FALSE(editor->DroppedDown());
  ASSERT_TRUE(other.GiveTheKeysTo(form));
  ASSERT_TRUE(WaitUntil([&] { return FocusedControl() == editor->Edit(); }));
  EXPECT_EQ(editor->Edit()->Text(), "ab");
  SimKey(&form, VK_END);
  SimType(&form, "c");
  EXPECT_EQ(editor->Edit()->Text(), "abc");
  EXPECT_TRUE(before->Text().empty());
}
