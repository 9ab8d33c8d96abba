#pragma once
// The scan and decode window: a wired M-Bus scan by primary or secondary
// address, or a wireless scan, through the gateway; the slaves found with
// their decoded records in a tree, the wireless meters heard in a grid with
// the chosen meter's records in a second tree, and the save of the result
// into the project's network file.
#include <map>
#include <memory>
#include <string>

#include "app/project_dialogs.h"
#include "controls/buttons/face_button.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/xml.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/ui.h"

class TFInsertKeyWireless;
class TFScanModbusStart;
class TFModbusStartAdd_SD;
// The grid's cell kinds and the tree's check kinds share enumerator names, so
// no unit includes both: the grid's code and the trees' code live apart.
class TExStringGrid;
class TBaseLazyTree;
class TLazyStringTree;
struct TLazyNode;
enum TCheckState : uint8_t;
enum TLTImageKind : uint8_t;

// The node data of both result trees.
struct TMyRec {
  std::string Caption;
  bool Check = false;
};

class TFScanDecode : public TForm {
 public:
  TFScanDecode();
  ~TFScanDecode() override;
  void Set_Lang() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BtnClick(TObject* Sender);
  void CB_HardwareTypeChange(TObject* Sender);
  void KeyPress(TObject* Sender, TKeyChar& Key);
  void Btn_COM_ListClick(TObject* Sender);
  void T_InScanTimer(TObject* Sender);
  void Ciclic1Click(TObject* Sender);
  void LB_AvailableDeviceDrawItem(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State);

  void Move_Object_Type_Form();
  void Move_Object_Select_Hardware();
  void Form_Style(int Index);
  void Select_Scan();
  void StartScan();
  void StarScanWireless();
  void StopScan();
  void AbortScan();
  void NewScan();
  void Cancel_Device_List();
  void Update_List_of_COM_Port();
  // The wired scan's progress, on the window's thread.
  void Add_Device_List_Line(int Kind, int Value, int Found, int Scan);

  // Saving: 0 Save Conf., 1 Save Node Add. Conf. (each slave its own start).
  void Select_SaveXML(int Type_SaveXML);
  void Carica_Dati_Modbus_Start_Add();
  bool SaveXML(bool Append, int Start_Register, int Type_SaveXML);
  bool SaveXMLWireless(bool Append, int Start_Register, int Type_SaveXML);

  // The result trees and the wireless grid.
  void Colomns_Width_Init();
  void Show_Slave_in_Tree();
  void Show_Slave_in_Tree_Wireless(int index);
  // The wireless scan's report of a meter, from the scan's threads.
  void Show_Wireless_Slave_Row(int Index, TSlave_wMBus* Meter);
  void Cancel_Grid_Wireless();
  void Cancel_Device_List_Wireless();
  void VSTGetText(TBaseLazyTree* Sender, TLazyNode* Node, std::string& CellText);
  void VSTInitNode(TBaseLazyTree* Sender, TLazyNode* ParentNode, TLazyNode* Node);
  void VST_WirelessInitNode(TBaseLazyTree* Sender, TLazyNode* ParentNode, TLazyNode* Node);
  void VSTGetImageIndexEx(TBaseLazyTree* Sender, TLazyNode* Node, TLTImageKind Kind, int& ImageIndex);
  void VSTFreeNode(TBaseLazyTree* Sender, TLazyNode* Node);
  void VST_WirelessChecked(TBaseLazyTree* Sender, TLazyNode* Node);
  void VST_WirelessChecking(TBaseLazyTree* Sender, TLazyNode* Node, TCheckState& NewState, bool& Allowed);
  void ESG_WirelessClickCell(TObject* Sender, int ARow, int ACol);
  void ESG_WirelessDblClickCell(TObject* Sender, int ARow, int ACol);

  std::unique_ptr<TMBusScanDecode> TR_ScanDecode;
  int XML_Code_Dev = 0;
  std::string FileName_MBus;
  int Form_Type = 0;
  bool Cyclic_Scan = false;
  int Error_Cyclic = 0;
  int Index_Dev_MBus = -1;
  // How long closing waits for a running scan's end steps.
  int Close_Wait_ms = 4000;

  // The dialogs: the program's own when they were created, else ours.
  TFInsertKeyWireless* KeyDialog();
  TFScanModbusStart* StartDialog();
  TFModbusStartAdd_SD* PerNodeDialog();

