// The Modbus master access tables, serial and TCP: their files, the rules of
// the check with the quantity and extent limits, the address rules of the
// TCP twin, the topic index each writes, and the tables under keys and mouse.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/modbus_bacnet/modbus_master_window.h"
#include "editors/modbus_bacnet/modbus_tcp_master_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/fieldbus/project_test.h"
#include "tests/support/program_windows.h"

namespace {

// Builds on ProjectTest. The tests use its Write, Read and Show helpers, and it creates the serial
// window m and the TCP window t before each test so either can be shown or driven directly.
class ModbusMaster : public ProjectTest {
 protected:
  void SetUp() override {
    ProjectTest::SetUp();
    m.DoCreate();
    t.DoCreate();
  }
  // Fills from grid row 1 and column 1 on, leaving the header row 0 and the numbering column 0
  // alone. Cells not named keep their text.
  static void Put(TExColumnGrid* g, const Rows& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c) g->SetCells(int(c) + 1, int(r) + 1, rows[r][c]);
  }
  // Check_Tables is given the read and write rows as one pair. The tests expect its result to be
  // the first error text, or empty when both tables pass.
  static std::string Check(TModbusAccessWindow& w, const Rows& read, const Rows& write = {}) {
    return Check_Tables(w, {read, write});
  }

  TFSetAccess m;
  TFModbus_TCP_Master_Set_Access t;
};

// The four data types as the Type column spells them. The check also accepts other case and
// spacing, as " coil STATUS  " shows below.
const std::string kIS = "Input Status", kCS = "Coil Status", kHR = "Holding Register", kIR = "Input Register";

// A read row of the serial table: Enable, Slave ID, Type, Address, NPoint,
// Poll Time, Max Error, Position, Start Bit.
std::vector<std::string> R(const std::string& type, const std::string& npoint, const std::string& position,
                           const std::string& bit = "0", const std::string& poll = "1000") {
  // Slave 1, address 0 and max error 0 are valid, so a read row fails only on the field a case
  // varies.
  return {"Y", "1", type, "0", npoint, poll, "0", position, bit};
}
// A write row: Enable, Slave ID, Type, Address, NPoint, Poll Time, On Change,
// On CMD, Max Error, Position, Start Bit.
std::vector<std::string> W(const std::string& type, const std::string& npoint, const std::string& position,
                           const std::string& bit = "0", const std::string& poll = "1000") {
  // On Change and On CMD are "N" and max error 0, so a write row fails only on the field a case
  // varies.
  return {"Y", "1", type, "0", npoint, poll, "N", "N", "0", position, bit};
}

// Holds odd values ("y", " 7 ", "x", blanks, a blank Mnemonic of two spaces) and a trailing
// version comment. A load followed by a save must reproduce all of them unchanged.
const char* const kModbusFile =
    "<EtherNetIP_to_Modbus>\n"
    "  <Modbus_Read>\n"
    "    <row Enable=\"Y\" Slave_ID=\"1\" Type=\"Input Status\" Address=\"0\" NPoint=\"8\" PollTime=\"1000\" "
    "MaxError=\"0\" Position=\"1499\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" Index_Topic=\"\" "
    "Mnemonic=\"inputs\" />\n"
    "    <row Enable=\"y\" Slave_ID=\" 7 \" Type=\"\" Address=\"x\" NPoint=\"\" PollTime=\"\" MaxError=\"\" "
    "Position=\"\" Bit=\"\" Swap=\"Y\" SwapWord=\"Y\" Index_Topic=\"\" Mnemonic=\"  \" />\n"
    "  </Modbus_Read>\n"
    "  <Modbus_Write>\n"
    "    <row Enable=\"Y\" Slave_ID=\"247\" Type=\"Holding Register\" Address=\"65535\" NPoint=\"123\" "
    "PollTime=\"0\" OnChange=\"Y\" OnCMD=\"N\" MaxError=\"100000000\" Position=\"0\" Bit=\"\" Swap=\"N\" "
    "SwapWord=\"Y\" Mnemonic=\"set points\" />\n"
    "  </Modbus_Write>\n"
    "</EtherNetIP_to_Modbus>\n"
    "<!--SW_VERSION = 1.001-->\n";

