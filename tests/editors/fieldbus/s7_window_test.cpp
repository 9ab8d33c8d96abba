// The S7 access tables: the file, the rules of the check in their order, and
// the ten PLC connections the check counts over both tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/s7_window.h"
#include "platform/core/files.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/fieldbus/project_test.h"

namespace {

class S7Tables : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    f.DoCreate();
  }
  // Read rows go in as table 0 and write rows as table 1. The write table defaults to no rows, so
  // a read-only case fills nothing in it.
  std::string Check(const Rows& read, const Rows& write = {}) { return Check_Tables(f, {read, write}); }
  // The S7 protocol file's text as it now stands on disk, compared with kFile after OK has saved.
  static std::string Read() { return ProjectTest::Read(kFile_S7_Protocol); }

  // One window per test, built in SetUp; every Check refills and checks this same window.
  TFS7_Protocol_Set_Access f;
};

// A passing read row for the PLC at `address`:`port`, its cells from Enable
// to Start Bit.
std::vector<std::string> R(const std::string& address, const std::string& port = "102") {
  // The fifteen cells are, in order: Enable, address, port, type, rack 0, slot 1, Int, DB, block
  // 1, area, address 0, bit 0, poll time 1000, position 0, start bit 0. Each lies inside the range
  // its rule in TheRulesInTheirOrder accepts.
  return {"Y", address, port, "S71200", "0", "1", "Int", "DB", "1", "Inputs (I)", "0", "0", "1000", "0", "0"};
}
// The same for the write table (On Change and On CMD before Position).
std::vector<std::string> W(const std::string& address, const std::string& port = "102") {
  // Poll time is "0" here, which the write table accepts and the read table refuses. On Change and
  // On CMD are both "N".
  return {"Y",          address, port, "S71200", "0", "1", "Int", "DB", "1",
          "Inputs (I)", "0",     "0",  "0",      "N", "N", "0",   "0"};
}
// Works on a copy. `col` is the 1-based grid column, as in Check_Tables and the s7 column
// constants, so With(R(a), 1, "N") sets Enable at index 0.
std::vector<std::string> With(std::vector<std::string> row, int col, const std::string& text) {
  row[size_t(col - 1)] = text;
  return row;
}
Rows Ten_PLCs() {
  Rows rows;
  for (int i = 1; i <= 10; ++i) rows.push_back(R("10.0.0." + std::to_string(i)));
  return rows;
}

// The round trip must write this back unchanged. It holds a mnemonic with blanks, a disabled read
// row with empty and out-of-range cells, a write row at its upper bounds (rack 3, slot 31, block
// 65535, bit 7), and the trailing comment line.
const char* const kFile =
    "<S7_Protocol>\n"
    "  <S7_Protocol_Read>\n"
    "    <row Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S71500\" Rack=\"0\" "
    "Slot=\"1\" "
    "Data_Type=\"Real\" Data_Identifier=\"DB\" DB_Number=\"12\" PLC_Area=\"Inputs (I)\" PLC_Add=\"4\" "
    "PLC_Bit=\"0\" "
    "PollTime=\"500\" Position=\"1499\" Bit=\"0\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\" tank level \" />\n"
    "    <row Enable=\"N\" PLC_Address=\"x\" PLC_Port=\"\" PLC_Type=\"\" Rack=\"9\" Slot=\"\" Data_Type=\"\" "
    "Data_Identifier=\"\" DB_Number=\"\" PLC_Area=\"\" PLC_Add=\"\" PLC_Bit=\"\" PollTime=\"\" Position=\"\" "
    "Bit=\"\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\" />\n"
    "  </S7_Protocol_Read>\n"
    "  <S7_Protocol_Write>\n"
    "    <row Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"3\" "
    "Slot=\"31\" "
    "Data_Type=\"Bit\" Data_Identifier=\"OB\" DB_Number=\"65535\" PLC_Area=\"Flags (M) (Merker)\" "
    "PLC_Add=\"0\" "
    "PLC_Bit=\"7\" PollTime=\"0\" OnChange=\"Y\" OnCMD=\"Y\" Position=\"0\" Bit=\"7\" Swap=\"N\" "
    "SwapWord=\"Y\" "
    "Mnemonic=\"pump\" />\n"
    "  </S7_Protocol_Write>\n"
    "</S7_Protocol>\n"
    "<!--SW_VERSION = 1.001-->\n";

}  // namespace

