#pragma once
// TFOPC_UA_Add_Server: the dialog in which one OPC UA server of the client
// configuration is entered or changed. It shows only the fields the chosen
// authorization needs and fits its height to them. Its controls are made at
// first need (the family's dialog is not opened in this product).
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

  TFormPart<TPanel> P_Title{this};
  TFormPart<TLabel> L_SW_Code{this};
  TFormPart<TLabel> L_SW_Desc{this};
  TFormPart<TCheckBox> CB_OPC_UA_Server_Enable{this};
  TFormPart<TLabel> L_Server_Add{this};
  TFormPart<TEdit> E_Server_Add{this};
  TFormPart<TLabel> L_Auth{this};
  TFormPart<TComboBox> CB_Auth{this};
  TFormPart<TLabel> L_User{this};
  TFormPart<TEdit> E_User{this};
  TFormPart<TLabel> L_Pass{this};
  TFormPart<TEdit> E_Pass{this};
  TFormPart<TLabel> L_Certificate{this};
  TFormPart<TRichEdit> RE_Certificate{this};
  TFormPart<TLabel> L_Priv_Key{this};
  TFormPart<TRichEdit> RE_Priv_Key{this};
  TFormPart<TLabel> L_Sec_Type{this};
  TFormPart<TComboBox> CB_Sec_Type{this};
  TFormPart<TLabel> L_Sec_Policy{this};
  TFormPart<TComboBox> CB_Sec_Policy{this};
  TFormPart<TLabel> L_Mnemonic{this};
  TFormPart<TEdit> E_Mnemonic{this};
  TFormPart<TPanel> P_Button{this};
  TFormPart<TFaceButton> Btn_OK{this};
  TFormPart<TFaceButton> Btn_Cancel{this};

 private:
  void MakeControls();
};

extern TFOPC_UA_Add_Server* FOPC_UA_Add_Server;
