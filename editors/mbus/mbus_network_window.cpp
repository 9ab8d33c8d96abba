/*
 * Edits an M-Bus network. A tree on the left has one root, NODE_ORIG, with node items under it and
 * variable items under those, and it mirrors Nodi_List: child i of the root is Nodi_List[i], and
 * grandchild j is that node's Var_List[j]. Every add and delete changes the list and the tree
 * together. FormShow loads the project's network file into both. TWClick turns the selected tree
 * item into IND_NODO and IND_VAR, which delete and the copy and paste handlers rely on. OK writes
 * the file, while Cancel or closing asks first when Is_Change is set. Controls are built in
 * deferred steps, and created_ together with ControlsMade decides whether setup and texts are
 * applied by FormCreate or by the build steps.
 */
#include "editors/mbus/mbus_network_window.h"

#include "editors/mbus/mbus_new_id_dialog.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Points at the first window made and is cleared only by that window's destructor; later windows
// leave it alone.
TFMeter_Bus* FMeter_Bus = nullptr;

namespace {

namespace mbus_window_ids = txt::mbus_window;

// Every button gets height 28 and the dialog button look; position and width come from the caller.
TFaceButton* MakeButton(TWinControl* parent, int left, int top, int width) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(left, top, width, 28);
  UseDialogButtonLook(b);
  return b;
}

}  // namespace

TFMeter_Bus::TFMeter_Bus() : Title(this) {
  Name = "FMeter_Bus";
  if (!FMeter_Bus) FMeter_Bus = this;
  DialogLook(this);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetClientWidth(834);
  SetClientHeight(700);

  PopupMenu1 = new TPopupMenu(this);
  // Menu captions start empty and Set_Lang fills them.
  CopyVariable1 = PopupMenu1->Add("", [this](TObject* s) { CopyVariable1Click(s); });
  PasteVariable1 = PopupMenu1->Add("", [this](TObject* s) { PasteVariable1Click(s); });
  PopupMenu1->Add("-");
  CopyNode1 = PopupMenu1->Add("", [this](TObject* s) { CopyNode1Click(s); });
  PasteNode1 = PopupMenu1->Add("", [this](TObject* s) { PasteNode1Click(s); });
  PopupMenu1->Add("-");
  DeleteItem1 = PopupMenu1->Add("", [this](TObject* s) { btn_Delete_ItemClick(s); });

  OD_Import_Net = new TOpenDialog(this);
  OD_Import_Net->Filter = "XML File (*.xml)|*.xml";

  // The frame is queued before the sheets. Both build steps check created_ to learn whether
  // FormCreate has already run.
  DeferControls([this] { MakeFrame(); });
  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // Cancel, Escape and the close box all end here, so each asks the one
  // question; a close the user did not ask for (the program ending) does not.
  WatchCloseQuery = [this](TObject*, bool& CanClose) { CanClose = MayCloseWithoutSaving(); };
}

TFMeter_Bus::~TFMeter_Bus() {
  if (FMeter_Bus == this) FMeter_Bus = nullptr;
}

TFNewIDNode* TFMeter_Bus::NewIDDialog() {
  // A dialog already held in the FNewIDNode global, and not this window's own, is used as it is.
  if (FNewIDNode && FNewIDNode != ownDialog_.get()) return FNewIDNode;
  if (!ownDialog_) {
    // Otherwise one dialog is made on first use and kept in ownDialog_, so later pastes reuse it
    // and it is freed with this window.
    ownDialog_ = std::make_unique<TFNewIDNode>();
    ownDialog_->DoCreate();
  }
  return ownDialog_.get();
}

