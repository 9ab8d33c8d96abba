#pragma once
// TFBACnetAccess: the BACnet client's rules ("Set BACnet Access"): the
// properties the gateway reads from objects of other BACnet devices into its
// data array (sheet "BACnet Read") and the values it writes into them (sheet
// "BACnet Write"); stored in BACnet_Master_Access.xml. Its Import EDE button
// fills rows from another device's EDE file through TFImportEDEFile.
#include <string>

#include "editors/common/table_editor.h"

class TFaceButton;
class TOpenDialog;
class TTabSheet;

// Columns of the read table ECG1.
enum TBACnetReadCol {
  brNumber,
  brEnable,
  brAddress,
  brObjectType,
  brInstance,
  brProperty,
  brNByte,
  brEnDest,
  brDNet,
  brDLen,
  brDAdd,
  brPollTime,
  brMaxErr,
  brPosition,
  brStartBit,
  brSwap,
  brConvertion,
  brMnemonic
};
// Columns of the write table ECG2.
enum TBACnetWriteCol {
  bwNumber,
  bwEnable,
  bwAddress,
  bwObjectType,
  bwDataType,
  bwInstance,
  bwProperty,
  bwPriority,
  bwNByte,
  bwEnDest,
  bwDNet,
  bwDLen,
  bwDAdd,
  bwChange,
  bwTimer,
  bwPollTime,
  bwMaxErr,
  bwPosition,
  bwStartBit,
  bwSwap,
  bwConvertion,
  bwMnemonic
};

class TFBACnetAccess : public TTableEditorWindow {
 public:
  explicit TFBACnetAccess(TComponent* AOwner = nullptr);
  ~TFBACnetAccess() override;

  void FormCreate(TObject* Sender);
  void Set_Lang() override;
  void Btn_Import_CSVClick(TObject* Sender);
  // The read table's hint over its NByte cells (the write table has none).
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) override;
  // The tables have no key-press, double-click or cell-click handlers.
  void KeyPress(TObject*, TKeyChar&) override {}
  void DblClickCell(TObject*, int, int) override {}
  void ClickCell(TObject*, int, int) override {}

  // True when the destination address list failed; its message was shown.
  bool Check_Dest_Add(const std::string& values, int NumByte, int Row, bool InRead);
  std::string Str_Hint_Read(int ARow, int ACol) const;
  std::string Str_Hint_Write(int ARow, int ACol) const;

  TFormPart<TExColumnGrid> ECG1{this};
  TFormPart<TExColumnGrid> ECG2{this};
  TFormPart<TTabSheet> TS_BACnet_Read{this};
  TFormPart<TTabSheet> TS_BACnet_Write{this};
  TFormPart<TFaceButton> Btn_Import_CSV{this};
  TOpenDialog* OD_EDE_File = nullptr;
  // 0 BACnet/IP, 1 BACnet MS/TP, anything else neither (no address column).
  int App_BACnet_Type = 0;

 protected:
  // The BACnet type, the address column and the position lists.
  void Show_Values() override;

 private:
  void Import_EDE_Objects();
};

extern TFBACnetAccess* FBACnetAccess;
