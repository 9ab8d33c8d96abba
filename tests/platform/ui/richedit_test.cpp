/*
 * Tests the rich edit's exact text round trip, its line breaks and its scroll bar setting. The
 * Window form holds one TRichEdit at (10, 10), 200 by 120; the typing test shows and activates the
 * form so simulated keys reach the editor, while the round trip works on a hidden form.
 */
#include "platform/ui/richedit.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include "platform/ui/input_sim.h"
#include "platform/ui/form.h"

namespace {

struct Window : TForm {
  Window() {
    SetClientWidth(300);
    SetClientHeight(200);
    Edit = new TRichEdit(this);
    Edit->SetBounds(10, 10, 200, 120);
  }
  TRichEdit* Edit;
};

TEST(RichEdit, HandsBackTheTextExactly) {
  Window w;
  const std::string texts[] = {"",
                               "one",
                               "a\r\nb\rc\nd",
                               "no\xC2\xA0"
                               "break space\r\n",
                               "\r\n\r\n",
                               "\n\r",
                               "tab\there \xE2\x82\xAC"};
  // Text must return SetText's bytes unchanged, so a lone CR, a lone LF, CR LF, empty text and
  // multi-byte UTF-8 each come back as given, not normalised.
  for (const std::string& t : texts) {
    w.Edit->SetText(t);
    EXPECT_EQ(w.Edit->Text(), t);
  }
  w.Edit->SetText("x\ry\nz");
  // Lines splits at any kind of break: "x\ry\nz" gives three lines.
  EXPECT_EQ(w.Edit->Lines().ToVector(), (std::vector<std::string>{"x", "y", "z"}));
  w.Edit->Clear();
  EXPECT_EQ(w.Edit->Text(), "");
}

TEST(RichEdit, TypedLineBreaksAreCrLfAndTheOthersStay) {
  Window w;
  w.Show();
  SimActivate(w.Handle());
  w.Edit->SetText("a\nb\rc");
  w.Edit->SetFocus();
  SimKey(w.Edit->Handle(), VK_END, ssCtrl);
  SimType(w.Edit->Handle(), "\r1");
  SimKey(w.Edit->Handle(), VK_RETURN, ssShift, U'\r');
  SimType(w.Edit->Handle(), "2");
  // Ctrl+End puts the caret after "c"; a typed CR and a Shift+Return each insert CR LF, while the
  // existing LF and CR are kept.
  EXPECT_EQ(w.Edit->Text(), "a\nb\rc\r\n1\r\n2");
  // A break typed inside a line: the line's own break stays in front of it.
  w.Edit->SetText("a\nbc\rd");
  SimKey(w.Edit->Handle(), VK_HOME, ssCtrl);
  SimKey(w.Edit->Handle(), VK_DOWN);
  SimKey(w.Edit->Handle(), VK_RIGHT);
  SimType(w.Edit->Handle(), "\r");
  EXPECT_EQ(w.Edit->Text(), "a\nb\r\nc\rd");
  // Joining two lines drops the break between them.
  SimKey(w.Edit->Handle(), VK_BACK, 0, U'\b');
  EXPECT_EQ(w.Edit->Text(), "a\nbc\rd");
  // End goes to the end of "bc", and Delete then removes the lone CR there, joining "bc" and "d".
  SimKey(w.Edit->Handle(), VK_END);
  SimKey(w.Edit->Handle(), VK_DELETE);
  EXPECT_EQ(w.Edit->Text(), "a\nbcd");
  // Pasted lines are CR LF too; the line pasted into keeps its own break.
  QApplication::clipboard()->setText("1\n2\r3");
  // The caret goes to the end of "a", so the pasted "1\n2\r3" becomes 1, CR LF, 2, CR LF, 3, and
  // the LF that followed "a" now follows "3".
  SimKey(w.Edit->Handle(), VK_HOME, ssCtrl);
  SimKey(w.Edit->Handle(), VK_END);
  SimKey(w.Edit->Handle(), 'V', ssCtrl);
  EXPECT_EQ(w.Edit->Text(), "a1\r\n2\r\n3\nbcd");
}

TEST(RichEdit, NoScrollBarsShowsNoneEvenWhenTheTextDoesNotFit) {
  Window w;
  w.Edit->SetBounds(10, 10, 80, 23);
  w.Edit->SetScrollBars(ssNone);
  w.Edit->SetWordWrap(false);
  w.Edit->SetText("-----BEGIN CERTIFICATE-----\r\nMIIB0zCCAXmgAwIBAgIUJ\r\n-----END CERTIFICATE-----");
  w.Show();
  // The 80 by 23 box is smaller than the three lines, so the text overflows both ways;
  // ProcessEvents lets the shown form lay out before the bars are checked.
  ProcessEvents();
  auto* area = static_cast<QAbstractScrollArea*>(w.Edit->Handle());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  w.Edit->SetScrollBars(ssVertical);
  ProcessEvents();
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
}

}  // namespace
