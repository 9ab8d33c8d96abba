// The network editor's nodes and variables sheets: their layouts, filling them
// from the selection, storing them into the network, and the lists' rules.
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "editors/mbus/mbus_network_window.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace mbus_window_ids = txt::mbus_window;

// Two columns: labels start at x 8 and are 210 wide, ending at 218, and fields start 6 pixels
// further at 224.
constexpr int kLabelLeft = 8;
constexpr int kLabelWidth = 210;
constexpr int kFieldLeft = 224;
constexpr int kFieldWidth = 150;
// Default vertical pixels between rows, also the widest gap FitOnSheet tries.
constexpr int kRowGap = 6;
// Top of the first row on a sheet, also taken off the sheet's height as room.
constexpr int kFirstTop = 10;

using TRow = std::vector<TControl*>;

// The gap used when no wider one fits, even if the rows then run past the sheet.
constexpr int kMinRowGap = 2;

// Stacks the rows top to bottom, `gap` pixels apart, and hides the controls of
// every other row. Answers the bottom of the last row.
int Stack(const std::vector<TRow>& shown, const std::vector<TRow>& all, int top = kFirstTop,
          int gap = kRowGap) {
  // Every control in `all` is hidden first, so a row missing from `shown` stays hidden.
  for (const TRow& r : all)
    for (TControl* c : r) c->SetVisible(false);
  int bottom = top;
  for (const TRow& r : shown) {
    // A row is as tall as its tallest control, and shorter controls are centred in it: a 16-pixel
    // label beside a 21-pixel edit sits 2 pixels lower ((21-16)/2).
    int height = 0;
    for (TControl* c : r) height = std::max(height, c->Height());
    for (TControl* c : r) {
      c->SetTop(top + (height - c->Height()) / 2);
      c->SetVisible(true);
    }
    // No gap follows the last row. With no rows shown the answer is `top` itself.
    bottom = top + height;
    top = bottom + gap;
  }
  return bottom;
}

// Lays a sheet out with the widest row gap that keeps every row on it:
// `layout` stacks with the gap it is given and answers its bottom. A sheet
// not sized yet takes the normal gap.
void FitOnSheet(const TWinControl* sheet, const std::function<int(int gap)>& layout) {
  const int room = sheet->ClientHeight() - kFirstTop;
  // Each call to layout places the controls as it measures, so the first gap from 6 down to 3 that
  // fits is the one left on screen. If none fits, gap 2 is laid out after the loop.
  for (int gap = kRowGap; gap > kMinRowGap; --gap)
    if (room <= 0 || layout(gap) <= room) return;
  layout(kMinRowGap);
}

// Auto-size is off so the caption cannot change the width. Top 0 is only a start, since Stack sets
// every row's top.
TLabel* MakeLabel(TWinControl* parent, int left = kLabelLeft, int width = kLabelWidth) {
  TLabel* l = new TLabel(parent);
  l->SetAutoSize(false);
  l->SetBounds(left, 0, width, 16);
  return l;
}

// Edits are 21 pixels high, the row height that the 16-pixel labels are centred in.
TEdit* MakeEdit(TWinControl* parent, int left = kFieldLeft, int width = kFieldWidth) {
  TEdit* e = new TEdit(parent);
  e->SetBounds(left, 0, width, 21);
  return e;
}

TCheckBox* MakeCheck(TWinControl* parent, int width = kLabelWidth) {
  TCheckBox* c = new TCheckBox(parent);
  c->SetBounds(kLabelLeft, 0, width, 17);
  return c;
}

// A drop-down list lets only listed items be chosen, and the first item is selected.
TComboBox* MakeList(TWinControl* parent, const std::vector<std::string>& items, int width = kFieldWidth) {
  TComboBox* c = new TComboBox(parent, csDropDownList);
  c->SetBounds(kFieldLeft, 0, width, 21);
  for (const std::string& s : items) c->Items().Add(s);
  c->SetItemIndex(0);
  return c;
}

// Copies one of the network's C-string lists into the strings MakeList takes.
template <size_t N>
std::vector<std::string> Texts(const std::array<const char*, N>& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

std::string Num(int64_t v) { return std::to_string(v); }

// Buttons sit in the field column and are 28 pixels high.
TFaceButton* MakeActionButton(TWinControl* parent) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(kFieldLeft, 0, kFieldWidth, 28);
  UseDialogButtonLook(b);
  return b;
}

}  // namespace

