/*
 * Edits the OPC UA client settings of the project: a server table on top and, for the selected
 * server, a read and a write variable table on two tabs. FormShow reads the project file into
 * OPC_UA_Server_List and fills the grids from it. Server rows change only through the add dialog,
 * the delete button or a scan. Variable rows are edited in the grids and copied back into the
 * server recorded in Ind_Server when the table in Var_Table_In_Use is left, or after a row button
 * acts. Client_State serializes the lists for the unsaved-changes check, and Btn_OKClick checks
 * every value before it writes the file.
 */
#include "editors/iec_opcua_snmp/opcua_client_window.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>

#include "app/opcua_texts.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/common/table_columns.h"
#include "editors/iec_opcua_snmp/opcua_add_server_window.h"
#include "editors/iec_opcua_snmp/opcua_client_file.h"
#include "editors/iec_opcua_snmp/opcua_scan_window.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace opcua_client_ids = txt::opcua_client;

// Set by the constructor; the destructor clears it only while it still points at that instance.
TFOPC_UA_Client_Access* FOPC_UA_Client_Access = nullptr;

namespace {

// The data-array positions a variable may start at.
constexpr int kLastPosition = 1499;

// Builds a white rule column and attaches its title and hint text ids; a hint of -1 marks a column
// without a hint, such as the row-number column.
TRuleColumn Look(int title, int hint, int width, TEditorType editor = edNormal,
                 std::vector<std::string> items = {}) {
  TRuleColumn c = Rule_Column(width, clWhite, editor, std::move(items));
  c.title = title;
  c.hint = hint;
  return c;
}

// Column c takes title Server_Headers + c; column 0 has no hint, so column c from 1 on takes
// Server_Hints + c - 1 (column 1 takes Server_Hints itself). Only column 1, Enable, is a check
// box.
std::vector<TRuleColumn> Server_Columns() {
  const int widths[] = {40, 50, 200, 100, 100, 90, 100, 100, 100, 100, 140};
  std::vector<TRuleColumn> cols;
  for (int c = 0; c < 11; ++c)
    cols.push_back(Look(opcua_client_ids::Server_Headers + c,
                        c == 0 ? -1 : opcua_client_ids::Server_Hints + c - 1, widths[c],
                        c == 1 ? edDataCheckBox : edNormal));
  return cols;
}

// The texts of data type codes 0 to 14, offered as the combo list of the type column (column 5).
std::vector<std::string> Type_Names() {
  std::vector<std::string> names;
  for (int i = 0; i < 15; ++i) names.push_back(OPC_UA_DataType_To_Text(i));
  return names;
}

// The 17 columns of a variable table; 7 to 9 differ between reading and writing.
std::vector<TRuleColumn> Var_Columns(bool write) {
  const std::vector<std::string> nodeTypes{"Numeric", "String", "Guid", "ByteString"};
  const std::vector<std::string> bits{"0", "1", "2", "3", "4", "5", "6", "7"};
  std::vector<TRuleColumn> c;
  // Reading uses columns 7 to 9 for Variable/Array, Start and Len; writing uses them for three
  // check boxes, in the same order Variable_Cells and Save_Variables use.
  if (!write) {
    c = {Look(5445, -1, 40),
         Look(5446, 5455, 50, edDataCheckBox),
         Look(5447, 5456, 100),
         Look(5448, 5457, 90, edComboList, nodeTypes),
         Look(5449, 5458, 100),
         Look(5450, 5459, 90, edComboList, Type_Names()),
         Look(5451, 5460, 120),
         Look(5513, 5516, 75, edComboList, {"Variable", "Array"}),
         Look(5514, 5517, 55),
         Look(5515, 5518, 55),
         Look(5452, 5461, 80),
         Look(5453, 5462, 70),
         Look(5529, 5530, 70, edComboList, bits),
         Look(5505, 5507, 40, edDataCheckBox),
         Look(5506, 5508, 80, edDataCheckBox),
         Look(5525, 5526, 65, edDataCheckBox),
         Look(5454, 5463, 150)};
  } else {
    c = {Look(5464, -1, 40),
         Look(5465, 5477, 50, edDataCheckBox),
         Look(5466, 5478, 100),
         Look(5467, 5479, 90, edComboList, nodeTypes),
         Look(5468, 5480, 100),
         Look(5469, 5481, 90, edComboList, Type_Names()),
         Look(5470, 5482, 120),
         Look(5471, 5484, 68, edDataCheckBox),
         Look(5472, 5483, 52, edDataCheckBox),
         Look(5473, 5485, 70, edDataCheckBox),
         Look(5474, 5486, 80),
         Look(5475, 5487, 70),
         Look(5531, 5532, 70, edComboList, bits),
         Look(5509, 5511, 40, edDataCheckBox),
         Look(5510, 5512, 80, edDataCheckBox),
         Look(5527, 5528, 65, edDataCheckBox),
         Look(5476, 5488, 150)};
  }
  return c;
}

// Only "Y" reads back as true in Save_Variables, so any other cell text counts as "N".
const char* YN(bool v) { return v ? "Y" : "N"; }

// The server table's columns of PEM text, which holds several lines.
constexpr int kCertificateColumn = 6, kPrivateKeyColumn = 7;

// Server i as its table row shows it.
std::array<std::string, 11> Server_Cells(const TOPC_UA_Server& s, size_t i) {
  // Column 0 is the 1-based row number; the order must match Server_Columns and the column
  // constants above, which Control_Char_Refusal uses to skip the PEM texts.
  return {std::to_string(i + 1), YN(s.Enable), s.ServerAddress, s.Authorization,  s.UserName, s.Password,
          s.Certificate,         s.PrivateKey, s.SecurityType,  s.SecurityPolicy, s.Mnemonic};
}

// A variable as its table row shows it, columns 1 to 16 (entry c - 1).
std::array<std::string, 16> Variable_Cells(const TOPC_UA_Variable& v, bool write) {
  // Save_Variables reads these same positions back, so the order here and there must change
  // together.
  return {YN(v.Enable),
          v.DispalyName,
          v.NodeType(),
          v.NodeID(),
          v.VarType(),
          std::to_string(v.nameSpaceIndex),
          write ? v.OnChange : v.VarArray,
          write ? v.OnCMD : v.Start,
          write ? v.OnTimer : v.Len,
          v.Time,
          v.Position,
          v.StartBit,
          YN(v.Swap),
          YN(v.Swap_Word),
          YN(v.Swap_All),
          v.Mnemonic};
}

// Puts a bold label on a 22-pixel strip named after it; the caption is set later by Set_Lang.
TLabel* Title_Strip(TWinControl* parent, const char* name) {
  TPanel* strip = Table_Panel(parent, (std::string(name) + "_Strip").c_str(), alTop, 22);
  auto* l = new TLabel(strip);
  l->Name = name;
  l->Font().SetStyle(fsBold);
  l->SetBounds(8, 4, 400, 14);
  return l;
}

}  // namespace

