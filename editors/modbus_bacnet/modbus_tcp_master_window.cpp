/*
 * Builds the Modbus TCP master window. Its read and write tables put the slave's IP address and
 * port before the serial columns, so every rule and column index is shifted by kModbusTcpShift.
 * The address and port checks run ahead of the shared Modbus rules, and the read table's Topic
 * column is stored as an index into List_Publish_Topic. The constructor registers the window in a
 * global pointer, and the destructor clears it.
 */
#include "editors/modbus_bacnet/modbus_tcp_master_window.h"

#include <cstdint>

#include "app/address_routines.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace modbus_tcp_master_ids = txt::modbus_tcp_master;

// Set by the constructor; cleared only by the window it still points to.
TFModbus_TCP_Master_Set_Access* FModbus_TCP_Master_Set_Access = nullptr;

namespace {

constexpr int kShift = kModbusTcpShift;

// The slave's address and port come before the rules of the serial tables.
void Add_Address_Rules(TEditorTable& t, const TFModbus_TCP_Master_Set_Access* w, int ipText, int portText) {
  // Inserting at the front makes the address and port checks run before the slave check, so their
  // messages come first.
  t.rules.insert(t.rules.begin(), {[=](const TRowCells& row, std::string& message) {
                                     // A false from Check_IP_Address passes the row; a true one
                                     // fails it with the address message.
                                     if (!w->Check_IP_Address(row.Text(mtIP_Address))) return true;
                                     message = Lang_Text(ipText);
                                     return false;
                                   },
                                   Range_Rule(mtPort, 0, 65535, portText)});
}

}  // namespace

