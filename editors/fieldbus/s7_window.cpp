/*
 * Defines the S7 access editor window, whose two tables, read and write, are each described by
 * S7_Table as columns plus row rules and passed to Build in one definition. The connection rule
 * shares array_ip_Port with the window: Controllo_dati empties its 10 slots before the base check
 * runs the rules, and each checked row claims or reuses a slot through Check_IP_Port. Show_Values
 * sets NByte_IN and NByte_OUT, which bound the Position rule and fill the Position lists.
 */
#include "editors/fieldbus/s7_window.h"

#include "app/address_routines.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace s7_ids = txt::s7;

// Set by the constructor and cleared by the destructor only while it still points to that
// instance.
TFS7_Protocol_Set_Access* FS7_Protocol_Set_Access = nullptr;

namespace {

constexpr TColor kPlcColor = TColor(16710368), kTimingColor = TColor(11075496),
                 kPlaceColor = TColor(16045820), kSwapColor = TColor(11075583),
                 kEnableColor = TColor(11589887);
// The number of slots Controllo_dati prepares, so at most this many distinct address and port
// pairs pass the connection rule.
constexpr int kConnections = 10;

// The text numbers of one table; the write table's messages stand at fixed
// distances from the read table's.
struct TS7Texts {
  // The constructor fills these by brace initialization in declaration order, so reordering the
  // fields sends the wrong text numbers to every header, hint and message.
  int headers, headersData, headersBlock, headerRack;
  int hints, hintsData, hintsBlock, hintRack;
  int msg, msgBlock, msgRack, msgConnections;
};

// The add calls must follow the column enums: column 0 is the row header without an attribute,
// Enable lands on 1 and Poll Time on 13, then read gets Position 14 through Mnemonic 18 and write
// gets OnChange 14 through Mnemonic 20.
TEditorTable S7_Table(bool read, const TS7Texts& x, TFS7_Protocol_Set_Access* w) {
  TEditorTable t;
  t.grid = read ? "ECG_S7_Read" : "ECG_S7_Write";
  t.sheet = read ? "TS_S7_Read" : "TS_S7_Write";
  t.sheetCaption = read ? s7_ids::TS_S7_Read : s7_ids::TS_S7_Write;
  t.section = read ? "S7_Protocol_Read" : "S7_Protocol_Write";
  t.rows = 512;
  t.keyColumn = s7PLC_Address;
  t.enableColumn = s7Enable;
  t.enableTest = TEnableTest::Trim;
  auto add = [&](int header, int hint, const char* attr, int width, TColor color,
                 TEditorType editor = edNormal, const char* missing = nullptr) -> TEditorColumn& {
    t.columns.push_back(Editor_Column(header, hint, attr, width, color, editor, missing));
    TEditorColumn& c = t.columns.back();
    // Only Enable, Rack and Slot have defaults: a row without another ends the load.
    c.required = attr && !missing;
    return c;
  };
  add(x.headers, -1, nullptr, 40, clWindow);
  add(x.headers + 1, x.hints, "Enable", 50, kEnableColor, edDataCheckBox, "Y").showDefault = "Y";
  add(x.headers + 2, x.hints + 1, "PLC_Address", 100, kPlcColor);
  add(x.headers + 3, x.hints + 2, "PLC_Port", 60, kPlcColor);
  add(x.headers + 4, x.hints + 3, "PLC_Type", 80, kPlcColor, edComboList).look.items = {
      "Logo0BA8", "S7200", "S7300", "S7400", "S71200", "S71500"};
  add(x.headerRack, x.hintRack, "Rack", 45, kPlcColor, edNormal, "0");
  add(x.headerRack + 1, x.hintRack + 1, "Slot", 45, kPlcColor, edNormal, "0");
  add(x.headersData, x.hintsData, "Data_Type", 70, kPlcColor, edComboList).look.items = {
      "Bit", "Byte", "Char", "Word", "Int", "DWord", "DInt", "Real"};
  add(x.headersData + 1, x.hintsData + 1, "Data_Identifier", 90, kPlcColor, edComboList).look.items = {
      "OB", "DB", "SDB", "FC", "SFC", "FB", "SFB"};
  add(x.headersBlock, x.hintsBlock, "DB_Number", 80, kPlcColor);
  add(x.headersBlock + 1, x.hintsBlock + 1, "PLC_Area", 115, kPlcColor, edComboList).look.items = {
      "Direct peripheral access (P)", "Inputs (I)", "Output (Q)", "Flags (M) (Merker)"};
  add(x.headersBlock + 2, x.hintsBlock + 2, "PLC_Add", 60, kPlcColor);
  add(x.headersBlock + 3, x.hintsBlock + 3, "PLC_Bit", 60, kPlcColor, edComboList).look.items =
      Number_Items(8);
  add(x.headersData + 2, x.hintsData + 2, "PollTime", 64, kTimingColor);
  int k = 3;  // the next text after Poll Time in the data chains
  // The write table's two extra columns also shift its later texts: its Position header is
  // headersData + 5, while the read table's is headersData + 3.
  if (!read) {
    add(x.headersData + 3, x.hintsData + 3, "OnChange", 70, kTimingColor, edDataCheckBox);
    add(x.headersData + 4, x.hintsData + 4, "OnCMD", 56, kTimingColor, edDataCheckBox);
    k = 5;
  }
  add(x.headersData + k, x.hintsData + k, "Position", 60, kPlaceColor, edComboList);
  add(x.headersData + k + 1, x.hintsData + k + 1, "Bit", 64, kPlaceColor, edComboList).look.items =
      Number_Items(8);
  add(x.headersData + k + 2, x.hintsData + k + 2, "Swap", 40, kSwapColor, edDataCheckBox);
  add(x.headersData + k + 3, x.hintsData + k + 3, "SwapWord", 80, kSwapColor, edDataCheckBox);
  add(x.headersData + k + 4, x.hintsData + k + 4, "Mnemonic", read ? 204 : 78, clWhite);

  // Position and Bit sit at 14 and 15 in the read table but at 16 and 17 in the write table, so
  // the rules below must pick the index by table.
  const int position = read ? int(s7rPosition) : int(s7wPosition), bit = read ? int(s7rBit) : int(s7wBit);
  t.rules = {
      [=](const TRowCells& row, std::string& message) {
        uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        // The row passes only when the address text converts to four bytes; otherwise it gets the
        // address message.
        if (!IP_Text_To_Bytes(row.Text(s7PLC_Address), b1, b2, b3, b4)) return true;
        message = Lang_Text(x.msg);
        return false;
      },
      Range_Rule(s7PLC_Port, 0, 65535, x.msg + 1),
      // One connection per address and port, in either table.
      [=](const TRowCells& row, std::string& message) {
        uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0;
        IP_Text_To_Bytes(row.Text(s7PLC_Address), b1, b2, b3, b4);
        // Slots persist across both tables until the next Controllo_dati, so the same PLC in a
        // read row and a write row shares one slot; the eleventh distinct address and port gets -1
        // and the connections message.
        if (w->Check_IP_Port(b1, b2, b3, b4, int(row.Number(s7PLC_Port))) >= 0) return true;
        message = Lang_Text(x.msgConnections);
        return false;
      },
      Trimmed_Filled_Rule(s7PLC_Type, x.msg + 2),
      Range_Rule(s7Rack, 0, 3, x.msgRack),
      Range_Rule(s7Slot, 0, 31, x.msgRack + 1),
      Trimmed_Filled_Rule(s7Data_Type, x.msg + 3),
      Trimmed_Filled_Rule(s7Data_Identifier, x.msg + 4),
      Range_Rule(s7DB_Number, 0, 65535, x.msgBlock),
      Trimmed_Filled_Rule(s7PLC_Area, x.msgBlock + 1),
      Range_Rule(s7PLC_Add, 0, 65535, x.msgBlock + 2),
      Trimmed_Filled_Rule(s7PLC_Bit, x.msgBlock + 3),
      Range_Rule(s7PollTime, read ? 1 : 0, 100000000, x.msg + 5),
      Limit_Rule(
          position, 0, [w, read] { return int64_t(read ? w->NByte_IN : w->NByte_OUT) - 1; }, x.msg + 6),
      Trimmed_Filled_Rule(bit, x.msg + 7),
  };
  return t;
}

}  // namespace

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FS7_Protocol_Set_Access = this;
  TEditorDef def;
  def.name = "FS7_Protocol_Set_Access";
  def.clientWidth = 1350;
  def.textBlock = s7_ids::Caption;
  def.buttonHints = s7_ids::Button_Hints;
  def.errorRow = s7_ids::Msg_Error_Row;
  def.deleteQuestion = s7_ids::Ask_Delete_Row;
  def.projectFile = kFile_S7_Protocol;
  def.root = "S7_Protocol";
  def.version = "1.001";
  def.focusAtShow = false;
  def.copyKeptOnStoppedLoad = true;
  // The read table is pushed first and the write table second, which Table(0), Sheet(0), Table(1)
  // and Sheet(1) below rely on.
  def.tables.push_back(
      S7_Table(true,
               {s7_ids::Read_Headers, s7_ids::Read_Headers_Data, s7_ids::Read_Headers_Block,
                s7_ids::Header_Read_Rack, s7_ids::Read_Hints, s7_ids::Read_Hints_Data,
                s7_ids::Read_Hints_Block, s7_ids::Hint_Read_Rack, s7_ids::Msg_Read_Address,
                s7_ids::Msg_Read_DB_Number, s7_ids::Msg_Read_Rack, s7_ids::Msg_Read_Connections},
               this));
  def.tables.push_back(
      S7_Table(false,
               {s7_ids::Write_Headers, s7_ids::Write_Headers_Data, s7_ids::Write_Headers_Block,
                s7_ids::Header_Write_Rack, s7_ids::Write_Hints, s7_ids::Write_Hints_Data,
                s7_ids::Write_Hints_Block, s7_ids::Hint_Write_Rack, s7_ids::Msg_Write_Address,
                s7_ids::Msg_Write_DB_Number, s7_ids::Msg_Write_Rack, s7_ids::Msg_Write_Connections},
               this));
  Select_Row_On_Click = true;
  Build(std::move(def));
  DeferControls([this] {
    ECG_S7_Read = Table(0);
    ECG_S7_Write = Table(1);
    TS_S7_Read = Sheet(0);
    TS_S7_Write = Sheet(1);
    // The write table keeps its hints to itself.
    ECG_S7_Write->SetShowHint(false);
  });
}

