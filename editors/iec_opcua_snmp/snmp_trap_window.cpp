/*
 * Defines the SNMP trap object editor as two tables, a read table and a write table, that share
 * their column setup through Finish_Table and their row checks through Object_Rules. A -1 in
 * TObjectColumns drops the timer and IP rules that the write table lacks. The constructor hands
 * both definitions to Build, then in a deferred callback fetches the two grids and routes their
 * check box clicks to one handler. A table-wide rule on the write table gathers the enabled
 * descriptions of both grids and rejects duplicates and names the MIB module already uses. Column
 * 0 is renumbered after loading and on every Enable click.
 */
#include "editors/iec_opcua_snmp/snmp_trap_window.h"

#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/snmp_mib.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace snmp_trap_ids = txt::snmp_trap;

// Set by the constructor and cleared by the destructor only while it still points at that
// instance, so destroying an older window leaves a newer one's pointer alone.
TFSNMP_Trap_Access* FSNMP_Trap_Access = nullptr;

namespace {

// The columns and messages of one table's rules; the read table's alone have
// a timer and a trap address (-1 in the write table).
struct TObjectColumns {
  // Column indexes of one table. Setting onTimer or ip to -1 makes Object_Rules leave out the
  // timer or IP rule, and time is read only inside the timer rule.
  int community, type, onTimer, time, position, bit, numBits, description, ip, conversion;
};
struct TObjectTexts {
  int community, type, time, position, bit, stringBit, bits, bytes, description, ip, conversion;
};

// The test ignores case, so "int" also counts as Int. Any other type text, including an empty one,
// is handled as a String by the start-bit and size rules.
bool Is_Int(const TRowCells& row, int typeCol) { return UpperCase(row.Text(typeCol)) == "INT"; }

// Passes when Check_Error_CommName_Desc finds no bad character; otherwise the result and message
// come from Rule_Fails with the given text id.
TRowRule Character_Rule(int col, int checkType, int text) {
  return [=](const TRowCells& row, std::string& message) {
    return !TFSNMP_Trap_Access::Check_Error_CommName_Desc(row.Text(col), checkType) ||
           Rule_Fails(text, message);
  };
}

// Community names use character check 0 and descriptions use check 1, so only a description needs
// a lower-case first letter. Rules are pushed in the table's column order.
std::vector<TRowRule> Object_Rules(const TObjectColumns c, const TObjectTexts m) {
  std::vector<TRowRule> rules = {Character_Rule(c.community, 0, m.community),
                                 Trimmed_Filled_Rule(c.type, m.type)};
  if (c.onTimer >= 0)
    rules.push_back([=](const TRowCells& row, std::string& message) {
      // Time is checked only when On_Timer reads Y in either case; with the timer off, any Time
      // passes. Otherwise the value must lie between 1 and 1,000,000,000 inclusive.
      if (UpperCase(row.Text(c.onTimer)) != "Y") return true;
      const int64_t v = row.Number(c.time);
      return (v >= 1 && v <= 1000000000) || Rule_Fails(m.time, message);
    });
  rules.push_back(Trimmed_Filled_Rule(c.position, m.position));
  rules.push_back(Start_Bit_Rule(c.bit, m.bit));
  // A String object starts at bit 0; its size is in bytes (1 to 16), an Int's in bits (1 to 64).
  rules.push_back([=](const TRowCells& row, std::string& message) {
    // The trimmed bit text is compared as text, so "00" fails for a String while "0" passes.
    return Is_Int(row, c.type) || Trim(row.Text(c.bit)) == "0" || Rule_Fails(m.stringBit, message);
  });
  rules.push_back([=](const TRowCells& row, std::string& message) {
    const int64_t n = row.Number(c.numBits);
    // Example: an Int of 64 passes and 65 fails with m.bits; a String of 16 passes and 17 fails
    // with m.bytes; 0 fails for both.
    if (Is_Int(row, c.type)) return (n >= 1 && n <= 64) || Rule_Fails(m.bits, message);
    return (n >= 1 && n <= 16) || Rule_Fails(m.bytes, message);
  });
  rules.push_back(Character_Rule(c.description, 1, m.description));
  if (c.ip >= 0) rules.push_back(IPv4_Rule(c.ip, m.ip));
  rules.push_back(Trimmed_Filled_Rule(c.conversion, m.conversion));
  return rules;
}

const std::vector<std::string> kConversions = {"None",         "Float",      "Float * 10",  "Float * 100",
                                               "Float * 1000", "Float / 10", "Float / 100", "Float / 1000",
                                               "Int * 10",     "Int * 100",  "Int * 1000"};

// What both tables set the same way.
void Finish_Table(TEditorTable& t, const TObjectColumns& c) {
  // Both tables hold 256 rows and are keyed on the community column. The hard-coded column 1 is
  // Enable in both enums (srEnable and swEnable), and a missing Enable cell reads as Y.
  t.rows = 256;
  t.keyColumn = c.community;
  t.enableColumn = 1;
  t.enableTest = TEnableTest::Upper;
  t.columns[1].showDefault = "Y";
  t.columns[1].missing = "Y";
  t.columns[size_t(c.community)].look.items = {"Tandem", "Lantern"};
  t.columns[size_t(c.community)].editLength = 15;
  t.columns[size_t(c.type)].look.items = {"Int", "String"};
  t.columns[size_t(c.bit)].look.items = Number_Items(8);
  t.columns[size_t(c.description)].editLength = 15;
  t.columns[size_t(c.conversion)].look.items = kConversions;
  t.columns[size_t(c.conversion)].missing = "None";
}

}  // namespace

