/*
 * Drives two drop-down editors through the ShownEditor fixture with simulated keys, clicks and
 * timers. The first is the image picker, which is filled from an image list or a folder and
 * navigated as a grid of rows. The second is the detail drop-down, whose edit completes typed text
 * from item captions. Each test sets items, acts as a user or as the program would, and checks
 * ItemIndex, Text, the edit's selection and which events fired. Tests that open the list pump
 * events or wait for the drop-down form to be exposed before checking it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "controls/editors/detail_dropdown.h"
#include "controls/editors/image_picker_dropdown.h"
#include "editor_fixtures.h"
#include "platform/ui/timer.h"

using namespace editor_test;

namespace {

using ImagePicker = ShownEditor<TExImagePickerDropDown>;

TEST_F(ImagePicker, ImageIndexMapsToItemsAndEventsFireOnChange) {
  TCustomImageList images(16, 16);
  for (int i = 0; i < 5; ++i) {
    TBitmap b(16, 16);
    // Each picture is filled with red 40 × i, so item 2 is RGB(80, 0, 0), the colour read back
    // from the painted value at the end.
    b.Canvas().Brush.Color = RGB(40 * i, 0, 0);
    b.Canvas().FillRect(Rect(0, 0, 16, 16));
    images.Add(b);
  }
  editor->AddImagesFromImageList();  // no list yet: nothing
  EXPECT_EQ(editor->Items().Count(), 0);
  editor->SetImages(&images);
  editor->AddImagesFromImageList();
  ASSERT_EQ(editor->Items().Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(editor->Items().Items(i)->ImageIndex(), i);
  std::string events;
  // Both handlers append to one string, so the checks below see which events fired and in what
  // order: OnChange before OnSelect.
  editor->OnChange = [&](TObject*) { events += "change "; };
  editor->OnSelect = [&](TObject*) { events += "select "; };
  editor->SetImageIndex(3);
  EXPECT_EQ(editor->ItemIndex(), 3);
  EXPECT_EQ(editor->GetImageIndex(), 3);
  EXPECT_EQ(events, "change select ");
  // Choosing the index that is already current fires neither event, so the string stays as it was.
  editor->SetItemIndex(3);
  EXPECT_EQ(events, "change select ");
  // Only image indexes 0 to 4 have items, so 9 matches none and the selection is cleared to -1.
  editor->SetImageIndex(9);
  EXPECT_EQ(editor->ItemIndex(), -1);
  EXPECT_EQ(editor->GetImageIndex(), -1);
  editor->SetItemIndex(2);
  TBitmap bmp;
  editor->ValueView()->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(bmp.Width() / 2, bmp.Height() / 2), RGB(80, 0, 0));  // the chosen picture, centred
  // Detaches the local image list before it is destroyed at the closing brace.
  editor->SetImages(nullptr);
}

TEST_F(ImagePicker, ListKeysMoveByRowsTypeAheadAndCancel) {
  // Fake timers let the test move the type-ahead clock by exact amounts instead of sleeping.
  plat::FakeTimers clock;
  const char* captions[] = {"Alpha", "Beta", "Red", "Rest", "Green", "Blue", "Grey", "Black"};
  for (const char* c : captions) editor->Items().Add()->SetCaption(c);
  // Eight items in four columns make two rows, so Down from item 1 lands on 1 + 4 = 5, and a
  // second Down, which would reach 9, stays put.
  editor->Columns = 4;
  editor->SetItemIndex(1);
  Focus(0);
  // Alt+Down on the edit opens the list; the keys below go to the drop-down form, not the edit.
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  TControl* form = editor->DropDownForm();
  SimKey(form, VK_DOWN);
  EXPECT_EQ(editor->ItemIndex(), 5);
  SimKey(form, VK_DOWN);  // the last row: nothing
  EXPECT_EQ(editor->ItemIndex(), 5);
  EXPECT_TRUE(editor->DroppedDown());
  // 'R' then 'E' 200 ms apart build the search "RE", which finds "Red" rather than "Rest" because
  // "Red" comes first.
  SimKey(form, 'R');
  clock.Advance(200);
  SimKey(form, 'E');
  EXPECT_EQ(editor->ItemIndex(), 2);  // "Red"
  // After 600 ms more without a key the search is dropped, so 'B' starts over and finds "Beta",
  // the first caption beginning with B.
  clock.Advance(600);
  EXPECT_EQ(editor->CurSearch(), "");
  SimKey(form, 'B');
  EXPECT_EQ(editor->ItemIndex(), 1);  // a new search: "Beta"
  // Escape closes the list but keeps the item the keys moved to.
  SimKey(form, VK_ESCAPE);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 1);
}

TEST_F(ImagePicker, EnterTakesTheHotItemAndAFolderReadsPictures) {
  for (int i = 0; i < 3; ++i) editor->Items().Add()->SetCaption("Item" + std::to_string(i));
  int selects = 0;
  editor->OnSelect = [&](TObject*) { ++selects; };
  Focus(0);
  editor->ShowDropDown();
  ASSERT_TRUE(WaitExposed(editor->DropDownForm()));
  // Two HotNext calls leave item 1 hot; Enter takes the hot item as the choice, closes the list
  // and fires OnSelect once.
  editor->ItemSelector()->HotNext();
  editor->ItemSelector()->HotNext();
  SimKey(editor->DropDownForm(), VK_RETURN);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 1);
  EXPECT_EQ(selects, 1);

  // A scratch folder holds one real picture, one .png file whose bytes are text, and one .txt
  // file; the pattern matches only the two .png names.
  const auto dir = std::filesystem::temp_directory_path() / "kt_image_picker_test";
  std::filesystem::create_directories(dir);
  TBitmap pic(4, 4);
  ASSERT_TRUE(pic.SaveToFile((dir / "a.png").string()));
  std::ofstream(dir / "b.png") << "not a picture";
  std::ofstream(dir / "c.txt") << "skipped";
  editor->Items().Clear();
  editor->AddImagesFromFolder((dir / "*.png").string(), true);
  // The unreadable .png still yields an item, but with an empty image and an empty caption, while
  // the readable one is captioned with its file name.
  ASSERT_EQ(editor->Items().Count(), 2);
  int pictures = 0;
  // The loop checks each item by whether it has a picture, so it does not rely on the order in
  // which the folder was read.
  for (int i = 0; i < 2; ++i) {
    const TImageItem& it = *editor->Items().Items(i);
    if (!it.Image().Empty()) {
      ++pictures;
      EXPECT_EQ(it.Caption(), "a.png");
    } else {
      EXPECT_EQ(it.Caption(), "");
    }
  }
  EXPECT_EQ(pictures, 1);
  // Runs only when every ASSERT above passed, since a failed ASSERT returns from the test and
  // leaves the folder behind.
  std::filesystem::remove_all(dir);
}

using Detail = ShownEditor<TExDetailDropDown>;

// IndexOf needs the whole caption with the same letter case: "apple" and "Apple" find different
// items, while "APPLE" and the prefix "App" find none.
TEST_F(Detail, IndexOfMatchesTheWholeCaptionWithCase) {
  for (const char* c : {"Apple", "apple", "Apricot"}) editor->Items().Add()->SetCaption(c);
  EXPECT_EQ(editor->Items().IndexOf("apple"), 1);
  EXPECT_EQ(editor->Items().IndexOf("Apple"), 0);
  EXPECT_EQ(editor->Items().IndexOf("APPLE"), -1);
  EXPECT_EQ(editor->Items().IndexOf("App"), -1);
  int selects = 0;
  editor->OnSelect = [&](TObject*) { ++selects; };
  // Choosing an item copies its caption into the text and fires OnSelect. An index past the last
  // item (5 of three) is ignored, and -1 clears the text without another OnSelect.
  editor->SetItemIndex(2);
  EXPECT_EQ(editor->Text(), "Apricot");
  EXPECT_EQ(selects, 1);
  editor->SetItemIndex(5);
  EXPECT_EQ(editor->ItemIndex(), 2);
  editor->SetItemIndex(-1);
  EXPECT_EQ(editor->Text(), "");
  EXPECT_EQ(selects, 1);
}

TEST_F(Detail, TypingCompletesWithTheFirstMatchingCaption) {
  for (const char* c : {"Berlin", "Bern", "Bonn"}) editor->Items().Add()->SetCaption(c);
  Focus(0);
  // Completion takes the first caption that starts with the typed text, ignoring case. It keeps
  // the typed letters as typed and selects the added rest, here "erlin" from position 1, five
  // characters long.
  SimType(editor->Edit(), "b");
  EXPECT_EQ(editor->Text(), "berlin");  // the typed part kept, the rest completed
  EXPECT_EQ(editor->Edit()->SelStart(), 1);
  EXPECT_EQ(editor->Edit()->SelLength(), 5);
  EXPECT_EQ(editor->ItemIndex(), 0);
  // The typed "o" replaces the selected rest, so the text "bo" is completed anew to "bonn", item
  // 2.
  SimType(editor->Edit(), "o");
  EXPECT_EQ(editor->Text(), "bonn");
  EXPECT_EQ(editor->ItemIndex(), 2);
  SimKey(editor->Edit(), VK_BACK);  // Backspace completes nothing
  EXPECT_EQ(editor->Text(), "bo");
  SimType(editor->Edit(), "x");
  EXPECT_EQ(editor->Text(), "box");  // no caption starts so: the typed text stays

  // With MatchCase, the lower-case "b" matches none of the capitalised captions, and Enter on the
  // exact text "Bern" chooses item 1.
  editor->MatchCase = true;
  editor->SetText("");
  Focus(0);
  SimType(editor->Edit(), "b");
  EXPECT_EQ(editor->Text(), "b");
  editor->SetText("Bern");
  SimKey(editor->Edit(), VK_RETURN);
  EXPECT_EQ(editor->ItemIndex(), 1);
}

TEST_F(Detail, TextsThatTheProgramSetsAreNotCompleted) {
  for (const char* c : {"Red", "Green", "Blue"}) editor->Items().Add()->SetCaption(c);
  int selects = 0;
  editor->OnSelect = [&](TObject*) { ++selects; };
  // Text set by the program, through SetText or SetEditText, is neither completed nor matched to
  // an item, even when it spells a caption in other case.
  editor->SetText("b");
  EXPECT_EQ(editor->Text(), "b");
  EXPECT_EQ(editor->ItemIndex(), -1);
  editor->SetEditText("green");
  EXPECT_EQ(editor->Text(), "green");
  EXPECT_EQ(editor->ItemIndex(), -1);
  EXPECT_EQ(selects, 0);

  // Typing still completes; the key's release keeps the completed rest selected.
  std::string ups;
  editor->OnKeyUp = [&](TObject*, uint16_t& Key, TShiftState) { ups += std::to_string(Key) + " "; };
  editor->SetText("");
  Focus(0);
  // Key down completes "g" to "green" and makes item 1 current. The key's release then sets the
  // selection back to the completed rest (from 1, four characters) even though the caret was moved
  // in between. OnKeyUp still receives key code 71, the code of 'G'.
  SimKeyDown(editor->Edit(), 'G', 0, U'g');
  EXPECT_EQ(editor->Text(), "green");
  EXPECT_EQ(editor->ItemIndex(), 1);
  editor->Edit()->SetSelStart(5);  // whatever moved the caret meanwhile
  SimKeyUp(editor->Edit(), 'G');
  EXPECT_EQ(ups, "71 ");
  EXPECT_EQ(editor->Edit()->SelStart(), 1);
  EXPECT_EQ(editor->Edit()->SelLength(), 4);
  EXPECT_EQ(selects, 0);  // the completion made the item current already
}

TEST_F(Detail, TheSuiteStyleColoursTheItems) {
  editor->Items().Add()->SetCaption("One");
  // Each suite style writes a preset into ItemAppearance; the values checked are the colours this
  // style is expected to bring.
  editor->SetComponentStyle(tsWindows7);
  TItemAppearance& a = editor->ItemAppearance();
  EXPECT_EQ(a.ColorSelected, RGB(220, 235, 252));
  EXPECT_EQ(a.ColorSelectedTo, RGB(193, 219, 252));
  EXPECT_EQ(a.BorderColor, RGB(125, 162, 206));
  EXPECT_EQ(a.EdgeColor, RGB(174, 197, 224));
  editor->SetComponentStyle(tsWindowsXP);
  EXPECT_EQ(a.ColorSelected, clHighlight);
  EXPECT_EQ(a.ColorSelectedText, clHighlightText);
  EXPECT_EQ(a.BorderColorHot, clNone);
  editor->SetComponentStyle(tsCustom);  // keeps the last style's colours
  EXPECT_EQ(a.ColorSelected, clHighlight);
  // The open list's selector is expected to draw with the editor's style colours, checked on
  // ItemSelector after Alt+Down opens it.
  editor->SetComponentStyle(tsOffice2010Blue);
  Focus(0);
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  // The open list draws with the style's colours.
  EXPECT_EQ(editor->ItemSelector()->ItemAppearance().ColorHot, RGB(253, 249, 217));
  EXPECT_EQ(editor->ItemSelector()->ItemAppearance().ColorSelected, RGB(255, 238, 123));
  // A second picker on the fixture form shows that the image picker takes style colours the same
  // way.
  TExImagePickerDropDown picker(&form);
  picker.SetComponentStyle(tsTerminal);
  EXPECT_EQ(picker.ItemAppearance().ColorHot, RGB(192, 192, 192));
  EXPECT_EQ(picker.ItemAppearance().ColorSelectedText, clHighlightText);
}

TEST_F(Detail, TheListStepsAndAClickChoosesAndCloses) {
  // Each item carries tagged notes, so the item drawn at the end has both a caption and notes to
  // lay out.
  for (int i = 0; i < 3; ++i) editor->Items().Add()->Notes = "<b>note</b>";
  editor->Items().Items(0)->SetCaption("One");
  editor->Items().Items(1)->SetCaption("Two");
  editor->Items().Items(2)->SetCaption("Three");
  Focus(0);
  SimKey(editor->Edit(), VK_DOWN);  // closed: the next item
  EXPECT_EQ(editor->Text(), "One");
  SimKey(editor->Edit(), VK_DOWN, ssAlt);
  ProcessEvents();
  ASSERT_TRUE(editor->DroppedDown());
  // The open list is expected to be 200 pixels wide.
  EXPECT_EQ(editor->DropDownForm()->Width(), 200);
  TExCustomItemSelector* s = editor->ItemSelector();
  // Down inside the open list moves the choice at once and leaves the list open; the click on item
  // 2's rect then chooses it and closes the list.
  SimKey(s, VK_DOWN);
  EXPECT_TRUE(editor->DroppedDown());
  EXPECT_EQ(editor->ItemIndex(), 1);
  const TRect r = s->Items().Items(2)->ItemRect;
  SimClick(s->SelectorPanel(), r.Left + 5, r.Top + 5);
  ProcessEvents();
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(editor->Text(), "Three");
  TBitmap bmp(200, 22);
  editor->DrawListItem(bmp.Canvas(), Rect(0, 0, 200, 22), 0);  // caption and notes draw without a fault
}

}  // namespace
