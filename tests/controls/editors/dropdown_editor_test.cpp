/*
 * Drives the drop-down editor through a real host form. It covers the defaults of a new editor,
 * opening from the button, and the popup's size and placement. It also covers vetoing, Escape
 * versus Enter, closing on lost activation with a guard against an immediate reopen, remembered
 * user sizes, and the shadow window. Text formatting per edit type, Assign and the attached label
 * are checked too. Host builds a frameless form whose client starts at (0, 600) and puts the
 * editor at (10, 68), so the expected screen positions add up those offsets.
 */
#include "controls/editors/ex_custom_dropdown.h"

#include <gtest/gtest.h>

#include "editor_fixtures.h"
#include "platform/core/clock.h"
#include "platform/core/locale.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"

namespace {

using TTestDropDown = editor_test::TListDropDown;
using editor_test::FixedLocale;
using editor_test::Screen768;

// Replaces the tick count with the now field for the object's lifetime, so tests move time by
// adding to now. The destructor hands back an empty override.
struct FakeClock {
  FakeClock() {
    plat::SetTickCountOverride([this] { return now; });
  }
  ~FakeClock() { plat::SetTickCountOverride({}); }
  uint32_t now = 100000;
};

// A frameless host window whose client starts at (0, 600) on the screen; the
// editor sits at y 68 in it, 668 on the screen.
struct Host : ::testing::Test {
  Host() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 600, 400, 150);
    editor = new TTestDropDown(&form);
    editor->SetBounds(10, 68, 200, 21);
    editor->SetTabStop(true);
    // The footer is hidden so that popup sizes come from the borders, header and list alone. The
    // sizing test turns it back on.
    editor->DropDownFooter().SetVisible(false);
    form.Show();
    // The form is exposed and activated before any test, so the focus and activation checks start
    // from an active host.
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  void ClickButton() {
    SimClick(editor->Button()->Button(), 5, 5);
    ProcessEvents();
  }
  TDropDownForm& Popup() { return *editor->DropDownForm(); }
  Screen768 screen;
  FixedLocale locale;
  TForm form;
  TTestDropDown* editor;
};

TEST(DropDownEditor, NewEditorDefaults) {
  TExCustomDropDown e;
  EXPECT_EQ(e.Width(), 200);
  EXPECT_EQ(e.Height(), 21);
  EXPECT_EQ(e.DropDownButtonWidth(), 17);
  EXPECT_EQ(e.Button()->Width(), 17);
  EXPECT_EQ(e.Text(), "");
  EXPECT_EQ(e.Version(), "1.2.1.4");
  EXPECT_EQ(e.GetVersionNr(), 0x01020104u);
  EXPECT_EQ(e.GetEditRect(), e.Edit()->BoundsRect());
  EXPECT_LT(e.GetEditRect().Right, e.Button()->Left());
  EXPECT_FALSE(e.DroppedDown());
  EXPECT_EQ(e.GetComponentStyle(), tsOffice2007Luna);
  EXPECT_EQ(e.DropDownColor(), RGB(218, 229, 243));
  EXPECT_EQ(e.DropDownColorTo(), RGB(208, 222, 240));
  EXPECT_EQ(e.DropDownBorderColor, clNone);
  EXPECT_EQ(e.SelectionColor(), RGB(253, 255, 215));
}

// OnBeforeDropDown fires before OnDropDown. The popup's left edge equals the editor's left of 10,
// since the host starts at screen x 0, and the list gets the focus.
TEST_F(Host, ButtonOpensFormSizedFromHeaderAndControl) {
  std::vector<std::string> seen;
  editor->OnBeforeDropDown = [&](TObject*) { seen.push_back("before"); };
  editor->OnDropDown = [&](TObject*, bool&) { seen.push_back("dropdown"); };
  ClickButton();
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_TRUE(Popup().Visible());
  EXPECT_EQ(seen, (std::vector<std::string>{"before", "dropdown"}));
  EXPECT_EQ(Popup().Height(), 124);  // border 1 + header 22 + control 100 + border 1
  EXPECT_EQ(Popup().Width(), 150);
  EXPECT_EQ(Popup().Left(), 10);
  ASSERT_NE(Popup().Header(), nullptr);
  EXPECT_EQ(Popup().Header()->Height(), 22);
  EXPECT_EQ(Popup().Footer(), nullptr);
  EXPECT_TRUE(editor->list->Focused());
}

