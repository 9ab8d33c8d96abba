/*
 * Defines the MQTT publish and subscribe topic tables and moves their rows to and from the topic
 * rule file. Each column set is built once from its section of MQTT_Topic_File.
 * Prepare_MQTT_Tables hides the columns the section does not use and resets every row.
 * Load_MQTT_Topics leaves the tables untouched unless the file loads, so they are prepared first.
 * Check, Write and Save read the tables back through the same two sections.
 */
#include "editors/gateway/mqtt_topics.h"

#include <algorithm>

#include "app/project_checks.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace mt = txt::mqtt_topics;

namespace {

constexpr TColor kCream = 0xFEFAE0, kPink = 0xFFD5D5, kGreen = 0xA8FFA8, kViolet = 0xF4D6FC, kYellow = 0xA8FFFF,
                 kBlue = 0xB0D8FF;
// Items of the QoS and data type combo columns, shared by both tables.
const std::vector<std::string> kQoS = {"0", "1", "2"};
const std::vector<std::string> kDataTypes = {"Int", "Float", "String", "Base64"};
// The one suggested item of the editable template columns.
const std::vector<std::string> kTemplateItems = {"$VALUE$"};

// Example: the channel numbers "0" to "63", then "All", giving 65 items.
std::vector<std::string> ChannelItems() {
  std::vector<std::string> items;
  for (int i = 0; i < 64; ++i) items.push_back(std::to_string(i));
  items.push_back("All");
  return items;
}

// Shows the columns this model uses and hides the family's others.
void ShowOnly(TExColumnGrid& g, const TRule_Section& schema) {
  // Column 0, the row number, is never touched, and neither are columns past the section's field
  // count; a column is hidden or unhidden only when its state has to change.
  for (int c = 1; c < int(schema.fields.size()); ++c) {
    const bool hide = !schema.Used(c);
    if (hide && !g.IsHiddenColumn(c)) g.HideColumn(c);
    if (!hide && g.IsHiddenColumn(c)) g.UnHideColumn(c);
  }
}

// Every row numbered and empty. A cell that already holds its text is left
// alone: setting one repaints it, and most of the rows are empty already. The
// stored text is what counts (the tables merge no cells), not the shown one.
void ResetRows(TExColumnGrid& g) {
  // Hidden columns are counted in, so their old text is cleared too and cannot reappear when a
  // later model shows them.
  const int n = g.ColCount() + g.NumHiddenColumns();
  // Row 0 is the title row; rows 1 to kMqttRows - 1 hold the topics.
  for (int r = 1; r < kMqttRows; ++r) {
    const std::string number = std::to_string(MQTT_Topic_File().first.Shown_Row(r));
    if (g.GridCells(0, r) != number) g.SetCells(0, r, number);
    for (int c = 1; c < n; ++c)
      if (!g.GridCells(c, r).empty()) g.SetCells(c, r, "");
  }
}

}  // namespace

// Built on the first call from the publish section; the channel items are made once, when this
// vector is built.
const std::vector<TRuleColumn>& MQTT_Publish_Columns() {
  static const std::vector<TRuleColumn> cols = Rule_Columns_Of(
      MQTT_Topic_File().first,
      {
          {mpNumber, {mt::Pub_N, -1, 40, clWhite, edNormal, false, {}}},
          {mpTopic, {mt::Pub_Topic, mt::Pub_Topic_Hint, 300, kCream, edNormal, false, {}}},
          {mpRetained, {mt::Pub_Retained, mt::Pub_Retained_Hint, 60, kPink, edDataCheckBox, true, {}}},
          {mpQoS, {mt::Pub_QoS, mt::Pub_QoS_Hint, 80, kPink, edComboList, false, kQoS}},
          {mpDataType,
           {mt::Pub_Data_Type, mt::Pub_Data_Type_Hint, 80, kGreen, edComboList, false, kDataTypes}},
          {mpDimension, {mt::Pub_Dimension, mt::Pub_Dimension_Hint, 80, kGreen, edNormal, false, {}}},
          {mpPosition, {mt::Pub_Position, mt::Pub_Position_Hint, 80, kViolet, edNormal, false, {}}},
          {mpIPAddress, {mt::Pub_IP_Address, mt::Pub_IP_Address_Hint, 100, kGreen, edNormal, false, {}}},
          {mpInputTemplate,
           {mt::Pub_Input_Template, mt::Pub_Input_Template_Hint, 120, kGreen, edNormal, false, {}}},
          {mpTemplate,
           {mt::Pub_Template, mt::Pub_Template_Hint, 130, kYellow, edComboEdit, false, kTemplateItems}},
          {mpOnChange, {mt::Pub_On_Change, mt::Pub_On_Change_Hint, 75, kBlue, edDataCheckBox, true, {}}},
          {mpOnCMD, {mt::Pub_On_CMD, mt::Pub_On_CMD_Hint, 55, kBlue, edDataCheckBox, true, {}}},
          {mpOnTimer, {mt::Pub_On_Timer, mt::Pub_On_Timer_Hint, 64, kBlue, edDataCheckBox, true, {}}},
          {mpTime, {mt::Pub_Time, mt::Pub_Time_Hint, 70, kBlue, edNormal, false, {}}},
          {mpChannel,
           {mt::Pub_Channel, mt::Pub_Channel_Hint, 60, kGreen, edComboList, false, ChannelItems()}},
          {mpSwap, {mt::Swap, mt::Pub_Swap_Hint, 40, kGreen, edDataCheckBox, true, {}}},
          {mpSwapWord, {mt::Swap_Word, mt::Pub_Swap_Word_Hint, 80, kGreen, edDataCheckBox, true, {}}},
          {mpMnemonic, {mt::Pub_Mnemonic, mt::Pub_Mnemonic_Hint, 170, clWhite, edNormal, false, {}}},
      });
  return cols;
}

