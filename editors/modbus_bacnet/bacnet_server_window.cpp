/*
 * Defines the BACnet server editor window with two tables, "in Read" and "in Write", and hands
 * their descriptions to TTableEditorWindow::Build. Server_Table describes each table's columns,
 * and Server_Rules supplies the row checks that validation runs. Show_Values fills the Position
 * lists, reads the BACnet_Desc_Chars_Limit flag from the ParGen project file and sizes both
 * tables. Controllo_dati adds a count check over both tables after the base checks. The rules read
 * NByte_IN and NByte_OUT through callbacks when they run, and Controllo_dati reads the Desc_Lenght
 * flag set by Show_Values, so both see the values from the last Show_Values.
 */
#include "editors/modbus_bacnet/bacnet_server_window.h"

#include <iterator>

#include "controls/grid/column_grid.h"
#include "editors/modbus_bacnet/bacnet_unit_picker.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace bacnet_server_ids = txt::bacnet_server;

// Set by the constructor; the destructor clears it only while it still points at the instance
// being destroyed.
TFBACnetSlaveSetAccess* FBACnetSlaveSetAccess = nullptr;

namespace {

// Row count of each table, and the limit on objects over both tables, when long object names are
// off.
constexpr int kRows = 2000;
// Used instead of kRows when Desc_Lenght is set, both for the table rows and for the
// Controllo_dati limit.
constexpr int kRowsLongNames = 1000;
// Positions 0..1499 offered in the Position lists; Show_Values also copies this into NByte_IN and
// NByte_OUT.
constexpr int kPositions = 1500;

// The allowed Length of a Data Type and the text that reports it.
struct TLengthRule {
  // lo and hi bound the Length inclusively; text is the message id shown when the Length falls
  // outside them.
  const char* type;
  int lo, hi, text;
};

// Types missing here, such as the binary ones or Integer Value, get no range check on Length; for
// example, a Large Analog Value of Length 9 fails with Msg_Read_Large_Analog.
const TLengthRule kReadLengths[] = {
    {"Analog Input", 1, 4, bacnet_server_ids::Msg_Read_Analog_Input},
    {"Positive Integer Value", 1, 4, bacnet_server_ids::Msg_Read_Positive_Integer},
    {"Large Analog Value", 1, 8, bacnet_server_ids::Msg_Read_Large_Analog},
    {"Analog Value", 1, 4, bacnet_server_ids::Msg_Read_Analog_Value},
    {"Multi State Input", 1, 4, bacnet_server_ids::Msg_Read_Multi_State_Input},
    {"Multi State Value", 1, 4, bacnet_server_ids::Msg_Read_Multi_State_Value},
    {"Life Safety Point", 1, 2, bacnet_server_ids::Msg_Read_Life_Safety_Point},
    {"Life Safety Zone", 1, 2, bacnet_server_ids::Msg_Read_Life_Safety_Zone},
    {"Access Door", 1, 1, bacnet_server_ids::Msg_Read_Access_Door},
    {"Accumulator", 1, 4, bacnet_server_ids::Msg_Read_Accumulator},
};

// Same scheme for the write table; Access Door allows only Length 1.
const TLengthRule kWriteLengths[] = {
    {"Analog Out", 1, 4, bacnet_server_ids::Msg_Write_Analog_Out},
    {"Analog Value", 1, 4, bacnet_server_ids::Msg_Write_Analog_Value},
    {"Positive Integer Value", 1, 4, bacnet_server_ids::Msg_Write_Positive_Integer},
    {"Large Analog Value", 1, 8, bacnet_server_ids::Msg_Write_Large_Analog},
    {"Integer Value", 1, 4, bacnet_server_ids::Msg_Write_Integer_Value},
    {"Multi State Output", 1, 4, bacnet_server_ids::Msg_Write_Multi_State_Output},
    {"Multi State Value", 1, 4, bacnet_server_ids::Msg_Write_Multi_State_Value},
    {"Access Door", 1, 1, bacnet_server_ids::Msg_Write_Access_Door},
};

// Message ids for each check, plus the two type names that are addressed by Bit instead of Length.
struct TServerTexts {
  int engUnit, position, bit, tooMany, mnemonic;
  const char* binary1;  // the two binary types of the table
  const char* binary2;
};

// The rules of one table's rows, in their order; `limit` is the number of
// data-array positions (NByte_IN or NByte_OUT).
std::vector<TRowRule> Server_Rules(TServerTexts texts, const TLengthRule* lengths, size_t count,
                                   std::function<int()> limit) {
  // Position must lie in 0..limit()-1; with limit 1500, 1500 fails and the message ends with
  // "1499".
  auto position = [texts, limit](const TRowCells& row, std::string& message) {
    const int64_t p = row.Number(bsPosition), top = limit() - 1;
    if (p >= 0 && p <= top) return true;
    message = Lang_Text(texts.position) + std::to_string(top);
    return false;
  };
  // Binary types need a Bit and occupy only their position. Other types span Length positions, and
  // a Length that is not a number counts as 0. A listed type must also respect its own range.
  // Example: position 1498 with Length 4 ends at 1501, which is not below 1500, so the
  // texts.tooMany message is reported.
  auto span = [texts, lengths, count, limit](const TRowCells& row, std::string& message) {
    const std::string type = row.Text(bsDataType);
    const int64_t p = row.Number(bsPosition);
    int64_t end = p;
    if (type == texts.binary1 || type == texts.binary2) {
      if (row.Text(bsBit).empty()) {
        message = Lang_Text(texts.bit);
        return false;
      }
    } else {
      const int64_t length = StrToIntDef(row.Text(bsLength), 0);
      for (size_t i = 0; i < count; ++i) {
        if (type != lengths[i].type) continue;
        if (length < lengths[i].lo || length > lengths[i].hi) {
          message = Lang_Text(lengths[i].text);
          return false;
        }
      }
      end = p + length - 1;
    }
    if (end < limit()) return true;
    message = Lang_Text(texts.tooMany);
    return false;
  };
  // The mnemonic names the object in the EDE file, whose separator is ";".
  auto mnemonic = [texts](const TRowCells& row, std::string& message) {
    // Passes when there is no ';'; otherwise Rule_Fails reports texts.mnemonic through message.
    return row.Text(bsMnemonic).find(';') == std::string::npos || Rule_Fails(texts.mnemonic, message);
  };
  // Eng. Unit must be 0..65535; the remaining three lambdas follow in this order.
  return {Range_Rule(bsEngUnit, 0, 65535, texts.engUnit), position, span, mnemonic};
}

// Builds one table's definition: each header text id is headers plus the column's enum value, and
// Data Type is the key column. There is no enable column (-1). The rows start at kRows until
// Show_Values resizes them.
TEditorTable Server_Table(const char* grid, const char* sheet, int sheetCaption, const char* section,
                          int headers, std::vector<std::string> types) {
  TEditorTable t;
  t.grid = grid;
  t.sheet = sheet;
  t.sheetCaption = sheetCaption;
  t.section = section;
  t.rows = kRows;
  t.keyColumn = bsDataType;
  t.enableColumn = -1;
  t.insertWithEnable = false;
  auto column = [headers](int col, const char* attr, int width, TColor color, TEditorType editor = edNormal,
                          const char* missing = nullptr) {
    return Editor_Column(headers + col, -1, attr, width, color, editor, missing);
  };
  // Listed in enum order, so indexing t.columns by a TBACnetServerCol value below reaches the
  // matching column.
  t.columns = {column(bsNumber, nullptr, 40, clWindow),
               column(bsDataType, "Data_Type", 170, TColor(16710368), edComboList),
               column(bsEngUnit, "Eng_Unit", 70, TColor(16710368)),
               column(bsPosition, "Position", 70, TColor(16045820), edComboList),
               column(bsBit, "Bit", 60, TColor(16045820), edComboList),
               column(bsLength, "Length", 60, TColor(11075496)),
               column(bsSwap, "Swap", 50, TColor(11075496), edDataCheckBox, "N"),
               column(bsMnemonic, "Mnemonic", 200, clWindow)};
  t.columns[bsDataType].look.items = std::move(types);
  // A Bit is one of the eight bits 0..7 of a position.
  t.columns[bsBit].look.items = {"0", "1", "2", "3", "4", "5", "6", "7"};
  return t;
}

// The rows up to the first empty Data Type.
int Object_Count(const TExColumnGrid& g) {
  // Row 0 is the title row, so counting starts at row 1 and stops at the first blank Data Type or
  // the grid's end; rows filled after a gap are not counted.
  int n = 0;
  while (n + 1 < g.RowCount() && !Trim(g.Cells(bsDataType, n + 1)).empty()) ++n;
  return n;
}

}  // namespace

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FBACnetSlaveSetAccess = this;
  TEditorTable r =
      Server_Table("ECG_BACnet_in_Read", "TS_BACnet_in_Read", bacnet_server_ids::TS_BACnet_in_Read,
                   "BACnet_in_Read", bacnet_server_ids::Read_Headers,
                   {"Analog Input", "Analog Value", "Binary Input", "Binary Value", "Positive Integer Value",
                    "Large Analog Value", "Integer Value", "Multi State Input", "Multi State Value",
                    "Life Safety Point", "Life Safety Zone", "Access Door", "Accumulator"});
  // The limit callback reads NByte_IN each time a rule runs, so the value set later by Show_Values
  // applies.
  r.rules = Server_Rules({bacnet_server_ids::Msg_Read_Eng_Unit, bacnet_server_ids::Msg_Read_Position,
                          bacnet_server_ids::Msg_Read_Bit, bacnet_server_ids::Msg_Read_Too_Many_Bytes,
                          bacnet_server_ids::Msg_Read_Mnemonic, "Binary Input", "Binary Value"},
                         kReadLengths, std::size(kReadLengths), [this] { return NByte_IN; });
  // The write table offers its own type list and is checked against NByte_OUT.
  TEditorTable w = Server_Table(
      "ECG_BACnet_in_Write", "TS_BACnet_in_Write", bacnet_server_ids::TS_BACnet_in_Write, "BACnet_in_Write",
      bacnet_server_ids::Write_Headers,
      {"Analog Out", "Analog Value", "Binary Out", "Binary Value", "Positive Integer Value",
       "Large Analog Value", "Integer Value", "Multi State Output", "Multi State Value", "Access Door"});
  w.rules = Server_Rules({bacnet_server_ids::Msg_Write_Eng_Unit, bacnet_server_ids::Msg_Write_Position,
                          bacnet_server_ids::Msg_Write_Bit, bacnet_server_ids::Msg_Write_Too_Many_Bytes,
                          bacnet_server_ids::Msg_Write_Mnemonic, "Binary Out", "Binary Value"},
                         kWriteLengths, std::size(kWriteLengths), [this] { return NByte_OUT; });

  TEditorDef def;
  def.name = "FBACnetSlaveSetAccess";
  def.clientWidth = 764;
  def.clientHeight = 337;
  def.textBlock = bacnet_server_ids::Caption;
  def.buttonHints = bacnet_server_ids::Button_Hints;
  def.errorRow = bacnet_server_ids::Msg_Error_Row;
  def.deleteQuestion = bacnet_server_ids::Ask_Delete_Row;
  def.projectFile = kFile_BACnet_Slave_SetAccess;
  def.root = "BACnet_to_Modbus";
  def.version = "1.000";
  def.focusAtShow = false;
  def.tables.push_back(std::move(r));
  def.tables.push_back(std::move(w));
  // Tables become index 0 (read) and 1 (write) in push order, which the Table and Sheet lookups
  // below rely on.
  Build(std::move(def));
  Select_Row_On_Click = true;
  OnCreate = [this](TObject* s) { FormCreate(s); };
  // Binds the form parts to the built grids and sheets; only the write table gets the combo
  // handler that proposes a Length.
  DeferControls([this] {
    ECG_BACnet_in_Read = Table(0);
    ECG_BACnet_in_Write = Table(1);
    TS_BACnet_in_Read = Sheet(0);
    TS_BACnet_in_Write = Sheet(1);
    ECG_BACnet_in_Write->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& sel) {
      ECG_BACnet_in_WriteComboChange(s, c, r, i, sel);
    };
  });
}

