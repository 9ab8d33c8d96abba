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
  // Whether a close without OK may go: at once when nothing changed, else
  // when the user agrees to lose the changes.
  bool MayCloseWithoutSaving();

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
  TFormPart<TPanel> P_Button{this};
  TFormPart<TFaceButton> Btn_OK{this};
  TFormPart<TFaceButton> Btn_Cancel{this};
  TFormPart<TFaceButton> Btn_ImportNet{this};
  TFormPart<TTreeView> TW{this};
  TFormPart<TPanel> Panel3{this};
  TFormPart<TExPageControl> ExPageControl1{this};
  TFormPart<TExTabSheet> ExTabSheet1{this};  // nodes
  TFormPart<TExTabSheet> ExTabSheet2{this};  // variables
  TPopupMenu* PopupMenu1;
  TMenuItem* CopyVariable1;
  TMenuItem* PasteVariable1;
  TMenuItem* CopyNode1;
  TMenuItem* PasteNode1;
  TMenuItem* DeleteItem1;
  TOpenDialog* OD_Import_Net;

  // The sheets' controls are made when first needed (at the latest when the
  // window is first shown), in the state that creation gives them; every
  // member above that reads them makes them first.
  // Nodes sheet.
  TCheckBox* CB_Node_En = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* E_New_Node_Desc = nullptr;
  TLabel* L_MBus_Type = nullptr;
  TComboBox* CB_MBus_Type = nullptr;
  TRadioButton* RB_ID_Primary = nullptr;
  TEdit* E_New_Node_ID_Pri = nullptr;
  TRadioButton* RB_ID_Secondary = nullptr;
  TEdit* E_New_Node_ID_Sec = nullptr;
  TCheckBox* CB_Node_State = nullptr;
  TEdit* E_Node_State = nullptr;
  TCheckBox* CB_Ident_Num = nullptr;
  TEdit* E_Iden = nullptr;
  TCheckBox* CB_BCDtoINT_IN = nullptr;
  TLabel* Label17 = nullptr;
  TComboBox* CB_Swap_IN = nullptr;
  TCheckBox* CB_SND_NKE = nullptr;
  TCheckBox* CB_Reset_App = nullptr;
  TLabel* Label20 = nullptr;
  TComboBox* CB_Var_Type = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* CB_Cut_After = nullptr;
  TLabel* Label25 = nullptr;
  TCheckBox* CB_Manu_Spec_Data = nullptr;
  TEdit* E_Manu_Spec_Data = nullptr;
  TLabel* Label27 = nullptr;
  TEdit* E_MSD_Length = nullptr;
  TLabel* Label28 = nullptr;
  TEdit* E_MSD_Offset = nullptr;
  TCheckBox* CB_Access_Number = nullptr;
  TEdit* E_Access_Number = nullptr;
  TFaceButton* btn_Add_Node = nullptr;
  TFaceButton* btn_Scan_Device = nullptr;  // kept hidden and disabled
  TPanel* P_wMBus_Node = nullptr;
  TLabel* Label29 = nullptr;
  TEdit* E_wMBus_ManID = nullptr;
  TLabel* Label30 = nullptr;
  TEdit* E_wMBus_Add = nullptr;
  TLabel* Label31 = nullptr;
  TEdit* E_wMBus_Ver = nullptr;
  TLabel* Label32 = nullptr;
  TEdit* E_wMBus_DevType = nullptr;
  TCheckBox* CB_wMBus_EnKey = nullptr;
  std::array<TLabel*, 16> L_wMBus_K{};  // Label33 .. Label48
  std::array<TEdit*, 16> E_wMBus_K{};   // E_wMBus_K1 .. E_wMBus_K16
  TCheckBox* CB_wMBus_Node_State = nullptr;
  TEdit* E_wMBus_NodeState = nullptr;
  TCheckBox* CB_wMBus_Ident_Num = nullptr;
  TEdit* E_wMBus_Ident = nullptr;
  TCheckBox* CB_wMBus_RSSI = nullptr;
  TEdit* E_wMBus_RSSI = nullptr;
  TCheckBox* CB_wMBus_Access_Number = nullptr;
  TEdit* E_wMBus_Access_Number = nullptr;
  TCheckBox* CB_wMBus_Conv_BCD = nullptr;
  TLabel* Label51 = nullptr;
  TComboBox* CB_wMBus_Swap_Ident = nullptr;
  TLabel* Label52 = nullptr;
  TComboBox* CB_wMBus_VarList = nullptr;

  // Variables sheet.
  TCheckBox* CB_Var_En = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* E_New_Var_Desc = nullptr;
  TLabel* Label4 = nullptr;
  TComboBox* CB_Var_ToD = nullptr;
  TLabel* Label14 = nullptr;
  TEdit* E_VIF_ASCII = nullptr;
  TLabel* Label6 = nullptr;
  TComboBox* CB_Var_FF = nullptr;
  TLabel* Label7 = nullptr;
  TComboBox* CB_Var_Dim = nullptr;
  TLabel* Label13 = nullptr;
  TEdit* E_Length = nullptr;
  TLabel* Label9 = nullptr;
  TComboBox* CB_Var_Unit = nullptr;
  TLabel* Label10 = nullptr;
  TEdit* E_Sto_Num = nullptr;
  TLabel* Label11 = nullptr;
  TEdit* E_Tariff = nullptr;
  TLabel* Label12 = nullptr;
  TComboBox* CB_VIFE = nullptr;
  TLabel* Label8 = nullptr;
  TEdit* E_Var_MR = nullptr;
  TGroupBox* GroupBox4 = nullptr;
  TCheckBox* CB_TP_MR = nullptr;
  TLabel* Label18 = nullptr;
  TEdit* E_TP_Year = nullptr;
  TLabel* Label19 = nullptr;
  TLabel* ST_TP_Month = nullptr;
  TLabel* Label21 = nullptr;
  TLabel* ST_TP_Day = nullptr;
  TLabel* Label22 = nullptr;
  TLabel* ST_TP_Hour = nullptr;
  TLabel* Label23 = nullptr;
  TLabel* ST_TP_Min = nullptr;
  TLabel* Label53 = nullptr;
  TLabel* ST_TP_Sec = nullptr;
  TCheckBox* CB_BCDtoINT = nullptr;
  TCheckBox* CB_Float = nullptr;
  TCheckBox* CB_Force_Int32 = nullptr;
  TLabel* L_PostOpe = nullptr;
  TComboBox* CB_PostOpe = nullptr;
  TLabel* Label24 = nullptr;
  TEdit* E_Position = nullptr;
  TFaceButton* btn_Add_Var = nullptr;
  TFaceButton* btn_Scan_Var = nullptr;  // kept hidden and disabled

  // The paste dialog; the program's own when it was created, else one of ours.
  TFNewIDNode* NewIDDialog();

 private:
  // The form's deferred step: makes the sheets' controls, then lays them out
  // and texts them as creation does once it has run.
  void MakeControls();
  // The buttons, the tree and the page control (the first deferred step).
  void MakeFrame();
  // What creation does to the sheets: the lists' widths and the nodes layout.
  void SetUpSheets();
  void SetSheetTexts();
  void SetFrameTexts();
  bool created_ = false;  // FormCreate has run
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
