/*
 * Tests for the topic template editor and the MQTT topics window whose publish table opens it.
 * Each test starts from reset globals and default texts with both windows freshly created, and it
 * runs its checks inside modal hooks while a window is shown. Edit puts a template into publish
 * row 1 and opens the editor on it the way a double-click does. It then runs the given actions in
 * the editor and returns what the cell holds afterwards, so tests can compare the template before
 * and after editing. Other tests check fixed sizes, the panel layout, and the pixels each window
 * draws.
 */
#include "editors/gateway/topic_template_window.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/richedit.h"
#include "platform/ui/screen_grab.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

// Globals are reset both before and after each test, so no test sees texts or state left by
// another test.
class TemplateEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    editor.DoCreate();
    topics.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }

  // Opens the editor on publish row 1's template cell, as a double-click
  // does, runs `act` in it and gives back what the cell then holds.
  std::string Edit(const std::string& cell, const std::function<void()>& act) {
    TExColumnGrid* pub = topics.ECG_Pub;
    pub->SetCells(mpTemplate, 1, cell);
    // Makes the template cell the current cell before the handler runs, as the first click of a
    // real double-click would.
    pub->PlaceCurrentCell(pub->DisplColIndex(mpTemplate), 1);
    // Returning mrNone leaves the result to the buttons that act presses inside the editor.
    plat::ModalFormHook hook([&](TForm&) {
      act();
      return mrNone;
    });
    topics.ECG_MQTT_DblClickCell(pub, 1, pub->DisplColIndex(mpTemplate));
    return pub->Cells(mpTemplate, 1);
  }

  TFTopicTemplate editor;
  TFMQTT_Set_Topic topics;
};

TEST_F(TemplateEditor, OpeningAndConfirmingKeepsTheTemplateByteForByte) {
  // Covers CRLF, a lone CR next to a lone LF, UTF-8 no-break-space bytes and an empty template; OK
  // must return each unchanged, so the editor must not normalise line breaks. The literal is split
  // because "b" would otherwise be read as part of the \xA0 hex escape.
  const std::string templates[] = {"{\r\n\"v\": $VALUE$\r\n}", "a\rb\nc",
                                   "no\xC2\xA0"
                                   "break\r\n",
                                   ""};
  for (const std::string& t : templates) EXPECT_EQ(Edit(t, [&] { editor.Btn_OK->Click(); }), t);
}

TEST_F(TemplateEditor, TypedLineBreaksAreCrLf) {
  const std::string result = Edit("{\n$VALUE$", [&] {
    QWidget* w = editor.RE_TopicTemplate->Handle();
    SimActivate(w);
    EXPECT_TRUE(editor.RE_TopicTemplate->Focused());
    // Ctrl+End moves to the end of the text, so the typed CR lands after the existing lone LF and
    // becomes CRLF while that LF stays as it is.
    SimKey(w, VK_END, ssCtrl);
    SimType(w, "\r}");
    editor.Btn_OK->Click();
  });
  EXPECT_EQ(result, "{\n$VALUE$\r\n}");
  // Cancel gives the typed text up once the user agrees.
  plat::MessageBoxRecorder boxes({mrYes});
  EXPECT_EQ(Edit("$VALUE$",
                 [&] {
                   SimType(editor.RE_TopicTemplate->Handle(), "x");
                   editor.Btn_Cancel->Click();
                   EXPECT_EQ(editor.ModalResult(), mrCancel);
                 }),
            "$VALUE$");
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Lang_Text(txt::table_rows::Ask_Discard_Changes)});
}

TEST_F(TemplateEditor, KeepsItsSizeWithOnlyTheSystemMenu) {
  EXPECT_EQ(editor.BorderIcons(), biSystemMenu);
  plat::ModalFormHook hook([&](TForm&) {
    // Asks for 900x700; the client area must stay at its design size.
    editor.Handle()->resize(900, 700);  // what dragging the border would ask
    ProcessEvents();
    EXPECT_EQ(editor.ClientWidth(), 635);
    EXPECT_EQ(editor.ClientHeight(), 396);
    EXPECT_FALSE(editor.Handle()->windowFlags() & Qt::WindowMaximizeButtonHint);
    return mrCancel;
  });
  editor.ShowModal();
}

TEST_F(TemplateEditor, TheButtonBarIsTheBottomPanelBelowTheLegend) {
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    // The checks read the layout from the bottom up: a 40-pixel button bar, the 108-pixel legend
    // above it, the splitter above the legend, and Panel1 from the title's bottom edge down to the
    // splitter.
    EXPECT_EQ(editor.P_Button->Top() + editor.P_Button->Height(), editor.ClientHeight());
    EXPECT_EQ(editor.P_Button->Height(), 40);
    EXPECT_EQ(editor.P_Legend->Top() + editor.P_Legend->Height(), editor.P_Button->Top());
    EXPECT_EQ(editor.P_Legend->Height(), 108);
    EXPECT_EQ(editor.Splitter1->Top() + editor.Splitter1->Height(), editor.P_Legend->Top());
    EXPECT_EQ(editor.Panel1->Top(), editor.P_Title->Height());
    EXPECT_EQ(editor.Panel1->Top() + editor.Panel1->Height(), editor.Splitter1->Top());
    EXPECT_EQ(editor.Btn_OK->Left(), 16);
    EXPECT_EQ(editor.Btn_Cancel->Left(), 134);
    return mrCancel;
  });
  editor.ShowModal();
}

