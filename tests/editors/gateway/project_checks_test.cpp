// One check per project file, two callers: what the editor's OK refuses,
// Update Device refuses with the same message, and what one passes the other
// passes. Each case changes one value of a valid project.
#include "app/project_checks.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/general_parameters_check.h"
#include "editors/gateway/lorawan_rules.h"
#include "editors/gateway/mqtt_topics.h"
#include "platform/core/files.h"
#include "project/lorawan_bands.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

// One valid uplink rule and one valid downlink rule. Write puts a case's value on the first row of
// the named section, which the expected LoRaWAN messages call row 0.
const char* const kRules =
    "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
    "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"10\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" "
    "FPort=\"5\" Mnemonic=\"meter\"/>"
    "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
    "<row Enable=\"Y\" StartByte=\"100\" NumByte=\"8\" FPort=\"9\" Mnemonic=\"set\"/>"
    "</LoRaWAN_Downlink></LoRaWAN_Set_Access>";

// One valid publish topic and one valid subscribe topic. The expected MQTT messages call the first
// row row 1, so MQTT rows count from 1 where LoRaWAN rows count from 0.
const char* const kTopics =
    "<MQTT_Set_Topic><MQTT_Publish>"
    "<row Topic=\"gw/temp\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\" "
    "IPAddress=\"\" InputTemplate=\"\" Template=\"$VALUE$\" OnChange=\"Y\" OnTimer=\"Y\" Time=\"30\" "
    "Mnemonic=\"t\"/>"
    "</MQTT_Publish><MQTT_Subscribe>"
    "<row Topic=\"gw/set\" Retained=\"\" QoS=\"2\" DataType=\"String\" Dimension=\"16\" Position=\"4\" "
    "IPAddress=\"\" Port=\"502\" EthType=\"TCP\" InputTemplate=\"\" Template=\"$VALUE$\" Mnemonic=\"s\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic>";

// Where a case puts its value: an element of ParGen.xml, or an attribute of
// the first row of a section.
enum class In { ParGen, Uplink, Downlink, Publish, Subscribe };

// One edit of the base project and the message both checkers must give for it.
struct Case {
  // Picks the file and, for the rule files, the section whose first row takes the value.
  In in;
  const char* name;
  // Written as it stands, as element text or attribute value, so it can hold blanks, control
  // characters or non-digits.
  const char* value;
  const char* message;  // empty: both pass
};

// SetUp builds the three base texts, and each Write rewrites all three files from them, so a case
// never carries over the change of the case before it.
class ProjectChecks : public ::testing::Test {
 protected:
  // The base ParGen is what SaveParGen writes for these parameters, read back as bytes, not
  // hand-written text, so every case starts from a file the program itself produces.
  void SetUp() override {
    Load_Default_Texts();
    GeneralParameters p;
    p.SelectBand(FindItem(LoRaBands(), "EU868"));
    p.SelectDataRate(5);  // payload 222
    p.EthConn_Enable_DNS = true;
    p.LoRa_FPort = 1;  // variable: the FPort columns are checked
    p.LoRa_JoinEUI = "0011223344556677";
    p.LoRa_Device_Address = "01A2B3C4";
    p.NTP_Poll_Time = "3600";
    p.MQTT_WillFlag = true;  // the will QoS is checked
    plat::XmlDocument doc;
    std::string err;
    // A fatal failure in SetUp makes gtest skip the test body, so no case runs against a missing
    // base file.
    ASSERT_TRUE(SaveParGen(parGen, doc, p, err)) << err;
    ASSERT_TRUE(plat::ReadFileBytes(parGen, base[0], err, plat::read_limit::Project)) << err;
    base[1] = kRules;
    base[2] = kTopics;
  }

