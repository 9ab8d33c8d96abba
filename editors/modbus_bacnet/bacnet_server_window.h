#pragma once
// TFBACnetSlaveSetAccess: the BACnet objects the gateway itself offers
// ("BACnet Set Access"), each mapped onto a span of its data array: those
// other devices read ("BACnet in Read") and those they write ("BACnet in
// Write"); stored in BACnet_Slave_SetAccess.xml, which the EDE writer reads
// too. A double click on an Eng. Unit cell opens the unit picker.
#include <string>

#include "editors/common/table_editor.h"

class TTabSheet;

// Columns of both tables.
enum TBACnetServerCol { bsNumber, bsDataType, bsEngUnit, bsPosition, bsBit, bsLength, bsSwap, bsMnemonic };

class TFBACnetSlaveSetAccess : public TTableEditorWindow {
 public:
  explicit TFBACnetSlaveSetAccess(TComponent* AOwner = nullptr);
  ~TFBACnetSlaveSetAccess() override;

  void FormCreate(TObject* Sender);
  void bitbtn1Click(TObject* Sender) { Btn_OKClick(Sender); }
  void Btn_DelRow_Click(TObject* Sender) { Btn_DelRowClick(Sender); }
  // Both tables: the unit picker on an Eng. Unit data cell, then the title
  // double click.
  void DblClickCell(TObject* Sender, int ARow, int ACol) override;
  void ECG_BACnet_in_ReadDblClickCell(TObject* Sender, int ARow, int ACol) {
    DblClickCell(Sender, ARow, ACol);
  }
  void ECG_BACnet_in_WriteDblClickCell(TObject* Sender, int ARow, int ACol) {
    DblClickCell(Sender, ARow, ACol);
  }
  // The tables have no hints.
  void GridHint(TObject*, int, int, std::string& hintstr) override { hintstr.clear(); }
  // A Data Type chosen in the write table proposes its Length.
  void ECG_BACnet_in_WriteComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                      const std::string& ASelection);
  // The rows of both tables, then the limit of requests over both.
  bool Controllo_dati() override;

  TFormPart<TExColumnGrid> ECG_BACnet_in_Read{this};
  TFormPart<TExColumnGrid> ECG_BACnet_in_Write{this};
  TFormPart<TTabSheet> TS_BACnet_in_Read{this};
  TFormPart<TTabSheet> TS_BACnet_in_Write{this};
  // Object names of up to 32 characters (1000 rows and requests, else 2000).
  bool Desc_Lenght = false;
  int NByte_IN = 1500;
  int NByte_OUT = 1500;

 protected:
  void Show_Values() override;
};

extern TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess;
