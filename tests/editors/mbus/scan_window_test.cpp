// The scan and decode window used as a person uses it, against a stand-in
// gateway on a loopback address: the buttons pressed, the device list and
// its colours, the result trees, the wireless meter grid, the save with its
// questions and dialogs, and closing during a scan.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "editors/mbus/mbus_network.h"
#include "editors/mbus/mbus_scan_dialogs.h"
#include "editors/mbus/mbus_scan_window.h"
#include "platform/ui/application.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"
#include "services/texts/text_ids.h"
#include "tests/editors/mbus/mbus_gateway.h"
#include "tests/editors/mbus/mbus_test_support.h"
#include "tests/editors/mbus/scan_tree_probe.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

// Three records: 8-bit volume, 16-bit energy and 32-bit volume.
const std::vector<uint8_t> kThreeRecords = {0x01, 0x13, 0x2A, 0x02, 0x06, 0x34, 0x12,
                                            0x04, 0x13, 0x78, 0x56, 0x34, 0x12};

// A wired gateway: slave 5 answers with three records, every other address
// with a single E5 that is no telegram (so the scan need not wait).
std::string WiredGateway(const std::string& r) {
  if (const std::string text = GatewayText(r); !text.empty()) return text;
  if (r.size() == 5 && r[0] == 0x10 && (uint8_t(r[1]) & 0x4F) == 0x4B && uint8_t(r[2]) == 5)
    return Rsp_Ud(5, kThreeRecords, false);
  if (r.size() == 17 && uint8_t(r[6]) == 0x52) return "NO_SLAVE\n\r";
  return "\xE5";
}

void TypeInto(TEdit* e, const std::string& text) {
  SimClick(e, 5, 5);
  e->SelectAll();
  SimType(e, text);
}

void Press(TControl* c) {
  ASSERT_TRUE(c->Visible());
  SimClick(c, c->Width() / 2, c->Height() / 2);
}

// Whether the rectangle of the picture holds a pixel of about that colour.
bool HasColour(const TBitmap& bmp, const TRect& r, int red, int green, int blue) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const TColor c = bmp.Canvas().Pixel(x, y);
      if (c == clNone) continue;
      if (std::abs(int(GetRValue(c)) - red) < 60 && std::abs(int(GetGValue(c)) - green) < 60 &&
          std::abs(int(GetBValue(c)) - blue) < 60)
        return true;
    }
  return false;
}

class ScanWindow : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    Clear_MBus_Slave_List();
    Clear_WMBus_Slave_List();
    NewWindow();
  }
  // A window as the program creates it, its scan made quick for the test.
  void NewWindow() {
    f.reset();
    f = std::make_unique<TFScanDecode>();
    f->DoCreate();
    f->XML_Code_Dev = 18;
    f->FileName_MBus = Path();
    f->TR_ScanDecode->Sleep = [](int) {};
    f->TR_ScanDecode->Step_Interval = 0;
    f->TR_ScanDecode->Local_Address = "127.0.0.1";
  }
  void TearDown() override {
    f.reset();
    Clear_MBus_Slave_List();
    Clear_WMBus_Slave_List();
    ProjectWindowTest::TearDown();
  }
  std::string Path() const { return App_State.Project_File_Paths[kFile_M_Bus]; }
  // The gateway's address, as the general parameters give it.
  void GatewayAt(const std::string& address) {
    std::string xml = "<ParGen>";
    size_t from = 0;
    for (int i = 1; i <= 4; ++i) {
      const size_t dot = address.find('.', from);
      xml += "<Ethernet_IP" + std::to_string(i) + ">" + address.substr(from, dot - from) + "</Ethernet_IP" +
             std::to_string(i) + ">";
      from = dot + 1;
    }
    Write(kFile_ParGen, xml + "</ParGen>");
  }
  // Shows the window; `act` runs in it, `dialog` answers the dialogs it opens.
  int Show(const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm& form) {
      ProcessEvents();
      if (&form == f.get()) {
        act();
        return int(mrCancel);
      }
      return dialog ? dialog(form) : int(mrCancel);
    });
    return f->ShowModal();
  }
  // The scan ended and the window's timer looked at it.
  void ScanEnded() {
    ASSERT_TRUE(WaitUntil([&] { return !f->TR_ScanDecode->InScan(); }));
    timers.Advance(1000);
  }
  plat::FakeTimers timers;
  std::unique_ptr<TFScanDecode> f;
  std::function<int(TForm&)> dialog;
};

