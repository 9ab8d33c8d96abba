/*
 * Checks the node and variable panels' typed fields against the network in Nodi_List before the
 * editor stores them. Each field is read with field(), so an empty or unreadable text becomes -1
 * and fails the same range test as a number that is out of range. Every check stops at its first
 * failure, after one error box from fail(). The range checks run first, then the uniqueness checks
 * (Check_Node_ID, Check_Registers), which walk every node and variable and skip the selection
 * given by IND_NODO and IND_VAR, and last the one-line text checks. Check_Registers answers true
 * for a conflict, unlike the others, so its callers negate it.
 */
#include "editors/mbus/mbus_network_checks.h"

#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace ids = txt::mbus_network;
namespace window_ids = txt::mbus_window;

// inTimePoint counts a span as the registers from first up to first+5, so a year at 100 covers
// 100..105.
constexpr int kTimePointRegisters = 6;  // year, month, day, hour, minute, second
// Compared with the panel's Type_Of_Data_Item, the same index that enables E_VIF_ASCII in
// CB_Var_ToDChange.
constexpr int kVifAsciiType = 21;       // the type of data whose unit is a text

// Returns false so that a check can be written as return fail(id).
bool fail(int index) {
  MessageDlg(Lang_Text(index), mtError, mbOK);
  return false;
}

// An empty or unreadable field counts as -1.
int64_t field(const std::string& s) { return StrToInt64Def(s, -1); }
// Both bounds are inclusive, and the -1 that field() gives for a bad text lies below every low
// bound used here (0 or 1).
bool inRange(int64_t v, int64_t low, int64_t high) { return v >= low && v <= high; }
bool inTimePoint(int64_t reg, int64_t first) { return reg >= first && reg < first + kTimePointRegisters; }
// Zero and -1 never count as a clash, so two registers left at 0 or unchecked (-1) pass.
bool bothSetAndEqual(int64_t a, int64_t b) { return a > 0 && b > 0 && a == b; }

// Type 0 picks the primary address and any other type the secondary one.
int addressOf(const TNodo& n, int type) { return type == 0 ? n.Node_Pri : n.Node_Sec; }

// The node as the tree names it, without its description (a text checked);
// an address text that is not one line itself is named by its number.
std::string nodeName(bool wired, const std::string& address) {
  // A text that is not a number is named by the -1 that field() gives it.
  return (wired ? "ID " : "wM-Bus Node - Address ") +
         (HoldsControlChar(address) ? std::to_string(field(address)) : address);
}

// A typed value of one line: its field's caption and text.
struct LineField {
  // A text id, looked up with Lang_Text when the message is built.
  int caption;
  // A reference to the panel's string, so a LineField must not outlive the fields it was built
  // from.
  const std::string& text;
};

// False, after the message naming `where` and the field, when a value holds a
// control character the file and the tree would keep.
bool oneLine(const std::string& where, std::initializer_list<LineField> fields) {
  // The fields are tested in the order given, and only the first one holding a control character
  // is reported.
  for (const LineField& l : fields)
    if (HoldsControlChar(l.text)) {
      // The message is the `where` prefix followed by the table's text, with the field's caption
      // filled in.
      MessageDlg(where + Lang_Text_Strings(txt::table_rows::Msg_Control_Char, {Lang_Text(l.caption)}),
                 mtError, mbOK);
      return false;
    }
  return true;
}

}  // namespace