// The TCP layout puts IP_Address and Port before Slave_ID and stores Index_Topic as -1.
const char* const kTcpFile =
    "<PROFINET_Master_to_Modbus_TCP_Master>\n"
    "  <Modbus_Read>\n"
    "    <row Enable=\"Y\" IP_Address=\"192.168.1.125\" Port=\"502\" Slave_ID=\"1\" Type=\"Holding "
    "Register\" "
    "Address=\"100\" NPoint=\"125\" PollTime=\"1\" MaxError=\"3\" Position=\"0\" Bit=\"0\" Swap=\"N\" "
    "SwapWord=\"N\" Index_Topic=\"-1\" Mnemonic=\"meter\" />\n"
    "  </Modbus_Read>\n"
    "  <Modbus_Write>\n"
    "    <row Enable=\"N\" IP_Address=\"10.0.0.1\" Port=\"\" Slave_ID=\"\" Type=\"\" Address=\"\" "
    "NPoint=\"\" "
    "PollTime=\"\" OnChange=\"N\" OnCMD=\"N\" MaxError=\"\" Position=\"\" Bit=\"\" Swap=\"N\" SwapWord=\"N\" "
    "Mnemonic=\"\" />\n"
    "  </Modbus_Write>\n"
    "</PROFINET_Master_to_Modbus_TCP_Master>\n"
    "<!--SW_VERSION = 1.006-->\n";

}  // namespace

// Nothing is edited between load and OK, so the saved file must equal the written one byte for
// byte. The Position combos offer 1500 entries, the last being "1499".
TEST_F(ModbusMaster, BothFilesRoundTripByteForByte) {
  Write(kFile_ModbusM_SetAccess, kModbusFile);
  EXPECT_EQ(Show(m,
                 [&] {
                   EXPECT_EQ(m.Caption(), "Set Modbus Access");
                   EXPECT_EQ(m.ECG_Modbus_Read->RowCount(), 513);
                   EXPECT_EQ(m.ECG_Modbus_Read->Cells(mrMnemonic, 0), "Mnemonic");
                   EXPECT_EQ(m.ECG_Modbus_Write->Cells(mwSwapWord, 0), "SwapWord");
                   EXPECT_EQ(m.ECG_Modbus_Read->Cells(mrSlave_ID, 2), " 7 ");
                   EXPECT_EQ(m.ECG_Modbus_Read->Columns()[mrPosition]->ComboItems.size(), 1500u);
                   EXPECT_EQ(m.ECG_Modbus_Write->Columns()[mwPosition]->ComboItems.back(), "1499");
                   EXPECT_EQ(m.PageControl1->ActivePage(), m.TS_Modbus_Read);
                   EXPECT_EQ(m.TS_Modbus_Write->Caption(), "Modbus Write");
                   m.Btn_OK->Click();
                 }),
            mrOk);
  EXPECT_EQ(Read(kFile_ModbusM_SetAccess), kModbusFile);

  Write(kFile_ModbusTCPM_SetAccess, kTcpFile);
  EXPECT_EQ(Show(t,
                 [&] {
                   EXPECT_EQ(t.Caption(), "Set Modbus TCP Master Access");
                   EXPECT_EQ(t.ECG_Modbus_Read->Cells(mtIP_Address, 0), "Slave IP Address");
                   // TCP columns are the serial ones moved right by kModbusTcpShift, so mrSwapWord
                   // plus the shift names the same field.
                   EXPECT_EQ(t.ECG_Modbus_Read->Cells(mrSwapWord + kModbusTcpShift, 0), "Swap Word");
                   t.Btn_OK->Click();
                 }),
            mrOk);
  EXPECT_EQ(Read(kFile_ModbusTCPM_SetAccess), kTcpFile);
}

// Input Status packs one point per bit. From bit 0 of position 1499, the last byte, eight points
// fill that byte exactly, and a ninth would need byte 1500.
TEST_F(ModbusMaster, TheLastReadByteMustStayInsideTheDataArray) {
  // Slave 1, Input Status at address 0, poll 1000, max error 0, position
  // 1499, start bit 0: nine points need a second byte.
  EXPECT_EQ(Check(m, {R(kIS, "9", "1499")}),
            "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate");
  // With NPoint 8 the OK handler shows no box, sets OK and saves. Swap and SwapWord were never
  // filled, so they save empty, and the empty write table saves as a self-closing element.
  plat::MessageBoxRecorder boxes;
  m.ECG_Modbus_Read->SetCells(mrNPoint, 1, "8");
  m.Btn_OKClick(nullptr);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(m.ModalResult(), mrOk);
  EXPECT_EQ(
      Read(kFile_ModbusM_SetAccess),
      "<EtherNetIP_to_Modbus>\n"
      "  <Modbus_Read>\n"
      "    <row Enable=\"Y\" Slave_ID=\"1\" Type=\"Input Status\" Address=\"0\" NPoint=\"8\" "
      "PollTime=\"1000\" MaxError=\"0\" Position=\"1499\" Bit=\"0\" Swap=\"\" SwapWord=\"\" Index_Topic=\"\" "
      "Mnemonic=\"\" />\n"
      "  </Modbus_Read>\n"
      "  <Modbus_Write />\n"
      "</EtherNetIP_to_Modbus>\n"
      "<!--SW_VERSION = 1.001-->\n");
}

