#pragma once
// The dialog every paste of the network editor goes through: the address and
// Modbus registers of the copied node or variable, changed by the user and
// checked before the paste goes ahead.
#include "app/project_dialogs.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/ui/ui.h"

class TFMeter_Bus;

class TFNewIDNode : public TForm {
 public:
  TFNewIDNode();
  ~TFNewIDNode() override;
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FaceButton2Click(TObject* Sender);  // OK: checks, then closes with OK

  // 1 paste of a wired node, 2 of a variable, 3 of a wireless node.
  int Form_Type = 1;
  // The editor whose network the checks look at.
  TFMeter_Bus* Editor = nullptr;

  TTitlePanel Title;
  TPanel* Panel1;  // the node part
  TRadioButton* RB_ID_Primary;
  TEdit* E_New_Node_ID_Pri;
  TRadioButton* RB_ID_Secondary;
  TEdit* E_New_Node_ID_Sec;
  TLabel* L_wMBus_Add;
  TEdit* E_wMBus_Add;
  TLabel* Label2;
  TEdit* E_MR_NodeState;
  TLabel* Label3;
  TEdit* E_MR_IdentNum;
  TLabel* L_wMBus_RSSI;
  TEdit* E_wMBus_RSSI;
  TPanel* Panel3;
  TLabel* Label4;
  TExColumnGrid* ESG_MR_Var;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
};

extern TFNewIDNode* FNewIDNode;
