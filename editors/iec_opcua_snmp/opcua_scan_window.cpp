/*
 * Browses one OPC UA server and lists its variables so the user can tick the ones to read and to
 * write. Showing the window with a server address clears the old list, shows the waiting label and
 * starts a one-shot timer. The timer loads the browse library, asks it for the variable count and
 * then each variable, copies the texts into List_Var and fills the grid from it. Without an
 * address, the window only shows List_Var as it stands. The Read and Write ticks start from each
 * variable's access level and can be changed one by one or with the Select/Clear buttons.
 */
#include "editors/iec_opcua_snmp/opcua_scan_window.h"

#include "app/opcua_texts.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "platform/core/files.h"
#include "platform/core/library.h"
#include "platform/core/program_folder.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace opcua_scan_ids = txt::opcua_scan;

TFOPC_UA_Scan_Server* FOPC_UA_Scan_Server = nullptr;

namespace {

// A bare file name: OPC_UA_Search_Library puts the program folder in front of it when the file is
// there.
constexpr const char* kLibraryFile = "libOPC_UA_Search.so";

// Tick-box columns are the only centred ones.
TRuleColumn Look(int title, int width, TEditorType editor = edNormal) {
  TRuleColumn c;
  c.title = title;
  c.width = width;
  c.editor = editor;
  c.centred = editor == edDataCheckBox;
  return c;
}

// Nine columns: number, Read tick, Write tick, then five browsed fields. Their titles follow
// Header_Display_Name in sequence, and the last column's title is -1, so Set_Lang drops it before
// giving out texts.
std::vector<TRuleColumn> Scan_Columns() {
  return {Look(opcua_scan_ids::Header_N, 40),
          Look(opcua_scan_ids::Header_Read, 50, edDataCheckBox),
          Look(opcua_scan_ids::Header_Write, 50, edDataCheckBox),
          Look(opcua_scan_ids::Header_Display_Name, 165),
          Look(opcua_scan_ids::Header_Display_Name + 1, 115),
          Look(opcua_scan_ids::Header_Display_Name + 2, 245),
          Look(opcua_scan_ids::Header_Display_Name + 3, 115),
          Look(opcua_scan_ids::Header_Display_Name + 4, 115),
          Look(-1, 113)};
}

// The library may leave a text pointer null, and that becomes an empty string.
std::string Copy_Text(const char* s) { return s ? s : ""; }

}  // namespace

// The returned record points into this variable's own strings, so it is valid only while this
// object lives and its strings are unchanged. Show_Variables_List uses each one at once.
opcua_structure TScan_Variable::Node() const {
  opcua_structure n = Record;
  n.displayName = DisplayName.c_str();
  n.stringname = StringName.c_str();
  n.byteString = ByteString.c_str();
  return n;
}

std::filesystem::path OPC_UA_Search_Library() {
  const std::filesystem::path own = plat::ProgramFolder() / kLibraryFile;
  // When the program folder lacks the file, the bare name leaves the search to the system loader.
  return plat::FileExists(own) ? own : std::filesystem::path(kLibraryFile);
}