void TFMeter_Bus::MakeFrame() {
  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(44);
  P_Button->SetBevelOuter(bvNone);
  // Cancel starts at 134, which leaves an 8-pixel gap after the 110-wide OK. Import starts at 678
  // with width 140 and ends at 818, 16 pixels short of the 834 client width.
  Btn_OK = MakeButton(P_Button, 16, 8, 110);
  Btn_OK->OnClick = [this](TObject* s) { FaceButton2Click(s); };
  Btn_Cancel = MakeButton(P_Button, 134, 8, 110);
  Btn_Cancel->OnClick = [this](TObject* s) { FaceButton4Click(s); };
  Btn_ImportNet = MakeButton(P_Button, 678, 8, 140);
  Btn_ImportNet->OnClick = [this](TObject* s) { Btn_ImportNetClick(s); };

  TW = new TTreeView(this);
  TW->Name = "TW";
  TW->SetAlign(alLeft);
  TW->SetWidth(300);
  TW->SetReadOnly(true);
  TW->SetRowSelect(true);
  TW->SetHideSelection(false);
  TW->SetShowRoot(false);
  TW->SetIndent(19);
  TW->PopupMenu = PopupMenu1;
  TW->OnClick = [this](TObject* s) { TWClick(s); };
  // OnChange also runs TWClick, so a selection moved with the keyboard updates the indexes just as
  // a click does.
  TW->OnChange = [this](TObject* s, TTreeNode*) { TWClick(s); };

  Panel3 = new TPanel(this);
  Panel3->SetAlign(alClient);
  Panel3->SetBevelOuter(bvNone);
  ExPageControl1 = new TExPageControl(Panel3);
  ExPageControl1->SetAlign(alClient);
  ExPageControl1->SetTabPosition(tpLeft);
  ExPageControl1->SetMultiLine(true);
  ExTabSheet1 = new TExTabSheet(ExPageControl1);
  ExTabSheet1->Name = "ExTabSheet1";
  ExTabSheet2 = new TExTabSheet(ExPageControl1);
  ExTabSheet2->Name = "ExTabSheet2";
  ExPageControl1->SetActivePage(ExTabSheet1);
  // If FormCreate has already run, its Set_Lang skipped the frame, so the texts are set here.
  if (created_) SetFrameTexts();
}

void TFMeter_Bus::MakeControls() {
  BuildNodeSheet();
  BuildVariableSheet();
  // Before FormCreate, setup and texts are left to FormCreate and its Set_Lang.
  if (!created_) return;
  // What FormCreate does to the sheets.
  SetUpSheets();
  SetSheetTexts();
}

void TFMeter_Bus::SetUpSheets() {
  Select_Width_ComboBox(CB_Var_ToD);
  Select_Width_ComboBox(CB_VIFE);
  CB_Var_ToD->SetDropDownRightAligned(true);
  CB_VIFE->SetDropDownRightAligned(true);
  Nodes_Move_Elements();
}

void TFMeter_Bus::FormCreate(TObject*) {
  // Both clipboards are emptied only here. FormShow leaves them alone, so a copy survives closing
  // and reopening the window.
  Copy_Var.reset();
  Copy_Node.reset();
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(834);
  SetClientHeight(700);
  // Set before the ControlsMade test, so a MakeControls that runs later sees the form as created
  // and does the setup itself.
  created_ = true;
  if (ControlsMade()) SetUpSheets();
  Set_Lang();
}

void TFMeter_Bus::ReleaseNetwork() {
  // Last node first, and within a node its last variable first.
  while (!Nodi_List.empty()) {
    auto& vars = Nodi_List.back()->Var_List;
    while (!vars.empty()) vars.pop_back();
    Nodi_List.pop_back();
  }
}

void TFMeter_Bus::FormShow(TObject*) {
  EnsureControls();
  // Offers cut-after values 1 to 250; index 0 selects "1".
  CB_Cut_After->Items().Clear();
  for (int k = 1; k <= 250; ++k) CB_Cut_After->Items().Add(std::to_string(k));
  CB_Cut_After->SetItemIndex(0);

  // The tree and the list are both rebuilt from nothing, and NODE_ORIG is the single root that
  // every node item hangs from.
  TW->ClearItems();
  NODE_ORIG = TW->AddItem("M-Bus Network");
  ReleaseNetwork();

  std::string error;
  if (!Read_MBus_Network(App_State.Project_File_Paths[kFile_M_Bus], Nodi_List, error)) {
    // A failed read may leave part of the network in the list. It is dropped, so the tree then
    // shows only the root.
    ReleaseNetwork();
    MessageDlg(error, mtError, mbOK);
  }
  for (const auto& n : Nodi_List) AddNodeItem(*n);
  NODE_ORIG->Expand(false);

  // Whatever the reading did, nothing stays selected.
  TW->SetSelected(nullptr);
  NODE_ID = nullptr;
  SELECT_NODE = nullptr;
  IND_NODO = -1;
  IND_VAR = -1;
  Sposta_Oggetti_Var(0);
  // Paste stays available across shows when something was copied earlier.
  PasteVariable1->Enabled = Copy_Var != nullptr;
  PasteNode1->Enabled = Copy_Node != nullptr;
  CB_MBus_TypeChange(this);
  // Cleared last, so a freshly loaded network counts as unchanged for MayCloseWithoutSaving.
  Is_Change = false;
}

