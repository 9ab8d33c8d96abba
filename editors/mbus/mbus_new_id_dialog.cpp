/*
 * Runs the paste dialog of the network editor. The constructor lays out a node part above a grid
 * of registers, and FormShow picks the node part's layout by Form_Type. The OK handler checks
 * every field before it closes with OK. The caller sets Form_Type and fills the fields and the
 * grid before showing, and FormShow decides which of the overlapping controls are seen. A range
 * failure shows a message and keeps the dialog open; the editor's own checks on the IDs and
 * registers only withhold the OK.
 */
#include "editors/mbus/mbus_new_id_dialog.h"

#include "editors/mbus/mbus_network_window.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// The first dialog made registers itself here. The destructor clears it only when it is that same
// dialog, so a second instance never unsets the first.
TFNewIDNode* FNewIDNode = nullptr;

namespace {

namespace new_id_node_ids = txt::new_id_node;

constexpr int kGridRowHeight = 22;

// Shows the text with that index as an error. Every caller returns right after, which leaves the
// dialog open.
bool fail(int index) {
  MessageDlg(Lang_Text(index), mtError, mbOK);
  return false;
}

// An empty or unreadable field counts as -1.
int64_t field(const std::string& s) { return StrToInt64Def(s, -1); }

// All edits share one size, 121 by 21. The wireless layout's panel height depends on that 21.
TEdit* MakeEdit(TWinControl* parent, int left, int top) {
  TEdit* e = new TEdit(parent);
  e->SetBounds(left, top, 121, 21);
  return e;
}

TLabel* MakeLabel(TWinControl* parent, int left, int top) {
  TLabel* l = new TLabel(parent);
  l->SetBounds(left, top, 220, 16);
  return l;
}

}  // namespace

TFNewIDNode::TFNewIDNode() : Title(this) {
  Name = "FNewIDNode";
  if (!FNewIDNode) FNewIDNode = this;
  DialogLook(this);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  // The design size first: the anchored table keeps its design margins.
  SetClientWidth(432);
  SetClientHeight(536);

  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(44);
  P_Button->SetBevelOuter(bvNone);
  Btn_OK = new TFaceButton(P_Button);
  Btn_OK->SetBounds(16, 8, 110, 28);
  UseDialogButtonLook(Btn_OK);
  Btn_OK->OnClick = [this](TObject* s) { FaceButton2Click(s); };
  Btn_Cancel = new TFaceButton(P_Button);
  Btn_Cancel->SetBounds(134, 8, 110, 28);
  UseDialogButtonLook(Btn_Cancel);
  Btn_Cancel->SetModalResult(mrCancel);

  // In the node part, the wired ID rows and the wireless address row share the top rows (tops 8
  // and 10). FormShow makes only one of the two sets visible.
  Panel1 = new TPanel(this);
  Panel1->SetAlign(alTop);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetHeight(161);
  RB_ID_Primary = new TRadioButton(Panel1);
  RB_ID_Primary->SetBounds(16, 10, 200, 17);
  RB_ID_Primary->SetChecked(true);
  E_New_Node_ID_Pri = MakeEdit(Panel1, 260, 8);
  RB_ID_Secondary = new TRadioButton(Panel1);
  RB_ID_Secondary->SetBounds(16, 40, 200, 17);
  E_New_Node_ID_Sec = MakeEdit(Panel1, 260, 38);
  L_wMBus_Add = MakeLabel(Panel1, 16, 10);
  E_wMBus_Add = MakeEdit(Panel1, 260, 8);
  Label2 = MakeLabel(Panel1, 16, 72);
  E_MR_NodeState = MakeEdit(Panel1, 260, 70);
  Label3 = MakeLabel(Panel1, 16, 102);
  E_MR_IdentNum = MakeEdit(Panel1, 260, 100);
  L_wMBus_RSSI = MakeLabel(Panel1, 16, 132);
  E_wMBus_RSSI = MakeEdit(Panel1, 260, 130);

  Panel3 = new TPanel(this);
  Panel3->SetAlign(alClient);
  Panel3->SetBevelOuter(bvNone);
  Label4 = MakeLabel(Panel3, 16, 6);
  Label4->SetWidth(380);
  // The grid holds three rows per variable under one header row, and FaceButton2Click reads column
  // 1 of each.
  ESG_MR_Var = new TExColumnGrid(Panel3);
  ESG_MR_Var->SetBounds(16, 28, 400, 220);
  ESG_MR_Var->SetAnchors(akLeft | akTop | akRight | akBottom);
  ESG_MR_Var->SetOptions(
      TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goColSizing});
  ESG_MR_Var->SetColCount(3);
  ESG_MR_Var->SetRowCount(2);
  ESG_MR_Var->SetFixedCols(0);
  ESG_MR_Var->SetFixedRows(1);
  ESG_MR_Var->SetDefaultRowHeight(kGridRowHeight);
  // Only the middle Index column can be edited. It is the column the OK check reads back as
  // register, scale and time point.
  const struct {
    const char* title;
    int width;
    bool readOnly;
  } columns[] = {{"Desc. Reg.", 78, true}, {"Index", 64, false}, {"Description Variable", 223, true}};
  for (int c = 0; c < 3; ++c) {
    TGridColumnItem* it = ESG_MR_Var->Columns()[c];
    it->SetHeader(columns[c].title);
    it->SetWidth(columns[c].width);
    it->ReadOnly = columns[c].readOnly;
  }

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFNewIDNode::~TFNewIDNode() {
  if (FNewIDNode == this) FNewIDNode = nullptr;
}