TEST_F(ModbusMaster, QuantityAndExtentLimits) {
  // Both prefixes name row 1 and the table. They show each message is built as row, table, then
  // rule text.
  const std::string read = "Error row 1!! [Modbus Read] ", write = "Error row 1!! [Modbus Write] ";
  const std::string tooMany = read + "Too many bytes to save starting from the Position indicate";
  struct Case {
    Rows read, write;
    std::string message;
  };
  // Limits traced: read bits 2000, read registers 125, write coils 1968, write registers 123.
  // Registers take two bytes each: 1 at 1498 ends at 1499, 2 do not fit, and 123 written at 1254
  // end at 1254+246-1=1499. Bits count from the start bit: 2 coils from bit 7 of 1499 spill into
  // byte 1500.
  const Case cases[] = {
      {{R(kIS, "2000", "0")}, {}, ""},
      {{R(kIS, "2001", "0")}, {}, read + "NPoint must be between 1 and 2000"},
      {{R(" coil STATUS  ", "2000", "0")}, {}, ""},
      {{R(kHR, "125", "0")}, {}, ""},
      {{R(kIR, "126", "0")}, {}, read + "NPoint must be between 1 and 125"},
      // Any other filled type is a register block.
      {{R("Holding", "126", "0")}, {}, read + "NPoint must be between 1 and 125"},
      {{R(kHR, "0", "0")}, {}, read + "NPoint must be between 1 and 125"},
      {{R(kHR, "1", "1498")}, {}, ""},
      {{R(kHR, "2", "1498")}, {}, tooMany},
      {{R(kCS, "1", "1499", "7")}, {}, ""},
      {{R(kCS, "2", "1499", "7")}, {}, tooMany},
      {{R(kCS, "2", "1498", "7")}, {}, ""},
      // A start bit outside 0..7 enters the extent as it stands, no number as 0.
      {{R(kCS, "8", "1499", "x")}, {}, ""},
      {{R(kCS, "1", "1499", "8")}, {}, tooMany},
      {{R(kCS, "1", "0", "")}, {}, read + "Bit must be between 0 and 7"},
      {{R(kHR, "1", "0", "")}, {}, ""},
      {{R(kHR, "1", "1500")}, {}, read + "Position must be between 0 and 1499"},
      {{R(kHR, "1", "-1")}, {}, read + "Position must be between 0 and 1499"},
      {{R("", "1", "0")},
       {},
       read + "Type must be Coil Status or Input Status or Holding Register or Input Register"},
      {{R(kHR, "1", "0", "0", "0")}, {}, read + "Poll Time must be between 1 and 100000000"},
      {{{"Y", "248", kHR, "0", "1", "1", "0", "0"}}, {}, read + "Slave ID must be between 1 and 247"},
      {{{"Y", "0x10", kHR, "65536", "1", "1", "0", "0"}}, {}, read + "Address must be between 0 and 65535"},
      {{{"Y", "1", kHR, "0", "1", "1", "100000001", "0"}},
       {},
       read + "Max Error must be between 0 and 100000000"},
      // A disabled row is not tested; "y" is disabled here.
      {{{"y", "1", kHR, "0", "999"}, {"N", "0"}, {" Y ", "1", kHR, "0", "1", "1", "0", "0"}}, {}, ""},
      {{}, {W(kCS, "1968", "0")}, ""},
      {{}, {W(kCS, "1969", "0")}, write + "NPoint must be between 1 and 1968"},
      // Input Status is a register block in the write table.
      {{}, {W(kIS, "124", "0")}, write + "NPoint must be between 1 and 123"},
      {{}, {W(kHR, "124", "0")}, write + "NPoint must be between 1 and 123"},
      {{}, {W(kHR, "123", "1254")}, ""},
      {{}, {W(kHR, "123", "1255")}, write + "Too many bytes to read starting from the Position indicate"},
      {{}, {W(kHR, "123", "1200", "0", "0")}, ""},
      {{}, {W(kCS, "9", "1499", "")}, write + "Bit must be between 0 and 7"},
      {{}, {W("", "1", "0")}, write + "Type must be Coil Status or Holding Register"},
      {{}, {W(kHR, "1", "0", "0", "")}, write + "Poll Time must be between 0 and 100000000"},
      // The write row is tested by its own enable cell.
      {{{"N"}}, {W(kHR, "1", "1500")}, write + "Position must be between 0 and 1499"},
  };
  // On failure, the type and NPoint of the first row are printed to tell the cases apart.
  for (const Case& c : cases) {
    EXPECT_EQ(Check(m, c.read, c.write), c.message)
        << (c.read.empty() ? c.write[0][2] + " " + c.write[0][4] : c.read[0][2] + " " + c.read[0][4]);
    // The TCP twin runs the same rules behind its address rules.
    Rows read = c.read, write = c.write;
    // IP and port go in right after Enable in every row with more than one cell, so the TCP
    // columns line up with the shifted serial ones. A row of Enable alone, like {"N"}, is left as
    // it is.
    for (auto* rows : {&read, &write})
      for (auto& row : *rows)
        if (row.size() > 1) row.insert(row.begin() + 1, {"10.0.0.2", "502"});
    // The same message is expected because the inserted address and port are always valid.
    EXPECT_EQ(Check(t, read, write), c.message);
  }
}

