/*
 * Edits the variables the gateway offers as an OPC UA server. It describes one 250-row,
 * eight-column table bound to XML attributes and hands it to the base editor's Build, which does
 * the reading, showing and saving. Choosing a type runs VarSetLength, which fills in the type's
 * length and locks it for fixed-size types. Reading and pasting run the same rule but keep the
 * stored length. OK first checks each used row's position, then runs the base check and the base
 * OK.
 */
#include "editors/iec_opcua_snmp/opcua_server_window.h"

#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace opcua_server_ids = txt::opcua_server;

TFOPC_UA_Server_Access* FOPC_UA_Server_Access = nullptr;

namespace {

// At most 250 variable rows. Valid data-array positions are 0 through kPositions-1, that is
// 0..1999.
constexpr int kRows = 250;
constexpr int kPositions = 2000;

TEditorColumn Column(int title, const char* attr, int width, TColor color, TEditorType editor = edNormal) {
  // The hints stay in the window's own list: no column shows one.
  return Editor_Column(title, -1, attr, width, color, editor, "");
}

}  // namespace

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FOPC_UA_Server_Access = this;
  // The Type column's choices. VarSetLength matches them by exact text, so a name changed here
  // must also change in its length table.
  VarType = {"Boolean", "Signed Byte", "Byte",  "Int16",  "UInt16", "Int32",     "UInt32",
             "Int64",   "UInt64",      "Float", "Double", "String", "ByteString"};
  RWType = {"Read Only", "Read/Write"};
  TEditorTable t;
  t.grid = "ESG";
  t.section = "OPC_UA_Server_Variables";
  t.sectionRequired = true;
  t.rows = kRows;
  t.keyColumn = osType;
  t.enableColumn = -1;  // the check below reads the boxes itself
  t.routines = TRowRoutines::Check;
  TEditorColumn enable = Column(opcua_server_ids::Headers + 1, "Enable", 50, TColor(11589887), edNormal);
  enable.checkBox = true;
  enable.look.centred = true;
  enable.showDefault = "Y";  // ticked by every show
  enable.missing = "Y";
  TEditorColumn type = Column(opcua_server_ids::Headers + 2, "Type", 120, TColor(16710368), edComboList);
  type.look.items = VarType;
  TEditorColumn access = Column(opcua_server_ids::Header_RW, "ReadWrite", 100, TColor(16045820), edComboList);
  access.look.items = RWType;
  // The order must match TOpcUaServerCol, because the code reads and writes cells by those enum
  // values as column indices.
  t.columns = {Column(opcua_server_ids::Headers, nullptr, 40, clWindow),
               enable,
               type,
               Column(opcua_server_ids::Headers + 3, "Position", 100, TColor(11075496)),
               Column(opcua_server_ids::Headers + 4, "Length", 100, TColor(11075496)),
               Column(opcua_server_ids::Headers + 5, "Name", 280, TColor(16045820)),
               access,
               Column(opcua_server_ids::Headers + 6, "Mnemonic", 280, TColor(16777215))};
  // The stored length and access replace what the type's length rule put in;
  // the rule still decides whether the length can be changed.
  t.afterRead = [this](plat::XmlNode, TExColumnGrid& g, int r) {
    // Keeps the values read from the file. The type rule then sets the lock, and the values are
    // put back. For example, a stored String with length 32 gets 10 from the rule and gets 32
    // back, still editable; a stored Byte of length 3 keeps 3 but is locked.
    const std::string length = g.Cells(osLength, r), access = g.Cells(osReadWrite, r);
    VarSetLength(g.Cells(osType, r), osType, r);
    g.SetCells(osLength, r, length);
    g.SetCells(osReadWrite, r, access);
  };

  TEditorDef def;
  def.name = "FOPC_UA_Server_Access";
  def.clientWidth = 1200;
  def.clientHeight = 337;
  def.textBlock = opcua_server_ids::Caption;
  def.buttonHints = opcua_server_ids::Button_Hints;
  def.errorRow = opcua_server_ids::Msg_Error_Row;
  def.deleteQuestion = opcua_server_ids::Ask_Delete_Row;
  def.projectFile = kFile_OPC_UA_Server;
  def.root = "OPC_UA_Server";
  def.focusAtShow = false;
  def.tables.push_back(std::move(t));
  Build(std::move(def));
  DeferControls([this] {
    // The definition holds just one table, so Table(0) is ESG.
    ESG = Table(0);
    // Every combo change comes here; only the Type column acts on it.
    ESG->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& text) {
      ESGComboChange(s, c, r, i, text);
    };
    // The table has no key-press, double-click or hint handling of its own.
    ESG->OnKeyPress = nullptr;
    ESG->OnGridHint = nullptr;
    Bind_Cell_Clicks(ESG, nullptr, nullptr);
  });
}

