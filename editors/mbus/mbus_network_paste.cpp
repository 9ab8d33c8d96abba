// Copy and paste of nodes and variables through the new-ID dialog, and the
// import of another network file.
#include <filesystem>
#include <system_error>

#include "editors/mbus/mbus_network_window.h"
#include "editors/mbus/mbus_new_id_dialog.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace mbus_window_ids = txt::mbus_window;
namespace dlg_ids = txt::new_id_node;

// Shows the language table's text for index as an error box; the handlers below return its void
// result so they can leave in one statement.
void error(int index) { MessageDlg(Lang_Text(index), mtError, mbOK); }

// A node's own fields (its variables are not copied here).
void CopyNodeFields(const TNodo& from, TNodo& to) {
  to.Enable = from.Enable;
  to.Description = from.Description;
  to.Node_Pri = from.Node_Pri;
  to.Node_Sec = from.Node_Sec;
  to.Send_SNK = from.Send_SNK;
  to.Reset_App = from.Reset_App;
  to.Node_State = from.Node_State;
  to.Ident_Num = from.Ident_Num;
  to.BCDtoINT_IN = from.BCDtoINT_IN;
  to.Swap_Ident = from.Swap_Ident;
  to.Node_ID_Type = from.Node_ID_Type;
  to.Var_List_Type = from.Var_List_Type;
  to.Cut_After = from.Cut_After;
  to.Manufacturer_Spec = from.Manufacturer_Spec;
  to.MSD_Length = from.MSD_Length;
  to.MSD_Offset = from.MSD_Offset;
  to.Access_Number = from.Access_Number;
  to.MBus_Type = from.MBus_Type;
  to.wMBus_ManID = from.wMBus_ManID;
  to.wMBus_Add = from.wMBus_Add;
  to.wMBus_Ver = from.wMBus_Ver;
  to.wMBus_DevType = from.wMBus_DevType;
  to.wMBus_En_Key = from.wMBus_En_Key;
  to.wMBus_Key = from.wMBus_Key;
  to.RSSI = from.RSSI;
  // The registers' enable flags go with them, so that a pasted node still
  // reports what the copied one did.
  to.Enable_NS = from.Enable_NS;
  to.Enable_IN = from.Enable_IN;
  to.Enable_MS = from.Enable_MS;
  to.Enable_AN = from.Enable_AN;
  to.Enable_RSSI = from.Enable_RSSI;
}

// Row 3k + 1, 3k + 2, 3k + 3 of the dialog's grid for variable k.
void FillVariableRows(TExColumnGrid* g, int k, const TVariabile& v) {
  // For k = 0 this is row 1, and for k = 2 it is row 7; row 0 is never written here.
  const int r = 3 * k + 1;
  g->SetCells(0, r, Lang_Text(mbus_window_ids::Grid_Register));
  g->SetCells(0, r + 1, Lang_Text(mbus_window_ids::Grid_Scale));
  g->SetCells(0, r + 2, Lang_Text(mbus_window_ids::Grid_Time_Point));
  // Column 1 holds the values the user can edit. The paste handlers read back only rows r and r +
  // 2, so the blank scale row is never read.
  g->SetCells(1, r, std::to_string(v.PositionData));
  g->SetCells(1, r + 1, "");
  g->SetCells(1, r + 2, std::to_string(v.TP_Mod_Year));
  // Column 2 repeats the description on all three rows, so each row shows which variable it
  // belongs to.
  for (int i = 0; i < 3; ++i) g->SetCells(2, r + i, v.Description);
}

}  // namespace

void TFMeter_Bus::CopyVariable1Click(TObject*) {
  // Both indexes are set by TWClick, where -1 means nothing of that kind is selected.
  if (IND_NODO < 0 || size_t(IND_NODO) >= Nodi_List.size())
    return error(mbus_window_ids::Msg_Select_Variable_Node);
  const TNodo& n = *Nodi_List[size_t(IND_NODO)];
  if (IND_VAR < 0 || size_t(IND_VAR) >= n.Var_List.size()) return error(mbus_window_ids::Msg_Select_Variable);
  // The buffer is made on the first copy and reused after that. Pasting later uses what was
  // assigned here, not the variable's current values.
  if (!Copy_Var) Copy_Var = std::make_unique<TVariabile>();
  *Copy_Var = *n.Var_List[size_t(IND_VAR)];
  PasteVariable1->Enabled = true;
}

