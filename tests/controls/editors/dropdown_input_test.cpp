/*
 * Drives a shown drop-down editor with simulated keys, typing, clicks and clipboard shortcuts,
 * then checks its text, caret, selection, open state and events. Every test uses the DropDownInput
 * fixture. The fixture puts a TFooterlessDropDown on a shown frameless form under a locale with
 * "." as the decimal and "," as the thousand separator. Focus focuses the inner edit and sets the
 * caret or selection before keys are sent. The table-driven tests reuse one editor for every row,
 * so each row sets the edit type, precision and text it depends on.
 */
#include <gtest/gtest.h>

#include "controls/editors/ex_custom_dropdown.h"
#include "editor_fixtures.h"
#include "editor_test_support.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/stdctrls.h"

using namespace editor_test;

namespace {

// Its constructor hides the footer before the fixture shows the form, so the open drop-down form
// holds only the list control that TListDropDown builds.
struct TFooterlessDropDown : TListDropDown {
  explicit TFooterlessDropDown(TWinControl* AParent) : TListDropDown(AParent) {
    DropDownFooter().SetVisible(false);
  }
};

using DropDownInput = ShownEditor<TFooterlessDropDown>;

// One typing row holds the edit type, the precision and the Signed setting, then the starting text
// and the caret index inside it, then the characters typed, then the text and caret expected
// afterwards.
struct TypedCase {
  TDropDownEditType type;
  int precision;
  bool isSigned;
  const char* text;
  int caret;
  const char* typed;
  const char* expectText;
  int expectCaret;
};

// Worked rows: with precision 2, typing "5" at caret 2 of "3.14" overwrites the first decimal,
// giving "3.54" with the caret at 3. At caret 4 both decimals are filled, so nothing changes. A
// "-" toggles the sign only when Signed is set, and the caret moves with the value: "5" at caret 1
// becomes "-5" at caret 2. Hex accepts "-" even when unsigned. In money, "5" after "1234" regroups
// to "12,345" with the caret at 6, which counts the inserted separator.
TEST_F(DropDownInput, TypedCharactersPerEditType) {
  const TypedCase cases[] = {
      // float, precision 2: the decimals are full at the end, overwritten after the separator
      {etFloat, 2, false, "3.14", 4, "5", "3.14", 4},
      {etFloat, 2, false, "3.14", 2, "5", "3.54", 3},
      {etFloat, 2, false, "3.14", 0, "7", "73.14", 1},
      {etFloat, 2, false, "", 0, ".", "0.", 2},
      {etFloat, 0, false, "12", 2, ".", "12", 2},
      {etFloat, 2, false, "3.14", 1, ".", "3.14", 2},  // a second separator jumps behind the first
      {etFloat, 2, false, "12", 2, "a", "12", 2},
      {etFloat, 2, false, "5", 1, "-", "5", 1},
      {etFloat, 2, true, "5", 1, "-", "-5", 2},
      {etFloat, 2, true, "-5", 2, "-", "5", 1},
      {etFloat, 2, false, "1,234", 5, ",", "1,234,", 6},
      {etFloat, 2, false, "1,234", 4, ",", "1,234", 4},  // only 3 digits from a thousand separator
      // money: digits regroup, the thousand separator is never typed
      {etMoney, 2, false, "1234", 4, "5", "12,345", 6},
      {etMoney, 2, false, "1.50", 1, ".", "1.50", 2},
      {etMoney, 2, false, "12", 2, ",", "12", 2},
      // numeric
      {etNumeric, 0, false, "12", 2, "3", "123", 3},
      {etNumeric, 0, false, "12", 2, "x", "12", 2},
      {etNumeric, 0, false, "12", 1, "-", "12", 1},
      {etNumeric, 0, true, "12", 1, "-", "-12", 2},
      {etNumeric, 0, true, "-12", 2, "-", "12", 1},
      // hex
      {etHex, 0, false, "1F", 2, "a", "1Fa", 3},
      {etHex, 0, false, "1F", 2, "g", "1F", 2},
      {etHex, 0, false, "1F", 0, "-", "-1F", 1},
  };
  // All rows share one editor, so the trace labels each failure with the row's starting text and
  // typed characters.
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
    // Type and precision are set before the text, so the starting text is held under this row's
    // rules.
    editor->SetEditType(c.type);
    editor->SetPrecision(c.precision);
    editor->Signed = c.isSigned;
    editor->SetEditText(c.text);
    Focus(c.caret);
    SimType(editor->Edit(), c.typed);
    EXPECT_EQ(editor->Text(), c.expectText);
    // No prefix is set here, so SelStart in the edit is also the caret index within the value.
    EXPECT_EQ(editor->Edit()->SelStart(), c.expectCaret);
  }
}