// Registers Client_State as the text the unsaved-changes check compares, and defers building the
// controls to MakeControls.
TFOPC_UA_Client_Access::TFOPC_UA_Client_Access(TComponent* AOwner) : TTableEditorForm(AOwner) {
  FOPC_UA_Client_Access = this;
  Name = "FOPC_UA_Client_Access";
  SetClientWidth(1150);
  SetClientHeight(660);
  Ask_Before_Discarding(this, [this] { return Client_State(); });
  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFOPC_UA_Client_Access::MakeControls() {
  P_OPC_UA_Server_List = Table_Panel(this, "P_OPC_UA_Server_List", alTop, 220);
  L_Server_List_Title = Title_Strip(P_OPC_UA_Server_List, "L_Server_List_Title");
  Panel2 = Table_Panel(P_OPC_UA_Server_List, "Panel2", alBottom, 40);
  Btn_Add_Server = Table_Button(Panel2, "Btn_Add_Server", 16);
  Btn_Modify_Server = Table_Button(Panel2, "Btn_Modify_Server", 134);
  Btn_Delete_Server = Table_Button(Panel2, "Btn_Delete_Server", 252);
  Btn_Scan_Server = Table_Button(Panel2, "Btn_Scan_Server", 370);
  ECG_OPC_UA_Server = new TExColumnGrid(P_OPC_UA_Server_List);
  ECG_OPC_UA_Server->Name = "ECG_OPC_UA_Server";
  ECG_OPC_UA_Server->SetAlign(alClient);
  Shape_Rule_Table(*ECG_OPC_UA_Server, Server_Columns());
  // Whole-row selection, and every cell is read-only: server values change only through the
  // add/modify dialog.
  ECG_OPC_UA_Server->SetOptions(ECG_OPC_UA_Server->Options() + goRowSelect);
  for (int c = 0; c < 11; ++c) ECG_OPC_UA_Server->Columns()[c]->ReadOnly = true;
  // Header row plus one data row, the smallest table Show_OPC_UA_Server_List keeps.
  ECG_OPC_UA_Server->SetRowCount(2);

  Splitter1 = new TSplitter(this);
  Splitter1->Name = "Splitter1";
  Splitter1->SetAlign(alTop);
  Splitter1->SetHeight(3);

  P_OPC_UA_Var_List = Table_Panel(this, "P_OPC_UA_Var_List", alClient, 0);
  L_Variables_List_Title = Title_Strip(P_OPC_UA_Var_List, "L_Variables_List_Title");
  PC_OPC_UA_Vars = new TPageControl(P_OPC_UA_Var_List);
  PC_OPC_UA_Vars->Name = "PC_OPC_UA_Vars";
  PC_OPC_UA_Vars->SetAlign(alClient);
  TTabSheet* read = nullptr;
  TTabSheet* write = nullptr;
  // AddTableSheet hands back each tab sheet through its reference argument and returns the grid
  // placed on it.
  ECG_OPC_UA_Var_R = AddTableSheet(PC_OPC_UA_Vars, read, "TS_OPC_UA_Var_Read", "ECG_OPC_UA_Var_R");
  ECG_OPC_UA_Var_W = AddTableSheet(PC_OPC_UA_Vars, write, "TS_OPC_UA_Var_Write", "ECG_OPC_UA_Var_W");
  TS_OPC_UA_Var_Read = read;
  TS_OPC_UA_Var_Write = write;
  // No text-table entries: the same in every language.
  TS_OPC_UA_Var_Read->SetCaption("Variables in Read");
  TS_OPC_UA_Var_Write->SetCaption("Variables in Write");
  for (TExColumnGrid* g : {ECG_OPC_UA_Var_R, ECG_OPC_UA_Var_W}) {
    Shape_Rule_Table(*g, Var_Columns(g == ECG_OPC_UA_Var_W));
    // A fixed number of editable rows under the header; Show_Variables never writes past them and
    // Add_Variables refuses to grow a list beyond them.
    g->SetRowCount(kOPC_UA_Table_Rows + 1);
    g->OnEnter = [this](TObject* s) { ECG_OPC_UA_Var_Enter(s); };
    g->OnKeyPress = [this, g](TObject*, TKeyChar& k) { KeyPress(g, k); };
    Bind_Cell_Clicks(
        g, [this](TObject* s, int r, int c) { ClickCell(s, r, c); },
        [this](TObject* s, int r, int c) { DblClickCell(s, r, c); });
  }
  // Placed at x 724 on the shared button panel; its caption is fixed and not part of Set_Lang.
  Btn_AutoPosition = Table_Button(P_Button, "Btn_AutoPosition", 724);
  Btn_AutoPosition->SetCaption("Auto Pos");

  for (TExColumnGrid* g : {ECG_OPC_UA_Server, ECG_OPC_UA_Var_R, ECG_OPC_UA_Var_W}) {
    g->SetShowHint(true);
    g->OnGridHint = [this](TObject* s, int r, int c, std::string& h) { GridHint(s, r, c, h); };
  }
  // A double click outside the server table's cells (row -1) adds a server,
  // on a cell it modifies the selected one.
  auto last = std::make_shared<TGridCoord>(TGridCoord{-1, -1});
  ECG_OPC_UA_Server->OnMouseUp = [this, last](TObject* s, TMouseButton b, TShiftState, int x, int y) {
    if (b != mbLeft) return;
    // MouseToCell gives -1 outside any cell, so only real cells are passed on, the header row
    // included; ECG_OPC_UA_ServerClickCell ignores row 0.
    ECG_OPC_UA_Server->MouseToCell(x, y, last->X, last->Y);
    if (last->X >= 0 && last->Y >= 0) ECG_OPC_UA_ServerClickCell(s, last->Y, last->X);
  };
  ECG_OPC_UA_Server->OnDblClick = [this, last](TObject* s) {
    ECG_OPC_UA_ServerDblClickCell(s, last->Y, last->X);
  };
  Btn_Add_Server->OnClick = [this](TObject* s) { Btn_Add_ServerClick(s); };
  Btn_Modify_Server->OnClick = [this](TObject* s) { Btn_Modify_ServerClick(s); };
  Btn_Delete_Server->OnClick = [this](TObject* s) { Btn_Delete_ServerClick(s); };
  Btn_Scan_Server->OnClick = [this](TObject* s) { Btn_Scan_ServerClick(s); };
  Btn_AutoPosition->OnClick = [this](TObject* s) { Btn_AutoPositionClick(s); };
  // A variable table is left when any other control takes the focus (a push
  // button takes it when pressed): the table goes back into its server first.
  for (TWinControl* c : std::initializer_list<TWinControl*>{
           ECG_OPC_UA_Server, Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server, Btn_OK,
           Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow, Btn_AutoPosition, PC_OPC_UA_Vars})
    c->OnEnter = [this](TObject*) { Leave_Var_Table(); };
  for (TFaceButton* b : {Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server})
    b->SetShowHint(true);
}

TFOPC_UA_Client_Access::~TFOPC_UA_Client_Access() {
  if (FOPC_UA_Client_Access == this) FOPC_UA_Client_Access = nullptr;
}

// Clears the lists and hint texts; the controls are touched only through DeferControls, since they
// may not exist yet.
void TFOPC_UA_Client_Access::FormCreate(TObject*) {
  SetCaption(Lang_Text(opcua_client_ids::Caption));
  SetClientWidth(1150);
  SetClientHeight(660);
  Hint_Server_List.clear();
  Hint_Var_R_List.clear();
  Hint_Var_W_List.clear();
  OPC_UA_Server_List.clear();
  DeferControls([this] {
    L_SW_Code->SetCaption(App_State.Program_Code);
    PC_OPC_UA_Vars->SetActivePage(TS_OPC_UA_Var_Read);
    Set_Lang();
  });
}

// Also rebuilds the three hint lists that GridHint reads, so hints follow the language as the
// titles do.
void TFOPC_UA_Client_Access::Set_Lang() {
  SetTitleTexts(opcua_client_ids::Caption, opcua_client_ids::L_SW_Desc);
  L_Server_List_Title->SetCaption(Lang_Text(opcua_client_ids::L_Server_List_Title));
  L_Variables_List_Title->SetCaption(Lang_Text(opcua_client_ids::L_Variables_List_Title));
  TFaceButton* server[] = {Btn_Add_Server, Btn_Modify_Server, Btn_Delete_Server, Btn_Scan_Server};
  for (int i = 0; i < 4; ++i) {
    server[i]->SetCaption(Lang_Text(opcua_client_ids::Server_Buttons + i));
    server[i]->SetHint(Lang_Text(opcua_client_ids::Server_Button_Hints + i));
  }
  SetButtonTexts(opcua_client_ids::Buttons, opcua_client_ids::Button_Hints);
  Set_Rule_Titles(*ECG_OPC_UA_Server, Server_Columns());
  Set_Rule_Titles(*ECG_OPC_UA_Var_R, Var_Columns(false));
  Set_Rule_Titles(*ECG_OPC_UA_Var_W, Var_Columns(true));
  Hint_Server_List = Rule_Hints(Server_Columns());
  Hint_Var_R_List = Rule_Hints(Var_Columns(false));
  Hint_Var_W_List = Rule_Hints(Var_Columns(true));
}

// Every grid and the server list are emptied first, so a failed load leaves nothing of a previous
// session on screen.
void TFOPC_UA_Client_Access::FormShow(TObject*) {
  ECG_OPC_UA_Server->SetRowCount(2);
  for (int c = 0; c < ECG_OPC_UA_Server->ColCount(); ++c) ECG_OPC_UA_Server->SetCells(c, 1, "");
  Erase_OPC_UA_Var_R_List();
  Erase_OPC_UA_Var_W_List();
  Delete_Server_Var_OPC_UA();
  // Reset before each load; only a failed load or parse sets it again.
  Load_Incomplete = false;
  const std::string& path = App_State.Project_File_Paths[kFile_OPC_UA_Client];
  if (!path.empty() && plat::FileExists(path)) {
    std::string error;
    if (!XML1.LoadFile(path, error, plat::read_limit::Project) ||
        !Read_OPC_UA_Client(XML1, OPC_UA_Server_List, error)) {
      // Nothing of a damaged file is shown; OK asks before it replaces the file.
      OPC_UA_Server_List.clear();
      Load_Incomplete = true;
      MessageDlg(error, mtError, mbOK);
    }
  }
  Show_OPC_UA_Server_List();
  Show_OPC_UA_Var_List();
  // Cleared so no stale table or server index from a previous showing is saved into the new list.
  Do_Copy_Read = false;
  Do_Copy_Write = false;
  Ind_Server = -1;
  Var_Table_In_Use = nullptr;
}

// Grid row 1 is server 0; the header row, or the blank row shown when the list is empty, gives
// nullptr.
TOPC_UA_Server* TFOPC_UA_Client_Access::Current_Server() const {
  const int s = ECG_OPC_UA_Server->Row() - 1;
  return s >= 0 && size_t(s) < OPC_UA_Server_List.size() ? OPC_UA_Server_List[size_t(s)].get() : nullptr;
}

// Row count is servers plus header, e.g. 3 servers give 4 rows; an empty list keeps one blank data
// row instead of none.
void TFOPC_UA_Client_Access::Show_OPC_UA_Server_List() {
  TExColumnGrid* g = ECG_OPC_UA_Server;
  if (OPC_UA_Server_List.empty()) {
    g->SetRowCount(2);
    for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
    return;
  }
  g->SetRowCount(int(OPC_UA_Server_List.size()) + 1);
  for (size_t i = 0; i < OPC_UA_Server_List.size(); ++i) {
    const auto cells = Server_Cells(*OPC_UA_Server_List[i], i);
    for (int c = 0; c < 11; ++c) g->SetCells(c, int(i) + 1, cells[size_t(c)]);
  }
}

namespace {

// Each row gets its number in column 0 and "Y" in Enable; the empty Display Name then ends the
// scan in Save_Variables.
void Erase_Var_Table(TExColumnGrid* g) {
  for (int r = 1; r <= kOPC_UA_Table_Rows; ++r) {
    g->SetCells(0, r, std::to_string(r));
    g->SetCells(1, r, "Y");
    for (int c = 2; c < 17; ++c) g->SetCells(c, r, "");
  }
}

}  // namespace

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_R_List() { Erase_Var_Table(ECG_OPC_UA_Var_R); }

void TFOPC_UA_Client_Access::Erase_OPC_UA_Var_W_List() { Erase_Var_Table(ECG_OPC_UA_Var_W); }

// Column 0 keeps its row number; a list longer than the table shows only its first
// kOPC_UA_Table_Rows entries. Callers erase the grid first so rows of the previous server do not
// remain.
void TFOPC_UA_Client_Access::Show_Variables(TExColumnGrid* g, const TOPC_UA_Var_List& list, bool write) {
  for (size_t i = 0; i < list.size() && i < size_t(kOPC_UA_Table_Rows); ++i) {
    const int r = int(i) + 1;
    const auto cells = Variable_Cells(*list[i], write);
    for (int c = 1; c < 17; ++c) g->SetCells(c, r, cells[size_t(c - 1)]);
  }
}

void TFOPC_UA_Client_Access::Show_OPC_UA_Var_List() {
  Erase_OPC_UA_Var_R_List();
  Erase_OPC_UA_Var_W_List();
  if (const TOPC_UA_Server* s = Current_Server()) {
    Show_Variables(ECG_OPC_UA_Var_R, s->Var_List_R, false);
    Show_Variables(ECG_OPC_UA_Var_W, s->Var_List_W, true);
  }
}

// Replaces the whole list with the grid rows, so a filled row below an empty Display Name is
// dropped.
void TFOPC_UA_Client_Access::Save_Variables(TExColumnGrid* g, TOPC_UA_Var_List& list, bool write) {
  list.clear();
  // An open cell editor's text is the cell's: the state compares it too.
  auto cell = [g](int c, int r) { return Shown_Cell_Text(g, c, r); };
  // Up to the first Display Name that is exactly empty: blanks count as a name.
  for (int r = 1; r <= kOPC_UA_Table_Rows && !cell(2, r).empty(); ++r) {
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = cell(1, r) == "Y";
    v->DispalyName = cell(2, r);
    v->SetNodeType(cell(3, r));
    v->SetNodeID(cell(4, r));
    v->SetVarType(cell(5, r));
    // A cell that is not a number gives index 0.
    v->nameSpaceIndex = uint16_t(StrToIntDef(cell(6, r), 0));
    if (write) {
      v->OnChange = cell(7, r);
      v->OnCMD = cell(8, r);
      v->OnTimer = cell(9, r);
    } else {
      // Read variables have no write triggers: all three are stored as "N". In write mode
      // VarArray, Start and Len keep the defaults of a new variable.
      v->OnChange = v->OnCMD = v->OnTimer = "N";
      v->VarArray = cell(7, r);
      v->Start = cell(8, r);
      v->Len = cell(9, r);
    }
    v->Time = cell(10, r);
    v->Position = cell(11, r);
    v->StartBit = cell(12, r);
    v->Swap = cell(13, r) == "Y";
    v->Swap_Word = cell(14, r) == "Y";
    v->Swap_All = cell(15, r) == "Y";
    v->Mnemonic = cell(16, r);
    list.push_back(std::move(v));
  }
}

// Returns the XML text the project file would hold. The server lists are left exactly as they
// were: the shown rows are swapped in only while writing.
std::string TFOPC_UA_Client_Access::Client_State() {
  // The variable table in use goes back into its server only when it is
  // left: its rows count in place of the server's list meanwhile.
  TOPC_UA_Var_List* stored = nullptr;
  TOPC_UA_Var_List shown;
  if (Var_Table_In_Use && Ind_Server >= 0 && size_t(Ind_Server) < OPC_UA_Server_List.size()) {
    const bool write = Var_Table_In_Use == ECG_OPC_UA_Var_W;
    TOPC_UA_Server& s = *OPC_UA_Server_List[size_t(Ind_Server)];
    stored = write ? &s.Var_List_W : &s.Var_List_R;
    Save_Variables(Var_Table_In_Use, shown, write);
    std::swap(*stored, shown);
  }
  plat::XmlDocument doc;
  Write_OPC_UA_Client(doc, OPC_UA_Server_List);
  // Puts the stored list back; the temporary rows, now in shown, are destroyed when the function
  // returns.
  if (stored) std::swap(*stored, shown);
  return doc.ToString();
}

// The range check makes this a no-op when no server was recorded or the recorded one was since
// deleted.
void TFOPC_UA_Client_Access::Save_Variable_in_Read() {
  if (Ind_Server >= 0 && size_t(Ind_Server) < OPC_UA_Server_List.size())
    Save_Variables(ECG_OPC_UA_Var_R, OPC_UA_Server_List[size_t(Ind_Server)]->Var_List_R, false);
}

void TFOPC_UA_Client_Access::Save_Variable_in_Write() {
  if (Ind_Server >= 0 && size_t(Ind_Server) < OPC_UA_Server_List.size())
    Save_Variables(ECG_OPC_UA_Var_W, OPC_UA_Server_List[size_t(Ind_Server)]->Var_List_W, true);
}

// Records which server's lists the table edits; -1 when no server row is selected, so leaving then
// stores nothing.
void TFOPC_UA_Client_Access::ECG_OPC_UA_Var_Enter(TObject* Sender) {
  // Coming from the other variable table: that one goes back into its server first.
  if (Var_Table_In_Use && Var_Table_In_Use != Sender) Leave_Var_Table();
  Var_Table_In_Use = dynamic_cast<TExColumnGrid*>(Sender);
  Ind_Server = Current_Server() ? ECG_OPC_UA_Server->Row() - 1 : -1;
}

// Saves into the server recorded on entry, not the one selected now, then clears the record so a
// second exit saves nothing.
void TFOPC_UA_Client_Access::ECG_OPC_UA_Var_Exit(TObject* Sender) {
  if (Ind_Server >= 0) {
    if (Sender == ECG_OPC_UA_Var_R) Save_Variable_in_Read();
    else if (Sender == ECG_OPC_UA_Var_W) Save_Variable_in_Write();
  }
  Ind_Server = -1;
}

// Var_Table_In_Use is cleared before the exit runs, so a further enter of another control does not
// save the same table twice.
void TFOPC_UA_Client_Access::Leave_Var_Table() {
  // The table's own cell editors take the focus too; the table is left only
  // when another control of the window takes it.
  if (!Var_Table_In_Use) return;
  TExColumnGrid* g = Var_Table_In_Use;
  Var_Table_In_Use = nullptr;
  ECG_OPC_UA_Var_Exit(g);
}

// Chosen by the visible tab, not by focus: the row buttons act on the table whose tab is showing.
TExColumnGrid* TFOPC_UA_Client_Access::ActiveTable() const {
  return PC_OPC_UA_Vars->ActivePage() == TS_OPC_UA_Var_Write ? ECG_OPC_UA_Var_W : ECG_OPC_UA_Var_R;
}

// Pressing a row button already left the table, which cleared Ind_Server; it is set again from the
// selected server row so the changed grid is stored, then cleared.
void TFOPC_UA_Client_Access::Store_After_Row_Change(TExColumnGrid* g) {
  Ind_Server = Current_Server() ? ECG_OPC_UA_Server->Row() - 1 : -1;
  if (g == ECG_OPC_UA_Var_R) Save_Variable_in_Read();
  else Save_Variable_in_Write();
  Ind_Server = -1;
}

// RealRow below 1 means the header or no row; the row number is appended to the confirmation text.
void TFOPC_UA_Client_Access::Btn_DelRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  const int r = g->RealRow();
  if (r < 1 || MessageDlg(Lang_Text(opcua_client_ids::Ask_Delete_Row) + std::to_string(r), mtConfirmation,
                          mbYesNo) != mrYes)
    return;
  Grid_Delete_Row(r, g);
  Store_After_Row_Change(g);
}

