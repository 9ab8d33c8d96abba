#pragma once
// TFTransmitCAN: the transmitted CAN frame table ("Transmit CAN Frames Set
// Access"), one row per frame with its identifier, format, length, the events
// that send it and the data-array position of each data byte; stored in
// CAN_Send_Frames.xml.
#include "editors/common/table_editor.h"

// Columns of ECG_CAN_Transmit.
enum TCanTransmitCol { ctNumber, ctEnable, ctCobID, ctType, ctDimension, ctOnChange, ctOnCMD, ctOnTimer, ctTime,
                       ctByte1, ctMnemonic = 17 };

class TFTransmitCAN : public TTableEditorWindow {
 public:
  explicit TFTransmitCAN(TComponent* AOwner = nullptr);
  ~TFTransmitCAN() override;

  TFormPart<TExColumnGrid> ECG_CAN_Transmit{this};
  int Hard_Type = 1;
  int MAX_Byte = 3400;
  // Choose the defaults of attributes a file row lacks; nothing sets them.
  int CAN_Type = 0;   // 0: 11-bit identifiers
  int Send_Type = 0;  // 0: on change, 1: on timer
  int Send_Time = 0;

 protected:
  void Show_Values() override;
};

extern TFTransmitCAN* FTransmitCAN;
