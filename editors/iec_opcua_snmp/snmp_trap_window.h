#pragma once
// TFSNMP_Trap_Access: the objects of the gateway's SNMP agent ("Set SNMP Trap
// Access"): a read table of values a manager can read and the agent sends as
// traps, and a write table of values a manager can set; stored in
// SNMP_Trap.xml, from which the MIB writer publishes them. Each description
// is the object's MIB identifier and the running number of the enabled rows,
// shown in column 0, its index.
#include <string>
#include <vector>

#include "editors/common/table_editor.h"

// Columns of ECG_SNMP_Read.
enum TSnmpReadCol {
  srNumber,
  srEnable,
  srCommunity,
  srType,
  srOnChange,
  srOnCMD,
  srOnTimer,
  srTime,
  srPosition,
  srBit,
  srNumBits,
  srDescription,
  srIP,
  srConversion,
  srMnemonic,
  srCount
};
// Columns of ECG_SNMP_Write.
enum TSnmpWriteCol {
  swNumber,
  swEnable,
  swCommunity,
  swType,
  swPosition,
  swBit,
  swNumBits,
  swDescription,
  swConversion,
  swMnemonic,
  swCount
};

class TFSNMP_Trap_Access : public TTableEditorWindow {
 public:
  explicit TFSNMP_Trap_Access(TComponent* AOwner = nullptr);
  ~TFSNMP_Trap_Access() override;

  TFormPart<TExColumnGrid> ECG_SNMP_Read{this};
  TFormPart<TExColumnGrid> ECG_SNMP_Write{this};
  int NByte_IN = 1440;
  int NByte_OUT = 1440;
  // The descriptions of the enabled rows of both tables, read table first,
  // as the last check collected them.
  std::vector<std::string> SL_Check_Desc;

  // True when `str` breaks the character rule: with Check_Type 1 (a
  // description) a lower-case first letter, then letters and digits; with 0
  // (a community name) letters and digits only. An empty text passes.
  static bool Check_Error_CommName_Desc(const std::string& str, int Check_Type);
  // Column 0 of the table: 1, 2, ... for the enabled rows, blank for the others.
  void Index_Row_Build(TExColumnGrid* app_SGA);
  // A click on an Enable check box renumbers the table it belongs to.
  void ECG_SNMP_ReadCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);

 protected:
  // NByte_IN, NByte_OUT and the Position lists "0" .. "1439".
  void Show_Values() override;
  void After_Load() override;
};

extern TFSNMP_Trap_Access* FSNMP_Trap_Access;