TEST_F(ModbusMaster, TcpAddressAndPortRulesComeFirst) {
  const std::string badRead =
      "Error row 1!! [Modbus Read] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)";
  // A leading space and the all-zero address with port 0 pass. A trailing space, more or fewer
  // than four parts, a part above 255 or letters fail. A blank port fails the port range.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"192.168.1.125", "502"}, ""},
      {{"0.0.0.0", "0"}, ""},
      {{" 10.0.0.1", "65535"}, ""},
      {{"10.0.0", "502"}, badRead},
      {{"10.0.0.256", "502"}, badRead},
      {{"10.0.0.1.5", "502"}, badRead},
      {{"10.0.0.1 ", "502"}, badRead},
      {{"a.b.c.d", "502"}, badRead},
      {{"10.0.0.1", "65536"}, "Error row 1!! [Modbus Read] Port must be between 0 and 65535"},
      {{"10.0.0.1", ""}, "Error row 1!! [Modbus Read] Port must be between 0 and 65535"},
  };
  for (const auto& [address, message] : cases) {
    // The row is a valid Holding Register read row behind the address pair under test.
    std::vector<std::string> row = {"Y", address[0], address[1], "1", kHR, "0", "1", "1", "0", "0", "0"};
    EXPECT_EQ(Check(t, {row}), message) << address[0];
  }
  // The address rule runs before the Slave ID rule.
  EXPECT_EQ(Check(t, {{"Y", "1.2.3", "502", "999"}}), badRead);
  EXPECT_EQ(Check(t, {}, {{"Y", "1.2.3.4", "502", "999"}}),
            "Error row 1!! [Modbus Write] Slave ID must be between 1 and 247");
  EXPECT_EQ(
      Check(t, {}, {{"Y", "1.2.3.4.", "502", "1"}}),
      "Error row 1!! [Modbus Write] Slave IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)");
  EXPECT_EQ(Check(t, {}, {{"Y", "1.2.3.4", "-1", "1"}}),
            "Error row 1!! [Modbus Write] Port must be between 0 and 65535");
  // A blank address ends the table: neither tested nor saved.
  EXPECT_EQ(Check(t, {{"Y", "  ", "x"}, {"Y", "bad"}}), "");
  // The OK handler saves the tables; the row after the blank address must not reach the file.
  t.Btn_OKClick(nullptr);
  EXPECT_EQ(Read(kFile_ModbusTCPM_SetAccess).find("bad"), std::string::npos);
  // Called directly, Check_IP_Address accepts an empty string. The blank row above was skipped,
  // not rejected by this check.
  EXPECT_TRUE(t.Check_IP_Address(""));
  EXPECT_FALSE(t.Check_IP_Address("$A.0x1.0.0"));
}

