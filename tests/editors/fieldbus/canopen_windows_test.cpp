// The CANopen PDO, SDO client and SDO server tables: their files, their
// checks (each as a table of cases) and the windows driven by real clicks
// and keys.
#include "editors/fieldbus/canopen_windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/text_table.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/temp_dir.h"

namespace {

using Row = std::vector<std::string>;  // cells from column 1 on
using Rows = std::vector<Row>;

class Canopen : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_Dir = dir.path().string();
    Set_Project_Files();
  }
  void TearDown() override { Reset_Globals(); }
  void Write(int file, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(App_State.Project_File_Paths[size_t(file)], text, err)) << err;
  }
  std::string Read(int file) {
    std::string text, err;
    return plat::ReadFileBytes(App_State.Project_File_Paths[size_t(file)], text, err) ? text : "(none)";
  }
  // Shows the window modally, runs `act`, and closes with Cancel unless the
  // window set its own result.
  static int Show(TForm& f, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    return f.ShowModal();
  }
  static void Fill(TExColumnGrid* g, const Rows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) g->SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
  }
  // Shows the window's content, puts the rows in and checks: "" when it
  // passes, else the message.
  static std::string Check(TCanopenTableWindow& w, const Rows& first, const Rows& second = {}) {
    w.FormShow(nullptr);
    Fill(w.sga, first);
    Fill(w.sgb, second);
    plat::MessageBoxRecorder boxes;
    const bool ok = w.Controllo_dati();
    EXPECT_EQ(ok, boxes.Calls.empty());
    return ok ? "" : boxes.Texts().front();
  }
  static void Click(TExColumnGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  static std::string Hint(TTableEditorWindow& w, TExColumnGrid* g, int row, int col) {
    std::string hint = "old";
    w.GridHint(g, row, col, hint);
    return hint;
  }

  TempDir dir;
};

const char* const kPdoFile =
    "<PDO_CANopen>\n"
    "  <Receive_PDO>\n"
    "    <row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1499\" Address_B3=\"x\" "
    "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" "
    "Mnemonic=\" speed \" />\n"
    "    <row COB-ID=\"385\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"65535\" Mnemonic=\"\" />\n"
    "  </Receive_PDO>\n"
    "  <Transmit_PDO>\n"
    "    <row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"2\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"Y\" "
    "Mnemonic=\"out\" />\n"
    "    <row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"3\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"0\" On_Change=\"\" "
    "Mnemonic=\"\" />\n"
    "  </Transmit_PDO>\n"
    "</PDO_CANopen>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

TEST_F(Canopen, PdoFileRoundTripsByteForByteWithTheWindowsTexts) {
  Write(kFile_PDO_CANopen, kPdoFile);
  TFSet_PDO_Access f;
  f.DoCreate();
  EXPECT_EQ(Show(f,
                 [&] {
                   EXPECT_EQ(f.Caption(), "Set PDO Access");
                   EXPECT_EQ(f.L_SW_Desc->Caption(), "Set PDO Access");
                   EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
                   EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the CANopen PDOs List");
                   EXPECT_EQ(f.Btn_PasteRow->Caption(), "Paste Row");
                   EXPECT_EQ(f.TS_Receive_PDO->Caption(), "Receive PDO");
                   EXPECT_EQ(f.TS_Transmit_PDO->Caption(), "Transmit PDO");
                   EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_Receive_PDO);
                   EXPECT_EQ(f.ClientWidth(), 798);
                   EXPECT_EQ(f.sga->RowCount(), 31);
                   EXPECT_EQ(f.sgb->ColCount(), 14);
                   EXPECT_EQ(f.sga->Cells(11, 0), "TimeOut");
                   EXPECT_EQ(f.sgb->Cells(12, 0), "On Change");
                   EXPECT_EQ(f.sga->Cells(0, 30), "30");
                   EXPECT_EQ(f.sga->Cells(12, 1), " speed ");
                   EXPECT_EQ(f.sgb->Cells(12, 1), "Y");
                   EXPECT_EQ(Hint(f, f.sga, 0, 3), "Insert the position of array where put the byte 1 of CANopen PDO frame");
                   EXPECT_EQ(Hint(f, f.sgb, 0, 12),
                             "Enable or Disable the possibility to send the CANopen PDO Frame if a Data Byte changes");
                   EXPECT_EQ(Hint(f, f.sga, 1, 3), "");
                   SimClick(f.Btn_OK, 5, 5);
                 }),
            mrOk);
  EXPECT_EQ(Read(kFile_PDO_CANopen), kPdoFile);
}

TEST_F(Canopen, PdoCheckReportsTheFirstFailureReceiveTableFirst) {
  TFSet_PDO_Access f;
  f.DoCreate();
  const Row rx = {"0x181", "1", "0", "", "", "", "", "", "", "", "0"};
  const Row tx = {"0x181", "1", "0", "", "", "", "", "", "", "", "0"};
  const auto with = [](Row r, size_t col, const std::string& v) {
    r[col - 1] = v;
    return r;
  };
  const std::pair<Rows, const char*> receive[] = {
      {{rx, with(rx, 1, "385")}, ""},
      {{with(rx, 1, "0x800")}, "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
      {{rx, with(rx, 2, "9")}, "Error row 2!! [Receive PDO] Dimension must be between 1 and 8"},
      {{with(rx, 2, "0")}, "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
      {{{"1", "2", "0", "1499", "abc", "", "", "", "", "", "0"}}, ""},
      {{{"1", "2", "0", "1500", "abc", "", "", "", "", "", "0"}},
       "Error row 1!! [Receive PDO] Address Byte2 must be between 0 and 1499"},
      {{{"1", "8", "0", "0", "0", "0", "0", "0", "0", "", "0"}},
       "Error row 1!! [Receive PDO] Address Byte8 must be between 0 and 1499"},
      {{with(rx, 11, "65535")}, ""},
      {{with(rx, 11, "65536")}, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
      {{with(rx, 11, "")}, "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
      // Rows after the first empty COB-ID are not examined.
      {{rx, with(rx, 1, " "), with(rx, 2, "99")}, ""},
  };
  for (const auto& [rows, message] : receive) EXPECT_EQ(Check(f, rows), message) << rows.back()[0];
  const std::pair<Row, const char*> transmit[] = {
      {with(tx, 1, "0x800"), "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
      {with(tx, 2, ""), "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
      {with(tx, 3, "1500"), "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 1499"},
      {with(tx, 11, "100000000"), ""},
      {with(tx, 11, "100000001"), "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
      {with(tx, 11, ""), "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
  };
  for (const auto& [row, message] : transmit) EXPECT_EQ(Check(f, {}, {row}), message) << row[0];
  EXPECT_EQ(Check(f, {rx, rx, with(rx, 11, "x")}, {with(tx, 1, "0x800")}),
            "Error row 3!! [Receive PDO] TimeOut must be between 0 and 65535");
}

TEST_F(Canopen, PdoWithoutFileSavesTheRootTheCommentAndTwoEmptySections) {
  TFSet_PDO_Access f;
  f.DoCreate();
  EXPECT_EQ(Show(f, [&] { SimClick(f.Btn_OK, 5, 5); }), mrOk);
  EXPECT_EQ(Read(kFile_PDO_CANopen),
            "<PDO_CANopen>\n  <Receive_PDO />\n  <Transmit_PDO />\n</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n");
}