void TFNewIDNode::FormCreate(TObject*) {
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(432);
  SetClientHeight(536);
  Set_Lang();
}

void TFNewIDNode::Set_Lang() {
  SetCaption(Lang_Text(new_id_node_ids::Caption_Node));
  Title.L_SW_Desc->SetCaption(Lang_Text(new_id_node_ids::Desc_Node));
  Btn_OK->SetCaption(Lang_Text(new_id_node_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(new_id_node_ids::Btn_Cancel));
  RB_ID_Primary->SetCaption(Lang_Text(new_id_node_ids::RB_Primary));
  RB_ID_Secondary->SetCaption(Lang_Text(new_id_node_ids::RB_Secondary));
  Label2->SetCaption(Lang_Text(new_id_node_ids::Label_Node_State));
  Label3->SetCaption(Lang_Text(new_id_node_ids::Label_Ident_Num));
  Label4->SetCaption(Lang_Text(new_id_node_ids::Label_Variables));
  L_wMBus_RSSI->SetCaption(Lang_Text(new_id_node_ids::Label_RSSI));
  L_wMBus_Add->SetCaption(Lang_Text(new_id_node_ids::Label_wMBus_Add));
}

void TFNewIDNode::FormShow(TObject*) {
  // Every show starts from the wired layout. That way a dialog reused for another Form_Type does
  // not keep the previous type's hidden rows or moved tops.
  for (TControl* c : {static_cast<TControl*>(RB_ID_Primary), static_cast<TControl*>(E_New_Node_ID_Pri),
                      static_cast<TControl*>(RB_ID_Secondary), static_cast<TControl*>(E_New_Node_ID_Sec)})
    c->SetVisible(true);
  L_wMBus_Add->SetVisible(false);
  E_wMBus_Add->SetVisible(false);
  L_wMBus_RSSI->SetVisible(false);
  E_wMBus_RSSI->SetVisible(false);
  Label2->SetTop(72);
  E_MR_NodeState->SetTop(70);
  Label3->SetTop(102);
  E_MR_IdentNum->SetTop(100);

  if (Form_Type == 1) {
    Panel1->SetHeight(161);
    SetCaption(Lang_Text(new_id_node_ids::Caption_Node));
    Title.L_SW_Desc->SetCaption(Lang_Text(new_id_node_ids::Desc_Node));
  } else if (Form_Type == 2) {
    // A variable paste has no node part: the panel shrinks to 8 pixels and the grid takes the
    // rest.
    Panel1->SetHeight(8);
    SetCaption(Lang_Text(new_id_node_ids::Caption_Var));
    Title.L_SW_Desc->SetCaption(Lang_Text(new_id_node_ids::Desc_Var));
  } else {
    // Any Form_Type other than 1 or 2 gets the wireless layout. The ID rows hide and the address
    // row takes their place. Node state and identification move up 30 pixels so that RSSI fits at
    // top 100.
    for (TControl* c : {static_cast<TControl*>(RB_ID_Primary), static_cast<TControl*>(E_New_Node_ID_Pri),
                        static_cast<TControl*>(RB_ID_Secondary), static_cast<TControl*>(E_New_Node_ID_Sec)})
      c->SetVisible(false);
    L_wMBus_Add->SetVisible(true);
    E_wMBus_Add->SetVisible(true);
    Label2->SetTop(42);
    E_MR_NodeState->SetTop(40);
    Label3->SetTop(72);
    E_MR_IdentNum->SetTop(70);
    L_wMBus_RSSI->SetTop(102);
    E_wMBus_RSSI->SetTop(100);
    L_wMBus_RSSI->SetVisible(true);
    E_wMBus_RSSI->SetVisible(true);
    // The panel ends 4 pixels below the RSSI edit, which gives 100 + 21 + 4 = 125 with the edit's
    // made height.
    Panel1->SetHeight(E_wMBus_RSSI->Top() + E_wMBus_RSSI->Height() + 4);
    SetCaption(Lang_Text(new_id_node_ids::Caption_Node));
    Title.L_SW_Desc->SetCaption(Lang_Text(new_id_node_ids::Desc_Node));
  }
}

void TFNewIDNode::FaceButton2Click(TObject*) {
  // Without an Editor set, the checks go to the global editor. With neither, only the ranges are
  // checked.
  TFMeter_Bus* editor = Editor ? Editor : FMeter_Bus;
  bool ok = true;
  if (Form_Type == 1) {
    const bool primary = RB_ID_Primary->Checked();
    // An empty or non-numeric field reads as -1, so it fails the range check below.
    const int64_t id = field(primary ? E_New_Node_ID_Pri->Text() : E_New_Node_ID_Sec->Text());
    if (primary && (id < 0 || id > 255)) {
      fail(new_id_node_ids::Msg_Primary);
      return;
    }
    if (!primary && (id < 0 || id > 99999999)) {
      fail(new_id_node_ids::Msg_Secondary);
      return;
    }
    // Check_Node_ID2 gets 0 for a primary ID and 1 for a secondary ID. A false result withholds
    // OK, but the register checks still run.
    if (editor && !editor->Check_Node_ID2(int(id), primary ? 0 : 1)) ok = false;
  }
  if (Form_Type == 3) {
    const int64_t add = field(E_wMBus_Add->Text());
    // A wireless address must fit in 32 bits, 0 to 0xFFFFFFFF.
    if (add < 0 || add > 0xFFFFFFFFLL) {
      fail(new_id_node_ids::Msg_wAddress);
      return;
    }
  }
  // Rows after the header go three to a variable. With RowCount 7, rows 1 to 3 and 4 to 6 give two
  // variables; the integer division drops a partial trailing group.
  const int variables = (ESG_MR_Var->RowCount() - 1) / 3;
  for (int k = 0; k < variables; ++k) {
    const int64_t reg = field(ESG_MR_Var->Cells(1, 3 * k + 1));
    const int64_t scale = field(ESG_MR_Var->Cells(1, 3 * k + 2));
    const int64_t tp = field(ESG_MR_Var->Cells(1, 3 * k + 3));
    // The first value out of range stops the check with its message. Register 0 fails here, while
    // scale and time point may be 0.
    if (reg < 1 || reg > 59999) {
      fail(new_id_node_ids::Msg_Register);
      return;
    }
    if (scale < 0 || scale > 59999) {
      fail(new_id_node_ids::Msg_Scale);
      return;
    }
    if (tp < 0 || tp > 59995) {
      fail(new_id_node_ids::Msg_Time_Point);
      return;
    }
    // Unlike the node check, here it is a true result from Check_Registers that withholds OK. The
    // loop goes on, so every variable is checked.
    if (editor && editor->Check_Registers(int(reg), int(scale), int(tp), true)) ok = false;
  }
  // When ok is false, the dialog stays open and shows no message of its own here.
  if (ok) SetModalResult(mrOk);
}