std::string TFMeter_Bus::NodeText(const TNodo& n) {
  // Any nonzero MBus_Type is labelled by ID, using Node_Pri when Node_ID_Type is 0 and Node_Sec
  // otherwise. For example, Node_Sec 12345678 with description "Meter" gives "ID 12345678 -
  // Meter".
  if (n.MBus_Type != 0)
    return "ID " + std::to_string(n.Node_ID_Type == 0 ? n.Node_Pri : n.Node_Sec) + " - " + n.Description;
  // MBus_Type 0 is labelled by its wireless address.
  return "wM-Bus Node - Address " + n.wMBus_Add + " - " + n.Description;
}

void TFMeter_Bus::AddNodeItem(const TNodo& n) {
  TTreeNode* item = TW->AddChild(NODE_ORIG, NodeText(n));
  // One child per variable, in list order, so child j is Var_List[j].
  for (const auto& v : n.Var_List) TW->AddChild(item, "VAR - " + v->Description);
}

void TFMeter_Bus::TWClick(TObject*) {
  EnsureControls();
  TTreeNode* sel = TW->Selected();
  bool found = false;
  if (sel && NODE_ORIG) {
    // Scans only the root's children and their children; i is the node's index and j the
    // variable's, both matching Nodi_List.
    for (int i = 0; i < NODE_ORIG->Count() && !found; ++i) {
      TTreeNode* node = NODE_ORIG->Item(i);
      if (!node) continue;
      // A node item is selected, so IND_VAR becomes -1 to show no variable is chosen.
      if (node == sel) {
        NODE_ID = SELECT_NODE = node;
        IND_NODO = i;
        IND_VAR = -1;
        found = true;
        break;
      }
      for (int j = 0; j < node->Count(); ++j) {
        if (node->Item(j) != sel) continue;
        NODE_ID = node;
        SELECT_NODE = sel;
        // Selecting a variable switches the buttons to adding a node and modifying that variable.
        btn_Add_Node->SetCaption(Lang_Text(mbus_window_ids::Add_Node));
        btn_Add_Var->SetCaption(Lang_Text(mbus_window_ids::Modify_Variable));
        IND_NODO = i;
        IND_VAR = j;
        found = true;
        break;
      }
    }
  }
  // The root, an empty selection or an item outside the scan clears all selection state.
  if (!found) {
    NODE_ID = SELECT_NODE = nullptr;
    IND_NODO = IND_VAR = -1;
  }
  Aggiorna_Label();
  CB_Var_ToDChange(this);
  CB_Var_DimChange(this);
  // With nothing selected, the current page stays as it was.
  if (IND_VAR >= 0)
    ExPageControl1->SetActivePage(ExTabSheet2);
  else if (IND_NODO >= 0)
    ExPageControl1->SetActivePage(ExTabSheet1);
}