// Builds the whole window: a title panel with a hidden waiting label, six buttons spaced 118 px
// apart from x=16 (the fourth at 16+118*3=370), the grid and a stopped timer.
TFOPC_UA_Scan_Server::TFOPC_UA_Scan_Server(TComponent* AOwner) : TForm(AOwner) {
  FOPC_UA_Scan_Server = this;
  Name = "FOPC_UA_Scan_Server";
  Table_Form_Look(this);
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  LWaiting = new TLabel(P_Title);
  LWaiting->Name = "LWaiting";
  LWaiting->Font().SetHeight(-19);
  LWaiting->Font().SetStyle(fsBold);
  LWaiting->SetAlignment(taCenter);
  LWaiting->SetBounds(180, 7, 675, 23);
  LWaiting->SetVisible(false);
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  TFaceButton** buttons[] = {&Btn_OK,           &Btn_Cancel,         &Btn_SelectAllRead,
                             &Btn_ClearAllRead, &Btn_SelectAllWrite, &Btn_ClearAllWrite};
  const char* names[] = {"Btn_OK",           "Btn_Cancel",         "Btn_SelectAllRead",
                         "Btn_ClearAllRead", "Btn_SelectAllWrite", "Btn_ClearAllWrite"};
  for (int i = 0; i < 6; ++i) {
    *buttons[i] = Table_Button(P_Button, names[i], 16 + 118 * i);
    (*buttons[i])->SetShowHint(true);
  }
  Btn_OK->SetModalResult(mrOk);  // OK needs no check
  Btn_Cancel->SetModalResult(mrCancel);
  // Each Select or Clear button shares its handler with its partner. Set_Ticks picks the Read or
  // Write column from Sender.
  Btn_SelectAllRead->OnClick = [this](TObject* s) { Btn_SelectAllReadClick(s); };
  Btn_SelectAllWrite->OnClick = [this](TObject* s) { Btn_SelectAllReadClick(s); };
  Btn_ClearAllRead->OnClick = [this](TObject* s) { Btn_ClearAllReadClick(s); };
  Btn_ClearAllWrite->OnClick = [this](TObject* s) { Btn_ClearAllReadClick(s); };
  ECG_OPC_UA_Scan_Var = new TExColumnGrid(this);
  ECG_OPC_UA_Scan_Var->Name = "ECG_OPC_UA_Scan_Var";
  ECG_OPC_UA_Scan_Var->SetAlign(alClient);
  Shape_Rule_Table(*ECG_OPC_UA_Scan_Var, Scan_Columns());
  // The browsed fields are read-only.
  for (int c = 3; c < 9; ++c) ECG_OPC_UA_Scan_Var->Columns()[c]->ReadOnly = true;
  // Row 0 is the header, plus one blank data row.
  ECG_OPC_UA_Scan_Var->SetRowCount(2);
  Timer_Scan = new TTimer(this);
  Timer_Scan->SetEnabled(false);
  // The handler stops the timer first, so each show browses at most once, about 100 ms after the
  // window appears.
  Timer_Scan->SetInterval(100);
  Timer_Scan->OnTimer = [this](TObject* s) { Timer_ScanTimer(s); };
  SetClientWidth(1035);
  SetClientHeight(337);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // Closed before the browse started: it does not start behind the user's back.
  OnHide = [this](TObject*) { Timer_Scan->SetEnabled(false); };
}

TFOPC_UA_Scan_Server::~TFOPC_UA_Scan_Server() {
  // Another window may already have taken the global pointer; it is left alone then.
  if (FOPC_UA_Scan_Server == this) FOPC_UA_Scan_Server = nullptr;
}

void TFOPC_UA_Scan_Server::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(1035);
  SetClientHeight(337);
  Set_Lang();
}

