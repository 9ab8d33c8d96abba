// The transmitted CAN frame table and the J1939 and NMEA 2000 tables: their
// file defaults and their checks, each as a table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/fieldbus/can_transmit_window.h"
#include "editors/fieldbus/devicenet_network_window.h"
#include "editors/fieldbus/pgn_windows.h"
#include "tests/editors/fieldbus/project_test.h"

namespace {

class FrameTables : public ProjectTest {
 protected:
  // Check passes its rows to Check_Tables as the one table of the window and returns the result
  // unchanged. The cases below compare it with "" for a pass or with the exact error message.
  static std::string Check(TTableEditorWindow& w, const Rows& rows) { return Check_Tables(w, {rows}); }
};

// Builds n copies of one row, so a case can fill a table up to a byte limit or up to its last row.
Rows Repeat(size_t n, const std::vector<std::string>& row) { return Rows(n, row); }

}  // namespace

TEST_F(FrameTables, CanTransmitFillsMissingAttributesFromItsFieldsAndTheRow) {
  // Row 1 has only a COBID, row 2 turns the timer on and row 3 turns it off, so the three rows
  // show what a missing Time becomes in each case.
  Write(kFile_CAN_Send_Frames,
        "<Transmit_Frames><row COBID=\"1\"/><row COBID=\"2\" OnTimer=\"Y\"/><row COBID=\"3\" OnTimer=\"N\"/>"
        "</Transmit_Frames>");
  TFTransmitCAN f;
  f.DoCreate();
  f.FormShow(nullptr);
  TExColumnGrid* g = f.ECG_CAN_Transmit;
  // 3401 entries match the 3400 values 0 to 3399 that the check below accepts for a byte, plus one
  // entry for None.
  EXPECT_EQ(g->Columns()[ctByte1]->ComboItems.size(), 3401u);
  // These are the expected cells of row 1, starting at column 1. Cells takes the column first and
  // the row second.
  const std::vector<std::string> first = {"Y", "1", "2.0A (11 bits)", "", "Y", "N", "N", ""};
  for (size_t c = 0; c < first.size(); ++c) EXPECT_EQ(g->Cells(int(c) + 1, 1), first[c]) << c;
  EXPECT_EQ(g->Cells(ctTime, 2), "0");
  EXPECT_EQ(g->Cells(ctTime, 3), "");
  // Row 0 holds the column headers.
  EXPECT_EQ(g->Cells(ctOnCMD, 0), "OnCMD");
}

// Each case is a single row with the message it must give. Time is checked only when the seventh
// cell is "Y": an empty Time fails with "Y", and "abc" passes with "N". A dimension of 8 makes the
// Byte8 cell count, where 3400 fails and 3399 passes. With the 11-bit type, a CobID of 2048 is one
// past the largest value, 2047.
TEST_F(FrameTables, CanTransmitCheck) {
  TFTransmitCAN f;
  f.DoCreate();
  const std::string t11 = "2.0A (11 bits)";
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Y", "1", t11, "1", "N", "N", "Y", ""}, "Error row 1!! Time must be between 0 and 100000000 milliseconds"},
      {{"Y", "1", t11, "1", "N", "N", "N", "abc"}, ""},
      {{"Y", "1", t11, "8", "N", "N", "N", "", "", "", "", "", "", "", "", "3400"},
       "Error row 1!! Byte8 must be between 0 and 3399 or None"},
      {{"Y", "1", t11, "8", "N", "N", "N", "", "", "", "", "", "", "", "", "3399"}, ""},
      {{"Y", "2048", t11, "1"}, "Error row 1!! CobID must be between 0 and 2047"},
      {{"Y", "1", t11, "9"}, "Error row 1!! Dimension must be between 1 and 8"},
  };
  for (const auto& [row, message] : cases) EXPECT_EQ(Check(f, {row}), message) << row[3] << " " << row.back();
}

