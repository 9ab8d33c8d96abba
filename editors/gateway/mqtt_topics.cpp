#include "editors/gateway/mqtt_topics.h"

#include <algorithm>

#include "app/address_routines.h"
#include "app/globals.h"
#include "app/text_table.h"
#include "app/texts/text_ids.h"
#include "platform/core/text.h"

namespace ids = txt::mqtt_topics;

namespace {

constexpr TColor kCream = 0xFEFAE0, kPink = 0xFFD5D5, kGreen = 0xA8FFA8, kViolet = 0xF4D6FC, kYellow = 0xA8FFFF,
                 kBlue = 0xB0D8FF;
const std::vector<std::string> kQoS = {"0", "1", "2"};
const std::vector<std::string> kDataTypes = {"Int", "Float", "String", "Base64"};
const std::vector<std::string> kTemplateItems = {"$VALUE$"};

std::vector<std::string> ChannelItems() {
  std::vector<std::string> items;
  for (int i = 0; i < 64; ++i) items.push_back(std::to_string(i));
  items.push_back("All");
  return items;
}

const int kPubHidden[] = {mpIPAddress, mpInputTemplate, mpOnCMD, mpChannel, mpSwap, mpSwapWord};
const int kSubHidden[] = {msRetained, msIPAddress, msPort, msEthType, msInputTemplate, msSwap, msSwapWord};

void ShowOnly(TExColumnGrid& g, int columns, const int* hidden, size_t hiddenCount) {
  for (int c = 1; c < columns; ++c) {
    const bool hide = std::find(hidden, hidden + hiddenCount, c) != hidden + hiddenCount;
    if (hide && !g.IsHiddenColumn(c)) g.HideColumn(c);
    if (!hide && g.IsHiddenColumn(c)) g.UnHideColumn(c);
  }
}

void ResetRows(TExColumnGrid& g) {
  const int n = g.ColCount() + g.NumHiddenColumns();
  for (int r = 1; r < kMqttRows; ++r) {
    g.SetCells(0, r, std::to_string(r));
    for (int c = 1; c < n; ++c) g.SetCells(c, r, "");
  }
}

std::string RowError(int row, int text, const std::string& tail = "") {
  return Lang_Text(ids::Msg_Error_Row) + std::to_string(row) + Lang_Text(text) + tail;
}

bool InRange(const std::string& s, int lo, int hi) {
  const int v = Rule_Number(s);
  return v >= lo && v <= hi;
}

// Data type and dimension; texts: type missing, INT, FLOAT, other types.
int CheckDimension(const std::string& type, const std::string& dim, int firstText) {
  const std::string t = UpperCase(Trim(type));
  if (t.empty()) return firstText;
  const int d = Rule_Number(dim);
  if (t == "INT") return (d == 1 || d == 2 || d == 4 || d == 8) ? 0 : firstText + 1;
  if (t == "FLOAT") return (d == 4 || d == 8) ? 0 : firstText + 2;
  return d >= 1 ? 0 : firstText + 3;
}

bool IsIP(const std::string& s) {
  std::string a, b, c, d;
  return Split_IP_Address(Trim(s), a, b, c, d);
}

}  // namespace

const std::vector<TRuleColumn>& MQTT_Publish_Columns() {
  static const std::vector<TRuleColumn> cols = {
      {5214, -1, 40, clWhite, edNormal, false, {}},
      {5215, 5219, 300, kCream, edNormal, false, {}},
      {5216, 5220, 60, kPink, edDataCheckBox, true, {}},
      {5217, 5221, 80, kPink, edComboList, false, kQoS},
      {5237, 5240, 80, kGreen, edComboList, false, kDataTypes},
      {5238, 5241, 80, kGreen, edNormal, false, {}},
      {5239, 5242, 80, kViolet, edNormal, false, {}},
      {5262, 5264, 100, kGreen, edNormal, false, {}},
      {5263, 5265, 120, kGreen, edNormal, false, {}},
      {5235, 5236, 130, kYellow, edComboEdit, false, kTemplateItems},
      {5281, 5282, 75, kBlue, edDataCheckBox, true, {}},
      {5283, 5286, 55, kBlue, edDataCheckBox, true, {}},
      {5284, 5287, 64, kBlue, edDataCheckBox, true, {}},
      {5285, 5288, 70, kBlue, edNormal, false, {}},
      {5290, 5291, 60, kGreen, edComboList, false, ChannelItems()},
      {5293, 5295, 40, kGreen, edDataCheckBox, true, {}},
      {5294, 5296, 80, kGreen, edDataCheckBox, true, {}},
      {5218, 5222, 170, clWhite, edNormal, false, {}},
  };
  return cols;
}

const std::vector<TRuleColumn>& MQTT_Subscribe_Columns() {
  static const std::vector<TRuleColumn> cols = {
      {5224, -1, 40, clWhite, edNormal, false, {}},
      {5225, 5229, 300, kCream, edNormal, false, {}},
      {5226, 5230, 60, kPink, edDataCheckBox, true, {}},
      {5227, 5231, 80, kPink, edComboList, false, kQoS},
      {5243, 5247, 80, kGreen, edComboList, false, kDataTypes},
      {5244, 5248, 80, kGreen, edNormal, false, {}},
      {5245, 5249, 80, kViolet, edNormal, false, {}},
      {5266, 5270, 100, kGreen, edNormal, false, {}},
      {5267, 5271, 50, kGreen, edNormal, false, {}},
      {5268, 5272, 64, kGreen, edComboList, false, {"TCP", "UDP"}},
      {5269, 5273, 130, kGreen, edNormal, false, {}},
      {5246, 5250, 130, kYellow, edComboEdit, false, kTemplateItems},
      {5293, 5297, 40, kGreen, edDataCheckBox, true, {}},
      {5294, 5298, 80, kGreen, edDataCheckBox, true, {}},
      {5228, 5232, 220, clWhite, edNormal, false, {}},
  };
  return cols;
}