// Creates the node sheet's controls with top 0; their vertical places and visibility are set only
// by CB_MBus_TypeChange. The wireless controls live in P_wMBus_Node, which the sheet stacks as a
// single row.
void TFMeter_Bus::BuildNodeSheet() {
  TExTabSheet* s = ExTabSheet1;
  CB_Node_En = MakeCheck(s);
  Label2 = MakeLabel(s);
  E_New_Node_Desc = MakeEdit(s, kFieldLeft, 190);
  L_MBus_Type = MakeLabel(s);
  CB_MBus_Type = MakeList(s, {});
  // Changing the type re-lays the sheet, so the wired and wireless rows swap.
  CB_MBus_Type->OnChange = [this](TObject* o) { CB_MBus_TypeChange(o); };
  RB_ID_Primary = new TRadioButton(s);
  RB_ID_Primary->SetBounds(kLabelLeft, 0, kLabelWidth, 17);
  RB_ID_Primary->SetChecked(true);
  E_New_Node_ID_Pri = MakeEdit(s);
  RB_ID_Secondary = new TRadioButton(s);
  RB_ID_Secondary->SetBounds(kLabelLeft, 0, kLabelWidth, 17);
  E_New_Node_ID_Sec = MakeEdit(s);
  CB_Node_State = MakeCheck(s);
  E_Node_State = MakeEdit(s);
  CB_Ident_Num = MakeCheck(s);
  E_Iden = MakeEdit(s);
  CB_BCDtoINT_IN = MakeCheck(s, 360);
  Label17 = MakeLabel(s);
  CB_Swap_IN = MakeList(s, {"None", "Type 1"});
  CB_SND_NKE = MakeCheck(s);
  CB_Reset_App = MakeCheck(s);
  Label20 = MakeLabel(s);
  CB_Var_Type = MakeList(s, {"By Type", "By Position"});
  Label1 = MakeLabel(s);
  CB_Cut_After = MakeList(s, {}, 70);
  // Placed after the 70-wide list, which ends at 294: 224+78 puts it at 302.
  Label25 = MakeLabel(s, kFieldLeft + 78, 80);
  CB_Manu_Spec_Data = MakeCheck(s);
  E_Manu_Spec_Data = MakeEdit(s);
  Label27 = MakeLabel(s);
  E_MSD_Length = MakeEdit(s);
  Label28 = MakeLabel(s);
  E_MSD_Offset = MakeEdit(s);
  CB_Access_Number = MakeCheck(s);
  E_Access_Number = MakeEdit(s);
  btn_Add_Node = MakeActionButton(s);
  btn_Add_Node->OnClick = [this](TObject* o) { btn_Add_NodeClick(o); };
  // The scan button is made hidden and disabled, and Stack only hides controls.
  btn_Scan_Device = MakeActionButton(s);
  btn_Scan_Device->SetCaption("SCAN DEVICE");
  btn_Scan_Device->SetVisible(false);
  btn_Scan_Device->SetEnabled(false);
  // These numeric fields start at "1", which StoreNode can parse.
  for (TEdit* e : {E_New_Node_ID_Pri, E_New_Node_ID_Sec, E_Node_State, E_Iden, E_Manu_Spec_Data, E_MSD_Length,
                   E_MSD_Offset, E_Access_Number})
    e->SetText("1");

  // The wireless identity, keys and registers, shown only for a wireless node.
  P_wMBus_Node = new TPanel(s);
  P_wMBus_Node->SetBevelOuter(bvNone);
  // The height 10 is replaced by Stack_wMBus_Panel once the rows are stacked.
  P_wMBus_Node->SetBounds(0, 0, kFieldLeft + 200, 10);
  TPanel* w = P_wMBus_Node;
  Label29 = MakeLabel(w);
  E_wMBus_ManID = MakeEdit(w);
  Label30 = MakeLabel(w);
  E_wMBus_Add = MakeEdit(w);
  Label31 = MakeLabel(w);
  E_wMBus_Ver = MakeEdit(w);
  Label32 = MakeLabel(w);
  E_wMBus_DevType = MakeEdit(w);
  CB_wMBus_EnKey = MakeCheck(w);
  // The 16 key bytes form a 4x4 grid, 104 pixels per column: key index 5 has col 1, so its label
  // is at 112 and its edit at 164.
  for (size_t k = 0; k < 16; ++k) {
    const int col = int(k % 4);
    L_wMBus_K[k] = MakeLabel(w, kLabelLeft + col * 104, 50);
    E_wMBus_K[k] = MakeEdit(w, kLabelLeft + col * 104 + 52, 44);
    E_wMBus_K[k]->Name = "E_wMBus_K" + std::to_string(k + 1);
  }
  E_wMBus_K[2]->SetText("255");
  CB_wMBus_Node_State = MakeCheck(w);
  E_wMBus_NodeState = MakeEdit(w);
  CB_wMBus_Ident_Num = MakeCheck(w);
  E_wMBus_Ident = MakeEdit(w);
  CB_wMBus_RSSI = MakeCheck(w);
  CB_wMBus_RSSI->SetCaption("RSSI");
  E_wMBus_RSSI = MakeEdit(w);
  CB_wMBus_Access_Number = MakeCheck(w);
  E_wMBus_Access_Number = MakeEdit(w);
  CB_wMBus_Conv_BCD = MakeCheck(w, 360);
  Label51 = MakeLabel(w);
  CB_wMBus_Swap_Ident = MakeList(w, {"None", "Type 1"});
  Label52 = MakeLabel(w);
  CB_wMBus_VarList = MakeList(w, {"By Type", "By Position"});
  // The panel's rows, top to bottom: identity, the key checkbox, four rows of four keys, then
  // registers and options.
  std::vector<TRow> rows = {{Label29, E_wMBus_ManID}, {Label30, E_wMBus_Add},  {Label31, E_wMBus_Ver},
                            {Label32, E_wMBus_DevType}, {CB_wMBus_EnKey}};
  for (size_t k = 0; k < 16; k += 4)
    rows.push_back({L_wMBus_K[k], E_wMBus_K[k], L_wMBus_K[k + 1], E_wMBus_K[k + 1], L_wMBus_K[k + 2],
                    E_wMBus_K[k + 2], L_wMBus_K[k + 3], E_wMBus_K[k + 3]});
  for (const TRow& r : std::vector<TRow>{{CB_wMBus_Node_State, E_wMBus_NodeState},
                                         {CB_wMBus_Ident_Num, E_wMBus_Ident},
                                         {CB_wMBus_RSSI, E_wMBus_RSSI},
                                         {CB_wMBus_Access_Number, E_wMBus_Access_Number},
                                         {CB_wMBus_Conv_BCD},
                                         {Label51, CB_wMBus_Swap_Ident},
                                         {Label52, CB_wMBus_VarList}})
    rows.push_back(r);
  // Kept so that Stack_wMBus_Panel can re-lay the panel with another gap.
  P_wMBus_Rows = rows;
  Stack_wMBus_Panel(kRowGap);
}

