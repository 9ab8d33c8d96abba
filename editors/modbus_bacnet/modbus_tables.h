#pragma once
// What the two Modbus master windows share: the read and write tables (the
// TCP twin has the slave's IP address and port before its Slave ID), their
// check rules and the window frame with its show-time values.
#include <functional>
#include <string>
#include <vector>

#include "editors/common/table_editor.h"

// Columns from Slave ID on; the TCP tables put two columns before Slave ID,
// so their columns are these plus kModbusTcpShift.
enum TModbusReadCol {
  mrEnable = 1,
  mrSlave_ID,
  mrType,
  mrAddress,
  mrNPoint,
  mrPollTime,
  mrMaxError,
  mrPosition,
  mrBit,
  mrSwap,
  mrSwapWord,
  mrTopic,
  mrMnemonic
};
enum TModbusWriteCol {
  mwEnable = 1,
  mwSlave_ID,
  mwType,
  mwAddress,
  mwNPoint,
  mwPollTime,
  mwOnChange,
  mwOnCMD,
  mwMaxError,
  mwPosition,
  mwBit,
  mwSwap,
  mwSwapWord,
  mwMnemonic
};
constexpr int kModbusTcpShift = 2;
enum TModbusTcpCol { mtIP_Address = 2, mtPort };

// The text numbers of one table: headers and hints run on from N (hints from
// Enable) up to Swap; the columns added later have their own numbers.
struct TModbusTableTexts {
  const char* grid;
  const char* sheet;
  int sheetCaption;
  int headers, swapWordHeader, topicHeader, mnemonicHeader;  // topic: -1 in the write table
  int hints, swapWordHint, topicHint, mnemonicHint;
};

// The messages of one table's check, in the order of the rules.
struct TModbusRuleTexts {
  int ip = -1, port = -1;  // TCP only
  int slave, type, address, npoint, pollTime, maxError, position, bit, extent;
  int topic = -1;  // read table only
};

// A read (`read`) or write table of 512 rows; `widths` from column 0 on.
// Index_Topic is stored through the window's own mapping (fromFile, toFile
// are left for the window to set).
TEditorTable Modbus_Table(bool read, bool tcp, const TModbusTableTexts& texts,
                          const std::vector<int>& widths);

// The rules of a table in their order, from Slave ID on: slave, type,
// quantity (by the Modbus limits of a bit or register block), poll time,
// max error, position, the extent in the data array, and in the read table
// the topic while its column is shown.
std::vector<TRowRule> Modbus_Rules(bool read, int shift, const TModbusRuleTexts& texts,
                                   std::function<int()> nbyte, std::function<bool()> topicShown);

// The frame of both Modbus master windows.
class TModbusAccessWindow : public TTableEditorWindow {
 public:
  TFormPart<TExColumnGrid> ECG_Modbus_Read{this};
  TFormPart<TExColumnGrid> ECG_Modbus_Write{this};
  TFormPart<TTabSheet> TS_Modbus_Read{this};
  TFormPart<TTabSheet> TS_Modbus_Write{this};
  // Data-array positions the read and the write table may address.
  int NByte_IN = 1500;
  int NByte_OUT = 1500;
  // The topics the read table's Topic column refers to; nothing fills it.
  std::vector<std::string> List_Publish_Topic;

  bool Do_Copy_In_Read() const { return Do_Copy[0]; }
  bool Do_Copy_In_Write() const { return Do_Copy[1]; }
  const std::vector<std::string>& Hint_Modbus_Set_Access_Read() const { return Hints[0]; }
  const std::vector<std::string>& Hint_Modbus_Set_Access_Write() const { return Hints[1]; }

  // The entry of List_Publish_Topic at Index, or "" outside the list.
  std::string Get_Topic_From_Index(int Index) const;
  // The index of the first entry equal to Topic, or -1.
  int Get_Index_From_Topic(const std::string& Topic) const;

  int Topic_Column() const { return mrTopic + shift_; }

 protected:
  using TTableEditorWindow::TTableEditorWindow;
  // Builds the window from its file and texts and its two tables; the TCP
  // tables are shifted.
  void Build_Modbus(TEditorDef def, TEditorTable read, TEditorTable write, int shift);
  // The write sheet's tab shown, the Topic column hidden and Position and
  // Start Bit shown, the read sheet active, the limits and position lists.
  void Show_Values() override;

 private:
  int shift_ = 0;
};
