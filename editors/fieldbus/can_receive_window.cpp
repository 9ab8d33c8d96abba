/*
 * Builds the received-frame CAN editor. It fills one table definition with its columns and row
 * rules, and one window definition with its texts, project file and XML root, then hands both to
 * the base Build. The constructor stores itself in the global FReceiveCAN, which the destructor
 * clears. Show_Values runs on each show: it sets MAX_Byte and refills the eight byte drop-down
 * lists. The byte rule reads MAX_Byte through a lambda when it checks, so it follows that value.
 */
#include "editors/fieldbus/can_receive_window.h"

#include <string>

#include "controls/grid/column_grid.h"
#include "editors/fieldbus/frame_rules.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ids = txt::can_receive;

TFReceiveCAN* FReceiveCAN = nullptr;

namespace {

// Header text ids are counted from ids::Headers by column index, e.g. crCobID (2) takes
// ids::Headers + 2, so the header texts must stand in column order. Hint and attribute swap places
// relative to Editor_Column.
TEditorColumn Column(int col, const char* attr, int hint, int width, TColor color, TEditorType editor = edNormal) {
  return Editor_Column(ids::Headers + col, hint, attr, width, color, editor);
}

}  // namespace

TFReceiveCAN::TFReceiveCAN(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FReceiveCAN = this;
  TEditorTable t;
  t.grid = "ECG_CAN_Receive";
  t.rows = 512;
  t.keyColumn = crCobID;
  t.enableColumn = crEnable;
  t.columns.push_back(Column(crNumber, nullptr, -1, 40, clWindow));
  TEditorColumn enable = Column(crEnable, "Enable", ids::Hint_Enable, 50, TColor(11589887), edDataCheckBox);
  enable.showDefault = "Y";
  enable.missing = "Y";
  t.columns.push_back(enable);
  t.columns.push_back(Column(crCobID, "COBID", ids::Hint_CobID, 90, TColor(16710368)));
  TEditorColumn type = Column(crType, "CAN_Type", ids::Hint_Type, 90, TColor(16710368), edComboList);
  type.look.items = {"2.0A (11 bits)", "2.0B (29 bits)"};
  t.columns.push_back(type);
  t.columns.push_back(Column(crDimension, "Dim", ids::Hint_Dimension, 70, TColor(16710368)));
  TEditorColumn timeout = Column(crTimeOut, "TimeOut", ids::Hint_TimeOut, 75, TColor(11075496));
  timeout.missing = "0";
  t.columns.push_back(timeout);
  static const char* const kBytes[] = {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
  // Columns crByte1 + k run 6 .. 13, which is why crMnemonic is 14; their hints must be
  // consecutive from ids::Hint_Byte1.
  for (int k = 0; k < 8; ++k)
    t.columns.push_back(Column(crByte1 + k, kBytes[k], ids::Hint_Byte1 + k, 48, TColor(16045820), edComboList));
  TEditorColumn mnemonic = Column(crMnemonic, "Mnemonic", ids::Hint_Mnemonic, 185, clWindow);
  mnemonic.missing = "";
  t.columns.push_back(mnemonic);

  t.rules.push_back(CobID_Rule(crType, crCobID, ids::Msg_CobID_11, ids::Msg_CobID_29));
  t.rules.push_back(Range_Rule(crDimension, 1, 8, ids::Msg_Dimension));
  t.rules.push_back(Range_Rule(crTimeOut, 0, 100000000, ids::Msg_TimeOut));
  t.rules.push_back(
      Data_Byte_Rule(crDimension, crByte1, [this] { return MAX_Byte; }, ids::Msg_Byte1, ids::Msg_Byte2, ids::Msg_Or_None));

  TEditorDef def;
  def.name = "FReceiveCAN";
  def.textBlock = ids::Caption;
  def.buttonHints = ids::Button_Hints;
  def.errorRow = ids::Msg_Error_Row;
  def.deleteQuestion = ids::Ask_Delete_Row;
  def.projectFile = kFile_CAN_Rec_Frames;
  def.root = "Receive_Frames";
  def.version = "1.000";
  def.tables.push_back(std::move(t));
  Build(std::move(def));
  // Table(0) only exists once the controls are made, so the grid handle is bound in a deferred
  // step rather than right after Build.
  DeferControls([this] {
    ECG_CAN_Receive = Table(0);
  });
}

TFReceiveCAN::~TFReceiveCAN() {
  if (FReceiveCAN == this) FReceiveCAN = nullptr;
}

void TFReceiveCAN::Show_Values() {
  // Reset at every show: with 2000 each list holds "None" plus "0" .. "1999", 2001 entries in all.
  MAX_Byte = 2000;
  const std::vector<std::string> items = Position_Items(MAX_Byte);
  for (int k = 0; k < 8; ++k) ECG_CAN_Receive->Columns()[crByte1 + k]->ComboItems = items;
}