void TFMeter_Bus::btn_Delete_ItemClick(TObject*) {
  // With no node selected, whether the root or nothing, delete offers to clear the whole network.
  if (IND_NODO < 0 || size_t(IND_NODO) >= Nodi_List.size()) {
    if (MessageDlg(Lang_Text(mbus_window_ids::Ask_Delete_All), mtConfirmation, mbYesNo) == mrYes) {
      TW->ClearItems();
      NODE_ORIG = TW->AddItem("M-Bus Network");
      ReleaseNetwork();
      NODE_ID = SELECT_NODE = nullptr;
      IND_NODO = IND_VAR = -1;
      Is_Change = true;
    }
  } else if (IND_VAR < 0) {
    if (MessageDlg(Lang_Text(mbus_window_ids::Ask_Delete_Node), mtConfirmation, mbYesNo) == mrYes) {
      // The list entry and the tree item are removed together, so the i-th child keeps matching
      // Nodi_List[i].
      Nodi_List.erase(Nodi_List.begin() + IND_NODO);
      if (NODE_ID) NODE_ID->Delete();
      NODE_ID = SELECT_NODE = nullptr;
      // TWClick reads whatever the tree now selects and resets the indexes to match.
      TWClick(this);
      Is_Change = true;
    }
  } else {
    if (MessageDlg(Lang_Text(mbus_window_ids::Ask_Delete_Variable), mtConfirmation, mbYesNo) == mrYes) {
      auto& vars = Nodi_List[size_t(IND_NODO)]->Var_List;
      // The index is checked once more before erasing.
      if (size_t(IND_VAR) < vars.size()) vars.erase(vars.begin() + IND_VAR);
      if (SELECT_NODE) SELECT_NODE->Delete();
      NODE_ID = SELECT_NODE = nullptr;
      TWClick(this);
      Is_Change = true;
    }
  }
  TW->Repaint();
}

