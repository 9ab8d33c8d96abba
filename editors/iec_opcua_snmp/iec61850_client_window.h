#pragma once
// TFIEC_61850_Access: the gateway as IEC 61850 client. The user keeps a
// catalogue of the servers' SCL files in the project ("ICD_Catalog"), browses
// the decoded model of one server as a tree, and adds single data attributes
// and whole data sets to two tables with their addresses, triggers and places
// in the internal data array. OK checks the variables and writes
// IEC_61850_Client.xml.
#include <string>
#include <vector>

#include "editors/common/table_form.h"
#include "editors/iec_opcua_snmp/iec61850_client_file.h"
#include "platform/core/xml.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/keys.h"

class TExColumnGrid;
class TCustomGrid;
class TListBox;
class TSplitter;
class TTreeView;
class TTreeNode;
class TOpenDialog;

// The catalogue folder's name in the project folder.
constexpr const char* kICD_Catalog = "ICD_Catalog";

class TFIEC_61850_Access : public TDialogFrameForm {
 public:
  explicit TFIEC_61850_Access(TComponent* AOwner = nullptr);
  ~TFIEC_61850_Access() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void Btn_AddVarClick(TObject* Sender);
  void Btn_RemoveVarClick(TObject* Sender);
  void Btn_Add_IEC_DeviceClick(TObject* Sender);
  void Btn_Remove_IEC_DeviceClick(TObject* Sender);
  void LB_IEC_DevicesClick(TObject* Sender);
  void TV_IEC_DeviceClick(TObject* Sender);
  void TV_IEC_DeviceCustomDrawItem(TObject* Sender, TTreeNode* Node, TColor& TextColor);
  // The three tables (Sender is the table).
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void ECG_DADblClickCell(TObject* Sender, int ARow, int ACol);
  void ECG_DAKeyPress(TObject* Sender, TKeyChar& Key);
  void ECG_DAGridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
  // The member table.
  void ECG_DS_VarsSelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
  void ECG_DS_VarsEditCellDone(TObject* Sender, int ACol, int ARow);

  void Set_Lang();
  bool Controllo_dati();
  // The refusal of the first value of the tables and data set members that
  // holds a control character (every one is one line); empty when none does.
  std::string Control_Char_Refusal();
  void Set_Start_Num_Byte();
  void Show_IEC_Devices();
  void Show_Load_Problems(const std::vector<std::string>& problems);
  void Show_Tree_IEC_Device(TIEC_Device* app_IEC_Dev);
  // The leaf attribute or the data set whose node is selected, in the device
  // whose tree is shown.
  TIEC_DA* Search_Node_Selected();
  TIEC_DataSet* Search_Node_Selected_DataSet();
  void Show_DataSet_DAs();
  TIEC_DataSet* Get_DataSet(int index, const std::string& reference) const;
  // What OK would save, as one text: the devices, which no field shows, the
  // two tables and every data set's members, of which the member table shows
  // one set at a time.
  std::string Client_State();

  TFormPart<TPanel> PDevIEC{this};
  TFormPart<TPanel> PDevIECList{this};
  TFormPart<TFaceButton> Btn_Add_IEC_Device{this};
  TFormPart<TListBox> LB_IEC_Devices{this};
  TFormPart<TFaceButton> Btn_Remove_IEC_Device{this};
  TFormPart<TSplitter> Splitter2{this};
  TFormPart<TPanel> PDevIECTree{this};
  TFormPart<TTreeView> TV_IEC_Device{this};
  TFormPart<TSplitter> Splitter1{this};
  TFormPart<TPanel> PTable{this};
  TFormPart<TPageControl> PC_DA_DataSet{this};
  TFormPart<TTabSheet> TS_DA{this};
  TFormPart<TTabSheet> TS_DataSet{this};
  TFormPart<TExColumnGrid> ECG_DA{this};
  TFormPart<TPanel> P_DataSet_List{this};
  TFormPart<TExColumnGrid> ECG_DataSet{this};
  TFormPart<TSplitter> Splitter3{this};
  TFormPart<TPanel> P_DataSet_Vars_List{this};
  TFormPart<TExColumnGrid> ECG_DS_Vars{this};
  TFormPart<TFaceButton> Btn_AddVar{this};
  TFormPart<TFaceButton> Btn_RemoveVar{this};
  TFormPart<TFaceButton> Btn_MoveUp{this};
  TFormPart<TFaceButton> Btn_ModeDown{this};
  TFormPart<TOpenDialog> OD_IcdFile{this};
  TImageList IL_IEC;

  TIEC_Device_List List_IEC_Dev;
  TDataSet_List List_DataSet;
  TIEC_DA* Selected_IEC_DA = nullptr;
  TIEC_DataSet* Selected_IEC_DS = nullptr;
  int DataSet_Row_Select = 0;
  TTreeNode* NODE_ORIG = nullptr;
  std::vector<std::string> Hint;
  // The last show could not read the project file: OK asks before it replaces it.
  bool Load_Incomplete = false;

 private:
  void MakeControls();
  // The device list changed: no tree and no pick may outlive it.
  void Forget_Tree();
  // The table's data rows as texts, column 0 left out.
  static TCell_Rows Rows_Of(const TExColumnGrid* g);
  static void Empty_Table(TExColumnGrid* g);
  // The row the next Add Var fills: the single empty one, else a new one.
  static int Row_To_Fill(TExColumnGrid* g);
  static void Remove_Row(TExColumnGrid* g, int r);

  // The device whose tree is shown (-1: none); its position is the Index
  // that Add Var writes.
  int Tree_Device = -1;
  plat::XmlDocument XML1;
};

extern TFIEC_61850_Access* FIEC_61850_Access;
