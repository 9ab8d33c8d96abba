/*
 * Checks that the compiler refuses bad projects with one exact message, and that a refused image
 * writes no bank files. It also checks that XML parse errors name the file and line, that inputs
 * exactly at the limits still compile, and that hostile texts end either in a normal image or in a
 * non-empty message. Each case builds its project in a fresh temporary folder through the
 * fixture's Project.
 */
#include "image_fixture.h"

#include <functional>

using namespace image_test;

namespace {

// Repeats row n times, which is how the cases reach the rule and size limits.
std::string rows(int n, const std::string& row) {
  std::string r;
  for (int i = 0; i < n; ++i) r += row;
  return r;
}

}  // namespace

// Every refusal stops the compile with its message, and the failed image
// cannot be saved, so the old bank files stay.
TEST(DeviceImage, RefusedProjectsWriteNothing) {
  const std::string up = R"(<row Enable="Y" StartByte="1" NumByte="1"/>)";
  struct Case {
    std::function<void(Project&)> make;
    std::string message;
  };
  // The rule limit counts enabled rows only: 256 enabled uplinks plus 5 disabled ones pass, while
  // 257 downlink rows with no Enable count as enabled and are refused. The MQTT size is the
  // 213-byte fixed part plus each text with its terminating zero, so 213 + 122667 + 1 gives
  // 122881, one over 122880. A missing section is named in the message, publish rows need a
  // Mnemonic, subscribe rows need a Topic, and rows are numbered from 1.
  const std::vector<Case> cases = {
      {[&](Project& p) { p.loraFile(rows(257, up), ""); },
       "Error!!! The device holds at most 256 enabled rules per table. Too many in: LoRaWAN_Uplink"},
      {[&](Project& p) { p.loraFile(rows(256, up) + rows(5, R"(<row Enable="N"/>)"), rows(257, "<row/>")); },
       "Error!!! The device holds at most 256 enabled rules per table. Too many in: LoRaWAN_Downlink"},
      {[](Project& p) { p.parGenFile({{"LoRa_Device_Address", "123456789"}}); },
       "Error!!! A LoRaWAN key of ParGen.xml has more digits than the device field holds: "
       "LoRa_Device_Address (8)"},
      {[](Project& p) { p.parGenFile({{"LoRa_JoinEUI", std::string(17, '1')}}); },
       "Error!!! A LoRaWAN key of ParGen.xml has more digits than the device field holds: LoRa_JoinEUI (16)"},
      {[](Project& p) { p.parGenFile({{"TLS_Server_Auth_Certificate", std::string(122880 - 213, 'c')}}); },
       "Error!!! The MQTT configuration does not fit into the device (at most 122880 bytes). "
       "Bytes needed: 122881"},
      {[](Project& p) {
         // The topic is 38 characters, or 39 with its terminating zero, which is the 39 in the
         // count below.
         p.mqttFile("", rows(2000, R"(<row Topic="a/very/long/topic/name/for/the/gateway" QoS="1"/>)"));
       },
       "Error!!! The MQTT configuration does not fit into the device (at most 122880 bytes). "
       "Bytes needed: 180213"},  // 2000 x (12 + 39 + 4 + 27 + 8) + 213
      {[](Project& p) { image_test::writeText(p.dir / "LoRaWAN_SetAccess.xml", "<A><LoRaWAN_Uplink/></A>"); },
       "Error!!! The file LoRaWAN_SetAccess.xml has no LoRaWAN_Downlink section"},
      {[](Project& p) { image_test::writeText(p.dir / "LoRaWAN_SetAccess.xml", "<A><LoRaWAN_Downlink/></A>"); },
       "Error!!! The file LoRaWAN_SetAccess.xml has no LoRaWAN_Uplink section"},
      {[](Project& p) { image_test::writeText(p.dir / "MQTT_Set_Topic.xml", "<A><MQTT_Publish/></A>"); },
       "Error!!! The file MQTT_Set_Topic.xml has no MQTT_Subscribe section"},
      {[](Project& p) { image_test::writeText(p.dir / "MQTT_Set_Topic.xml", "<A><MQTT_Subscribe/></A>"); },
       "Error!!! The file MQTT_Set_Topic.xml has no MQTT_Publish section"},
      {[](Project& p) { p.mqttFile(R"(<row Topic="a" Retained="N" QoS="1"/>)", ""); },
       "Error!!! A row of MQTT_Set_Topic.xml lacks a required attribute: MQTT_Publish row 1, Mnemonic"},
      {[](Project& p) { p.mqttFile("", R"(<row Topic="a" QoS="1"/><row QoS="1"/>)"); },
       "Error!!! A row of MQTT_Set_Topic.xml lacks a required attribute: MQTT_Subscribe row 2, Topic"},
      {[](Project& p) { p.mqttFile("", R"(<row Topic="a" QoS="high"/>)"); },
       "Error!!! The QoS of a row of MQTT_Set_Topic.xml is not an integer: MQTT_Subscribe row 1"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Project p;
    cases[i].make(p);
    image::TImage_Result r = p.compile();
    EXPECT_FALSE(r.Ok) << "case " << i;
    EXPECT_EQ(r.Message, cases[i].message) << "case " << i;
    // Save_Bin_Files refuses an image whose compile failed.
    EXPECT_FALSE(image::Save_Bin_Files(p.ctx, p.img).Ok) << "case " << i;
    // The folder is new, so these checks show that the refused save created no files.
    EXPECT_FALSE(std::filesystem::exists(p.dir / "bin" / "bank1.bin")) << "case " << i;
    EXPECT_FALSE(std::filesystem::exists(p.dir / "bin" / "bank2.bin")) << "case " << i;
  }
}

TEST(DeviceImage, ParseErrorsStopWithTheParsersMessage) {
  for (const char* file : {"ParGen.xml", "LoRaWAN_SetAccess.xml", "MQTT_Set_Topic.xml"}) {
    Project p;
    // The Open element is never closed, so parsing fails on the first line.
    image_test::writeText(p.dir / file, "<Root><Open></Root>");
    image::TImage_Result r = p.compile();
    EXPECT_FALSE(r.Ok) << file;
    // rfind at position 0 tests that the message begins with the file name and ": ".
    EXPECT_EQ(r.Message.rfind(std::string(file) + ": ", 0), 0u) << r.Message;
    EXPECT_NE(r.Message.find("line 1"), std::string::npos) << r.Message;
  }
}

TEST(DeviceImage, ExactlyTheLimitsCompile) {
  Project p;
  const std::string up = R"(<row Enable="Y" StartByte="1" NumByte="1"/>)";
  p.loraFile(rows(256, up), rows(256, up));
  p.parGenFile({{"LoRa_Network_Session_Key", std::string(32, 'F')},
                {"TLS_Server_Auth_Certificate", std::string(122880 - 214, 'c')}});
  p.build();
  // 131072 is the 8192-byte LoRaWAN section plus the full 122880-byte MQTT part.
  EXPECT_EQ(p.img.Bank2_Length, 131072u);
  // 256 is the most a table holds, and it fits in the 16-bit count at 80.
  EXPECT_EQ(get16(p.bank2(), 80), 256);
}

// Whatever the files hold: compiled or refused, never a crash.
TEST(DeviceImage, HostileContentIsCompiledOrRefused) {
  // The texts cover an empty value, bytes that are not valid UTF-8, numbers just past the 32-bit
  // limits, overlong digit runs, a character reference, a CDATA block, blank-padded flags and a
  // four-byte character.
  const std::vector<std::string> texts = {
      "", "\xFF\xFE", "-2147483649", "2147483648", "99999999999999999999", "1e9", "&#x1F600;",
      std::string(5000, '9'), "\xC3", "<![CDATA[<x>]]>", "Y", "y ", "\xF0\x9F\x98\x80"};
  for (const std::string& t : texts) {
    Project p;
    // CDATA and character references go in raw so the parser decodes them; everything else is
    // escaped for element text.
    std::string esc = t.rfind("<![CDATA", 0) == 0 || t.rfind("&#", 0) == 0 ? t : xmlEscape(t);
    image_test::writeText(p.dir / "ParGen.xml",
                          "<P><Eth_Conn_Device_Name>" + esc + "</Eth_Conn_Device_Name><LoRa_RF_Band>" + esc +
                              "</LoRa_RF_Band><MQTT_Server_URL>" + esc + "</MQTT_Server_URL><Ethernet_IP1>" +
                              esc + "</Ethernet_IP1><Ethernet_IP1>x</Ethernet_IP1></P>");
    // Texts holding '<' would break the attribute, so they become "x", and double quotes become
    // apostrophes to keep the attribute closed.
    std::string a = esc.find('<') == std::string::npos ? esc : "x";
    for (char& c : a)
      if (c == '"') c = '\'';
    // Adds an unknown element and loose text inside the uplink section next to the hostile row.
    p.loraFile("<row Enable=\"" + a + "\" StartByte=\"" + a + "\" Time=\"" + a + "\"/><other/>text",
               "<row FPort=\"" + a + "\"/>");
    p.mqttFile("<row Topic=\"" + a + "\" Retained=\"" + a + "\" QoS=\"1\" Mnemonic=\"" + a + "\" Template=\"" + a +
                   "\" Dimension=\"" + a + "\"/>",
               "<row Topic=\"" + a + "\" QoS=\"-7\" Template=\"" + a + "\"/>");
    image::TImage_Result r = p.compile();
    // A successful compile must give a full general block, at least the LoRaWAN section and fixed
    // MQTT part in bank 2, and files that can be saved; a refusal needs only a message.
    if (r.Ok) {
      EXPECT_EQ(p.img.Bank1_Length, 2048u);
      EXPECT_GE(p.img.Bank2_Length, 8192u + 213u);
      EXPECT_TRUE(image::Save_Bin_Files(p.ctx, p.img).Ok);
    } else {
      EXPECT_FALSE(r.Message.empty());
    }
  }
}