// Focus(0, 2) selects both digits of "42", so "7" replaces them. The change must be reported once,
// with the final text, and with no intermediate state in between.
TEST_F(DropDownInput, TypingOverTheWholeValueChangesOnceWithTheNewText) {
  editor->SetEditType(etNumeric);
  editor->SetText("42");
  std::vector<std::string> seen;
  // The handler records Text() at every change, so a delete-then-insert sequence would leave an
  // extra entry in seen.
  editor->OnChange = [&](TObject*) { seen.push_back(editor->Text()); };
  Focus(0, 2);
  SimType(editor->Edit(), "7");
  EXPECT_EQ(editor->Text(), "7");
  EXPECT_EQ(seen, std::vector<std::string>{"7"});
  EXPECT_TRUE(editor->GetIsModified());
  // A dropped character leaves the next change to be seen.
  Focus(0, 1);
  // Numeric mode rejects "x", which raises no OnChange. The "8" typed over the selected "7" must
  // still be reported as its own change.
  SimType(editor->Edit(), "x");
  SimType(editor->Edit(), "8");
  EXPECT_EQ(seen, (std::vector<std::string>{"7", "8"}));
}

// LengthLimit 3 counts integer digits only. Of "345" typed after "12", only "3" fits, and
// precision 2 shows the text padded as "123.00".
TEST_F(DropDownInput, LengthLimitCountsIntegerDigits) {
  editor->SetEditType(etFloat);
  editor->SetPrecision(2);
  editor->LengthLimit = 3;
  editor->SetText("12");
  Focus(2);
  SimType(editor->Edit(), "345");
  EXPECT_EQ(editor->Text(), "123.00");
  // The decimals are not limited.
  Focus(4);
  // Caret 4 in "123.00" stands just after the separator, so "9" overwrites the first decimal, as
  // in the float rows of the typing table.
  SimType(editor->Edit(), "9");
  EXPECT_EQ(editor->Text(), "123.90");
}

TEST_F(DropDownInput, PrefixAndSuffixKeepTheCaretInTheValue) {
  editor->Prefix = "$";
  editor->Suffix = " kg";
  editor->SetText("12");
  // Caption indices include the prefix: in "$12 kg" the value occupies 1 to 3, so caret 1 is the
  // value's start and caret 3 its end.
  Focus(1);
  // Backspace at the value's start must not remove the "$". The last argument is character code 8,
  // the one Backspace produces.
  SimKey(editor->Edit(), VK_BACK, 0, 8);
  EXPECT_EQ(editor->Edit()->Caption(), "$12 kg");
  SimKey(editor->Edit(), VK_LEFT);
  EXPECT_EQ(editor->Edit()->SelStart(), 1);
  SimKey(editor->Edit(), VK_END);
  EXPECT_EQ(editor->Edit()->SelStart(), 3);
  // At the value's end, Delete and Right would reach into " kg". The caption and the caret must
  // both stay unchanged.
  SimKey(editor->Edit(), VK_DELETE);
  SimKey(editor->Edit(), VK_RIGHT);
  EXPECT_EQ(editor->Edit()->Caption(), "$12 kg");
  EXPECT_EQ(editor->Edit()->SelStart(), 3);
  SimKey(editor->Edit(), VK_HOME);
  EXPECT_EQ(editor->Edit()->SelStart(), 1);
}

TEST_F(DropDownInput, AltDownF4AndEscape) {
  editor->SetText("before");
  Focus(0);
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  // ProcessEvents lets the opening of the drop-down form, and its focus change to the list, arrive
  // before the checks.
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  EXPECT_TRUE(editor->list->Focused());
  editor->SetEditText("changed");
  // Alt+Up in the open form closes it keeping the change.
  SimKey(editor->list, VK_UP, ssAlt);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "changed");
  EXPECT_TRUE(editor->Edit()->Focused());

  // F4 toggles the list: in the edit it opens it, and in the list it closes it. The close is
  // checked with no ProcessEvents in between.
  SimKey(editor->Edit(), VK_F4);
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
  SimKey(editor->list, VK_F4);
  EXPECT_FALSE(editor->DroppedDown());

  editor->SetText("kept");
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  // A value changed while the list is open is discarded by Escape in the list, which brings back
  // "kept".
  editor->SetEditText("dropped");
  SimKey(editor->list, VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "kept");

  // Escape in the closed editor selects the value and forgets the change.
  Focus(4);
  // Caret 4 is the end of "kept", so "!" is appended and the editor counts as modified.
  SimType(editor->Edit(), "!");
  EXPECT_TRUE(editor->GetIsModified());
  SimKey(editor->Edit(), VK_ESCAPE);
  // Escape in the closed editor keeps the typed text. It clears only the modified flag and selects
  // all 5 characters of "kept!".
  EXPECT_EQ(editor->Text(), "kept!");
  EXPECT_EQ(editor->Edit()->SelLength(), 5);
  EXPECT_FALSE(editor->GetIsModified());
}

