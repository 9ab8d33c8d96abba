#pragma once
// The M-Bus network editor: the project's network (M_Bus.xml) as a tree of
// nodes and their variables, a nodes sheet and a variables sheet on which one
// node or variable is added or changed, copy and paste through the new-ID
// dialog, and the import of another network file.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/project_dialogs.h"
#include "controls/buttons/ex_page_control.h"
#include "controls/buttons/face_button.h"
#include "editors/mbus/mbus_network.h"
#include "editors/mbus/mbus_network_checks.h"
#include "platform/ui/ui.h"

class TFNewIDNode;

class TFMeter_Bus : public TForm {
 public:
  TFMeter_Bus();
  ~TFMeter_Bus() override;
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void TWClick(TObject* Sender);
  void btn_Delete_ItemClick(TObject* Sender);
  void FaceButton2Click(TObject* Sender);  // OK
  void FaceButton4Click(TObject* Sender);  // Cancel

  // The panels.
  void Aggiorna_Label();
  void btn_Add_NodeClick(TObject* Sender);
  void btn_Add_VarClick(TObject* Sender);
  void CB_MBus_TypeChange(TObject* Sender);
  void Nodes_Move_Elements();
  void Sposta_Oggetti_Var(uint8_t Var_type);
  void CB_Var_ToDChange(TObject* Sender);
  void CB_Var_DimChange(TObject* Sender);
  void E_TP_YearChange(TObject* Sender);
  void Select_Width_ComboBox(TComboBox* CB);

  // Copy, paste and import.
  void CopyVariable1Click(TObject* Sender);
  void CopyNode1Click(TObject* Sender);
  void PasteVariable1Click(TObject* Sender);
  void PasteNode1Click(TObject* Sender);
  void Btn_ImportNetClick(TObject* Sender);

