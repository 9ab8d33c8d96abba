/*
 * Builds the transmitted-frame CAN editor the same way as the receive one, with the event columns
 * OnChange, OnCMD, OnTimer and Time in place of the time-out. An afterRead hook fills attributes a
 * file row lacks from the window's CAN_Type, Send_Type and Send_Time. The Time range is checked
 * only for rows sent on timer. Show_Values runs on each show: it sets Hard_Type and MAX_Byte and
 * refills the byte lists, and the byte rule reads MAX_Byte when it checks.
 */
#include "editors/fieldbus/can_transmit_window.h"

#include <string>

#include "controls/grid/column_grid.h"
#include "editors/fieldbus/frame_rules.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace can_transmit_ids = txt::can_transmit;

TFTransmitCAN* FTransmitCAN = nullptr;

namespace {

constexpr TColor kKeyColor = TColor(16710368), kEventColor = TColor(11075496);

}  // namespace

TFTransmitCAN::TFTransmitCAN(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FTransmitCAN = this;
  TEditorTable t;
  t.grid = "ECG_CAN_Transmit";
  t.rows = 512;
  t.keyColumn = ctCobID;
  t.enableColumn = ctEnable;
  // The list order must match TCanTransmitCol, since columns are later indexed by it. Headers run
  // Header_N .. Header_N + 5 for columns 0 .. 5. OnCMD and OnTimer then start their own header and
  // hint blocks, and Time (ctTime, 8) takes Header_OnTimer + 1.
  t.columns = {
      Editor_Column(can_transmit_ids::Header_N, -1, nullptr, 40),
      Editor_Column(can_transmit_ids::Header_N + 1, can_transmit_ids::Hint_Enable, "Enable", 50,
                    TColor(11589887), edDataCheckBox, "Y"),
      Editor_Column(can_transmit_ids::Header_N + 2, can_transmit_ids::Hint_Enable + 1, "COBID", 90,
                    kKeyColor),
      Editor_Column(can_transmit_ids::Header_N + 3, can_transmit_ids::Hint_Enable + 2, "CAN_Type", 90,
                    kKeyColor, edComboList),
      Editor_Column(can_transmit_ids::Header_N + 4, can_transmit_ids::Hint_Enable + 3, "Dim", 70, kKeyColor),
      Editor_Column(can_transmit_ids::Header_N + 5, can_transmit_ids::Hint_Enable + 4, "OnChange", 65,
                    kEventColor, edDataCheckBox),
      Editor_Column(can_transmit_ids::Header_OnCMD, can_transmit_ids::Hint_OnCMD, "OnCMD", 50, kEventColor,
                    edDataCheckBox, "N"),
      Editor_Column(can_transmit_ids::Header_OnTimer, can_transmit_ids::Hint_OnTimer, "OnTimer", 55,
                    kEventColor, edDataCheckBox),
      Editor_Column(can_transmit_ids::Header_OnTimer + 1, can_transmit_ids::Hint_OnTimer + 1, "Time", 70,
                    kEventColor),
  };
  static const char* const kBytes[] = {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
  // Bytes take columns 9 .. 16 with headers Header_OnTimer + 2 .. + 9; e.g. k = 0 gives ctByte1
  // and Header_OnTimer + 2. That leaves Header_OnTimer + 10 for the mnemonic at column 17.
  for (int k = 0; k < 8; ++k)
    t.columns.push_back(Editor_Column(can_transmit_ids::Header_OnTimer + 2 + k,
                                      can_transmit_ids::Hint_OnTimer + 2 + k, kBytes[k], 48, TColor(16045820),
                                      edComboList));
  t.columns.push_back(Editor_Column(can_transmit_ids::Header_OnTimer + 10,
                                    can_transmit_ids::Hint_OnTimer + 10, "Mnemonic", 110));
  // Indexing by the enum works only because the vector above is in enum order.
  t.columns[ctEnable].showDefault = "Y";
  t.columns[ctType].look.items = {"2.0A (11 bits)", "2.0B (29 bits)"};
  // Defaults that hang on the window's fields and on the row's own OnTimer.
  t.afterRead = [this](plat::XmlNode e, TExColumnGrid& g, int r) {
    // With CAN_Type 0 the 11-bit text is filled; any other value gives the 29-bit text.
    if (!e.attribute("CAN_Type")) g.SetCells(ctType, r, CAN_Type == 0 ? "2.0A (11 bits)" : "2.0B (29 bits)");
    if (!e.attribute("OnChange")) g.SetCells(ctOnChange, r, Send_Type == 0 ? "Y" : "N");
    if (!e.attribute("OnTimer")) g.SetCells(ctOnTimer, r, Send_Type == 1 ? "Y" : "N");
    // Runs after the OnTimer line, so it reads that cell as read or as just filled. With Send_Type
    // 1 and neither attribute present, OnTimer becomes "Y" and Time becomes Send_Time as text.
    // With OnTimer "N", Time stays empty.
    if (!e.attribute("Time")) g.SetCells(ctTime, r, g.Cells(ctOnTimer, r) == "Y" ? std::to_string(Send_Time) : "");
  };

  t.rules.push_back(
      CobID_Rule(ctType, ctCobID, can_transmit_ids::Msg_CobID_11, can_transmit_ids::Msg_CobID_29));
  t.rules.push_back(Range_Rule(ctDimension, 1, 8, can_transmit_ids::Msg_Dimension));
  // OnTimer is trimmed and upper-cased, so " y " counts as "Y". Any other value passes the row
  // without looking at Time.
  t.rules.push_back([](const TRowCells& row, std::string& message) {
    return UpperCase(Trim(row.Text(ctOnTimer))) != "Y" ||
           Range_Rule(ctTime, 0, 100000000, can_transmit_ids::Msg_Time)(row, message);
  });
  // The lambda reads MAX_Byte at check time, so the value set in Show_Values applies.
  t.rules.push_back(Data_Byte_Rule(
      ctDimension, ctByte1, [this] { return MAX_Byte; }, can_transmit_ids::Msg_Byte1,
      can_transmit_ids::Msg_Byte2, can_transmit_ids::Msg_Or_None));

  TEditorDef def;
  def.name = "FTransmitCAN";
  def.clientWidth = 1100;
  def.textBlock = can_transmit_ids::Caption;
  def.buttonHints = can_transmit_ids::Button_Hints;
  def.errorRow = can_transmit_ids::Msg_Error_Row;
  def.deleteQuestion = can_transmit_ids::Ask_Delete_Row;
  def.projectFile = kFile_CAN_Send_Frames;
  def.root = "Transmit_Frames";
  def.tables.push_back(std::move(t));
  Build(std::move(def));
  // The grid exists only after the controls are made, hence the deferred binding.
  DeferControls([this] {
    ECG_CAN_Transmit = Table(0);
  });
}

TFTransmitCAN::~TFTransmitCAN() {
  if (FTransmitCAN == this) FTransmitCAN = nullptr;
}

void TFTransmitCAN::Show_Values() {
  // Both fields are reset at every show; with 3400 each byte list holds "None" plus "0" .. "3399".
  Hard_Type = 1;
  MAX_Byte = 3400;
  const std::vector<std::string> items = Position_Items(MAX_Byte);
  for (int k = 0; k < 8; ++k) ECG_CAN_Transmit->Columns()[ctByte1 + k]->ComboItems = items;
}
