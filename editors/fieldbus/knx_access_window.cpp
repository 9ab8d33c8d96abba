/*
 * Sets up the KNX set-access editor. The constructor describes one table of 1024 rows: its
 * columns, default and missing values, combo lists and row rules. It passes this table, together
 * with the window settings, to the shared Build, which stores the rows under the root
 * "BACnet_to_KNX" in the KNX set-access project file. The Position and Length rules read
 * Max_Num_Byte through lambdas when a check runs, so a later change made by Show_Values is used.
 * ECG_KNX_in_Write is assigned from Table(0) in a deferred step, and Show_Values relies on that
 * pointer.
 */
#include "editors/fieldbus/knx_access_window.h"

#include <string>

#include "app/address_routines.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace knx_access_ids = txt::knx_access;

// Set by the constructor; the destructor clears it only while it still points at that window.
TFKNXAccess* FKNXAccess = nullptr;

namespace {

// The match is exact and case-sensitive, in the same spelling as the Priority combo list.
bool Valid_Priority(const std::string& p) {
  return p == "System" || p == "Urgent" || p == "Normal" || p == "Low";
}

// Source: an individual address, 0.0.0 allowed.
bool Source_Rule(const TRowCells& row, std::string& message) {
  // A return of 0 from Check_KNX_Address means the address is accepted.
  return Check_KNX_Address(Trim(row.Text(kcSource)), false, true) == 0 ||
         Rule_Fails(knx_access_ids::Msg_Source, message);
}

// Destination: a group address unless it holds a dot.
bool Dest_Rule(const TRowCells& row, std::string& message) {
  const std::string dest = Trim(row.Text(kcDest));
  // A dotless destination is checked as a group address (second argument true) and gets its own
  // message; otherwise it is checked as an individual address.
  if (KNX_Has_No_Dot(dest))
    return Check_KNX_Address(dest, true, true) == 0 || Rule_Fails(knx_access_ids::Msg_Dest_Group, message);
  return Check_KNX_Address(dest, false, true) == 0 ||
         Rule_Fails(knx_access_ids::Msg_Dest_Individual, message);
}

bool APCI_Rule(const TRowCells& row, std::string& message) {
  const std::string apci = UpperCase(row.Text(kcAPCI));
  // The service words are matched without regard to case, so "write" passes. Any other text must
  // be a number from 0 to 1023, so "1024" fails.
  if (apci == "READ" || apci == "WRITE") return true;
  const int64_t v = row.Number(kcAPCI);
  return (v >= 0 && v <= 1023) || Rule_Fails(knx_access_ids::Msg_APCI, message);
}

bool Priority_Rule(const TRowCells& row, std::string& message) {
  return Valid_Priority(row.Text(kcPriority)) || Rule_Fails(knx_access_ids::Msg_Priority, message);
}

bool Mul_Factor_Rule(const TRowCells& row, std::string& message) {
  const std::string factor = Trim(row.Text(kcMulFactor));
  float value = 0;
  // A blank factor is allowed. Otherwise the text must parse with the system decimal separator;
  // the parsed value is thrown away, because only the parse result matters.
  return factor.empty() || Text_To_Float(factor, Get_Decimal_Separator(), value) ||
         Rule_Fails(knx_access_ids::Msg_Mul_Factor, message);
}

bool Poll_Time_Rule(const TRowCells& row, std::string& message) {
  // The poll time is checked only when On_Timer is "Y" in any case; it must then lie between 1 and
  // 100000000.
  if (UpperCase(row.Text(kcOnTimer)) != "Y") return true;
  const int64_t v = row.Number(kcPollTime);
  return (v >= 1 && v <= 100000000) || Rule_Fails(knx_access_ids::Msg_Poll_Time, message);
}

}  // namespace

