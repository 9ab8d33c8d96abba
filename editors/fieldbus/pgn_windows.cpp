/*
 * Builds the J1939 and NMEA 2000 frame editors, which all derive from TPgnFrameWindow. Each
 * constructor fills a TEditorTable with a row count, a key column, columns from the Columns
 * helper, combo items, rules and a byte budget, then calls Build_Pgn. Build_Pgn adds the settings
 * the four windows share, calls Build, and defers taking sga from Table(0). The receive windows
 * count each row's captured bytes with Capture_Bytes against NUM_BYTE_IN, and the transmit windows
 * count column 5 against NUM_BYTE_OUT. Column numbers in the rules are positions in the Columns
 * list, where column 0 is the row number.
 */
#include "editors/fieldbus/pgn_windows.h"

#include <string>

#include "controls/grid/column_grid.h"
#include "editors/fieldbus/frame_rules.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace {

// Columns 0 .. n - 1 from their widths, headers and hints counted from the
// block's first ones; the check-box columns default to "N".
struct TCol {
  const char* attr;
  int width;
  TEditorType editor = edNormal;
};
// Column i gets header headers + i and hint hints + i - 1. For example, the first listed column
// gets headers + 1 and hints itself, while the number column takes headers with no hint and no
// attribute.
std::vector<TEditorColumn> Columns(int headers, int hints, std::initializer_list<TCol> cols) {
  std::vector<TEditorColumn> out{Editor_Column(headers, -1, nullptr, 40)};
  int i = 1;
  for (const TCol& c : cols) {
    out.push_back(Editor_Column(headers + i, hints + i - 1, c.attr, c.width, clWindow, c.editor,
                                c.editor == edDataCheckBox ? "N" : nullptr));
    ++i;
  }
  return out;
}

// A rule that holds only while `flagCol` is exactly "Y".
TRowRule When_Checked(int flagCol, TRowRule rule) {
  // Any text other than an exact "Y", including "y" or a blank, passes without running the inner
  // rule.
  return [=](const TRowCells& row, std::string& message) { return row.Text(flagCol) != "Y" || rule(row, message); };
}

}  // namespace

void TPgnFrameWindow::Build_Pgn(const char* name, int width, int textBlock, int errorRow, int deleteQuestion,
                                int projectFile, const char* root, TEditorTable t) {
  t.grid = "sga";
  t.trimKey = false;
  // None of these tables has an enable column.
  t.enableColumn = -1;
  t.insertWithEnable = false;
  TEditorDef def;
  def.name = name;
  def.clientWidth = width;
  def.textBlock = textBlock;
  def.projectFile = projectFile;
  def.root = root;
  def.focusAtShow = false;
  def.tables.push_back(std::move(t));
  Select_Row_On_Click = true;
  // The button hints are taken from the text eight after the caption block.
  def.buttonHints = textBlock + 8;
  def.errorRow = errorRow;
  def.deleteQuestion = deleteQuestion;
  Build(std::move(def));
  DeferControls([this] {
    sga = Table(0);
  });
}

TFReceiveJ1939::TFReceiveJ1939(TComponent* AOwner) : TPgnFrameWindow(AOwner) {
  namespace ids = txt::j1939_receive;
  TEditorTable t;
  t.rows = 512;
  // Column 2 is the PGN; column 1 is the data page.
  t.keyColumn = 2;
  t.columns = Columns(ids::Headers, ids::Hints,
                      {{"DP", 65, edComboList}, {"PGN", 85}, {"SA", 95}, {"TP", 113, edDataCheckBox},
                       {"TP_Start", 65}, {"TP_NByte", 55}, {"Delete", 75, edDataCheckBox},
                       {"OnRequest", 75, edDataCheckBox}, {"OnReq_Time", 65}, {"Mnemonic", 120}});
  t.columns[1].look.items = {"0", "1"};
  // Column 9, OnReq_Time, reads as "1000" when the row lacks it.
  t.columns[9].missing = "1000";
  // TP is column 4, there is no fast-packet column (-1), and start and count are columns 5 and 6,
  // so the fast-packet texts are set to -1.
  const TCaptureColumns capture{4, -1, 5, 6};
  t.rules = {Filled_Rule(1, ids::Msg_Data_Page), Range_Rule(2, 0, 65535, ids::Msg_PGN),
             Range_Rule(3, 0, 239, ids::Msg_Source),
             Capture_Rule(capture, {ids::Msg_TP_Start, ids::Msg_TP_Sum, -1, -1, ids::Msg_Both, ids::Msg_Start,
                                    ids::Msg_Count, ids::Msg_Sum}),
             // The device takes request periods from 2 ms.
             When_Checked(8, Range_Rule(9, 2, 10000000, ids::Msg_Time))};
  // Each row is counted by its captured bytes, so a whole single frame counts as 8; the limit
  // NUM_BYTE_IN is read when the check runs.
  t.budget = {[capture](const TRowCells& row) { return Capture_Bytes(row, capture); },
              [this] { return int64_t(NUM_BYTE_IN); }, ids::Msg_Too_Many, 4};
  Build_Pgn("FReceiveJ1939", 876, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row, kFile_J1939_Rec_Frames, "Receive_J1939", std::move(t));
}