// The panel is stacked from its own top with all its rows shown, and its height is the last row's
// bottom plus 2.
void TFMeter_Bus::Stack_wMBus_Panel(int gap) {
  P_wMBus_Node->SetHeight(Stack(P_wMBus_Rows, P_wMBus_Rows, 0, gap) + 2);
}

void TFMeter_Bus::BuildVariableSheet() {
  TExTabSheet* s = ExTabSheet2;
  CB_Var_En = MakeCheck(s);
  Label3 = MakeLabel(s);
  E_New_Var_Desc = MakeEdit(s, kFieldLeft, 190);
  Label4 = MakeLabel(s);
  CB_Var_ToD = MakeList(s, Texts(Type_Of_Data_List));
  // The type of data decides whether the unit text and the time-point group are enabled.
  CB_Var_ToD->OnChange = [this](TObject* o) { CB_Var_ToDChange(o); };
  Label14 = MakeLabel(s);
  E_VIF_ASCII = MakeEdit(s);
  Label6 = MakeLabel(s);
  CB_Var_FF = MakeList(s, {"Instantaneous Value", "Minimun Value", "Maximum Value", "Value During Error State"});
  Label7 = MakeLabel(s);
  // Item 7, "Variable Length", enables E_Length and disables Float through CB_Var_DimChange, and
  // the variable check reads the length only then.
  CB_Var_Dim = MakeList(s, {"8", "16", "32", "64", "24", "48", "32 Real", "Variable Length"});
  CB_Var_Dim->OnChange = [this](TObject* o) { CB_Var_DimChange(o); };
  Label13 = MakeLabel(s);
  E_Length = MakeEdit(s);
  Label9 = MakeLabel(s);
  std::vector<std::string> units;
  // Eleven items "0".."10". Their index is stored as Unita.
  for (int u = 0; u <= 10; ++u) units.push_back(std::to_string(u));
  CB_Var_Unit = MakeList(s, units);
  Label10 = MakeLabel(s);
  E_Sto_Num = MakeEdit(s);
  Label11 = MakeLabel(s);
  E_Tariff = MakeEdit(s);
  Label12 = MakeLabel(s);
  CB_VIFE = MakeList(s, Texts(VIFE_List));
  // A VIFE change runs the same enabling as a type change.
  CB_VIFE->OnChange = [this](TObject* o) { CB_Var_ToDChange(o); };
  Label8 = MakeLabel(s);
  E_Var_MR = MakeEdit(s);

  // The time-point group holds its checkbox, the year register edit and five label pairs showing
  // the month..second registers.
  GroupBox4 = new TGroupBox(s);
  GroupBox4->SetBounds(kLabelLeft, 0, 400, 76);
  CB_TP_MR = new TCheckBox(GroupBox4);
  CB_TP_MR->SetBounds(10, 18, 300, 17);
  const int top = 46;
  Label18 = new TLabel(GroupBox4);
  Label18->SetBounds(10, top + 3, 22, 16);
  E_TP_Year = new TEdit(GroupBox4);
  E_TP_Year->SetBounds(34, top, 60, 21);
  E_TP_Year->OnChange = [this](TObject* o) { E_TP_YearChange(o); };
  // Pairs step 60 pixels to the right: the first caption is at 100 with its value at 124, the
  // fifth at 340 and 364.
  TLabel** captions[] = {&Label19, &Label21, &Label22, &Label23, &Label53};
  TLabel** values[] = {&ST_TP_Month, &ST_TP_Day, &ST_TP_Hour, &ST_TP_Min, &ST_TP_Sec};
  for (int k = 0; k < 5; ++k) {
    *captions[k] = new TLabel(GroupBox4);
    (*captions[k])->SetBounds(100 + k * 60, top + 3, 22, 16);
    *values[k] = new TLabel(GroupBox4);
    (*values[k])->SetBounds(124 + k * 60, top + 3, 34, 16);
  }
  Label53->SetCaption("SS");

  CB_BCDtoINT = MakeCheck(s);
  CB_Float = MakeCheck(s);
  // Sits in the field column, in the same row as CB_Float.
  CB_Force_Int32 = new TCheckBox(s);
  CB_Force_Int32->SetBounds(kFieldLeft, 0, kFieldWidth, 17);
  CB_Force_Int32->SetCaption("Force Integer 32");
  L_PostOpe = MakeLabel(s);
  CB_PostOpe = MakeList(s, Texts(Post_Operation_List));
  Label24 = MakeLabel(s);
  E_Position = MakeEdit(s);
  btn_Add_Var = MakeActionButton(s);
  btn_Add_Var->OnClick = [this](TObject* o) { btn_Add_VarClick(o); };
  btn_Scan_Var = MakeActionButton(s);
  btn_Scan_Var->SetCaption("SCAN VARIABLES");
  btn_Scan_Var->SetVisible(false);
  btn_Scan_Var->SetEnabled(false);
}