TFOPC_UA_Server_Access::~TFOPC_UA_Server_Access() {
  if (FOPC_UA_Server_Access == this) FOPC_UA_Server_Access = nullptr;
}

void TFOPC_UA_Server_Access::Set_Lang() {
  // The base sets the shared texts first; then the seven hints are loaded, with the access and
  // mnemonic hints last.
  TTableEditorWindow::Set_Lang();
  Hint = {Lang_Text(opcua_server_ids::Hints),        Lang_Text(opcua_server_ids::Hints + 1),
          Lang_Text(opcua_server_ids::Hints + 2),    Lang_Text(opcua_server_ids::Hints + 3),
          Lang_Text(opcua_server_ids::Hints + 4),    Lang_Text(opcua_server_ids::Hint_RW),
          Lang_Text(opcua_server_ids::Hint_Mnemonic)};
}

void TFOPC_UA_Server_Access::VarSetLength(const std::string& ASelection, int, int ARow) {
  struct TTypeLength {
    const char* type;
    const char* length;
    bool fixed;
  };
  static const TTypeLength kLengths[] = {
      {"Boolean", "1", true},     {"Signed Byte", "1", true}, {"Byte", "1", true},   {"Int16", "2", true},
      {"UInt16", "2", true},      {"Int32", "4", true},       {"UInt32", "4", true}, {"Float", "4", true},
      {"Int64", "8", true},       {"UInt64", "8", true},      {"Double", "8", true}, {"String", "10", false},
      {"ByteString", "10", false}};
  // An unknown or empty type matches no entry, so the length and its lock stay as they were.
  // "Int32" puts "4" and locks it; "String" puts "10" and leaves it editable.
  for (const TTypeLength& t : kLengths) {
    if (ASelection != t.type) continue;
    ESG->SetCells(osLength, ARow, t.length);
    ESG->SetReadOnly(osLength, ARow, t.fixed);
    break;
  }
  // Only an empty access is filled, so a chosen "Read Only" survives any change of type.
  if (ESG->Cells(osReadWrite, ARow).empty()) ESG->SetCells(osReadWrite, ARow, "Read/Write");
}

void TFOPC_UA_Server_Access::ESGComboChange(TObject*, int ACol, int ARow, int,
                                            const std::string& ASelection) {
  if (ACol == osType) VarSetLength(ASelection, ACol, ARow);
}

bool TFOPC_UA_Server_Access::Controllo_dati() {
  // Every row is visited: an empty type does not end the check.
  for (int r = 1; r <= kRows && r < ESG->RowCount(); ++r) {
    bool ticked = false;
    ESG->GetCheckBoxState(osEnable, r, ticked);
    // A row with a blank (trimmed) type or an unticked box is not checked.
    if (Trim(ESG->Cells(osType, r)).empty() || !ticked) continue;
    // Text that is not a number becomes -1 and fails as a negative position does. For example,
    // "2000" in row 3 stops the check with a message naming row 3 and 1999.
    const int position = StrToIntDef(ESG->Cells(osPosition, r), -1);
    if (position < 0 || position >= kPositions) {
      // The message names the largest position, not the count of positions.
      MessageDlg(Lang_Text_Numbers(opcua_server_ids::Msg_Position, {r, kPositions - 1}), mtError, mbOK);
      return false;
    }
  }
  // The rows the file keeps: each value of one line.
  return TTableEditorWindow::Controllo_dati();
}

void TFOPC_UA_Server_Access::Btn_OKClick(TObject* Sender) {
  // The base OK runs only when both this check and the base check pass.
  if (Controllo_dati()) TTableEditorWindow::Btn_OKClick(Sender);
}

void TFOPC_UA_Server_Access::Btn_DelRowClick(TObject*) {
  const int r = ESG->RealRow();
  // RealRow below 1 means no data row is selected; the question names the row number.
  if (r >= 1 &&
      MessageDlg(Lang_Text_Numbers(opcua_server_ids::Ask_Delete_Row, {r}), mtConfirmation, mbYesNo) == mrYes)
    Grid_Delete_Row_Check(r, ESG, true);
}

void TFOPC_UA_Server_Access::Btn_PasteRowClick(TObject* Sender) {
  TTableEditorWindow::Btn_PasteRowClick(Sender);
  const int r = ESG->RealRow();
  // Without a real row there is no pasted row to fix. A pasted access stays, since VarSetLength
  // fills the access only when it is empty.
  if (r < 1) return;
  // The pasted length stays; the type decides whether it can be changed.
  const std::string length = ESG->Cells(osLength, r);
  VarSetLength(ESG->Cells(osType, r), osType, r);
  ESG->SetCells(osLength, r, length);
}