  TPanel* P_Button;
  TFaceButton* Btn_StartScan;
  TFaceButton* Btn_StopScan;
  TFaceButton* Btn_AbortScan;
  TFaceButton* Btn_NewScan;
  TFaceButton* Btn_SaveConf;
  TFaceButton* Btn_SaveConfManual;
  TTitlePanel Title;
  TLabel* Label1;
  TPanel* P_Main;
  // The settings (L_ScanMethod .. CB_Opt_Enable_Remote_Scan), the device list
  // and the result trees are made when first needed (at the latest when the
  // window is first shown); the members that read them make them first.
  TLabel* L_ScanMethod = nullptr;
  TComboBox* CB_ScanMethod = nullptr;
  TLabel* L_ScanBy = nullptr;
  TComboBox* CB_ScanBy = nullptr;
  TLabel* L_HardwareType = nullptr;
  TComboBox* CB_HardwareType = nullptr;
  TLabel* L_IP = nullptr;
  TEdit* E_IP1 = nullptr;
  TEdit* E_IP2 = nullptr;
  TEdit* E_IP3 = nullptr;
  TEdit* E_IP4 = nullptr;
  TLabel* L_IP_Dot1 = nullptr;
  TLabel* L_IP_Dot2 = nullptr;
  TLabel* L_IP_Dot3 = nullptr;
  TLabel* L_ComPort = nullptr;
  TComboBox* CB_ComPort = nullptr;
  TFaceButton* Btn_COM_List = nullptr;
  TLabel* L_Port = nullptr;
  TEdit* E_Port = nullptr;
  TLabel* L_MBus_ParGen = nullptr;
  TLabel* L_MBus_Baud = nullptr;
  TComboBox* CB_MBus_Baud = nullptr;
  TLabel* L_MBus_Parity = nullptr;
  TComboBox* CB_MBus_Parity = nullptr;
  TLabel* L_wMBus_Mode = nullptr;
  TComboBox* CB_wMBus_Mode = nullptr;
  TLabel* L_wMBus_Radio_Channel = nullptr;
  TComboBox* CB_wMBus_Radio_Channel = nullptr;
  TLabel* L_Option_Scan = nullptr;
  TCheckBox* CB_Opt_App_Reset = nullptr;
  TCheckBox* CB_Opt_SND_NKE = nullptr;
  TLabel* L_Opt_Cut_After = nullptr;
  TEdit* E_Opt_Cut_After = nullptr;
  TCheckBox* CB_Opt_Use_Fix_C_Field = nullptr;
  TComboBox* CB_Opt_Use_Fix_C_Field_Value = nullptr;
  TCheckBox* CB_Opt_Check_BCD_to_Int = nullptr;
  TCheckBox* CB_Opt_Enable_Remote_Scan = nullptr;
  TPanel* P_TreeView;
  TLabel* L_ScanProgress;
  TLabel* L_Num_Slave;
  TLabel* L_AvailableDevice;
  TListBox* LB_AvailableDevice = nullptr;
  TLazyStringTree* VST = nullptr;
  TPanel* P_View_Wireless;
  TPanel* P_W_Title;
  TPanel* P_W_Table;
  TExStringGrid* ESG_Wireless;
  TSplitter* Splitter1;
  TPanel* P_W_Tree;
  TLazyStringTree* VST_Wireless = nullptr;
  TTimer* T_InScan;
  TImageList IL_Tree1{16, 16};
  TImageList IL_Wireless_Table{16, 16};
  plat::XmlDocument XML1;
  TPopupMenu* PopupMenu1;
  TMenuItem* Ciclic1;

 private:
  // The form's deferred step: makes the settings, the device list and the
  // result trees; the settings then take the texts of the last texting.
  void MakeControls();
  void SetSettingTexts();
  const std::string& SettingText(int id) const;
  std::map<int, std::string> settingTexts_;
  // Built apart: the trees (with their events) and the grid.
  void Build_Trees(TWinControl* wiredParent, TWinControl* wirelessParent);
  void Build_Wireless_Grid(TWinControl* parent);
  void Clear_Tree(TLazyStringTree* tree);
  static TControl* Tree_Control(TLazyStringTree* tree);
  static TControl* Grid_Control(TExStringGrid* grid);
  bool Tree_Item_Checked(const void* item);
  // The grid's current row.
  int Grid_Row() const;
  bool Wireless_Method() const;
  TSlave_wMBus* Shown_Meter();
  void Place_Row(TControl* label, TControl* field, int top);
  std::unique_ptr<TFInsertKeyWireless> ownKey_;
  std::unique_ptr<TFScanModbusStart> ownStart_;
  std::unique_ptr<TFModbusStartAdd_SD> ownPerNode_;
  // Cleared when the window goes, so that a meter report on its way is dropped.
  std::shared_ptr<TFScanDecode*> self_ = std::make_shared<TFScanDecode*>(this);
};

extern TFScanDecode* FScanDecode;