// Only re-lays the node sheet for the type now selected.
void TFMeter_Bus::Nodes_Move_Elements() { CB_MBus_TypeChange(this); }

void TFMeter_Bus::CB_MBus_TypeChange(TObject*) {
  EnsureControls();
  const std::vector<TRow> all = {{CB_Node_En},
                                 {Label2, E_New_Node_Desc},
                                 {L_MBus_Type, CB_MBus_Type},
                                 {RB_ID_Primary, E_New_Node_ID_Pri},
                                 {RB_ID_Secondary, E_New_Node_ID_Sec},
                                 {CB_Node_State, E_Node_State},
                                 {CB_Ident_Num, E_Iden},
                                 {CB_BCDtoINT_IN},
                                 {Label17, CB_Swap_IN},
                                 {CB_SND_NKE},
                                 {CB_Reset_App},
                                 {Label20, CB_Var_Type},
                                 {Label1, CB_Cut_After, Label25},
                                 {CB_Manu_Spec_Data, E_Manu_Spec_Data},
                                 {Label27, E_MSD_Length},
                                 {Label28, E_MSD_Offset},
                                 {CB_Access_Number, E_Access_Number},
                                 {btn_Add_Node},
                                 {P_wMBus_Node}};
  // Item 0 is wireless and any other item wired.
  const bool wired = CB_MBus_Type->ItemIndex() != 0;
  // Wired shows every row but the wireless panel, the last one. Wireless shows enable,
  // description, type, the panel, the manufacturer data rows and the button, so the wired ID and
  // register rows stay hidden.
  const std::vector<TRow> shown =
      wired ? std::vector<TRow>(all.begin(), all.end() - 1)
            : std::vector<TRow>{all[0], all[1], all[2], all[18], all[13], all[14], all[15], all[17]};
  // For each gap the panel is re-stacked first, because its height is the height of its row on the
  // sheet.
  FitOnSheet(ExTabSheet1, [&](int gap) {
    Stack_wMBus_Panel(gap);
    return Stack(shown, all, kFirstTop, gap);
  });
}

// Var_type is the node's Var_List_Type: 0 "By Type" and 1 "By Position" in the node sheet's list.
void TFMeter_Bus::Sposta_Oggetti_Var(uint8_t Var_type) {
  EnsureControls();
  const std::vector<TRow> all = {{CB_Var_En},
                                 {Label3, E_New_Var_Desc},
                                 {Label4, CB_Var_ToD},
                                 {Label14, E_VIF_ASCII},
                                 {Label6, CB_Var_FF},
                                 {Label7, CB_Var_Dim},
                                 {Label13, E_Length},
                                 {Label9, CB_Var_Unit},
                                 {Label10, E_Sto_Num},
                                 {Label11, E_Tariff},
                                 {Label12, CB_VIFE},
                                 {Label8, E_Var_MR},
                                 {GroupBox4},
                                 {CB_BCDtoINT},
                                 {CB_Float, CB_Force_Int32},
                                 {L_PostOpe, CB_PostOpe},
                                 {Label24, E_Position},
                                 {btn_Add_Var}};
  CB_PostOpe->SetEnabled(true);
  std::vector<TRow> shown;
  // By type shows rows 0..15 and the button, everything but Position. By position hides the type,
  // unit text, function, unit, storage, tariff and VIFE rows and shows Position.
  if (Var_type == 0) {
    shown.assign(all.begin(), all.begin() + 16);
    shown.push_back(all[17]);
  } else {
    shown = {all[0], all[1], all[5], all[6], all[11], all[12], all[13], all[14], all[15], all[16], all[17]};
    // In by-position mode the time-point group is always enabled, as CB_Var_ToDChange also does
    // for a node listing by position.
    GroupBox4->SetEnabled(true);
  }
  FitOnSheet(ExTabSheet2, [&](int gap) { return Stack(shown, all, kFirstTop, gap); });
}