// Cells are data page, PGN, source address, a flag, start byte and number of bytes. With flag "N",
// 3 + 6 = 9 is refused. With "Y", the range widens: 1000 + 786 = 1786 is past 1785, while 1000 +
// 785 passes. A lowercase "y" counts as "N", so a start byte of 1000 meets the 1 to 8 rule
// instead.
TEST_F(FrameTables, J1939ReceiveCheckAndByteLimit) {
  TFReceiveJ1939 f;
  f.DoCreate();
  const std::pair<Rows, const char*> cases[] = {
      {{{"0", "100", "1", "N", "", ""}}, ""},
      {{{"0", "100", "1", "N", "3", "6"}}, "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9"},
      {{{"0", "100", "1", "N", "9", "1"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
      {{{"0", "100", "1", "N", "1", "0"}}, "Error in row 1!! The Number Bytes must be between 1 and 8"},
      {{{"0", "100", "1", "N", "1", ""}}, "Error in row 1!! Start Byte and Number Bytes must be both compiled"},
      {{{"0", "100", "1", "Y", "1000", "786"}},
       "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785"},
      {{{"0", "100", "1", "Y", "1000", "785"}}, ""},
      {{{"0", "100", "1", "y", "1000", "785"}}, "Error in row 1!! The Start Byte must be between 1 and 8"},
      {{{"", "100", "1"}}, "Error in row 1!! Data Page must be 0 or 1"},
      {{{"0", "65536", "1"}}, "Error in row 1!! PGN must be between 0x0000 and 0xFFFF"},
      {{{"0", "1", "240"}}, "Error in row 1!! Source Address must be between 0 and 239"},
      {{{"0", "1", "1", "N", "", "", "N", "Y", "1"}}, "Error in row 1!! Time(ms) must be between 0 and 10000000"},
      {Repeat(180, {"0", "1", "1", "N"}), ""},
  };
  for (const auto& [rows, message] : cases) EXPECT_EQ(Check(f, rows), message) << rows[0][1];
  // 1440 is 180 × 8. So 180 rows without a byte range reach the limit exactly, and a 181st row of
  // one byte goes past it.
  Rows over = Repeat(180, {"0", "1", "1", "N"});
  over.push_back({"0", "1", "1", "N", "1", "1"});
  EXPECT_EQ(Check(f, over), "Error!! Too many bytes of data, the max number is 1440");
}

TEST_F(FrameTables, J1939TransmitReadsTheOlderLayout) {
  // The file uses a T_Type attribute and leaves TP_NByte empty. The cells checked below show the
  // empty byte count read as 8 and the three send flags as N, N, Y.
  Write(kFile_J1939_Send_Frames,
        "<Transmit_J1939><row Priority=\"1\" DP=\"7\" PGN=\"5\" SA=\"1\" TP_NByte=\"\" T_Type=\"On TiMeR\" "
        "On_Request=\"Y\" On_Data_Change=\"Y\" SendTimer=\"100\"/></Transmit_J1939>");
  TFTransmitJ1939 f;
  f.DoCreate();
  EXPECT_EQ(Check(f, {}), "");  // a data page of 7 from a file passes
  TExColumnGrid* g = f.sga;
  EXPECT_EQ(g->Cells(5, 1), "8");
  EXPECT_EQ(g->Cells(6, 1), "N");
  EXPECT_EQ(g->Cells(7, 1), "N");
  EXPECT_EQ(g->Cells(8, 1), "Y");

  // 513 bytes is one past 512. A Send Timer of 0 fails when the third flag is "Y". Two rows of 300
  // bytes make 600, over the table's 512.
  EXPECT_EQ(Check(f, {{"1", "0", "1", "1", "513"}}), "Error in row 1!! Num Byte must be between 0 and 512");
  EXPECT_EQ(Check(f, {{"1", "0", "1", "1", "8", "N", "N", "Y", "0"}}),
            "Error in row 1!! Send Timer must be between 1 and 65535 ms");
  EXPECT_EQ(Check(f, Repeat(2, {"1", "0", "1", "1", "300"})), "Error!! Too many bytes of data, the max number is 512");
  // The result is ignored; this call only puts a valid row in the grid before OK saves it. The
  // saved file must not carry the T_Type attribute.
  Check(f, {{"1", "0", "5", "1", "8"}});
  f.Btn_OKClick(nullptr);
  EXPECT_EQ(Read(kFile_J1939_Send_Frames).find("T_Type"), std::string::npos);
}

// The transmit tables save the rows their check saw: a row with a priority
// but no PGN ends both, so no row after it is saved unchecked.
TEST_F(FrameTables, TransmitTablesSaveWhatTheirCheckSaw) {
  TFTransmitJ1939 j1939;
  TFTransmitNMEA nmea;
  const struct {
    TTableEditorWindow* w;
    int file;
    Rows rows;  // a good row, one without its PGN, one the check would refuse
  } cases[] = {
      {&j1939, kFile_J1939_Send_Frames, {{"1", "0", "17", "1", "8"}, {"2", "0", ""}, {"9", "x", "1", "1", "999"}}},
      {&nmea, kFile_NMEA_Send_Frames, {{"1", "17", "1", "N", "8"}, {"2", ""}, {"9", "1", "1", "N", "999"}}},
  };
  // Check returns "" because the second row, which has no PGN, ends the table. The third row, with
  // priority 9 and 999 bytes, is never checked. Saving then writes only the first row.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    k.w->DoCreate();
    EXPECT_EQ(Check(*k.w, k.rows), "");
    k.w->Btn_OKClick(nullptr);
    const std::string saved = Read(k.file);
    EXPECT_NE(saved.find("PGN=\"17\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Priority=\"2\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Priority=\"9\""), std::string::npos) << saved;
  }
}

// Cells are PGN, source address, two flags, start byte and number of bytes. When the first flag is
// "N", 200 + 24 = 224 is past 223 and 23 passes. When it is "Y", 500 + 100 passes. Two such rows
// of 300 and 213 bytes make 513, over 512. A PGN of 131072 is 0x20000, one past 0x1FFFF.
TEST_F(FrameTables, NmeaReceiveCheck) {
  TFReceiveNMEA f;
  f.DoCreate();
  // 63 rows are the header plus 62 data rows, which the 62-row case below fills completely.
  EXPECT_EQ(f.sga->RowCount(), 63);
  const std::pair<Rows, const char*> cases[] = {
      {{{"1", "1", "N", "Y", "200", "24"}}, "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223"},
      {{{"1", "1", "N", "Y", "200", "23"}}, ""},
      {{{"1", "1", "N", "Y", "224", "0"}}, "Error in row 1!! Start Byte must be between 0 and 223"},
      {{{"1", "1", "Y", "Y", "500", "100"}}, ""},
      {Repeat(62, {"1", "1", "N", "N"}), ""},
      {{{"1", "1", "Y", "N", "0", "300"}, {"2", "1", "Y", "N", "0", "213"}},
       "Error!! Too many bytes of data, the max number is 512"},
      {{{"131072", "1"}}, "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF"},
  };
  for (const auto& [rows, message] : cases) EXPECT_EQ(Check(f, rows), message) << rows[0][0];
}

TEST_F(FrameTables, NmeaTransmitReadsAnyRootAndSavesUnderTheReceiveRootName) {
  // The root element is not the one saving uses, yet its row is still read.
  Write(kFile_NMEA_Send_Frames, "<Whatever><row Priority=\"3\" PGN=\"10\" SA=\"2\" TP_NByte=\"0\"/></Whatever>");
  TFTransmitNMEA f;
  f.DoCreate();
  EXPECT_EQ(Check(f, {}), "");  // 0 bytes pass and add nothing
  EXPECT_EQ(f.sga->Cells(4, 1), "N");
  // A priority of 8 is one past 7.
  EXPECT_EQ(Check(f, {{"8", "1", "1"}}), "Error in row 1!! Priority must be between 0 and 7");
  EXPECT_EQ(Check(f, {{"1", "1", "1", "N", "513"}}), "Error in row 1!! Num Byte must be between 0 and 512");
  Check(f, {});
  f.Btn_OKClick(nullptr);
  // rfind with position 0 tests that the saved text starts with this root.
  EXPECT_EQ(Read(kFile_NMEA_Send_Frames).rfind("<Receive_NMEA_2000>", 0), 0u);
}

// 65 rows are the header plus 64 slaves. A blank ID does not end the table; it is checked and
// refused. Two rows may share an ID.
TEST_F(FrameTables, DeviceNetSlavesAreCheckedWithBlanksNotEndingTheTable) {
  TFDNet f;
  f.DoCreate();
  EXPECT_EQ(f.ESG->RowCount(), 65);
  Rows full = Repeat(63, {"1", "0", "0"});
  full.push_back({"64", "0", "0"});  // row 64 is tested like the others
  // Rows 1 to 63 use ID 1, so the first error reported is the ID 64 in the last row.
  EXPECT_EQ(Check(f, full), "Error in row 64!! ID must be 0 or 63");
  EXPECT_EQ(Check(f, {{"5", "1", "2"}, {"5", "65535", "0"}}), "");  // the same ID twice passes
  EXPECT_EQ(Check(f, {{" ", "1", "2"}}), "Error in row 1!! ID must be 0 or 63");
  EXPECT_EQ(Check(f, {{"1", "65536", "0"}}), "Error in row 1!! Number Byte IN must be 0 or 65535");
}

// The first load fills ten rows so the second load can show whether old rows are cleared.
TEST_F(FrameTables, DeviceNetRowWithoutAnAttributeEndsTheLoadAndTheNextShowStartsEmpty) {
  std::string many = "<DNET_Net>";
  for (int i = 0; i < 10; ++i) many += "<row ID=\"" + std::to_string(i) + "\" NB_IN=\"1\" NB_OUT=\"1\" Mnemonic=\"\"/>";
  Write(kFile_DNETM_Net, many + "</DNET_Net>");
  TFDNet f;
  f.DoCreate();
  f.FormShow(nullptr);
  EXPECT_EQ(f.ESG->Cells(1, 10), "9");
  Write(kFile_DNETM_Net, "<DNET_Net><row ID=\"1\" NB_IN=\"2\" NB_OUT=\"3\" Mnemonic=\"a\"/><row ID=\"2\"/></DNET_Net>");
  plat::MessageBoxRecorder boxes;
  f.FormShow(nullptr);
  // The row without its attributes gives one message box and sets Load_Incomplete.
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_TRUE(f.Load_Incomplete);
  EXPECT_EQ(f.ESG->Cells(1, 2), "2");  // read up to the missing attribute
  // Row 3 is empty, so the rows from the earlier ten-row load are not left in the grid.
  EXPECT_EQ(f.ESG->Cells(1, 3), "");
}