// The rows lack Swap and SwapWord yet still load. The topic list holds "b" twice, at indices 1 and
// 2, which is what separates index memory from lookup by name.
TEST_F(ModbusMaster, TopicIndexIsEmptyWhileHiddenInTheSerialFileAndMinusOneInTheTcpFile) {
  const std::string row =
      "<row Enable=\"N\" Slave_ID=\"1\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" "
      "MaxError=\"\" Position=\"\" Bit=\"\" Index_Topic=\"1\" Mnemonic=\"\" />";
  Write(kFile_ModbusM_SetAccess, "<x><Modbus_Read>" + row + row + "</Modbus_Read></x>");
  // The duplicate "b" at indices 1 and 2 is what makes the remembered index differ from the first
  // index of the name.
  m.List_Publish_Topic = {"a", "b", "b"};
  m.FormShow(nullptr);
  EXPECT_TRUE(m.ECG_Modbus_Read->IsHiddenColumn(mrTopic));
  EXPECT_EQ(m.ECG_Modbus_Read->Cells(mrTopic, 1), "b");
  // ComboItem_Topic holds one remembered index per row, starting at row 1. Row 1 loaded index 1,
  // and row 3, which has none, holds -1.
  EXPECT_EQ(m.ComboItem_Topic[0], 1);
  EXPECT_EQ(m.ComboItem_Topic[2], -1);
  // The second row chose the second "b": it keeps its own index.
  m.ComboChange(m.ECG_Modbus_Read, mrTopic, 2, 2, "b");
  // A combo change in another column, here Swap on row 1, must not touch the remembered topic
  // indices.
  m.ComboChange(m.ECG_Modbus_Read, mrSwap, 1, 0, "Y");
  EXPECT_EQ(m.ComboItem_Topic[0], 1);
  m.Btn_OKClick(nullptr);
  std::string saved = Read(kFile_ModbusM_SetAccess);
  // With the column hidden, every row saves Index_Topic empty whatever index is remembered.
  EXPECT_NE(saved.find("Index_Topic=\"\""), std::string::npos);
  EXPECT_EQ(saved.find("Index_Topic=\"1\""), std::string::npos);

  // Shown, the column saves the remembered index, else the first of the name.
  m.ECG_Modbus_Read->UnHideColumn(mrTopic);
  m.ECG_Modbus_Read->SetCells(mrTopic, 3, "b");
  m.ECG_Modbus_Read->SetCells(mrSlave_ID, 3, "1");
  m.ECG_Modbus_Read->SetCells(mrEnable, 3, "N");
  // Row 1 saves its loaded 1 and row 2 its chosen 2. Row 3 was typed "b" without a combo choice
  // and saves the first index of the name, 1. The three finds check that order.
  m.Btn_OKClick(nullptr);
  saved = Read(kFile_ModbusM_SetAccess);
  const size_t first = saved.find("Index_Topic=\"1\""), second = saved.find("Index_Topic=\"2\"");
  EXPECT_TRUE(first != std::string::npos && second > first);
  EXPECT_NE(saved.find("Index_Topic=\"1\"", second), std::string::npos);
  // While shown, the Topic must be chosen.
  m.ECG_Modbus_Read->SetCells(mrTopic, 1, " ");
  m.ECG_Modbus_Read->SetCells(mrEnable, 1, "Y");
  for (int c : {mrType, mrAddress, mrNPoint, mrPollTime, mrMaxError, mrPosition, mrBit})
    m.ECG_Modbus_Read->SetCells(c, 1, c == mrType ? kHR : "1");
  plat::MessageBoxRecorder boxes;
  // Row 1 is now enabled and valid except for a blank Topic. Controllo_dati returns false after
  // one error box.
  EXPECT_FALSE(m.Controllo_dati());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error row 1!! [Modbus Read] Select a Topic"});
  // The next show hides it again.
  m.FormShow(nullptr);
  EXPECT_TRUE(m.ECG_Modbus_Read->IsHiddenColumn(mrTopic));

  // The TCP twin writes the first index of the name, -1 for none.
  const int topic = mrTopic + kModbusTcpShift;
  t.List_Publish_Topic = {"a", "b", "b"};
  t.FormShow(nullptr);
  Put(t.ECG_Modbus_Read, {{"N", "1.1.1.1"}, {"N", "1.1.1.2"}, {"N", "1.1.1.3"}});
  t.ECG_Modbus_Read->SetCells(topic, 1, "b");
  t.ECG_Modbus_Read->SetCells(topic, 2, "zz");
  t.Btn_OKClick(nullptr);
  saved = Read(kFile_ModbusTCPM_SetAccess);
  const size_t b = saved.find("Index_Topic=\"1\""), none = saved.find("Index_Topic=\"-1\"");
  EXPECT_TRUE(b != std::string::npos && none > b);
  EXPECT_NE(saved.find("Index_Topic=\"-1\"", none + 1), std::string::npos);
  t.FormShow(nullptr);
  EXPECT_EQ(t.ECG_Modbus_Read->Cells(topic, 1), "b");
  EXPECT_EQ(t.ECG_Modbus_Read->Cells(topic, 2), "");
}