// Built the same way from the subscribe section, which adds the port and Ethernet type columns and
// has no trigger, time or channel columns.
const std::vector<TRuleColumn>& MQTT_Subscribe_Columns() {
  static const std::vector<TRuleColumn> cols = Rule_Columns_Of(
      MQTT_Topic_File().second,
      {
          {msNumber, {mt::Sub_N, -1, 40, clWhite, edNormal, false, {}}},
          {msTopic, {mt::Sub_Topic, mt::Sub_Topic_Hint, 300, kCream, edNormal, false, {}}},
          {msRetained, {mt::Sub_Retained, mt::Sub_Retained_Hint, 60, kPink, edDataCheckBox, true, {}}},
          {msQoS, {mt::Sub_QoS, mt::Sub_QoS_Hint, 80, kPink, edComboList, false, kQoS}},
          {msDataType,
           {mt::Sub_Data_Type, mt::Sub_Data_Type_Hint, 80, kGreen, edComboList, false, kDataTypes}},
          {msDimension, {mt::Sub_Dimension, mt::Sub_Dimension_Hint, 80, kGreen, edNormal, false, {}}},
          {msPosition, {mt::Sub_Position, mt::Sub_Position_Hint, 80, kViolet, edNormal, false, {}}},
          {msIPAddress, {mt::Sub_IP_Address, mt::Sub_IP_Address_Hint, 100, kGreen, edNormal, false, {}}},
          {msPort, {mt::Sub_Port, mt::Sub_Port_Hint, 50, kGreen, edNormal, false, {}}},
          {msEthType,
           {mt::Sub_Eth_Type, mt::Sub_Eth_Type_Hint, 64, kGreen, edComboList, false, {"TCP", "UDP"}}},
          {msInputTemplate,
           {mt::Sub_Input_Template, mt::Sub_Input_Template_Hint, 130, kGreen, edNormal, false, {}}},
          {msTemplate,
           {mt::Sub_Template, mt::Sub_Template_Hint, 130, kYellow, edComboEdit, false, kTemplateItems}},
          {msSwap, {mt::Swap, mt::Sub_Swap_Hint, 40, kGreen, edDataCheckBox, true, {}}},
          {msSwapWord, {mt::Swap_Word, mt::Sub_Swap_Word_Hint, 80, kGreen, edDataCheckBox, true, {}}},
          {msMnemonic, {mt::Sub_Mnemonic, mt::Sub_Mnemonic_Hint, 220, clWhite, edNormal, false, {}}},
      });
  return cols;
}

// Visibility first, then the row count, then the reset: ResetRows writes rows up to kMqttRows - 1,
// which exist only once SetRowCount has run.
void Prepare_MQTT_Tables(TExColumnGrid& pub, TExColumnGrid& sub) {
  ShowOnly(pub, MQTT_Topic_File().first);
  ShowOnly(sub, MQTT_Topic_File().second);
  pub.SetRowCount(kMqttRows);
  sub.SetRowCount(kMqttRows);
  ResetRows(pub);
  ResetRows(sub);
}

// pastRoom is cleared first, the tables are filled only when the file is Loaded, and both sections
// are read before their past-room flags are combined.
TRuleFileLoad Load_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub,
                               TExColumnGrid& sub, std::string& error, bool* pastRoom) {
  if (pastRoom) *pastRoom = false;
  const TRuleFileLoad r = Load_Rule_File(path, doc, error);
  if (r != TRuleFileLoad::Loaded) return r;
  const plat::XmlNode root = doc.Root();
  const bool pubPast = Read_Rule_Rows(root, pub, MQTT_Topic_File().first);
  const bool subPast = Read_Rule_Rows(root, sub, MQTT_Topic_File().second);
  if (pastRoom) *pastRoom = pubPast || subPast;
  return r;
}

// Both tables' rows are read through their sections and checked together, and message receives the
// check's text.
bool Check_MQTT_Topics(TExColumnGrid& pub, TExColumnGrid& sub, std::string& message) {
  return Check_MQTT_Topic_Rows(Rule_Rows(pub, MQTT_Topic_File().first), Rule_Rows(sub, MQTT_Topic_File().second),
                               message);
}

// The document is rebuilt in order: the root from the file's root name, the version comment, the
// publish rows, then the subscribe rows.
void Write_MQTT_Topics(plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub) {
  plat::XmlNode root = doc.CreateRoot(MQTT_Topic_File().root);
  doc.AddVersionComment(Program_Version);
  Write_Rule_Rows(root, pub, MQTT_Topic_File().first);
  Write_Rule_Rows(root, sub, MQTT_Topic_File().second);
}

// The tables are written into doc before saving, so doc holds them even when SaveFile fails and
// fills error.
bool Save_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub,
                      std::string& error) {
  Write_MQTT_Topics(doc, pub, sub);
  return doc.SaveFile(path, error);
}
