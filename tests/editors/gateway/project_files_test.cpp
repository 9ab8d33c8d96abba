// The files the program writes for a project, pinned byte for byte: the three
// gateway files as the editors read and save them, and both bank files as the
// compile builds them from the project and from what the editors saved.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/general_parameters_check.h"
#include "editors/gateway/lorawan_rules.h"
#include "editors/gateway/mqtt_topics.h"
#include "image/device_compile.h"
#include "platform/core/files.h"
#include "services/text_table.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_dir.h"

namespace {

// A hand-written ParGen with every element set. It includes an escaped ampersand, a password with
// leading and trailing blanks, non-ASCII bytes and a data-rate text holding a tab, so the golden
// files pin how each such value is read and saved.
const char* const kParGen =
    "<Par_Gen><Eth_Conn_Device_Name>Gateway \xC3\xA9st 1</Eth_Conn_Device_Name>"
    "<Eth_Conn_DHCP_Cable>1</Eth_Conn_DHCP_Cable><Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
    "<Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS>"
    "<Eth_Conn_Primary_DNS1>1</Eth_Conn_Primary_DNS1><Eth_Conn_Primary_DNS2>1</Eth_Conn_Primary_DNS2>"
    "<Eth_Conn_Primary_DNS3>1</Eth_Conn_Primary_DNS3><Eth_Conn_Primary_DNS4>1</Eth_Conn_Primary_DNS4>"
    "<Eth_Conn_Secondary_DNS1>9</Eth_Conn_Secondary_DNS1><Eth_Conn_Secondary_DNS2>9</Eth_Conn_Secondary_DNS2>"
    "<Eth_Conn_Secondary_DNS3>9</Eth_Conn_Secondary_DNS3><Eth_Conn_Secondary_DNS4>9</Eth_Conn_Secondary_DNS4>"
    "<LoRa_RF_Band>EU868</LoRa_RF_Band><LoRa_Network_Type>Public</LoRa_Network_Type>"
    "<LoRa_Adaptive_DataRate>1</LoRa_Adaptive_DataRate>"
    "<LoRa_DataRate>5 -\tLoRa: SF7/125kHz 5470 [bit/s]</LoRa_DataRate>"
    "<LoRa_Transmission_Type>Confirmed</LoRa_Transmission_Type><LoRa_Payload_Size>200</LoRa_Payload_Size>"
    "<LoRa_Activation_Method>Over-the-Air Activation [OTAA]</LoRa_Activation_Method>"
    "<LoRa_Device_Address>01A2B3C4</LoRa_Device_Address><LoRa_JoinEUI>0011223344556677</LoRa_JoinEUI>"
    "<LoRa_Network_Session_Key>000102030405060708090A0B0C0D0E0F</LoRa_Network_Session_Key>"
    "<LoRa_Application_Session_Key>F0E0D0C0B0A090807060504030201000</LoRa_Application_Session_Key>"
    "<LoRa_Application_Key>2B7E151628AED2A6ABF7158809CF4F3C</LoRa_Application_Key>"
    "<LoRa_FPort>Variable</LoRa_FPort><LoRa_Frequency_SubBand>3</LoRa_Frequency_SubBand>"
    "<LoRa_LNCHECK>12</LoRa_LNCHECK><LoRa_Transmit_Interval>7</LoRa_Transmit_Interval>"
    "<Ethernet_IP1>10</Ethernet_IP1><Ethernet_IP2>1</Ethernet_IP2><Ethernet_IP3>2</Ethernet_IP3>"
    "<Ethernet_IP4>3</Ethernet_IP4><Ethernet_SM1>255</Ethernet_SM1><Ethernet_SM2>255</Ethernet_SM2>"
    "<Ethernet_SM3>0</Ethernet_SM3><Ethernet_SM4>0</Ethernet_SM4><Ethernet_GAT1>10</Ethernet_GAT1>"
    "<Ethernet_GAT2>1</Ethernet_GAT2><Ethernet_GAT3>0</Ethernet_GAT3><Ethernet_GAT4>1</Ethernet_GAT4>"
    "<Ethernet_EN_GAT>1</Ethernet_EN_GAT><NTP_Server_URL>pool.ntp.org</NTP_Server_URL>"
    "<NTP_Poll_Time>3600</NTP_Poll_Time><MQTT_Server_URL>broker.example.com</MQTT_Server_URL>"
    "<MQTT_Server_Port>8883</MQTT_Server_Port><MQTT_Client_ID>kd52</MQTT_Client_ID>"
    "<MQTT_Keep_Alive>60</MQTT_Keep_Alive><MQTT_Clean_Session>1</MQTT_Clean_Session>"
    "<MQTT_WillFlag>1</MQTT_WillFlag><MQTT_Will_Topic_Name>gw/will</MQTT_Will_Topic_Name>"
    "<MQTT_Will_Message>gone &amp; back</MQTT_Will_Message><MQTT_Will_Retained>1</MQTT_Will_Retained>"
    "<MQTT_Will_QoS>2</MQTT_Will_QoS><MQTT_Username>user</MQTT_Username>"
    "<MQTT_Password> p\xC3\xA4ss </MQTT_Password><MQTT_ASync_Send_Time>15</MQTT_ASync_Send_Time>"
    "<TLS_Enable>1</TLS_Enable><TLS_En_Server_Auth>1</TLS_En_Server_Auth>"
    "<TLS_Server_Auth_Certificate>-----BEGIN CERTIFICATE-----MIIB-----END CERTIFICATE-----"
    "</TLS_Server_Auth_Certificate><TLS_En_Client_Auth>1</TLS_En_Client_Auth>"
    "<TLS_Client_Auth_Certificate>client-cert</TLS_Client_Auth_Certificate>"
    "<TLS_Client_Auth_Key>client-key</TLS_Client_Auth_Key>"
    "<TLS_Client_Auth_Key_Password>secret</TLS_Client_Auth_Key_Password></Par_Gen>";

// The rows vary on purpose: an enabled rule with an escaped mnemonic, a disabled one with an empty
// Time, one whose Enable has blanks and lowercase, and a downlink row with no Enable at all. The
// golden files record how the editors and the compile treat each.
const char* const kRules =
    "<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
    "<row Enable=\"Y\" StartByte=\"0\" NumByte=\"10\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" "
    "FPort=\"5\" Mnemonic=\"meter &amp; \xC3\xB6l\"/>"
    "<row Enable=\"N\" StartByte=\"20\" NumByte=\"4\" OnChange=\"N\" OnCMD=\"Y\" OnTimer=\"N\" Time=\"\" "
    "FPort=\"6\" Mnemonic=\"off\"/>"
    "<row Enable=\" y \" StartByte=\"30\" NumByte=\"2\" FPort=\"7\"/>"
    "</LoRaWAN_Uplink><LoRaWAN_Downlink>"
    "<row Enable=\"Y\" StartByte=\"100\" NumByte=\"8\" FPort=\"9\" Mnemonic=\"set\"/>"
    "<row StartByte=\"110\" NumByte=\"1\" FPort=\"10\" Mnemonic=\"\"/>"
    "</LoRaWAN_Downlink></LoRaWAN_Set_Access>";

// Publish and subscribe rows with columns missing, an escaped JSON template and several data
// types, so absent attributes and entities go through both the editor round trip and the compile.
const char* const kTopics =
    "<MQTT_Set_Topic><MQTT_Publish>"
    "<row Topic=\"gw/temp\" Retained=\"Y\" QoS=\"1\" DataType=\"Float\" Dimension=\"4\" Position=\"0\" "
    "IPAddress=\"\" InputTemplate=\"\" Template=\"{&quot;t&quot;:$VALUE$}\" OnChange=\"Y\" OnTimer=\"Y\" "
    "Time=\"30\" Mnemonic=\"temperature\"/>"
    "<row Topic=\"gw/state\" Retained=\"N\" QoS=\"0\" DataType=\"Int\" Dimension=\"2\" Position=\"8\" "
    "Template=\"$VALUE$\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" Mnemonic=\"\xC3\xA9tat\"/>"
    "</MQTT_Publish><MQTT_Subscribe>"
    "<row Topic=\"gw/set/+\" Retained=\"\" QoS=\"2\" DataType=\"String\" Dimension=\"16\" Position=\"4\" "
    "Port=\"502\" EthType=\"TCP\" Template=\"$VALUE$\" Mnemonic=\"set\"/>"
    "<row Topic=\"gw/raw\" QoS=\"0\" DataType=\"Base64\" Dimension=\"32\" Position=\"40\" Mnemonic=\"raw\"/>"
    "</MQTT_Subscribe></MQTT_Set_Topic>";

// A bank as text for its expected file: 16 bytes a line after their offset, so
// a difference names the offset and shows the bytes around it.
std::string HexDump(const image::TBank_Buffer& b, uint32_t n) {
  // Worked example: n = 20 gives two lines, "000000" followed by 16 bytes and "000010" followed by
  // 4.
  std::string out;
  // 16 bytes fit a six-digit offset or a blank and two hex digits, each with its terminator.
  char buf[16];
  for (uint32_t at = 0; at < n; at += 16) {
    std::snprintf(buf, sizeof buf, "%06x", at);
    out += buf;
    // The i < n bound ends the last line early when n is not a multiple of 16.
    for (uint32_t i = at; i < n && i < at + 16; ++i) {
      std::snprintf(buf, sizeof buf, " %02x", b[i]);
      out += buf;
    }
    out += '\n';
  }
  return out;
}

// EXPECT rather than ASSERT: a failed read returns empty text, and the golden match then fails as
// well.
std::string FileText(const std::filesystem::path& p) {
  std::string text, err;
  EXPECT_TRUE(plat::ReadFileBytes(p, text, err, plat::read_limit::Project)) << err;
  return text;
}

// The ASSERT returns only from Put, not from the calling test.
void Put(const std::filesystem::path& p, const std::string& text) {
  std::string err;
  ASSERT_TRUE(plat::WriteFileAtomic(p, text, err)) << err;
}

// Both banks compiled from `dir`, each matched with its expected dump.
void ExpectBanks(const std::filesystem::path& dir, const std::string& name) {
  // The compile reads the project files from dir, so the same call serves the hand-written files
  // and the editors' output.
  image::TDevice_Image img;
  const image::TImage_Result r = image::Compile_Configuration(image::TCompile_Context::For_Project(dir), img);
  // A refused compile stops here with its message, before any dump is compared.
  ASSERT_TRUE(r.Ok) << r.Message;
  // The expected files are named project_files/<name>_bank1.txt and _bank2.txt, so each source of
  // the project has its own pair.
  EXPECT_TRUE(MatchesGoldenFile(HexDump(img.Bank1_Buffer, img.Bank1_Length), "project_files/" + name + "_bank1.txt"));
  EXPECT_TRUE(MatchesGoldenFile(HexDump(img.Bank2_Buffer, img.Bank2_Length), "project_files/" + name + "_bank2.txt"));
}

}  // namespace