TEST_F(TemplateEditor, TheFirstDoubleClickOnAnotherTemplateCellOpensTheEditor) {
  TExColumnGrid* pub = topics.ECG_Pub;
  int opened = 0;
  plat::ModalFormHook outer([&](TForm&) {
    ProcessEvents();
    SimActivate(&topics);
    pub->SetCells(mpTemplate, 2, "$VALUE$");
    const int col = pub->DisplColIndex(mpTemplate);
    pub->ScrollInView(col, 2);
    ProcessEvents();
    // Because a different cell is current, the first click of the double-click moves the
    // selection; opened == 1 then proves the same double-click still opens the editor once.
    EXPECT_NE(pub->Col(), col);  // the window opens on the first rule's first column
    const TRect r = pub->CellRect(col, 2);
    plat::ModalFormHook inner([&](TForm& t) {
      EXPECT_EQ(&t, &editor);
      EXPECT_EQ(editor.TemplateText(), "$VALUE$");
      editor.SetTemplateText("{\r\n\"v\": $VALUE$\r\n}");
      ++opened;
      return mrOk;
    });
    SimDblClick(pub, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ProcessEvents();
    return mrCancel;
  });
  topics.ShowModal();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(pub->Cells(mpTemplate, 2), "{\r\n\"v\": $VALUE$\r\n}");
}

// The cell shows a template's first line, ended by an ellipsis that tells
// more lines follow.
TEST_F(TemplateEditor, AMultiLineTemplateShowsItsFirstLineAndThatMoreFollow) {
  TExColumnGrid* pub = topics.ECG_Pub;
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    const int col = pub->DisplColIndex(mpTemplate);
    pub->ScrollInView(col, 1);
    // Row 4 holds the literal text "{...", which is what row 3's multi-line template must look
    // like once drawn as its first line plus an ellipsis.
    pub->SetCells(mpTemplate, 3, "{\r\n\"v\": $VALUE$\r\n}");
    pub->SetCells(mpTemplate, 4, "{...");
    ProcessEvents();
    TBitmap shot;
    pub->PaintTo(shot);
    const TRect a = pub->CellRect(col, 3), b = pub->CellRect(col, 4);
    int differing = 0, inked = 0;
    // Scans inside a 1-pixel margin, using row 3's size for both cells. inked counts pixels that
    // differ from the cell's corner, which shows text was drawn at all.
    for (int y = 1; y < a.Height() - 1; ++y)
      for (int x = 1; x < a.Width() - 1; ++x) {
        const TColor pa = shot.Pixel(a.Left + x, a.Top + y), pb = shot.Pixel(b.Left + x, b.Top + y);
        differing += pa != pb;
        inked += pa != shot.Pixel(a.Left + 1, a.Top + 1);
      }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(differing, 0);
    return mrCancel;
  });
  topics.ShowModal();
}

// Opened at its design size, the editor fills the panel above the 3-pixel
// splitter and its text is drawn there: the window shows what typing goes
// into. The legend below keeps its one empty row.
TEST_F(TemplateEditor, TheTextFillsThePanelAboveTheSplitterAndIsDrawn) {
  // Counts dark pixels, meaning each colour channel is below 100, inside the rectangle shrunk by 2
  // pixels on every side.
  auto inkIn = [](const TBitmap& shot, const TRect& r) {
    int ink = 0;
    for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
      for (int x = r.Left + 2; x < r.Right - 2; ++x) {
        const TColor c = shot.Pixel(x, y);
        ink += GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100;
      }
    return ink;
  };
  std::string typed;
  const std::string result = Edit("{\"temp\":$VALUE$}", [&] {
    ProcessEvents();
    EXPECT_EQ(editor.ClientWidth(), 635);
    EXPECT_EQ(editor.ClientHeight(), 396);
    EXPECT_EQ(editor.Splitter1->Height(), 3);
    EXPECT_EQ(editor.P_Legend->Height(), 108);
    // Panel1 gets what remains after 69 for the title, 40 for the buttons, 108 for the legend and
    // 3 for the splitter: 396 - 220 = 176.
    EXPECT_EQ(editor.Panel1->Height(), 396 - 69 - 40 - 108 - 3);
    TRichEdit* re = editor.RE_TopicTemplate;
    EXPECT_TRUE(re->Showing());
    EXPECT_EQ(re->Left(), 0);
    EXPECT_EQ(re->Top(), 0);
    EXPECT_EQ(re->Width(), editor.Panel1->Width());
    EXPECT_EQ(re->Height(), editor.Panel1->Height());
    EXPECT_EQ(editor.ESG_Keywords->RowCount(), 2);
    // The window as the screen shows it: text in the editor's place.
    SimActivate(&editor);
    ProcessEvents();
    EXPECT_TRUE(re->Focused());
    TBitmap before;
    SimGrab(&editor, before);
    // Both origins are taken in screen coordinates; their difference places the rich edit inside
    // the editor's grabbed image.
    const TPoint at = re->ClientToScreen(TPoint{0, 0});
    const TPoint origin = editor.ClientToScreen(TPoint{0, 0});
    const TRect place = Rect(at.X - origin.X, at.Y - origin.Y, at.X - origin.X + re->Width(),
                             at.Y - origin.Y + re->Height());
    const int inkBefore = inkIn(before, place);
    EXPECT_GT(inkBefore, 30);
    SimKey(re, VK_END, ssCtrl);
    SimType(re, "\rSEEN");
    ProcessEvents();
    TBitmap after;
    SimGrab(&editor, after);
    // A new line holding "SEEN" must add clearly more dark pixels within the same rectangle.
    EXPECT_GT(inkIn(after, place), inkBefore + 20);  // what is typed is seen
    editor.Btn_OK->Click();
  });
  // The typed CR is stored as CRLF after the original text.
  EXPECT_EQ(result, "{\"temp\":$VALUE$}\r\nSEEN");
}

}  // namespace