TEST_F(ScanWindow, SettingsAreLaidOutByFormTypeAndTheAddressEditsPassTheFocusOnADot) {
  // Without general parameters the address stays as it was.
  Show([&] {
    EXPECT_EQ(f->ClientHeight(), 523);
    EXPECT_EQ(f->E_IP1->Text() + "." + f->E_IP2->Text() + "." + f->E_IP3->Text() + "." + f->E_IP4->Text(),
              "192.168.2.205");
    EXPECT_EQ(f->L_ScanBy->Top(), 11);
    EXPECT_EQ(f->CB_ScanBy->Top(), 8);
    EXPECT_EQ(f->L_HardwareType->Top(), 43);
    EXPECT_EQ(f->L_IP->Top(), 67);
    EXPECT_EQ(f->L_IP->Left(), 32);
    EXPECT_EQ(f->E_IP2->Left(), 242);
    EXPECT_EQ(f->L_IP_Dot3->Left(), 369);
    EXPECT_FALSE(f->E_Port->Visible());
    EXPECT_EQ(f->L_MBus_ParGen->Top(), 99);
    EXPECT_EQ(f->L_MBus_ParGen->Left(), 16);
    EXPECT_EQ(f->CB_Opt_Enable_Remote_Scan->Top(), 99 + 224);
    EXPECT_EQ(f->E_Opt_Cut_After->Text(), "3");
    EXPECT_EQ(f->CB_Opt_Use_Fix_C_Field_Value->Text(), "0x5X");
    EXPECT_FALSE(f->CB_wMBus_Mode->Visible());

    // A dot moves on to the next part and is not typed; in the last part it is dropped.
    SimClick(f->E_IP1, 5, 5);
    f->E_IP1->SelectAll();
    SimType(f->E_IP1, "10.20.30.40.");
    EXPECT_EQ(f->E_IP1->Text(), "10");
    EXPECT_EQ(f->E_IP2->Text(), "20");
    EXPECT_EQ(f->E_IP3->Text(), "30");
    EXPECT_EQ(f->E_IP4->Text().substr(f->E_IP4->Text().size() - 2), "40");
    EXPECT_EQ(f->E_IP4->Text().find('.'), std::string::npos);
    EXPECT_EQ(f->ActiveControl(), f->E_IP4);
  });

  // The scan method offered: a wireless scan has the port row and its own block.
  GatewayAt("10.1.2.3");
  f->XML_Code_Dev = 6;  // reads the BACnet address: none there, the edits keep theirs
  f->Form_Type = 1;
  Show([&] {
    EXPECT_EQ(f->ClientHeight(), 571);
    EXPECT_EQ(f->E_IP1->Text(), "10");
    EXPECT_EQ(f->L_ScanMethod->Top(), 11);
    EXPECT_EQ(f->L_ScanBy->Top(), 43);
    EXPECT_EQ(f->L_HardwareType->Top(), 75);
    EXPECT_EQ(f->L_MBus_ParGen->Top(), 75 + 24 + 32);
    f->CB_ScanMethod->UserSelect(1);
    EXPECT_FALSE(f->L_ScanBy->Visible());
    EXPECT_EQ(f->L_HardwareType->Top(), 43);
    EXPECT_EQ(f->L_Port->Top(), 91);
    EXPECT_EQ(f->E_Port->Text(), "502");
    EXPECT_FALSE(f->E_Port->ReadOnly());
    EXPECT_EQ(f->L_MBus_ParGen->Top(), 123);
    EXPECT_EQ(f->L_wMBus_Mode->Top(), 155);
    EXPECT_EQ(f->CB_wMBus_Radio_Channel->Items().Count(), 9);
    EXPECT_EQ(f->CB_Opt_Enable_Remote_Scan->Top(), 123 + 136);
    EXPECT_FALSE(f->CB_Opt_App_Reset->Visible());
  });

  // Damaged general parameters: the error is reported and the address kept.
  Write(kFile_ParGen, "<ParGen><Ethernet_IP1>7</Eth");
  f->XML_Code_Dev = 18;
  plat::MessageBoxRecorder boxes;
  Show([&] { EXPECT_EQ(f->E_IP1->Text(), "10"); });
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_FALSE(boxes.Calls[0].Text.empty());
}

