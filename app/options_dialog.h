#pragma once
// The options dialog: the language chosen from the language files present,
// the internet and update-check options with an immediate check, and the two
// table options. A language confirmed here takes effect at once; the
// language and the options become settings only on OK.
#include <string>
#include <vector>

#include "app/project_dialogs.h"
#include "controls/buttons/face_button.h"
#include "platform/ui/ui.h"

class TFSoftOptions : public TForm {
 public:
  TFSoftOptions();
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Create_Lang_List();
  void Update_Lang_Page(int Num_Page);
  void Btn_NextClick(TObject* Sender);
  void LangClick(TObject* Sender);
  void Update_CheckBox();
  void CB_En_ConClick(TObject* Sender);
  void Btn_Check_UpdateClick(TObject* Sender);
  void LL_Check_UpdateLinkClick(TObject* Sender, const std::string& Link, TSysLinkType LinkType);
  void Btn_OKClick(TObject* Sender);
  // True when the maker's server names a newer version than this program's.
  bool Check_Version();

  // Number of language pages for the list in SL_Languages.
  int Page_Count() const;

  TTitlePanel Title;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
  TPageControl* PC_Options;
  TTabSheet* TS_Language;
  TTabSheet* TS_Con_Options;
  TTabSheet* TS_Soft_Settings;
  TLabel* L_Sel_Lang;
  // Shown when English.lng cannot be written; its hint holds the system's message.
  TLabel* L_Lang_Note;
  TImage* I_L[6];  // I_L1 .. I_L6
  TLabel* L_L[6];  // L_L1 .. L_L6
  TLabel* L_Page_Lang;
  TFaceButton* Btn_Prev;
  TFaceButton* Btn_Next;
  TCheckBox* CB_En_Con;
  TCheckBox* CB_Update;
  TFaceButton* Btn_Check_Update;
  TLinkLabel* LL_Check_Update;
  TCheckBox* CB_Soft_Set_Jump_Table;
  TCheckBox* CB_DoubleClick_Auto_Size;

  std::vector<std::string> SL_Languages;  // file names with ".lng", sorted
  int Show_Page = 1;
  std::string Language_In_Use;
};
