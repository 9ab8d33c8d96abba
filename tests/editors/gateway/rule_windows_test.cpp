#include <gtest/gtest.h>

#include "tests/support/control_checks.h"

#include <cstdlib>
#include <initializer_list>

#include <QTabBar>
#include <QWidget>

#include "app/language.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "editors/gateway/lorawan_rules.h"
#include "editors/gateway/lorawan_rules_window.h"
#include "editors/gateway/mqtt_topics.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "program/program_windows.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

class RuleWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_ParGen] = (dir / "ParGen.xml").string();
    App_State.Project_File_Paths[kFile_LoRaWAN_SetAccess] = (dir / "LoRaWAN_SetAccess.xml").string();
    App_State.Project_File_Paths[kFile_MQTT_Set_Topic] = (dir / "MQTT_Set_Topic.xml").string();
  }
  void TearDown() override { Reset_Globals(); }
  void Write(const std::string& name, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  std::string Read(const std::string& name) {
    std::string text, err;
    if (!plat::ReadFileBytes(dir / name, text, err, plat::read_limit::Project)) return "(none)";
    return text;
  }
  // Shows `f` modally, runs `act` and closes with Cancel unless the window
  // set its own result.
  static int Show(TForm& f, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      act();
      return mrCancel;
    });
    return f.ShowModal();
  }
  void ParGen(const char* payload, const char* port) {
    Write("ParGen.xml", std::string("<ParGen><LoRa_Payload_Size>") + payload + "</LoRa_Payload_Size><LoRa_FPort>" +
                            port + "</LoRa_FPort></ParGen>");
  }

  TempDir dir;
};

// The rule and the topic window, made.
struct BothWindows {
  TFLoRa_Set_Access lora;
  TFMQTT_Set_Topic mqtt;
  BothWindows() {
    lora.DoCreate();
    mqtt.DoCreate();
  }
};

}  // namespace

TEST_F(RuleWindows, LoRaWindowWithoutFilesWarnsAndWritesEmptySections) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  const int result = Show(f, [&] {
    EXPECT_EQ(f.Caption(), "Set LoRaWAN Access");
    EXPECT_EQ(f.Btn_PasteRow->Caption(), "Paste Row");
    EXPECT_EQ(f.TS_LoRa_Downlink->Caption(), "LoRaWAN Downlink");
    EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(9, 0), "Mnemonic");
    EXPECT_EQ(f.ClientWidth(), 900);
    EXPECT_EQ(f.PC_LoRa->ActivePage(), f.TS_LoRa_Uplink);
    EXPECT_EQ(f.ECG_LoRa_Uplink->RowCount(), 257);
    EXPECT_EQ(f.ECG_LoRa_Downlink->Cells(0, 256), "255");
    f.Btn_OK->Click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                               "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section"}));
  EXPECT_EQ(boxes.Calls[0].Type, mtWarning);
  EXPECT_EQ(Read("LoRaWAN_SetAccess.xml"),
            "<LoRaWAN_Set_Access>\n  <LoRaWAN_Uplink />\n  <LoRaWAN_Downlink />\n</LoRaWAN_Set_Access>\n"
            "<!--SW_VERSION = 1.003-->\n");
}

TEST_F(RuleWindows, LoRaWindowShowsTheFileChecksAndCancelKeepsIt) {
  ParGen("51", "Variable");
  const std::string rules =
      "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row Enable=\"Y\" StartByte=\"0\" NumByte=\"60\" FPort=\"2\" "
      "Mnemonic=\"m\"/></LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>";
  Write("LoRaWAN_SetAccess.xml", rules);
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show(f,
                 [&] {
                   EXPECT_EQ(f.MaxPayloadSize, 51);
                   EXPECT_FALSE(f.FPortFixed);
                   EXPECT_EQ(f.ECG_LoRa_Uplink->RowCount(), 224);
                   EXPECT_FALSE(f.ECG_LoRa_Uplink->IsHiddenColumn(luFPort));
                   EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luMnemonic, 1), "m");
                   f.Btn_OK->Click();  // Num. Byte 60 > 49: stays open
                   f.ECG_LoRa_Uplink->SetCells(luMnemonic, 1, "changed");
                 }),
            mrCancel);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Error row 0!! [LoraWAN Uplink] Number Byte must be between 0 and 49"}));
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(Read("LoRaWAN_SetAccess.xml"), rules);
  // The next show starts from the file again.
  Show(f, [&] { EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luMnemonic, 1), "m"); });
}

TEST_F(RuleWindows, LoRaWindowTellsOfRulesPastItsTable) {
  ParGen("51", "Variable");
  std::string rules = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
  for (int i = 0; i < 230; ++i) rules += "<row StartByte=\"" + std::to_string(i) + "\" NumByte=\"1\" FPort=\"2\"/>";
  Write("LoRaWAN_SetAccess.xml", rules + "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  Show(f, [&] { EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luStartByte, 223), "222"); });
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtWarning);
  EXPECT_EQ(boxes.Calls[0].Text,
            "Warning!! The rules file holds more rules than the tables (223 rules with a variable FPort, 256 with a "
            "fixed one): the rules past the last row are not shown, and OK saves the file without them");
  // With a fixed port the table holds them all.
  ParGen("51", "Fixed");
  boxes.Calls.clear();
  Show(f, [&] { EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luStartByte, 230), "229"); });
  EXPECT_TRUE(boxes.Calls.empty());
}

TEST_F(RuleWindows, LoRaRowButtonsActOnTheActiveTable) {
  ParGen("51", "Fixed");
  Write("LoRaWAN_SetAccess.xml",
        "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"1\"/><row StartByte=\"2\"/><row StartByte=\"3\"/>"
        "</LoRaWAN_Uplink><LoRaWAN_Downlink><row StartByte=\"9\"/></LoRaWAN_Downlink></LoRaWAN_Set_Access>");
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes({mrYes});
  Show(f, [&] {
    TExColumnGrid* up = f.ECG_LoRa_Uplink;
    TExColumnGrid* down = f.ECG_LoRa_Downlink;
    up->SetRow(2);
    f.Btn_DelRow->Click();
    EXPECT_EQ(up->Cells(0, 2), "1");
    EXPECT_EQ(up->Cells(luStartByte, 2), "3");
    f.Btn_InsRow->Click();
    EXPECT_EQ(up->Cells(luStartByte, 2), "");
    EXPECT_EQ(up->Cells(luEnable, 2), "Y");
    EXPECT_EQ(up->Cells(luStartByte, 3), "3");
    up->SetRow(1);
    f.Btn_CopyRow->Click();
    EXPECT_TRUE(f.Do_Copy_Uplink);
    f.PC_LoRa->SetActivePage(f.TS_LoRa_Downlink);
    down->SetRow(2);
    f.Btn_PasteRow->Click();  // copied in the other table
    EXPECT_EQ(down->Cells(luStartByte, 2), "");
    f.Btn_CopyRow->Click();
    EXPECT_FALSE(f.Do_Copy_Uplink);
    EXPECT_TRUE(f.Do_Copy_Downlink);
    down->SetRow(3);
    f.Btn_PasteRow->Click();
    EXPECT_EQ(down->Cells(ldEnable, 3), "Y");
  });
  // The row is named by the number the table shows in front of it.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure to delete the Row number 1",
                                                     "Error!!! Copy a valid row before Paste it"}));
  EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
  // The copied flags do not survive to the next show.
  Show(f, [&] { EXPECT_FALSE(f.Do_Copy_Downlink); });
}

