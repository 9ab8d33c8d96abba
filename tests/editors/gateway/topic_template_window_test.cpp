#include "editors/gateway/topic_template_window.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "app/globals.h"
#include "app/text_table.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/richedit.h"
#include "platform/ui/test_hooks.h"

namespace {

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
    pub->PlaceCurrentCell(pub->DisplColIndex(mpTemplate), 1);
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
    SimKey(w, VK_END, ssCtrl);
    SimType(w, "\r}");
    editor.Btn_OK->Click();
  });
  EXPECT_EQ(result, "{\n$VALUE$\r\n}");
  EXPECT_EQ(Edit("$VALUE$",
                 [&] {
                   SimType(editor.RE_TopicTemplate->Handle(), "x");
                   editor.Btn_Cancel->Click();
                 }),
            "$VALUE$");
}

TEST_F(TemplateEditor, KeepsItsSizeWithOnlyTheSystemMenu) {
  EXPECT_EQ(editor.BorderIcons(), biSystemMenu);
  plat::ModalFormHook hook([&](TForm&) {
    editor.Handle()->resize(900, 700);  // what dragging the border would ask
    ProcessEvents();
    EXPECT_EQ(editor.ClientWidth(), 635);
    EXPECT_EQ(editor.ClientHeight(), 396);
    EXPECT_FALSE(editor.Handle()->windowFlags() & Qt::WindowMaximizeButtonHint);
    return mrCancel;
  });
  editor.ShowModal();
}

}  // namespace