// Both the wired and the wireless controls are filled from the same fields (Enable_NS, Node_State,
// Ident_Num, Access_Number and others), so the values stay when the type is switched.
void TFMeter_Bus::ShowNode(const TNodo& n) {
  CB_Node_En->SetChecked(n.Enable == 1);
  E_New_Node_Desc->SetText(n.Description);
  CB_MBus_Type->SetItemIndex(n.MBus_Type);
  (n.Node_ID_Type != 0 ? RB_ID_Secondary : RB_ID_Primary)->SetChecked(true);
  E_New_Node_ID_Pri->SetText(Num(n.Node_Pri));
  E_New_Node_ID_Sec->SetText(Num(n.Node_Sec));
  CB_Node_State->SetChecked(n.Enable_NS == 1);
  E_Node_State->SetText(Num(n.Node_State));
  CB_Ident_Num->SetChecked(n.Enable_IN == 1);
  E_Iden->SetText(Num(n.Ident_Num));
  CB_BCDtoINT_IN->SetChecked(n.BCDtoINT_IN == 1);
  CB_Swap_IN->SetItemIndex(n.Swap_Ident);
  CB_SND_NKE->SetChecked(n.Send_SNK == 1);
  CB_Reset_App->SetChecked(n.Reset_App == 1);
  CB_Var_Type->SetItemIndex(n.Var_List_Type);
  CB_Cut_After->SetItemIndex(n.Cut_After);
  CB_Manu_Spec_Data->SetChecked(n.Enable_MS == 1);
  E_Manu_Spec_Data->SetText(Num(n.Manufacturer_Spec));
  E_MSD_Length->SetText(Num(n.MSD_Length));
  E_MSD_Offset->SetText(Num(n.MSD_Offset));
  CB_Access_Number->SetChecked(n.Enable_AN == 1);
  E_Access_Number->SetText(Num(n.Access_Number));
  E_wMBus_ManID->SetText(n.wMBus_ManID);
  E_wMBus_Add->SetText(n.wMBus_Add);
  E_wMBus_Ver->SetText(n.wMBus_Ver);
  E_wMBus_DevType->SetText(n.wMBus_DevType);
  CB_wMBus_EnKey->SetChecked(n.wMBus_En_Key == 1);
  for (size_t k = 0; k < 16; ++k) E_wMBus_K[k]->SetText(n.wMBus_Key[k]);
  CB_wMBus_Node_State->SetChecked(n.Enable_NS == 1);
  E_wMBus_NodeState->SetText(Num(n.Node_State));
  CB_wMBus_Ident_Num->SetChecked(n.Enable_IN == 1);
  E_wMBus_Ident->SetText(Num(n.Ident_Num));
  CB_wMBus_RSSI->SetChecked(n.Enable_RSSI == 1);
  E_wMBus_RSSI->SetText(Num(n.RSSI));
  CB_wMBus_Access_Number->SetChecked(n.Enable_AN == 1);
  E_wMBus_Access_Number->SetText(Num(n.Access_Number));
  CB_wMBus_Conv_BCD->SetChecked(n.BCDtoINT_IN == 1);
  CB_wMBus_Swap_Ident->SetItemIndex(n.Swap_Ident);
  CB_wMBus_VarList->SetItemIndex(n.Var_List_Type);
}

// Defaults for a new variable. The register is left empty, so field() reads -1 and the check fails
// until one is typed.
void TFMeter_Bus::ResetVariable() {
  CB_Var_En->SetChecked(true);
  E_New_Var_Desc->SetText("");
  E_Var_MR->SetText("");
  E_VIF_ASCII->SetText("");
  E_Sto_Num->SetText("0");
  E_Tariff->SetText("0");
  E_Length->SetText("0");
  for (TComboBox* c : {CB_Var_ToD, CB_Var_FF, CB_Var_Dim, CB_Var_Unit, CB_VIFE, CB_PostOpe}) c->SetItemIndex(0);
  // Run after the lists are reset, so the enabling follows type item 0.
  CB_Var_ToDChange(this);
  for (TCheckBox* c : {CB_BCDtoINT, CB_Float, CB_Force_Int32, CB_TP_MR}) c->SetChecked(false);
  // Year 1 shows the month..second registers as 2..6.
  E_TP_Year->SetText("1");
  E_TP_YearChange(this);
  E_Position->SetText("1");
}

