// The MQTT topic tables under the mouse: title and cell hints, and the
// double-click that opens the payload-template editor.
#include <gtest/gtest.h>

#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

class MqttPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_MQTT_Set_Topic] = (dir / "MQTT_Set_Topic.xml").string();
  }
  void TearDown() override {
    plat::HideHint();
    Reset_Globals();
  }
  static void Show(TForm& f, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    f.ShowModal();
  }
  static TPoint Mid(TExColumnGrid* g, int c, int r) {
    const TRect rc = g->CellRect(c, r);
    return TPoint{(rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2};
  }
  TempDir dir;
};

}  // namespace

TEST_F(MqttPointer, TitleAndCellTextHintsAppear) {
  TFMQTT_Set_Topic f;
  f.DoCreate();
  Show(f, [&] {
    TExColumnGrid* g = f.ECG_Pub;
    const int topic = g->DisplColIndex(mpTopic);
    TPoint p = Mid(g, topic, 0);
    SimHintPause(g, p.X, p.Y);
    ASSERT_NE(plat::ShownHintWindow(), nullptr);
    EXPECT_EQ(plat::ShownHintText(), f.Hint_MQTT_Set_Topic_Pub[size_t(mpTopic - 1)]);
    EXPECT_FALSE(plat::ShownHintText().empty());
    g->SetCells(mpTopic, 2, "plant/line1/temperature");
    p = Mid(g, topic, 2);
    SimHintPause(g, p.X, p.Y);
    EXPECT_EQ(plat::ShownHintText(), "plant/line1/temperature");
    // The subscribe table's titles follow its own hidden columns.
    TExColumnGrid* s = f.ECG_Sub;
    f.PageControl1->SetActivePage(f.TS_MQTT_Subscribe);
    ProcessEvents();
    p = Mid(s, 2, 0);
    SimHintPause(s, p.X, p.Y);
    EXPECT_EQ(plat::ShownHintText(), "Quality of service (0, 1, 2)");
  });
}

TEST_F(MqttPointer, DoubleClickOnTheCurrentTemplateCellOpensTheTemplateEditor) {
  TFTopicTemplate editor;
  editor.DoCreate();
  TFMQTT_Set_Topic f;
  f.DoCreate();
  Show(f, [&] {
    TExColumnGrid* g = f.ECG_Pub;
    g->SetCells(mpTemplate, 1, "$VALUE$");
    const int col = g->DisplColIndex(mpTemplate);
    g->ScrollInView(col, 1);
    ProcessEvents();
    const TPoint p = Mid(g, col, 1);
    SimClick(g, p.X, p.Y);  // the template cell becomes the current cell
    ASSERT_EQ(g->Col(), col);
    int opened = 0;
    plat::ModalFormHook inner([&](TForm& t) {
      EXPECT_EQ(&t, &editor);
      EXPECT_EQ(editor.TemplateText(), "$VALUE$");
      editor.SetTemplateText("{\"v\": $VALUE$}");
      ++opened;
      return mrOk;
    });
    SimDblClick(g, p.X, p.Y);
    ProcessEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(g->Cells(mpTemplate, 1), "{\"v\": $VALUE$}");
    // The list editor the first press opened is closed and wrote nothing over it.
    EXPECT_FALSE(g->Combobox()->Visible());
    SimClick(g, Mid(g, 1, 3).X, Mid(g, 1, 3).Y);
    EXPECT_EQ(g->Cells(mpTemplate, 1), "{\"v\": $VALUE$}");
    // A template cell that is not yet the current one: its first press makes
    // it current, the double click opens the template editor over it.
    g->SetCells(mpTemplate, 4, "$VALUE$");
    const TPoint q = Mid(g, col, 4);
    SimDblClick(g, q.X, q.Y);
    ProcessEvents();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(g->Cells(mpTemplate, 4), "{\"v\": $VALUE$}");
    EXPECT_FALSE(g->Combobox()->Visible());
    SimClick(g, Mid(g, 1, 3).X, Mid(g, 1, 3).Y);
    EXPECT_EQ(g->Cells(mpTemplate, 4), "{\"v\": $VALUE$}");
  });
}
