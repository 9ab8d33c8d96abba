#include "editors/gateway/lorawan_rules.h"

#include "app/globals.h"
#include "platform/core/text.h"

namespace {

constexpr int kMaxRules = 256;
constexpr TColor kBlue = 0xB0D8FF, kCream = 0xFEFAE0, kGreen = 0xA8FFA8, kViolet = 0xF4D6FC;

bool InRange(const std::string& s, int lo, int hi) {
  const int v = Rule_Number(s);
  return v >= lo && v <= hi;
}

std::string RowError(int row, int text, const std::string& tail = "") {
  return Gateway_Text(1243) + std::to_string(row) + Gateway_Text(text) + tail;
}

}  // namespace

const std::vector<TRuleColumn>& LoRa_Uplink_Columns() {
  static const std::vector<TRuleColumn> cols = {
      {1216, -1, 40, clWhite, edNormal, false, {}, nullptr, "", nullptr},
      {1217, 1225, 50, kBlue, edDataCheckBox, true, {}, "Enable", "Y", nullptr},
      {1218, 1226, 80, kCream, edNormal, false, {}, "StartByte", "", nullptr},
      {1219, 1227, 80, kCream, edNormal, false, {}, "NumByte", "", nullptr},
      {1220, 1228, 70, kGreen, edDataCheckBox, true, {}, "OnChange", "N", nullptr},
      {1221, 1229, 55, kGreen, edDataCheckBox, true, {}, "OnCMD", "N", nullptr},
      {1222, 1230, 65, kGreen, edDataCheckBox, true, {}, "OnTimer", "N", nullptr},
      {1223, 1231, 80, kGreen, edNormal, false, {}, "Time", "", nullptr},
      {1250, 1251, 60, kViolet, edNormal, false, {}, "FPort", "", nullptr},
      {1224, 1232, 280, clWhite, edNormal, false, {}, "Mnemonic", "", nullptr},
  };
  return cols;
}

const std::vector<TRuleColumn>& LoRa_Downlink_Columns() {
  static const std::vector<TRuleColumn> cols = {
      {1233, -1, 40, clWhite, edNormal, false, {}, nullptr, "", nullptr},
      {1234, 1238, 50, kBlue, edDataCheckBox, true, {}, "Enable", "Y", nullptr},
      {1235, 1239, 80, kCream, edNormal, false, {}, "StartByte", "", nullptr},
      {1236, 1240, 80, kCream, edNormal, false, {}, "NumByte", "", nullptr},
      {1252, 1253, 60, kViolet, edNormal, false, {}, "FPort", "", nullptr},
      {1237, 1241, 550, clWhite, edNormal, false, {}, "Mnemonic", "", nullptr},
  };
  return cols;
}

TRuleFileLoad Read_LoRa_ParGen(const std::string& path, plat::XmlDocument& doc, TLoRaParGen& out,
                               std::string& error) {
  out = TLoRaParGen{};
  const TRuleFileLoad r = Load_Rule_File(path, doc, error);
  if (r != TRuleFileLoad::Loaded) return r;
  const plat::XmlNode root = doc.Root();
  if (plat::ChildNode(root, "LoRa_Payload_Size"))
    out.MaxPayloadSize = StrToIntDef(plat::ChildText(root, "LoRa_Payload_Size"), 0);
  if (plat::ChildNode(root, "LoRa_FPort") && UpperCase(Trim(plat::ChildText(root, "LoRa_FPort"))) == "VARIABLE")
    out.FPortFixed = false;
  return r;
}

void Reset_LoRa_Table(TExColumnGrid& g) {
  // Make room for every rule even while the variable port's shorter table is set.
  if (g.RowCount() < kMaxRules + 1) g.SetRowCount(kMaxRules + 1);
  const int n = g.ColCount() + g.NumHiddenColumns();
  for (int r = 1; r <= kMaxRules; ++r) {
    g.SetCells(0, r, std::to_string(r - 1));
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
  const int rows = fportFixed ? kLoRaRowsFixed : kLoRaRowsVariable;
  up.SetRowCount(rows);
  down.SetRowCount(rows);
}

TRuleFileLoad Load_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up,
                              TExColumnGrid& down, std::string& error) {
  const TRuleFileLoad r = Load_Rule_File(path, doc, error);
  if (r != TRuleFileLoad::Loaded) return r;
  const plat::XmlNode root = doc.Root();
  Read_Rule_Rows(plat::ChildNode(root, "LoRaWAN_Uplink"), up, LoRa_Uplink_Columns());
  Read_Rule_Rows(plat::ChildNode(root, "LoRaWAN_Downlink"), down, LoRa_Downlink_Columns());
  return r;
}

bool Check_LoRa_Rules(TExColumnGrid& up, TExColumnGrid& down, int maxPayloadSize, std::string& message) {
  const std::string maxNum = std::to_string(maxPayloadSize - 2);
  for (int r = 1; r < up.RowCount(); ++r) {
    if (Trim(up.Cells(luStartByte, r)).empty()) break;
    if (Trim(up.Cells(luEnable, r)) != "Y") continue;
    if (!InRange(up.Cells(luStartByte, r), 0, 1536)) {
      message = RowError(r, 1244);
      return false;
    }
    if (!InRange(up.Cells(luNumByte, r), 0, maxPayloadSize - 2)) {
      message = RowError(r, 1245, maxNum);
      return false;
    }
    if (Trim(up.Cells(luOnTimer, r)) == "Y" && !InRange(up.Cells(luTime, r), 30, 86400)) {
      message = RowError(r, 1246);
      return false;
    }
    if (!up.IsHiddenColumn(luFPort) && !InRange(up.Cells(luFPort, r), 1, 223)) {
      message = RowError(r, 1254);
      return false;
    }
  }
  for (int r = 1; r < down.RowCount(); ++r) {
    if (Trim(down.Cells(ldStartByte, r)).empty()) break;
    if (Trim(down.Cells(ldEnable, r)) != "Y") continue;
    if (!InRange(down.Cells(ldStartByte, r), 0, 1536)) {
      message = RowError(r, 1247);
      return false;
    }
    if (!InRange(down.Cells(ldNumByte, r), 0, maxPayloadSize - 2)) {
      message = RowError(r, 1248, maxNum);
      return false;
    }
    if (!down.IsHiddenColumn(ldFPort) && !InRange(down.Cells(ldFPort, r), 1, 223)) {
      message = RowError(r, 1255);
      return false;
    }
  }
  return true;
}

void Write_LoRa_Rules(plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down) {
  plat::XmlNode root = doc.CreateRoot("LoRaWAN_Set_Access");
  doc.AddVersionComment(Program_Version);
  Write_Rule_Rows(root.append_child("LoRaWAN_Uplink"), up, LoRa_Uplink_Columns(), luStartByte);
  Write_Rule_Rows(root.append_child("LoRaWAN_Downlink"), down, LoRa_Downlink_Columns(), ldStartByte);
}

bool Save_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down,
                     std::string& error) {
  Write_LoRa_Rules(doc, up, down);
  return doc.SaveFile(path, error);
}