// The hook runs while the window is modal. ShowModal's mrOk comes from the OK click, not from the
// hook's mrCancel return.
TEST_F(S7Tables, TheFileRoundTripsByteForByte) {
  Write(kFile_S7_Protocol, kFile);
  plat::ModalFormHook hook([&](TForm&) {
    EXPECT_EQ(f.Caption(), "S7comm Access");
    // Loading keeps the blanks around the mnemonic.
    EXPECT_EQ(f.ECG_S7_Read->Cells(s7rMnemonic, 1), " tank level ");
    // Row 0 of each grid holds the column titles.
    EXPECT_EQ(f.ECG_S7_Write->Cells(s7Rack, 0), "Rack");
    EXPECT_EQ(f.ECG_S7_Write->Cells(s7wOnCMD, 0), "On CMD");
    EXPECT_EQ(f.ECG_S7_Read->Cells(s7DB_Number, 0), "DB Number");
    // The Position pick list has 1500 items and ends at "1499", the same bounds as the Position
    // rule.
    EXPECT_EQ(f.ECG_S7_Write->Columns()[s7wPosition]->ComboItems.back(), "1499");
    EXPECT_EQ(f.ECG_S7_Read->Columns()[s7rPosition]->ComboItems.size(), 1500u);
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_S7_Read);
    EXPECT_EQ(f.TS_S7_Write->Caption(), "S7comm Write");
    f.Btn_OK->Click();
    return mrCancel;
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  // OK saved even though the disabled row has rack 9, because disabled rows are not checked.
  EXPECT_EQ(Read(), kFile);
}

TEST_F(S7Tables, TheEleventhConnectionIsRefused) {
  // The message names the grid row (11) and the table, followed by the rule text.
  const std::string readFull = "Error row 11!! [S7comm Read] Device support 10 connection";
  Rows rows = Ten_PLCs();
  EXPECT_EQ(Check(rows), "");
  rows.push_back(R("10.0.0.11"));
  EXPECT_EQ(Check(rows), readFull);
  // A write row for one of the ten uses its slot; a new PLC has none left.
  EXPECT_EQ(Check(Ten_PLCs(), {W("10.0.0.1"), W("10.0.0.10")}), "");
  // The second write row is the eleventh distinct connection, so row 2 is reported.
  EXPECT_EQ(Check(Ten_PLCs(), {W("10.0.0.1"), W("10.0.0.11")}),
            "Error row 2!! [S7comm Write] Device support 10 connection");
  // Another port is another connection.
  EXPECT_EQ(Check(Ten_PLCs(), {W("10.0.0.1", "103")}),
            "Error row 1!! [S7comm Write] Device support 10 connection");
  // The same PLC written with leading zeros is the same address.
  EXPECT_EQ(Check(Ten_PLCs(), {W("10.0.0.010")}), "");
  // Disabled rows and rows after the first empty address do not count.
  rows = Ten_PLCs();
  // This eleventh address is disabled, so it takes no slot.
  rows.push_back(With(R("10.0.0.11"), 1, "N"));
  // Only an exact "Y" counts: a lowercase "y" row takes no slot, so twelve rows still make ten
  // connections.
  rows.push_back(With(R("10.0.0.12"), 1, "y"));
  EXPECT_EQ(Check(rows), "");
  rows.push_back({"Y", " "});
  rows.push_back(R("10.0.0.13"));
  EXPECT_EQ(Check(rows), "");
  // The slots are taken in order, never freed during one check.
  EXPECT_EQ(f.array_ip_Port.size(), 10u);
  EXPECT_EQ(f.array_ip_Port[9].IP4, 10);
  EXPECT_EQ(f.array_ip_Port[9].Port, 102);
  EXPECT_EQ(f.Check_IP_Port(10, 0, 0, 3, 102), 2);
  EXPECT_EQ(f.Check_IP_Port(10, 0, 0, 3, 103), -1);
  // Each check starts with free slots.
  f.array_ip_Port.clear();
  // The grids still hold the last twelve-row table, so a direct check after the clear refills
  // exactly ten slots.
  EXPECT_TRUE(f.Controllo_dati());
  EXPECT_EQ(f.array_ip_Port.size(), 10u);
}

TEST_F(S7Tables, TheRulesInTheirOrder) {
  // Each message starts with the row and table prefix. Only the first failing rule of a row is
  // reported.
  const std::string read = "Error row 1!! [S7comm Read] ", write = "Error row 1!! [S7comm Write] ";
  const std::string badAddress = "PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
  struct Case {
    std::vector<std::string> row;
    bool inWrite;
    std::string message;
  };
  // Base rows that pass in either table; each case below changes one or two cells of them.
  const std::vector<std::string> r = R("192.168.1.125"), w = W("192.168.1.125");
  const Case cases[] = {
      {r, false, ""},
      {w, true, ""},
      {R("0.0.0.0", "0"), false, ""},
      {R("1.2.3"), false, read + badAddress},
      {R("1.2.3.4.5"), false, read + badAddress},
      {R("1.2.3.4 "), false, read + badAddress},
      {W("1.2.3.256"), true, write + badAddress},
      // The address comes before the port.
      {R("1.2.3", "x"), false, read + badAddress},
      {R("1.2.3.4", "65536"), false, read + "PLC Port must be between 0 and 65535"},
      {W("1.2.3.4", ""), true, write + "PLC Port must be between 0 and 65535"},
      {With(r, s7PLC_Type, "  "), false, read + "PLC Type cannot be empty"},
      {With(r, s7Rack, "4"), false, read + "Rack must be between 0 and 3"},
      {With(w, s7Rack, "4"), true, write + "Rack must be between 0 and 3"},
      {With(r, s7Slot, "32"), false, read + "Slot must be between 0 and 31"},
      {With(w, s7Slot, "32"), true, write + "Slot must be between 0 and 31"},
      {With(r, s7Data_Type, ""), false, read + "Data Type cannot be empty"},
      {With(w, s7Data_Identifier, " "), true, write + "Data Identifier cannot be empty"},
      // Whatever the block kind, the number must fit.
      {With(With(r, s7Data_Identifier, "OB"), s7DB_Number, "70000"), false,
       read + "DB Number must be between 0 and 65535"},
      {With(w, s7PLC_Area, ""), true, write + "PLC Area cannot be empty"},
      {With(r, s7PLC_Add, "65536"), false, read + "PLC Address must be between 0 and 65535"},
      {With(w, s7PLC_Bit, ""), true, write + "PLC Bit cannot be empty"},
      {With(r, s7PollTime, "0"), false, read + "Poll Time must be between 1 and 100000000"},
      {With(w, s7PollTime, "0"), true, ""},
      {With(w, s7PollTime, "100000001"), true, write + "Poll Time must be between 0 and 100000000"},
      {With(With(r, s7Data_Type, "DInt"), s7rPosition, "1499"), false, ""},
      {With(r, s7rPosition, "1500"), false, read + "Position must be between 0 and 1499"},
      {With(w, s7wPosition, ""), true, write + "Position must be between 0 and 1499"},
      {With(r, s7rBit, " "), false, read + "Start Bit cannot be empty"},
      {With(w, s7wBit, ""), true, write + "Start Bit cannot be empty"},
      // A disabled row is not tested.
      {With(With(r, s7Rack, "9"), s7Enable, "N"), false, ""},
  };
  // Each case is checked alone. The failure output shows the row's address and rack cells.
  for (const Case& c : cases)
    EXPECT_EQ(c.inWrite ? Check({}, {c.row}) : Check({c.row}), c.message) << c.row[1] << " " << c.row[4];
}

// The read row has no Enable, Rack or Slot attributes. The write row lacks OnCMD, and the row
// after it has only an address.
TEST_F(S7Tables, RackAndSlotDefaultToZeroAndOtherMissingAttributesStopTheLoad) {
  Write(kFile_S7_Protocol,
        "<x><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\" PLC_Port=\"102\" PLC_Type=\"S7300\" "
        "Data_Type=\"Int\" "
        "Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" PLC_Bit=\"0\" "
        "PollTime=\"1\" "
        "Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/></S7_Protocol_Read>"
        "<S7_Protocol_Write><row Enable=\"N\" PLC_Address=\"1.2.3.5\" PLC_Port=\"102\" PLC_Type=\"S7300\" "
        "Data_Type=\"Int\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" PLC_Add=\"0\" "
        "PLC_Bit=\"0\" "
        "PollTime=\"1\" OnChange=\"N\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"\"/>"
        "<row PLC_Address=\"9.9.9.9\"/></S7_Protocol_Write></x>");
  plat::MessageBoxRecorder boxes;
  f.Do_Copy = {false, true};
  f.FormShow(nullptr);
  EXPECT_TRUE(f.Do_Copy_In_Write());
  // A missing Enable loads as "Y".
  EXPECT_EQ(f.ECG_S7_Read->Cells(s7Enable, 1), "Y");
  EXPECT_EQ(f.ECG_S7_Read->Cells(s7Rack, 1), "0");
  EXPECT_EQ(f.ECG_S7_Read->Cells(s7Slot, 1), "0");
  // The write row without OnCMD stops the load at it.
  EXPECT_EQ(f.ECG_S7_Write->Cells(s7PollTime, 1), "1");
  // Cells up to On Change are loaded; Position after the missing OnCMD stays empty.
  EXPECT_EQ(f.ECG_S7_Write->Cells(s7wOnChange, 1), "N");
  EXPECT_EQ(f.ECG_S7_Write->Cells(s7wPosition, 1), "");
  // The row after the stopping one is never loaded.
  EXPECT_EQ(f.ECG_S7_Write->Cells(s7PLC_Address, 2), "");
  // The stop raises one error box and sets Load_Incomplete.
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_TRUE(f.Load_Incomplete);
}

TEST_F(S7Tables, ButtonsAndHints) {
  // The recorded boxes answer No to the first question and Yes to the second.
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_S7_Read;
    g->SetCells(s7PLC_Address, 1, "1.1.1.1");
    g->SetCells(s7PLC_Address, 2, "2.2.2.2");
    const TRect cell = g->CellRect(s7PLC_Address, 2);
    // Clicking the middle of row 2's address cell selects row 2 for Delete.
    SimClick(g, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    // No keeps row 2; Yes clears it.
    SimClick(f.Btn_DelRow, 5, 5);  // No
    EXPECT_EQ(g->Cells(s7PLC_Address, 2), "2.2.2.2");
    SimClick(f.Btn_DelRow, 5, 5);  // Yes
    EXPECT_EQ(g->Cells(s7PLC_Address, 2), "");
    g->SetCells(s7Enable, 2, "N");
    // Insert puts a new row, enabled, at the selected row 2 and pushes the disabled row down to 3.
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(g->Cells(s7Enable, 2), "Y");
    EXPECT_EQ(g->Cells(s7Enable, 3), "N");
    return mrCancel;
  });
  f.ShowModal();
  // Both delete questions name row 2, since No left the selection there.
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Are you sure to delete the Row number 2",
                                                     "Are you sure to delete the Row number 2"}));
  // The buttons and the read table show hints, the write table does not.
  EXPECT_TRUE(f.Btn_OK->ShowHint());
  EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the S7comm Set Access List");
  EXPECT_TRUE(f.ECG_S7_Read->ShowHint());
  EXPECT_FALSE(f.ECG_S7_Write->ShowHint());
  std::string hint;
  // Asks for the hint of a title cell (row 0) in the given column; the text comes back through
  // `hint`.
  f.GridHint(f.ECG_S7_Read, 0, s7Slot, hint);
  EXPECT_EQ(hint, "Insert the Slot number (0..31)");
  f.GridHint(f.ECG_S7_Write, 0, s7wOnCMD, hint);
  EXPECT_EQ(hint, "Enable or Disable the Possibility to Send the Write S7 Request when Arrive a Commnad");
  // The write table has its own hint list of twenty entries, even though that grid shows no hints.
  EXPECT_EQ(f.Hint_S7_Set_Access_Write().size(), 20u);
  EXPECT_EQ(f.ClientWidth(), 1350);
}
