#pragma once
// TFImportEDEFile: the dialog in which the user picks, from the EDE file of
// another BACnet device, the objects the BACnet client tables shall read or
// write, and enters that device's address. The caller sets App_BACnet_Type
// and EDE_File, shows it modally and, on OK, reads E_ID_IP and the flags of
// the objects in List_EDE_Var.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class TEdit;
class TExColumnGrid;
class TFaceButton;
class TLabel;
class TPanel;

// One object line of an EDE file, with the user's choice for it.
class TBACnet_Var {
 public:
  std::string keyname;
  int device_obj_instance = -1;
  std::string object_name;
  int object_type = -1;
  int object_instance = -1;
  std::string description, present_value_default, min_present_value, max_present_value;
  bool commandable = false;
  bool support_COV = false;
  std::string hi_limit, low_limit, stete_text_reference, unit_code, vendor_specific_address;
  bool import = false;
  bool read = false;
  bool write = false;
};

using TBACnet_Var_List = std::vector<std::unique_ptr<TBACnet_Var>>;

// The objects of an EDE file's lines, in file order: those of the accepted
// object types, picked for import and read (and write when commandable).
// The object lines start two lines after the "# mandatory" line.
TBACnet_Var_List Read_EDE_Lines(const std::vector<std::string>& lines);
// The objects of an EDE file; false with a message naming the file when it
// cannot be read or is no EDE file (no "# mandatory" line).
bool Read_EDE_File(const std::filesystem::path& file, TBACnet_Var_List& list, std::string& error);

// Columns of ECG.
enum TEdeImportCol {
  eiNumber,
  eiImport,
  eiRead,
  eiWrite,
  eiName,
  eiObjectType,
  eiInstance,
  eiDescription,
  eiCommandable
};

class TFImportEDEFile : public TForm {
 public:
  explicit TFImportEDEFile(TComponent* AOwner = nullptr);
  ~TFImportEDEFile() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void Btn_Select_AllClick(TObject* Sender);
  void Btn_Unselect_AllClick(TObject* Sender);
  void ECGCheckBoxClick(TObject* Sender, int ACol, int ARow, bool State);

  void Set_Lang() override;
  // False, after its message, when the file was refused.
  bool Load_EDE_File();
  void Show_Data_in_Grid();
  void Cancel_EDE_List_Vars();

  std::string EDE_File;
  TBACnet_Var_List List_EDE_Var;
  int App_BACnet_Type = 0;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
  TFaceButton* Btn_Select_All = nullptr;
  TFaceButton* Btn_Unselect_All = nullptr;
  TPanel* P_ID_IP = nullptr;
  TLabel* LID_IP = nullptr;
  TEdit* E_ID_IP = nullptr;
  TExColumnGrid* ECG = nullptr;

 private:
  void Select_All(bool state);
};

extern TFImportEDEFile* FImportEDEFile;