TFBACnetSlaveSetAccess::~TFBACnetSlaveSetAccess() {
  if (FBACnetSlaveSetAccess == this) FBACnetSlaveSetAccess = nullptr;
}

// Swap is hidden in both tables before the base FormCreate runs.
void TFBACnetSlaveSetAccess::FormCreate(TObject* Sender) {
  DeferControls([this] {
    ECG_BACnet_in_Read->HideColumn(bsSwap);
    ECG_BACnet_in_Write->HideColumn(bsSwap);
  });
  TTableEditorWindow::FormCreate(Sender);
}

// Activating the write page and then the read page leaves the read page showing with both tabs
// visible.
void TFBACnetSlaveSetAccess::Show_Values() {
  TS_BACnet_in_Read->SetTabVisible(true);
  TS_BACnet_in_Write->SetTabVisible(true);
  PageControl1->SetActivePage(TS_BACnet_in_Write);
  PageControl1->SetActivePage(TS_BACnet_in_Read);
  NByte_IN = kPositions;
  NByte_OUT = kPositions;
  std::vector<std::string> positions;
  for (int i = 0; i < kPositions; ++i) positions.push_back(std::to_string(i));
  ECG_BACnet_in_Read->Columns()[bsPosition]->ComboItems = positions;
  ECG_BACnet_in_Write->Columns()[bsPosition]->ComboItems = positions;

  // The flag starts false and turns true only when the ParGen file exists, loads, and its root's
  // BACnet_Desc_Chars_Limit child reads exactly "1".
  Desc_Lenght = false;
  const std::string parGen = App_State.Project_File_Paths[kFile_ParGen];
  if (!parGen.empty() && plat::FileExists(parGen)) {
    plat::XmlDocument doc;
    std::string error;
    if (doc.LoadFile(parGen, error, plat::read_limit::ParGen))
      Desc_Lenght = plat::ChildText(doc.Root(), "BACnet_Desc_Chars_Limit") == "1";
  }
  // Both tables get the same row count: 1000 with long names, else 2000.
  const int rows = Desc_Lenght ? kRowsLongNames : kRows;
  Set_Table_Rows(0, rows);
  Set_Table_Rows(1, rows);
}