void TFOPC_UA_Client_Access::Btn_InsRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  if (g->RealRow() < 1) return;
  // The grid is stored only when the insert reports success.
  if (Grid_Insert_Row(g->RealRow(), g, true)) Store_After_Row_Change(g);
}

// The flags record which table the copied row came from.
void TFOPC_UA_Client_Access::Btn_CopyRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  if (g->RealRow() < 1) return;
  Grid_Copy_Row(g, g->RealRow());
  Do_Copy_Read = g == ECG_OPC_UA_Var_R;
  Do_Copy_Write = g == ECG_OPC_UA_Var_W;
}

void TFOPC_UA_Client_Access::Btn_PasteRowClick(TObject*) {
  TExColumnGrid* g = ActiveTable();
  if (g->RealRow() < 1) return;
  // Grid_Paste_Row gets true only when the last copy came from this same table, e.g. a read row
  // pasted into the write tab passes false.
  Grid_Paste_Row(g, g->RealRow(), g == ECG_OPC_UA_Var_R ? Do_Copy_Read : Do_Copy_Write);
  Store_After_Row_Change(g);
}

void TFOPC_UA_Client_Access::KeyPress(TObject* Sender, TKeyChar& Key) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_Enter_Next_Cell(g, Key);
}

void TFOPC_UA_Client_Access::DblClickCell(TObject* Sender, int ARow, int ACol) {
  if (auto* g = dynamic_cast<TExColumnGrid*>(Sender)) Grid_DblClick_AutoSize(g, ARow, ACol);
}