// The Write section comes before Read in this file. Read row 1 lacks Enable, Swap and SwapWord and
// takes "Y", "N", "N". Row 3 is never reached.
TEST_F(ModbusMaster, MissingAttributesTakeDefaultsOrStopTheLoad) {
  Write(kFile_ModbusM_SetAccess,
        "<x><Modbus_Write><w Slave_ID=\"5\" Type=\"\" Address=\"1\" NPoint=\"\" PollTime=\"\" OnChange=\"Y\" "
        "MaxError=\"\" Position=\"\" Bit=\"\" Mnemonic=\"\"/></Modbus_Write>"
        "<Modbus_Read><r Slave_ID=\"1\" Type=\"\" Address=\"\" NPoint=\"\" PollTime=\"\" MaxError=\"\" "
        "Position=\"\" Bit=\"\" Mnemonic=\"m\"/>"
        "<r Enable=\"N\" Slave_ID=\"2\" Type=\"t\"/><r Slave_ID=\"3\"/></Modbus_Read></x>");
  plat::MessageBoxRecorder boxes;
  // The copy flags are set beforehand to see whether the load clears them.
  m.Do_Copy = {true, false};
  m.FormShow(nullptr);
  TExColumnGrid* r = m.ECG_Modbus_Read;
  // The stopped load leaves the copy flags as they were.
  EXPECT_TRUE(m.Do_Copy_In_Read());
  EXPECT_EQ(r->Cells(mrEnable, 1), "Y");
  EXPECT_EQ(r->Cells(mrSwap, 1), "N");
  EXPECT_EQ(r->Cells(mrSwapWord, 1), "N");
  EXPECT_EQ(r->Cells(mrMnemonic, 1), "m");
  // Row 2 lacks Address: the load stops there and keeps what it read.
  EXPECT_EQ(r->Cells(mrEnable, 2), "N");
  EXPECT_EQ(r->Cells(mrType, 2), "t");
  EXPECT_EQ(r->Cells(mrSlave_ID, 3), "");
  ASSERT_EQ(boxes.Calls.size(), 1u);
  // One error box reports the stopped load.
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_TRUE(m.Load_Incomplete);
  // The read table is loaded first, wherever its section stands: the stop
  // leaves the write table as the reset left it.
  EXPECT_EQ(m.ECG_Modbus_Write->Cells(mwSlave_ID, 1), "");

  // A file with only one section fills that table; a write row without
  // Enable, OnCMD, Swap and SwapWord takes "Y", "N", "N", "N".
  Write(
      kFile_ModbusTCPM_SetAccess,
      "<y><Modbus_Write><row IP_Address=\"1.2.3.4\" Port=\"1\" Slave_ID=\"5\" Type=\"\" Address=\"1\" "
      "NPoint=\"\" "
      "PollTime=\"\" OnChange=\"Y\" MaxError=\"\" Position=\"\" Bit=\"\" Mnemonic=\"\"/></Modbus_Write></y>");
  t.Do_Copy = {true, true};
  t.FormShow(nullptr);
  // A complete load clears both copy flags.
  EXPECT_FALSE(t.Do_Copy_In_Read() || t.Do_Copy_In_Write());
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mtIP_Address, 1), "1.2.3.4");
  EXPECT_EQ(t.ECG_Modbus_Read->Cells(mtIP_Address, 1), "");
  EXPECT_FALSE(t.Load_Incomplete);
  const int s = kModbusTcpShift;
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mwEnable, 1), "Y");
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mwOnChange + s, 1), "Y");
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mwOnCMD + s, 1), "N");
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mwSwap + s, 1), "N");
  EXPECT_EQ(t.ECG_Modbus_Write->Cells(mwSwapWord + s, 1), "N");
}

