/*
 * Drives the TFParGen window through modal shows, using simulated clicks, keys, wheel turns, the
 * clipboard and screen grabs. Message boxes are recorded, and answered from a list when the test
 * supplies one. The fixture points the project's ParGen path at a temporary file. Each Show then
 * reads that file again, runs the test's actions inside the modal loop and closes. Only an OK that
 * passes every check and any confirmation writes the file; checks on the saved text read it back
 * afterwards.
 */
#include "editors/gateway/general_parameters_window.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "controls/buttons/face_button.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/category_panels.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"

namespace {

class ParGenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Default_Texts();
    // The window shows this program code in L_SW_Code and reads and writes the file at the path
    // set here.
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_ParGen] = path_.string();
    form_ = std::make_unique<TFParGen>();
    // DoCreate builds the controls once; each later Show reloads their values from the file.
    form_->DoCreate();
  }
  void TearDown() override { form_.reset(); }

  // Shows the window modally, runs `act` on it and closes it with Cancel
  // unless the window set its own result.
  int Show(const std::function<void()>& act) {
    // act runs inside the modal loop, so checks on ModalResult see the window still open, before
    // the hook's result is used.
    plat::ModalFormHook hook([&](TForm&) {
      act();
      return mrCancel;
    });
    return form_->ShowModal();
  }
  template <class T>
  T* C(const std::string& name) {
    T* c = form_->Ctl<T>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  int PanelHeight(const char* name) { return form_->Panel(name)->Height(); }
  // Scrolls the edit into view and clicks into it, as a user reaches it.
  TEdit* ClickInto(const std::string& name) {
    TEdit* e = C<TEdit>(name);
    // Scrolling to the parent panel's top puts the edit on screen, so the click at (5, 5) lands
    // inside it.
    form_->CPG->SetScrollPosition(e->Parent()->Top());
    ProcessEvents();
    SimActivate(form_->Handle());
    SimClick(e->Handle(), 5, 5);
    return e;
  }
  std::string FileText() {
    std::string text, err;
    plat::ReadFileBytes(path_, text, err, plat::read_limit::Project);
    return text;
  }

  TempDir dir_;
  std::filesystem::path path_ = dir_ / "ParGen.xml";
  std::unique_ptr<TFParGen> form_;
};