// A click on the row-number column selects that single whole row.
void TFOPC_UA_Client_Access::ClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  if (g && ACol == 0 && ARow >= 1) g->SelectRows(ARow, 1);
}

// The list is picked by sender, anything other than the server table or read table taking the
// write hints; when Rule_Title_Hint finds no hint the text is cleared.
void TFOPC_UA_Client_Access::GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) {
  const std::vector<std::string>* hints = Sender == ECG_OPC_UA_Server  ? &Hint_Server_List
                                          : Sender == ECG_OPC_UA_Var_R ? &Hint_Var_R_List
                                                                       : &Hint_Var_W_List;
  if (!Rule_Title_Hint(dynamic_cast<TExColumnGrid*>(Sender), ARow, ACol, *hints, hintstr)) hintstr.clear();
}

// The header row is ignored; a data row shows that server's variables.
void TFOPC_UA_Client_Access::ECG_OPC_UA_ServerClickCell(TObject*, int ARow, int) {
  if (ARow > 0) Show_OPC_UA_Var_List();
}

// Row -1 comes from a double click outside the cells; the header row goes to Modify_Server, which
// acts on the selected server.
void TFOPC_UA_Client_Access::ECG_OPC_UA_ServerDblClickCell(TObject*, int ARow, int) {
  if (ARow < 0) Add_Server();
  else Modify_Server();
}

