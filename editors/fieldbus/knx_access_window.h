#pragma once
// TFKNXAccess: the KNX telegrams the gateway sends ("KNX Set Access"), one row
// per telegram with its source and destination address, service, priority,
// data format and scaling, frame kind, sending events and the bytes or bits
// of the internal data array it carries; stored in KNX_SetAccess.xml.
#include "editors/common/table_editor.h"

// Columns of ECG_KNX_in_Write.
enum TKnxCol {
  kcNumber,
  kcEnable,
  kcSource,
  kcDest,
  kcAPCI,
  kcPriority,
  kcFormat,
  kcMulFactor,
  kcExtended,
  kcReTest,
  kcOnCMD,
  kcOnChange,
  kcOnTimer,
  kcPollTime,
  kcPosition,
  kcBitMode,
  kcLength,
  kcTimeOut,
  kcMnemonic,
  kcCount
};

class TFKNXAccess : public TTableEditorWindow {
 public:
  explicit TFKNXAccess(TComponent* AOwner = nullptr);
  ~TFKNXAccess() override;

  TFormPart<TExColumnGrid> ECG_KNX_in_Write{this};
  int Max_Num_Byte = 1500;  // size of the internal data array

  // Moves the rows below Num_Row one up and empties the last row.
  void Delete_Row(int Num_Row, TExColumnGrid* SGA);

 protected:
  // Max_Num_Byte and the Position list "0" .. Max_Num_Byte - 1.
  void Show_Values() override;
};

extern TFKNXAccess* FKNXAccess;
