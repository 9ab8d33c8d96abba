#pragma once
// The scan window's three small dialogs: the key of an encrypted wireless
// meter, the first Modbus register of a scan appended to a network file, and
// the first register of each slave or meter for a save in per-node mode.
// Each keeps what was typed from one showing to the next.
#include "app/project_dialogs.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/ui/ui.h"

class TFInsertKeyWireless : public TForm {
 public:
  TFInsertKeyWireless();
  ~TFInsertKeyWireless() override;
  void Set_Lang() override;
  void FormCreate(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  // Every character a hexadecimal digit in upper case.
  bool Check_Data(const std::string& key) const;

  TShape* Shape1;
  TLabel* L_InsKey;
  TEdit* E_Key;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
};

class TFScanModbusStart : public TForm {
 public:
  TFScanModbusStart();
  ~TFScanModbusStart() override;
  void Set_Lang() override;
  void FormCreate(TObject* Sender);
  void Btn_OKClick(TObject* Sender);

  int StartModAdd = 1;  // the register accepted by the last OK

  TTitlePanel Title;
  TLabel* L_StartModAdd;
  TEdit* E_StartModAdd;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
};

class TFModbusStartAdd_SD : public TForm {
 public:
  TFModbusStartAdd_SD();
  ~TFModbusStartAdd_SD() override;
  void Set_Lang() override;
  void FormCreate(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  bool Check_Data();

  TTitlePanel Title;
  TCheckBox* CB_En_NodeState;
  TCheckBox* CB_En_IndNum;
  TExColumnGrid* sga;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
};

extern TFInsertKeyWireless* FInsertKeyWireless;
extern TFScanModbusStart* FScanModbusStart;
extern TFModbusStartAdd_SD* FModbusStartAdd_SD;