// The settings are made at the first showing with the texts the window had
// when it was created: a language change does not re-text this window.
TEST_F(ScanWindow, SettingsMadeAtTheFirstShowingKeepTheTextsOfCreation) {
  namespace ids = txt::scan_decode;
  const std::string scanBy = Lang_Text(ids::L_ScanBy), wired = Lang_Text(ids::Method_Wired);
  Lang_Texts[ids::L_ScanBy] = "Suche nach";
  Lang_Texts[ids::Method_Wired] = "Draht";
  Show([&] {
    EXPECT_EQ(f->L_ScanBy->Caption(), scanBy);
    EXPECT_EQ(f->CB_ScanMethod->Text(), wired);
    EXPECT_EQ(f->CB_HardwareType->Text(), "Ethernet");
  });
}

TEST_F(ScanWindow, WiredScanListsTheAddressesInColourAndShowsTheSlaveWithItsRecords) {
  GatewayAt("127.0.0.60");
  Gateway gateway(WiredGateway, "127.0.0.60");
  Show([&] {
    // Idle: the settings, Start alone, the hardware fixed on Ethernet.
    EXPECT_EQ(f->Caption(), "Scan & Decode");
    EXPECT_EQ(f->E_IP1->Text() + "." + f->E_IP2->Text() + "." + f->E_IP3->Text() + "." + f->E_IP4->Text(),
              "127.0.0.60");
    EXPECT_FALSE(f->CB_ScanMethod->Visible());
    EXPECT_FALSE(f->CB_HardwareType->Enabled());
    EXPECT_EQ(f->CB_HardwareType->Text(), "Ethernet");
    EXPECT_FALSE(f->Btn_StopScan->Visible());
    EXPECT_FALSE(f->P_TreeView->Visible());
    EXPECT_EQ(f->CB_MBus_Baud->Text(), "2400");
    EXPECT_EQ(f->CB_MBus_Parity->Text(), "EVEN");

    Press(f->Btn_StartScan);
    EXPECT_TRUE(f->Btn_StopScan->Visible());
    EXPECT_TRUE(f->Btn_AbortScan->Visible());
    EXPECT_FALSE(f->Btn_StartScan->Visible());
    EXPECT_TRUE(f->LB_AvailableDevice->Visible());
    EXPECT_EQ(f->L_ScanProgress->Caption(), "Scan in Progress...");
    ASSERT_TRUE(WaitUntil([&] { return !f->TR_ScanDecode->InScan(); }));

    TStrings& lines = f->LB_AvailableDevice->Items();
    ASSERT_EQ(lines.Count(), 251);
    EXPECT_EQ(lines.Get(0), "ID = 0\t[NOT FOUND]");
    EXPECT_EQ(lines.Get(5), "ID = 5\t");
    EXPECT_EQ(lines.Get(250), "ID = 250\t[NOT FOUND]");
    // The found address in blue, the silent ones in red.
    f->LB_AvailableDevice->SetTopIndex(4);
    ProcessEvents();
    TBitmap picture;
    f->LB_AvailableDevice->PaintTo(picture);
    const TRect found = f->LB_AvailableDevice->ItemRect(5), silent = f->LB_AvailableDevice->ItemRect(6);
    EXPECT_TRUE(HasColour(picture, found, 0, 0, 255));
    EXPECT_FALSE(HasColour(picture, found, 255, 0, 0));
    EXPECT_TRUE(HasColour(picture, silent, 255, 0, 0));
    EXPECT_FALSE(HasColour(picture, silent, 0, 0, 255));

    timers.Advance(1000);
    EXPECT_EQ(f->L_ScanProgress->Caption(), "Number of Slaves");
    EXPECT_EQ(f->L_Num_Slave->Caption(), "1");
    EXPECT_FALSE(f->LB_AvailableDevice->Visible());
    EXPECT_TRUE(Tree_Shown(f->VST));
    EXPECT_TRUE(f->Btn_NewScan->Visible());
    EXPECT_TRUE(f->Btn_SaveConf->Visible());
    EXPECT_TRUE(f->Btn_SaveConfManual->Visible());
    EXPECT_FALSE(f->CB_HardwareType->Enabled());

    const TTreeProbe tree = Probe_Tree(f->VST);
    const V& texts = tree.Texts;
    ASSERT_EQ(texts.size(), 1u + 3u + 36u);
    EXPECT_EQ(texts[0].rfind("Primary Address = 5 - Secondary Address = 12345678 - Manufacturer = ", 0), 0u)
        << texts[0];
    EXPECT_EQ(texts[1].rfind("Value = 0.042 - Type = ", 0), 0u) << texts[1];
    EXPECT_EQ(texts[1].substr(texts[1].size() - 9), " (U0S0T0)");
    const V details(texts.begin() + 2, texts.begin() + 14);
    EXPECT_EQ(details[0], "Storage Number = 0");
    EXPECT_EQ(details[1], "Tariff = 0");
    EXPECT_EQ(details[2], "Unit = 0");
    EXPECT_EQ(details[7], "DIF = $01");
    EXPECT_EQ(details[8], "VIF = $13");
    EXPECT_EQ(details[11], "DATA = $2A");
    // Slave and records with a checked box, the detail lines without one.
    EXPECT_EQ(tree.Levels, (std::vector<int>{1, 3, 36}));
    EXPECT_EQ(tree.Checked, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(tree.WithBox, (std::vector<int>{1, 3, 0}));

    // New Scan: the results go, the settings come back.
    Press(f->Btn_NewScan);
    EXPECT_EQ(MBus_Slave_Count(), 0u);
    EXPECT_TRUE(Probe_Tree(f->VST).Texts.empty());
    EXPECT_TRUE(f->Btn_StartScan->Visible());
    EXPECT_FALSE(f->P_TreeView->Visible());
  });
}

TEST_F(ScanWindow, SavingAsksWhatTheFileAndTheVariantNeedAndWritesTheCheckedItems) {
  GatewayAt("127.0.0.61");
  Gateway gateway(WiredGateway, "127.0.0.61");
  plat::MessageBoxRecorder boxes({mrOk, mrYes, mrOk, mrNo, mrOk}, mrCancel);
  std::vector<std::string> dialogs;
  Show([&] {
    Press(f->Btn_StartScan);
    ScanEnded();
    // Plain check boxes: a click on a record's box leaves the slave checked,
    // and one on the slave's box leaves its records as they are.
    TSlave_MBus* slave = MBus_Slave(0);
    ASSERT_NE(slave, nullptr);
    Click_Check_Box(f->VST, slave->List_Var[1]->Node);
    EXPECT_FALSE(Item_Checked(f->VST, slave->List_Var[1]->Node));
    EXPECT_TRUE(Item_Checked(f->VST, slave->Node));
    Click_Check_Box(f->VST, slave->Node);
    EXPECT_FALSE(Item_Checked(f->VST, slave->Node));
    EXPECT_TRUE(Item_Checked(f->VST, slave->List_Var[0]->Node));
    EXPECT_FALSE(Item_Checked(f->VST, slave->List_Var[1]->Node));
    Click_Check_Box(f->VST, slave->Node);
    EXPECT_TRUE(Item_Checked(f->VST, slave->Node));

    Press(f->Btn_SaveConf);  // no file yet: no question, a new file from register 1
    ASSERT_TRUE(std::filesystem::exists(Path()));
    TNodoList nodes;
    std::string err;
    ASSERT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->Enable, 1);
    ASSERT_EQ(nodes[0]->Var_List.size(), 3u);
    EXPECT_TRUE(nodes[0]->Var_List[0]->Enable);
    EXPECT_FALSE(nodes[0]->Var_List[1]->Enable);
    EXPECT_EQ(nodes[0]->Var_List[0]->PositionData, 1);

    Press(f->Btn_SaveConf);  // Yes: appended (variant 18 asks no register)
    nodes.clear();
    ASSERT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    EXPECT_EQ(nodes.size(), 2u);
    Press(f->Btn_SaveConf);  // No: a new file
    nodes.clear();
    ASSERT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    EXPECT_EQ(nodes.size(), 1u);
    EXPECT_TRUE(dialogs.empty());

    // Variant 9 appending asks the start register; its Cancel writes nothing.
    f->XML_Code_Dev = 9;
    const std::string before = Read(Path());
    boxes.Answers = {mrYes, mrYes, mrOk};
    dialog = [&](TForm& d) {
      dialogs.push_back(d.Caption());
      return int(mrCancel);
    };
    Press(f->Btn_SaveConf);
    EXPECT_EQ(Read(Path()), before);
    // With a register typed and OK it appends from there.
    dialog = [&](TForm& d) {
      dialogs.push_back(d.Caption());
      auto* start = dynamic_cast<TFScanModbusStart*>(&d);
      if (!start) return int(mrCancel);
      start->E_StartModAdd->SetCaption("100");
      start->Btn_OKClick(nullptr);
      return int(start->ModalResult());
    };
    Press(f->Btn_SaveConf);
    nodes.clear();
    ASSERT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1]->Var_List[0]->PositionData, 100);

    // Per-node mode fills its dialog with one row per slave; Cancel writes nothing.
    boxes.Answers = {mrNo};
    TExColumnGrid* rows = nullptr;
    dialog = [&](TForm& d) {
      dialogs.push_back(d.Caption());
      if (auto* perNode = dynamic_cast<TFModbusStartAdd_SD*>(&d)) rows = perNode->sga;
      return int(mrCancel);
    };
    const std::string kept = Read(Path());
    Press(f->Btn_SaveConfManual);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->Cells(0, 1), "5 - 12345678");
    EXPECT_EQ(rows->Cells(1, 1), "1");
    EXPECT_EQ(Read(Path()), kept);
  });
  const std::string saved =
      "Configuration saved! To do a new Scan press \"New Scan\" button otherwise press top-right \"X\" to "
      "close the "
      "page";
  const std::string ask = "File XML already exists. Do you want to add to this file?";
  EXPECT_EQ(boxes.Texts(), (V{saved, ask, saved, ask, saved, ask, ask, saved, ask}));
  EXPECT_EQ(dialogs, (V{"Start Modbus Register", "Start Modbus Register", "Modbus Start Address"}));
}