// Only column-grid senders are handled; a data cell in Eng. Unit (row 1 or below) opens the unit
// picker, and every double click ends with the auto-size call.
void TFBACnetSlaveSetAccess::DblClickCell(TObject* Sender, int ARow, int ACol) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  if (!g) return;
  if (g->RealColIndex(ACol) == bsEngUnit && ARow >= 1) {
    // The cell's own editor, which the double-click opened, closes first so
    // that it cannot write its text over the picked unit later.
    g->HideInplaceEdit();
    // The picker is made once and reused; its constructor sets FBACnet_Eng_Unit.
    if (!FBACnet_Eng_Unit) (new TFBACnet_Eng_Unit(this))->DoCreate();
    const std::string cell = g->Cells(bsEngUnit, ARow);
    FBACnet_Eng_Unit->E_Selected_EU->SetText(cell);
    // A cell that is not a number becomes -1, so the label shows "-> unknown".
    FBACnet_Eng_Unit->Label5->SetCaption("-> " + FBACnet_Eng_Unit->Desc_Unit(StrToIntDef(cell, -1)));
    // The cell changes only on OK; Cancel leaves it untouched.
    if (FBACnet_Eng_Unit->ShowModal() == mrOk)
      g->SetCells(bsEngUnit, ARow, FBACnet_Eng_Unit->E_Selected_EU->Text());
  }
  Grid_DblClick_AutoSize(g, ARow, ACol);
}