  // The project with one value changed.
  void Write(const Case& c) {
    // Same order as base: index f names the file written from base[f].
    const std::filesystem::path paths[] = {parGen, rules, topics};
    // All three files are written for every case, including the two the case does not touch.
    for (int f = 0; f < 3; ++f) {
      pugi::xml_document d;
      // parse_comments keeps any comments in the base text, so the rewritten file differs from the
      // base only in the case's value.
      ASSERT_TRUE(d.load_string(base[f].c_str(), pugi::parse_default | pugi::parse_comments));
      const pugi::xml_node root = d.document_element();
      if (f == 0 && c.in == In::ParGen) root.child(c.name).text().set(c.value);
      // Indexed by int(c.in): ParGen is 0 and has no section, hence the empty entry. Uplink
      // through Subscribe are 1 to 4, so this order must follow the enum.
      static const char* const sections[] = {"", "LoRaWAN_Uplink", "LoRaWAN_Downlink", "MQTT_Publish",
                                             "MQTT_Subscribe"};
      // The rules file (f == 1) takes the Uplink and Downlink cases, and the topics file (f == 2)
      // takes the Publish and Subscribe cases.
      const bool inThisFile = (f == 1 && (c.in == In::Uplink || c.in == In::Downlink)) ||
                              (f == 2 && (c.in == In::Publish || c.in == In::Subscribe));
      if (inThisFile) {
        // first_child is the section's only row in the base texts, the row the expected messages
        // name.
        pugi::xml_node row = root.child(sections[int(c.in)]).first_child();
        // A column the base row lacks is appended, so a case can add a value. An existing
        // attribute is changed in place and keeps its position.
        pugi::xml_attribute a = row.attribute(c.name);
        (a ? a : row.append_attribute(c.name)).set_value(c.value);
      }
      std::ostringstream out;
      // format_raw writes no indentation or line breaks between nodes.
      d.save(out, "", pugi::format_raw);
      std::string err;
      ASSERT_TRUE(plat::WriteFileAtomic(paths[f], out.str(), err)) << err;
    }
  }

  // The editors' logic as their windows run it: read, show, check at OK.
  // The rule editor's show: tables for the port mode, then the file.
  void ShowLoRaRules(TExColumnGrid& up, TExColumnGrid& down, bool fportFixed, bool* pastRoom = nullptr) {
    // The port mode is applied after the tables are shaped and reset and before the file is
    // loaded. The second test shows it decides how many rules fit: 223 with a variable port.
    Shape_Rule_Table(up, LoRa_Uplink_Columns());
    Shape_Rule_Table(down, LoRa_Downlink_Columns());
    Reset_LoRa_Table(up);
    Reset_LoRa_Table(down);
    Apply_LoRa_Port_Mode(up, down, fportFixed);
    plat::XmlDocument doc;
    std::string err;
    // EXPECT rather than ASSERT, so a refused load still lets the check run and report its own
    // message. pastRoom, when given, is set by the loader to tell whether the file had more rows
    // than the table holds.
    EXPECT_EQ(Load_LoRa_Rules(rules.string(), doc, up, down, err, pastRoom), TRuleFileLoad::Loaded) << err;
  }
  void ShowTopics(TExColumnGrid& pub, TExColumnGrid& sub, bool* pastRoom = nullptr) {
    Shape_Rule_Table(pub, MQTT_Publish_Columns());
    Shape_Rule_Table(sub, MQTT_Subscribe_Columns());
    Prepare_MQTT_Tables(pub, sub);
    plat::XmlDocument doc;
    std::string err;
    // Same as for the rules: the tables are prepared before the load, and pastRoom reports rows
    // beyond the table.
    EXPECT_EQ(Load_MQTT_Topics(topics.string(), doc, pub, sub, err, pastRoom), TRuleFileLoad::Loaded) << err;
  }

  // Runs the checks in the editors' order (general parameters, then LoRaWAN rules, then MQTT
  // topics) and returns the first refusal. A case can therefore expect only one message, and the
  // base must pass every check so that a later check is reached.
  std::string EditorsSay() {
    std::string err, message;
    GeneralParameters p;
    EXPECT_EQ(LoadParGen(parGen, p, err), ParGenLoadResult::Loaded) << err;
    // A nonzero result is a refusal, with its text in message.
    if (CheckGeneralParameters(p, message) != 0) return message;

    // The LoRaWAN view of the same ParGen supplies FPortFixed for the table size and
    // MaxPayloadSize for the rule check.
    TLoRaParGen par;
    EXPECT_EQ(LoadLoRaParGen(parGen, par, err), ParGenLoadResult::Loaded) << err;
    TExColumnGrid up, down;
    ShowLoRaRules(up, down, par.FPortFixed);
    if (!Check_LoRa_Rules(up, down, par.MaxPayloadSize, message)) return message;

    TExColumnGrid pub, sub;
    ShowTopics(pub, sub);
    if (!Check_MQTT_Topics(pub, sub, message)) return message;
    return "";
  }