TEST_F(ScanWindow, SecondaryScanFramesItsListAndAMissingAnalyzerReturnsToTheSettings) {
  GatewayAt("127.0.0.62");
  {
    Gateway gateway(WiredGateway, "127.0.0.62");
    Show([&] {
      f->CB_ScanBy->UserSelect(1);
      Press(f->Btn_StartScan);
      ASSERT_TRUE(WaitUntil([&] { return !f->TR_ScanDecode->InScan(); }));
      EXPECT_EQ(f->LB_AvailableDevice->Items().Get(0), "Start Scan By Secondary Address");
      EXPECT_EQ(f->LB_AvailableDevice->Items().Get(f->LB_AvailableDevice->Items().Count() - 1),
                "Finish Scan By Secondary Address");
      timers.Advance(1000);

      // The cyclic test (a menu entry no control offers): every scan that
      // does not find 30 slaves is counted, and the next one starts.
      f->Ciclic1->OnClick(f->Ciclic1);
      EXPECT_TRUE(f->TR_ScanDecode->InScan());
      ScanEnded();
      EXPECT_EQ(f->Label1->Caption(), "1");
      EXPECT_TRUE(f->TR_ScanDecode->InScan());
      Press(f->Btn_AbortScan);
      ScanEnded();
      EXPECT_EQ(f->Label1->Caption(), "2");
    });
  }
  NewWindow();  // the cyclic test never ends
  Gateway silent([](const std::string&) { return std::string("?"); }, "127.0.0.62");
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Press(f->Btn_StartScan);
    f->Select_Scan();  // a second start while the first runs
    ScanEnded();
    EXPECT_TRUE(f->Btn_StartScan->Visible());
    EXPECT_FALSE(f->P_TreeView->Visible());
  });
  EXPECT_EQ(boxes.Texts(), (V{"Another Scan Operation in Progress. Try again when finish",
                              "Error! Device Analyzer not found"}));
}