// A 200-high popup opens above, ending at the editor's top: 668 - 200 = 468. A 90-high popup opens
// below at 688, one pixel above the edit's bottom at 668 + 21 = 689. dpUp forces the popup above:
// 668 - 90 = 578.
TEST_F(Host, OpensAboveOrBelowByTheScreenHeight) {
  editor->SetDropDownHeight(200);
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Top(), 468);
  editor->HideDropDown(false);
  editor->SetDropDownHeight(90);
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Top(), 688);  // over the edit's bottom line
  editor->HideDropDown(false);
  editor->DropPosition = dpUp;
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Top(), 668 - 90);
}

TEST_F(Host, KeptInsideTheWorkAreaOnTheRight) {
  // With a work area only 100 wide, the 150-wide popup is shifted left until its right edge is at
  // 100, putting its left at -50.
  plat::SetScreenOverride(Rect(0, 0, 1024, 768), Rect(0, 0, 100, 740));
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Left(), 100 - 150);
}

// Setting accept to false in OnDropDown stops the opening, so the form stays hidden.
TEST_F(Host, OnDropDownVetoKeepsTheFormHidden) {
  editor->OnDropDown = [](TObject*, bool& accept) { accept = false; };
  ClickButton();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_FALSE(Popup().Visible());
}

// Escape reports cancelled as true to OnDropUp, restores the text from before opening and returns
// focus to the edit. Enter keeps the changed text and reports false.
TEST_F(Host, EscapeRestoresTheTextEnterKeepsIt) {
  editor->SetText("before");
  std::vector<bool> ups;
  editor->OnDropUp = [&](TObject*, bool cancelled) { ups.push_back(cancelled); };
  ClickButton();
  ASSERT_TRUE(editor->list->Focused());
  editor->SetEditText("changed while open");
  SimKey(editor->list, VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "before");
  EXPECT_TRUE(editor->Edit()->Focused());

  ClickButton();
  editor->SetEditText("picked");
  SimKey(editor->list, VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "picked");
  EXPECT_EQ(ups, (std::vector<bool>{true, false}));

  // F4 in the edit opens and closes the drop-down.
  SimKey(editor->Edit(), VK_F4);
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
  SimKey(editor->list, VK_F4);
  EXPECT_FALSE(editor->DroppedDown());
}

// Losing the activation closes the popup as a cancel, restoring "kept".
TEST_F(Host, LosingTheActivationClosesAndTheButtonDoesNotReopenWithin250ms) {
  FakeClock clock;
  editor->SetText("kept");
  ClickButton();
  // The list has the keyboard once the window system gave it the activation.
  ASSERT_TRUE(WaitUntil([&] { return Popup().ActiveWindowInside(); }));
  ASSERT_TRUE(editor->DroppedDown());
  editor->SetEditText("typed");
  // The click on the button first activates the editor's window.
  SimActivate(&form);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "kept");  // cancelled
  // A button click exactly 250 ms after the close is ignored; one at 251 ms reopens.
  clock.now += 250;
  ClickButton();
  EXPECT_FALSE(editor->DroppedDown());
  clock.now += 1;
  ClickButton();
  EXPECT_TRUE(editor->DroppedDown());
}

// The footer adds 22 to the 124 seen without it, giving 146. Dragging the grip by 40 and 30 gives
// 190 by 176. Both sizes survive a reopen. SetDropDownHeight then replaces only the height, and
// the user's width stays.
TEST_F(Host, TheUsersSizeIsRememberedUntilTheSizeIsSet) {
  editor->DropDownFooter().SetVisible(true);
  ClickButton();
  ASSERT_NE(Popup().Footer(), nullptr);
  TExFooter* footer = Popup().Footer();
  ASSERT_TRUE(footer->SizeGripVisible());
  EXPECT_EQ(Popup().Height(), 146);
  const int w = footer->Width(), h = footer->Height();
  SimMouseDown(footer, mbLeft, w - 4, h - 4);
  SimMouseMove(footer, w + 36, h + 26, ssLeft);
  SimMouseUp(footer, mbLeft, w + 36, h + 26);
  EXPECT_EQ(Popup().Width(), 190);
  EXPECT_EQ(Popup().Height(), 176);
  editor->HideDropDown(false);
  EXPECT_EQ(editor->UserDropDownHeight(), 176);
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Width(), 190);
  EXPECT_EQ(Popup().Height(), 176);
  editor->HideDropDown(false);
  editor->SetDropDownHeight(120);
  editor->ShowDropDown();
  EXPECT_EQ(Popup().Width(), 190);
  EXPECT_EQ(Popup().Height(), 120);

  // The form's constraints keep it at least 80 by 50 however far the grip goes.
  EXPECT_EQ(Popup().Constraints.MinWidth, 80);
  EXPECT_EQ(Popup().Constraints.MinHeight, 50);
  const int w2 = footer->Width(), h2 = footer->Height();
  SimMouseDown(footer, mbLeft, w2 - 4, h2 - 4);
  SimMouseMove(footer, w2 - 300, h2 - 300, ssLeft);
  SimMouseUp(footer, mbLeft, w2 - 300, h2 - 300);
  EXPECT_EQ(Popup().Width(), 80);
  EXPECT_EQ(Popup().Height(), 50);
  // Setting bounds directly below the limits is clamped by the same constraints as the grip.
  Popup().SetBounds(Popup().Left(), Popup().Top(), 10, 10);
  EXPECT_EQ(Popup().Width(), 80);
  EXPECT_EQ(Popup().Height(), 50);
}