// Key events from the inner edit are re-raised with the editor itself as Sender. A handler that
// zeroes Key suppresses the key's effect.
TEST_F(DropDownInput, KeysInTheEditRaiseTheEditorsKeyEvents) {
  std::string downs, ups;
  editor->OnKeyDown = [&](TObject* Sender, uint16_t& Key, TShiftState) {
    EXPECT_EQ(Sender, editor);
    downs += std::to_string(Key) + " ";
    if (Key == VK_DELETE) Key = 0;  // the handler takes Delete: nothing is deleted
  };
  editor->OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState) { ups += std::to_string(Key) + " "; };
  editor->SetText("abc");
  Focus(0);
  SimType(editor->Edit(), "x");
  SimKey(editor->Edit(), VK_LEFT);
  SimKey(editor->Edit(), VK_DELETE);
  // After "x" is typed at 0 the caret is at 1, and Left moves it to 0. Delete would then remove
  // "x", but the handler zeroed the key, so the text stays "xabc".
  EXPECT_EQ(editor->Text(), "xabc");
  // Typed "x" is reported as virtual key 88, then 37 for Left and 46 for Delete. Key-ups come in
  // the same order, and Delete's key-up still arrives although its key-down was zeroed.
  EXPECT_EQ(downs, "88 37 46 ");
  EXPECT_EQ(ups, "88 37 46 ");

  // Not editable: only Enter and Escape reach the event.
  downs.clear();
  editor->SetEditorEnabled(false);
  // With editing disabled, Left raises no OnKeyDown, while Return (13) still does.
  SimKey(editor->Edit(), VK_LEFT);
  SimKey(editor->Edit(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(downs, "13 ");
}

TEST_F(DropDownInput, TabbingInSelectsTheValueUnlessAutoSelectIsOff) {
  auto* other = new TEdit(&form);
  other->SetBounds(10, 60, 100, 21);
  editor->SetEditType(etFloat);
  editor->SetPrecision(2);
  editor->SetText("12.50");
  for (bool autoSelect : {true, false}) {
    editor->AutoSelect = autoSelect;
    other->SetFocus();
    ProcessEvents();
    // Shift+Tab from "other", which was created after the editor, moves focus back into the
    // editor's edit.
    SimKey(other, VK_TAB, ssShift, U'\t');
    ProcessEvents();
    ASSERT_TRUE(editor->Edit()->Focused()) << autoSelect;
    // Off, a number's caret stands before its decimal separator.
    EXPECT_EQ(editor->Edit()->SelLength(), autoSelect ? 5 : 0);
    if (!autoSelect) {
      // Index 2 of "12.50" is just before the ".".
      EXPECT_EQ(editor->Edit()->SelStart(), 2);
    }
  }
}

TEST_F(DropDownInput, ExcelStyleTakesTheKeypadPointAsTheDecimalSeparator) {
  ScopedLocale comma(",", ".", "/", ":", "dd/MM/yyyy");
  editor->SetEditType(etFloat);
  editor->SetPrecision(2);
  struct Case {
    bool excel, keypad;
    const char* expect;
  };
  // Only the keypad's point becomes the locale's decimal separator, and only with the setting.
  for (const Case& c : {Case{true, true, "12,5"}, Case{false, true, "12.5"}, Case{true, false, "12.5"}}) {
    editor->ExcelStyleDecimalSeparator = c.excel;
    // SetText("") and SelectAll make the typed characters replace whatever the previous row left.
    editor->SetText("");
    Focus(0);
    editor->SelectAll();
    SimType(editor->Edit(), "12");
    // VK_DECIMAL with character "." is the keypad point. The else branch types the main keyboard's
    // ".", which must stay "." under both settings.
    if (c.keypad) SimKey(editor->Edit(), VK_DECIMAL, 0, U'.');
    else SimType(editor->Edit(), ".");
    SimType(editor->Edit(), "5");
    EXPECT_EQ(editor->Text(), c.expect) << c.excel << c.keypad;
  }
}

TEST_F(DropDownInput, AnEditorThatCannotBeTypedIntoOpensOnAClick) {
  editor->SetEditorEnabled(false);
  editor->SetText("fixed");
  Focus(5);
  // With editing disabled, typed characters and Delete leave "fixed" untouched.
  SimType(editor->Edit(), "ab");
  EXPECT_EQ(editor->Text(), "fixed");
  SimKey(editor->Edit(), VK_DELETE);
  EXPECT_EQ(editor->Text(), "fixed");
  // A click inside the edit opens the list when typing is impossible, and Return in the list
  // closes it again.
  SimClick(editor->Edit(), 5, 5);
  ProcessEvents();
  EXPECT_TRUE(editor->DroppedDown());
  SimKey(editor->list, VK_RETURN);
  EXPECT_FALSE(editor->DroppedDown());
}

// One paste row holds the edit type, the precision, the starting text, the selection that the
// clipboard text replaces, the clipboard text, and the text expected after Ctrl+V.
struct PasteCase {
  TDropDownEditType type;
  int precision;
  const char* text;
  int selStart, selLength;
  const char* clip;
  const char* expect;
};

// A clipboard text containing any character the type rejects, such as "3a" for numeric or "c-d"
// for alphanumeric, leaves the value unchanged instead of pasting the acceptable part. Pasting
// "12345" over a whole money value gives "12,345.00", grouped and padded to precision 2. The case
// types convert the pasted letters.
TEST_F(DropDownInput, PastePerEditType) {
  const PasteCase cases[] = {
      {etString, 0, "abc", 1, 0, "XY", "aXYbc"},
      {etNumeric, 0, "12", 2, 0, "34", "1234"},
      {etNumeric, 0, "12", 2, 0, "3a", "12"},
      {etNumeric, 0, "12", 0, 0, "-", "12"},  // not signed
      {etFloat, 2, "1.00", 0, 4, "2.5", "2.50"},
      {etFloat, 2, "1.00", 0, 4, "abc", "1.00"},
      {etFloat, 0, "1", 1, 0, ".5", "1"},
      {etMoney, 2, "1.00", 0, 4, "12345", "12,345.00"},
      {etUppercase, 0, "ab", 2, 0, "cd", "ABCD"},
      {etLowerCase, 0, "ab", 2, 0, "CD", "abcd"},
      {etAlphaNumeric, 0, "ab", 2, 0, "c-d", "ab"},
      {etHex, 0, "1F", 2, 0, "AA", "1F"},
      {etRange, 0, "1-3", 3, 0, ",5", "1-3"},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " <- " + c.clip);
    editor->SetEditType(c.type);
    editor->SetPrecision(c.precision);
    editor->SetEditText(c.text);
    plat::SetClipboardText(c.clip);
    Focus(c.selStart, c.selLength);
    // The fourth argument, 22, is the control character that Ctrl+V produces.
    SimKey(editor->Edit(), 'V', ssCtrl, 22);
    EXPECT_EQ(editor->Text(), c.expect);
  }
}

