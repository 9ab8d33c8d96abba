#include "editors/fieldbus/can_receive_window.h"

#include <string>

#include "app/globals.h"
#include "app/text_table.h"
#include "app/texts/text_ids.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"

namespace ids = txt::can_receive;

TFReceiveCAN* FReceiveCAN = nullptr;

namespace {

constexpr const char* kType11 = "2.0A (11 bits)";
constexpr const char* kType29 = "2.0B (29 bits)";

TEditorColumn Column(int col, const char* attr, int hint, int width, TColor color, TEditorType editor = edNormal) {
  TEditorColumn c;
  c.look.title = ids::Headers + col;
  c.look.hint = hint;
  c.look.width = width;
  c.look.color = color;
  c.look.editor = editor;
  c.attr = attr;
  return c;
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
  enable.look.centred = true;
  enable.showDefault = "Y";
  enable.missing = "Y";
  t.columns.push_back(enable);
  t.columns.push_back(Column(crCobID, "COBID", ids::Hint_CobID, 90, TColor(16710368)));
  TEditorColumn type = Column(crType, "CAN_Type", ids::Hint_Type, 90, TColor(16710368), edComboList);
  type.look.items = {kType11, kType29};
  t.columns.push_back(type);
  t.columns.push_back(Column(crDimension, "Dim", ids::Hint_Dimension, 70, TColor(16710368)));
  TEditorColumn timeout = Column(crTimeOut, "TimeOut", ids::Hint_TimeOut, 75, TColor(11075496));
  timeout.missing = "0";
  t.columns.push_back(timeout);
  static const char* const kBytes[] = {"Byte1", "Byte2", "Byte3", "Byte4", "Byte5", "Byte6", "Byte7", "Byte8"};
  for (int k = 0; k < 8; ++k)
    t.columns.push_back(Column(crByte1 + k, kBytes[k], ids::Hint_Byte1 + k, 48, TColor(16045820), edComboList));
  TEditorColumn mnemonic = Column(crMnemonic, "Mnemonic", ids::Hint_Mnemonic, 185, clWindow);
  mnemonic.missing = "";
  t.columns.push_back(mnemonic);

  // The identifier's range follows its format; anything but the 11-bit
  // format is tested as 29 bits.
  t.rules.push_back([](const TRowCells& row, std::string& message) {
    const bool eleven = Trim(row.Text(crType)) == kType11;
    const int64_t v = row.Number(crCobID);
    if (v >= 0 && v <= (eleven ? 2047 : 0x1FFFFFFF)) return true;
    message = Lang_Text(eleven ? ids::Msg_CobID_11 : ids::Msg_CobID_29);
    return false;
  });
  t.rules.push_back(Range_Rule(crDimension, 1, 8, ids::Msg_Dimension));
  t.rules.push_back(Range_Rule(crTimeOut, 0, 100000000, ids::Msg_TimeOut));
  // Only the bytes the frame carries are examined.
  t.rules.push_back([this](const TRowCells& row, std::string& message) {
    const int64_t dim = row.Number(crDimension);
    for (int k = 1; k <= dim && k <= 8; ++k) {
      const int text = k == 1 ? ids::Msg_Byte1 : ids::Msg_Byte2 + k - 2;
      if (!Position_Rule(crByte1 + k - 1, [this] { return MAX_Byte; }, text, ids::Msg_Or_None)(row, message))
        return false;
    }
    return true;
  });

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
  ECG_CAN_Receive = Table(0);
}

TFReceiveCAN::~TFReceiveCAN() {
  if (FReceiveCAN == this) FReceiveCAN = nullptr;
}

void TFReceiveCAN::Show_Values() {
  MAX_Byte = 2000;
  std::vector<std::string> items{"None"};
  for (int i = 0; i < MAX_Byte; ++i) items.push_back(std::to_string(i));
  for (int k = 0; k < 8; ++k) ECG_CAN_Receive->Columns()[crByte1 + k]->ComboItems = items;
}
