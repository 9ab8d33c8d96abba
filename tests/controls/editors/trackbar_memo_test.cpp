/*
 * Tests two drop-down editors through the ShownEditor fixture. The first is the track bar editor,
 * whose edit takes no typing and shows a position kept within 0 to 10. That position is changed by
 * arrow keys, drags, set text or the bar in the open form. The second is the memo editor, whose
 * edit shows lines that the open memo edits. Escape discards the memo's edits, while F4, Alt+Up
 * and clicking elsewhere keep them; the memo also takes the editor's popup menu, length limit and
 * read-only flag. Qt types are used directly only to send a context-menu event to the memo's
 * viewport.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>

#include "controls/editors/memo_dropdown.h"
#include "controls/editors/trackbar_dropdown.h"
#include "editor_fixtures.h"
#include "platform/ui/menus.h"

using namespace editor_test;

namespace {

using TrackBar = ShownEditor<TExTrackBarDropDown>;

TEST_F(TrackBar, UpAndDownStepByFrequencyWithinTheRange) {
  EXPECT_EQ(editor->Text(), "0");
  Focus(0);
  // Down raises the position by one and Up lowers it; a step that would leave the range is refused
  // rather than clamped.
  SimKey(editor->Edit(), VK_DOWN);
  EXPECT_EQ(editor->Position(), 1);
  EXPECT_EQ(editor->Text(), "1");
  SimKey(editor->Edit(), VK_UP);
  SimKey(editor->Edit(), VK_UP);  // below Min: nothing
  EXPECT_EQ(editor->Position(), 0);
  editor->SetPosition(10);
  SimKey(editor->Edit(), VK_DOWN);
  EXPECT_EQ(editor->Position(), 10);
  // With Frequency 3, Up from 2 would give -1, so the position stays 2.
  editor->SetFrequency(3);
  editor->SetPosition(2);
  SimKey(editor->Edit(), VK_UP);  // 2 - 3 passes Min
  EXPECT_EQ(editor->Position(), 2);
  SimType(editor->Edit(), "7");  // the edit is not typed into
  EXPECT_EQ(editor->Text(), "2");
  // Setting a position beyond the range clamps it to the maximum, 10, unlike the refused key step.
  editor->SetPosition(15);
  EXPECT_EQ(editor->Position(), 10);
}

TEST_F(TrackBar, TheTextFeedsThePositionUnlessItIsNoInteger) {
  int changes = 0;
  editor->OnTrackChange = [&](TObject*) { ++changes; };
  // A text that reads as an integer sets the position and fires OnTrackChange once; "six" leaves
  // the position unchanged.
  editor->SetText("6");
  EXPECT_EQ(editor->Position(), 6);
  EXPECT_EQ(changes, 1);
  editor->SetText("six");
  EXPECT_EQ(editor->Position(), 6);
}

TEST_F(TrackBar, DraggingOverTheEditStepsByPageSizePixels) {
  Focus(0);
  // Dragging with the left button held steps the position by the pixels moved. After the release,
  // moves change nothing, and the open bar shows the same position.
  SimMouseDown(editor->Edit(), mbLeft, 10, 5);
  EXPECT_TRUE(editor->DroppedDown());  // a click into an editor that is not typed into opens it
  SimMouseMove(editor->Edit(), 15, 5, ssLeft);
  EXPECT_EQ(editor->Position(), 2);  // 5 pixels: two steps, one pixel lost
  SimMouseMove(editor->Edit(), 16, 5, ssLeft);
  EXPECT_EQ(editor->Position(), 2);
  SimMouseMove(editor->Edit(), 12, 5, ssLeft);
  EXPECT_EQ(editor->Position(), 0);
  SimMouseUp(editor->Edit(), mbLeft, 12, 5);
  SimMouseMove(editor->Edit(), 30, 5);
  EXPECT_EQ(editor->Position(), 0);
  EXPECT_EQ(editor->TrackBar()->Position(), 0);
  editor->HideDropDown(false);

  // With PageSize 0, a 30-pixel drag moves nothing.
  editor->SetPageSize(0);
  SimMouseDown(editor->Edit(), mbLeft, 10, 5);
  SimMouseMove(editor->Edit(), 40, 5, ssLeft);
  SimMouseUp(editor->Edit(), mbLeft, 40, 5);
  EXPECT_EQ(editor->Position(), 0);
}

TEST_F(TrackBar, TheFormHoldsTheTrackBarAsWideAsTheEdit) {
  editor->SetPosition(4);
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  EXPECT_EQ(editor->DropDownForm()->Width(), 200);
  EXPECT_EQ(editor->DropDownForm()->Height(), 2 * 1 + 40);  // the border on both sides and the bar
  EXPECT_EQ(editor->TrackBar()->Height(), 40);
  EXPECT_EQ(editor->TrackBar()->Position(), 4);
  // Moving the bar itself updates the editor's position and text.
  editor->TrackBar()->SetPosition(7);  // as the user moves it
  EXPECT_EQ(editor->Text(), "7");
  EXPECT_EQ(editor->Position(), 7);
  SimKey(editor->TrackBar(), VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
}

using Memo = ShownEditor<TExMemoDropDown>;

TEST_F(Memo, TheEditShowsTheLines) {
  editor->MemoText().SetJoinedText("alpha\r\nbeta");
  EXPECT_EQ(editor->Text(), "alpha\r\nbeta");
  // With the editor disabled, several lines show as the first line followed by "...", one line
  // shows as it is, and a line too wide for the edit is cut and ends in "...".
  editor->SetEditorEnabled(false);
  editor->MemoText().SetJoinedText("alpha\r\nbeta");
  EXPECT_EQ(editor->Text(), "alpha...");
  editor->MemoText().SetJoinedText("alpha");
  EXPECT_EQ(editor->Text(), "alpha");
  const std::string wide(200, 'w');
  editor->MemoText().SetJoinedText(wide);
  const std::string shown = editor->Text();
  EXPECT_LT(shown.size(), wide.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
}

TEST_F(Memo, TypingIntoTheEditReplacesTheLines) {
  editor->MemoText().SetJoinedText("old");
  Focus(0, 3);
  // Typing into the edit makes the typed text the memo's only line.
  SimType(editor->Edit(), "new");
  EXPECT_EQ(editor->MemoText().Count(), 1);
  EXPECT_EQ(editor->MemoText().Get(0), "new");
}

TEST_F(Memo, EnterEditsTheMemoEscapeCancelsF4Keeps) {
  editor->MemoText().SetJoinedText("alpha\r\nbeta");
  editor->ShowDropDown();
  ASSERT_TRUE(WaitUntil([&] { return editor->DropDownForm()->ActiveWindowInside(); }));
  TMemo* memo = editor->Memo();
  // Opening moves the focus into the memo, which joins the lines with \n while MemoText joins them
  // with \r\n.
  ASSERT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Caption(), "alpha\nbeta");
  SimKey(memo, VK_END, ssCtrl);
  SimKey(memo, VK_RETURN, 0, '\r');
  SimType(memo, "gamma");
  EXPECT_TRUE(editor->DroppedDown());
  // Escape closes the memo and drops the added line; F4 further down closes it and keeps the line,
  // moving the edit's caret to 0.
  SimKey(memo, VK_ESCAPE, 0, 27);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->MemoText().JoinedText(), "alpha\r\nbeta");

  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  SimKey(editor->Memo(), VK_END, ssCtrl);
  SimKey(editor->Memo(), VK_RETURN, 0, '\r');
  SimType(editor->Memo(), "gamma");
  SimKey(editor->Memo(), VK_F4);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->MemoText().JoinedText(), "alpha\r\nbeta\r\ngamma");
  EXPECT_EQ(editor->Edit()->SelStart(), 0);

  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  // Alt+Up also closes the open memo.
  SimKey(editor->Memo(), VK_UP, ssAlt);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
}

TEST_F(Memo, ClickingElsewhereKeepsTheEditedLines) {
  editor->MemoText().SetJoinedText("one");
  editor->ShowDropDown();
  ASSERT_TRUE(WaitUntil([&] { return editor->DropDownForm()->ActiveWindowInside(); }));
  SimKey(editor->Memo(), VK_END, ssCtrl);
  SimType(editor->Memo(), "two");
  // Activating the main form closes the memo and keeps its edits.
  SimActivate(&form);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->MemoText().JoinedText(), "onetwo");
}

TEST_F(Memo, AutoDropOpensOnEnteringButNotWhenTheFocusReturns) {
  editor->AutoDrop = true;
  Focus(0);
  // AutoDrop opens the memo as soon as the edit is focused. After Escape, the focus goes back to
  // the edit without opening the memo again, and AutoDrop stays set.
  EXPECT_TRUE(editor->DroppedDown());
  SimKey(editor->Memo(), VK_ESCAPE, 0, 27);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_TRUE(editor->Edit()->Focused());
  EXPECT_TRUE(editor->AutoDrop);
}

TEST_F(Memo, TheMemoTakesTheEditorsMenuAndLengthLimit) {
  TPopupMenu menu(nullptr);
  int chosen = 0;
  menu.Add("Insert date", [&](TObject*) { ++chosen; });
  // The hook answers the popup call, so no real menu waits for input; the test expects the menu's
  // one handler to run once.
  plat::PopupMenuHook hook([](const plat::PopupMenuCall&) { return 1; });
  editor->SetMemoPopup(&menu);
  // MaxLength 8 reaches the memo: "abc", one line break and "defg" make 8 characters, so "hij" is
  // dropped.
  editor->SetMaxLength(8);
  editor->MemoText().SetJoinedText("abc");
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  TMemo* memo = editor->Memo();
  SimKey(memo, VK_END, ssCtrl);
  SimKey(memo, VK_RETURN, 0, '\r');
  SimType(memo, "defghij");
  EXPECT_EQ(memo->Caption(), "abc\ndefg");
  // A right click reaches the memo's viewport.
  QWidget* area = static_cast<QAbstractScrollArea*>(memo->Handle())->viewport();
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(area, &right);
  EXPECT_EQ(chosen, 1);
  // The menu records the memo as the component it popped up for.
  EXPECT_EQ(menu.PopupComponent, memo);
  SimKey(memo, VK_F4);
  ProcessEvents();
  EXPECT_EQ(editor->MemoText().JoinedText(), "abc\r\ndefg");
}

TEST_F(Memo, ReadOnlyReachesTheOpenMemoAtOnce) {
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  // Setting read-only while the memo is open applies to it at once, so typing adds nothing.
  editor->SetMemoReadOnly(true);
  EXPECT_TRUE(editor->Memo()->ReadOnly());
  SimType(editor->Memo(), "x");
  EXPECT_EQ(editor->Memo()->Caption(), "");
}

}  // namespace