void TFMeter_Bus::CopyNode1Click(TObject*) {
  // The past-the-end case is tested first, so an index beyond the list and -1 give different
  // messages.
  if (IND_NODO >= int(Nodi_List.size())) return error(mbus_window_ids::Msg_Select_Node_Beyond);
  if (IND_NODO < 0) return error(mbus_window_ids::Msg_Select_Node_None);
  const TNodo& n = *Nodi_List[size_t(IND_NODO)];
  if (!Copy_Node) Copy_Node = std::make_unique<TNodo>();
  CopyNodeFields(n, *Copy_Node);
  while (!Copy_Node->Var_List.empty()) Copy_Node->Var_List.pop_back();
  // Each variable is built as a new object, so the copy owns its variables separately from the
  // network's.
  for (const auto& v : n.Var_List) Copy_Node->Var_List.push_back(std::make_unique<TVariabile>(*v));
  PasteNode1->Enabled = true;
}

void TFMeter_Bus::PasteVariable1Click(TObject*) {
  if (!Copy_Var) return error(mbus_window_ids::Msg_Copy_Variable_Before);
  // NODE_ID is the tree item of the selected node, and it is also set when one of its variables is
  // selected. The pasted variable's item goes under it.
  if (IND_NODO < 0 || size_t(IND_NODO) >= Nodi_List.size() || !NODE_ID)
    return error(mbus_window_ids::Msg_Select_Node_Paste);
  TFNewIDNode* d = NewIDDialog();
  d->Editor = this;
  // Form_Type 2 is the variable form; the node paste below uses 1 and 3.
  d->Form_Type = 2;
  // One row 0 plus the three rows of variable 0.
  d->ESG_MR_Var->SetRowCount(4);
  FillVariableRows(d->ESG_MR_Var, 0, *Copy_Var);
  if (d->ShowModal() != mrOk) return;

  // The pasted variable starts as a copy of the buffer. Only the position and the time-point value
  // come from the dialog.
  auto v = std::make_unique<TVariabile>(*Copy_Var);
  // Cells (1, 1) and (1, 3) are rows 3k + 1 and 3k + 3 for k = 0. StrToIntDef gives 0 for
  // unreadable text.
  v->PositionData = StrToIntDef(d->ESG_MR_Var->Cells(1, 1), 0);  // checked by the dialog
  v->TP_Mod_Year = StrToIntDef(d->ESG_MR_Var->Cells(1, 3), 0);
  TW->AddChild(NODE_ID, "VAR - " + Copy_Var->Description);
  // Appended to the same node as the tree child, which keeps list order and tree order in step;
  // TWClick relies on this to turn a selection into IND_VAR.
  Nodi_List[size_t(IND_NODO)]->Var_List.push_back(std::move(v));
  Is_Change = true;
}