TFModbus_TCP_Master_Set_Access::TFModbus_TCP_Master_Set_Access(TComponent* AOwner)
    : TModbusAccessWindow(AOwner) {
  // The global is set before the tables are built.
  FModbus_TCP_Master_Set_Access = this;
  // There are 16 widths, one for each column of the TCP read table.
  TEditorTable read =
      Modbus_Table(true, true,
                   {"ECG_Modbus_Read", "TS_Modbus_Read", modbus_tcp_master_ids::TS_Modbus_Read,
                    modbus_tcp_master_ids::Read_Headers, modbus_tcp_master_ids::Header_Read_SwapWord,
                    modbus_tcp_master_ids::Header_Topic, modbus_tcp_master_ids::Header_Read_Mnemonic,
                    modbus_tcp_master_ids::Read_Hints, modbus_tcp_master_ids::Hint_Read_SwapWord,
                    modbus_tcp_master_ids::Hint_Topic, modbus_tcp_master_ids::Hint_Read_Mnemonic},
                   {40, 50, 101, 45, 55, 100, 55, 45, 60, 64, 60, 60, 40, 80, 120, 140});
  // The file keeps the topic's index, the first entry of that name.
  TEditorColumn& topic = read.columns[mrTopic + kShift];
  topic.fromFile = [this](const std::string& value, int) {
    // Text that is not a number becomes -1, and any index outside List_Publish_Topic reads as an
    // empty topic.
    return Get_Topic_From_Index(StrToIntDef(value, -1));
  };
  topic.toFile = [this](const TRowCells& row) {
    // A topic not in the list is saved as -1. Of several equal names, the first one's index is
    // saved.
    return std::to_string(Get_Index_From_Topic(row.Text(mrTopic + kShift)));
  };
  // The topic rule applies only while the Topic column is shown, and Show_Values hides it.
  read.rules = Modbus_Rules(
      true, kShift,
      {.slave = modbus_tcp_master_ids::Msg_Read_Slave_ID,
       .type = modbus_tcp_master_ids::Msg_Read_Type,
       .address = modbus_tcp_master_ids::Msg_Read_Address,
       .npoint = modbus_tcp_master_ids::Msg_Read_NPoint,
       .pollTime = modbus_tcp_master_ids::Msg_Read_Poll_Time,
       .maxError = modbus_tcp_master_ids::Msg_Read_Max_Error,
       .position = modbus_tcp_master_ids::Msg_Read_Position,
       .bit = modbus_tcp_master_ids::Msg_Read_Bit,
       .extent = modbus_tcp_master_ids::Msg_Read_Extent,
       .topic = modbus_tcp_master_ids::Msg_Read_Topic},
      [this] { return NByte_IN; }, [this] { return !ECG_Modbus_Read->IsHiddenColumn(mrTopic + kShift); });
  Add_Address_Rules(read, this, modbus_tcp_master_ids::Msg_Read_IP, modbus_tcp_master_ids::Msg_Read_Port);
  // There are 17 widths, because the write table adds OnChange and OnCMD and drops Topic.
  TEditorTable write = Modbus_Table(
      false, true,
      {"ECG_Modbus_Write", "TS_Modbus_Write", modbus_tcp_master_ids::TS_Modbus_Write,
       modbus_tcp_master_ids::Write_Headers, modbus_tcp_master_ids::Header_Write_SwapWord, -1,
       modbus_tcp_master_ids::Header_Write_Mnemonic, modbus_tcp_master_ids::Write_Hints,
       modbus_tcp_master_ids::Hint_Write_SwapWord, -1, modbus_tcp_master_ids::Hint_Write_Mnemonic},
      {40, 50, 101, 45, 55, 100, 55, 45, 60, 66, 56, 62, 55, 55, 40, 80, 150});
  // The write table has no Topic column, so its topicShown always answers false.
  write.rules = Modbus_Rules(
      false, kShift,
      {.slave = modbus_tcp_master_ids::Msg_Write_Slave_ID,
       .type = modbus_tcp_master_ids::Msg_Write_Type,
       .address = modbus_tcp_master_ids::Msg_Write_Address,
       .npoint = modbus_tcp_master_ids::Msg_Write_NPoint,
       .pollTime = modbus_tcp_master_ids::Msg_Write_Poll_Time,
       .maxError = modbus_tcp_master_ids::Msg_Write_Max_Error,
       .position = modbus_tcp_master_ids::Msg_Write_Position,
       .bit = modbus_tcp_master_ids::Msg_Write_Bit,
       .extent = modbus_tcp_master_ids::Msg_Write_Extent},
      [this] { return NByte_OUT; }, [] { return false; });
  Add_Address_Rules(write, this, modbus_tcp_master_ids::Msg_Write_IP, modbus_tcp_master_ids::Msg_Write_Port);

  // The tables list is left empty, because Build_Modbus appends read then write.
  Build_Modbus({.name = "FModbus_TCP_Master_Set_Access",
                .clientWidth = 1150,
                .textBlock = modbus_tcp_master_ids::Caption,
                .buttonHints = modbus_tcp_master_ids::Button_Hints,
                .errorRow = modbus_tcp_master_ids::Msg_Error_Row,
                .deleteQuestion = modbus_tcp_master_ids::Ask_Delete_Row,
                .projectFile = kFile_ModbusTCPM_SetAccess,
                .root = "PROFINET_Master_to_Modbus_TCP_Master",
                .version = "1.006",
                .tables = {}},
               std::move(read), std::move(write), kShift);
  // No table shows hints here, and only the write table has the Enter jump
  // and a hint handler.
  DeferControls([this] {
    ECG_Modbus_Read->SetShowHint(false);
    ECG_Modbus_Read->OnKeyPress = nullptr;
    ECG_Modbus_Read->OnGridHint = nullptr;
  });
}

TFModbus_TCP_Master_Set_Access::~TFModbus_TCP_Master_Set_Access() {
  // The pointer is cleared only when it still names this window, so a pointer held by another
  // instance is kept.
  if (FModbus_TCP_Master_Set_Access == this) FModbus_TCP_Master_Set_Access = nullptr;
}

void TFModbus_TCP_Master_Set_Access::Set_Lang() {
  // The base texts come first; the two captions set after them are not overwritten.
  TModbusAccessWindow::Set_Lang();
  // These two buttons have no texts of their own in this window's block.
  Btn_CopyRow->SetCaption("Copy Row");
  Btn_PasteRow->SetCaption("Paste Row");
}

bool TFModbus_TCP_Master_Set_Access::Check_IP_Address(const std::string& IP_Address) const {
  // The four bytes are not used; only whether IP_Text_To_Bytes succeeds is returned.
  uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
  return IP_Text_To_Bytes(IP_Address, b1, b2, b3, b4);
}
