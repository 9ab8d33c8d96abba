#pragma once
// TFIEC61850_Variables: the variables the gateway offers as an IEC 61850
// server, one row each with name, type, length, read-only flag, data-array
// position, start bit and conversion; stored in IEC61850_Variables.xml.
#include <string>

#include "editors/common/table_editor.h"

// Columns of ECG.
enum TIec61850VarCol {
  ivNumber,
  ivEnable,
  ivName,
  ivType,
  ivLength,
  ivReadOnly,
  ivPosition,
  ivStartBit,
  ivConversion,
  ivFactor,
  ivSwap,
  ivSwapWord,
  ivMnemonic
};

class TFIEC61850_Variables : public TTableEditorWindow {
 public:
  explicit TFIEC61850_Variables(TComponent* AOwner = nullptr);
  ~TFIEC61850_Variables() override;

  // The table's combo-change event; a choice needs nothing further.
  void ComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);

  TFormPart<TExColumnGrid> ECG{this};
  int NByte_IN = 1438;  // data-array positions a variable may use

 protected:
  void Show_Values() override;
};

extern TFIEC61850_Variables* FIEC61850_Variables;