// The address check's answer is kept in result and returned only at the end, so a used address
// gives false after its own box while the range and text checks still run and may show their own
// boxes.
bool TMBusNetworkChecks::Controllo_Dati_New_Nodo(const TNodePanelFields& f) const {
  bool result = true;
  int64_t nodeState, ident;
  // Item 0 is wireless: the manufacturer must fit 16 bits, the address 32 bits, and the version
  // and device type one byte each.
  if (f.MBus_Type_Item == 0) {
    if (!inRange(field(f.E_wMBus_ManID), 0, 0xFFFF)) return fail(ids::Msg_wManufacturer);
    if (!inRange(field(f.E_wMBus_Add), 0, 0xFFFFFFFFLL)) return fail(ids::Msg_wAddress);
    if (!inRange(field(f.E_wMBus_Ver), 0, 255)) return fail(ids::Msg_wVersion);
    if (!inRange(field(f.E_wMBus_DevType), 0, 255)) return fail(ids::Msg_wDevice_Type);
    // The key bytes are checked only when encryption is enabled, and message ids are taken as
    // consecutive, so a bad byte 3 reports Msg_wKey_Byte_1 + 2.
    if (f.CB_wMBus_EnKey)
      for (int n = 1; n <= 16; ++n)
        if (!inRange(field(f.E_wMBus_K[size_t(n - 1)]), 0, 255)) return fail(ids::Msg_wKey_Byte_1 + n - 1);
    // A wireless node's four registers have no checkboxes here, so all four are always read and
    // must lie in 0..59999.
    nodeState = field(f.E_wMBus_NodeState);
    ident = field(f.E_wMBus_Ident);
    const int64_t rssi = field(f.E_wMBus_RSSI), access = field(f.E_wMBus_Access_Number);
    if (!inRange(nodeState, 0, 59999)) return fail(ids::Msg_wNode_State_Reg);
    if (!inRange(ident, 0, 59999)) return fail(ids::Msg_wIdent_Reg);
    if (!inRange(rssi, 0, 59999)) return fail(ids::Msg_wRSSI_Reg);
    if (!inRange(access, 0, 59999)) return fail(ids::Msg_wAccess_Reg);
    // All six pairs of the four registers are compared, and a register left at 0 clashes with
    // nothing.
    if (bothSetAndEqual(nodeState, ident)) return fail(ids::Msg_wNode_State_Ident);
    if (bothSetAndEqual(ident, rssi)) return fail(ids::Msg_wRSSI_Ident);
    if (bothSetAndEqual(ident, access)) return fail(ids::Msg_wAccess_Ident);
    if (bothSetAndEqual(nodeState, rssi)) return fail(ids::Msg_wRSSI_Node_State);
    if (bothSetAndEqual(nodeState, access)) return fail(ids::Msg_wAccess_Node_State);
    if (bothSetAndEqual(rssi, access)) return fail(ids::Msg_wAccess_RSSI);
  } else {
    // For a wired node, the radio button picks which address is checked: 0..255 for primary,
    // 0..99999999 for secondary.
    const int type = f.Primary_ID_Node ? 0 : 1;
    const int64_t id = field(f.Primary_ID_Node ? f.E_New_Node_ID_Pri : f.E_New_Node_ID_Sec);
    if (type == 0 && !inRange(id, 0, 255)) return fail(ids::Msg_Primary_ID);
    if (type == 1 && !inRange(id, 0, 99999999)) return fail(ids::Msg_Secondary_ID);
    // The address in use is reported, and the remaining checks still run.
    result = Check_Node_ID(int(id), type);
    // An unchecked box gives -1, which neither the range test below nor bothSetAndEqual rejects.
    nodeState = f.CB_Node_State ? field(f.E_Node_State) : -1;
    if (f.CB_Node_State && !inRange(nodeState, 0, 1536)) return fail(ids::Msg_Node_State_Reg);
    ident = f.CB_Ident_Num ? field(f.E_Iden) : -1;
    if (f.CB_Ident_Num && !inRange(ident, 0, 1536)) return fail(ids::Msg_Ident_Reg);
    if (bothSetAndEqual(nodeState, ident)) return fail(ids::Msg_Node_State_Ident);
  }

  // Stays -1 when the box is unchecked, so the access-number comparison below ignores it.
  int64_t manufacturer = -1;
  if (f.CB_Manu_Spec_Data) {
    manufacturer = field(f.E_Manu_Spec_Data);
    if (!inRange(manufacturer, 0, 1536)) return fail(ids::Msg_MSD_Reg);
    if (bothSetAndEqual(manufacturer, ident)) return fail(ids::Msg_MSD_Ident);
    if (bothSetAndEqual(manufacturer, nodeState)) return fail(ids::Msg_MSD_Node_State);
    // With the register at 0 the length and offset are not checked. Otherwise they must fit
    // together: length 200 with offset 41 ends at 241 and passes, but offset 42 fails.
    if (manufacturer > 0) {
      const int64_t length = field(f.E_MSD_Length), offset = field(f.E_MSD_Offset);
      if (!inRange(length, 1, 241)) return fail(ids::Msg_MSD_Length);
      if (!inRange(offset, 0, 240)) return fail(ids::Msg_MSD_Offset);
      if (length + offset > 241) return fail(ids::Msg_MSD_Length_Offset);
    }
  }
  // Only for a wired node, because the wireless access register was range-checked and compared
  // above.
  if (f.MBus_Type_Item != 0 && f.CB_Access_Number) {
    const int64_t access = field(f.E_Access_Number);
    if (!inRange(access, 0, 1536)) return fail(ids::Msg_Access_Reg);
    if (bothSetAndEqual(access, ident)) return fail(ids::Msg_Access_Ident);
    if (bothSetAndEqual(access, nodeState)) return fail(ids::Msg_Access_Node_State);
    if (bothSetAndEqual(access, manufacturer)) return fail(ids::Msg_Access_MSD);
  }

  // The texts stored as typed; the wireless ones are hidden on a wired node.
  const bool wired = f.MBus_Type_Item != 0;
  // Picks the address the node would be shown with in the tree, to name it in the text messages.
  const std::string& address =
      wired ? (f.Primary_ID_Node ? f.E_New_Node_ID_Pri : f.E_New_Node_ID_Sec) : f.E_wMBus_Add;
  const std::string where = Lang_Text_Strings(ids::Msg_Node_Line, {nodeName(wired, address)});
  if (!oneLine(where, {{window_ids::Node_Description, f.E_New_Node_Desc}})) return false;
  // The wireless texts are checked only for a wireless node. The key texts are checked whether or
  // not encryption is enabled.
  if (!wired) {
    if (!oneLine(where, {{window_ids::wManufacturer_ID, f.E_wMBus_ManID},
                         {window_ids::wAddress, f.E_wMBus_Add},
                         {window_ids::wVersion, f.E_wMBus_Ver},
                         {window_ids::wDevice_Type, f.E_wMBus_DevType}}))
      return false;
    for (int n = 0; n < 16; ++n)
      if (!oneLine(where, {{window_ids::Key_1 + n, f.E_wMBus_K[size_t(n)]}})) return false;
  }
  // If every check above passed, false can only mean that Check_Node_ID found the address in use.
  return result;
}