TEST_F(RuleWindows, LoRaWindowStillShowsTheRulesWhenParGenIsDamaged) {
  Write("ParGen.xml", "<ParGen><LoRa_Payload_Size>");
  Write("LoRaWAN_SetAccess.xml",
        "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"4\"/></LoRaWAN_Uplink><LoRaWAN_Downlink/>"
        "</LoRaWAN_Set_Access>");
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  Show(f, [&] { EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luStartByte, 1), "4"); });
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_NE(boxes.Calls[0].Text.find("ParGen.xml"), std::string::npos);
  EXPECT_EQ(boxes.Calls[1].Type, mtWarning);
}

TEST_F(RuleWindows, LoRaTitleHintsFollowTheRealColumn) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  Show(f, [&] {
    std::string hint = "x";
    f.GridHint(f.ECG_LoRa_Uplink, 0, 8, hint);  // FPort hidden: shown column 8 is the mnemonic
    EXPECT_EQ(hint, "Free description of the rule");
    f.GridHint(f.ECG_LoRa_Downlink, 0, 2, hint);
    EXPECT_EQ(hint, "First byte of the data block (0-1536)");
    f.GridHint(f.ECG_LoRa_Uplink, 3, 2, hint);
    EXPECT_EQ(hint, "");
    f.ClickCell(f.ECG_LoRa_Uplink, 5, 0);
    EXPECT_TRUE(f.ECG_LoRa_Uplink->RowSelect(5));
  });
}