void TFMeter_Bus::FaceButton2Click(TObject*) {
  std::string error;
  // A failed write shows the error and leaves the window open with the network unchanged.
  if (!Write_MBus_Network(App_State.Project_File_Paths[kFile_M_Bus], Nodi_List, error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  TW->ClearItems();
  // The pointers into the cleared tree are nulled so none of them refers to a deleted item.
  NODE_ORIG = NODE_ID = SELECT_NODE = nullptr;
  ReleaseNetwork();
  // mrOk lets MayCloseWithoutSaving pass the close without asking.
  SetModalResult(mrOk);
}

void TFMeter_Bus::FaceButton4Click(TObject*) { SetModalResult(mrCancel); }

bool TFMeter_Bus::MayCloseWithoutSaving() {
  // Asks only when there are changes and the close is not through OK; the helper's answer decides.
  if (ModalResult() == mrOk || !Is_Change) return true;
  return Ask_Before_Giving_Up(Lang_Text(mbus_window_ids::Ask_Exit));
}

void TFMeter_Bus::Set_Lang() {
  SetCaption(Lang_Text(mbus_window_ids::Caption));
  Title.L_SW_Desc->SetCaption(Lang_Text(mbus_window_ids::L_SW_Desc));
  // Buttons and sheets not made yet get their texts when they are made.
  if (ControlsMade()) SetFrameTexts();
  // The menu items exist from the constructor on, so their captions can always be set.
  CopyVariable1->Caption = Lang_Text(mbus_window_ids::Menu_Copy_Variable);
  PasteVariable1->Caption = Lang_Text(mbus_window_ids::Menu_Paste_Variable);
  CopyNode1->Caption = Lang_Text(mbus_window_ids::Menu_Copy_Node);
  PasteNode1->Caption = Lang_Text(mbus_window_ids::Menu_Paste_Node);
  DeleteItem1->Caption = Lang_Text(mbus_window_ids::Menu_Delete_Item);
  // Sheets not made yet get their texts when they are made.
  if (ControlsMade()) SetSheetTexts();
}

void TFMeter_Bus::SetFrameTexts() {
  Btn_OK->SetCaption(Lang_Text(mbus_window_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(mbus_window_ids::Btn_Cancel));
  Btn_ImportNet->SetCaption(Lang_Text(mbus_window_ids::Btn_ImportNet));
  ExTabSheet1->SetCaption(Lang_Text(mbus_window_ids::Sheet_Nodes));
  ExTabSheet2->SetCaption(Lang_Text(mbus_window_ids::Sheet_Variables));
}

void TFMeter_Bus::SetSheetTexts() {
  // Each entry pairs a text id with the control that shows it, so a newly labelled control needs a
  // row here.
  const std::pair<int, TControl*> captions[] = {{mbus_window_ids::Node_Enable, CB_Node_En},
                                                {mbus_window_ids::Node_Description, Label2},
                                                {mbus_window_ids::Primary_ID, RB_ID_Primary},
                                                {mbus_window_ids::Secondary_ID, RB_ID_Secondary},
                                                {mbus_window_ids::Node_State, CB_Node_State},
                                                {mbus_window_ids::Ident_Num, CB_Ident_Num},
                                                {mbus_window_ids::Ident_BCD_To_Int, CB_BCDtoINT_IN},
                                                {mbus_window_ids::Ident_Swap, Label17},
                                                {mbus_window_ids::Send_SND_NKE, CB_SND_NKE},
                                                {mbus_window_ids::Send_Reset_App, CB_Reset_App},
                                                {mbus_window_ids::Variables_List, Label20},
                                                {mbus_window_ids::Cut_After, Label1},
                                                {mbus_window_ids::Frames, Label25},
                                                {mbus_window_ids::Manufacturer_Data, CB_Manu_Spec_Data},
                                                {mbus_window_ids::MSD_Length, Label27},
                                                {mbus_window_ids::MSD_Offset, Label28},
                                                {mbus_window_ids::Add_Node, btn_Add_Node},
                                                {mbus_window_ids::Variable_Enable, CB_Var_En},
                                                {mbus_window_ids::Variable_Description, Label3},
                                                {mbus_window_ids::Data_Type, Label4},
                                                {mbus_window_ids::VIF_ASCII, Label14},
                                                {mbus_window_ids::Function_Field, Label6},
                                                {mbus_window_ids::Dimension, Label7},
                                                {mbus_window_ids::Variable_Length, Label13},
                                                {mbus_window_ids::Unit, Label9},
                                                {mbus_window_ids::Position_Data, Label8},
                                                {mbus_window_ids::Storage_Number, Label10},
                                                {mbus_window_ids::Tariff, Label11},
                                                {mbus_window_ids::VIFE, Label12},
                                                {mbus_window_ids::Time_Point, GroupBox4},
                                                {mbus_window_ids::Time_Point_Six_Bytes, CB_TP_MR},
                                                {mbus_window_ids::TP_Year, Label18},
                                                {mbus_window_ids::TP_Month, Label19},
                                                {mbus_window_ids::TP_Day, Label21},
                                                {mbus_window_ids::TP_Hour, Label22},
                                                {mbus_window_ids::TP_Minute, Label23},
                                                {mbus_window_ids::BCD_To_Int, CB_BCDtoINT},
                                                {mbus_window_ids::To_Float, CB_Float},
                                                {mbus_window_ids::Position_Var, Label24},
                                                {mbus_window_ids::Add_Variable, btn_Add_Var},
                                                {mbus_window_ids::MBus_Type, L_MBus_Type},
                                                {mbus_window_ids::wManufacturer_ID, Label29},
                                                {mbus_window_ids::wAddress, Label30},
                                                {mbus_window_ids::wVersion, Label31},
                                                {mbus_window_ids::wDevice_Type, Label32},
                                                {mbus_window_ids::wKey_Enable, CB_wMBus_EnKey},
                                                {mbus_window_ids::wNode_State, CB_wMBus_Node_State},
                                                {mbus_window_ids::wIdent_Num, CB_wMBus_Ident_Num},
                                                {mbus_window_ids::wIdent_BCD_To_Int, CB_wMBus_Conv_BCD},
                                                {mbus_window_ids::wIdent_Swap, Label51},
                                                {mbus_window_ids::wVariables_List, Label52},
                                                {mbus_window_ids::Post_Operation, L_PostOpe},
                                                {mbus_window_ids::Access_Number, CB_Access_Number},
                                                {mbus_window_ids::wAccess_Number, CB_wMBus_Access_Number}};
  for (const auto& [index, control] : captions) control->SetCaption(Lang_Text(index));
  // The sixteen key labels take ids Key_1 to Key_1 + 15, which are used as consecutive ids.
  for (int k = 0; k < 16; ++k) L_wMBus_K[size_t(k)]->SetCaption(Lang_Text(mbus_window_ids::Key_1 + k));
  CB_MBus_Type->Items().Clear();
  // Item 0 is wireless and item 1 is wired, the same numbering as MBus_Type; after refilling, the
  // wired item is selected.
  CB_MBus_Type->Items().Add(Lang_Text(mbus_window_ids::MBus_Type_Wireless));
  CB_MBus_Type->Items().Add(Lang_Text(mbus_window_ids::MBus_Type_Wired));
  CB_MBus_Type->SetItemIndex(1);
}

// ---- checks on the panels' fields ----------------------------------------------

TMBusNetworkChecks TFMeter_Bus::Checks() const {
  // A new checker is made on every call over the current list and selection, so each check sees
  // the latest edits.
  TMBusNetworkChecks c(Nodi_List);
  c.IND_NODO = IND_NODO;
  c.IND_VAR = IND_VAR;
  return c;
}

bool TFMeter_Bus::Controllo_Dati_New_Nodo() {
  // Controls may still be deferred, and NodeFields reads them.
  EnsureControls();
  return Checks().Controllo_Dati_New_Nodo(NodeFields());
}
bool TFMeter_Bus::Controllo_Dati_New_Var(bool newvar) {
  EnsureControls();
  return Checks().Controllo_Dati_New_Var(VariableFields(), newvar);
}
bool TFMeter_Bus::Check_Node_ID(int ID, int type_ID) { return Checks().Check_Node_ID(ID, type_ID); }
bool TFMeter_Bus::Check_Node_ID2(int ID, int type_ID) { return Checks().Check_Node_ID2(ID, type_ID); }
bool TFMeter_Bus::Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP, bool NewVar) {
  return Checks().Check_Registers(Reg_Mod, Reg_RE_Mod, Reg_TP, NewVar);
}

TNodePanelFields TFMeter_Bus::NodeFields() const {
  // Copies the panel's texts and check states into a plain struct, so the checks work on values
  // rather than on controls.
  TNodePanelFields f;
  f.MBus_Type_Item = CB_MBus_Type->ItemIndex();
  f.E_New_Node_Desc = E_New_Node_Desc->Text();
  f.E_wMBus_ManID = E_wMBus_ManID->Text();
  f.E_wMBus_Add = E_wMBus_Add->Text();
  f.E_wMBus_Ver = E_wMBus_Ver->Text();
  f.E_wMBus_DevType = E_wMBus_DevType->Text();
  f.CB_wMBus_EnKey = CB_wMBus_EnKey->Checked();
  // All sixteen key edits are copied in order.
  for (size_t k = 0; k < 16; ++k) f.E_wMBus_K[k] = E_wMBus_K[k]->Text();
  f.E_wMBus_NodeState = E_wMBus_NodeState->Text();
  f.E_wMBus_Ident = E_wMBus_Ident->Text();
  f.E_wMBus_RSSI = E_wMBus_RSSI->Text();
  f.E_wMBus_Access_Number = E_wMBus_Access_Number->Text();
  f.Primary_ID_Node = RB_ID_Primary->Checked();
  f.E_New_Node_ID_Pri = E_New_Node_ID_Pri->Text();
  f.E_New_Node_ID_Sec = E_New_Node_ID_Sec->Text();
  f.CB_Node_State = CB_Node_State->Checked();
  f.E_Node_State = E_Node_State->Text();
  f.CB_Ident_Num = CB_Ident_Num->Checked();
  f.E_Iden = E_Iden->Text();
  f.CB_Manu_Spec_Data = CB_Manu_Spec_Data->Checked();
  f.E_Manu_Spec_Data = E_Manu_Spec_Data->Text();
  f.E_MSD_Length = E_MSD_Length->Text();
  f.E_MSD_Offset = E_MSD_Offset->Text();
  f.CB_Access_Number = CB_Access_Number->Checked();
  f.E_Access_Number = E_Access_Number->Text();
  return f;
}

TVariablePanelFields TFMeter_Bus::VariableFields() const {
  // Does the same for the variable panel; combo boxes are passed as item indexes.
  TVariablePanelFields f;
  f.E_New_Var_Desc = E_New_Var_Desc->Text();
  f.E_VIF_ASCII = E_VIF_ASCII->Text();
  f.E_Var_MR = E_Var_MR->Text();
  f.E_Sto_Num = E_Sto_Num->Text();
  f.E_Tariff = E_Tariff->Text();
  f.Dimension_Item = CB_Var_Dim->ItemIndex();
  f.E_Length = E_Length->Text();
  f.Type_Of_Data_Item = CB_Var_ToD->ItemIndex();
  f.CB_TP_MR = CB_TP_MR->Checked();
  f.E_TP_Year = E_TP_Year->Text();
  f.E_Position = E_Position->Text();
  return f;
}