// Compares the address with every node in the list, in list order, and reports the first clash.
bool TMBusNetworkChecks::Check_Node_ID(int ID, int type_ID) const {
  for (size_t i = 0; i < Nodi_List.size(); ++i) {
    const TNodo& n = *Nodi_List[i];
    // A clash needs both the same kind of ID and the same number, so primary 5 and secondary 5 do
    // not clash.
    const bool same = n.Node_ID_Type == type_ID && addressOf(n, type_ID) == ID;
    if (int(i) == IND_NODO) {
      // The node being changed is not compared with itself; with one of its
      // variables selected a new node is being added, so it is.
      if (IND_VAR >= 0 && same) return fail(ids::Msg_ID_Used_Selected);
    } else if (n.MBus_Type != 0 && same) {
      // Reached only for nodes other than the selected one, and only wired nodes (MBus_Type not 0)
      // count.
      return fail(ids::Msg_ID_Used);
    }
  }
  return true;
}

// Unlike Check_Node_ID, no node is skipped: the selected node and wireless nodes are compared too.
bool TMBusNetworkChecks::Check_Node_ID2(int ID, int type_ID) const {
  for (const auto& n : Nodi_List)
    if (n->Node_ID_Type == type_ID && addressOf(*n, type_ID) == ID) return fail(ids::Msg_ID_Used_Paste);
  return true;
}