void TFMeter_Bus::PasteNode1Click(TObject*) {
  // FormShow enables this menu item only when Copy_Node exists.
  if (!Copy_Node) return;
  TFNewIDNode* d = NewIDDialog();
  d->Editor = this;
  const TNodo& c = *Copy_Node;
  // MBus_Type 1 is wired; any other value gets the wireless form.
  const bool wired = c.MBus_Type == 1;
  if (wired) {
    d->Form_Type = 1;
    (c.Node_ID_Type == 1 ? d->RB_ID_Secondary : d->RB_ID_Primary)->SetChecked(true);
    d->E_New_Node_ID_Pri->SetText(std::to_string(c.Node_Pri));
    d->E_New_Node_ID_Sec->SetText(std::to_string(c.Node_Sec));
  } else {
    d->Form_Type = 3;
    d->E_wMBus_Add->SetText(c.wMBus_Add);
    d->E_wMBus_RSSI->SetText(std::to_string(c.RSSI));
  }
  d->E_MR_NodeState->SetText(std::to_string(c.Node_State));
  d->E_MR_IdentNum->SetText(std::to_string(c.Ident_Num));
  TExColumnGrid* g = d->ESG_MR_Var;
  // With no variables the grid still keeps one empty row beneath row 0.
  if (c.Var_List.empty()) {
    g->SetRowCount(2);
    for (int col = 0; col < 3; ++col) g->SetCells(col, 1, "");
  } else {
    // Three rows per variable plus row 0, so two variables give 7 rows.
    g->SetRowCount(3 * int(c.Var_List.size()) + 1);
    for (size_t k = 0; k < c.Var_List.size(); ++k) FillVariableRows(g, int(k), *c.Var_List[k]);
  }
  if (d->ShowModal() != mrOk) return;

  // The node's numbers are read before anything is added, so that an
  // unreadable one leaves no tree item without its node.
  int pri = c.Node_Pri, sec = c.Node_Sec, nodeState = 0, ident = 0, rssi = c.RSSI;
  bool readable = TryStrToInt(d->E_MR_NodeState->Text(), nodeState) && TryStrToInt(d->E_MR_IdentNum->Text(), ident);
  // For a wireless node, pri and sec keep the copied values; for a wired node, rssi does.
  if (wired)
    readable = readable && TryStrToInt(d->E_New_Node_ID_Pri->Text(), pri) &&
               TryStrToInt(d->E_New_Node_ID_Sec->Text(), sec);
  else
    readable = readable && TryStrToInt(d->E_wMBus_RSSI->Text(), rssi);
  if (!readable) return error(dlg_ids::Msg_Not_Integer);

  auto n = std::make_unique<TNodo>();
  CopyNodeFields(c, *n);
  n->Node_Pri = pri;
  n->Node_Sec = sec;
  // The radio button sets the ID type for both forms.
  n->Node_ID_Type = d->RB_ID_Secondary->Checked() ? 1 : 0;
  n->Node_State = nodeState;
  n->Ident_Num = ident;
  n->RSSI = rssi;
  // A wired node keeps the copied wireless address, while a wireless node takes the edited one.
  n->wMBus_Add = wired ? c.wMBus_Add : d->E_wMBus_Add->Text();
  // For example, a wired node with primary ID text "5" and description "Meter" is labelled "ID 5 -
  // Meter".
  const std::string text =
      wired ? "ID " + (d->RB_ID_Secondary->Checked() ? d->E_New_Node_ID_Sec : d->E_New_Node_ID_Pri)->Text() + " - " +
                  c.Description
            : "wM-Bus Node - Address " + d->E_wMBus_Add->Text() + " - " + c.Description;
  // The node goes at the end of the root, just as push_back puts it at the end of Nodi_List, so
  // the i-th child of NODE_ORIG stays Nodi_List[i].
  TTreeNode* item = TW->AddChild(NODE_ORIG, text);
  for (size_t k = 0; k < c.Var_List.size(); ++k) {
    auto v = std::make_unique<TVariabile>(*c.Var_List[k]);
    // Variable k's values come back from rows 3k + 1 and 3k + 3, the rows FillVariableRows wrote
    // for it.
    v->PositionData = StrToIntDef(g->Cells(1, 3 * int(k) + 1), 0);  // checked by the dialog
    v->TP_Mod_Year = StrToIntDef(g->Cells(1, 3 * int(k) + 3), 0);
    TW->AddChild(item, "VAR - " + v->Description);
    n->Var_List.push_back(std::move(v));
  }
  Nodi_List.push_back(std::move(n));
  Is_Change = true;
}

void TFMeter_Bus::Btn_ImportNetClick(TObject*) {
  // Closing the file dialog without choosing changes nothing.
  if (!OD_Import_Net->Execute()) return;
  const std::string target = App_State.Project_File_Paths[kFile_M_Bus];
  const std::string chosen = OD_Import_Net->FileName;
  std::error_code ec;
  // The project's own file onto itself: nothing to do (and nothing to lose).
  if (std::filesystem::equivalent(chosen, target, ec)) return;
  // The overwrite question is asked only when the project already has a network file.
  if (plat::FileExists(target) &&
      MessageDlg(Lang_Text(mbus_window_ids::Ask_Overwrite), mtConfirmation, mbYesNo) != mrYes)
    return;
  std::string bytes, err;
  // The whole file is read within the project read limit and then written. If either step fails,
  // its err text is shown and the window is not reloaded.
  if (!plat::ReadFileBytes(chosen, bytes, err, plat::read_limit::Project) ||
      !plat::WriteFileAtomic(target, bytes, err)) {
    MessageDlg(err, mtError, mbOK);
    return;
  }
  // Reloads the window from target, so the imported network replaces the tree, unsaved edits are
  // dropped, and Is_Change is cleared.
  FormShow(this);
}