void TFMeter_Bus::ShowVariable(const TVariabile& v) {
  CB_Var_En->SetChecked(v.Enable);
  E_New_Var_Desc->SetText(v.Description);
  CB_Var_ToD->SetItemIndex(v.Type_Of_Data);
  // Enabling is updated from the new type before the fields are filled.
  CB_Var_ToDChange(this);
  E_VIF_ASCII->SetText(v.VIF_ASCII);
  CB_Var_FF->SetItemIndex(v.Function_Field);
  CB_Var_Dim->SetItemIndex(v.Dimension);
  E_Length->SetText(Num(v.Length));
  CB_Var_Unit->SetItemIndex(v.Unita);
  E_Sto_Num->SetText(Num(v.Storage_Number));
  E_Tariff->SetText(Num(v.Tariff));
  // A stored 255 shows as item 0, and StoreVariable writes the item index back, so it is saved as
  // 0.
  CB_VIFE->SetItemIndex(v.VIFE == 255 ? 0 : v.VIFE);
  E_Var_MR->SetText(Num(v.PositionData));
  CB_TP_MR->SetChecked(v.TP_Mod_Regs);
  E_TP_Year->SetText(Num(v.TP_Mod_Year));
  E_TP_YearChange(this);
  CB_BCDtoINT->SetChecked(v.BCDtoINT);
  CB_Float->SetChecked(v.Conv_Float);
  CB_Force_Int32->SetChecked(v.Force_Int32);
  CB_PostOpe->SetItemIndex(v.Post_Operation);
  E_Position->SetText(Num(v.Position));
}

// Shows the selection: with nothing selected, the add captions; with a node only, "Modify Node"
// and a reset variable; with a variable too, that variable and "Modify Variable".
void TFMeter_Bus::Aggiorna_Label() {
  EnsureControls();
  if (IND_NODO < 0 && IND_VAR < 0) {
    btn_Add_Node->SetCaption(Lang_Text(mbus_window_ids::Add_Node));
    btn_Add_Var->SetCaption(Lang_Text(mbus_window_ids::Add_Variable));
    CB_Var_ToDChange(this);
  } else if (size_t(IND_NODO) < Nodi_List.size()) {
    const TNodo& n = *Nodi_List[size_t(IND_NODO)];
    ShowNode(n);
    if (IND_VAR < 0) {
      btn_Add_Node->SetCaption(Lang_Text(mbus_window_ids::Modify_Node));
      btn_Add_Var->SetCaption(Lang_Text(mbus_window_ids::Add_Variable));
      ResetVariable();
    } else if (size_t(IND_VAR) < n.Var_List.size()) {
      btn_Add_Node->SetCaption(Lang_Text(mbus_window_ids::Add_Node));
      btn_Add_Var->SetCaption(Lang_Text(mbus_window_ids::Modify_Variable));
      ShowVariable(*n.Var_List[size_t(IND_VAR)]);
    }
    // The variable sheet follows the selected node's list type.
    Sposta_Oggetti_Var(n.Var_List_Type);
  }
  // Run in every case, since ShowNode may have changed the selected type.
  CB_MBus_TypeChange(this);
}

// The tree text for the panel's node, such as "ID 5 - Meter" or "wM-Bus Node - Address 1234 -
// Meter".
std::string TFMeter_Bus::PanelNodeText() const {
  if (CB_MBus_Type->ItemIndex() != 0)
    return "ID " + (RB_ID_Primary->Checked() ? E_New_Node_ID_Pri : E_New_Node_ID_Sec)->Text() + " - " +
           E_New_Node_Desc->Text();
  return "wM-Bus Node - Address " + E_wMBus_Add->Text() + " - " + E_New_Node_Desc->Text();
}