TEST_F(DropDownInput, PasteSelectsWhatCameAndAsksItsEvent) {
  editor->SetText("abc");
  plat::SetClipboardText("XY");
  Focus(1, 1);
  // Shift+Insert also pastes: "XY" replaces the selected "b" and stays selected afterwards.
  SimKey(editor->Edit(), VK_INSERT, ssShift);
  EXPECT_EQ(editor->Text(), "aXYc");
  EXPECT_EQ(editor->Edit()->SelText(), "XY");
  std::string offered;
  // The handler is offered the text as it would read after the paste, here "aXYc" with "XY" added
  // at caret 4. Setting allow to false cancels the paste.
  editor->OnClipboardPaste = [&](TObject*, const std::string& value, bool& allow) {
    offered = value;
    allow = false;
  };
  Focus(4);
  SimKey(editor->Edit(), 'V', ssCtrl, 22);
  EXPECT_EQ(offered, "aXYcXY");
  EXPECT_EQ(editor->Text(), "aXYc");
  editor->OnClipboardPaste = nullptr;
  // With MaxLength 5, a paste that would give 6 characters is refused as a whole, not truncated.
  editor->SetMaxLength(5);
  SimKey(editor->Edit(), 'V', ssCtrl, 22);
  EXPECT_EQ(editor->Text(), "aXYc");
}