void TFOPC_UA_Client_Access::Delete_Server_Var_OPC_UA() {
  while (!OPC_UA_Server_List.empty()) OPC_UA_Server_List.pop_back();
}

// Only Yes deletes; No and Cancel both leave the list as it is. The index comes from the same grid
// row that Current_Server checked.
void TFOPC_UA_Client_Access::Delete_Server() {
  const TOPC_UA_Server* s = Current_Server();
  if (!s ||
      MessageDlg(Lang_Text(opcua_client_ids::Ask_Delete_Server), mtConfirmation, mbYesNoCancel) != mrYes)
    return;
  OPC_UA_Server_List.erase(OPC_UA_Server_List.begin() + (ECG_OPC_UA_Server->Row() - 1));
  Show_OPC_UA_Server_List();
  Show_OPC_UA_Var_List();
}

void TFOPC_UA_Client_Access::Btn_Add_ServerClick(TObject*) { Add_Server(); }
void TFOPC_UA_Client_Access::Btn_Modify_ServerClick(TObject*) { Modify_Server(); }
void TFOPC_UA_Client_Access::Btn_Delete_ServerClick(TObject*) { Delete_Server(); }
void TFOPC_UA_Client_Access::Btn_Scan_ServerClick(TObject*) { Scan_Server(); }