  // The checks, on the panels' fields and the network.
  bool Controllo_Dati_New_Nodo();
  bool Controllo_Dati_New_Var(bool newvar);
  bool Check_Node_ID(int ID, int type_ID);
  bool Check_Node_ID2(int ID, int type_ID);
  bool Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP, bool NewVar);

  TNodoList Nodi_List;
  TTreeNode* NODE_ORIG = nullptr;
  TTreeNode* NODE_ID = nullptr;
  TTreeNode* SELECT_NODE = nullptr;
  int IND_NODO = -1;
  int IND_VAR = -1;
  std::unique_ptr<TVariabile> Copy_Var;
  std::unique_ptr<TNodo> Copy_Node;
  bool Is_Change = false;

  TTitlePanel Title;
  TPanel* P_Button;
  TFaceButton* Btn_OK;
  TFaceButton* Btn_Cancel;
  TFaceButton* Btn_ImportNet;
  TTreeView* TW;
  TPanel* Panel3;
  TExPageControl* ExPageControl1;
  TExTabSheet* ExTabSheet1;  // nodes
  TExTabSheet* ExTabSheet2;  // variables
  TPopupMenu* PopupMenu1;
  TMenuItem* CopyVariable1;
  TMenuItem* PasteVariable1;
  TMenuItem* CopyNode1;
  TMenuItem* PasteNode1;
  TMenuItem* DeleteItem1;
  TOpenDialog* OD_Import_Net;

  // Nodes sheet.
  TCheckBox* CB_Node_En;
  TLabel* Label2;
  TEdit* E_New_Node_Desc;
  TLabel* L_MBus_Type;
  TComboBox* CB_MBus_Type;
  TRadioButton* RB_ID_Primary;
  TEdit* E_New_Node_ID_Pri;
  TRadioButton* RB_ID_Secondary;
  TEdit* E_New_Node_ID_Sec;
  TCheckBox* CB_Node_State;
  TEdit* E_Node_State;
  TCheckBox* CB_Ident_Num;
  TEdit* E_Iden;
  TCheckBox* CB_BCDtoINT_IN;
  TLabel* Label17;
  TComboBox* CB_Swap_IN;
  TCheckBox* CB_SND_NKE;
  TCheckBox* CB_Reset_App;
  TLabel* Label20;
  TComboBox* CB_Var_Type;
  TLabel* Label1;
  TComboBox* CB_Cut_After;
  TLabel* Label25;
  TCheckBox* CB_Manu_Spec_Data;
  TEdit* E_Manu_Spec_Data;
  TLabel* Label27;
  TEdit* E_MSD_Length;
  TLabel* Label28;
  TEdit* E_MSD_Offset;
  TCheckBox* CB_Access_Number;
  TEdit* E_Access_Number;
  TFaceButton* btn_Add_Node;
  TFaceButton* btn_Scan_Device;  // kept hidden and disabled
  TPanel* P_wMBus_Node;
  TLabel* Label29;
  TEdit* E_wMBus_ManID;
  TLabel* Label30;
  TEdit* E_wMBus_Add;
  TLabel* Label31;
  TEdit* E_wMBus_Ver;
  TLabel* Label32;
  TEdit* E_wMBus_DevType;
  TCheckBox* CB_wMBus_EnKey;
  std::array<TLabel*, 16> L_wMBus_K{};  // Label33 .. Label48
  std::array<TEdit*, 16> E_wMBus_K{};   // E_wMBus_K1 .. E_wMBus_K16
  TCheckBox* CB_wMBus_Node_State;
  TEdit* E_wMBus_NodeState;
  TCheckBox* CB_wMBus_Ident_Num;
  TEdit* E_wMBus_Ident;
  TCheckBox* CB_wMBus_RSSI;
  TEdit* E_wMBus_RSSI;
  TCheckBox* CB_wMBus_Access_Number;
  TEdit* E_wMBus_Access_Number;
  TCheckBox* CB_wMBus_Conv_BCD;
  TLabel* Label51;
  TComboBox* CB_wMBus_Swap_Ident;
  TLabel* Label52;
  TComboBox* CB_wMBus_VarList;

  // Variables sheet.
  TCheckBox* CB_Var_En;
  TLabel* Label3;
  TEdit* E_New_Var_Desc;
  TLabel* Label4;
  TComboBox* CB_Var_ToD;
  TLabel* Label14;
  TEdit* E_VIF_ASCII;
  TLabel* Label6;
  TComboBox* CB_Var_FF;
  TLabel* Label7;
  TComboBox* CB_Var_Dim;
  TLabel* Label13;
  TEdit* E_Length;
  TLabel* Label9;
  TComboBox* CB_Var_Unit;
  TLabel* Label10;
  TEdit* E_Sto_Num;
  TLabel* Label11;
  TEdit* E_Tariff;
  TLabel* Label12;
  TComboBox* CB_VIFE;
  TLabel* Label8;
  TEdit* E_Var_MR;
  TGroupBox* GroupBox4;
  TCheckBox* CB_TP_MR;
  TLabel* Label18;
  TEdit* E_TP_Year;
  TLabel* Label19;
  TLabel* ST_TP_Month;
  TLabel* Label21;
  TLabel* ST_TP_Day;
  TLabel* Label22;
  TLabel* ST_TP_Hour;
  TLabel* Label23;
  TLabel* ST_TP_Min;
  TLabel* Label53;
  TLabel* ST_TP_Sec;
  TCheckBox* CB_BCDtoINT;
  TCheckBox* CB_Float;
  TCheckBox* CB_Force_Int32;
  TLabel* L_PostOpe;
  TComboBox* CB_PostOpe;
  TLabel* Label24;
  TEdit* E_Position;
  TFaceButton* btn_Add_Var;
  TFaceButton* btn_Scan_Var;  // kept hidden and disabled

  // The paste dialog; the program's own when it was created, else one of ours.
  TFNewIDNode* NewIDDialog();

 private:
  void BuildNodeSheet();
  // The wireless panel's rows, stacked `gap` pixels apart; the panel takes their height.
  std::vector<std::vector<TControl*>> P_wMBus_Rows;
  void Stack_wMBus_Panel(int gap);
  void BuildVariableSheet();
  TMBusNetworkChecks Checks() const;
  TNodePanelFields NodeFields() const;
  TVariablePanelFields VariableFields() const;
  // The tree text of a node, or of the node the panel describes.
  static std::string NodeText(const TNodo& n);
  std::string PanelNodeText() const;
  void AddNodeItem(const TNodo& n);
  void ShowNode(const TNodo& n);
  void ShowVariable(const TVariabile& v);
  void ResetVariable();
  // Reads the sheet into a node or variable; false (after its message) when a
  // field stored as an integer does not hold one, with nothing changed.
  bool StoreNode(TNodo& n);
  bool StoreVariable(TVariabile& v);
  void ReleaseNetwork();
  std::unique_ptr<TFNewIDNode> ownDialog_;
};

extern TFMeter_Bus* FMeter_Bus;
