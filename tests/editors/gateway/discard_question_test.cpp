// The question before a window's changes are lost, as a user meets it in the
// gateway windows: Escape, the close box and Cancel after a change ask; No
// keeps the window and the change, Yes closes without writing; a window
// without a change (or with a change typed and undone) closes at once, and
// Escape in an open cell editor or list only closes that.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "editors/gateway/general_parameters_window.h"
#include "editors/gateway/lorawan_rules.h"
#include "editors/gateway/lorawan_rules_window.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/leave_window.h"
#include "tests/support/project_window.h"

namespace {

class DiscardQuestion : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    Write(kFile_ParGen,
          "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Fixed</LoRa_FPort></ParGen>");
  }
  // Shows `f` modally and runs `act` on it, shown and active; a window the
  // act left open is closed as a test ends it.
  static int Show(TForm& f, const std::function<void()>& act) {
    return ProjectWindowTest::Show(f, [&] {
      SimActivate(&f);
      ProcessEvents();
      act();
    });
  }
  static std::string Question() { return Discard_Question(); }
};

// The middle of a shown cell, in the grid window's own points.
void ClickCell(TExColumnGrid* g, int col, int row) {
  g->ScrollInView(col, row);
  ProcessEvents();
  const TRect r = g->CellRect(col, row);
  const TPoint o = g->ClientOrigin();
  SimClick(g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
  ProcessEvents();
}
// A click selects the cell, a second one opens its editor.
void OpenEditor(TExColumnGrid* g, int col, int row) {
  ClickCell(g, col, row);
  ClickCell(g, col, row);
}

}  // namespace

// The user's case: a topic typed into row 3, the cell editor closed with
// Return, then one Escape (or the close box, or Cancel) too many.
TEST_F(DiscardQuestion, ATopicTypedIntoATableIsLostOnlyWhenTheUserAgrees) {
  TFMQTT_Set_Topic f;
  f.DoCreate();
  TExColumnGrid* g = f.ECG_Pub;
  for (Leave how : kLeaves) {
    SCOPED_TRACE(Name(how));
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    const int result = Show(f, [&] {
      OpenEditor(g, g->DisplColIndex(mpTopic), 3);
      ASSERT_TRUE(g->EditorMode());
      SimType(g, "walk/3\r");
      ProcessEvents();
      ASSERT_FALSE(g->EditorMode());
      ASSERT_EQ(g->Cells(mpTopic, 3), "walk/3");
      LeaveBy(f, f.Btn_Cancel, how);  // No
      EXPECT_EQ(f.ModalResult(), mrNone);
      EXPECT_TRUE(f.Showing());
      EXPECT_EQ(g->Cells(mpTopic, 3), "walk/3");
      LeaveBy(f, f.Btn_Cancel, how);  // Yes
      EXPECT_EQ(f.ModalResult(), mrCancel);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Question(), Question()}));
    ASSERT_EQ(boxes.Calls.size(), 2u);
    EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
    EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
    EXPECT_EQ(Read(kFile_MQTT_Set_Topic), "(none)");
  }
}

// No keeps the change, and OK then saves it without a question.
TEST_F(DiscardQuestion, NoKeepsTheChangeForOk) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  TExColumnGrid* g = f.ECG_LoRa_Uplink;
  plat::MessageBoxRecorder boxes({mrNo});
  const int result = Show(f, [&] {
    OpenEditor(g, g->DisplColIndex(luStartByte), 1);
    SimType(g, "12\r");
    ClickCell(g, g->DisplColIndex(luNumByte), 1);
    SimType(g, "4\r");
    ProcessEvents();
    SimKey(&f, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_EQ(f.ModalResult(), mrNone);
    SimClick(f.Btn_OK, 10, 10);
    ProcessEvents();
    EXPECT_EQ(f.ModalResult(), mrOk);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Question()});
  EXPECT_NE(Read(kFile_LoRaWAN_SetAccess).find("StartByte=\"12\" NumByte=\"4\""), std::string::npos);
}