// The shadow is a separate window offset by ShadowSize down and right. Its alpha is byte 3 of each
// 4-byte pixel, and it must fade towards the outer edges. Turning DropDownShadow off leaves the
// shadow hidden on the next opening.
TEST_F(Host, TheOpenFormCastsASoftShadowUnlessSwitchedOff) {
  ClickButton();
  ASSERT_TRUE(editor->DroppedDown());
  TCustomControl* shadow = Popup().ShadowWindow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_TRUE(shadow->Visible());
  const int n = TDropDownForm::ShadowSize;
  EXPECT_EQ(shadow->BoundsRect(), Bounds(Popup().Left() + n, Popup().Top() + n, Popup().Width(), Popup().Height()));
  TBitmap pic;
  GrabLayeredPicture(shadow, pic);
  ASSERT_EQ(pic.Width(), Popup().Width());
  auto alpha = [&](int x, int y) { return int(pic.ScanLine(y)[4 * x + 3]); };
  const int w = pic.Width(), h = pic.Height();
  // Fading out towards the outer edges, solid further in.
  EXPECT_LT(alpha(w - 1, h / 2), alpha(w - 3, h / 2));
  EXPECT_LT(alpha(w - 3, h / 2), alpha(w - n - 2, h / 2));
  EXPECT_LT(alpha(w / 2, h - 1), alpha(w / 2, h - n - 2));
  EXPECT_GT(alpha(w - n - 2, h - n - 2), 64);
  SimKey(editor->list, VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(shadow->Visible());

  editor->DropDownShadow = false;
  ClickButton();
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_FALSE(shadow->Visible());
}

// ShowDropDown does nothing while the editor is disabled or read-only.
TEST_F(Host, DisabledOrReadOnlyEditorsDoNotOpen) {
  editor->SetEnabled(false);
  editor->ShowDropDown();
  EXPECT_FALSE(editor->DroppedDown());
  editor->SetEnabled(true);
  editor->SetReadOnly(true);
  editor->ShowDropDown();
  EXPECT_FALSE(editor->DroppedDown());
}

// For etFloat, empty text becomes "0", and precision 2 pads to "0.00". Text that is not a number
// is kept as typed but reads as value 0. etMoney groups thousands with the fixed locale's comma,
// reads "12." as 12 and a lone "-" as 0.
TEST(DropDownEditor, TextByEditType) {
  FixedLocale locale;
  TExCustomDropDown e;
  e.SetEditType(etFloat);
  e.SetText("");
  EXPECT_EQ(e.Text(), "0");
  e.SetPrecision(2);
  EXPECT_EQ(e.Text(), "0.00");
  e.SetText("1234.5");
  EXPECT_EQ(e.Text(), "1234.50");
  e.SetText("Error");
  EXPECT_EQ(e.Text(), "Error");
  EXPECT_EQ(e.GetFloatValue(), 0);

  TExCustomDropDown m;
  m.SetEditType(etMoney);
  m.SetPrecision(2);
  m.SetText("1234.5");
  EXPECT_EQ(m.Text(), "1,234.50");
  EXPECT_DOUBLE_EQ(m.GetFloatValue(), 1234.5);
  m.SetEditText("12.");
  EXPECT_DOUBLE_EQ(m.GetFloatValue(), 12);
  m.SetEditText("-");
  EXPECT_EQ(m.GetFloatValue(), 0);

  // Hex text is shown uppercase, and its value is read in base 16, so "1F" gives 31 and
  // SetIntValue(255) gives "FF".
  TExCustomDropDown h;
  h.SetEditType(etHex);
  h.SetText("1f");
  EXPECT_EQ(h.Text(), "1F");
  EXPECT_EQ(h.GetFloatValue(), 31);
  h.SetIntValue(255);
  EXPECT_EQ(h.Text(), "FF");

  // Switching an editor that holds "abc" to etNumeric resets its text to "0".
  TExCustomDropDown n;
  n.SetText("abc");
  n.SetEditType(etNumeric);
  EXPECT_EQ(n.Text(), "0");

  // Prefix and Suffix appear only in the edit's caption; Text returns the bare value.
  TExCustomDropDown p;
  p.Prefix = "$ ";
  p.Suffix = " EUR";
  p.SetText("12");
  EXPECT_EQ(p.Edit()->Caption(), "$ 12 EUR");
  EXPECT_EQ(p.Text(), "12");
}

// Assign copies the drop-down settings, including the header caption, the button width, the edit
// type and the drop position. A source that is not a drop-down leaves everything as it was.
TEST(DropDownEditor, AssignCopiesFromDropDownsOnly) {
  TExCustomDropDown a, b;
  a.SetDropDownHeight(77);
  a.DropDownHeader().Caption = "Head";
  a.SetDropDownButtonWidth(20);
  a.SetEditType(etHex);
  a.DropPosition = dpUp;
  b.Assign(&a);
  EXPECT_EQ(b.DropDownHeight(), 77);
  EXPECT_EQ(b.DropDownHeader().Caption, "Head");
  EXPECT_EQ(b.DropDownButtonWidth(), 20);
  EXPECT_EQ(b.EditType(), etHex);
  EXPECT_EQ(b.DropPosition, dpUp);
  THeaderAppearance other(nullptr);
  b.Assign(&other);
  EXPECT_EQ(b.DropDownHeight(), 77);
}

}  // namespace