void Prepare_MQTT_Tables(TExColumnGrid& pub, TExColumnGrid& sub) {
  ShowOnly(pub, int(MQTT_Publish_Columns().size()), kPubHidden, std::size(kPubHidden));
  ShowOnly(sub, int(MQTT_Subscribe_Columns().size()), kSubHidden, std::size(kSubHidden));
  pub.SetRowCount(kMqttRows);
  sub.SetRowCount(kMqttRows);
  ResetRows(pub);
  ResetRows(sub);
}

TRuleFileLoad Load_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub,
                               TExColumnGrid& sub, std::string& error) {
  const TRuleFileLoad r = Load_Rule_File(path, doc, error);
  if (r != TRuleFileLoad::Loaded) return r;
  const plat::XmlNode root = doc.Root();
  Read_Rule_Rows(root, pub, MQTT_Topic_File().first);
  Read_Rule_Rows(root, sub, MQTT_Topic_File().second);
  return r;
}

bool Error_In_Topic_Template(const std::string& Str) {
  return std::count(Str.begin(), Str.end(), '$') % 2 != 0;
}

bool Check_MQTT_Topics(TExColumnGrid& pub, TExColumnGrid& sub, int byteIn, int byteOut, std::string& message) {
  auto shown = [](TExColumnGrid& g, int c) { return !g.IsHiddenColumn(c); };
  auto fail = [&message](int r, int text, const std::string& tail = "") {
    message = RowError(r, text, tail);
    return false;
  };
  const std::vector<TRule_Row> pubRows = Rule_Rows(pub, MQTT_Topic_File().first);
  for (int r = 1; r < kMqttRows && r <= int(pubRows.size()); ++r) {
    const std::vector<std::string>& v = pubRows[size_t(r - 1)].Values;
    if (Trim(v[mpTopic]).empty()) break;
    if (shown(pub, mpDataType))
      if (int t = CheckDimension(v[mpDataType], v[mpDimension], ids::Msg_Pub_Dimension)) return fail(r, t);
    if (shown(pub, mpPosition) && !InRange(v[mpPosition], 0, byteIn - 1))
      return fail(r, ids::Msg_Pub_Position, std::to_string(byteIn - 1));
    if (shown(pub, mpIPAddress) && !IsIP(v[mpIPAddress])) return fail(r, ids::Msg_Pub_IP_Address);
    if (shown(pub, mpInputTemplate) && Error_In_Topic_Template(Trim(v[mpInputTemplate]))) return fail(r, ids::Msg_Pub_Input_Template);
    if (shown(pub, mpTemplate) && Error_In_Topic_Template(Trim(v[mpTemplate]))) return fail(r, ids::Msg_Pub_Template);
    if (UpperCase(Trim(v[mpOnTimer])) == "Y" && !InRange(v[mpTime], 1, 999999999)) return fail(r, ids::Msg_Pub_Time);
  }
  // The file would end at the first empty Topic and lose what follows.
  if (const int gap = Rule_Gap_Row(pubRows, MQTT_Topic_File().first, MQTT_Publish_Columns()))
    return fail(gap, ids::Msg_Pub_Gap);
  const std::vector<TRule_Row> subRows = Rule_Rows(sub, MQTT_Topic_File().second);
  for (int r = 1; r < kMqttRows && r <= int(subRows.size()); ++r) {
    const std::vector<std::string>& v = subRows[size_t(r - 1)].Values;
    if (Trim(v[msTopic]).empty()) break;
    if (shown(sub, msDataType))
      if (int t = CheckDimension(v[msDataType], v[msDimension], ids::Msg_Sub_Dimension)) return fail(r, t);
    if (shown(sub, msPosition) && !InRange(v[msPosition], 0, byteOut - 1))
      return fail(r, ids::Msg_Sub_Position, std::to_string(byteOut - 1));
    if (shown(sub, msIPAddress) && !IsIP(v[msIPAddress])) return fail(r, ids::Msg_Sub_IP_Address);
    if (shown(sub, msPort) && !InRange(v[msPort], 0, 65535)) return fail(r, ids::Msg_Sub_Port);
    if (shown(sub, msInputTemplate) && Error_In_Topic_Template(Trim(v[msInputTemplate]))) return fail(r, ids::Msg_Sub_Input_Template);
    if (shown(sub, msTemplate) && Error_In_Topic_Template(Trim(v[msTemplate]))) return fail(r, ids::Msg_Sub_Template);
  }
  if (const int gap = Rule_Gap_Row(subRows, MQTT_Topic_File().second, MQTT_Subscribe_Columns()))
    return fail(gap, ids::Msg_Sub_Gap);
  return true;
}

void Write_MQTT_Topics(plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub) {
  plat::XmlNode root = doc.CreateRoot(MQTT_Topic_File().root);
  doc.AddVersionComment(Program_Version);
  Write_Rule_Rows(root, pub, MQTT_Topic_File().first);
  Write_Rule_Rows(root, sub, MQTT_Topic_File().second);
}

bool Save_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub,
                      std::string& error) {
  Write_MQTT_Topics(doc, pub, sub);
  return doc.SaveFile(path, error);
}