// Scans left to right and stops at the first bad byte. With Check_Type 1, "temp1" gives false,
// "Temp1" and "1temp" give true (bad first character), and "temp_1" gives true. With 0, "Public1"
// gives false. Any Check_Type other than 1 behaves like 0.
bool TFSNMP_Trap_Access::Check_Error_CommName_Desc(const std::string& str, int Check_Type) {
  for (size_t i = 0; i < str.size(); ++i) {
    const char c = str[i];
    const bool lower = c >= 'a' && c <= 'z';
    if (i == 0 && Check_Type == 1) {
      if (!lower) return true;
    } else if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) {
      return true;
    }
  }
  return false;
}

TFSNMP_Trap_Access::TFSNMP_Trap_Access(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FSNMP_Trap_Access = this;

  TEditorTable read;
  read.grid = "ECG_SNMP_Read";
  read.sheet = "TS_SNMP_Read";
  read.sheetCaption = snmp_trap_ids::TS_SNMP_Read;
  read.section = "SNMP_Trap_Read";
  // Entry order must follow TSnmpReadCol, because the rules and Finish_Table index columns by
  // those enum values. The first entry is the number column, with no hint and no name.
  read.columns = Editor_Columns({{6216, -1, nullptr, 40},
                                 {6217, 6239, "Enable", 50, edDataCheckBox},
                                 {6218, 6240, "Community_Name", 110, edComboEdit},
                                 {6219, 6241, "Type", 60, edComboList},
                                 {6220, 6242, "On_Change", 65, edDataCheckBox},
                                 {6221, 6243, "On_Command", 55, edDataCheckBox},
                                 {6222, 6244, "On_Timer", 60, edDataCheckBox},
                                 {6223, 6245, "Time", 70},
                                 {6224, 6246, "Position", 65, edComboList},
                                 {6225, 6247, "Bit", 60, edComboList},
                                 {6226, 6248, "NumBits", 90},
                                 {6227, 6249, "Description", 110},
                                 {6228, 6250, "IP_Address", 100},
                                 {6281, 6283, "Conversion", 90, edComboList},
                                 {6229, 6251, "Mnemonic", 150}});
  // A missing On_Change, On_Command or On_Timer cell reads as N, so a row without them has the
  // timer off and its Time unchecked.
  for (int c : {srOnChange, srOnCMD, srOnTimer}) read.columns[size_t(c)].missing = "N";
  const TObjectColumns rc{srCommunity, srType,    srOnTimer,     srTime, srPosition,
                          srBit,       srNumBits, srDescription, srIP,   srConversion};
  Finish_Table(read, rc);
  read.rules = Object_Rules(
      rc, {snmp_trap_ids::Msg_Read_Community, snmp_trap_ids::Msg_Read_Type, snmp_trap_ids::Msg_Read_Time,
           snmp_trap_ids::Msg_Read_Position, snmp_trap_ids::Msg_Read_Start_Bit,
           snmp_trap_ids::Msg_Read_String_Bit, snmp_trap_ids::Msg_Read_Bits, snmp_trap_ids::Msg_Read_Bytes,
           snmp_trap_ids::Msg_Read_Description, snmp_trap_ids::Msg_Read_IP_Address,
           snmp_trap_ids::Msg_Read_Conversion});

  TEditorTable write;
  write.grid = "ECG_SNMP_Write";
  write.sheet = "TS_SNMP_Write";
  write.sheetCaption = snmp_trap_ids::TS_SNMP_Write;
  write.section = "SNMP_Trap_Write";
  write.columns = Editor_Columns({{6230, -1, nullptr, 40},
                                  {6231, 6252, "Enable", 50, edDataCheckBox},
                                  {6232, 6253, "Community_Name", 110, edComboEdit},
                                  {6233, 6254, "Type", 60, edComboList},
                                  {6234, 6255, "Position", 65, edComboList},
                                  {6235, 6256, "Bit", 60, edComboList},
                                  {6236, 6257, "NumBits", 90},
                                  {6237, 6258, "Description", 110},
                                  {6282, 6284, "Conversion", 90, edComboList},
                                  {6238, 6259, "Mnemonic", 150}});
  const TObjectColumns wc{swCommunity, swType,        -1, -1,          swPosition, swBit,
                          swNumBits,   swDescription, -1, swConversion};
  Finish_Table(write, wc);
  write.rules = Object_Rules(
      wc, {snmp_trap_ids::Msg_Write_Community, snmp_trap_ids::Msg_Write_Type, -1,
           snmp_trap_ids::Msg_Write_Position, snmp_trap_ids::Msg_Write_Start_Bit,
           snmp_trap_ids::Msg_Write_String_Bit, snmp_trap_ids::Msg_Write_Bits, snmp_trap_ids::Msg_Write_Bytes,
           snmp_trap_ids::Msg_Write_Description, -1, snmp_trap_ids::Msg_Write_Conversion});
  // Once both tables passed: every description names one object of the MIB.
  write.tableRules = {[this](const TExColumnGrid&, std::string& message) {
    // Cleared first so a repeated check starts empty. The rule reads ECG_SNMP_Read and
    // ECG_SNMP_Write, which are set only in the DeferControls callback at the end of the
    // constructor.
    SL_Check_Desc.clear();
    // Each grid is paired with its description column. Index i must match Def().tables[i], which
    // holds read then write in the order they are pushed below.
    const std::pair<TExColumnGrid*, int> tables[] = {{ECG_SNMP_Read, srDescription},
                                                     {ECG_SNMP_Write, swDescription}};
    for (size_t i = 0; i < 2; ++i) {
      const TEditorTable& t = Def().tables[i];
      const TExColumnGrid& g = *tables[i].first;
      const int end = Editor_Table_End(g, t);
      for (int row = 1; row < end; ++row)
        if (Editor_Row_Enabled(g, t, row)) SL_Check_Desc.push_back(g.Cells(tables[i].second, row));
    }
    // Compares exactly and with case, across both tables: "temp" in a read row and again in a
    // write row fails, while "temp" and "Temp" pass. Rows are checked from row 1 up to
    // Editor_Table_End, enabled rows only.
    for (size_t a = 0; a < SL_Check_Desc.size(); ++a)
      for (size_t b = a + 1; b < SL_Check_Desc.size(); ++b)
        if (SL_Check_Desc[a] == SL_Check_Desc[b]) return Rule_Fails(snmp_trap_ids::Msg_Not_Unique, message);
    // A description the MIB module already uses would define that name twice.
    for (const std::string& d : SL_Check_Desc)
      if (MIB_Name_Is_Taken(d)) {
        // The message is the text followed by the first description, in collection order, that the
        // MIB module already has.
        message = Lang_Text(snmp_trap_ids::Msg_Name_Taken) + d;
        return false;
      }
    return true;
  }};

  TEditorDef def;
  def.name = "FSNMP_Trap_Access";
  def.clientWidth = 1256;
  def.textBlock = snmp_trap_ids::Caption;
  def.buttonHints = snmp_trap_ids::Button_Hints;
  def.errorRow = snmp_trap_ids::Msg_Error_Row;
  def.deleteQuestion = snmp_trap_ids::Ask_Delete_Row;
  def.projectFile = kFile_SNMP_Trap;
  def.root = "SNMP_Trap";
  def.version = "1.000";
  def.focusAtShow = false;
  def.tables.push_back(std::move(read));
  def.tables.push_back(std::move(write));
  Build(std::move(def));
  DeferControls([this] {
    ECG_SNMP_Read = Table(0);
    ECG_SNMP_Write = Table(1);
    for (TExColumnGrid* g : {ECG_SNMP_Read, ECG_SNMP_Write})
      g->OnCheckBoxClick = [this](TObject* s, int c, int row, bool state) {
        ECG_SNMP_ReadCheckBoxClick(s, c, row, state);
      };
  });
}