// The first OK fails the poll-time check: one error box, ModalResult stays mrNone, the hook's
// Cancel closes, and no file is written.
TEST_F(ParGenWindowTest, ANewProjectShowsTheDefaultsAndItsFirstOkStopsAtThePollTime) {
  plat::MessageBoxRecorder boxes;
  const int result = Show([&] {
    EXPECT_EQ(form_->Caption(), "Set Communication");
    EXPECT_EQ(form_->L_SW_Code->Caption(), "KT52M18");
    EXPECT_EQ(form_->ClientWidth(), 460);
    const std::vector<std::pair<const char*, std::string>> captions = {
        {"CP_Ethernet_Connection", "1. Ethernet Connection"}, {"CP_LoRa", "2. LoRaWAN"},
        {"CP_MQTT", "3. MQTT"},                               {"CP_Ethernet", "4. Ethernet"},
        {"CP_TLS", "5. TLS (Transport Layer Security)"},      {"CP_NTP", "6. NTP (Network Time Protocol)"}};
    const int heights[] = {206, 394, 292, 123, 65, 94};
    int i = 0;
    for (const auto& [panel, caption] : captions) {
      EXPECT_EQ(form_->Panel(panel)->Caption(), caption);
      EXPECT_TRUE(form_->Panel(panel)->Visible());
      EXPECT_EQ(PanelHeight(panel), heights[i++]) << panel;
    }
    EXPECT_FALSE(form_->Panel("CP_WiFi")->Visible());
    EXPECT_EQ(C<TComboBox>("CB_LoRa_DataRate")->Text(), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "230");
    EXPECT_EQ(C<TControl>("L_LoRa_LNCHECK")->Top(), 345);
    EXPECT_EQ(C<TControl>("E_Ethernet_IP1")->Text(), "192");
    EXPECT_FALSE(C<TCheckBox>("CB_EthConn_En_DHCP_WiFi")->Enabled());
    form_->Btn_OK->Click();
    EXPECT_EQ(form_->ModalResult(), mrNone);
  });
  EXPECT_EQ(result, mrCancel);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(boxes.Calls[0].Text, "Error NTP!! Poll Time must be between 0 and 10000000 seconds");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// A valid OK closes with mrOk itself, so the hook's Cancel is not used.
TEST_F(ParGenWindowTest, OkWithValidValuesWritesTheFileAndCloses) {
  const int result = Show([&] {
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    C<TEdit>("E_EthConn_Device_Name")->SetText("gw");
    form_->Btn_OK->Click();
  });
  EXPECT_EQ(result, mrOk);
  const std::string text = FileText();
  EXPECT_EQ(text.rfind("<Par_Gen>", 0), 0u);
  EXPECT_NE(text.find("<!--SW_VERSION = 1.003-->"), std::string::npos);
  EXPECT_NE(text.find("<Eth_Conn_Device_Name>gw</Eth_Conn_Device_Name>"), std::string::npos);
  EXPECT_NE(text.find("<LoRa_Payload_Size>230</LoRa_Payload_Size>"), std::string::npos);

  // Cancel keeps nothing: the next show rereads the file.
  Show([&] {
    EXPECT_EQ(C<TEdit>("E_EthConn_Device_Name")->Text(), "gw");
    C<TEdit>("E_EthConn_Device_Name")->SetText("changed");
  });
  Show([&] { EXPECT_EQ(C<TEdit>("E_EthConn_Device_Name")->Text(), "gw"); });
}

// A stored value longer than its field takes shows whole: OK refuses it by
// name and nothing is saved cut.
TEST_F(ParGenWindowTest, AStoredValueLongerThanItsFieldIsShownWholeAndRefused) {
  // 40 characters, more than the field's length limit of 31.
  const std::string name(40, 'n');
  {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path_,
                                      "<Par_Gen><Eth_Conn_Device_Name>" + name +
                                          "</Eth_Conn_Device_Name><NTP_Poll_Time>0</NTP_Poll_Time></Par_Gen>",
                                      err))
        << err;
  }
  const std::string stored = FileText();
  plat::MessageBoxRecorder boxes;
  const int result = Show([&] {
    TEdit* e = ClickInto("E_EthConn_Device_Name");
    EXPECT_EQ(e->Text(), name);
    SimKey(e->Handle(), VK_END);
    // The length limit refuses the typed character, but the longer stored text is not cut to fit.
    SimType(e->Handle(), "x");  // the limit still holds for typing
    EXPECT_EQ(e->Text(), name);
    SimClick(form_->Btn_OK, 20, 10);
    EXPECT_EQ(form_->ModalResult(), mrNone);
  });
  EXPECT_EQ(result, mrCancel);
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text, Lang_Text(txt::par_gen::Msg_EthConn_Device_Name));
  // The file is unchanged byte for byte.
  EXPECT_EQ(FileText(), stored);
}