namespace {

// The dialog's values into a server, unchanged; hidden fields are taken too.
void Take_Dialog(const TFOPC_UA_Add_Server& d, TOPC_UA_Server& s) {
  s.Enable = d.CB_OPC_UA_Server_Enable->Checked();
  s.ServerAddress = d.E_Server_Add->Caption();
  s.Authorization = OPC_UA_Auth_To_Text(TFOPC_UA_Add_Server::Selected_Item(d.CB_Auth));
  s.UserName = d.E_User->Caption();
  s.Password = d.E_Pass->Caption();
  s.Certificate = d.RE_Certificate->Caption();
  s.PrivateKey = d.RE_Priv_Key->Caption();
  s.SecurityType = OPC_UA_SecMode_To_Text(TFOPC_UA_Add_Server::Selected_Item(d.CB_Sec_Type));
  s.SecurityPolicy = OPC_UA_SecPolicy_To_Text(TFOPC_UA_Add_Server::Selected_Item(d.CB_Sec_Policy));
  s.Mnemonic = d.E_Mnemonic->Caption();
}

}  // namespace

// Works through the shared dialog and does nothing when it does not exist. A new server is
// appended only on OK, and the table is redrawn either way.
void TFOPC_UA_Client_Access::Add_Server() {
  TFOPC_UA_Add_Server* d = FOPC_UA_Add_Server;
  if (!d) return;
  d->FormType = 1;
  if (d->ShowModal() == mrOk) {
    auto s = std::make_unique<TOPC_UA_Server>();
    Take_Dialog(*d, *s);
    OPC_UA_Server_List.push_back(std::move(s));
  }
  Show_OPC_UA_Server_List();
}

// The dialog is filled from the selected server, the three combos through the text-to-index
// conversions, and the server is overwritten only on OK.
void TFOPC_UA_Client_Access::Modify_Server() {
  TFOPC_UA_Add_Server* d = FOPC_UA_Add_Server;
  if (TOPC_UA_Server* s = Current_Server(); s && d) {
    d->FormType = 2;
    d->CB_OPC_UA_Server_Enable->SetChecked(s->Enable);
    d->E_Server_Add->SetCaption(s->ServerAddress);
    d->E_User->SetCaption(s->UserName);
    d->E_Pass->SetCaption(s->Password);
    d->RE_Certificate->SetCaption(s->Certificate);
    d->RE_Priv_Key->SetCaption(s->PrivateKey);
    d->E_Mnemonic->SetCaption(s->Mnemonic);
    d->CB_Auth->SetItemIndex(OPC_UA_Text_To_Auth(s->Authorization));
    d->CB_Sec_Type->SetItemIndex(OPC_UA_Text_To_SecMode(s->SecurityType));
    d->CB_Sec_Policy->SetItemIndex(OPC_UA_Text_To_SecPolicy(s->SecurityPolicy));
    if (d->ShowModal() == mrOk) Take_Dialog(*d, *s);
  }
  Show_OPC_UA_Server_List();
}

int TFOPC_UA_Client_Access::GetLenVarType(const std::string& DT) const { return ::GetLenVarType(DT); }

// Both starts are 0 for the first server or when no server is selected. For a later server, the
// start is the highest Position plus type length in the server before it. E.g. variables at 10
// with length 4 and at 2 with length 2 give max(14, 4) = 14. A Position that is not a number
// counts as 0.
void TFOPC_UA_Client_Access::Start_Position(int& SP_Read, int& SP_Write) {
  SP_Read = SP_Write = 0;
  const int s = ECG_OPC_UA_Server->Row() - 1;
  if (s < 1) return;
  // Only the server just before counts: the end of its highest variable.
  const TOPC_UA_Server& before = *OPC_UA_Server_List[size_t(s - 1)];
  auto end = [this](const TOPC_UA_Var_List& list) {
    int top = 0;
    for (const auto& v : list) top = std::max(top, StrToIntDef(v->Position, 0) + GetLenVarType(v->VarType()));
    return top;
  };
  SP_Read = end(before.Var_List_R);
  SP_Write = end(before.Var_List_W);
}