TEST_F(RuleWindows, MqttWindowRowsButtonsAndTheTemplateEditor) {
  TFTopicTemplate editor;
  editor.DoCreate();
  TFMQTT_Set_Topic f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  const int result = Show(f, [&] {
    EXPECT_EQ(f.Caption(), "MQTT Set Topic");
    EXPECT_EQ(f.TS_MQTT_Subscribe->Caption(), "MQTT Subscribe");
    EXPECT_EQ(f.Byte_IN, 1500);
    EXPECT_EQ(f.ECG_Pub->RowCount(), 1025);
    EXPECT_EQ(f.ECG_Sub->Cells(0, 1024), "1024");
    std::string hint;
    f.ECG_MQTT_GridHint(f.ECG_Sub, 0, 2, hint);  // Retained hidden: shown column 2 is QoS
    EXPECT_EQ(hint, "Quality of service (0, 1, 2)");

    TExColumnGrid* pub = f.ECG_Pub;
    pub->SetCells(mpTopic, 1, "t");
    pub->SetCells(mpQoS, 1, "1");
    pub->SetCells(mpDataType, 1, "Int");
    pub->SetCells(mpDimension, 1, "2");
    pub->SetCells(mpPosition, 1, "7");
    pub->SetCells(mpTemplate, 1, "$VALUE$");
    pub->PlaceCurrentCell(pub->DisplColIndex(mpTemplate), 1);
    {
      plat::ModalFormHook inner([&](TForm& t) {
        EXPECT_EQ(&t, &editor);
        EXPECT_EQ(t.Caption(), "Set Template");
        EXPECT_EQ(editor.TemplateText(), "$VALUE$");
        EXPECT_EQ(editor.ESG_Keywords->Cells(0, 0), "Keyword");
        EXPECT_TRUE(editor.ESG_Keywords->ReadOnly(1, 1));
        EXPECT_FALSE(editor.ESG_Keywords->ReadOnly(0, 1));
        editor.SetTemplateText("draft");
        return mrCancel;
      });
      f.ECG_MQTT_DblClickCell(pub, 1, pub->DisplColIndex(mpTemplate));
    }
    EXPECT_EQ(pub->Cells(mpTemplate, 1), "$VALUE$");
    {
      plat::ModalFormHook inner([&](TForm&) {
        editor.SetTemplateText("{\n\"v\": $VALUE$\n}");
        return mrOk;
      });
      pub->PlaceCurrentCell(1, 1);
      f.ECG_MQTT_DblClickCell(pub, 1, 1);  // a data cell that is not the template: nothing
      EXPECT_EQ(pub->Cells(mpTemplate, 1), "$VALUE$");
      pub->PlaceCurrentCell(pub->DisplColIndex(mpTemplate), 1);
      f.ECG_MQTT_DblClickCell(pub, 0, pub->DisplColIndex(mpTemplate));  // title: the current cell opens
    }
    EXPECT_EQ(pub->Cells(mpTemplate, 1), "{\n\"v\": $VALUE$\n}");

    pub->SetRow(1);
    f.Btn_CopyRow->Click();
    f.PageControl1->SetActivePage(f.TS_MQTT_Subscribe);
    f.ECG_Sub->SetRow(1);
    f.Btn_PasteRow->Click();
    f.ECG_Sub->SetCells(msTopic, 1, "s1");
    f.ECG_Sub->SetCells(msTopic, 2, "s2");
    f.Btn_InsRow->Click();
    EXPECT_EQ(f.ECG_Sub->Cells(msTopic, 1), "");
    EXPECT_EQ(f.ECG_Sub->Cells(msTopic, 2), "s1");
    EXPECT_EQ(pub->Cells(mpTopic, 2), "");
    f.Btn_DelRow->Click();  // answered No below
    f.Btn_OK->Click();      // row 1 of the subscribe table is empty with topics after it: refused
    f.ECG_Sub->SetCells(msTopic, 2, "");
    f.ECG_Sub->SetCells(msTopic, 3, "");
    f.Btn_OK->Click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(
      boxes.Texts(),
      (std::vector<std::string>{
          "Error!!! Copy a valid row before Paste it", "Are you sure to delete the Row number 1",
          "Error row 1!! [MQTT Subscribe] Topic is empty, but values or topics follow: fill it in or delete "
          "the row"}));
  EXPECT_EQ(Read("MQTT_Set_Topic.xml"),
            "<MQTT_Set_Topic>\n  <MQTT_Publish>\n"
            "    <row Topic=\"t\" Retained=\"\" QoS=\"1\" DataType=\"Int\" Dimension=\"2\" Position=\"7\" "
            "IPAddress=\"\" InputTemplate=\"\" Template=\"{&#10;&quot;v&quot;: $VALUE$&#10;}\" OnChange=\"\" "
            "OnTimer=\"\" Time=\"\" Mnemonic=\"\" />\n"
            "  </MQTT_Publish>\n  <MQTT_Subscribe />\n</MQTT_Set_Topic>\n<!--SW_VERSION = 1.003-->\n");
}

TEST_F(RuleWindows, MqttWindowReportsADamagedFileAndAFailedCheck) {
  Write("MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish>");
  TFMQTT_Set_Topic f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  Show(f, [&] {
    EXPECT_EQ(f.ECG_Pub->Cells(mpTopic, 1), "");
    f.ECG_Pub->SetCells(mpTopic, 1, "t");
    f.Btn_OK->Click();
  });
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_NE(boxes.Calls[0].Text.find("MQTT_Set_Topic.xml"), std::string::npos);
  EXPECT_EQ(boxes.Calls[1].Text, "Error row 1!! [MQTT Publish] Data Type must be selected");
  EXPECT_EQ(Read("MQTT_Set_Topic.xml"), "<MQTT_Set_Topic><MQTT_Publish>");
}

// A file the show could not read is replaced only when the user agrees to
// the question naming it; No keeps the file and the window open.
TEST_F(RuleWindows, OkAfterAFailedLoadAsksBeforeItReplacesTheFile) {
  BothWindows w;
  TFLoRa_Set_Access& lora = w.lora;
  TFMQTT_Set_Topic& mqtt = w.mqtt;
  struct Case {
    TTableEditorForm* form;
    const char* file;
  };
  ParGen("51", "Fixed");
  const Case cases[] = {{&lora, "LoRaWAN_SetAccess.xml"}, {&mqtt, "MQTT_Set_Topic.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string damaged = "<Rules><LoRaWAN_Uplink><row StartByte=\"1\"/>";
    Write(c.file, damaged);
    plat::MessageBoxRecorder boxes({mrOk, mrNo, mrYes});
    const int result = Show(*c.form, [&] {
      c.form->Btn_OK->Click();
      EXPECT_EQ(c.form->ModalResult(), mrNone);
      EXPECT_EQ(Read(c.file), damaged);
      c.form->Btn_OK->Click();
    });
    EXPECT_EQ(result, mrOk);
    ASSERT_EQ(boxes.Calls.size(), 3u);
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    const std::string question = (dir / c.file).string() + "\n\n" +
                                 "The file could not be read completely. Saving replaces it with what this window "
                                 "shows. Do you want to save?";
    for (size_t i : {1u, 2u}) {
      EXPECT_EQ(boxes.Calls[i].Type, mtConfirmation);
      EXPECT_EQ(boxes.Calls[i].Buttons, mbYesNo);
      EXPECT_EQ(boxes.Calls[i].Text, question);
    }
    EXPECT_NE(Read(c.file), damaged);
    // The file read whole, the next OK asks nothing.
    boxes.Calls.clear();
    EXPECT_EQ(Show(*c.form, [&] { c.form->Btn_OK->Click(); }), mrOk);
    EXPECT_TRUE(boxes.Calls.empty());
  }
}

TEST_F(RuleWindows, TheMainWindowsStepsOpenTheEditors) {
  Install_Program_Windows();
  Create_All_Windows();
  EXPECT_NE(Window_As<TFLoRa_Set_Access>(wFLoRa_Set_Access), nullptr);
  EXPECT_NE(Window_As<TFMQTT_Set_Topic>(wFMQTT_Set_Topic), nullptr);
  EXPECT_NE(Window_As<TFTopicTemplate>(wFTopicTemplate), nullptr);
  EXPECT_EQ(Window(wFLoRa_Set_Access)->Caption(), "Set LoRaWAN Access");
  Release_All_Windows();
}

TEST_F(RuleWindows, LoRaTablesAnswerTheMouseAndTheEnterKeyHandler) {
  ParGen("51", "Fixed");
  TFLoRa_Set_Access f;
  f.DoCreate();
  Show(f, [&] {
    TExColumnGrid* g = f.ECG_LoRa_Uplink;
    ProcessEvents();
    const TRect number = g->CellRect(0, 3);
    SimClick(g, (number.Left + number.Right) / 2, (number.Top + number.Bottom) / 2);
    EXPECT_EQ(g->Selection().Top, 3);
    EXPECT_EQ(g->Selection().Bottom, 3);

    App_State.Double_Click_Auto_Size = true;
    const int before = g->ColWidths(2);
    const TRect title = g->CellRect(2, 0);
    SimDblClick(g, (title.Left + title.Right) / 2, (title.Top + title.Bottom) / 2);
    EXPECT_NE(g->ColWidths(2), before);

    App_State.enable_jump_field_tables = true;
    g->PlaceCurrentCell(2, 1);
    TKeyChar key = 13;
    f.KeyPress(g, key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(g->Col(), 3);
  });
}

namespace {

// The title cell (2, 0) of a rule table on a screenshot: top, bottom and left
// edge of its face.
struct TitleFace {
  TColor top, bottom, edge;
};

TitleFace ShotTitle(TExColumnGrid* g) {
  TBitmap shot;
  g->PaintTo(shot);
  // The picture holds the grid's frame: the cells start at the client origin.
  const TPoint o = g->ClientOrigin();
  const TRect t = g->CellRect(2, 0);
  const int mx = o.X + (t.Left + t.Right) / 2, my = o.Y + (t.Top + t.Bottom) / 2;
  // Below the white top line of the XP face.
  return TitleFace{shot.Pixel(mx, o.Y + t.Top + 3), shot.Pixel(mx, o.Y + t.Bottom - 3), shot.Pixel(o.X + t.Left, my)};
}

bool Near(TColor c, TColor want, int tol) {
  return std::abs(int(GetRValue(c)) - int(GetRValue(want))) <= tol &&
         std::abs(int(GetGValue(c)) - int(GetGValue(want))) <= tol &&
         std::abs(int(GetBValue(c)) - int(GetBValue(want))) <= tol;
}

// With the hover switched on, the pointer over a title shows grey to white
// in a silver frame, a held button grey to silver in a grey frame.
void ExpectHoverAndPressedTitle(TExColumnGrid* g) {
  g->SetHoverFixedCells(TExStringGrid::hfFixedRows);
  const TRect t = g->CellRect(2, 0);
  const int x = (t.Left + t.Right) / 2, y = (t.Top + t.Bottom) / 2;
  const TitleFace plain = ShotTitle(g);
  EXPECT_FALSE(Near(plain.top, clGray, 16));
  SimMouseMove(g, x, y);
  const TitleFace hover = ShotTitle(g);
  EXPECT_TRUE(Near(hover.top, clGray, 24)) << std::hex << hover.top;
  EXPECT_TRUE(Near(hover.bottom, clWhite, 16)) << std::hex << hover.bottom;
  EXPECT_EQ(hover.edge, clSilver);
  SimMouseDown(g, mbLeft, x, y, ssLeft);
  const TitleFace down = ShotTitle(g);
  EXPECT_TRUE(Near(down.top, clGray, 16)) << std::hex << down.top;
  EXPECT_TRUE(Near(down.bottom, clSilver, 16)) << std::hex << down.bottom;
  EXPECT_EQ(down.edge, clGray);
  SimMouseUp(g, mbLeft, x, y);
  EXPECT_TRUE(Near(ShotTitle(g).bottom, clWhite, 16));
  SimMouseLeave(g);
  EXPECT_FALSE(Near(ShotTitle(g).top, clGray, 16));
}

}  // namespace

TEST_F(RuleWindows, TitleCellsShowTheTablesHoverAndPressedGradients) {
  ParGen("51", "Fixed");
  {
    TFLoRa_Set_Access f;
    f.DoCreate();
    Show(f, [&] {
      ProcessEvents();
      for (TExColumnGrid* g : {f.ECG_LoRa_Uplink, f.ECG_LoRa_Downlink}) {
        EXPECT_EQ(g->ControlLook.FixedGradientHoverFrom(), clGray);
        EXPECT_EQ(g->ControlLook.FixedGradientDownTo(), clSilver);
      }
      ExpectHoverAndPressedTitle(f.ECG_LoRa_Uplink);
    });
  }
  TFMQTT_Set_Topic f;
  f.DoCreate();
  Show(f, [&] {
    ProcessEvents();
    ExpectHoverAndPressedTitle(f.ECG_Pub);
  });
}

namespace {

TPoint Middle(TControl* c) { return TPoint{c->Width() / 2, c->Height() / 2}; }
void Press(TControl* c) { SimClick(c, Middle(c).X, Middle(c).Y); }
void ClickCell(TExColumnGrid* g, int col, int row) {
  g->ScrollInView(col, row);
  ProcessEvents();
  const TRect r = g->CellRect(col, row);
  SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

}  // namespace

TEST_F(RuleWindows, RuleAndTopicWindowsReopenAtTheTopWithTheFirstRuleCurrent) {
  ParGen("51", "Fixed");
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  TFMQTT_Set_Topic mqtt;
  mqtt.DoCreate();
  for (TTableEditorForm* f : std::initializer_list<TTableEditorForm*>{&lora, &mqtt}) {
    TExColumnGrid* g = f->ActiveTable();
    Show(*f, [&] {
      ProcessEvents();
      SimActivate(f);
      ClickCell(g, 3, 3);  // a cell whose click selects it and changes nothing
      for (int i = 0; i < 10; ++i) SimKey(g, VK_NEXT);
      SimKey(g, VK_RIGHT);
      ProcessEvents();
      EXPECT_GT(g->TopRow(), 50);
      EXPECT_GT(g->Row(), 50);
      Press(f->Btn_Cancel);
    });
    Show(*f, [&] {
      ProcessEvents();
      EXPECT_EQ(g->TopRow(), 1);
      EXPECT_EQ(g->LeftCol(), 1);
      EXPECT_EQ(g->Row(), 1);
      EXPECT_EQ(g->Col(), 1);
    });
  }
  // What is typed now lands in the first rule and is kept.
  plat::MessageBoxRecorder boxes;
  Show(lora, [&] {
    ProcessEvents();
    SimActivate(&lora);
    TExColumnGrid* g = lora.ECG_LoRa_Uplink;
    g->SetFocus();
    SimKey(g, VK_RIGHT);
    SimType(g, "12");
    SimKey(g, VK_RETURN, 0, U'\r');
    SimKey(g, VK_RIGHT);
    SimType(g, "4");
    SimKey(g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_EQ(g->Cells(luStartByte, 1), "12");
    EXPECT_EQ(g->Cells(luNumByte, 1), "4");
    Press(lora.Btn_OK);
  });
  EXPECT_TRUE(boxes.Calls.empty()) << boxes.Calls[0].Text;
  EXPECT_NE(Read("LoRaWAN_SetAccess.xml").find("StartByte=\"12\""), std::string::npos);
}

TEST_F(RuleWindows, AnInsertedEmptyRowIsRefusedAndNoRuleIsLost) {
  ParGen("51", "Fixed");
  Write("LoRaWAN_SetAccess.xml",
        "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row StartByte=\"1\" NumByte=\"1\"/><row StartByte=\"2\" "
        "NumByte=\"1\"/><row StartByte=\"3\" NumByte=\"1\"/></LoRaWAN_Uplink><LoRaWAN_Downlink/>"
        "</LoRaWAN_Set_Access>");
  const std::string before = Read("LoRaWAN_SetAccess.xml");
  TFLoRa_Set_Access f;
  f.DoCreate();
  {
    plat::MessageBoxRecorder boxes;
    const int result = Show(f, [&] {
      ProcessEvents();
      SimActivate(&f);
      TExColumnGrid* g = f.ECG_LoRa_Uplink;
      ClickCell(g, luMnemonic - 1, 2);  // FPort hidden: the mnemonic is shown one column left
      Press(f.Btn_InsRow);
      EXPECT_EQ(g->Cells(luStartByte, 3), "2");
      Press(f.Btn_OK);
      EXPECT_EQ(f.ModalResult(), mrNone);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "Error row 1!! [LoraWAN Uplink] Start Byte is empty, but values or rules "
                                 "follow: fill it in or delete the row"}));
    EXPECT_EQ(Read("LoRaWAN_SetAccess.xml"), before);
  }
  // Deleting the empty row again lets OK keep all three rules.
  plat::MessageBoxRecorder yes({mrYes});
  const int result = Show(f, [&] {
    ProcessEvents();
    SimActivate(&f);
    TExColumnGrid* g = f.ECG_LoRa_Uplink;
    ClickCell(g, luMnemonic - 1, 2);
    Press(f.Btn_InsRow);
    Press(f.Btn_DelRow);  // answered Yes
    Press(f.Btn_OK);
  });
  EXPECT_EQ(result, mrOk);
  Show(f, [&] {
    EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luStartByte, 3), "3");
    EXPECT_EQ(f.ECG_LoRa_Uplink->Cells(luStartByte, 4), "");
  });

  // The topic tables refuse the same gap.
  Write("MQTT_Set_Topic.xml",
        "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"a\" DataType=\"Int\" Dimension=\"1\" "
        "Position=\"0\"/><row Topic=\"b\" DataType=\"Int\" Dimension=\"1\" Position=\"0\"/></MQTT_Subscribe>"
        "</MQTT_Set_Topic>");
  TFMQTT_Set_Topic m;
  m.DoCreate();
  plat::MessageBoxRecorder topicBoxes;
  Show(m, [&] {
    ProcessEvents();
    SimActivate(&m);
    m.PageControl1->SetActivePage(m.TS_MQTT_Subscribe);
    ProcessEvents();
    ClickCell(m.ECG_Sub, 1, 1);
    Press(m.Btn_InsRow);
    Press(m.Btn_OK);
    EXPECT_EQ(m.ModalResult(), mrNone);
  });
  EXPECT_EQ(
      topicBoxes.Texts(),
      (std::vector<std::string>{"Error row 1!! [MQTT Subscribe] Topic is empty, but values or topics follow: "
                                "fill it in or delete the row"}));
}

// Insert Row on a full table would push its last rule out: it asks first,
// naming the rule by its number, and only Yes inserts.
TEST_F(RuleWindows, InsertRowOnAFullTableAsksBeforeTheLastRuleIsLost) {
  ParGen("51", "Fixed");
  std::string rules = "<LoRaWAN_Set_Access><LoRaWAN_Uplink>";
  for (int i = 0; i < kLoRa_Max_Rules; ++i) rules += "<row StartByte=\"" + std::to_string(i) + "\" NumByte=\"1\"/>";
  Write("LoRaWAN_SetAccess.xml", rules + "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
  std::string topics = "<MQTT_Set_Topic><MQTT_Publish>";
  for (int i = 1; i <= kMQTT_Max_Topics; ++i) topics += "<row Topic=\"t" + std::to_string(i) + "\"/>";
  Write("MQTT_Set_Topic.xml", topics + "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
  BothWindows w;
  struct Case {
    TTableEditorForm* form;
    TExColumnGrid* table;
    int column;             // a text column of the rule
    std::string second;     // its text in row 2
    std::string last;       // and in the last row
    std::string pushedIn;   // in the last row after the insert
    int number;             // the last rule's number
  };
  const Case cases[] = {
      {&w.lora, w.lora.ECG_LoRa_Uplink, luStartByte, "1", "255", "254", 255},
      {&w.mqtt, w.mqtt.ECG_Pub, mpTopic, "t2", "t1024", "t1023", 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    Show(*c.form, [&] {
      ProcessEvents();
      SimActivate(c.form);
      TExColumnGrid* g = c.table;
      const int last = g->RowCount() - 1;
      ClickCell(g, 1, 2);
      Press(c.form->Btn_InsRow);  // No
      EXPECT_EQ(g->Cells(c.column, 2), c.second);
      EXPECT_EQ(g->Cells(c.column, last), c.last);
      Press(c.form->Btn_InsRow);  // Yes
      EXPECT_EQ(g->Cells(c.column, 2), "");
      EXPECT_EQ(g->Cells(c.column, 3), c.second);
      EXPECT_EQ(g->Cells(c.column, last), c.pushedIn);
    });
    const std::string question = "Row " + std::to_string(c.number) +
                                 ", the last row of the table, is not empty: inserting a row pushes it out of the "
                                 "table and its values are lost. Do you want to insert the row?";
    ASSERT_EQ(boxes.Calls.size(), 2u);
    for (const auto& call : boxes.Calls) {
      EXPECT_EQ(call.Text, question);
      EXPECT_EQ(call.Type, mtConfirmation);
      EXPECT_EQ(call.Buttons, mbYesNo);
    }
  }
}

TEST_F(RuleWindows, TitleDoubleClicksSizeColumnsInEveryTable) {
  ParGen("51", "Fixed");
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  TFMQTT_Set_Topic mqtt;
  mqtt.DoCreate();
  const std::string wide = "a text far wider than any column of these tables";
  for (TTableEditorForm* f : std::initializer_list<TTableEditorForm*>{&lora, &mqtt}) {
    for (bool option : {false, true}) {
      App_State.Double_Click_Auto_Size = option;
      Show(*f, [&] {
        ProcessEvents();
        SimActivate(f);
        TExColumnGrid* g = f->ActiveTable();
        g->SetCells(g->DisplToRealCol(2), 5, wide);
        g->SetCells(g->DisplToRealCol(3), 5, wide);
        g->SetColWidths(2, 60);
        g->SetColWidths(3, 60);
        ProcessEvents();
        // Within 3 pixels of the border right of column 2: column 2 takes its widest text.
        const int before2 = g->ColWidths(2);
        // Points in the window: the cells start inside the grid's frame.
        const TPoint o = g->ClientOrigin();
        TRect t = g->CellRect(2, 0);
        SimDblClick(g, o.X + t.Right - 2, o.Y + (t.Top + t.Bottom) / 2);
        ProcessEvents();
        EXPECT_GT(g->ColWidths(2), before2) << f->Name << option;
        // Away from the borders only the option sizes the column.
        const int before3 = g->ColWidths(3);
        t = g->CellRect(3, 0);
        SimDblClick(g, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
        ProcessEvents();
        if (option) EXPECT_GT(g->ColWidths(3), before3) << f->Name;
        else EXPECT_EQ(g->ColWidths(3), before3) << f->Name;
      });
    }
  }
}

// The editors a click or a double-click opens, the template column and the
// clipboard keys, driven as a user does.
namespace {
// The middle of a shown cell, in the grid window's own points.
TPoint At(TExColumnGrid* g, int col, int row) {
  const TRect r = g->CellRect(col, row);
  const TPoint o = g->ClientOrigin();
  return TPoint{o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2};
}
void Click(TExColumnGrid* g, int col, int row) {
  const TPoint p = At(g, col, row);
  SimClick(g, p.X, p.Y);
  ProcessEvents();
}
void DblClick(TExColumnGrid* g, int col, int row) {
  const TPoint p = At(g, col, row);
  SimDblClick(g, p.X, p.Y);
  ProcessEvents();
}
void TypeAndEnter(TExColumnGrid* g, const std::string& text) {
  SimType(g, text);
  SimKey(g, VK_RETURN, 0, U'\r');
  ProcessEvents();
}
}  // namespace

TEST_F(RuleWindows, TypingReplacesTheValueInTheEditorAClickOrADoubleClickOpens) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  ParGen("51", "Fixed");
  Show(f, [&] {
    SimActivate(&f);
    TExColumnGrid* g = f.ECG_LoRa_Uplink;
    g->SetCells(2, 1, "100");
    g->SetCells(3, 1, "8");
    g->SetCells(9, 2, "Boiler");
    // A click selects the cell; a click on the selected cell opens its editor.
    Click(g, 2, 1);
    EXPECT_FALSE(g->EditorMode());
    Click(g, 2, 1);
    ASSERT_TRUE(g->EditorMode());
    TypeAndEnter(g, "40");
    EXPECT_EQ(g->Cells(2, 1), "40");
    // A double-click on another cell opens its editor at once.
    DblClick(g, 3, 1);
    ASSERT_TRUE(g->EditorMode());
    EXPECT_EQ(g->Col(), 3);
    TypeAndEnter(g, "16");
    EXPECT_EQ(g->Cells(3, 1), "16");
    DblClick(g, g->DisplColIndex(9), 2);
    TypeAndEnter(g, "Pump");
    EXPECT_EQ(g->Cells(9, 2), "Pump");
  });
}

TEST_F(RuleWindows, TheTemplateColumnKeepsWhatIsTypedAndTypingReplacesIt) {
  TFMQTT_Set_Topic f;
  f.DoCreate();
  Show(f, [&] {
    SimActivate(&f);
    TExColumnGrid* g = f.ECG_Pub;
    const int col = g->DisplColIndex(mpTemplate);
    g->ScrollInView(col, 1);
    ProcessEvents();
    // The one list item "$VALUE$" does not complete a typed "$VALUE".
    Click(g, col, 1);
    Click(g, col, 1);
    ASSERT_TRUE(g->Combobox()->Visible());
    TypeAndEnter(g, "$VALUE");
    EXPECT_EQ(g->Cells(mpTemplate, 1), "$VALUE");
    // Opened again on a filled cell, the typed text replaces the old one.
    g->SetCells(mpTemplate, 2, "{\"t\":$VALUE$}");
    Click(g, col, 2);
    Click(g, col, 2);
    ASSERT_TRUE(g->Combobox()->Visible());
    TypeAndEnter(g, "$VALUE$");
    EXPECT_EQ(g->Cells(mpTemplate, 2), "$VALUE$");
  });
}

TEST_F(RuleWindows, ClipboardKeysCopyAndPasteCellsInEveryTable) {
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  TFMQTT_Set_Topic mqtt;
  mqtt.DoCreate();
  ParGen("51", "Fixed");
  Show(lora, [&] {
    SimActivate(&lora);
    TExColumnGrid* g = lora.ECG_LoRa_Uplink;
    g->SetCells(2, 1, "10");
    g->SetCells(3, 1, "4");
    g->SetCells(9, 1, "Boiler");
    // The rule number selects its row; Ctrl+C copies it, Ctrl+V pastes it
    // over the row selected next.
    Click(g, 0, 1);
    SimKey(g, 'C', ssCtrl);
    EXPECT_EQ(plat::ClipboardText().substr(0, 7), "Y\t10\t4\t");
    Click(g, 0, 3);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(2, 3), "10");
    EXPECT_EQ(g->Cells(3, 3), "4");
    EXPECT_EQ(g->Cells(9, 3), "Boiler");
    // Into one cell: the copied text of one cell.
    Click(g, g->DisplColIndex(9), 1);
    SimKey(g, 'C', ssCtrl);
    Click(g, g->DisplColIndex(9), 5);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(9, 5), "Boiler");
  });
  Show(mqtt, [&] {
    SimActivate(&mqtt);
    for (TExColumnGrid* g : {mqtt.ECG_Pub, mqtt.ECG_Sub}) {
      mqtt.PageControl1->SetActivePage(g == mqtt.ECG_Pub ? mqtt.TS_MQTT_Publish : mqtt.TS_MQTT_Subscribe);
      ProcessEvents();
      g->SetCells(1, 1, "plant/temp");
      Click(g, 1, 1);
      SimKey(g, 'C', ssCtrl);
      Click(g, 1, 2);
      SimKey(g, 'V', ssCtrl);
      ProcessEvents();
      EXPECT_EQ(g->Cells(1, 2), "plant/temp") << g->Name;
    }
  });
}

namespace {
// The shown cells of one row from column 1 on, "|" between them.
std::string RowText(TExColumnGrid* g, int row, int lastCol) {
  std::string t;
  for (int c = 1; c <= lastCol; ++c)
    if (!g->IsHiddenColumn(c)) t += g->Cells(c, row) + "|";
  return t.substr(0, t.size() - 1);
}
}  // namespace

// A rule whose last cells are empty, copied by its number and pasted over a
// rule with a Mnemonic, empties that Mnemonic: with Ctrl+C and Ctrl+V, with
// the text alone as a spreadsheet or an editor gives it back (LF lines), and
// with Copy Row and Paste Row. One empty cell copied empties the cell it is
// pasted on.
TEST_F(RuleWindows, ACopiedRuleGivesItsEmptyLastCellsBack) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  ParGen("51", "Fixed");
  plat::MessageBoxRecorder boxes({mrYes});  // Paste Row over a used rule
  Show(f, [&] {
    SimActivate(&f);
    TExColumnGrid* g = f.ECG_LoRa_Uplink;
    auto rule = [&](int row, const char* start, const char* bytes, const char* mnemonic) {
      g->SetCells(luStartByte, row, start);
      g->SetCells(luNumByte, row, bytes);
      g->SetCells(luMnemonic, row, mnemonic);
    };
    rule(1, "10", "4", "");
    rule(2, "20", "2", "Boiler");
    const std::string copied = RowText(g, 1, luMnemonic);
    EXPECT_EQ(copied.substr(0, 7), "Y|10|4|");
    Click(g, 0, 1);
    SimKey(g, 'C', ssCtrl);
    const std::string text = plat::ClipboardText();
    EXPECT_EQ(text.substr(text.size() - 3), "\t\r\n");  // the empty Mnemonic, then the row's end
    Click(g, 0, 2);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(RowText(g, 2, luMnemonic), copied);

    // The same text from another program, its line ended by LF.
    rule(2, "20", "2", "Boiler");
    std::string lf = text.substr(0, text.size() - 2) + "\n";
    plat::SetClipboardText(lf);
    Click(g, 0, 2);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(RowText(g, 2, luMnemonic), copied);

    // One empty Mnemonic copied onto "Pump".
    rule(3, "30", "1", "Pump");
    const int col = g->DisplColIndex(luMnemonic);
    g->ScrollInView(col, 1);
    ProcessEvents();
    Click(g, col, 1);
    SimKey(g, 'C', ssCtrl);
    EXPECT_EQ(plat::ClipboardText(), "\r\n");
    Click(g, col, 3);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(luMnemonic, 3), "");
    EXPECT_EQ(g->Cells(luStartByte, 3), "30");

    // The row buttons carry the empty cells as well.
    rule(2, "20", "2", "Boiler");
    g->SetRow(1);
    f.Btn_CopyRow->Click();
    g->SetRow(2);
    f.Btn_PasteRow->Click();
    EXPECT_EQ(RowText(g, 2, luMnemonic), copied);
  });
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Row Already used. Do you want to overwrite the values?"}));
}

// Text copied from another program here ends its lines with LF; the table
// takes one rule a line, gains no column, and a paste that does not fit
// pastes nothing and says why.
TEST_F(RuleWindows, PastedLinesFillOneRuleEachAndWhatDoesNotFitPastesNothing) {
  TFLoRa_Set_Access f;
  f.DoCreate();
  ParGen("51", "Fixed");
  plat::MessageBoxRecorder boxes;
  Show(f, [&] {
    SimActivate(&f);
    f.PC_LoRa->SetActivePage(f.TS_LoRa_Downlink);
    ProcessEvents();
    TExColumnGrid* g = f.ECG_LoRa_Downlink;
    const int cols = g->ColCount();
    ASSERT_EQ(cols, 5);  // Enable, Start Byte, Num. Byte, Mnemonic (FPort hidden)
    for (const char* eol : {"\n", "\r\n"}) {
      Click(g, 0, 1);  // the rule number selects its row
      const std::string e = eol;
      plat::SetClipboardText("Y\t0\t2\tR0" + e + "Y\t2\t2\tR1" + e + "N\t4\t1\tR2" + e);
      SimKey(g, 'V', ssCtrl);
      ProcessEvents();
      EXPECT_EQ(g->ColCount(), cols);
      EXPECT_EQ(RowText(g, 1, ldMnemonic), "Y|0|2|R0");
      EXPECT_EQ(RowText(g, 2, ldMnemonic), "Y|2|2|R1");
      EXPECT_EQ(RowText(g, 3, ldMnemonic), "N|4|1|R2");
      EXPECT_EQ(RowText(g, 4, ldMnemonic), "Y|||");
    }
    EXPECT_TRUE(boxes.Calls.empty());
    // A field too many, or a line past the last rule: nothing changes.
    Click(g, 0, 1);
    plat::SetClipboardText("N\t8\t1\tR8\tmore\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    g->ScrollInView(0, g->RowCount() - 2);
    ProcessEvents();
    Click(g, 0, g->RowCount() - 2);
    plat::SetClipboardText("Y\t10\t1\tA\nY\t11\t1\tB\nY\t12\t1\tC\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(boxes.Texts(),
              (std::vector<std::string>{
                  "Nothing was pasted: the copied text has 5 columns, but the table has 4 from "
                  "the selected column to its last",
                  "Nothing was pasted: the copied text has 3 lines, but the table has 2 rows "
                  "from the selected row to its last"}));
    for (const auto& call : boxes.Calls) EXPECT_EQ(call.Type, mtError);
    EXPECT_EQ(RowText(g, 1, ldMnemonic), "Y|0|2|R0");
    EXPECT_EQ(RowText(g, g->RowCount() - 2, ldMnemonic) + "/" + RowText(g, g->RowCount() - 1, ldMnemonic),
              "Y|||/Y|||");
    EXPECT_EQ(g->ColCount(), cols);
    f.Btn_OK->Click();
  });
  const std::string saved = Read("LoRaWAN_SetAccess.xml");
  EXPECT_NE(saved.find("StartByte=\"4\" NumByte=\"1\""), std::string::npos) << saved;
  for (const char* m : {"R0", "R1", "R2"})
    EXPECT_NE(saved.find(std::string("Mnemonic=\"") + m + "\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("&#10;"), std::string::npos) << saved;
}

// Ctrl+C and Ctrl+V give back what was copied, quotes and line breaks
// included, and a check box takes only its own two texts.
TEST_F(RuleWindows, ACopiedTemplatePastesBackWholeAndACheckBoxTakesOnlyItsTexts) {
  TFMQTT_Set_Topic f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  const std::string tmpl =
      "{\"t\":$VALUE$,\r\n\"u\":\"\xC2\xB0"
      "C\"}";
  Show(f, [&] {
    SimActivate(&f);
    TExColumnGrid* g = f.ECG_Pub;
    for (int r = 1; r <= 2; ++r) {
      const std::string n = std::to_string(r);
      for (auto [c, v] : std::initializer_list<std::pair<int, std::string>>{{mpTopic, "plant/t" + n},
                                                                            {mpRetained, "N"},
                                                                            {mpQoS, "0"},
                                                                            {mpDataType, "Int"},
                                                                            {mpDimension, "2"},
                                                                            {mpPosition, n},
                                                                            {mpMnemonic, "m" + n}})
        g->SetCells(c, r, v);
    }
    g->SetCells(mpTemplate, 1, tmpl);
    const int col = g->DisplColIndex(mpTemplate);
    g->ScrollInView(col, 1);
    ProcessEvents();
    Click(g, col, 1);
    SimKey(g, 'C', ssCtrl);
    Click(g, col, 2);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(mpTemplate, 2), tmpl);
    EXPECT_EQ(g->Cells(mpTemplate, 3), "");
    // Topic and Retained of topic 3: "yes" is no text of the box.
    ASSERT_EQ(g->DisplColIndex(mpRetained), g->DisplColIndex(mpTopic) + 1);
    g->ScrollInView(1, 3);
    ProcessEvents();
    Click(g, 1, 3);
    plat::SetClipboardText("plant/t3\tyes\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{
                                 "Nothing was pasted: the column \"Retained\" takes only \"Y\" or \"N\", not "
                                 "\"yes\" (row 3)"}));
    EXPECT_EQ(g->Cells(mpTopic, 3) + "|" + g->Cells(mpRetained, 3), "|");
    plat::SetClipboardText("plant/t3\tY\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(mpTopic, 3) + "|" + g->Cells(mpRetained, 3), "plant/t3|Y");
    g->SetCells(mpTopic, 3, "");
    f.Btn_OK->Click();
  });
  EXPECT_EQ(boxes.Calls.size(), 1u);
  // The saved file gives the template back as it was.
  Show(f, [&] { EXPECT_EQ(f.ECG_Pub->Cells(mpTemplate, 2), tmpl); });
}

// A block copied from a spreadsheet (tabs and LF line ends) and pasted with
// Ctrl+V into the open editor of a cell that holds one line goes into the
// cells, as with no editor open; the editor closes with what was typed in
// its cell. A template cell, which holds several lines, keeps it in its
// editor. A row the refusal names is the one the table labels.
namespace {
// Text from another program on the clipboard, then Ctrl+V as a person presses it.
void PasteKeys(TExColumnGrid* g, const std::string& text) {
  plat::SetClipboardText(text);
  SimKey(g, 'V', ssCtrl);
  ProcessEvents();
}
}  // namespace

TEST_F(RuleWindows, ABlockPastedIntoAnOpenCellEditorGoesIntoTheCells) {
  TFLoRa_Set_Access lora;
  lora.DoCreate();
  TFMQTT_Set_Topic mqtt;
  mqtt.DoCreate();
  ParGen("51", "Fixed");
  plat::MessageBoxRecorder boxes;
  Show(lora, [&] {
    SimActivate(&lora);
    TExColumnGrid* g = lora.ECG_LoRa_Uplink;
    auto openEditor = [&](int col, int row) {
      Click(g, g->DisplColIndex(col), row);
      if (!g->EditorMode()) Click(g, g->DisplColIndex(col), row);
      ASSERT_TRUE(g->EditorMode());
    };
    // Start Byte and Num. Byte of rules 0 and 1.
    openEditor(luStartByte, 1);
    SimType(g, "99");
    PasteKeys(g, "10\t4\n20\t8\n");
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(RowText(g, 1, luNumByte) + "/" + RowText(g, 2, luNumByte), "Y|10|4/Y|20|8");
    // One value with its line end stays one value for the editor.
    openEditor(luTime, 1);
    PasteKeys(g, "45\n");
    ASSERT_TRUE(g->EditorMode());
    SimKey(g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_EQ(g->Cells(luTime, 1), "45");
    // A block that does not fit pastes nothing; what was typed stays.
    openEditor(luMnemonic, 3);
    SimType(g, "Pump");
    PasteKeys(g, "a\tb\n");
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(luMnemonic, 3), "Pump");
    // A value a check box does not take: the row labelled 3 is named 3.
    openEditor(luStartByte, 4);
    PasteKeys(g, "1\t2\tyes\n");
    EXPECT_EQ(g->Cells(luStartByte, 4), "");
  });
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Nothing was pasted: the copied text has 2 columns, but the table has 1 from the selected column to "
                "its last",
                "Nothing was pasted: the column \"On Change\" takes only \"Y\" or \"N\", not \"yes\" (row 3)"}));
  boxes.Calls.clear();
  Show(mqtt, [&] {
    SimActivate(&mqtt);
    TExColumnGrid* g = mqtt.ECG_Pub;
    // A template keeps its lines and tabs in its editor.
    const std::string tmpl = "{\n\t\"v\": $VALUE$\n}";
    const int col = g->DisplColIndex(mpTemplate);
    g->ScrollInView(col, 1);
    ProcessEvents();
    Click(g, col, 1);
    Click(g, col, 1);
    ASSERT_TRUE(g->Combobox()->Visible());
    PasteKeys(g, tmpl);
    ASSERT_TRUE(g->Combobox()->Visible());
    SimKey(g, VK_RETURN, 0, U'\r');
    ProcessEvents();
    EXPECT_EQ(g->Cells(mpTemplate, 1), tmpl);
    EXPECT_EQ(g->Cells(mpTemplate, 2), "");
    // The topic, which holds one line, passes the block on to the cells.
    g->ScrollInView(1, 2);
    ProcessEvents();
    Click(g, 1, 2);
    Click(g, 1, 2);
    ASSERT_TRUE(g->EditorMode());
    PasteKeys(g, "nord/a\tY\nnord/b\tY\n");
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(mpTopic, 2) + "|" + g->Cells(mpRetained, 2), "nord/a|Y");
    EXPECT_EQ(g->Cells(mpTopic, 3) + "|" + g->Cells(mpRetained, 3), "nord/b|Y");
  });
  EXPECT_TRUE(boxes.Calls.empty());
}