// Five digits fit in the field, so 70000 can be typed and only check 29 refuses it. Deleting the
// last digit gives 7000, which passes, so one box is shown and the second OK closes.
TEST_F(ParGenWindowTest, AnMqttPortThatWouldWrapIsRefusedAsTyped) {
  plat::MessageBoxRecorder boxes;
  const int result = Show([&] {
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    TEdit* port = ClickInto("E_MQTT_Server_Port");
    SimKey(port->Handle(), VK_END);
    // Four backspaces delete the default 1883.
    for (int i = 0; i < 4; ++i) SimKey(port->Handle(), VK_BACK, 0, U'\b');
    SimType(port->Handle(), "70000");
    ASSERT_EQ(port->Text(), "70000");
    SimClick(form_->Btn_OK, 20, 10);
    EXPECT_EQ(form_->ModalResult(), mrNone);
    SimClick(port->Handle(), 5, 5);
    SimKey(port->Handle(), VK_END);
    SimKey(port->Handle(), VK_BACK, 0, U'\b');
    SimClick(form_->Btn_OK, 20, 10);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Error MQTT!! Server Port must be between 0 and 65535"}));
  EXPECT_NE(FileText().find("<MQTT_Server_Port>7000</MQTT_Server_Port>"), std::string::npos);
}

// Typing goes through the hex filter, which drops the blanks; SetText does not, so the check on OK
// must catch them.
TEST_F(ParGenWindowTest, AJoinEuiWithBlanksIsNeitherTypedNorSaved) {
  plat::MessageBoxRecorder boxes;
  const int result = Show([&] {
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    TEdit* eui = ClickInto("E_LoRa_JoinEUI");
    SimType(eui->Handle(), "00 11 22 33");
    EXPECT_EQ(eui->Text(), "00112233");
    // Pasted text passes no key filter: OK refuses it, naming the field.
    eui->SetText("00 11 22 33");
    SimClick(form_->Btn_OK, 20, 10);
    EXPECT_EQ(form_->ModalResult(), mrNone);
    eui->SetText("00112233");
    SimClick(form_->Btn_OK, 20, 10);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Error LoRa!! JoinEUI must hold at most 16 hexadecimal digits (0-9, A-F) and nothing else"}));
  EXPECT_NE(FileText().find("<LoRa_JoinEUI>00112233</LoRa_JoinEUI>"), std::string::npos);
}

// Lines copied from another program and pasted into a field of one line
// reach the field; OK refuses them, naming the field, and nothing is saved
// until the field holds one line.
TEST_F(ParGenWindowTest, APastedLineBreakInAFieldOfOneLineIsRefused) {
  // Ctrl+V puts the two lines into the field. OK refuses them, and the file stays absent, so
  // reading it gives an empty text.
  plat::MessageBoxRecorder boxes;
  const int result = Show([&] {
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    TEdit* id = ClickInto("E_MQTT_Client_ID");
    plat::SetClipboardText("gw\nnord\n");
    SimKey(id->Handle(), 'V', ssCtrl);
    SimClick(form_->Btn_OK, 20, 10);
    EXPECT_EQ(form_->ModalResult(), mrNone);
    EXPECT_EQ(FileText(), "");
    id->SetText("gw-nord");
    SimClick(form_->Btn_OK, 20, 10);
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{
                "Error!! Client ID must be one line, without tabs, line breaks or other control characters"}));
  EXPECT_NE(FileText().find("<MQTT_Client_ID>gw-nord</MQTT_Client_ID>"), std::string::npos);
}

// Twenty wheel notches down move the group; the next Show starts back at scroll position 0.
TEST_F(ParGenWindowTest, ReopensAtItsTop) {
  Show([&] {
    ProcessEvents();
    const TPoint inside = form_->CPG->ClientToScreen(TPoint{50, 50});
    const TPoint local = form_->CPG->ScreenToClient(inside);
    for (int i = 0; i < 20; ++i) SimWheel(form_->CPG, -120, local.X, local.Y);
    ProcessEvents();
    EXPECT_GT(form_->CPG->ScrollPosition(), 0);
    SimClick(form_->Btn_Cancel, 20, 10);
  });
  Show([&] {
    ProcessEvents();
    EXPECT_EQ(form_->CPG->ScrollPosition(), 0);
  });
}

// Each user change lays the panels out again at once, giving the same heights and tops as the
// layout checks.
TEST_F(ParGenWindowTest, OptionsReLayOutThePanels) {
  Show([&] {
    auto* band = C<TComboBox>("CB_LoRa_RF_Band");
    auto* rate = C<TComboBox>("CB_LoRa_DataRate");
    band->UserSelect(1);  // AU915
    EXPECT_EQ(rate->Items().Count(), 13);
    EXPECT_EQ(rate->Text(), "0  - LoRa: SF12/125kHz 250 [bit/s]");
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "51");
    EXPECT_TRUE(C<TComboBox>("CB_LoRa_FrequencySubBand")->Visible());
    EXPECT_EQ(PanelHeight("CP_LoRa"), 422);
    rate->UserSelect(7);
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "33");
    band->UserSelect(5);  // US915
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "11");
    band->UserSelect(0);
    EXPECT_EQ(PanelHeight("CP_LoRa"), 394);
    C<TComboBox>("CB_LoRa_Activation_Method")->UserSelect(1);
    EXPECT_EQ(PanelHeight("CP_LoRa"), 338);
    EXPECT_FALSE(C<TEdit>("E_LoRa_Device_Address")->Visible());
    EXPECT_EQ(form_->Panel("CP_MQTT")->Top(), 206 + 338);

    C<TCheckBox>("CB_MQTT_WillFlag")->Click();
    EXPECT_EQ(PanelHeight("CP_MQTT"), 404);
    EXPECT_EQ(C<TControl>("E_MQTT_Password")->Top(), 345);
    C<TCheckBox>("CB_MQTT_WillFlag")->Click();
    C<TCheckBox>("CB_MQTT_PublishTopicConnection")->Click();
    EXPECT_EQ(PanelHeight("CP_MQTT"), 376);

    C<TCheckBox>("CB_TLS_Enable")->Click();
    EXPECT_EQ(PanelHeight("CP_TLS"), 121);
    C<TCheckBox>("CB_TLS_En_Server_Auth")->Click();
    EXPECT_EQ(PanelHeight("CP_TLS"), 204);  // the certificate field shows several lines
    C<TCheckBox>("CB_TLS_En_Client_Auth")->Click();
    EXPECT_EQ(PanelHeight("CP_TLS"), 403);
    EXPECT_EQ(C<TControl>("L_TLS_Client_Cert_Key_Pass")->Top(), 349);

    C<TCheckBox>("CB_EthConn_En_DHCP_Cable")->Click();
    EXPECT_FALSE(C<TEdit>("E_Ethernet_IP1")->Enabled());
    EXPECT_FALSE(C<TCheckBox>("CB_Ethernet_En_GAT")->Enabled());
    C<TCheckBox>("CB_EthConn_En_DHCP_Cable")->Click();
    EXPECT_TRUE(C<TEdit>("E_Ethernet_GAT4")->Enabled());
  });
}

// The first, valid file gives the will-flag height (404) and the EU868 payload (51); the second
// file breaks off unclosed.
TEST_F(ParGenWindowTest, AnUnreadableFileShowsTheParserMessageAndTheDefaults) {
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(path_,
                                    "<Par_Gen><Eth_Conn_Device_Name>A</Eth_Conn_Device_Name>"
                                    "<MQTT_WillFlag>1</MQTT_WillFlag><LoRa_RF_Band>EU868</LoRa_RF_Band></Par_Gen>",
                                    err));
  Show([&] {
    EXPECT_EQ(C<TEdit>("E_EthConn_Device_Name")->Text(), "A");
    EXPECT_EQ(PanelHeight("CP_MQTT"), 404);
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "51");
  });
  ASSERT_TRUE(plat::WriteFileAtomic(path_, "<Par_Gen><Eth_Conn_Device_Name>B</Par_Gen>", err));
  // The answers go in order: OK for the parse error, No to the first request to replace the file
  // (the window stays open and the file is kept), Yes to the second.
  plat::MessageBoxRecorder boxes({mrOk, mrNo, mrYes});
  const int result = Show([&] {
    EXPECT_EQ(C<TEdit>("E_EthConn_Device_Name")->Text(), "");
    EXPECT_FALSE(C<TCheckBox>("CB_MQTT_WillFlag")->Checked());
    EXPECT_EQ(PanelHeight("CP_MQTT"), 292);
    EXPECT_EQ(C<TComboBox>("CB_LoRa_RF_Band")->Text(), "AS923");
    EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "230");
    // OK replaces the unread file only when the user agrees.
    C<TEdit>("E_NTP_Poll_Time")->SetText("5");
    form_->Btn_OK->Click();
    EXPECT_EQ(form_->ModalResult(), mrNone);
    EXPECT_EQ(FileText(), "<Par_Gen><Eth_Conn_Device_Name>B</Par_Gen>");
    form_->Btn_OK->Click();
  });
  EXPECT_EQ(result, mrOk);
  ASSERT_EQ(boxes.Calls.size(), 3u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_NE(boxes.Calls[0].Text.find("ParGen.xml"), std::string::npos) << boxes.Calls[0].Text;
  // Both confirmations show the path, a blank line and text 1106.
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(boxes.Calls[i].Type, mtConfirmation);
    EXPECT_EQ(boxes.Calls[i].Text, path_.string() + "\n\n" + Lang_Text(1106));
  }
  EXPECT_NE(FileText().find("<NTP_Poll_Time>5</NTP_Poll_Time>"), std::string::npos);
}

