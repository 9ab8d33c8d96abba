/*
 * Builds the LoRaWAN uplink and downlink rule tables and moves their rows to and from the rule
 * file's XML document. Each column set is built once from its section of LoRa_Rule_File.
 * Reset_LoRa_Table and Apply_LoRa_Port_Mode prepare the tables before a load. The port mode lives
 * only in the tables themselves: a hidden FPort column is read back as a fixed port by
 * Check_LoRa_Rules.
 */
#include "editors/gateway/lorawan_rules.h"

#include "app/project_checks.h"
#include "platform/core/text.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace lr = txt::lora_rules;

namespace {

constexpr TColor kBlue = 0xB0D8FF, kCream = 0xFEFAE0, kGreen = 0xA8FFA8, kViolet = 0xF4D6FC;

}  // namespace

// Built once, on the first call, from the rule file's uplink section. Each entry pairs a column
// with its title and hint text ids, width, colour and editor kind, and later calls return the same
// vector.
const std::vector<TRuleColumn>& LoRa_Uplink_Columns() {
  static const std::vector<TRuleColumn> cols = Rule_Columns_Of(
      LoRa_Rule_File().first,
      {
          {luNumber, {lr::Up_N, -1, 40, clWhite, edNormal, false, {}}},
          {luEnable, {lr::Up_Enable, lr::Up_Enable_Hint, 50, kBlue, edDataCheckBox, true, {}}},
          {luStartByte, {lr::Up_Start_Byte, lr::Up_Start_Byte_Hint, 80, kCream, edNormal, false, {}}},
          {luNumByte, {lr::Up_Num_Byte, lr::Up_Num_Byte_Hint, 80, kCream, edNormal, false, {}}},
          {luOnChange, {lr::Up_On_Change, lr::Up_On_Change_Hint, 70, kGreen, edDataCheckBox, true, {}}},
          {luOnCMD, {lr::Up_On_CMD, lr::Up_On_CMD_Hint, 55, kGreen, edDataCheckBox, true, {}}},
          {luOnTimer, {lr::Up_On_Timer, lr::Up_On_Timer_Hint, 65, kGreen, edDataCheckBox, true, {}}},
          {luTime, {lr::Up_Time, lr::Up_Time_Hint, 80, kGreen, edNormal, false, {}}},
          {luFPort, {lr::Up_FPort, lr::Up_FPort_Hint, 60, kViolet, edNormal, false, {}}},
          {luMnemonic, {lr::Up_Mnemonic, lr::Up_Mnemonic_Hint, 280, clWhite, edNormal, false, {}}},
      });
  return cols;
}

// Built the same way from the downlink section, with six columns and no On_Change, On_CMD,
// On_Timer or Time column.
const std::vector<TRuleColumn>& LoRa_Downlink_Columns() {
  static const std::vector<TRuleColumn> cols = Rule_Columns_Of(
      LoRa_Rule_File().second,
      {
          {ldNumber, {lr::Down_N, -1, 40, clWhite, edNormal, false, {}}},
          {ldEnable, {lr::Down_Enable, lr::Down_Enable_Hint, 50, kBlue, edDataCheckBox, true, {}}},
          {ldStartByte, {lr::Down_Start_Byte, lr::Down_Start_Byte_Hint, 80, kCream, edNormal, false, {}}},
          {ldNumByte, {lr::Down_Num_Byte, lr::Down_Num_Byte_Hint, 80, kCream, edNormal, false, {}}},
          {ldFPort, {lr::Down_FPort, lr::Down_FPort_Hint, 60, kViolet, edNormal, false, {}}},
          {ldMnemonic, {lr::Down_Mnemonic, lr::Down_Mnemonic_Hint, 550, clWhite, edNormal, false, {}}},
      });
  return cols;
}

void Reset_LoRa_Table(TExColumnGrid& g) {
  // Make room for every rule even while the variable port's shorter table is set.
  if (g.RowCount() < kLoRa_Max_Rules + 1) g.SetRowCount(kLoRa_Max_Rules + 1);
  // ColCount leaves out hidden columns, so they are added back here; without them a hidden FPort
  // cell would keep the text of the last load.
  const int n = g.ColCount() + g.NumHiddenColumns();
  for (int r = 1; r <= kLoRa_Max_Rules; ++r) {
    g.SetCells(0, r, std::to_string(LoRa_Rule_File().first.Shown_Row(r)));
    // Every row restarts with "Y" in column 1 and every later column empty.
    g.SetCells(1, r, "Y");
    for (int c = 2; c < n; ++c) g.SetCells(c, r, "");
  }
}

void Apply_LoRa_Port_Mode(TExColumnGrid& up, TExColumnGrid& down, bool fportFixed) {
  if (fportFixed) {
    if (!up.IsHiddenColumn(luFPort)) up.HideColumn(luFPort);
    if (!down.IsHiddenColumn(ldFPort)) down.HideColumn(ldFPort);
  } else {
    up.UnHideColumn(luFPort);
    down.UnHideColumn(ldFPort);
  }
  // Both counts include the title row, so a table holds kLoRa_Max_Rules rules with a fixed port
  // and kLoRa_Max_Rules_Variable_Port with a variable one.
  const int rows = fportFixed ? kLoRaRowsFixed : kLoRaRowsVariable;
  up.SetRowCount(rows);
  down.SetRowCount(rows);
}

// Returns Load_Rule_File's result; the tables are filled only when it is Loaded, so on any other
// result they keep what the reset left in them.
TRuleFileLoad Load_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up,
                              TExColumnGrid& down, std::string& error, bool* pastRoom) {
  if (pastRoom) *pastRoom = false;
  const TRuleFileLoad r = Load_Rule_File(path, doc, error);
  if (r != TRuleFileLoad::Loaded) return r;
  const plat::XmlNode root = doc.Root();
  // Both sections are read before the flags are combined, so an uplink overflow does not keep the
  // downlink table from filling.
  const bool upPast = Read_Rule_Rows(root, up, LoRa_Rule_File().first);
  const bool downPast = Read_Rule_Rows(root, down, LoRa_Rule_File().second);
  if (pastRoom) *pastRoom = upPast || downPast;
  return r;
}

bool Check_LoRa_Rules(TExColumnGrid& up, TExColumnGrid& down, int maxPayloadSize, std::string& message) {
  // A hidden FPort column is taken as the fixed port, matching what Apply_LoRa_Port_Mode set.
  const TLoRaParGen par{maxPayloadSize, up.IsHiddenColumn(luFPort)};
  return Check_LoRa_Rule_Rows(Rule_Rows(up, LoRa_Rule_File().first), Rule_Rows(down, LoRa_Rule_File().second), par,
                              message);
}

void Write_LoRa_Rules(plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down) {
  plat::XmlNode root = doc.CreateRoot(LoRa_Rule_File().root);
  doc.AddVersionComment(Program_Version);
  Write_Rule_Rows(root, up, LoRa_Rule_File().first);
  Write_Rule_Rows(root, down, LoRa_Rule_File().second);
}

bool Save_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down,
                     std::string& error) {
  // The tables are written into doc before saving, so doc holds them even when SaveFile fails and
  // fills error.
  Write_LoRa_Rules(doc, up, down);
  return doc.SaveFile(path, error);
}