bool TFMeter_Bus::StoreNode(TNodo& n) {
  const bool wireless = CB_MBus_Type->ItemIndex() == 0;
  // Fields stored as integers that no check has covered must hold one, so
  // that a node is never stored half-read.
  auto integer = [](TEdit* e, const TControl* label, std::optional<int32_t>& out) {
    // Only a whole integer text is accepted; a failure names the field by its label's caption.
    int v = 0;
    if (TryStrToInt(e->Text(), v)) {
      out = v;
      return true;
    }
    MessageDlg(Lang_Text(mbus_window_ids::Msg_Not_Integer) + label->Caption(), mtError, mbOK);
    return false;
  };
  // Both ID edits are parsed even when one is hidden, and the wired ones start at "1".
  std::optional<int32_t> pri, sec, nodeState, ident;
  if (!integer(E_New_Node_ID_Pri, RB_ID_Primary, pri) || !integer(E_New_Node_ID_Sec, RB_ID_Secondary, sec))
    return false;
  // Node state and ident are taken from the edits of the type shown.
  TEdit* nsEdit = wireless ? E_wMBus_NodeState : E_Node_State;
  TEdit* inEdit = wireless ? E_wMBus_Ident : E_Iden;
  const TControl* nsLabel = wireless ? static_cast<TControl*>(CB_wMBus_Node_State) : CB_Node_State;
  const TControl* inLabel = wireless ? static_cast<TControl*>(CB_wMBus_Ident_Num) : CB_Ident_Num;
  if (!integer(nsEdit, nsLabel, nodeState) || !integer(inEdit, inLabel, ident)) return false;

  auto flag = [](const TCheckBox* c) { return uint8_t(c->Checked() ? 1 : 0); };
  n.Enable = flag(CB_Node_En);
  n.Description = E_New_Node_Desc->Text();
  n.Node_Pri = *pri;
  n.Node_Sec = *sec;
  n.Send_SNK = flag(CB_SND_NKE);
  n.Reset_App = flag(CB_Reset_App);
  n.Enable_NS = flag(CB_Node_State);
  n.Node_State = *nodeState;
  n.Enable_IN = flag(CB_Ident_Num);
  n.Ident_Num = *ident;
  n.BCDtoINT_IN = flag(CB_BCDtoINT_IN);
  // An unselected list (-1) is stored as 0.
  n.Swap_Ident = std::max(CB_Swap_IN->ItemIndex(), 0);
  n.Node_ID_Type = RB_ID_Primary->Checked() ? 0 : 1;
  n.Var_List_Type = uint8_t(std::max(CB_Var_Type->ItemIndex(), 0));
  n.Cut_After = uint8_t(std::max(CB_Cut_After->ItemIndex(), 0));
  n.Enable_MS = flag(CB_Manu_Spec_Data);
  // A text that is not a number is stored as 0, since these fields are range-checked only when
  // their boxes are checked.
  n.Manufacturer_Spec = StrToIntDef(E_Manu_Spec_Data->Text(), 0);
  // Kept to the low byte: an unchecked length of 300 is stored as 44.
  n.MSD_Length = uint8_t(StrToIntDef(E_MSD_Length->Text(), 0) & 0xFF);
  n.MSD_Offset = uint8_t(StrToIntDef(E_MSD_Offset->Text(), 0) & 0xFF);
  n.Enable_AN = flag(CB_Access_Number);
  n.Access_Number = StrToIntDef(E_Access_Number->Text(), 0);
  n.MBus_Type = uint8_t(std::max(CB_MBus_Type->ItemIndex(), 0));
  // The wireless texts and keys are stored for a wired node too.
  n.wMBus_ManID = E_wMBus_ManID->Text();
  n.wMBus_Add = E_wMBus_Add->Text();
  n.wMBus_Ver = E_wMBus_Ver->Text();
  n.wMBus_DevType = E_wMBus_DevType->Text();
  n.wMBus_En_Key = flag(CB_wMBus_EnKey);
  for (size_t k = 0; k < 16; ++k) n.wMBus_Key[k] = E_wMBus_K[k]->Text();
  // For a wireless node these overwrite the values just taken from the wired controls, so the
  // wireless panel wins.
  if (wireless) {
    n.Enable_NS = flag(CB_wMBus_Node_State);
    n.Enable_IN = flag(CB_wMBus_Ident_Num);
    n.Enable_RSSI = flag(CB_wMBus_RSSI);
    n.RSSI = StrToIntDef(E_wMBus_RSSI->Text(), 0);  // checked 0..59999 by the node check
    n.BCDtoINT_IN = flag(CB_wMBus_Conv_BCD);
    n.Swap_Ident = std::max(CB_wMBus_Swap_Ident->ItemIndex(), 0);
    n.Var_List_Type = uint8_t(std::max(CB_wMBus_VarList->ItemIndex(), 0));
    n.Enable_AN = flag(CB_wMBus_Access_Number);
    n.Access_Number = StrToIntDef(E_wMBus_Access_Number->Text(), 0);
  }
  return true;
}

bool TFMeter_Bus::StoreVariable(TVariabile& v) {
  v.Enable = CB_Var_En->Checked();
  v.Description = E_New_Var_Desc->Text();
  v.Type_Of_Data = std::max(CB_Var_ToD->ItemIndex(), 0);
  v.Function_Field = std::max(CB_Var_FF->ItemIndex(), 0);
  v.Dimension = std::max(CB_Var_Dim->ItemIndex(), 0);
  v.Unita = std::max(CB_Var_Unit->ItemIndex(), 0);
  // The variable check has read these as numbers in their ranges already.
  v.PositionData = StrToIntDef(E_Var_MR->Text(), 0);
  // Read as 64-bit because the check allows up to 0xFFFFFFFF, which fits uint32.
  v.Storage_Number = uint32_t(StrToInt64Def(E_Sto_Num->Text(), 0));
  // The check's limit 0xFFFFF fits int32.
  v.Tariff = int32_t(StrToInt64Def(E_Tariff->Text(), 0));
  // The list index is stored, so item 0 is saved as 0 even if it was loaded as 255.
  v.VIFE = uint8_t(std::max(CB_VIFE->ItemIndex(), 0));
  v.BCDtoINT = CB_BCDtoINT->Checked();
  v.VIF_ASCII = E_VIF_ASCII->Text();
  v.Length = StrToIntDef(E_Length->Text(), 0);
  v.Conv_Float = CB_Float->Checked();
  v.Force_Int32 = CB_Force_Int32->Checked();
  v.TP_Mod_Regs = CB_TP_MR->Checked();
  v.TP_Mod_Year = StrToIntDef(E_TP_Year->Text(), 0);
  // The checked range 1..512 fits uint16.
  v.Position = uint16_t(StrToIntDef(E_Position->Text(), 0));
  v.Post_Operation = uint8_t(std::max(CB_PostOpe->ItemIndex(), 0));
  return true;
}