TFSNMP_Trap_Access::~TFSNMP_Trap_Access() {
  if (FSNMP_Trap_Access == this) FSNMP_Trap_Access = nullptr;
}

// Example: Enable cells Y, N and y in rows 1 to 3 give "1", "" and "2" in column 0. Case is
// ignored, and any other text counts as disabled.
void TFSNMP_Trap_Access::Index_Row_Build(TExColumnGrid* app_SGA) {
  int n = 1;
  for (int r = 1; r < app_SGA->RowCount(); ++r)
    app_SGA->SetCells(0, r, UpperCase(app_SGA->Cells(1, r)) == "Y" ? std::to_string(n++) : "");
}

void TFSNMP_Trap_Access::ECG_SNMP_ReadCheckBoxClick(TObject* Sender, int ACol, int, bool) {
  auto* g = dynamic_cast<TExColumnGrid*>(Sender);
  // The clicked column is mapped through RealColIndex before the test. A sender that is not a
  // TExColumnGrid is ignored.
  if (g && g->RealColIndex(ACol) == 1) Index_Row_Build(g);
}

void TFSNMP_Trap_Access::Show_Values() {
  // Both sizes are reset to 1440 on every show, whatever they held, and the Position lists are
  // rebuilt from them.
  NByte_IN = NByte_OUT = 1440;
  ECG_SNMP_Read->Columns()[srPosition]->ComboItems = Number_Items(NByte_IN);
  ECG_SNMP_Write->Columns()[swPosition]->ComboItems = Number_Items(NByte_OUT);
}

void TFSNMP_Trap_Access::After_Load() {
  Index_Row_Build(ECG_SNMP_Read);
  Index_Row_Build(ECG_SNMP_Write);
}