// Works on the stored lists: pressing the button already stored the grid through Leave_Var_Table.
// Variables are packed one after another, e.g. start 14 with lengths 4 and 2 gives positions 14
// and 18, and 20 for the next.
void TFOPC_UA_Client_Access::Btn_AutoPositionClick(TObject*) {
  TOPC_UA_Server* s = Current_Server();
  if (!s || MessageDlg(Lang_Text(opcua_client_ids::Ask_Auto_Position), mtConfirmation, mbYesNo) != mrYes)
    return;
  int read = 0, write = 0;
  Start_Position(read, write);
  for (auto& v : s->Var_List_R) {
    v->Position = std::to_string(read);
    read += GetLenVarType(v->VarType());
  }
  for (auto& v : s->Var_List_W) {
    v->Position = std::to_string(write);
    write += GetLenVarType(v->VarType());
  }
  Show_OPC_UA_Var_List();
}

// Stops at the first failing rule, shows its message with 1-based server and variable numbers, and
// returns false. Text that is not a number reads as -1, so it fails the same checks as a negative
// number.
bool TFOPC_UA_Client_Access::Check_Variable(const TOPC_UA_Variable& v, int server, int index, bool write) {
  auto fail = [&](int text, bool withLimit = false) {
    MessageDlg(withLimit ? Lang_Text_Numbers(text, {server, index, kLastPosition})
                         : Lang_Text_Numbers(text, {server, index}),
               mtError, mbOK);
    return false;
  };
  auto number = [](const std::string& s) { return StrToIntDef(s, -1); };
  const std::string type = Trim(UpperCase(v.VarType()));
  const bool text = type == "STRING" || type == "BYTESTRING";
  if (!write) {
    if (Trim(v.VarArray).empty()) return fail(opcua_client_ids::Msg_VarArray_Empty);
    // "Array" is matched without regard to case and spaces, and cannot be used with string types;
    // Start and Len must be 0 or more.
    if (Trim(UpperCase(v.VarArray)) == "ARRAY") {
      if (text) return fail(opcua_client_ids::Msg_Array_String);
      if (number(v.Start) < 0) return fail(opcua_client_ids::Msg_Array_Start);
      if (number(v.Len) < 0) return fail(opcua_client_ids::Msg_Array_Length);
    } else if (text) {
      if (number(v.Start) < 0) return fail(opcua_client_ids::Msg_String_Start);
      if (number(v.Len) < 0) return fail(opcua_client_ids::Msg_String_Length);
    }
  }
  // Read variables always need a cycle time of at least 1; write variables need one only when
  // OnTimer is exactly "Y".
  if (!write || v.OnTimer == "Y") {
    if (Trim(v.Time).empty())
      return fail(write ? opcua_client_ids::Msg_Write_Time_Empty : opcua_client_ids::Msg_Read_Time_Empty);
    if (number(v.Time) < 1)
      return fail(write ? opcua_client_ids::Msg_Write_Time : opcua_client_ids::Msg_Read_Time);
  }
  if (Trim(v.Position).empty())
    return fail(write ? opcua_client_ids::Msg_Write_Position_Empty
                      : opcua_client_ids::Msg_Read_Position_Empty);
  // Position must lie in 0 to kLastPosition; that message also gets the limit as a third number.
  if (const int p = number(v.Position); p < 0 || p > kLastPosition)
    return fail(write ? opcua_client_ids::Msg_Write_Position : opcua_client_ids::Msg_Read_Position, true);
  if (Trim(v.StartBit).empty())
    return fail(write ? opcua_client_ids::Msg_Write_StartBit_Empty
                      : opcua_client_ids::Msg_Read_StartBit_Empty);
  if (const int b = number(v.StartBit); b < 0 || b > 7)
    return fail(write ? opcua_client_ids::Msg_Write_StartBit : opcua_client_ids::Msg_Read_StartBit);
  return true;
}

// Returns the message for the first value that holds a control character, or "" when there is
// none. Server column 0, the row number, is skipped; variable entry k is titled by grid column k +
// 1.
std::string TFOPC_UA_Client_Access::Control_Char_Refusal() const {
  // Every value the file stores is one line but the PEM texts; disabled
  // servers and variables are stored too.
  for (size_t s = 0; s < OPC_UA_Server_List.size(); ++s) {
    const TOPC_UA_Server& server = *OPC_UA_Server_List[s];
    const auto cells = Server_Cells(server, s);
    for (int c = 1; c < int(cells.size()); ++c)
      if (c != kCertificateColumn && c != kPrivateKeyColumn && HoldsControlChar(cells[size_t(c)]))
        return Lang_Text_Numbers(opcua_client_ids::Msg_Server_Row, {int(s) + 1}) +
               Control_Char_Text(Column_Title(*ECG_OPC_UA_Server, c));
    for (int write = 0; write < 2; ++write) {
      const TOPC_UA_Var_List& list = write ? server.Var_List_W : server.Var_List_R;
      for (size_t i = 0; i < list.size(); ++i) {
        const auto vars = Variable_Cells(*list[i], write != 0);
        for (size_t k = 0; k < vars.size(); ++k)
          if (HoldsControlChar(vars[k]))
            return Lang_Text_Numbers(write ? opcua_client_ids::Msg_Write_Row : opcua_client_ids::Msg_Read_Row,
                                     {int(s) + 1, int(i) + 1}) +
                   Control_Char_Text(Column_Title(write ? *ECG_OPC_UA_Var_W : *ECG_OPC_UA_Var_R, int(k) + 1));
      }
    }
  }
  return "";
}