// A rule or topic window made small, by code or by dragging its border,
// stops at the size that keeps its six row buttons in view.
TEST_F(RuleWindows, RuleAndTopicWindowsStopAtASizeThatKeepsEveryButton) {
  TFLoRa_Set_Access lora;
  TFMQTT_Set_Topic topics;
  for (TTableEditorForm* f : std::initializer_list<TTableEditorForm*>{&lora, &topics}) {
    plat::MessageBoxRecorder boxes;
    Show(*f, [&] {
      ProcessEvents();
      f->Handle()->resize(500, 250);  // what dragging the border asks
      ProcessEvents();
      EXPECT_GE(f->ClientWidth(), 700) << f->Name;
      EXPECT_GE(f->ClientHeight(), 240) << f->Name;
      ExpectControlsInside(f, f->Name);
      f->SetClientWidth(400);
      EXPECT_EQ(f->ClientWidth(), f->Constraints.MinWidth) << f->Name;
      EXPECT_LE(f->Btn_PasteRow->Left() + f->Btn_PasteRow->Width(), f->ClientWidth()) << f->Name;
    });
  }
}

// The page tabs follow their captions when the language changes while the
// window is closed: whole in German, and narrow again back in English.
TEST_F(RuleWindows, LoRaTabsFollowALanguageChangeWhileClosed) {
  App_State.Language_Dir = dir.path().string();
  Write("Deutsch.lng",
        "STR1214 = LoRaWAN-Aufw\xC3\xA4rtsstrecke\r\nSTR1215 = LoRaWAN-Abw\xC3\xA4rtsstrecke\r\n");
  ParGen("51", "Fixed");
  TFLoRa_Set_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes;
  auto* bar = f.PC_LoRa->Handle()->findChild<QTabBar*>();
  ASSERT_NE(bar, nullptr);
  // Each tab's width, which must hold its whole caption.
  auto tabs = [&](const char* language) {
    std::vector<int> widths;
    Show(f, [&] {
      for (int i = 0; i < bar->count(); ++i) {
        widths.push_back(bar->tabRect(i).width());
        EXPECT_GT(widths.back(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            << language << ": " << bar->tabText(i).toStdString();
      }
    });
    return widths;
  };
  auto language = [&](const char* name) {
    App_State.Language_Name = name;
    std::string error;
    ASSERT_TRUE(Load_Language(error)) << error;
    f.Set_Lang();
  };
  const std::vector<int> english = tabs("English");
  language("Deutsch");
  EXPECT_EQ(f.TS_LoRa_Uplink->Caption(), "LoRaWAN-Aufw\xC3\xA4rtsstrecke");
  const std::vector<int> german = tabs("German");
  ASSERT_EQ(german.size(), 2u);
  EXPECT_GT(german[1], english[1]);
  language("English");
  EXPECT_EQ(tabs("English again"), english);
}