// For each kind of thing that can stand at the file's path, the window shows one error box naming
// it and shows the defaults.
TEST_F(ParGenWindowTest, WhatStandsInTheFilesPlaceIsNamedAsUnreadableAtOnce) {
  for (TNotAFile kind : kNotAFiles) {
    TNotAFileInPlace thing(path_, kind, plat::read_limit::ParGen);
    ASSERT_TRUE(thing.Made()) << Name(kind);
    plat::MessageBoxRecorder boxes;
    Show([&] { EXPECT_EQ(C<TEdit>("E_LoRa_Payload_Size")->Text(), "230") << Name(kind); });
    EXPECT_EQ(boxes.Calls.size(), 1u) << Name(kind);
    if (boxes.Calls.empty()) continue;
    EXPECT_EQ(boxes.Calls[0].Type, mtError) << Name(kind);
    EXPECT_EQ(boxes.Calls[0].Text, thing.Message()) << Name(kind);
  }
}

TEST_F(ParGenWindowTest, HexFilterAndDotJumps) {
  Show([&] {
    auto* eui = C<TEdit>("E_LoRa_JoinEUI");
    eui->SetFocus();
    // The filter drops "g", "-" and "."; "a" shows as "A".
    SimType(eui->Handle(), "g-.a1");
    EXPECT_EQ(eui->Text(), "A1");
    SimType(eui->Handle(), "0123456789abcdefF");
    // After "A1", 17 more characters are typed, but the field stops at 16.
    EXPECT_EQ(eui->Text().size(), 16u);

    auto* ip1 = C<TEdit>("E_Ethernet_IP1");
    ip1->SetText("");
    ip1->SetFocus();
    // The dot moves the focus to the next octet and does not go into the field.
    SimType(ip1->Handle(), "192.");
    EXPECT_EQ(ip1->Text(), "192");
    EXPECT_TRUE(C<TEdit>("E_Ethernet_IP2")->Focused());
    C<TEdit>("E_Ethernet_IP4")->SetFocus();
    SimType(C<TEdit>("E_Ethernet_IP4")->Handle(), ".");
    EXPECT_TRUE(C<TEdit>("E_Ethernet_SM1")->Focused());
    EXPECT_EQ(C<TEdit>("E_Ethernet_IP4")->Text(), "10");
    auto* last = C<TEdit>("E_EthConn_Sec_DNS_IP4");
    last->SetFocus();
    // At the end of the chain the dot is swallowed and the focus stays.
    SimType(last->Handle(), ".");
    EXPECT_TRUE(last->Focused());
    EXPECT_EQ(last->Text(), "4");
  });
}

