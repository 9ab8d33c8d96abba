#pragma once
// The new-project dialog (creates a project folder and opens it) and the
// open-project dialog (lists the project folders and returns the chosen name).
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "platform/ui/ui.h"

// The title panel every dialog of the program starts with: program code and a
// description.
// The dialogs' common look: background, Verdana 8, centred on the screen.
void DialogLook(TForm* f);

struct TTitlePanel {
  explicit TTitlePanel(TWinControl* parent);
  TPanel* P_Title;
  TLabel* L_SW_Code;
  TLabel* L_SW_Desc;
};

class TFNew_Project : public TForm {
 public:
  TFNew_Project();
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void E_New_ProjKeyPress(TObject* Sender, TKeyChar& Key);
  void Btn_OKClick(TObject* Sender);

  TTitlePanel Title;
  TLabel* Label1;
  TEdit* E_New_Proj;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
};

class TFOpenConf : public TForm {
 public:
  TFOpenConf();
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Load_Existing_Configuration();
  int Search_Open_Conf(const std::string& name) const;
  void ListBox1Click(TObject* Sender);

  TTitlePanel Title;
  TLabel* Label1;
  TListBox* ListBox1;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;

  std::vector<std::string> SL;  // project folders found at the last showing
  std::string Name_Conf;        // the chosen project
};