TFKNXAccess::TFKNXAccess(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FKNXAccess = this;
  TEditorTable t;
  // Mul. Factor and TimeOut came later: their texts stand after the block's others.
  t.columns = Editor_Columns({
      {4514, -1, nullptr, 40},
      {4515, 4531, "Enable", 50, edDataCheckBox},
      {4516, 4532, "Source_Address", 80},
      {4517, 4533, "Destination_Address", 80},
      {4518, 4534, "APCI", 60, edComboEdit},
      {4519, 4535, "Priority", 70, edComboList},
      {4520, 4536, "Format", 110, edComboList},
      {knx_access_ids::Header_Mul_Factor, knx_access_ids::Hint_Mul_Factor, "MultiplicationFactor", 75},
      {4521, 4537, "Extended", 60, edDataCheckBox},
      {4522, 4538, "ReTest", 55, edDataCheckBox},
      {4523, 4540, "On_Command", 55, edDataCheckBox},
      {4524, 4541, "On_Change", 65, edDataCheckBox},
      {4525, 4542, "On_Timer", 60, edDataCheckBox},
      {4526, 4543, "Poll_Time", 65},
      {4527, 4544, "Position", 60, edComboList},
      {4528, 4545, "Bit_Mode", 60, edComboList},
      {4529, 4546, "Length", 55},
      {knx_access_ids::Header_TimeOut, knx_access_ids::Hint_TimeOut, "TimeOut", 96},
      {4530, 4547, "Mnemonic", 130},
  });
  t.grid = "ECG_KNX_in_Write";
  t.section = "KNX_in_Write";
  t.rows = 1024;
  t.keyColumn = kcSource;
  t.enableColumn = kcEnable;
  t.enableTest = TEnableTest::Trim;
  // A new or shown Enable cell defaults to "Y", and so does a row read without this value.
  t.columns[kcEnable].showDefault = "Y";
  t.columns[kcEnable].missing = "Y";
  t.columns[kcAPCI].look.items = {"Read", "Write"};
  t.columns[kcPriority].look.items = {"System", "Urgent", "Normal", "Low"};
  t.columns[kcPriority].missing = "Normal";
  t.columns[kcFormat].look.items = {
      "None",          "Swap16", "Swap32", "Swap All", "Int to Float", "Float to Int", "Float16 to Float32",
      "Float16 to Int"};
  t.columns[kcFormat].missing = "None";
  t.columns[kcMulFactor].missing = "";
  t.columns[kcOnCMD].missing = "N";
  t.columns[kcOnTimer].missing = "N";
  t.columns[kcBitMode].look.items = {"No", "0", "1", "2", "3", "4", "5", "6", "7"};
  t.columns[kcTimeOut].missing = "0";
  // A priority outside the four exact words is replaced with "Normal" after reading, so "normal"
  // becomes "Normal" and a loaded row is not rejected by Priority_Rule.
  t.afterRead = [](plat::XmlNode, TExColumnGrid& g, int r) {
    if (!Valid_Priority(g.Cells(kcPriority, r))) g.SetCells(kcPriority, r, "Normal");
  };

  // Reads Max_Num_Byte when it is called, not when the window is built.
  auto maxBytes = [this] { return int64_t(Max_Num_Byte); };
  t.rules = {Source_Rule, Dest_Rule, APCI_Rule, Priority_Rule,
             Trimmed_Filled_Rule(kcFormat, knx_access_ids::Msg_Format), Mul_Factor_Rule, Poll_Time_Rule,
             Limit_Rule(
                 kcPosition, 0, [this] { return int64_t(Max_Num_Byte - 1); }, knx_access_ids::Msg_Position),
             // Bit mode, the length limit of the frame kind and the bytes used at Position.
             [maxBytes](const TRowCells& row, std::string& message) {
               int64_t startBit = -1;
               // "No" in any case selects byte mode; any other text must be a start bit from 0 to
               // 7.
               if (UpperCase(row.Text(kcBitMode)) != "NO") {
                 startBit = row.Number(kcBitMode);
                 if (startBit < 0 || startBit > 7) return Rule_Fails(knx_access_ids::Msg_Bit_Mode, message);
               }
               const bool bits = startBit >= 0, extended = UpperCase(row.Text(kcExtended)) == "Y";
               // The length limit is 2040 bits when bits and extended are both set, 112 bits for
               // bits alone, 255 bytes for extended alone and 14 bytes otherwise; a failure
               // message ends with this limit.
               const int64_t limit = bits ? (extended ? 2040 : 112) : (extended ? 255 : 14);
               const int64_t length = row.Number(kcLength);
               if (length < 1 || length > limit) {
                 message = Lang_Text(knx_access_ids::Msg_Length) + std::to_string(limit);
                 return false;
               }
               // Rounds the bits up to whole bytes counted from the start bit. For example, start
               // bit 3 with length 10 gives (10 + 3 + 7) / 8 = 2, and at position 1499 that
               // reaches 1501, which is more than 1500 and fails.
               const int64_t used = bits ? (length + startBit + 7) / 8 : length;
               if (row.Number(kcPosition) + used > maxBytes()) {
                 message = Lang_Text(knx_access_ids::Msg_Position_Length) + std::to_string(maxBytes());
                 return false;
               }
               return true;
             },
             Range_Rule(kcTimeOut, 0, 100000000, knx_access_ids::Msg_TimeOut)};

  TEditorDef def;
  def.name = "FKNXAccess";
  def.clientWidth = 1250;
  def.textBlock = knx_access_ids::Caption;
  def.buttonHints = knx_access_ids::Button_Hints;
  def.errorRow = knx_access_ids::Msg_Error_Row;
  def.deleteQuestion = knx_access_ids::Ask_Delete_Row;
  def.projectFile = kFile_KNX_SetAccess;
  def.root = "BACnet_to_KNX";
  def.version = "1.002";
  def.focusAtShow = false;
  def.tables.push_back(std::move(t));
  Select_Row_On_Click = true;
  Build(std::move(def));
  // Table(0) is available only after Build, so the grid pointer is taken in a deferred step.
  DeferControls([this] {
    ECG_KNX_in_Write = Table(0);
  });
}

TFKNXAccess::~TFKNXAccess() {
  // The global is cleared only while it still names this window, so a later window's registration
  // is not lost.
  if (FKNXAccess == this) FKNXAccess = nullptr;
}

void TFKNXAccess::Delete_Row(int Num_Row, TExColumnGrid* SGA) { Grid_Delete_Row(Num_Row, SGA); }

void TFKNXAccess::Show_Values() {
  // Max_Num_Byte is reset to 1500 on every show, and the Position choices are rebuilt from it.
  Max_Num_Byte = 1500;
  ECG_KNX_in_Write->Columns()[kcPosition]->ComboItems = Number_Items(Max_Num_Byte);
}