TFS7_Protocol_Set_Access::~TFS7_Protocol_Set_Access() {
  // A newer window that has already replaced the global keeps it.
  if (FS7_Protocol_Set_Access == this) FS7_Protocol_Set_Access = nullptr;
}

bool TFS7_Protocol_Set_Access::Controllo_dati() {
  // Every check starts with all slots free; without this, PLCs counted by an earlier check would
  // still fill slots and could reject valid rows.
  array_ip_Port.assign(kConnections, TIPPort{});
  return TTableEditorWindow::Controllo_dati();
}

// Slots fill in order and are never freed during a check, so the first free slot means no later
// slot holds this PLC. Example: with slots 0 and 1 held, a PLC equal to slot 1 returns 1, while a
// new one takes slot 2 and returns 2. With an empty vector, every call returns -1.
int TFS7_Protocol_Set_Access::Check_IP_Port(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, int p) {
  for (size_t i = 0; i < array_ip_Port.size(); ++i) {
    TIPPort& s = array_ip_Port[i];
    if (s.IP1 == -1) {
      s = TIPPort{b1, b2, b3, b4, p};
      return int(i);
    }
    if (s.IP1 == b1 && s.IP2 == b2 && s.IP3 == b3 && s.IP4 == b4 && s.Port == p) return int(i);
  }
  return -1;
}

void TFS7_Protocol_Set_Access::Show_Values() {
  PageControl1->SetActivePage(TS_S7_Read);
  // Both limits return to 1500 at each show and are set before the lists that are built from them.
  NByte_IN = 1500;
  NByte_OUT = 1500;
  ECG_S7_Read->Columns()[s7rPosition]->ComboItems = Number_Items(NByte_IN);
  ECG_S7_Write->Columns()[s7wPosition]->ComboItems = Number_Items(NByte_OUT);
}