void TFBACnetSlaveSetAccess::ECG_BACnet_in_WriteComboChange(TObject*, int ACol, int ARow, int,
                                                            const std::string& ASelection) {
  // Reacts only to Data Type changes in data rows; the comparison ignores letter case.
  if (ACol != bsDataType || ARow < 1) return;
  const std::string type = UpperCase(ASelection);
  const char* length = nullptr;
  if (type == "ANALOG OUT" || type == "ANALOG VALUE" || type == "POSITIVE INTEGER VALUE" ||
      type == "INTEGER VALUE" || type == "MULTI STATE OUTPUT" || type == "MULTI STATE VALUE")
    length = "4";
  else if (type == "LARGE ANALOG VALUE") length = "8";
  else if (type == "BINARY OUT" || type == "BINARY VALUE" || type == "ACCESS DOOR" || type == "OCTET STRING")
    length = "1";
  // A type that matches none of the names leaves the Length cell as it was.
  if (length) ECG_BACnet_in_Write->SetCells(bsLength, ARow, length);
}

// After the base checks pass, the objects of both tables are summed; with long names, 600 read
// plus 500 write gives 1100 > 1000, so an error ending in "1000" is shown.
bool TFBACnetSlaveSetAccess::Controllo_dati() {
  if (!TTableEditorWindow::Controllo_dati()) return false;
  const int limit = Desc_Lenght ? kRowsLongNames : kRows;
  if (Object_Count(*ECG_BACnet_in_Read) + Object_Count(*ECG_BACnet_in_Write) <= limit) return true;
  MessageDlg(Lang_Text(bacnet_server_ids::Msg_Too_Many_Requests) + std::to_string(limit), mtError, mbOK);
  return false;
}