TFTransmitJ1939::TFTransmitJ1939(TComponent* AOwner) : TPgnFrameWindow(AOwner) {
  namespace ids = txt::j1939_transmit;
  TEditorTable t;
  t.rows = 512;
  // Column 3 is the PGN; columns 1 and 2 are the priority and the data page.
  t.keyColumn = 3;
  t.columns = Columns(ids::Headers, ids::Hints,
                      {{"Priority", 50}, {"DP", 65, edComboList}, {"PGN", 85}, {"SA", 95}, {"TP_NByte", 60},
                       {"On_Request", 55, edDataCheckBox}, {"On_Data_Change", 80, edDataCheckBox},
                       {"On_Timer", 60, edDataCheckBox}, {"SendTimer", 70}, {"Mnemonic", 115}});
  t.columns[2].look.items = {"0", "1"};
  t.afterRead = [](plat::XmlNode e, TExColumnGrid& g, int r) {
    // A blank TP_NByte is set to 8 after reading.
    if (g.Cells(5, r).empty()) g.SetCells(5, r, "8");
    // The older layout names one sending event in T_Type.
    if (const pugi::xml_attribute type = e.attribute("T_Type")) {
      // The event name is compared without regard to case: "ON DATA CHANGE" checks column 7 and
      // "ON TIMER" checks column 8.
      const std::string event = UpperCase(type.value());
      g.SetCells(6, r, "N");
      g.SetCells(7, r, event == "ON DATA CHANGE" ? "Y" : "N");
      g.SetCells(8, r, event == "ON TIMER" ? "Y" : "N");
    }
  };
  // Transmit PGNs go up to 131071 and the source up to 255, while the J1939 receive table allows
  // 65535 and 239.
  t.rules = {Range_Rule(1, 0, 7, ids::Msg_Priority), Filled_Rule(2, ids::Msg_Data_Page),
             Range_Rule(3, 0, 131071, ids::Msg_PGN), Range_Rule(4, 0, 255, ids::Msg_Source),
             Limit_Rule(5, 0, [this] { return int64_t(NUM_BYTE_OUT); }, ids::Msg_Num_Byte),
             When_Checked(8, Range_Rule(9, 1, 65535, ids::Msg_Send_Timer))};
  // Each row counts the TP_NByte number from column 5 against NUM_BYTE_OUT.
  t.budget = {[](const TRowCells& row) { return row.Number(5); }, [this] { return int64_t(NUM_BYTE_OUT); },
              ids::Msg_Too_Many, 5};
  Build_Pgn("FTransmitJ1939", 800, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row, kFile_J1939_Send_Frames, "Transmit_J1939", std::move(t));
}

TFReceiveNMEA::TFReceiveNMEA(TComponent* AOwner) : TPgnFrameWindow(AOwner) {
  namespace ids = txt::nmea_receive;
  TEditorTable t;
  t.rows = 62;
  // Column 1 is the PGN; this table has no data-page column.
  t.keyColumn = 1;
  t.columns = Columns(ids::Headers, ids::Hints,
                      {{"PGN", 80}, {"SA", 95}, {"TP", 113, edDataCheckBox}, {"FP", 73, edDataCheckBox},
                       {"TP_Start", 65}, {"TP_NByte", 50}, {"Delete", 74, edDataCheckBox}, {"Mnemonic", 195}});
  // Column 4 is the fast-packet flag, so the 223-byte limit applies when FP alone is "Y".
  const TCaptureColumns capture{3, 4, 5, 6};
  t.rules = {Range_Rule(1, 0, 131071, ids::Msg_PGN), Range_Rule(2, 0, 239, ids::Msg_Source),
             Capture_Rule(capture, {ids::Msg_TP_Start, ids::Msg_TP_Sum, ids::Msg_FP_Start, ids::Msg_FP_Sum,
                                    ids::Msg_Both, ids::Msg_Start, ids::Msg_Count, ids::Msg_Sum})};
  t.budget = {[capture](const TRowCells& row) { return Capture_Bytes(row, capture); },
              [this] { return int64_t(NUM_BYTE_IN); }, ids::Msg_Too_Many, -1};
  Build_Pgn("FReceiveNMEA", 810, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row, kFile_NMEA_Rec_Frames, "Receive_NMEA_2000", std::move(t));
}

TFTransmitNMEA::TFTransmitNMEA(TComponent* AOwner) : TPgnFrameWindow(AOwner) {
  namespace ids = txt::nmea_transmit;
  TEditorTable t;
  t.rows = 62;
  // Column 2 is the PGN; column 1 is the priority.
  t.keyColumn = 2;
  t.columns = Columns(ids::Headers, ids::Hints,
                      {{"Priority", 50}, {"PGN", 75}, {"SA", 95}, {"FP", 75, edDataCheckBox}, {"TP_NByte", 60},
                       {"On_Request", 55, edDataCheckBox}, {"On_Data_Change", 80, edDataCheckBox},
                       {"On_Timer", 64, edDataCheckBox}, {"SendTimer", 75}, {"Mnemonic", 116}});
  // The source here is limited to 239, unlike the J1939 transmit table's 255.
  t.rules = {Range_Rule(1, 0, 7, ids::Msg_Priority), Range_Rule(2, 0, 131071, ids::Msg_PGN),
             Range_Rule(3, 0, 239, ids::Msg_Source),
             Limit_Rule(5, 0, [this] { return int64_t(NUM_BYTE_OUT); }, ids::Msg_Num_Byte),
             When_Checked(8, Range_Rule(9, 1, 65535, ids::Msg_Send_Timer))};
  t.budget = {[](const TRowCells& row) { return row.Number(5); }, [this] { return int64_t(NUM_BYTE_OUT); },
              ids::Msg_Too_Many, 4};
  // The transmit file keeps the receive file's root name.
  Build_Pgn("FTransmitNMEA", 810, ids::Caption, ids::Msg_Error_Row, ids::Ask_Delete_Row, kFile_NMEA_Send_Frames, "Receive_NMEA_2000", std::move(t));
}
