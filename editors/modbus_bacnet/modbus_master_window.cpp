/*
 * Defines the Modbus master access window, whose read and write tables are described by
 * Modbus_Table and Modbus_Rules and built by Build_Modbus. Only the read table has a Topic column,
 * and the file stores each topic as an index into List_Publish_Topic. ComboItem_Topic keeps one
 * remembered index per read row, so rows whose topic names are equal keep their own index. That
 * vector is reset by Show_Values, set by the combo handler and the topic's fromFile lambda, and
 * read by its toFile lambda.
 */
#include "editors/modbus_bacnet/modbus_master_window.h"

#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/texts/text_ids.h"

namespace modbus_master_ids = txt::modbus_master;

// Set by the constructor and cleared by the destructor only while it still points at this
// instance.
TFSetAccess* FSetAccess = nullptr;

TFSetAccess::TFSetAccess(TComponent* AOwner) : TModbusAccessWindow(AOwner) {
  FSetAccess = this;
  TEditorTable read = Modbus_Table(true, false,
                                   {"ECG_Modbus_Read", "TS_Modbus_Read", modbus_master_ids::TS_Modbus_Read,
                                    modbus_master_ids::Read_Headers, modbus_master_ids::Header_Read_SwapWord,
                                    modbus_master_ids::Header_Topic, modbus_master_ids::Header_Read_Mnemonic,
                                    modbus_master_ids::Read_Hints, modbus_master_ids::Hint_Read_SwapWord,
                                    modbus_master_ids::Hint_Topic, modbus_master_ids::Hint_Read_Mnemonic},
                                   {40, 50, 60, 115, 60, 64, 64, 64, 61, 64, 40, 80, 120, 120});
  // The file keeps the topic's index; the row remembers it for equal names.
  TEditorColumn& topic = read.columns[mrTopic];
  // A value that is not a number becomes -1; it is remembered only for data rows inside
  // ComboItem_Topic, and the cell shows the topic looked up from that index.
  topic.fromFile = [this](const std::string& value, int row) {
    const int index = StrToIntDef(value, -1);
    if (row >= 1 && size_t(row) <= ComboItem_Topic.size()) ComboItem_Topic[size_t(row - 1)] = index;
    return Get_Topic_From_Index(index);
  };
  // A hidden Topic column saves an empty value. Otherwise the row's remembered index is passed
  // along, or -1 when the row lies outside the vector; row 0 wraps to a huge size_t and so also
  // gets -1.
  topic.toFile = [this](const TRowCells& row) -> std::string {
    if (ECG_Modbus_Read->IsHiddenColumn(mrTopic)) return "";
    const size_t r = size_t(row.Row() - 1);
    return std::to_string(
        Get_Index_From_Topic(row.Text(mrTopic), r < ComboItem_Topic.size() ? ComboItem_Topic[r] : -1));
  };
  // The topic check applies only while the Topic column is visible, and positions are bounded by
  // NByte_IN when the rules run.
  read.rules = Modbus_Rules(
      true, 0,
      {.slave = modbus_master_ids::Msg_Read_Slave_ID,
       .type = modbus_master_ids::Msg_Read_Type,
       .address = modbus_master_ids::Msg_Read_Address,
       .npoint = modbus_master_ids::Msg_Read_NPoint,
       .pollTime = modbus_master_ids::Msg_Read_Poll_Time,
       .maxError = modbus_master_ids::Msg_Read_Max_Error,
       .position = modbus_master_ids::Msg_Read_Position,
       .bit = modbus_master_ids::Msg_Read_Bit,
       .extent = modbus_master_ids::Msg_Read_Extent,
       .topic = modbus_master_ids::Msg_Read_Topic},
      [this] { return NByte_IN; }, [this] { return !ECG_Modbus_Read->IsHiddenColumn(mrTopic); });
  // The -1 ids give the write table no Topic header or hint.
  TEditorTable write =
      Modbus_Table(false, false,
                   {"ECG_Modbus_Write", "TS_Modbus_Write", modbus_master_ids::TS_Modbus_Write,
                    modbus_master_ids::Write_Headers, modbus_master_ids::Header_Write_SwapWord, -1,
                    modbus_master_ids::Header_Write_Mnemonic, modbus_master_ids::Write_Hints,
                    modbus_master_ids::Hint_Write_SwapWord, -1, modbus_master_ids::Hint_Write_Mnemonic},
                   {40, 50, 60, 115, 60, 64, 64, 68, 56, 64, 64, 64, 40, 80, 113});
  // The write table never checks a topic.
  write.rules = Modbus_Rules(
      false, 0,
      {.slave = modbus_master_ids::Msg_Write_Slave_ID,
       .type = modbus_master_ids::Msg_Write_Type,
       .address = modbus_master_ids::Msg_Write_Address,
       .npoint = modbus_master_ids::Msg_Write_NPoint,
       .pollTime = modbus_master_ids::Msg_Write_Poll_Time,
       .maxError = modbus_master_ids::Msg_Write_Max_Error,
       .position = modbus_master_ids::Msg_Write_Position,
       .bit = modbus_master_ids::Msg_Write_Bit,
       .extent = modbus_master_ids::Msg_Write_Extent},
      [this] { return NByte_OUT; }, [] { return false; });

  // The tables member stays empty because the read and write tables are passed separately.
  Build_Modbus({.name = "FSetAccess",
                .clientWidth = 1040,
                .textBlock = modbus_master_ids::Caption,
                .buttonHints = modbus_master_ids::Button_Hints,
                .errorRow = modbus_master_ids::Msg_Error_Row,
                .deleteQuestion = modbus_master_ids::Ask_Delete_Row,
                .projectFile = kFile_ModbusM_SetAccess,
                .root = "EtherNetIP_to_Modbus",
                .version = "1.001",
                .tables = {}},
               std::move(read), std::move(write), 0);
  SetBorderIcons(biSystemMenu | biMaximize);
  DeferControls([this] {
    ECG_Modbus_Read->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& sel) {
      ComboChange(s, c, r, i, sel);
    };
  });
}

TFSetAccess::~TFSetAccess() {
  if (FSetAccess == this) FSetAccess = nullptr;
}

// Keeps the remembered index when that entry still has the same name; for example, with "A" at
// both 2 and 5 and 5 remembered, 5 is kept, and otherwise the lookup by name alone decides.
int TFSetAccess::Get_Index_From_Topic(const std::string& Topic, int index) const {
  if (index >= 0 && size_t(index) < List_Publish_Topic.size() && List_Publish_Topic[size_t(index)] == Topic)
    return index;
  return Get_Index_From_Topic(Topic);
}

// Records the picked item index for a Topic data cell so that toFile can tell apart equal topic
// names.
void TFSetAccess::ComboChange(TObject*, int ACol, int ARow, int AItemIndex, const std::string&) {
  if (ACol == mrTopic && ARow >= 1 && size_t(ARow) <= ComboItem_Topic.size())
    ComboItem_Topic[size_t(ARow - 1)] = AItemIndex;
}

// One entry per data row (RowCount minus the title row), all -1, meaning no remembered index.
void TFSetAccess::Show_Values() {
  TModbusAccessWindow::Show_Values();
  ComboItem_Topic.assign(size_t(ECG_Modbus_Read->RowCount() - 1), -1);
}