TEST_F(ParGenWindowTest, DotJumpSelectsTheNextOctetSoTypingReplacesIt) {
  Show([&] {
    auto* dns = C<TCheckBox>("CB_EthConn_Enable_DNS");
    // The box is clicked only if it is off, so the test holds whichever default the window starts
    // with.
    if (!dns->Checked()) SimClick(dns->Handle(), 5, 5);
    ASSERT_TRUE(dns->Checked());
    const char* octets[] = {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2", "E_EthConn_Pri_DNS_IP3",
                            "E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"};
    for (const char* o : octets) C<TEdit>(o)->SetText("8");
    auto* first = C<TEdit>(octets[0]);
    first->SetFocus();
    first->SelectAll();
    // Each dot selects the whole next octet, so the next digit replaces its "8"; the fourth dot
    // crosses into the secondary DNS.
    SimType(first->Handle(), "1.1.1.1.9");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(C<TEdit>(octets[i])->Text(), "1") << octets[i];
    EXPECT_EQ(C<TEdit>(octets[4])->Text(), "9");  // on into the secondary DNS
  });
}

// Set_Lang rereads labels, buttons and hints. The numbered panel captions keep their text even
// though text 2906 changed, and the band selection is kept.
TEST_F(ParGenWindowTest, LanguageChangeKeepsPanelCaptionsAndSelections) {
  Show([&] {
    C<TComboBox>("CB_LoRa_RF_Band")->UserSelect(2);
    Lang_Texts[2907] = "Nome dispositivo";
    Lang_Texts[2906] = "Connessione Ethernet";
    Lang_Texts[402] = "Conferma";
    form_->Set_Lang();
    EXPECT_EQ(C<TControl>("L_EthConn_Device_Name")->Caption(), "Nome dispositivo");
    EXPECT_EQ(form_->Btn_OK->Caption(), "Conferma");
    EXPECT_EQ(form_->Panel("CP_Ethernet_Connection")->Caption(), "1. Ethernet Connection");
    EXPECT_EQ(C<TComboBox>("CB_LoRa_RF_Band")->Text(), "EU868");
    EXPECT_EQ(C<TControl>("E_EthConn_Device_Name")->Hint(), Lang_Texts[2908]);
    EXPECT_EQ(C<TControl>("E_Ethernet_GAT1")->Hint(), "Gateway byte 1");
  });
}

TEST_F(ParGenWindowTest, WidthStaysFixedAndTheWheelScrollsOnlyOverTheGroup) {
  Show([&] {
    // The client width is held at 460, while the height follows the request.
    form_->SetClientWidth(600);
    form_->SetClientHeight(300);
    ProcessEvents();
    EXPECT_EQ(form_->ClientWidth(), 460);
    EXPECT_EQ(form_->ClientHeight(), 300);

    bool handled = false;
    const TPoint inside = form_->CPG->ClientToScreen(TPoint{50, 50});
    // Over the group, the wheel is handled and scrolls down for -120 and back up for 120.
    form_->FormMouseWheel(form_.get(), 0, -120, inside, handled);
    EXPECT_TRUE(handled);
    EXPECT_GT(form_->CPG->ScrollPosition(), 0);
    const int down = form_->CPG->ScrollPosition();
    form_->FormMouseWheel(form_.get(), 0, 120, inside, handled);
    EXPECT_LT(form_->CPG->ScrollPosition(), down);

    const TPoint title = form_->P_Title->ClientToScreen(TPoint{5, 5});
    // Over the title panel the wheel is not handled.
    form_->FormMouseWheel(form_.get(), 0, -120, title, handled);
    EXPECT_FALSE(handled);
  });
}

}  // namespace