TEST_F(ModbusMaster, SerialTablesUnderKeysAndMouse) {
  // Every message box is answered Yes. The first OK below is refused with one box and leaves the
  // window open.
  plat::MessageBoxRecorder boxes({mrYes});
  App_State.enable_jump_field_tables = true;
  m.List_Publish_Topic = {"alpha", "beta"};
  EXPECT_EQ(
      Show(m,
           [&] {
             TExColumnGrid* g = m.ECG_Modbus_Read;
             // Enter moves on to the next cell in both tables here.
             Click(g, mrSlave_ID, 1);
             SimType(g, "1");
             SimKey(g, VK_RETURN);
             EXPECT_EQ(g->Col(), mrType);
             g->SetCells(mrType, 1, kIS);
             for (auto [col, text] :
                  {std::pair{mrAddress, "0"}, {mrNPoint, "9"}, {mrPollTime, "1000"}, {mrMaxError, "0"}}) {
               Click(g, col, 1);
               SimType(g, text);
               SimKey(g, VK_RETURN);
             }
             g->SetCells(mrPosition, 1, "1499");
             g->SetCells(mrBit, 1, "0");
             EXPECT_EQ(g->Cells(mrSlave_ID, 1), "1");
             EXPECT_EQ(g->Cells(mrNPoint, 1), "9");
             // A click in the numbering column selects the row.
             Click(g, 0, 1);
             EXPECT_EQ(g->Selection().Top, 1);
             EXPECT_EQ(g->Selection().Right, g->ColCount() - 1);
             // Nine Input Status points at position 1499 fail the extent check, so this OK shows
             // the box and does not close.
             SimClick(m.Btn_OK, 5, 5);  // nine points: too many bytes
             Click(g, mrNPoint, 1);
             SimType(g, "8");
             SimKey(g, VK_RETURN);
             EXPECT_EQ(g->Cells(mrNPoint, 1), "8");
             // The Topic column, once shown, remembers the chosen entry.
             g->UnHideColumn(mrTopic);
             g->Columns()[mrTopic]->ComboItems = m.List_Publish_Topic;
             ProcessEvents();
             Click(g, mrTopic, 1);
             // Typing "b" picks "beta", index 1 of the list, and row 1 remembers it. The column is
             // hidden again before OK.
             SimType(g, "b");
             SimKey(g, VK_RETURN);
             EXPECT_EQ(m.ComboItem_Topic[0], 1);
             EXPECT_EQ(g->Cells(mrTopic, 1), "beta");
             g->HideColumn(mrTopic);
             SimClick(m.Btn_OK, 5, 5);
           }),
      mrOk);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{
                "Error row 1!! [Modbus Read] Too many bytes to save starting from the Position indicate"});
  // After the correction to 8 points the second OK saves.
  EXPECT_NE(Read(kFile_ModbusM_SetAccess).find("NPoint=\"8\""), std::string::npos);
}

TEST_F(ModbusMaster, RowButtonsWorkOnTheActiveSheet) {
  // Answers in order: OK for the paste error box, Yes for the delete question.
  plat::MessageBoxRecorder boxes({mrOk, mrYes});
  Show(m, [&] {
    TExColumnGrid* r = m.ECG_Modbus_Read;
    TExColumnGrid* w = m.ECG_Modbus_Write;
    Put(r, {{"N", "1", kHR}, {"Y", "2"}});
    Click(r, mrSlave_ID, 1);
    // Copies read row 1 ("N", "1", Holding Register) and sets the read copy flag that Paste
    // checks.
    SimClick(m.Btn_CopyRow, 5, 5);
    EXPECT_TRUE(m.Do_Copy_In_Read());
    Click(r, mrSlave_ID, 3);
    SimClick(m.Btn_PasteRow, 5, 5);
    EXPECT_EQ(r->Cells(mrType, 3), kHR);
    EXPECT_EQ(r->Cells(mrEnable, 3), "N");
    // A copy of a read row does not paste into the write table.
    m.PageControl1->SetActivePage(m.TS_Modbus_Write);
    ProcessEvents();
    Click(w, mwSlave_ID, 1);
    // The paste on the write sheet is refused with the "Copy a valid row" box, and the write cells
    // stay empty.
    SimClick(m.Btn_PasteRow, 5, 5);
    EXPECT_EQ(w->Cells(mwSlave_ID, 1), "");
    m.PageControl1->SetActivePage(m.TS_Modbus_Read);
    ProcessEvents();
    Click(r, mrSlave_ID, 2);
    // After the Yes, the pasted row 3 moves up to row 2, so its Slave ID "1" shows there.
    SimClick(m.Btn_DelRow, 5, 5);  // Yes
    EXPECT_EQ(r->Cells(mrSlave_ID, 2), "1");
    Click(r, mrSlave_ID, 1);
    // The inserted row arrives with Enable "Y" and blank cells, and pushes the old row 1 down to
    // row 2.
    SimClick(m.Btn_InsRow, 5, 5);
    EXPECT_EQ(r->Cells(mrEnable, 1), "Y");
    EXPECT_EQ(r->Cells(mrSlave_ID, 1), "");
    EXPECT_EQ(r->Cells(mrSlave_ID, 2), "1");
  });
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! Copy a valid row before Paste it",
                                                     "Are you sure to delete the Row number 2"}));
}

