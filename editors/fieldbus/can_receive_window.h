#pragma once
// TFReceiveCAN: the received CAN frame table ("Receive CAN Frames Set
// Access"), one row per frame with its identifier, format, length, data
// time-out and the data-array position of each data byte; stored in
// CAN_Rec_Frames.xml.
#include "editors/common/table_editor.h"

// Columns of ECG_CAN_Receive.
enum TCanReceiveCol { crNumber, crEnable, crCobID, crType, crDimension, crTimeOut, crByte1, crMnemonic = 14 };

class TFReceiveCAN : public TTableEditorWindow {
 public:
  explicit TFReceiveCAN(TComponent* AOwner = nullptr);
  ~TFReceiveCAN() override;

  TFormPart<TExColumnGrid> ECG_CAN_Receive{this};
  int MAX_Byte = 2000;  // data-array positions the bytes may name

 protected:
  // MAX_Byte and the position lists "None", "0" .. MAX_Byte - 1.
  void Show_Values() override;
};

extern TFReceiveCAN* FReceiveCAN;