// What the window showed when it opened is what counts: a window without a
// change, or with a change typed and undone, closes at once every way.
TEST_F(DiscardQuestion, AWindowAsItOpenedClosesWithoutAQuestion) {
  Write(kFile_LoRaWAN_SetAccess,
        "<LoRaWAN_SetAccess><LoRaWAN_Uplink><row Enable=\"Y\" StartByte=\"5\" NumByte=\"2\" "
        "/></LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_SetAccess>");
  plat::MessageBoxRecorder boxes;
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  TExColumnGrid* g = lora.ECG_LoRa_Uplink;
  for (Leave how : kLeaves) {
    SCOPED_TRACE(Name(how));
    EXPECT_EQ(Show(lora, [&] { LeaveBy(lora, lora.Btn_Cancel, how); }), mrCancel);
    // Typed and typed back.
    EXPECT_EQ(Show(lora,
                   [&] {
                     OpenEditor(g, g->DisplColIndex(luStartByte), 1);
                     SimType(g, "9\r");
                     ASSERT_EQ(g->Cells(luStartByte, 1), "9");
                     ClickCell(g, g->DisplColIndex(luNumByte), 1);
                     OpenEditor(g, g->DisplColIndex(luStartByte), 1);
                     SimType(g, "5\r");
                     ASSERT_EQ(g->Cells(luStartByte, 1), "5");
                     LeaveBy(lora, lora.Btn_Cancel, how);
                     EXPECT_EQ(lora.ModalResult(), mrCancel);
                   }),
              mrCancel);
  }
  TFParGen pargen;
  pargen.DoCreate();
  EXPECT_EQ(Show(pargen,
                 [&] {
                   auto* url = pargen.Ctl<TEdit>("E_NTP_Server_URL");
                   url->SetFocus();
                   SimType(url, "x");
                   SimKey(url, VK_BACK, 0, U'\b');
                   SimKey(url, VK_ESCAPE, 0, U'\x1b');
                   EXPECT_EQ(pargen.ModalResult(), mrCancel);
                 }),
            mrCancel);
  EXPECT_TRUE(boxes.Calls.empty()) << boxes.Calls[0].Text;
}

// Escape in an open cell editor or an open list closes that, never the
// window; typed text in an open editor is a change the close box asks about.
TEST_F(DiscardQuestion, EscapeInAnOpenEditorOrListStaysThereAndItsTextCounts) {
  TFMQTT_Set_Topic f;
  f.DoCreate();
  TExColumnGrid* g = f.ECG_Pub;
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  const int result = Show(f, [&] {
    OpenEditor(g, g->DisplColIndex(mpTopic), 1);
    ASSERT_TRUE(g->EditorMode());
    SimType(g, "typed");
    SimKey(g, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(mpTopic, 1), "");
    EXPECT_EQ(f.ModalResult(), mrNone);

    // A pick list open in its cell: Escape closes the list (and the editor
    // with it, or at a second Escape), never the window.
    OpenEditor(g, g->DisplColIndex(mpQoS), 1);
    TGridCombo* combo = g->Combobox();
    ASSERT_TRUE(combo->Visible());
    SimKey(combo, VK_DOWN, ssAlt);
    ASSERT_TRUE(combo->DroppedDown());
    QWidget* list = qobject_cast<QComboBox*>(combo->Handle())->view();
    SimKey(list, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(f.ModalResult(), mrNone);
    if (combo->Visible()) {
      SimKey(combo, VK_ESCAPE, 0, U'\x1b');
      ProcessEvents();
    }
    EXPECT_FALSE(combo->Visible());
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_EQ(g->Cells(mpQoS, 1), "");
    EXPECT_TRUE(boxes.Calls.empty());

    // Text typed into an open editor and never entered is a change.
    OpenEditor(g, g->DisplColIndex(mpTopic), 2);
    SimType(g, "half");
    ASSERT_TRUE(g->EditorMode());
    f.Handle()->close();  // No
    ProcessEvents();
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_TRUE(g->EditorMode());
    f.Handle()->close();  // Yes
    ProcessEvents();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Question(), Question()}));
  EXPECT_EQ(Read(kFile_MQTT_Set_Topic), "(none)");
}

// The template editor, a dialog of the topic window, keeps the same rule: its
// text typed and then Escape asks; Yes leaves the cell as it was.
TEST_F(DiscardQuestion, TheTemplateEditorAsksBeforeItsTextIsLost) {
  TFTopicTemplate t;
  t.DoCreate();
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  const int result = Show(t, [&] {
    t.RE_TopicTemplate->SetFocus();
    SimType(t.RE_TopicTemplate, "{\"v\":1}");
    SimKey(t.RE_TopicTemplate, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_EQ(t.ModalResult(), mrNone);
    EXPECT_EQ(t.TemplateText(), "{\"v\":1}");
    SimKey(t.RE_TopicTemplate, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_EQ(t.ModalResult(), mrCancel);
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Question(), Question()}));
}

// Set Communication's fields: a changed field asks, every way out.
TEST_F(DiscardQuestion, SetCommunicationAsksForAChangedField) {
  TFParGen f;
  f.DoCreate();
  for (Leave how : kLeaves) {
    SCOPED_TRACE(Name(how));
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    const int result = Show(f, [&] {
      auto* name = f.Ctl<TEdit>("E_EthConn_Device_Name");
      SimClick(name, 5, 5);
      SimType(name, "gw");
      LeaveBy(f, f.Btn_Cancel, how);
      EXPECT_EQ(f.ModalResult(), mrNone);
      EXPECT_EQ(name->Text().substr(name->Text().size() - 2), "gw");
      LeaveBy(f, f.Btn_Cancel, how);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{Question(), Question()}));
    EXPECT_EQ(Read(kFile_ParGen).find("gw"), std::string::npos);
  }
}