TEST_F(ScanWindow, WirelessScanListsEveryMeterHeardAndTakesTheKeyOfAnEncryptedOne) {
  GatewayAt("127.0.0.64");
  // The engine listens on the wireless port of 127.0.0.1, the gateway on the
  // same port of its own address.
  plat::UdpSocket probe;
  ASSERT_EQ(probe.Bind("127.0.0.1", 0), 0);
  const int port = probe.LocalPort();
  probe.Close();
  Gateway gateway(
      [](const std::string& r) -> std::string {
        for (size_t c : {5u, 7u, 10u})
          if (r == Gateway_Commands[c]) return Gateway_Commands[c + 1];
        if (r == "+++" || r.rfind("AT", 0) == 0) return "OK\r";
        return "";
      },
      "127.0.0.64", port);
  auto frame = [](const std::string& hex) {
    std::string bytes;
    for (uint8_t b : Hex(hex)) bytes += char(b);
    return bytes;
  };
  const std::string readable =
      frame("15 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 2F 00 50");
  const std::string encrypted = frame("14 44 43 04 11 11 11 11 01 07 7A 2A 00 00 05 04 13 E8 03 00 00 00 50");
  f->Form_Type = 1;
  plat::MessageBoxRecorder boxes;
  V dialogs;
  Show([&] {
    ASSERT_TRUE(f->CB_ScanMethod->Visible());
    f->CB_ScanMethod->UserSelect(1);
    EXPECT_FALSE(f->CB_ScanBy->Visible());
    EXPECT_FALSE(f->CB_MBus_Baud->Visible());
    EXPECT_TRUE(f->CB_wMBus_Mode->Visible());
    ASSERT_TRUE(f->E_Port->Visible());
    EXPECT_EQ(f->E_Port->Text(), "10001");  // variant 18
    for (const char* bad : {"70000", "-5", "abc"}) {
      TypeInto(f->E_Port, bad);
      Press(f->Btn_StartScan);
      EXPECT_TRUE(f->Btn_StartScan->Visible()) << bad;
    }
    TypeInto(f->E_Port, std::to_string(port));
    Press(f->Btn_StartScan);
    EXPECT_TRUE(f->P_View_Wireless->Visible());
    EXPECT_TRUE(f->Btn_StopScan->Visible());
    ASSERT_TRUE(WaitUntil([&] { return bool(f->TR_ScanDecode->Wireless_Receive_Message); }));
    // No meter yet: a click on the empty row shows nothing.
    Click(f->ESG_Wireless, 1, 1);
    EXPECT_TRUE(Probe_Tree(f->VST_Wireless).Texts.empty());

    gateway.Send("127.0.0.1", port, readable);
    gateway.Send("127.0.0.1", port, encrypted);
    gateway.Send("127.0.0.1", port, readable);  // heard again: its row is written again
    TExStringGrid* g = f->ESG_Wireless;
    ASSERT_TRUE(
        WaitUntil([&] { return g->RowCount() == 3 && g->Cells(0, 2) == "2" && WMBus_Slave_Count() == 2; }));
    EXPECT_EQ(g->Cells(0, 1), "1");
    EXPECT_EQ(g->Cells(2, 1), "0x44");
    EXPECT_EQ(g->Cells(3, 1).substr(3), "(0443)");
    EXPECT_EQ(g->Cells(4, 1), "12345678");
    EXPECT_EQ(g->Cells(5, 1), "1 (01)");
    EXPECT_EQ(g->Cells(6, 1), "7 (07)");
    EXPECT_EQ(g->Cells(8, 1), "12345678");
    EXPECT_EQ(g->Cells(8, 2), "11111111");
    int image = -1;
    EXPECT_TRUE(g->GetImageIdx(12, 1, image));
    EXPECT_EQ(image, 1);
    EXPECT_TRUE(g->GetImageIdx(12, 2, image));
    EXPECT_EQ(image, 0);
    for (int c = 1; c <= 12; ++c) {
      EXPECT_EQ(g->GetCellProperties(c, 1)->BrushColor(), TColor(0xA8FFA8)) << c;
      EXPECT_EQ(g->GetCellProperties(c, 2)->BrushColor(), TColor(0xB9BBFF)) << c;
    }
    EXPECT_FALSE(g->HasCellProperties(0, 1) && g->GetCellProperties(0, 1)->BrushColor() != clNone);

    // A click shows the meter with its records (the second an idle filler)
    // and each record's twelve lines.
    Click(g, 3, 1);
    const TTreeProbe tree = Probe_Tree(f->VST_Wireless);
    ASSERT_EQ(tree.Texts.size(), 1u + 2u + 24u);
    EXPECT_EQ(tree.Texts[14], "Idle Filler");
    EXPECT_EQ(tree.WithBox, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(tree.Texts[0], "Manufacturer = " + WMBus_Slave(0)->ALA_Manu_str +
                                 " - Address = 12345678 - Version = 1 - Device Type = 7 - ");
    EXPECT_EQ(tree.Texts[1].rfind("Value = 1 - Type = ", 0), 0u) << tree.Texts[1];
    EXPECT_EQ(tree.Texts[10], "VIF = $13");
    EXPECT_EQ(tree.Checked, (std::vector<int>{1, 2, 0}));
    Click_Check_Box(f->VST_Wireless, WMBus_Slave(0)->Node);
    EXPECT_FALSE(WMBus_Slave(0)->Enable);
    EXPECT_TRUE(WMBus_Slave(0)->List_Var[0]->Enable);
    Click_Check_Box(f->VST_Wireless, WMBus_Slave(0)->List_Var[0]->Node);
    EXPECT_FALSE(WMBus_Slave(0)->List_Var[0]->Enable);

    // A double click asks the key of an encrypted meter only.
    dialog = [&](TForm& d) {
      dialogs.push_back(d.Name);
      auto* key = dynamic_cast<TFInsertKeyWireless*>(&d);
      if (!key) return int(mrCancel);
      TypeInto(key->E_Key, "00112233445566778899aabbccddeeff");
      Press(key->Btn_OK);
      return int(key->ModalResult());
    };
    const TRect readableRow = g->CellRect(4, 1), encryptedRow = g->CellRect(4, 2);
    const TRect header = g->CellRect(4, 0);
    SimDblClick(g, (header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2);
    SimDblClick(g, (readableRow.Left + readableRow.Right) / 2, (readableRow.Top + readableRow.Bottom) / 2);
    EXPECT_TRUE(dialogs.empty());
    SimDblClick(g, (encryptedRow.Left + encryptedRow.Right) / 2,
                (encryptedRow.Top + encryptedRow.Bottom) / 2);
    EXPECT_EQ(dialogs, V{"FInsertKeyWireless"});
    TSlave_wMBus* meter = WMBus_Slave(1);
    ASSERT_TRUE(meter->Enable_Key);
    EXPECT_EQ(meter->Key[0], 0x00);
    EXPECT_EQ(meter->Key[10], 0xAA);
    EXPECT_EQ(meter->Key[15], 0xFF);
    const auto downloaded = [&] {
      const V r = gateway.Requests();
      return std::find(r.begin(), r.end(), "ATO\r") != r.end() &&
             std::find(r.begin(), r.end(), "ATS470=0\r") != r.end() && r.back() == "ATO\r";
    };
    ASSERT_TRUE(WaitUntil(downloaded));

    Press(f->Btn_StopScan);
    ScanEnded();
    EXPECT_TRUE(f->Btn_NewScan->Visible());
    EXPECT_TRUE(f->Btn_SaveConf->Visible());
    EXPECT_TRUE(f->P_View_Wireless->Visible());

    // The save writes the unchecked meter disabled.
    Press(f->Btn_SaveConf);
    TNodoList nodes;
    std::string err;
    ASSERT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->Enable, 0);
    ASSERT_EQ(nodes[0]->Var_List.size(), 1u);  // the idle filler is no value
    EXPECT_FALSE(nodes[0]->Var_List[0]->Enable);
    EXPECT_EQ(nodes[1]->Enable, 1);
  });
  V expected(3, "Port must be between 0 and 65535");
  expected.push_back(
      "Configuration saved! To do a new Scan press \"New Scan\" button otherwise press top-right \"X\" to "
      "close the "
      "page");
  EXPECT_EQ(boxes.Texts(), expected);
  EXPECT_EQ(gateway.Requests().back(), Gateway_Commands[10]);
}

TEST_F(ScanWindow, ClosingDuringAScanTakesTheGatewayOutOfAnalyzerModeAndFreesTheTransport) {
  GatewayAt("127.0.0.63");
  // The gateway's slaves never answer: the scan would run for minutes.
  Gateway gateway(
      [](const std::string& r) {
        if (const std::string text = GatewayText(r); !text.empty()) return text;
        return std::string();
      },
      "127.0.0.63");
  f->TR_ScanDecode->Sleep = nullptr;
  Show([&] {
    Press(f->Btn_StartScan);
    ASSERT_TRUE(WaitUntil([&] { return f->LB_AvailableDevice->Items().Count() > 0; }));
  });
  EXPECT_FALSE(f->TR_ScanDecode->InScan());
  EXPECT_FALSE(f->TR_ScanDecode->UDP_Server_Active());
  const V requests = gateway.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.back(), Gateway_Commands[2]);

  // The next showing starts idle, and a scan starts again.
  Show([&] {
    EXPECT_TRUE(f->Btn_StartScan->Visible());
    Press(f->Btn_StartScan);
    EXPECT_TRUE(f->TR_ScanDecode->InScan());
  });
  EXPECT_FALSE(f->TR_ScanDecode->InScan());
  EXPECT_EQ(gateway.Requests().back(), Gateway_Commands[2]);
}

}  // namespace