TEST_F(ModbusMaster, HintsAndTextsOfTheTwoWindows) {
  // The serial window: only the read table shows hints, counted by the real
  // column behind the hidden Topic.
  m.FormShow(nullptr);
  EXPECT_TRUE(m.ECG_Modbus_Read->ShowHint());
  EXPECT_FALSE(m.ECG_Modbus_Write->ShowHint());
  EXPECT_FALSE(m.Btn_OK->ShowHint());
  // The serial window has no minimize icon, unlike the TCP window below.
  EXPECT_EQ(m.BorderIcons(), biSystemMenu | biMaximize);
  std::string hint;
  // GridHint takes the real column index. The last column gives the Mnemonic text, and Swap Word
  // gives its own.
  m.GridHint(m.ECG_Modbus_Read, 0, m.ECG_Modbus_Read->ColCount() - 1, hint);
  EXPECT_EQ(hint, "Insert the Description of Modbus Rule");
  m.GridHint(m.ECG_Modbus_Read, 0, mrSwapWord, hint);
  EXPECT_EQ(hint, "Enable or Disable the Swap Word of Data");
  // Hint arrays start at column 1, hence the -1 on the column constant.
  EXPECT_EQ(m.Hint_Modbus_Set_Access_Write()[mwOnCMD - 1],
            "Enable or Disable the Possibility to Send the Write Modbus Reques when Arrive a Commnad");
  EXPECT_EQ(m.Btn_OK->Hint(), "Confirm and save the Modbus Master Set Access List");
  EXPECT_EQ(m.ClientWidth(), 1040);

  // The TCP window: no hints shown, Copy Row and Paste Row keep their captions.
  EXPECT_FALSE(t.ECG_Modbus_Read->ShowHint());
  EXPECT_FALSE(t.ECG_Modbus_Write->ShowHint());
  EXPECT_EQ(t.BorderIcons(), biSystemMenu | biMinimize | biMaximize);
  EXPECT_EQ(t.ClientWidth(), 1150);
  // Set_Lang takes text 3106 for the read tab caption, while the row buttons keep their English
  // captions.
  Lang_Texts[3106] = "Lettura";
  t.Set_Lang();
  EXPECT_EQ(t.Btn_CopyRow->Caption(), "Copy Row");
  EXPECT_EQ(t.Btn_PasteRow->Caption(), "Paste Row");
  EXPECT_EQ(t.Btn_InsRow->Caption(), "Insert Row");
  EXPECT_EQ(t.TS_Modbus_Read->Caption(), "Lettura");
  EXPECT_EQ(t.Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
  EXPECT_EQ(t.Hint_Modbus_Set_Access_Read()[mtPort - 1],
            "Insert the Communication Port for Modbus TCP Slave");
}

// With jumps on, Enter in the read table leaves the cursor on Port, row 1. In the write table it
// moves one column right.
TEST_F(ModbusMaster, TcpEnterJumpsOnlyInTheWriteTable) {
  App_State.enable_jump_field_tables = true;
  Show(t, [&] {
    TExColumnGrid* r = t.ECG_Modbus_Read;
    Click(r, mtPort, 1);
    SimType(r, "502");
    SimKey(r, VK_RETURN);
    EXPECT_EQ(r->Cells(mtPort, 1), "502");
    EXPECT_EQ(r->Col(), mtPort);
    EXPECT_EQ(r->Row(), 1);
    t.PageControl1->SetActivePage(t.TS_Modbus_Write);
    ProcessEvents();
    TExColumnGrid* w = t.ECG_Modbus_Write;
    Click(w, mtPort, 1);
    SimType(w, "502");
    SimKey(w, VK_RETURN);
    EXPECT_EQ(w->Cells(mtPort, 1), "502");
    EXPECT_EQ(w->Col(), mtPort + 1);
  });
}

// ProgramWindows registers the windows over the test directory, and Set_Project_Files points the
// file names there. The hook records each modal form's name and cancels it, so the main window's
// protocol buttons can be pressed without blocking.
TEST_F(ModbusMaster, TheMainWindowsHiddenButtonsOpenTheTcpAndS7Windows) {
  const ProgramWindows windows(dir.path());
  App_State.Project_Dir = dir.path().string();
  Set_Project_Files();
  Write(kFile_ModbusTCPM_SetAccess, kTcpFile);
  auto* tcp = Window_As<TFModbus_TCP_Master_Set_Access>(wFModbus_TCP_Master_Set_Access);
  ASSERT_NE(tcp, nullptr);
  EXPECT_NE(Window_As<TFSetAccess>(wFSetAccess), nullptr);
  std::vector<std::string> shown;
  plat::ModalFormHook forms([&](TForm& f) {
    shown.push_back(f.Name);
    return mrCancel;
  });
  FVitraneFirmWare->Btn_Click(FVitraneFirmWare->Protocol_Button("Btn_Modbus_Set_Access"));
  FVitraneFirmWare->Btn_Click(FVitraneFirmWare->Protocol_Button("Btn_S7_Protocol_Access"));
  EXPECT_EQ(shown, (std::vector<std::string>{"FModbus_TCP_Master_Set_Access", "FS7_Protocol_Set_Access"}));
  // The TCP window read its file when it was shown.
  EXPECT_EQ(tcp->ECG_Modbus_Read->Cells(mtIP_Address, 1), "192.168.1.125");
}