TEST(ProjectFiles, EditorsAndCompileWriteTheSameBytesAsBefore) {
  Load_Default_Texts();
  // in holds the hand-written files, and out holds what the editors save from them.
  TempDir in, out;
  Put(in / "ParGen.xml", kParGen);
  Put(in / "LoRaWAN_SetAccess.xml", kRules);
  Put(in / "MQTT_Set_Topic.xml", kTopics);

  // One document is reused for the three saves and the two loads.
  plat::XmlDocument doc;
  std::string err;
  GeneralParameters p;
  ASSERT_EQ(LoadParGen(in / "ParGen.xml", p, err), ParGenLoadResult::Loaded) << err;
  // ParGen goes through GeneralParameters and back, so the saved file shows what the window keeps
  // of each value.
  ASSERT_TRUE(SaveParGen(out / "ParGen.xml", doc, p, err)) << err;

  TExColumnGrid up, down;
  Shape_Rule_Table(up, LoRa_Uplink_Columns());
  Shape_Rule_Table(down, LoRa_Downlink_Columns());
  Reset_LoRa_Table(up);
  Reset_LoRa_Table(down);
  // false is the variable port, matching LoRa_FPort "Variable" in kParGen, so the tables have the
  // size the editor would give them.
  Apply_LoRa_Port_Mode(up, down, false);
  ASSERT_EQ(Load_LoRa_Rules((in / "LoRaWAN_SetAccess.xml").string(), doc, up, down, err), TRuleFileLoad::Loaded);
  ASSERT_TRUE(Save_LoRa_Rules((out / "LoRaWAN_SetAccess.xml").string(), doc, up, down, err)) << err;

  TExColumnGrid pub, sub;
  Shape_Rule_Table(pub, MQTT_Publish_Columns());
  Shape_Rule_Table(sub, MQTT_Subscribe_Columns());
  Prepare_MQTT_Tables(pub, sub);
  ASSERT_EQ(Load_MQTT_Topics((in / "MQTT_Set_Topic.xml").string(), doc, pub, sub, err), TRuleFileLoad::Loaded);
  ASSERT_TRUE(Save_MQTT_Topics((out / "MQTT_Set_Topic.xml").string(), doc, pub, sub, err)) << err;

  // Each saved file must match its expected text byte for byte.
  for (const char* file : {"ParGen.xml", "LoRaWAN_SetAccess.xml", "MQTT_Set_Topic.xml"})
    EXPECT_TRUE(MatchesGoldenFile(FileText(out / file), std::string("project_files/") + file));
  // The banks of the hand-written project and of what the editors saved.
  ExpectBanks(in.path(), "from_files");
  // Separate expected banks for the hand-written files and the saved ones, so a change in how the
  // editors save shows up as a bank difference.
  ExpectBanks(out.path(), "from_editors");
}
