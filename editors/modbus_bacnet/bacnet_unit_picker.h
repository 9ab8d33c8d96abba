#pragma once
// TFBACnet_Eng_Unit: the small dialog in which the user picks the engineering
// unit of a BACnet server object by category. The caller puts the cell's
// number into E_Selected_EU and "-> " + its name into Label5, shows it
// modally and, on OK, takes the text of E_Selected_EU.
#include <string>

#include "platform/ui/form.h"

class TComboBox;
class TEdit;
class TFaceButton;
class TLabel;
class TPanel;
class TShape;

class TFBACnet_Eng_Unit : public TForm {
 public:
  explicit TFBACnet_Eng_Unit(TComponent* AOwner = nullptr);
  ~TFBACnet_Eng_Unit() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void CB_Select_TypeSelect(TObject* Sender);
  void Btn_Select_Eng_UnitClick(TObject* Sender);

  void Set_Lang() override;
  std::string Desc_Unit(int Num_Unit) const;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TShape* Shape1 = nullptr;
  TShape* Shape2 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* E_Selected_EU = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* CB_Select_Type = nullptr;
  TLabel* Label4 = nullptr;
  TComboBox* CB_Select_Unit = nullptr;
  TFaceButton* Btn_Select_Eng_Unit = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
};

extern TFBACnet_Eng_Unit* FBACnet_Eng_Unit;