bool TMBusNetworkChecks::Check_Registers(int Reg_Mod, int Reg_RE_Mod, int Reg_TP, bool NewVar) const {
  // M is always compared; S and T are compared only when positive.
  const int M = Reg_Mod, S = Reg_RE_Mod, T = Reg_TP;
  // Each lambda returns true so that a conflict can be written as return. Its message is put
  // together from consecutive text ids around the descriptions: first, then first+1, and for a
  // variable first+2.
  auto nodeConflict = [](int first, const TNodo& n) {
    MessageDlg(Lang_Text(first) + n.Description + Lang_Text(first + 1), mtError, mbOK);
    return true;
  };
  auto varConflict = [](int first, const TNodo& n, const TVariabile& v) {
    MessageDlg(Lang_Text(first) + n.Description + Lang_Text(first + 1) + v.Description + Lang_Text(first + 2),
               mtError, mbOK);
    return true;
  };
  // A disabled node is skipped whole, its variables included.
  for (size_t i = 0; i < Nodi_List.size(); ++i) {
    const TNodo& n = *Nodi_List[i];
    if (n.Enable != 1) continue;
    // The RSSI register counts only for a wireless node whose register is positive.
    const bool rssi = n.MBus_Type == 0 && n.RSSI > 0;
    if (n.Node_State == M) return nodeConflict(ids::Reg_Node_State, n);
    if (n.Ident_Num == M) return nodeConflict(ids::Reg_Ident_Num, n);
    if (rssi && n.RSSI == M) return nodeConflict(ids::Reg_RSSI, n);
    if (S > 0 && n.Node_State == S) return nodeConflict(ids::Scale_Node_State, n);
    if (S > 0 && n.Ident_Num == S) return nodeConflict(ids::Scale_Ident_Num, n);
    if (S > 0 && rssi && n.RSSI == S) return nodeConflict(ids::Scale_RSSI, n);
    // A node register inside the new time point is a conflict: with T at 200, a Node_State of 203
    // clashes.
    if (T > 0 && inTimePoint(n.Node_State, T)) return nodeConflict(ids::TP_Node_State, n);
    if (T > 0 && inTimePoint(n.Ident_Num, T)) return nodeConflict(ids::TP_Ident_Num, n);
    if (T > 0 && rssi && inTimePoint(n.RSSI, T)) return nodeConflict(ids::TP_RSSI, n);

    for (size_t j = 0; j < n.Var_List.size(); ++j) {
      const TVariabile& v = *n.Var_List[j];
      // Disabled variables are skipped. When changing a variable (NewVar false), the selected
      // variable is skipped too, so that its own old registers do not clash with the new ones.
      if (!v.Enable || (!NewVar && int(i) == IND_NODO && int(j) == IND_VAR)) continue;
      const bool tp = v.TP_Mod_Regs;
      const int Y = v.TP_Mod_Year;
      // A time point holds six registers; every rule tests the whole span.
      if (v.PositionData == M) return varConflict(ids::Reg_Var_Register, n, v);
      // The new value register falls inside this variable's six-register time point.
      if (tp && inTimePoint(M, Y)) return varConflict(ids::Reg_Var_Time_Point, n, v);
      if (S > 0 && v.PositionData == S) return varConflict(ids::Scale_Var_Register, n, v);
      if (S > 0 && tp && inTimePoint(S, Y)) return varConflict(ids::Scale_Var_Time_Point, n, v);
      if (T > 0 && inTimePoint(v.PositionData, T)) return varConflict(ids::TP_Var_Register, n, v);
      if (T > 0 && tp && inTimePoint(Y, T)) return varConflict(ids::TP_Var_Time_Point, n, v);
      if (T > 0 && tp && inTimePoint(Y + kTimePointRegisters - 1, T)) return varConflict(ids::TP_Var_Time_Point_End, n, v);
    }
  }
  // False means no enabled node or variable uses any of the registers.
  return false;
}