namespace {

// Cancel after a change asks whether to discard it; answered Yes, the window closes with mrCancel
// and writes no file.
TEST_F(ParGenWindowTest, CancelClosesWithoutWriting) {
  // The change is given up once the user agrees.
  plat::MessageBoxRecorder boxes({mrYes});
  const int result = Show([&] {
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    EXPECT_EQ(form_->Btn_Cancel->Caption(), "Cancel");
    EXPECT_EQ(form_->Btn_OK->Left(), 218);
    EXPECT_EQ(form_->Btn_Cancel->Left(), 336);
    form_->Btn_Cancel->Click();
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Lang_Text(txt::table_rows::Ask_Discard_Changes)});
  EXPECT_FALSE(std::filesystem::exists(path_));
}

}  // namespace

namespace {

std::string FocusedName() {
  TControl* c = FocusedControl();
  // "(none)" stands for no focused control.
  return c ? c->Name : "(none)";
}

// Turns the wheel over the panels until c is in view, as a user scrolls to it.
void ScrollTo(TFParGen& form, TControl* c) {
  // At most 200 notches: wheel up while c is above the group's visible area, down while it reaches
  // below it, and stop once it fits; if it never fits, the loop simply ends.
  for (int i = 0; i < 200; ++i) {
    const int top = c->ClientToScreen(TPoint{0, 0}).Y - form.CPG->ClientToScreen(TPoint{0, 0}).Y;
    if (top >= 0 && top + c->Height() <= form.CPG->ClientHeight()) return;
    SimWheel(form.CPG, top < 0 ? 120 : -120, 50, 50);
  }
}

// Tab from the window's first field until the focus comes back to it.
std::vector<std::string> TabRound(TForm& form, TShiftState shift = 0) {
  // The round starts with the focused field and stops when Tab brings the focus back to it, or
  // after 200 presses.
  std::vector<std::string> seen{FocusedName()};
  for (int i = 0; i < 200; ++i) {
    SimKey(&form, VK_TAB, shift, U'\t');
    if (FocusedName() == seen.front()) break;
    seen.push_back(FocusedName());
  }
  return seen;
}

TEST_F(ParGenWindowTest, TabWalksThePanelsInTheirOrderThenOkAndCancel) {
  Show([&] {
    SimActivate(form_.get());
    ProcessEvents();
    // A window opened for the first time starts at its first field.
    EXPECT_EQ(FocusedName(), "E_EthConn_Device_Name");
    // Hidden fields (the OTAA key, the will rows, the TLS sub-boxes) and the disabled Wi-Fi DHCP
    // box are skipped; the read-only payload field is in the round.
    const std::vector<std::string> forward = TabRound(*form_);
    const std::vector<std::string> expected = {
        "E_EthConn_Device_Name", "CB_EthConn_En_DHCP_Cable", "CB_EthConn_Enable_DNS",  // Wi-Fi DHCP is disabled
        "E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2", "E_EthConn_Pri_DNS_IP3", "E_EthConn_Pri_DNS_IP4",
        "E_EthConn_Sec_DNS_IP1", "E_EthConn_Sec_DNS_IP2", "E_EthConn_Sec_DNS_IP3", "E_EthConn_Sec_DNS_IP4",
        "CB_LoRa_RF_Band", "CB_LoRa_Network_Type", "CB_LoRa_Adaptive_DataRate", "CB_LoRa_DataRate",
        "CB_LoRa_Transmission_Type", "E_LoRa_Payload_Size", "E_LoRa_JoinEUI", "CB_LoRa_Activation_Method",
        "E_LoRa_Device_Address", "E_LoRa_Network_Session_Key", "E_LoRa_Application_Session_Key",
        "CB_LoRa_FPort", "E_LoRa_LNCHECK",
        "E_MQTT_Server", "E_MQTT_Server_Port", "E_MQTT_Client_ID", "E_MQTT_Keep_Alive",
        "CB_MQTT_Clean_Session", "CB_MQTT_WillFlag", "CB_MQTT_PublishTopicConnection", "E_MQTT_Username",
        "E_MQTT_Password",
        "E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4", "E_Ethernet_SM1",
        "E_Ethernet_SM2", "E_Ethernet_SM3", "E_Ethernet_SM4", "CB_Ethernet_En_GAT", "E_Ethernet_GAT1",
        "E_Ethernet_GAT2", "E_Ethernet_GAT3", "E_Ethernet_GAT4",
        "CB_TLS_Enable",
        "E_NTP_Server_URL", "E_NTP_Poll_Time",
        "Btn_OK", "Btn_Cancel"};
    EXPECT_EQ(forward, expected);

    // Shift+Tab walks the same round backwards.
    std::vector<std::string> backward = TabRound(*form_, ssShift);
    // The first entry is the common start, so reversing the rest turns the backward round into the
    // forward order.
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(backward, expected);

    // The field the focus reaches is scrolled into view.
    C<TEdit>("E_NTP_Poll_Time")->SetFocus();
    SimKey(form_.get(), VK_TAB, ssShift, U'\t');
    EXPECT_EQ(FocusedName(), "E_NTP_Server_URL");
    EXPECT_GT(form_->CPG->ScrollPosition(), 0);
  });
}

// Tab leaves the password and the multi-line TLS fields rather than typing a tab into them;
// Shift+Tab comes back to the same field, and the text stays "pw".
TEST_F(ParGenWindowTest, TabLeavesThePasswordAndTheTlsFieldsAndNothingOfItIsStored) {
  const int result = Show([&] {
    SimActivate(form_.get());
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    for (const char* box : {"CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth"}) {
      ScrollTo(*form_, C<TControl>(box));
      SimClick(C<TCheckBox>(box), 5, 5);
    }
    ASSERT_TRUE(C<TControl>("E_TLS_Client_Cert_Key")->Visible());

    const std::vector<std::pair<const char*, const char*>> walk = {
        {"E_MQTT_Password", "E_Ethernet_IP1"},
        {"E_TLS_Server_Cert", "CB_TLS_En_Client_Auth"},
        {"E_TLS_Client_Cert", "E_TLS_Client_Cert_Key"},
        {"E_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key_Pass"},
        {"E_TLS_Client_Cert_Key_Pass", "E_NTP_Server_URL"}};
    for (const auto& [field, next] : walk) {
      TControl* c = C<TControl>(field);
      ScrollTo(*form_, c);
      SimClick(c, 5, 5);
      ASSERT_EQ(FocusedName(), field);
      SimType(c, "pw");
      SimKey(form_.get(), VK_TAB, 0, U'\t');
      EXPECT_EQ(FocusedName(), next) << field;
      SimKey(form_.get(), VK_TAB, ssShift, U'\t');
      EXPECT_EQ(FocusedName(), field);
      SimKey(form_.get(), VK_TAB, 0, U'\t');
      EXPECT_EQ(c->Text(), "pw") << field;
    }
    SimClick(form_->Btn_OK, 5, 5);
  });
  EXPECT_EQ(result, mrOk);
  const std::string text = FileText();
  EXPECT_NE(text.find("<MQTT_Password>pw</MQTT_Password>"), std::string::npos);
  EXPECT_NE(text.find("<TLS_Server_Auth_Certificate>pw</TLS_Server_Auth_Certificate>"), std::string::npos);
  EXPECT_NE(text.find("<TLS_Client_Auth_Key>pw</TLS_Client_Auth_Key>"), std::string::npos);
  // No tab was stored in front of any "pw".
  EXPECT_EQ(text.find('\t' + std::string("pw")), std::string::npos);
}

}  // namespace