// The control-character check covers every server and variable; the value checks cover only
// enabled variables, read list before write list of each server.
bool TFOPC_UA_Client_Access::Controllo_Dati() {
  if (const std::string refusal = Control_Char_Refusal(); !refusal.empty()) {
    MessageDlg(refusal, mtError, mbOK);
    return false;
  }
  for (size_t s = 0; s < OPC_UA_Server_List.size(); ++s) {
    const TOPC_UA_Server& server = *OPC_UA_Server_List[s];
    for (int write = 0; write < 2; ++write) {
      const TOPC_UA_Var_List& list = write ? server.Var_List_W : server.Var_List_R;
      for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Enable && !Check_Variable(*list[i], int(s) + 1, int(i) + 1, write != 0)) return false;
    }
  }
  return true;
}

// Load_Incomplete is cleared and OK returned only after the file was saved; a refused replace or a
// failed save keeps the window open.
void TFOPC_UA_Client_Access::Btn_OKClick(TObject*) {
  if (!Controllo_Dati()) return;
  if (Load_Incomplete && !Ask_Replace_Unread_File(App_State.Project_File_Paths[kFile_OPC_UA_Client])) return;
  Write_OPC_UA_Client(XML1, OPC_UA_Server_List);
  std::string error;
  if (!ErrorUnless(XML1.SaveFile(App_State.Project_File_Paths[kFile_OPC_UA_Client], error), error)) return;
  Load_Incomplete = false;
  SetModalResult(mrOk);
}

// The scan dialog's server record takes C string pointers, so the texts are copied into the
// Scan_Texts member, which stays alive for as long as the dialog runs.
void TFOPC_UA_Client_Access::Scan_Server() {
  TOPC_UA_Server* s = Current_Server();
  if (!s) {
    MessageDlg(Lang_Text(opcua_client_ids::Msg_Select_Server), mtError, mbOK);
    return;
  }
  TFOPC_UA_Scan_Server* w = FOPC_UA_Scan_Server;
  if (!w) return;
  Scan_Texts = {s->ServerAddress, s->UserName, s->Password, s->Certificate, s->PrivateKey};
  opcua_server_to_discover& d = w->Server;
  d.server_address = Scan_Texts[0].c_str();
  d.username = Scan_Texts[1].c_str();
  d.password = Scan_Texts[2].c_str();
  d.cert = Scan_Texts[3].c_str();
  d.priv_key = Scan_Texts[4].c_str();
  d.user_pass_auth_flag = OPC_UA_Text_To_Auth(s->Authorization);
  d.security_type = OPC_UA_Text_To_SecMode(s->SecurityType);
  d.security_policy = OPC_UA_Text_To_SecPolicy(s->SecurityPolicy);
  if (w->ShowModal() != mrOk) return;
  if (!w->List_Var.empty()) {
    // For each list in turn: an empty one is filled without a question; otherwise Yes appends, No
    // clears it first, and any other answer leaves that list alone.
    const std::pair<TOPC_UA_Var_List*, int> lists[] = {{&s->Var_List_R, opcua_client_ids::Ask_Append_Read},
                                                       {&s->Var_List_W, opcua_client_ids::Ask_Append_Write}};
    for (const auto& [list, question] : lists) {
      const bool read = list == &s->Var_List_R;
      if (!list->empty()) {
        const int answer = MessageDlg(Lang_Text(question), mtConfirmation, mbYesNoCancel);
        if (answer != mrYes && answer != mrNo) continue;
        if (answer == mrNo) list->clear();
      }
      if (read) Add_Variables_In_Read();
      else Add_Variables_In_Write();
    }
  }
  Show_OPC_UA_Var_List();
}

// Scanned variable i is row i + 1 of the scan table; only rows marked "Y" in tickColumn are taken.
// Once the list holds kOPC_UA_Table_Rows entries a warning is shown and the remaining marked rows
// are not added.
void TFOPC_UA_Client_Access::Add_Variables(int tickColumn, TOPC_UA_Var_List& list) {
  const TFOPC_UA_Scan_Server* w = FOPC_UA_Scan_Server;
  if (!w) return;
  const TExColumnGrid* g = w->ECG_OPC_UA_Scan_Var;
  for (size_t i = 0; i < w->List_Var.size() && int(i) + 1 < g->RowCount(); ++i) {
    if (g->Cells(tickColumn, int(i) + 1) != "Y") continue;
    if (list.size() >= size_t(kOPC_UA_Table_Rows)) {
      // The table shows no more: say so rather than drop them unseen.
      MessageDlg(
          Lang_Text_Numbers(opcua_client_ids::Msg_Table_Full, {kOPC_UA_Table_Rows, kOPC_UA_Table_Rows}),
          mtWarning, mbOK);
      return;
    }
    const TScan_Variable& b = w->List_Var[i];
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = true;
    v->nameSpaceIndex = b.Record.nameSpaceIndex;
    v->DispalyName = b.DisplayName;
    // Only the node identity, name and data type come from the scan; every other field keeps the
    // default of a new variable.
    v->identifierType = b.Record.identifierType;
    v->numeric = b.Record.numeric;
    v->stringname = b.StringName;
    v->guide1 = b.Record.guide1;
    v->guide2 = b.Record.guide2;
    v->guide3 = b.Record.guide3;
    std::copy(std::begin(b.Record.guide4), std::end(b.Record.guide4), v->guide4.begin());
    v->byteString = b.ByteString;
    v->dataType = b.Record.dataType;
    list.push_back(std::move(v));
  }
}

void TFOPC_UA_Client_Access::Add_Variables_In_Read() {
  // Read variables are the rows ticked in column 1 of the scan table.
  if (TOPC_UA_Server* s = Current_Server()) Add_Variables(1, s->Var_List_R);
}

void TFOPC_UA_Client_Access::Add_Variables_In_Write() {
  // Write variables are the rows ticked in column 2 of the scan table.
  if (TOPC_UA_Server* s = Current_Server()) Add_Variables(2, s->Var_List_W);
}