TEST_F(DropDownInput, CutAndCopyOfferTheSelectedValue) {
  editor->Prefix = "#";
  editor->SetText("hello");
  std::vector<std::string> copies, cuts;
  editor->OnClipboardCopy = [&](TObject*, const std::string& v, bool&) { copies.push_back(v); };
  editor->OnClipboardCut = [&](TObject*, const std::string& v, bool& allow) {
    cuts.push_back(v);
    allow = v != "he";
  };
  // Focus(1, 2) selects "he" in the caption "#hello", just past the prefix. Only the value's
  // characters reach the clipboard.
  Focus(1, 2);
  SimKey(editor->Edit(), 'C', ssCtrl, 3);
  EXPECT_EQ(plat::ClipboardText(), "he");
  // The cut handler refuses "he", so the text stays.
  SimKey(editor->Edit(), 'X', ssCtrl, 24);  // refused
  EXPECT_EQ(editor->Text(), "hello");
  // Characters 4 and 5 of "#hello" are "lo", which this cut removes, leaving "hel".
  editor->Edit()->SetSelection(4, 2);
  SimKey(editor->Edit(), 'X', ssCtrl, 24);
  EXPECT_EQ(editor->Text(), "hel");
  EXPECT_EQ(plat::ClipboardText(), "lo");
  EXPECT_EQ(copies, std::vector<std::string>{"he"});  // a cut raises no copy
  EXPECT_EQ(cuts, (std::vector<std::string>{"he", "lo"}));
  // Read only: copied, never cut.
  editor->SetReadOnly(true);
  editor->Edit()->SetSelection(1, 3);
  // In read-only mode the cut raises no OnClipboardCut (cuts stays at 2), while the copy still
  // places "hel" on the clipboard.
  SimKey(editor->Edit(), 'X', ssCtrl, 24);
  SimKey(editor->Edit(), 'C', ssCtrl, 3);
  EXPECT_EQ(editor->Text(), "hel");
  EXPECT_EQ(plat::ClipboardText(), "hel");
  EXPECT_EQ(cuts.size(), 2u);
}

}  // namespace

namespace {

TEST_F(DropDownInput, EnterAndEscapeOfAClosedEditorReachTheFormsButtons) {
  // The default button answers Return and the cancel button answers Escape, as long as the closed
  // editor passes those keys on.
  auto* ok = new TButton(&form);
  ok->SetDefault(true);
  auto* cancel = new TButton(&form);
  cancel->SetCancel(true);
  std::vector<std::string> clicks;
  ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
  cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
  editor->CanUndo = false;
  Focus(0);
  SimKey(editor->Edit(), VK_RETURN, 0, '\r');
  SimKey(editor->Edit(), VK_ESCAPE, 0, 27);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
  // An open editor keeps them for itself.
  SimKey(editor->Edit(), VK_F4);
  ProcessEvents();
  // Return in the open list closes it without clicking the default button, so clicks stays at two.
  SimKey(editor->list, VK_RETURN, 0, '\r');
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(DropDownInput, ReturnIsTabMovesToTheNextControl) {
  // Created after the editor, "next" follows it in the focus order, so Return behaving as Tab
  // lands there.
  auto* next = new TEdit(&form);
  next->SetBounds(10, 60, 100, 21);
  editor->ReturnIsTab = true;
  Focus(0);
  SimKey(editor->Edit(), VK_RETURN, 0, '\r');
  ProcessEvents();
  EXPECT_TRUE(next->Focused());
}

}  // namespace

namespace {

TEST_F(DropDownInput, APressInsideTheSelectionKeepsItUntilTheRelease) {
  editor->SetText("hello world");
  Focus(0, 5);
  int x = 0;
  while (x < 150 && editor->Edit()->CharFromPos(x) < 3) ++x;
  ASSERT_EQ(editor->Edit()->CharFromPos(x), 3);
  SimMouseDown(editor->Edit(), mbLeft, x, 5);
  EXPECT_EQ(editor->Edit()->SelLength(), 5);
  SimMouseUp(editor->Edit(), mbLeft, x, 5);
  // The release, not the press, collapses the selection to a caret at the pressed character.
  EXPECT_EQ(editor->Edit()->SelLength(), 0);
  EXPECT_EQ(editor->Edit()->SelStart(), 3);
}

TEST_F(DropDownInput, AClickIntoThePrefixSelectsTheValue) {
  editor->Prefix = "No. ";
  editor->SetText("42");
  Focus(6);
  // x 1 falls inside the four-character prefix "No. ". The click moves to the value's start at 4
  // and selects the whole value "42".
  SimClick(editor->Edit(), 1, 5);
  EXPECT_EQ(editor->Edit()->SelStart(), 4);
  EXPECT_EQ(editor->Edit()->SelText(), "42");
}

}  // namespace
