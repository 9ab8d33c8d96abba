// The CANopen PDO, SDO client and SDO server tables: their files, their
// checks (each as a table of cases) and the windows driven by real clicks
// and keys.
#include "editors/fieldbus/canopen_windows.h"

#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "platform/core/program_folder.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "program/program_windows.h"
#include "tests/editors/fieldbus/project_test.h"

namespace {

using Row = std::vector<std::string>;  // cells from column 1 on

// Fixture for the three CANopen windows; Write, Read and Show come from ProjectTest. Check passes
// a window's two tables of rows to Check_Tables and returns its message, which is empty when every
// row passes.
class Canopen : public ProjectTest {
 protected:
  static std::string Check(TCanopenTableWindow& w, const Rows& first, const Rows& second = {}) {
    return Check_Tables(w, {first, second});
  }
  // Hint starts as "old", so a hint the window clears shows up as "".
  static std::string Hint(TTableEditorWindow& w, TExColumnGrid* g, int row, int col) {
    std::string hint = "old";
    w.GridHint(g, row, col, hint);
    return hint;
  }
};

// `r` with `v` in column `col`.
Row with(Row r, size_t col, const std::string& v) {
  // Pads r with empty cells up to the 1-based column col, then sets that cell. For example,
  // with({"a"}, 3, "v") gives {"a", "", "v"}, while a row already long enough only has the cell
  // replaced.
  if (r.size() < col) r.resize(col);
  r[col - 1] = v;
  return r;
}

// The receive rows mix a hexadecimal and a decimal COB-ID, keep an Address_B3 of "x" beyond
// Dimension 2, and have blanks around a Mnemonic. Transmit row 2 has an empty On_Change. All of it
// must be written back unchanged.
const char* const kPdoFile =
    "<PDO_CANopen>\n"
    "  <Receive_PDO>\n"
    "    <row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1499\" Address_B3=\"x\" "
    "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" "
    "Mnemonic=\" speed \" />\n"
    "    <row COB-ID=\"385\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"\" Address_B3=\"\" "
    "Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"65535\" Mnemonic=\"\" />\n"
    "  </Receive_PDO>\n"
    "  <Transmit_PDO>\n"
    "    <row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"2\" Address_B2=\"\" Address_B3=\"\" "
    "Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"Y\" "
    "Mnemonic=\"out\" />\n"
    "    <row COB-ID=\"0x202\" Dimension=\"1\" Address_B1=\"3\" Address_B2=\"\" Address_B3=\"\" "
    "Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"0\" On_Change=\"\" "
    "Mnemonic=\"\" />\n"
    "  </Transmit_PDO>\n"
    "</PDO_CANopen>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

// The window's texts are read while it is shown; then OK checks and saves, and the file has to
// come back unchanged.
TEST_F(Canopen, PdoFileRoundTripsByteForByteWithTheWindowsTexts) {
  Write(kFile_PDO_CANopen, kPdoFile);
  TFSet_PDO_Access f;
  f.DoCreate();
  EXPECT_EQ(
      Show(f,
           [&] {
             EXPECT_EQ(f.Caption(), "Set PDO Access");
             EXPECT_EQ(f.L_SW_Desc->Caption(), "Set PDO Access");
             EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
             EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the CANopen PDOs List");
             EXPECT_EQ(f.Btn_PasteRow->Caption(), "Paste Row");
             EXPECT_EQ(f.TS_Receive_PDO->Caption(), "Receive PDO");
             EXPECT_EQ(f.TS_Transmit_PDO->Caption(), "Transmit PDO");
             // The window opens on the receive sheet.
             EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_Receive_PDO);
             EXPECT_EQ(f.ClientWidth(), 798);
             // 31 rows are the title row plus 30 PDO rows; 14 columns are the number column plus
             // 13 data columns.
             EXPECT_EQ(f.sga->RowCount(), 31);
             EXPECT_EQ(f.sgb->ColCount(), 14);
             EXPECT_EQ(f.sga->Cells(11, 0), "TimeOut");
             EXPECT_EQ(f.sgb->Cells(12, 0), "On Change");
             EXPECT_EQ(f.sga->Cells(0, 30), "30");
             // Blanks around the Mnemonic are kept on load.
             EXPECT_EQ(f.sga->Cells(12, 1), " speed ");
             EXPECT_EQ(f.sgb->Cells(12, 1), "Y");
             // Only the title row gives column hints; row 1 gives an empty hint.
             EXPECT_EQ(Hint(f, f.sga, 0, 3),
                       "Insert the position of array where put the byte 1 of CANopen PDO frame");
             EXPECT_EQ(
                 Hint(f, f.sgb, 0, 12),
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
  // The base rows are valid: COB-ID 0x181, Dimension 1, Address Byte1 0, and 0 in column 11, which
  // is TimeOut in receive and Send Time in transmit. tx equals rx but is checked by the transmit
  // rules.
  const Row rx = {"0x181", "1", "0", "", "", "", "", "", "", "", "0"};
  const Row tx = {"0x181", "1", "0", "", "", "", "", "", "", "", "0"};
  // 0x800 is one past 0x7FF. With Dimension 2, an Address Byte2 of 1499 passes and 1500 fails, and
  // the "abc" in Byte3 is never read. With Dimension 8, the empty Byte8 fails. TimeOut 65535
  // passes, while 65536 or empty fails. Row 2's Dimension 9 is reported as row 2.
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
  // On failure the trace shows the first cell of the last row.
  for (const auto& [rows, message] : receive) EXPECT_EQ(Check(f, rows), message) << rows.back()[0];
  // Transmit cases go in as the second table with the first one empty. Send Time allows up to
  // 100000000, and an empty value fails.
  const std::pair<Row, const char*> transmit[] = {
      {with(tx, 1, "0x800"), "Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
      {with(tx, 2, ""), "Error row 1!! [Transmit PDO] Dimension must be between 1 and 8"},
      {with(tx, 3, "1500"), "Error row 1!! [Transmit PDO] Address Byte1 must be between 0 and 1499"},
      {with(tx, 11, "100000000"), ""},
      {with(tx, 11, "100000001"), "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
      {with(tx, 11, ""), "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
  };
  for (const auto& [row, message] : transmit) EXPECT_EQ(Check(f, {}, {row}), message) << row[0];
  // Both tables fail, but only the receive table's row 3, with TimeOut "x", is reported. The
  // receive table is checked first, and the first failure ends the check.
  EXPECT_EQ(Check(f, {rx, rx, with(rx, 11, "x")}, {with(tx, 1, "0x800")}),
            "Error row 3!! [Receive PDO] TimeOut must be between 0 and 65535");
}

// With no file, OK still writes the root, both sections empty, and the version comment.
TEST_F(Canopen, PdoWithoutFileSavesTheRootTheCommentAndTwoEmptySections) {
  TFSet_PDO_Access f;
  f.DoCreate();
  EXPECT_EQ(Show(f, [&] { SimClick(f.Btn_OK, 5, 5); }), mrOk);
  EXPECT_EQ(
      Read(kFile_PDO_CANopen),
      "<PDO_CANopen>\n  <Receive_PDO />\n  <Transmit_PDO />\n</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n");
}

TEST_F(Canopen, PdoEditedWithClicksAndKeysOnBothSheets) {
  Write(kFile_PDO_CANopen, kPdoFile);
  TFSet_PDO_Access f;
  f.DoCreate();
  // The answers in order: OK to the refused paste, then Yes to the delete question.
  plat::MessageBoxRecorder boxes({mrOk, mrYes});
  EXPECT_EQ(Show(f,
                 [&] {
                   // A click in the number column selects that row of the receive table.
                   Click(f.sga, 0, 2);
                   // The selection spans rows 2 to 2 and reaches column 12, the last data column.
                   EXPECT_EQ(f.sga->Selection().Top, 2);
                   EXPECT_EQ(f.sga->Selection().Bottom, 2);
                   EXPECT_EQ(f.sga->Selection().Right, 12);
                   // Copy row 1, paste it into the empty row 3.
                   Click(f.sga, 1, 1);
                   SimClick(f.Btn_CopyRow, 5, 5);
                   Click(f.sga, 1, 3);
                   // Pasting into the empty row 3 asks nothing, and the copy arrives with its "
                   // speed " Mnemonic.
                   SimClick(f.Btn_PasteRow, 5, 5);
                   EXPECT_EQ(f.sga->Cells(12, 3), " speed ");
                   Click(f.sga, 2, 3);
                   SimType(f.sga, "1");
                   SimKey(f.sga, VK_RETURN);
                   EXPECT_EQ(f.sga->Cells(2, 3), "1");

                   f.PageControl1->SetActivePage(f.TS_Transmit_PDO);
                   ProcessEvents();
                   // The copy was made in the other table.
                   Click(f.sgb, 1, 3);
                   SimClick(f.Btn_PasteRow, 5, 5);
                   // The paste is refused, the cell stays empty, and this is the first recorded
                   // box.
                   EXPECT_EQ(f.sgb->Cells(1, 3), "");
                   // Ticking the untouched On Change cell of row 2 writes "Y"; Delete Row on
                   // row 1 asks and moves it up.
                   Click(f.sgb, 12, 2);
                   EXPECT_EQ(f.sgb->Cells(12, 2), "Y");
                   Click(f.sgb, 1, 1);
                   SimClick(f.Btn_DelRow, 5, 5);
                   // After Delete Row, the former row 2, 0x202, is row 1, while the number column
                   // still reads 1 to 30.
                   EXPECT_EQ(f.sgb->Cells(1, 1), "0x202");
                   EXPECT_EQ(f.sgb->Cells(0, 30), "30");
                   SimClick(f.Btn_OK, 5, 5);
                 }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! Copy a valid row before Paste it",
                                                     "Are you sure to delete the Row number 1"}));
  const std::string saved = Read(kFile_PDO_CANopen);
  // The saved row is the pasted copy with Dimension changed to 1; its Address_B2 of 1499 is kept
  // even though it now lies past Dimension.
  EXPECT_NE(saved.find("<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"1499\""),
            std::string::npos);
  // The row that moved up keeps Send Time 0 and has the ticked On Change.
  EXPECT_NE(saved.find("Send_Time=\"0\" On_Change=\"Y\""), std::string::npos);
  // The deleted transmit row 0x201 is no longer in the file.
  EXPECT_EQ(saved.find("0x201"), std::string::npos);
  // The next show starts on the receive sheet.
  Show(f, [&] { EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_Receive_PDO); });
}

// The receive row lacks every attribute after Dimension, and the transmit row lacks all but its
// COB-ID.
TEST_F(Canopen, ARowWithoutAnAttributeEndsTheLoadAndOkAsksBeforeReplacingTheFile) {
  const std::string partial =
      "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\"/></Receive_PDO>"
      "<Transmit_PDO><row COB-ID=\"2\"/></Transmit_PDO></PDO_CANopen>";
  Write(kFile_PDO_CANopen, partial);
  TFSet_PDO_Access f;
  f.DoCreate();
  plat::MessageBoxRecorder boxes({mrOk, mrNo});
  Show(f, [&] {
    EXPECT_EQ(f.sga->Cells(1, 1), "1");
    // Cells before the first missing attribute are filled.
    EXPECT_EQ(f.sga->Cells(2, 1), "1");  // read up to the missing attribute
    EXPECT_EQ(f.sga->Cells(11, 1), "");
    EXPECT_EQ(f.sgb->Cells(1, 1), "");  // the rest of the file is not shown
    EXPECT_TRUE(f.Load_Incomplete);
    // With Address Byte1 and TimeOut filled, the receive row passes the check, so the question
    // about the incomplete file is what stops the save.
    f.sga->SetCells(3, 1, "0");
    f.sga->SetCells(11, 1, "0");
    SimClick(f.Btn_OK, 5, 5);  // No: the file stays
  });
  // Two boxes: the load error, then the replace question answered No.
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(Read(kFile_PDO_CANopen), partial);
}

TEST_F(Canopen, SdoClientCheckAndFile) {
  TFSet_SDO_Client_Access f;
  f.DoCreate();
  // Read columns are Device ID, Index, SubIndex, N Byte, Poll Time, then Address Bytes 1 to 4 from
  // column 6. Write rows put On Change in column 6, so their Address Byte1 is column 7.
  const Row rd = {"1", "0x1000", "0", "1", "1", "0"};
  const Row wr = {"1", "0x1000", "0", "1", "0", "N", "0"};
  // Device ID 0x7F, which is 127, passes, while 0 and 128 fail; Index 0xFFF is below 0x1000; N
  // Byte 3 fails; read Poll Time starts at 1. With N Byte 2 only Address Bytes 1 and 2 are
  // checked. The decimal Index 4096 equals 0x1000, so the last case fails only on its empty Byte4.
  const std::pair<Row, const char*> read[] = {
      {with(rd, 1, "0x7F"), ""},
      {with(rd, 1, "0"), "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
      {with(rd, 1, "128"), "Error row 1!! [SDO Read] Device ID must be between 1 and 127"},
      {with(rd, 2, "0xFFF"), "Error row 1!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
      {with(rd, 2, "0x1018"), ""},
      {with(rd, 3, "256"), "Error row 1!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
      {with(rd, 4, "3"), "Error row 1!! [SDO Read] N Byte must be 1 or 2 or 4"},
      {with(rd, 5, "0"), "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"},
      {with(with(rd, 7, "x"), 9, "x"), ""},  // one byte: only Add Byte1 counts
      {with(rd, 6, "1500"), "Error row 1!! [SDO Read] Address Byte1 must be between 0 and 1499"},
      {with(with(rd, 4, "2"), 7, "1500"),
       "Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499"},
      {{"1", "4096", "0", "4", "1", "0", "1", "2", ""},
       "Error row 1!! [SDO Read] Address Byte4 must be between 0 and 1499"},
  };
  for (const auto& [row, message] : read) EXPECT_EQ(Check(f, {row}), message) << row[0] << row[1] << row[3];
  // Write Poll Time ranges from 0 to 100000000. An empty Address Byte1 fails, and with N Byte 4
  // and Bytes 1 to 3 set, the missing Byte4 is named.
  const std::pair<Row, const char*> write[] = {
      {wr, ""},  // poll time 0 with On Change "N" passes
      {with(wr, 1, "128"), "Error row 1!! [SDO Write] Device ID must be between 1 and 127"},
      {with(wr, 2, "0xFFF"), "Error row 1!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
      {with(wr, 4, "8"), "Error row 1!! [SDO Write] N Byte must be 1 or 2 or 4"},
      {with(wr, 5, "100000001"), "Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"},
      {with(wr, 7, ""), "Error row 1!! [SDO Write] Address Byte1 must be between 0 and 1499"},
      {with(with(with(wr, 4, "4"), 8, "1"), 9, "2"),
       "Error row 1!! [SDO Write] Address Byte4 must be between 0 and 1499"},
  };
  for (const auto& [row, message] : write)
    EXPECT_EQ(Check(f, {}, {row}), message) << row[0] << row[1] << row[3];

  const std::string file =
      "<SDO_Client_CANopen>\n"
      "  <SDO_Read>\n"
      "    <row Device_ID=\"5\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" Poll_Time=\"100\" "
      "Address_B1=\"0\" "
      "Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"in\" />\n"
      "  </SDO_Read>\n"
      "  <SDO_Write>\n"
      "    <row Device_ID=\"6\" Index=\"0x6200\" SubIndex=\"1\" NByte=\"1\" Poll_Time=\"0\" On_Change=\"\" "
      "Address_B1=\"4\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\" />\n"
      "  </SDO_Write>\n"
      "</SDO_Client_CANopen>\n"
      "<!--SW_VERSION = 1.000-->\n";
  Write(kFile_SDO_Client_CANopen, file);
  EXPECT_EQ(Show(f,
                 [&] {
                   EXPECT_EQ(f.Caption(), "Set SDO Client Access");
                   EXPECT_EQ(f.TS_SDO_Write->Caption(), "SDO Write");
                   // 257 rows are the title row plus 256 SDO read rows.
                   EXPECT_EQ(f.sga->RowCount(), 257);
                   EXPECT_EQ(f.sgb->Cells(6, 0), "On Change");
                   // The read and write tables have their own hint texts for Address Byte1, found
                   // at column 6 in read and column 7 in write.
                   EXPECT_EQ(Hint(f, f.sgb, 0, 7),
                             "Insert the position of array where put the byte 1 of CANopen SDO Request");
                   EXPECT_EQ(Hint(f, f.sga, 0, 6),
                             "Insert the position of array where place in byte 1 of CANopen SDO Request");
                   SimClick(f.Btn_OK, 5, 5);
                 }),
            mrOk);
  EXPECT_EQ(Read(kFile_SDO_Client_CANopen), file);
}

TEST_F(Canopen, SdoServerCheckAndFileRefusingRepeatedObjects) {
  TFSet_SDO_Server_Access f;
  f.DoCreate();
  // Server columns are Index, SubIndex, N Byte, then Address Bytes 1 to 4 from column 4.
  const Row row = {"0x2000", "0", "1", "0"};
  // Index accepts 0x2000 to 0x5FFF in hexadecimal or decimal, and 8192 equals 0x2000. SubIndex -1
  // fails. With N Byte 2 the "a" and "b" in Bytes 3 and 4 are not read; with N Byte 4 a Byte4 of
  // 1500 fails.
  const std::pair<Row, const char*> read[] = {
      {with(row, 1, "8192"), ""},
      {with(row, 1, "0x5FFF"), ""},
      {with(row, 1, "0x1FFF"), "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
      {with(row, 1, "0x6000"), "Error row 1!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
      {with(row, 2, "-1"), "Error row 1!! [SDO in Read] SubIndex must be between 0x00 and 0xFF"},
      {with(row, 3, "3"), "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4"},
      {{"0x2000", "0", "2", "0", "1", "a", "b"}, ""},
      {{"0x2000", "0", "4", "0", "1", "2", "1500"},
       "Error row 1!! [SDO in Read] Address Byte4 must be between 0 and 1499"},
  };
  for (const auto& [r, message] : read) EXPECT_EQ(Check(f, {r}), message) << r[0] << r[2];
  EXPECT_EQ(Check(f, {}, {with(row, 1, "0x6000")}),
            "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF");
  EXPECT_EQ(Check(f, {}, {with(row, 3, "0")}), "Error row 1!! [SDO in Write] N Byte must be 1 or 2 or 4");
  EXPECT_EQ(Check(f, {}, {{"0x2000", "0", "2", "0", "1500"}}),
            "Error row 1!! [SDO in Write] Address Byte2 must be between 0 and 1499");
  // Both tables fail, and the read table is the one reported.
  EXPECT_EQ(Check(f, {with(row, 3, "3")}, {with(row, 1, "1")}),
            "Error row 1!! [SDO in Read] N Byte must be 1 or 2 or 4");
  // One index and sub-index is one section of the data sheet: never twice,
  // in one table or across both (hexadecimal and decimal are the same number).
  const std::string twice = "Error!! The same Index and SubIndex are entered twice: ";
  // Rows 1 and 3 are the same object, because 8192 is 0x2000. The message writes Index and
  // SubIndex in hexadecimal.
  EXPECT_EQ(Check(f, {row, with(row, 2, "1"), with(row, 1, "8192")}), twice + "0x2000 / 0x00");
  // Across the tables, 255 and 0xFF are the same SubIndex.
  EXPECT_EQ(Check(f, {with(row, 2, "255")}, {with(row, 2, "0xFF")}), twice + "0x2000 / 0xFF");
  EXPECT_EQ(Check(f, {row, with(row, 2, "1")}, {with(row, 2, "2")}), "");

  const std::string file =
      "<SDO_Server_CANopen>\n"
      "  <SDO_Read>\n"
      "    <row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
      "Address_B3=\"\" "
      "Address_B4=\"\" Mnemonic=\"a\" />\n"
      "    <row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
      "Address_B3=\"\" "
      "Address_B4=\"\" Mnemonic=\"a\" />\n"
      "  </SDO_Read>\n"
      "  <SDO_Write>\n"
      "    <row Index=\"0x2000\" SubIndex=\"3\" NByte=\"4\" Address_B1=\"5\" Address_B2=\"6\" "
      "Address_B3=\"7\" "
      "Address_B4=\"8\" Mnemonic=\"\" />\n"
      "  </SDO_Write>\n"
      "</SDO_Server_CANopen>\n"
      "<!--SW_VERSION = 1.000-->\n";
  Write(kFile_SDO_Server_CANopen, file);
  EXPECT_EQ(Show(f,
                 [&] {
                   EXPECT_EQ(f.Caption(), "Set SDO Server Access");
                   EXPECT_EQ(f.ClientWidth(), 749);
                   EXPECT_EQ(f.TS_SDO_Read->Caption(), "SDO in Read");
                   EXPECT_EQ(f.sgb->RowCount(), 501);
                   EXPECT_EQ(f.sga->Cells(8, 0), "Mnemonic");
                   EXPECT_EQ(Hint(f, f.sgb, 0, 4),
                             "Insert the position of array where write the byte 1 of CANopen SDO Request");
                   // The file's repeated object is refused before anything is written.
                   plat::MessageBoxRecorder boxes;
                   // OK refuses the file's two identical read rows with one box and writes
                   // nothing; Cancel then closes the window.
                   SimClick(f.Btn_OK, 5, 5);
                   EXPECT_EQ(boxes.Texts(),
                             std::vector<std::string>{
                                 "Error!! The same Index and SubIndex are entered twice: 0x2000 / 0x03"});
                   SimClick(f.Btn_Cancel, 5, 5);
                 }),
            mrCancel);
  // The file with the repeated object is left as it was.
  EXPECT_EQ(Read(kFile_SDO_Server_CANopen), file);
  const std::string single =
      "<SDO_Server_CANopen>\n"
      "  <SDO_Read>\n"
      "    <row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" "
      "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"a\" />\n"
      "  </SDO_Read>\n"
      "  <SDO_Write>\n"
      "    <row Index=\"0x2000\" SubIndex=\"4\" NByte=\"4\" Address_B1=\"5\" Address_B2=\"6\" "
      "Address_B3=\"7\" Address_B4=\"8\" Mnemonic=\"\" />\n"
      "  </SDO_Write>\n"
      "</SDO_Server_CANopen>\n"
      "<!--SW_VERSION = 1.000-->\n";
  // The same Index in the read and write tables with different SubIndex values passes, and OK
  // saves the file unchanged.
  Write(kFile_SDO_Server_CANopen, single);
  EXPECT_EQ(Show(f, [&] { SimClick(f.Btn_OK, 5, 5); }), mrOk);
  EXPECT_EQ(Read(kFile_SDO_Server_CANopen), single);
}

// With the program folder set to the temporary folder, the program's windows are installed and
// created. Each of the three CANopen windows can then be fetched by its id as its own type.
TEST_F(Canopen, TheProgramCreatesTheThreeWindows) {
  plat::SetProgramFolder(dir.path());
  Install_Program_Windows();
  struct Release {
    // Runs on any exit from the test, including a failed ASSERT. It releases the windows and
    // clears Update_Hooks and the program folder, so they do not reach later tests.
    ~Release() {
      Release_All_Windows();
      Update_Hooks = {};
      plat::ClearProgramFolder();
    }
  } release;
  plat::MessageBoxRecorder boxes;
  Create_All_Windows();
  auto* pdo = Window_As<TFSet_PDO_Access>(wFSet_PDO_Access);
  ASSERT_NE(pdo, nullptr);
  // The PDO window's transmit titles are set at creation, with Send Time in column 11.
  EXPECT_EQ(pdo->sgb->Cells(11, 0), "Send Time");
  EXPECT_NE(Window_As<TFSet_SDO_Client_Access>(wFSet_SDO_Client_Access), nullptr);
  EXPECT_NE(Window_As<TFSet_SDO_Server_Access>(wFSet_SDO_Server_Access), nullptr);
}
