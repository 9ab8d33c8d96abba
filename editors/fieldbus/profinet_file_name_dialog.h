#pragma once
// TFProfinetFileName: the name of the GSDML file, built from the fixed first
// part "GSDML-V2.25-Varnel-", the user's part and the date of the program's
// start ("-YYYYMMDD.xml"). The main window shows it before Create_GSDML_File.
#include <string>

#include "platform/ui/form.h"

class TEdit;
class TFaceButton;
class TLabel;
class TPanel;

class TFProfinetFileName : public TForm {
 public:
  explicit TFProfinetFileName(TComponent* AOwner = nullptr);
  ~TFProfinetFileName() override;

  void FormCreate(TObject* Sender);
  void Btn_OK_Click(TObject* Sender);
  void Set_Lang() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TLabel* L_Select_Name = nullptr;
  TLabel* L_FixPart_1 = nullptr;
  TLabel* L_XML_Fix1 = nullptr;
  TLabel* L_UsedPart = nullptr;
  TEdit* E_XML_User = nullptr;
  TLabel* L_FixPart_2 = nullptr;
  TLabel* L_XML_Fix2 = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;

  // The composed name (without folder), set by OK.
  std::string Name_File_XML;
};

// "-" + year, month and day (two digits each) + ".xml" for a date in days
// since 30 December 1899.
std::string GSDML_Date_Part(double date);

extern TFProfinetFileName* FProfinetFileName;