namespace {

// Leaving an empty numeric edit with Tab writes "0" into it.
TEST_F(Host, LeavingAnEmptyNumericEditWritesZero) {
  editor->SetEditType(etNumeric);
  editor->Edit()->SetFocus();
  ProcessEvents();
  ASSERT_TRUE(editor->Edit()->Focused());
  editor->SetEditText("");
  SimKey(editor->Edit(), VK_TAB);
  ProcessEvents();
  EXPECT_FALSE(editor->Edit()->Focused());
  EXPECT_EQ(editor->Text(), "0");
}

// With margin 4, lpRighBottom puts the label 4 right of the editor's right edge, 10 + 200 + 4,
// with its bottom on the editor's bottom at 89. lpTopLeft puts it 4 above the editor.
// lpBottomCenter centres it and puts it 4 below. Hiding the editor hides the label too.
TEST_F(Host, LabelPositions) {
  editor->SetLabelCaption("Name");
  TLabel* label = editor->Label();
  ASSERT_NE(label, nullptr);
  const int lw = label->Width(), lh = label->Height();
  editor->SetLabelMargin(4);
  editor->SetLabelPosition(lpRighBottom);
  EXPECT_EQ(label->Left(), 10 + 200 + 4);
  EXPECT_EQ(label->Top() + lh, 68 + 21);
  editor->SetLabelPosition(lpTopLeft);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 68 - lh - 4);
  editor->SetLabelPosition(lpBottomCenter);
  EXPECT_EQ(label->Left(), 10 + (200 - lw) / 2);
  EXPECT_EQ(label->Top(), 68 + 21 + 4);
  editor->SetVisible(false);
  EXPECT_FALSE(label->Visible());
}

// Alt with the letter marked by & moves focus to the editor's edit, and the character is not typed
// into the other edit. Once the editor is deleted, the label's FocusControl is cleared, and the
// same keys leave the focus where it is.
TEST_F(Host, AltWithTheLabelsLetterFocusesTheEditor) {
  auto* other = new TEdit(&form);
  other->SetBounds(250, 68, 60, 21);
  editor->SetLabelCaption("&Name");
  TLabel* label = editor->Label();
  other->SetFocus();
  ProcessEvents();
  SimKey(other, 'N', ssAlt, U'n');
  ProcessEvents();
  EXPECT_TRUE(editor->Edit()->Focused());
  EXPECT_EQ(other->Text(), "");
  // The label stays in the form; the editor it named is gone.
  delete editor;
  EXPECT_EQ(label->FocusControl(), nullptr);
  other->SetFocus();
  SimKey(other, 'N', ssAlt, U'n');
  EXPECT_TRUE(other->Focused());
}

}  // namespace
