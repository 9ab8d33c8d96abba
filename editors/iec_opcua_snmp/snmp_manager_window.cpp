/*
 * Builds the SNMP manager table editor: one grid of up to 512 rows keyed by IP address, with
 * per-row rules for address, OID, timer, byte count, conversion and version-3 security, and table
 * rules that refuse repeated requests and texts over the device's character budget. The
 * constructor fills a TEditorTable and a TEditorDef, hands them to Build, and binds ECG_SNMP only
 * once the controls exist. FSNMPManagerAccess points at the live window.
 */
#include "editors/iec_opcua_snmp/snmp_manager_window.h"

#include <string>

#include "app/address_routines.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace snmp_manager_ids = txt::snmp_manager;

TFSNMPManagerAccess* FSNMPManagerAccess = nullptr;

namespace {

constexpr int64_t kMaxTextTotal = 47104;

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so a two-byte character such
// as "é" counts once.
size_t Chars(const std::string& s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Check_SNMP_OID gives 0 for an accepted OID, otherwise a fault n that picks message Msg_OID + n -
// 1, so fault 1 reports Msg_OID itself.
bool OID_Rule(const TRowCells& row, std::string& message) {
  const int fault = Check_SNMP_OID(row.Text(smOID));
  return fault == 0 || Rule_Fails(snmp_manager_ids::Msg_OID + fault - 1, message);
}

// Time is checked only for rows with On_Timer set to Y; then it must lie in 1 .. 100000000.
bool Time_Rule(const TRowCells& row, std::string& message) {
  if (Trim(row.Text(smOnTimer)) != "Y") return true;
  const int64_t v = row.Number(smTime);
  return (v >= 1 && v <= 100000000) || Rule_Fails(snmp_manager_ids::Msg_Time, message);
}

// Version 3: the modes the security level needs (an empty level needs both).
bool Security_Rule(const TRowCells& row, std::string& message) {
  if (row.Number(smVersion) != 3) return true;
  const int level = SNMP_Text_To_SecLevel(row.Text(smSecurityLevel));
  // Bit 1 of the level requires an Auth Mode and bit 2 a Priv Mode; a row lacking both reports the
  // Auth Mode message because it is tested first.
  if ((level & 1) && Trim(row.Text(smAuthMode)).empty())
    return Rule_Fails(snmp_manager_ids::Msg_Auth_Mode, message);
  if ((level & 2) && Trim(row.Text(smPrivMode)).empty())
    return Rule_Fails(snmp_manager_ids::Msg_Priv_Mode, message);
  return true;
}

// Only IP, version and OID are compared, after trimming, so rows differing in mode or community
// still count as the same request.
bool Same_Request(const TExColumnGrid& g, int r, int s) {
  for (int c : {smIP, smVersion, smOID})
    if (Trim(g.Cells(c, r)) != Trim(g.Cells(c, s))) return false;
  return true;
}

// One request per agent, version and object: the first repeated pair fails.
bool Unique_Requests(const TExColumnGrid& g, const TEditorTable& t, std::string& message) {
  // Every pair of enabled rows before the table's end is compared; the message names both grid row
  // numbers.
  const int end = Editor_Table_End(g, t);
  for (int r = 1; r < end; ++r) {
    if (!Editor_Row_Enabled(g, t, r)) continue;
    for (int s = r + 1; s < end; ++s) {
      if (!Editor_Row_Enabled(g, t, s) || !Same_Request(g, r, s)) continue;
      message = Lang_Text(snmp_manager_ids::Msg_Error_Rows) + std::to_string(r) +
                Lang_Text(snmp_manager_ids::Msg_And) + std::to_string(s) +
                Lang_Text(snmp_manager_ids::Msg_Same_Request);
      return false;
    }
  }
  return true;
}

}  // namespace

int64_t SNMP_Manager_Text_Total(const TExColumnGrid& g, const TEditorTable& t) {
  // Example: one enabled version-2 row with OID "1.3.6" (5 characters) and community "Tandem" (6)
  // gives 1 + 6 + 7 = 14.
  int64_t total = 1;
  auto add = [&total](const std::string& text) {
    if (!text.empty()) total += int64_t(Chars(text)) + 1;
  };
  const int end = Editor_Table_End(g, t);
  for (int r = 1; r < end; ++r) {
    if (!Editor_Row_Enabled(g, t, r)) continue;
    add(g.Cells(smOID, r));
    // A version that is not a number reads as -1 and takes the community branch, like versions 1
    // and 2.
    if (StrToIntDef(g.Cells(smVersion, r), -1) == 3) {
      const int level = SNMP_Text_To_SecLevel(g.Cells(smSecurityLevel, r));
      add(g.Cells(smUser, r));
      if (level & 1) add(g.Cells(smAuthPass, r));
      if (level & 2) add(g.Cells(smPrivPass, r));
    } else {
      // The device keeps the community name of versions 1 and 2 in the same room.
      add(g.Cells(smCommunity, r));
    }
  }
  return total;
}

TFSNMPManagerAccess::TFSNMPManagerAccess(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FSNMPManagerAccess = this;
  TEditorTable t;
  // Entry order must match TSnmpManagerCol, since columns and rules are indexed by those values.
  t.columns = Editor_Columns({
      {6108, -1, nullptr, 40},
      {6109, 6123, "Enable", 50, edDataCheckBox},
      {6110, 6124, "IP_Address", 100},
      {6111, 6125, "Version", 50, edComboList},
      {6112, 6126, "Community_String", 100, edComboEdit},
      {6113, 6127, "OID", 150},
      {6114, 6128, "Type", 55, edComboList},
      {6115, 6129, "Mode", 50, edComboList},
      {6116, 6130, "On_Change", 60, edDataCheckBox},
      {6117, 6131, "On_Command", 50, edDataCheckBox},
      {6118, 6132, "On_Timer", 55, edDataCheckBox},
      {6119, 6133, "Time", 60},
      {6120, 6134, "Position", 60, edComboList},
      {6121, 6135, "Number_Bytes", 70},
      {6154, 6155, "ConvertFrom", 80, edComboList},
      {6160, 6161, "Cancel", 50, edDataCheckBox},
      {6162, 6168, "User", 80},
      {6163, 6169, "Auth_Pass", 80},
      {6164, 6170, "Priv_Pass", 80},
      {6165, 6171, "Security_Level", 100, edComboList},
      {6166, 6172, "Auth_Mode", 65, edComboList},
      {6167, 6173, "Priv_Mode", 65, edComboList},
      {6122, 6136, "Mnemonic", 130},
  });
  t.grid = "ECG_SNMP";
  t.rows = 512;
  t.keyColumn = smIP;
  t.enableColumn = smEnable;
  t.enableTest = TEnableTest::Trim;
  t.columns[smEnable].showDefault = "Y";
  t.columns[smEnable].missing = "Y";
  for (int c : {smOnChange, smOnCMD, smOnTimer, smCancel}) t.columns[size_t(c)].missing = "N";
  t.columns[smConversion].missing = "None";
  t.columns[smVersion].look.items = {"1", "2", "3"};
  t.columns[smCommunity].look.items = {"Tandem", "Lantern"};
  t.columns[smType].look.items = {"String", "Int"};
  t.columns[smMode].look.items = {"Get", "Set", "Trap"};
  t.columns[smConversion].look.items = {"None", "Float", "Float * 10", "Float * 100"};
  t.columns[smSecurityLevel].look.items = {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"};
  t.columns[smAuthMode].look.items = {"MD5", "SHA"};
  t.columns[smPrivMode].look.items = {"DES", "AES"};
  t.rules = {IPv4_Rule(smIP, snmp_manager_ids::Msg_IP_Address),
             OID_Rule,
             Time_Rule,
             Range_Rule(smNumBytes, 0, 1024, snmp_manager_ids::Msg_Num_Bytes),
             Trimmed_Filled_Rule(smConversion, snmp_manager_ids::Msg_Conversion),
             Security_Rule};

  // The table rules read Def().tables[0] when they run, because t is moved into def below and no
  // longer holds the table.
  t.tableRules = {[this](const TExColumnGrid& g, std::string& message) {
                    return Unique_Requests(g, Def().tables[0], message);
                  },
                  [this](const TExColumnGrid& g, std::string& message) {
                    return SNMP_Manager_Text_Total(g, Def().tables[0]) <= kMaxTextTotal ||
                           Rule_Fails(snmp_manager_ids::Msg_Too_Many_Chars, message);
                  }};

  TEditorDef def;
  def.name = "FSNMPManagerAccess";
  def.clientWidth = 1230;
  def.textBlock = snmp_manager_ids::Caption;
  def.buttonHints = snmp_manager_ids::Button_Hints;
  def.errorRow = snmp_manager_ids::Msg_Error_Row;
  def.deleteQuestion = snmp_manager_ids::Ask_Delete_Row;
  def.projectFile = kFile_SNMP_Manager;
  def.root = "SNMP_Manager_Access";
  def.version = "1.000";
  def.tables.push_back(std::move(t));
  Build(std::move(def));
  // ECG_SNMP is bound only after Build creates the controls; Show_Values dereferences it and needs
  // this to have run.
  DeferControls([this] {
    ECG_SNMP = Table(0);
  });
}

TFSNMPManagerAccess::~TFSNMPManagerAccess() {
  // The global is cleared only while it still names this window, so a newer window's pointer is
  // kept.
  if (FSNMPManagerAccess == this) FSNMPManagerAccess = nullptr;
}

void TFSNMPManagerAccess::Show_Values() { ECG_SNMP->Columns()[smPosition]->ComboItems = Number_Items(1440); }