void TFOPC_UA_Scan_Server::Set_Lang() {
  SetCaption(Lang_Text(opcua_scan_ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(opcua_scan_ids::L_SW_Desc));
  LWaiting->SetCaption(Lang_Text(opcua_scan_ids::LWaiting));
  const std::pair<TFaceButton*, std::pair<int, int>> texts[] = {
      {Btn_OK, {opcua_scan_ids::Btn_OK, opcua_scan_ids::Btn_OK_Hint}},
      {Btn_Cancel, {opcua_scan_ids::Btn_Cancel, opcua_scan_ids::Btn_Cancel_Hint}},
      {Btn_SelectAllRead, {opcua_scan_ids::Btn_SelectAllRead, opcua_scan_ids::Btn_SelectAllRead_Hint}},
      {Btn_ClearAllRead, {opcua_scan_ids::Btn_ClearAllRead, opcua_scan_ids::Btn_ClearAllRead_Hint}},
      {Btn_SelectAllWrite, {opcua_scan_ids::Btn_SelectAllWrite, opcua_scan_ids::Btn_SelectAllWrite_Hint}},
      {Btn_ClearAllWrite, {opcua_scan_ids::Btn_ClearAllWrite, opcua_scan_ids::Btn_ClearAllWrite_Hint}}};
  for (const auto& [b, t] : texts) {
    b->SetCaption(Lang_Text(t.first));
    b->SetHint(Lang_Text(t.second));
  }
  std::vector<TRuleColumn> cols = Scan_Columns();
  cols.pop_back();  // "Read/Write" has no text entry
  Set_Rule_Titles(*ECG_OPC_UA_Scan_Var, cols);
  // The header is set literally, so it reads the same in every language.
  ECG_OPC_UA_Scan_Var->Columns()[8]->SetHeader("Read/Write");
  Hint_ECG.clear();
  // Seven hints: the general hint, then the write hint, then the next five general ones.
  for (int t : {int(opcua_scan_ids::Hints), int(opcua_scan_ids::Hint_Write), opcua_scan_ids::Hints + 1,
                opcua_scan_ids::Hints + 2, opcua_scan_ids::Hints + 3, opcua_scan_ids::Hints + 4,
                opcua_scan_ids::Hints + 5})
    Hint_ECG.push_back(Lang_Text(t));
}

// Back to the header plus one data row, with all nine cells of that row blanked.
void TFOPC_UA_Scan_Server::Erase_Table() {
  ECG_OPC_UA_Scan_Var->SetRowCount(2);
  for (int c = 0; c < 9; ++c) ECG_OPC_UA_Scan_Var->SetCells(c, 1, "");
}

void TFOPC_UA_Scan_Server::FormShow(TObject*) {
  Erase_Table();
  // A null or empty address means no browse: the list from before is shown, and an empty list
  // gives the blank table.
  if (Server.server_address && *Server.server_address) {
    List_Var.clear();
    LWaiting->SetVisible(true);
    Timer_Scan->SetEnabled(true);  // the window opens and paints before the browse
    return;
  }
  Show_Variables_List();
}

void TFOPC_UA_Scan_Server::Timer_ScanTimer(TObject*) {
  // Stops the timer first, so the handler runs once even when loading or browsing takes longer
  // than the interval.
  Timer_Scan->SetEnabled(false);
  plat::TLibrary library;  // unloaded on every way out
  std::string error;
  if (!library.Load(OPC_UA_Search_Library(), error)) {
    MessageDlg(Lang_Text(opcua_scan_ids::Msg_No_Library), mtError, mbOK);
    return;
  }
  const auto begin = reinterpret_cast<opcua_client_begin_fn>(library.Symbol("opcua_client_begin"));
  const auto variable = reinterpret_cast<opcua_return_variable_fn>(library.Symbol("opcua_return_variable"));
  if (!begin || !variable) {
    MessageDlg(Lang_Text(opcua_scan_ids::Msg_No_Entry_Points), mtError, mbOK);
    return;
  }
  // The library returns the count of variables found; zero or a negative count leaves List_Var
  // empty and the table blank.
  const int32_t n = begin(Server);
  for (int32_t i = 0; i < n; ++i) {
    TScan_Variable v;
    variable(&v.Record, i);
    // The library's texts last only until its next call: copied at once.
    v.DisplayName = Copy_Text(v.Record.displayName);
    v.StringName = Copy_Text(v.Record.stringname);
    v.ByteString = Copy_Text(v.Record.byteString);
    // Record never keeps pointers into library memory; Node() puts the copies in their place.
    v.Record.displayName = v.Record.stringname = v.Record.byteString = nullptr;
    List_Var.push_back(std::move(v));
  }
  LWaiting->SetVisible(false);
  Show_Variables_List();
}

void TFOPC_UA_Scan_Server::Show_Variables_List() {
  if (List_Var.empty()) {
    Erase_Table();
    return;
  }
  TExColumnGrid* g = ECG_OPC_UA_Scan_Var;
  // One row per variable under the header: variable i goes to row i+1, which is also the number
  // shown in column 0.
  g->SetRowCount(int(List_Var.size()) + 1);
  for (size_t i = 0; i < List_Var.size(); ++i) {
    const opcua_structure n = List_Var[i].Node();
    const int r = int(i) + 1;
    // Bit 0 of the access level means readable and bit 1 means writable, and 0 ticks both. For
    // example, 1 gives Y/N and "Read"; 3 gives Y/Y and "Read/Write"; 5 gives Y/N but "Read/Write",
    // because column 8 compares the whole value.
    const uint8_t a = n.accessLevel;
    g->SetCells(0, r, std::to_string(r));
    g->SetCells(1, r, a == 0 || (a & 1) ? "Y" : "N");
    g->SetCells(2, r, a == 0 || (a & 2) ? "Y" : "N");
    g->SetCells(3, r, n.displayName);
    g->SetCells(4, r, OPC_UA_IdType_To_Text(n.identifierType));
    g->SetCells(5, r, OPC_UA_NodeId_To_Text(n));
    g->SetCells(6, r, OPC_UA_DataType_To_Text(n.dataType));
    g->SetCells(7, r, std::to_string(n.nameSpaceIndex));
    g->SetCells(8, r, a == 1 ? "Read" : a == 2 ? "Write" : "Read/Write");
  }
}

void TFOPC_UA_Scan_Server::Set_Ticks(TObject* Sender, const char* value) {
  // With no variables the single row is blank, so it is not ticked.
  if (List_Var.empty()) return;
  // The Write buttons set column 2; any other sender sets the Read column 1. Every data row from
  // row 1 down is set.
  const int col = Sender == Btn_SelectAllWrite || Sender == Btn_ClearAllWrite ? 2 : 1;
  for (int r = 1; r < ECG_OPC_UA_Scan_Var->RowCount(); ++r) ECG_OPC_UA_Scan_Var->SetCells(col, r, value);
}

void TFOPC_UA_Scan_Server::Btn_SelectAllReadClick(TObject* Sender) { Set_Ticks(Sender, "Y"); }

void TFOPC_UA_Scan_Server::Btn_ClearAllReadClick(TObject* Sender) { Set_Ticks(Sender, "N"); }