namespace {

// Whether the control shows any text: some pixel of its inside differs from its background.
bool ShowsInk(TControl* c) {
  TBitmap bmp;
  SimGrab(c, bmp);
  // The background is sampled at x = 3 on the middle row; inside a 3-pixel margin, any pixel that
  // differs from it counts as ink.
  const TColor background = bmp.Pixel(3, bmp.Height() / 2);
  for (int x = 3; x < bmp.Width() - 3; ++x)
    for (int y = 3; y < bmp.Height() - 3; ++y)
      if (bmp.Pixel(x, y) != background) return true;
  return false;
}

// A certificate pasted into its field shows from its first line (not the
// empty last one), several lines at once, and the rest scrolls; typing goes
// in where the caret shows, at the start. Stored once, as pasted.
TEST_F(ParGenWindowTest, APastedCertificateShowsItsStartAndScrolls) {
  // Fourteen lines, each ending in CR LF, so the pasted text ends with an empty line.
  std::string cert = "-----BEGIN CERTIFICATE-----\r\n";
  for (int i = 0; i < 12; ++i) cert += "MIIBszCCAVmgAwIBAgIUXYZ" + std::to_string(i) + "\r\n";
  cert += "-----END CERTIFICATE-----\r\n";
  Show([&] {
    SimActivate(form_.get());
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    for (const char* box : {"CB_TLS_Enable", "CB_TLS_En_Server_Auth"}) {
      ScrollTo(*form_, C<TControl>(box));
      SimClick(C<TCheckBox>(box), 5, 5);
    }
    TControl* c = C<TControl>("E_TLS_Server_Cert");
    ScrollTo(*form_, c);
    SimClick(c, 5, 5);
    TBitmap empty;
    SimGrab(c, empty);
    plat::SetClipboardText(cert);
    SimKey(c, 'V', ssCtrl);
    EXPECT_EQ(c->Text(), cert);
    TBitmap measure(1, 1);
    measure.Canvas().Font = c->EffectiveFont();
    // The field is at least four text lines tall.
    EXPECT_GE(c->Height(), 4 * measure.Canvas().TextHeight("Mg"));
    // The first line's band shows text.
    TBitmap shot;
    SimGrab(c, shot);
    const int line = measure.Canvas().TextHeight("Mg");
    int ink = 0;
    // The first line's band is compared with the grab taken before the paste; more than 10 changed
    // pixels means the first line is drawn at the top.
    for (int y = 2; y < 2 + line; ++y)
      for (int x = 2; x < shot.Width() / 2; ++x) ink += shot.Pixel(x, y) != empty.Pixel(x, y);
    EXPECT_GT(ink, 10);
    auto* area = static_cast<QAbstractScrollArea*>(c->Handle());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    // After the paste the caret is at the start, so "Z" goes in front; the backspace removes it
    // again before OK.
    SimType(c, "Z");
    EXPECT_EQ(c->Text(), "Z" + cert);
    SimKey(c, VK_BACK, 0, U'\b');
    SimClick(form_->Btn_OK, 5, 5);
    ASSERT_EQ(form_->ModalResult(), mrOk);
  });
  const std::string text = FileText();
  const size_t begin = text.find("<TLS_Server_Auth_Certificate>-----BEGIN CERTIFICATE-----");
  EXPECT_NE(begin, std::string::npos) << text;
  // Searching from 40 characters past the start skips the first marker; a second "BEGIN
  // CERTIFICATE" would mean the certificate was stored twice.
  EXPECT_EQ(text.find("BEGIN CERTIFICATE", begin + 40), std::string::npos) << text;
}

TEST_F(ParGenWindowTest, TlsFieldsShowTheirStoredTextFromTheFirstLineWhenOpenedAgain) {
  const std::string longLine = "-----BEGIN CERTIFICATE-----MIIBszCCAVmgAwIBAgIUXYZ";
  Show([&] {
    SimActivate(form_.get());
    C<TEdit>("E_NTP_Poll_Time")->SetText("0");
    for (const char* box : {"CB_TLS_Enable", "CB_TLS_En_Server_Auth", "CB_TLS_En_Client_Auth"}) {
      ScrollTo(*form_, C<TControl>(box));
      SimClick(C<TCheckBox>(box), 5, 5);
    }
    for (const char* field : {"E_TLS_Server_Cert", "E_TLS_Client_Cert", "E_TLS_Client_Cert_Key"}) {
      TControl* c = C<TControl>(field);
      ScrollTo(*form_, c);
      SimClick(c, 5, 5);
      SimType(c, longLine);
      // Enter starts a second line, which the field stores with CR LF.
      SimKey(c, VK_RETURN, 0, U'\r');
      SimType(c, "L2");
    }
    SimClick(form_->Btn_OK, 5, 5);
    ASSERT_EQ(form_->ModalResult(), mrOk);
  });
  EXPECT_NE(FileText().find("<TLS_Server_Auth_Certificate>" + longLine), std::string::npos) << FileText();

  Show([&] {
    SimActivate(form_.get());
    for (const char* field : {"E_TLS_Server_Cert", "E_TLS_Client_Cert", "E_TLS_Client_Cert_Key"}) {
      TControl* c = C<TControl>(field);
      ASSERT_TRUE(c->Visible()) << field;
      ScrollTo(*form_, c);
      // The reopened fields hold the stored text and draw ink, so they show from the first line.
      EXPECT_EQ(c->Text(), longLine + "\r\nL2") << field;
      EXPECT_TRUE(ShowsInk(c)) << field;
    }
    // Typing goes where the caret shows: at the start of the first line.
    TControl* server = C<TControl>("E_TLS_Server_Cert");
    server->SetFocus();
    SimType(server, "Z");
    EXPECT_EQ(server->Text(), "Z" + longLine + "\r\nL2");
  });
}

}  // namespace