// The button's caption chooses between adding and modifying.
void TFMeter_Bus::btn_Add_NodeClick(TObject*) {
  EnsureControls();
  if (btn_Add_Node->Caption() != Lang_Text(mbus_window_ids::Add_Node)) {
    if (NODE_ID && size_t(IND_NODO) < Nodi_List.size() && Controllo_Dati_New_Nodo()) {
      // Stored into a scratch node first, so a text that fails to parse leaves the real node
      // untouched; the second store reads the same texts and succeeds.
      TNodo changed;
      if (StoreNode(changed)) {
        StoreNode(*Nodi_List[size_t(IND_NODO)]);
        NODE_ID->SetText(PanelNodeText());
      }
    }
  } else if (Controllo_Dati_New_Nodo()) {
    auto n = std::make_unique<TNodo>();
    if (StoreNode(*n)) {
      // The tree item is added before the node is pushed, keeping the tree's order matching the
      // list's.
      TW->AddChild(NODE_ORIG, PanelNodeText());
      Nodi_List.push_back(std::move(n));
    }
  }
  // Runs whether or not a node was stored, and Is_Change is set either way.
  if (NODE_ORIG) NODE_ORIG->Expand(false);
  Is_Change = true;
}

void TFMeter_Bus::btn_Add_VarClick(TObject*) {
  EnsureControls();
  if (btn_Add_Var->Caption() == Lang_Text(mbus_window_ids::Add_Variable)) {
    // Adding needs the selected node's tree item and a valid node index. newvar true means no
    // variable is skipped in the register check.
    if (NODE_ID && size_t(IND_NODO) < Nodi_List.size() && Controllo_Dati_New_Var(true)) {
      auto v = std::make_unique<TVariabile>();
      StoreVariable(*v);
      TW->AddChild(NODE_ID, "VAR - " + E_New_Var_Desc->Text());
      Nodi_List[size_t(IND_NODO)]->Var_List.push_back(std::move(v));
    }
  } else if (SELECT_NODE && size_t(IND_NODO) < Nodi_List.size() &&
             size_t(IND_VAR) < Nodi_List[size_t(IND_NODO)]->Var_List.size() &&
             Controllo_Dati_New_Var(false)) {
    // Modifying renames the selected tree item first, then stores into the selected variable.
    SELECT_NODE->SetText("VAR - " + E_New_Var_Desc->Text());
    StoreVariable(*Nodi_List[size_t(IND_NODO)]->Var_List[size_t(IND_VAR)]);
  }
  if (NODE_ORIG) NODE_ORIG->Expand(false);
  Is_Change = true;
}

void TFMeter_Bus::CB_Var_ToDChange(TObject*) {
  EnsureControls();
  // Item 21 is the one unit-text type (kVifAsciiType in the checks), and item 20 the one with a
  // time point.
  const int tod = CB_Var_ToD->ItemIndex();
  E_VIF_ASCII->SetEnabled(tod == 21);
  // With no valid node selected, the time-point group's enabling is left as it is.
  if (IND_NODO >= 0 && size_t(IND_NODO) < Nodi_List.size())
    GroupBox4->SetEnabled(Nodi_List[size_t(IND_NODO)]->Var_List_Type == 1 || tod == 20);
}

void TFMeter_Bus::CB_Var_DimChange(TObject*) {
  EnsureControls();
  // Item 7, "Variable Length", makes the length editable and clears and disables Float.
  if (CB_Var_Dim->ItemIndex() == 7) {
    E_Length->SetEnabled(true);
    CB_Float->SetChecked(false);
    CB_Float->SetEnabled(false);
  } else {
    E_Length->SetEnabled(false);
    CB_Float->SetEnabled(true);
  }
}

void TFMeter_Bus::E_TP_YearChange(TObject*) {
  EnsureControls();
  // Shows the five registers after the year: year 100 gives 101..105, and a year that is not a
  // positive number shows "0" in each.
  const int y = StrToIntDef(E_TP_Year->Text(), -1);
  TLabel* texts[] = {ST_TP_Month, ST_TP_Day, ST_TP_Hour, ST_TP_Min, ST_TP_Sec};
  for (int k = 0; k < 5; ++k) texts[k]->SetCaption(y <= 0 ? "0" : std::to_string(y + k + 1));
}

void TFMeter_Bus::Select_Width_ComboBox(TComboBox* CB) {
  int w = 0;
  // Widest item plus 12, then 65 more for VIFE or 30 for any other list.
  for (int i = 0; i < CB->Items().Count(); ++i) w = std::max(w, CB->TextWidth(CB->Items()[i]) + 12);
  w += CB == CB_VIFE ? 65 : 30;
  const int scroll = plat::VerticalScrollBarWidth();
  // Nothing changes while the list, less a scroll bar's width, is already wide enough.
  if (CB->Width() - scroll >= w) return;
  // A scroll bar's width is added when the list holds more items than it drops down. For example,
  // a widest item of 200 gives 242, or 259 with a 17-pixel bar.
  if (CB->Items().Count() > CB->DropDownCount()) w += scroll;
  CB->SetDroppedWidth(w);
}
