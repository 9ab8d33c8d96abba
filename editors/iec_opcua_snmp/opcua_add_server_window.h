#pragma once
// TFOPC_UA_Add_Server: the dialog in which one OPC UA server of the client
// configuration is entered or changed. It shows only the fields the chosen
// authorization needs and fits its height to them.
#include "platform/ui/form.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TFaceButton;
class TLabel;
class TPanel;
class TRichEdit;

class TFOPC_UA_Add_Server : public TForm {
 public:
  explicit TFOPC_UA_Add_Server(TComponent* AOwner = nullptr);
  ~TFOPC_UA_Add_Server() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void CB_AuthChange(TObject* Sender);
  void CB_Sec_TypeChange(TObject* Sender);

  void Set_Lang() override;
  void Change_Fields();
  void Check_Authorization();
  bool Controlla_Dati();
  // The item a combo box shows: its selected item while its text is that
  // item's, -1 once the user typed another text.
  static int Selected_Item(const TComboBox* cb);

  // 2: modify the server the caller filled in; anything else: add a new one.
  int FormType = 1;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TCheckBox* CB_OPC_UA_Server_Enable = nullptr;
  TLabel* L_Server_Add = nullptr;
  TEdit* E_Server_Add = nullptr;
  TLabel* L_Auth = nullptr;
  TComboBox* CB_Auth = nullptr;
  TLabel* L_User = nullptr;
  TEdit* E_User = nullptr;
  TLabel* L_Pass = nullptr;
  TEdit* E_Pass = nullptr;
  TLabel* L_Certificate = nullptr;
  TRichEdit* RE_Certificate = nullptr;
  TLabel* L_Priv_Key = nullptr;
  TRichEdit* RE_Priv_Key = nullptr;
  TLabel* L_Sec_Type = nullptr;
  TComboBox* CB_Sec_Type = nullptr;
  TLabel* L_Sec_Policy = nullptr;
  TComboBox* CB_Sec_Policy = nullptr;
  TLabel* L_Mnemonic = nullptr;
  TEdit* E_Mnemonic = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
};

extern TFOPC_UA_Add_Server* FOPC_UA_Add_Server;