// Checks the ranges first, then the texts, then the register conflicts, and stops at the first
// failure.
bool TMBusNetworkChecks::Controllo_Dati_New_Var(const TVariablePanelFields& f, bool newvar) const {
  const int64_t reg = field(f.E_Var_MR);
  // An empty register field is -1 and fails here, so a new variable needs a register typed.
  if (!inRange(reg, 1, 1536)) return fail(ids::Msg_Position_Data);
  if (!inRange(field(f.E_Sto_Num), 0, 0xFFFFFFFFLL)) return fail(ids::Msg_Storage_Number);
  if (!inRange(field(f.E_Tariff), 0, 0xFFFFF)) return fail(ids::Msg_Tariff);
  // Dimension item 7 is "Variable Length" in the panel's list, and only then is the length read
  // (0..191).
  if (f.Dimension_Item == 7 && !inRange(field(f.E_Length), 0, 191)) return fail(ids::Msg_Length);
  int64_t year = 0;
  // Type item 20 with its box checked has a time point. The limit 59995 keeps its last register,
  // year+5, at or below 60000.
  if (f.Type_Of_Data_Item == 20 && f.CB_TP_MR) {
    year = field(f.E_TP_Year);
    if (!inRange(year, 1, 59995)) return fail(ids::Msg_TP_Year);
  }
  // The value must not lie in its own time point: register 100 with year 97 falls inside 97..102
  // and fails.
  if (year > 0 && inTimePoint(reg, year)) return fail(ids::Msg_Register_In_Time_Point);
  if (!inRange(field(f.E_Position), 1, 512)) return fail(ids::Msg_Var_Position);
  if (!VariableTextsOneLine(f, newvar)) return false;
  // No scale register is checked from this panel (0). newvar decides whether the selected variable
  // is skipped, and the result is negated because true means a conflict.
  return !Check_Registers(int(reg), 0, int(year), newvar);
}

bool TMBusNetworkChecks::VariableTextsOneLine(const TVariablePanelFields& f, bool newvar) const {
  // node is null when no valid node is selected, and changed is set only when an existing variable
  // is being modified.
  const TNodo* node =
      IND_NODO >= 0 && size_t(IND_NODO) < Nodi_List.size() ? Nodi_List[size_t(IND_NODO)].get() : nullptr;
  const TVariabile* changed = node && !newvar && IND_VAR >= 0 && size_t(IND_VAR) < node->Var_List.size()
                                  ? node->Var_List[size_t(IND_VAR)].get()
                                  : nullptr;
  // The 1-based place named in the message: modifying variable index 2 gives 3, adding to a node
  // with 4 variables gives 5, and with no node it is 1.
  const size_t number = changed ? size_t(IND_VAR) + 1 : node ? node->Var_List.size() + 1 : 1;
  std::string name;
  // A wired node is named by the address of its own ID type and a wireless one by its stored
  // address text; with no node the name stays empty.
  if (node && node->MBus_Type != 0)
    name = nodeName(true, std::to_string(addressOf(*node, node->Node_ID_Type)));
  else if (node) name = nodeName(false, node->wMBus_Add);
  const std::string where = Lang_Text_Strings(ids::Msg_Variable_Line, {name, std::to_string(number)});
  if (!oneLine(where, {{window_ids::Variable_Description, f.E_New_Var_Desc}})) return false;
  // A meter's own unit text, as a scan wrote it and left as it stands, is what
  // the meter sends and must stay so; only a text the user typed is checked.
  const bool meterText = changed && changed->VIF_ASCII == f.E_VIF_ASCII;
  // Only type 21 uses the unit text, so for any other type the field is not checked.
  return f.Type_Of_Data_Item != kVifAsciiType || meterText ||
         oneLine(where, {{window_ids::VIF_ASCII, f.E_VIF_ASCII}});
}