  // One call over all three paths. It returns "" on acceptance, so both helpers compare with
  // Case::message the same way.
  std::string UpdateDeviceSays() {
    std::string message;
    return Check_Project_Files(parGen.string(), rules.string(), topics.string(), message) ? "" : message;
  }

  TempDir dir;
  std::filesystem::path parGen = dir / "ParGen.xml";
  std::filesystem::path rules = dir / "LoRaWAN_SetAccess.xml";
  std::filesystem::path topics = dir / "MQTT_Set_Topic.xml";
  // ParGen, rules and topics texts, in the order of the paths in Write.
  std::string base[3];
};

// Worked case: {Uplink, "Time", "29"} writes Time="29" on the first uplink row. Both checkers
// refuse it, because 29 is below 30. "1536" for StartByte passes and "5000" is refused, so the
// bounds in the messages are inclusive.
TEST_F(ProjectChecks, EditorAndUpdateDeviceRefuseTheSameValuesWithTheSameMessage) {
  // Pairs such as LNCHECK 4 and 60, or QoS 3 and 0, test both sides of a range. A case whose value
  // equals the base value ("3600") must pass unchanged.
  const Case cases[] = {
      // ParGen.xml
      {In::ParGen, "NTP_Poll_Time", "3600", ""},
      {In::ParGen, "NTP_Poll_Time", "abc", "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
      {In::ParGen, "Ethernet_IP1", "256", "Error Ethernet!! IP Address 1 must be between 0 and 255"},
      {In::ParGen, "Eth_Conn_Primary_DNS1", "x", "Error Primary DNS!! DNS 1 must be between 0 and 255"},
      {In::ParGen, "LoRa_LNCHECK", "4", "Error LoRa!! LNCHECK must be between 5 and 60 minutes"},
      {In::ParGen, "LoRa_LNCHECK", "60", ""},
      {In::ParGen, "MQTT_Server_Port", "70000", "Error MQTT!! Server Port must be between 0 and 65535"},
      {In::ParGen, "MQTT_Keep_Alive", "1e3", "Error MQTT!! Keep Alive must be between 0 and 65535 seconds"},
      {In::ParGen, "LoRa_RF_Band", "EU 868", "Error LoRa!! RF Band cannot be empty"},
      {In::ParGen, "LoRa_JoinEUI", "00 11 22 33",
       "Error LoRa!! JoinEUI must hold at most 16 hexadecimal digits (0-9, A-F) and nothing else"},
      {In::ParGen, "LoRa_JoinEUI", "00112233445566778",
       "Error LoRa!! JoinEUI must hold at most 16 hexadecimal digits (0-9, A-F) and nothing else"},
      {In::ParGen, "LoRa_JoinEUI", "abcdef", ""},
      {In::ParGen, "MQTT_Will_QoS", "-1", "Error MQTT!! Will QoS must be 0, 1 or 2"},
      {In::ParGen, "MQTT_Will_QoS", "$2", ""},  // no decimal integer: item 0 in the window, 0 in the image
      {In::ParGen, "MQTT_Will_QoS", "2", ""},
      {In::ParGen, "LoRa_Device_Address", "01A2-3C4",
       "Error LoRa!! Device Address must hold at most 8 hexadecimal digits (0-9, A-F) and nothing else"},
      {In::ParGen, "LoRa_Application_Key", "2B7E1516 28AED2A6",
       "Error LoRa!! Application Key must hold at most 32 hexadecimal digits (0-9, A-F) and nothing else"},
      // A field of one line refuses control characters; the device name must
      // fit its 31 bytes of Latin-1 (the image would cut or change it).
      {In::ParGen, "MQTT_Client_ID", "gw\t1",
       "Error!! Client ID must be one line, without tabs, line breaks or other control characters"},
      {In::ParGen, "NTP_Server_URL", "pool.ntp.org\n",
       "Error!! NTP Server must be one line, without tabs, line breaks or other control characters"},
      {In::ParGen, "Eth_Conn_Device_Name", "Gateway Nord \xC3\xA9", ""},
      {In::ParGen, "Eth_Conn_Device_Name", "1234567890123456789012345678901", ""},
      {In::ParGen, "Eth_Conn_Device_Name", "12345678901234567890123456789012",
       "Error Ethernet Connection!! Device Name must hold at most 31 characters, each from the Latin-1 set (no "
       "character above U+00FF)"},
      {In::ParGen, "Eth_Conn_Device_Name", "Gateway \xE2\x82\xAC",
       "Error Ethernet Connection!! Device Name must hold at most 31 characters, each from the Latin-1 set (no "
       "character above U+00FF)"},
      // LoRaWAN_SetAccess.xml
      {In::Uplink, "StartByte", "1536", ""},
      {In::Uplink, "StartByte", "5000", "Error row 0!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
      {In::Uplink, "StartByte", "1x", "Error row 0!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"},
      {In::Uplink, "NumByte", "221", "Error row 0!! [LoraWAN Uplink] Number Byte must be between 0 and 220"},
      {In::Uplink, "Time", "abc", "Error row 0!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {In::Uplink, "Time", "29", "Error row 0!! [LoraWAN Uplink] Time (s) must be between 30 and 86400"},
      {In::Uplink, "FPort", "224", "Error row 0!! [LoraWAN Uplink] FPort must be between 1 and 223"},
      // A rule the compile leaves out is not checked; one it takes is.
      {In::Uplink, "Enable", "N", ""},
      {In::Downlink, "StartByte", "-1", "Error row 0!! [LoraWAN Downlink] Start Byte must be between 0 and 1536"},
      {In::Downlink, "FPort", "0", "Error row 0!! [LoraWAN Downlink] FPort must be between 1 and 223"},
      {In::Uplink, "Mnemonic", "a\tb",
       "Error row 0!! [LoraWAN Uplink] Mnemonic must be one line, without tabs, line breaks or other control "
       "characters"},
      {In::Downlink, "Mnemonic", "a\r\nb",
       "Error row 0!! [LoraWAN Downlink] Mnemonic must be one line, without tabs, line breaks or other control "
       "characters"},
      // MQTT_Set_Topic.xml
      {In::Publish, "QoS", "", "Error row 1!! [MQTT Publish] QoS must be 0, 1 or 2"},
      {In::Publish, "QoS", "3", "Error row 1!! [MQTT Publish] QoS must be 0, 1 or 2"},
      {In::Publish, "QoS", "0", ""},
      {In::Publish, "Dimension", "2", "Error row 1!! [MQTT Publish] Dimension must be equal to 4 or 8"},
      {In::Publish, "Position", "1500", "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {In::Publish, "Template", "$VALUE", "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
      {In::Publish, "Time", "0", "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
      // A column this model hides is checked by neither.
      {In::Publish, "IPAddress", "not an address", ""},
      // One line in every value but the templates.
      {In::Publish, "Topic", "nord/a\r\nb",
       "Error row 1!! [MQTT Publish] Topic must be one line, without tabs, line breaks or other control characters"},
      {In::Publish, "Mnemonic", "a\xC2\x85" "b",
       "Error row 1!! [MQTT Publish] Mnemonic must be one line, without tabs, line breaks or other control "
       "characters"},
      {In::Publish, "Template", "{\r\n\t\"v\": $VALUE$\r\n}", ""},
      {In::Subscribe, "Topic", "nord/\x7F",
       "Error row 1!! [MQTT Subscribe] Topic must be one line, without tabs, line breaks or other control "
       "characters"},
      {In::Subscribe, "Template", "a\nb", ""},
      {In::Subscribe, "QoS", "x", "Error row 1!! [MQTT Subscribe] QoS must be 0, 1 or 2"},
      {In::Subscribe, "Position", "-5", "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499"},
  };
  // No case stops the loop, so every mismatch is reported in one run.
  for (const Case& c : cases) {
    Write(c);
    // The name and value on failure identify which case of the table disagreed.
    EXPECT_EQ(EditorsSay(), c.message) << c.name << " = \"" << c.value << "\"";
    EXPECT_EQ(UpdateDeviceSays(), c.message) << c.name << " = \"" << c.value << "\"";
  }
}

// Both table limits are tested at the count that fits and at one past it.
TEST_F(ProjectChecks, RulesPastTheTableAreToldByTheEditorAndRefusedByUpdateDevice) {
  // The base project's port is variable: a table holds 223 rules.
  for (const int n : {223, 224}) {
    // 3600 is the base poll time, so this Write only restores the base project before the rules
    // file is replaced.
    Write({In::ParGen, "NTP_Poll_Time", "3600", ""});
    // An empty uplink section and n disabled downlink rules, each with StartByte equal to its
    // index, so a cell shows which rule landed in which row.
    std::string text = "<LoRaWAN_Set_Access><LoRaWAN_Uplink/><LoRaWAN_Downlink>", err;
    for (int i = 0; i < n; ++i)
      text += "<row Enable=\"N\" StartByte=\"" + std::to_string(i) + "\" NumByte=\"1\" FPort=\"5\"/>";
    text += "</LoRaWAN_Downlink></LoRaWAN_Set_Access>";
    ASSERT_TRUE(plat::WriteFileAtomic(rules, text, err)) << err;

    TExColumnGrid up, down;
    // Starts at the opposite of the expected value, so the EXPECT below proves the loader set the
    // flag in both passes.
    bool pastRoom = !(n > 223);
    ShowLoRaRules(up, down, false, &pastRoom);
    EXPECT_EQ(pastRoom, n > 223) << n;
    // In both passes, grid row 223 holds the rule with StartByte 222, the 223rd. With 224 rules,
    // the extra one never enters the table.
    EXPECT_EQ(down.Cells(ldStartByte, 223), "222");
    // Disabled rules are lost all the same.
    EXPECT_EQ(UpdateDeviceSays(), n > 223 ? "Error row 223!! [LoraWAN Downlink] The table ends before this row (223 "
                                            "rules with a variable FPort, 256 with a fixed one): delete the rules "
                                            "from here on"
                                          : "")
        << n;
  }
  // A fixed port's LoRaWAN tables hold 256.
  std::string err;
  // The rules file still holds the 224 rules of the last loop pass.
  GeneralParameters p;
  ASSERT_EQ(LoadParGen(parGen, p, err), ParGenLoadResult::Loaded) << err;
  // 0 makes the port fixed. 224 rules fit under 256, so Update Device accepts the same rules file
  // it refused above.
  p.LoRa_FPort = 0;
  plat::XmlDocument doc;
  ASSERT_TRUE(SaveParGen(parGen, doc, p, err)) << err;
  EXPECT_EQ(UpdateDeviceSays(), "");

  // The topic tables hold 1024.
  Write({In::ParGen, "NTP_Poll_Time", "3600", ""});
  // 1025 publish topics, one past the 1024 the message names.
  std::string text = "<MQTT_Set_Topic><MQTT_Publish>";
  for (int i = 0; i < 1025; ++i) text += "<row Topic=\"t" + std::to_string(i) + "\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\"/>";
  ASSERT_TRUE(plat::WriteFileAtomic(topics, text + "</MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>", err)) << err;
  TExColumnGrid pub, sub;
  // Starts false, so the EXPECT_TRUE proves the loader set it.
  bool pastRoom = false;
  ShowTopics(pub, sub, &pastRoom);
  EXPECT_TRUE(pastRoom);
  // MQTT rows count from 1, so the 1025th topic is "row 1025".
  EXPECT_EQ(UpdateDeviceSays(),
            "Error row 1025!! [MQTT Publish] The table ends before this row (1024 topics): delete the topics from here on");
}

// Covers three cases: missing files are accepted, a stored payload above the band's maximum is
// refused, and an unparsable file is named in the message.
TEST_F(ProjectChecks, UpdateDeviceChecksTheStoredPayloadAndSkipsMissingFiles) {
  Write({In::ParGen, "NTP_Poll_Time", "3600", ""});
  std::string message;
  // No file at all: nothing to refuse, the compile takes its defaults.
  EXPECT_TRUE(Check_Project_Files((dir / "none1").string(), (dir / "none2").string(), "", message)) << message;
  // The window shows the band's maximum; the compile would take a stored 300 as 44.
  Write({In::ParGen, "LoRa_Payload_Size", "300", ""});
  // With data rate 5 on EU868 the maximum is 222, so a stored 300 is refused even though the
  // editor window would show 222.
  EXPECT_EQ(UpdateDeviceSays(), "Error LoRa!! Payload Size must be between 1 and 222");
  // A file that cannot be parsed names itself.
  std::string err;
  // The base ParGen comes back first, so the payload refusal above cannot hide the topics file's
  // error.
  Write({In::ParGen, "NTP_Poll_Time", "3600", ""});
  // The root element and the section are never closed, so the text does not parse.
  ASSERT_TRUE(plat::WriteFileAtomic(topics, "<MQTT_Set_Topic><MQTT_Publish>", err)) << err;
  // Only the file name is required in the message, not its exact wording.
  EXPECT_NE(UpdateDeviceSays().find("MQTT_Set_Topic.xml"), std::string::npos);
}

}  // namespace
