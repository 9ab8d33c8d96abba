// One ParGen.xml, read by the window (and its checks) and by the device image
// compile through the one reader: wherever both formats read a value alike,
// what the window shows is what the image holds. The differences the formats
// themselves give are pinned apart, so none hides in the shared table.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/project_checks.h"
#include "image/device_compile.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "project/lorawan_bands.h"
#include "project/par_gen.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

using Elements = std::vector<std::pair<std::string, std::string>>;
using View = std::map<std::string, std::string>;

// Only '&' and '<' are replaced; that is enough for element text, which is never inside an
// attribute.
std::string Escape(const std::string& s) {
  std::string r;
  for (char c : s) r += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
  return r;
}

// A valid project's elements; a case replaces or adds some.
Elements Valid() {
  // The data rate is taken from the band's own list, so the text matches a list item exactly.
  return {{"Eth_Conn_Device_Name", "gateway 7"},
          {"Eth_Conn_DHCP_Cable", "1"},
          {"Eth_Conn_Enable_DNS", "1"},
          {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Primary_DNS2", "1"},
          {"Eth_Conn_Primary_DNS3", "1"}, {"Eth_Conn_Primary_DNS4", "1"},
          {"Eth_Conn_Secondary_DNS1", "9"}, {"Eth_Conn_Secondary_DNS2", "9"},
          {"Eth_Conn_Secondary_DNS3", "9"}, {"Eth_Conn_Secondary_DNS4", "9"},
          {"LoRa_RF_Band", "EU868"},
          {"LoRa_Network_Type", "Public"},
          {"LoRa_DataRate", LoRaDataRateItems("EU868")[5]},
          {"LoRa_Transmission_Type", "Confirmed"},
          {"LoRa_Payload_Size", "200"},
          {"LoRa_Activation_Method", "Activation by Personalization [ABP]"},
          {"LoRa_Device_Address", "1A2B3C"},
          {"LoRa_JoinEUI", "0011223344556677"},
          {"LoRa_Network_Session_Key", "2B7E151628AED2A6ABF7158809CF4F3C"},
          {"LoRa_Application_Session_Key", "abc"},
          {"LoRa_FPort", "Variable"},
          {"LoRa_Frequency_SubBand", "3"},
          {"LoRa_LNCHECK", "17"},
          {"Ethernet_IP1", "10"}, {"Ethernet_IP2", "1"}, {"Ethernet_IP3", "2"}, {"Ethernet_IP4", "3"},
          {"Ethernet_SM1", "255"}, {"Ethernet_SM2", "255"}, {"Ethernet_SM3", "0"}, {"Ethernet_SM4", "0"},
          {"Ethernet_GAT1", "10"}, {"Ethernet_GAT2", "1"}, {"Ethernet_GAT3", "0"}, {"Ethernet_GAT4", "1"},
          {"Ethernet_EN_GAT", "1"},
          {"NTP_Server_URL", "pool.ntp.org"},
          {"NTP_Poll_Time", "3600"},
          {"MQTT_Server_URL", "broker"},
          {"MQTT_Server_Port", "8883"},
          {"MQTT_Client_ID", "kd52"},
          {"MQTT_Keep_Alive", "60"},
          {"MQTT_Clean_Session", "1"},
          {"MQTT_WillFlag", "1"},
          {"MQTT_Will_Topic_Name", "gw/will"},
          {"MQTT_Will_Message", "gone"},
          {"MQTT_Will_Retained", "1"},
          {"MQTT_Will_QoS", "2"},
          {"MQTT_Username", "user"},
          {"MQTT_Password", "secret"},
          {"MQTT_ASync_Send_Time", "25"},
          {"TLS_Enable", "1"},
          {"TLS_En_Server_Auth", "0"},
          {"TLS_Server_Auth_Certificate", "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----"},
          {"TLS_En_Client_Auth", "1"},
          {"TLS_Client_Auth_Certificate", "cert"},
          {"TLS_Client_Auth_Key", "key"},
          {"TLS_Client_Auth_Key_Password", "pass"}};
}

// Replaces every element of a given name, duplicates included, and appends the name when it is
// absent, so a case can add elements as well as change them.
Elements With(Elements e, const Elements& changes) {
  for (const auto& [name, text] : changes) {
    bool found = false;
    for (auto& [n, t] : e)
      if (n == name) t = text, found = true;
    if (!found) e.emplace_back(name, text);
  }
  return e;
}

// Two upper-case hex digits per byte, high nibble first: bytes 0x1A, 0x2B give "1A2B".
std::string Hex(const uint8_t* b, size_t n) {
  static const char* const digits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) s += std::string{digits[b[i] >> 4], digits[b[i] & 15]};
  return s;
}

std::string Octets(const std::array<std::string, 4>& o) {
  return o[0] + "." + o[1] + "." + o[2] + "." + o[3];
}
std::string Octets(const uint8_t* b) {
  return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." + std::to_string(b[3]);
}
std::string Flag(bool on) { return on ? "1" : "0"; }
// A key as the image stores it: zeros before, upper case.
std::string Key(const std::string& text, size_t digits) {
  // Left-pads with zeros up to the digit count and upper-cases the text: "abc" with 32 digits
  // becomes 29 zeros followed by "ABC". A longer text is neither padded nor cut.
  return std::string(digits > text.size() ? digits - text.size() : 0, '0') + UpperCase(text);
}

// What the window shows, and what the rule checks take, of the values both
// formats read alike. A number field left empty shows no number (the image's
// default applies), so it is not compared.
View WindowView(const GeneralParameters& p, const TLoRaParGen& rules) {
  // Each key names one compared value. DNS switched off is shown as two zero addresses, which the
  // comparison expects the image to hold.
  View v;
  v["name"] = p.EthConn_Device_Name;
  v["dhcp cable"] = Flag(p.EthConn_En_DHCP_Cable);
  v["dns"] = p.EthConn_Enable_DNS ? Octets(p.EthConn_Pri_DNS) + " " + Octets(p.EthConn_Sec_DNS) : "0.0.0.0 0.0.0.0";
  v["band"] = std::to_string(LoRaBandRegion(p.BandText()));
  v["network"] = std::to_string(p.LoRa_Network_Type);
  // atoi reads only the leading number of the data-rate item text.
  v["data rate"] = std::to_string(std::atoi(p.DataRateText().c_str()));
  v["confirmed"] = std::to_string(p.LoRa_Transmission_Type);
  v["payload"] = std::to_string(rules.MaxPayloadSize);
  v["activation"] = std::to_string(p.LoRa_Activation_Method);
  v["join eui"] = Key(p.LoRa_JoinEUI, 16);
  // Only the chosen activation's keys enter the view, so ImageView then drops the key for the
  // other method.
  if (p.LoRa_Activation_Method == 0)
    v["abp keys"] = Key(p.LoRa_Device_Address, 8) + " " + Key(p.LoRa_Network_Session_Key, 32) + " " +
                    Key(p.LoRa_Application_Session_Key, 32);
  else
    v["otaa key"] = Key(p.LoRa_Application_Key, 32);
  // Two flags, the window's FPort choice and the rule reader's FPortFixed, are each compared with
  // the image's single field.
  v["fport variable"] = Flag(p.LoRa_FPort == 1) + Flag(!rules.FPortFixed);
  // The window holds a zero-based sub-band index, and the image holds the number one above it.
  v["sub-band"] = std::to_string(p.LoRa_FrequencySubBand + 1);
  v["lncheck"] = p.LoRa_LNCHECK;
  v["ip"] = Octets(p.Ethernet_IP) + " " + Octets(p.Ethernet_SM);
  // With the gateway off, the expected image value is 255.255.255.255.
  v["gateway"] = p.Ethernet_En_GAT ? Octets(p.Ethernet_GAT) : "255.255.255.255";
  v["ntp"] = p.NTP_Server_URL + " " + p.NTP_Poll_Time;
  v["broker"] = p.MQTT_Server;
  // Empty number fields are left out of the view, so their image defaults are not compared.
  if (!p.MQTT_Server_Port.empty()) v["port"] = p.MQTT_Server_Port;
  v["client"] = p.MQTT_Client_ID;
  if (!p.MQTT_Keep_Alive.empty()) v["keep alive"] = p.MQTT_Keep_Alive;
  v["clean, will, retained"] = Flag(p.MQTT_Clean_Session) + Flag(p.MQTT_WillFlag) + Flag(p.MQTT_Will_Retained);
  // The will QoS is compared only with the will flag on.
  if (p.MQTT_WillFlag) v["will qos"] = std::to_string(p.MQTT_Will_QoS);
  v["will"] = p.MQTT_Will_TopicName + "|" + p.MQTT_Will_Message;
  v["login"] = p.MQTT_Username + "|" + p.MQTT_Password;
  if (!p.MQTT_ASync_Send_Time.empty()) v["send time"] = p.MQTT_ASync_Send_Time;
  v["tls"] = Flag(p.TLS_Enable) + Flag(p.TLS_En_Server_Auth) + Flag(p.TLS_En_Client_Auth) + "|" + p.TLS_Server_Cert +
             "|" + p.TLS_Client_Cert + "|" + p.TLS_Client_Cert_Key + "|" + p.TLS_Client_Cert_Key_Pass;
  return v;
}

// The same values as the compile put them into the image; only the keys the
// window view holds.
View ImageView(const image::TDevice_Image& img, const View& shown) {
  // Raw general-config bytes, read at the offsets named in image::general.
  const uint8_t* g = img.General_Config.Bytes.data();
  const image::TLoRaWAN_Config& lw = img.LoRaWAN_Config;
  const image::TMQTT& m = img.MQTT_Config;
  const auto& cd = m.Connect_Data;
  View v;
  // The name is read as a C string from the byte block, ending at the first zero byte.
  v["name"] = reinterpret_cast<const char*>(g + image::general::Device_Name);
  v["dhcp cable"] = Flag(g[image::general::DHCP_Flags] & 1);
  v["dns"] = Octets(g + image::general::Primary_DNS) + " " + Octets(g + image::general::Secondary_DNS);
  v["band"] = std::to_string(lw.Region);
  v["network"] = std::to_string(lw.Network_Type);
  v["data rate"] = std::to_string(lw.Data_Rate);
  v["confirmed"] = std::to_string(lw.Confirmed);
  v["payload"] = std::to_string(lw.Payload_Size);
  v["activation"] = std::to_string(lw.Activation);
  v["join eui"] = Hex(lw.Join_EUI.data(), 8);
  v["abp keys"] = Hex(lw.Dev_Addr.data(), 4) + " " + Hex(lw.Nwk_SKey.data(), 16) + " " + Hex(lw.App_SKey.data(), 16);
  v["otaa key"] = Hex(lw.App_Key.data(), 16);
  // The one image field is doubled so its form matches the window's two-flag key.
  v["fport variable"] = Flag(lw.FPort_Variable == 1) + Flag(lw.FPort_Variable == 1);
  v["sub-band"] = std::to_string(lw.Sub_Band);
  v["lncheck"] = std::to_string(lw.LN_Check);
  v["ip"] = Octets(g + image::general::Device_IP) + " " + Octets(g + image::general::Subnet_Mask);
  v["gateway"] = Octets(g + image::general::Gateway_IP);
  v["ntp"] = m.NTP_Server_Address + " " + std::to_string(m.NTP_Server_Poll);
  v["broker"] = m.Server_Address;
  v["port"] = std::to_string(m.Server_Port);
  v["client"] = cd.ClientID.CString;
  v["keep alive"] = std::to_string(cd.KeepAliveInterval);
  v["clean, will, retained"] =
      std::to_string(cd.CleanSession) + std::to_string(cd.WillFlag) + std::to_string(cd.Will.Retained);
  v["will qos"] = std::to_string(cd.Will.QoS);
  v["will"] = cd.Will.TopicName.CString + "|" + cd.Will.WillMessage.CString;
  v["login"] = cd.Username.CString + "|" + cd.Password.CString;
  v["send time"] = std::to_string(m.Time_Poll);
  v["tls"] = std::to_string(m.TLS_Flag) + std::to_string(m.TLS_Server_Authentication) +
             std::to_string(m.TLS_Client_Authentication) + "|" + m.TLS_Server_Cert + "|" + m.TLS_Client_Cert + "|" +
             m.TLS_Client_Key + "|" + m.TLS_Client_Key_Pass;
  // Keys the window view lacks are erased here, so optional and activation-specific keys take part
  // only when shown. erase returns the next iterator, which keeps the loop valid.
  for (auto it = v.begin(); it != v.end();) it = shown.count(it->first) ? std::next(it) : v.erase(it);
  return v;
}

class ParGenReaders : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }

  // Element names are written raw and their texts escaped; the root name is a parameter so a case
  // can use another one.
  void Put(const Elements& e, const std::string& root = "Par_Gen") {
    std::string x = "<" + root + ">";
    for (const auto& [name, text] : e) x += "<" + name + ">" + Escape(text) + "</" + name + ">";
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "ParGen.xml", x + "</" + root + ">", err)) << err;
  }
  // The window's show and Update Device's check of the stored values.
  GeneralParameters Window(std::string& refusal) {
    GeneralParameters p;
    std::string err;
    EXPECT_EQ(LoadParGen(dir / "ParGen.xml", p, err), ParGenLoadResult::Loaded) << err;
    if (!Check_Project_Files((dir / "ParGen.xml").string(), "", "", refusal)) return p;
    refusal.clear();
    return p;
  }
  TLoRaParGen Rules() {
    TLoRaParGen r;
    std::string err;
    EXPECT_EQ(LoadLoRaParGen(dir / "ParGen.xml", r, err), ParGenLoadResult::Loaded) << err;
    return r;
  }
  // Compiles the whole temporary project directory, of which ParGen.xml is the only file written
  // here.
  image::TDevice_Image Image() {
    image::TDevice_Image img;
    const image::TImage_Result r = image::Compile_Configuration(image::TCompile_Context::For_Project(dir.path()), img);
    EXPECT_TRUE(r.Ok) << r.Message;
    return img;
  }

  TempDir dir;
};

}  // namespace

TEST_F(ParGenReaders, WhatTheWindowShowsTheImageHolds) {
  // root defaults to "Par_Gen" unless a case sets another.
  const struct {
    const char* what;
    Elements changes;
    const char* root = "Par_Gen";
  } cases[] = {
      {"a valid project", {}},
      {"texts made only of blanks",
       {{"Eth_Conn_Device_Name", "  "}, {"MQTT_Password", " "}, {"MQTT_Will_Message", "   "},
        {"TLS_Client_Auth_Key_Password", " "}}},
      {"list texts in other letter case",
       {{"LoRa_RF_Band", "eu868"}, {"LoRa_Network_Type", "PUBLIC"},
        {"LoRa_Activation_Method", "over-the-air activation [otaa]"}, {"LoRa_Application_Key", "0f"},
        {"LoRa_FPort", "variable"}}},
      {"other activation, band and port", {{"LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"},
                                           {"LoRa_Application_Key", "2B7E151628AED2A6ABF7158809CF4F3C"},
                                           {"LoRa_RF_Band", "US915"},
                                           {"LoRa_DataRate", LoRaDataRateItems("US915")[2]},
                                           {"LoRa_Payload_Size", "11"},
                                           {"LoRa_FPort", "Fixed"},
                                           {"LoRa_Transmission_Type", "Unconfirmed"}}},
      {"integers as both read them: decimal only",
       {{"TLS_Enable", "01"}, {"TLS_En_Server_Auth", "$1"}, {"TLS_En_Client_Auth", "0x1"},
        {"MQTT_Will_QoS", "$2"}, {"LoRa_Payload_Size", "0200"}}},
      {"switches off",
       {{"Eth_Conn_Enable_DNS", "0"}, {"Eth_Conn_DHCP_Cable", " 1"}, {"Ethernet_EN_GAT", "0"},
        {"MQTT_WillFlag", "0"}, {"MQTT_Will_QoS", "-1"}, {"MQTT_Clean_Session", "0"}}},
      {"empty numbers take the image's defaults", {{"MQTT_Server_Port", ""}, {"MQTT_Keep_Alive", ""},
                                                   {"MQTT_ASync_Send_Time", ""}}},
      {"a root of another name", {}, "ParGen"},
  };
  // Each case rewrites the file, then reads it three ways: the window, the rule reader and the
  // compile.
  for (const auto& c : cases) {
    Elements e = With(Valid(), c.changes);
    Put(e, c.root);
    std::string refusal;
    const GeneralParameters p = Window(refusal);
    // ASSERT stops the test, because comparing views of a refused file would mean nothing.
    ASSERT_EQ(refusal, "") << c.what;  // a file Update Device lets through
    const View shown = WindowView(p, Rules());
    EXPECT_EQ(ImageView(Image(), shown), shown) << c.what;
  }
  // The first of duplicated elements, on both sides.
  Elements e = Valid();
  // The duplicates come after the originals, so the first of each name must win on both sides: the
  // broker stays "broker".
  e.emplace_back("MQTT_Server_URL", "second");
  e.emplace_back("Ethernet_IP1", "99");
  Put(e);
  std::string refusal;
  const View shown = WindowView(Window(refusal), Rules());
  EXPECT_EQ(shown.at("broker"), "broker");
  EXPECT_EQ(ImageView(Image(), shown), shown);
}

// Thousands of elements the program does not know, before, between and after
// its own, and its own again with other texts: the first of each name counts,
// also an empty one, for the window and the image alike.
TEST_F(ParGenReaders, AmongManyOtherElementsTheFirstOfEachNameCounts) {
  const Elements valid = Valid();
  Put(valid);
  std::string refusal;
  const View plain = WindowView(Window(refusal), Rules());
  Elements e;
  for (const auto& [name, text] : valid) {
    // Before each real element come 100 other names, name_0 to name_99, each with text "x".
    for (int i = 0; i < 100; ++i) e.emplace_back(name + "_" + std::to_string(i), "x");
    e.emplace_back(name, text);
  }
  // A second copy of every real element, with "9" appended, follows all the others and must be
  // ignored.
  for (const auto& [name, text] : valid) e.emplace_back(name, text + "9");
  // An empty first occurrence still counts: Find returns the empty text, not a null pointer, and
  // the later "later" is ignored.
  e.insert(e.begin(), {"Empty_First", ""});
  e.emplace_back("Empty_First", "later");
  Put(e);
  const View shown = WindowView(Window(refusal), Rules());
  EXPECT_EQ(shown, plain);
  EXPECT_EQ(ImageView(Image(), shown), shown);

  plat::XmlDocument doc;
  std::string err;
  ASSERT_TRUE(doc.LoadFile(dir / "ParGen.xml", err, plat::read_limit::Project)) << err;
  const TParGen_Values v = TParGen_Values::Of(doc.Root());
  EXPECT_EQ(v.Text("Eth_Conn_Device_Name"), "gateway 7");
  EXPECT_EQ(v.Text("Eth_Conn_Device_Name_99"), "x");
  ASSERT_NE(v.Find("Empty_First"), nullptr);
  EXPECT_EQ(*v.Find("Empty_First"), "");
  // No name_100 was written, so Find gives null and Text falls back to the given default.
  EXPECT_EQ(v.Find("Eth_Conn_Device_Name_100"), nullptr);
  EXPECT_EQ(v.Text("Eth_Conn_Device_Name_100", "none"), "none");
}

// Where the formats read one value differently, each reader keeps its own.
TEST_F(ParGenReaders, TheDifferencesTheFormatsGive) {
  const Elements valid = Valid();
  // drop removes every element of the named ones, not only the first; the lambda returns the three
  // readers' results for one file.
  auto read = [&](const Elements& changes, const std::vector<std::string>& drop = {}) {
    Elements e = With(valid, changes);
    for (const std::string& d : drop)
      for (auto it = e.begin(); it != e.end();) it = it->first == d ? e.erase(it) : std::next(it);
    Put(e);
    std::string refusal;
    return std::make_tuple(Window(refusal), Rules(), Image());
  };
  {  // The window shows the band's maximum; the rule checks take 0, the image 1.
    // With the payload size element missing, each reader falls back differently: the window shows
    // 222, the rules hold 0 and the image 1.
    auto [p, rules, img] = read({}, {"LoRa_Payload_Size"});
    EXPECT_EQ(p.LoRa_Payload_Size, "222");
    EXPECT_EQ(rules.MaxPayloadSize, 0);
    EXPECT_EQ(img.LoRaWAN_Config.Payload_Size, 1);
  }
  {  // Only the image reads the Wi-Fi DHCP switch.
    auto [p, rules, img] = read({{"Eth_Conn_DHCP_WiFi", "1"}});
    EXPECT_FALSE(p.EthConn_En_DHCP_WiFi);
    EXPECT_EQ(img.General_Config.Bytes[image::general::DHCP_Flags] & 2, 2);
  }
  {  // The window's check boxes are on for "1" alone, the image takes the number.
    // "01" and "2" leave the window's check boxes off, while the image stores 1 and 2.
    auto [p, rules, img] = read({{"MQTT_WillFlag", "01"}, {"TLS_Enable", "2"}});
    EXPECT_FALSE(p.MQTT_WillFlag);
    EXPECT_FALSE(p.TLS_Enable);
    EXPECT_EQ(img.MQTT_Config.Connect_Data.WillFlag, 1);
    EXPECT_EQ(img.MQTT_Config.TLS_Flag, 2u);
  }
  {  // The window's lists ignore letter case and keep blanks; the image
     // compares "Confirmed" exactly and trims the port mode.
    auto [p, rules, img] = read({{"LoRa_Transmission_Type", "confirmed"}, {"LoRa_FPort", " Variable "}});
    EXPECT_EQ(p.LoRa_Transmission_Type, 1);
    EXPECT_EQ(img.LoRaWAN_Config.Confirmed, 0);
    EXPECT_EQ(p.LoRa_FPort, -1);
    EXPECT_FALSE(rules.FPortFixed);
    EXPECT_EQ(img.LoRaWAN_Config.FPort_Variable, 1);
  }
  {  // Empty number fields: the window shows them empty, the image its defaults.
    // NTP_Poll_Time is dropped entirely and the send time left empty; the image fills in 1000 and
    // 10.
    auto [p, rules, img] = read({{"MQTT_ASync_Send_Time", ""}}, {"NTP_Poll_Time"});
    EXPECT_EQ(p.NTP_Poll_Time, "");
    EXPECT_EQ(img.MQTT_Config.NTP_Server_Poll, 1000u);
    EXPECT_EQ(p.MQTT_ASync_Send_Time, "");
    EXPECT_EQ(img.MQTT_Config.Time_Poll, 10u);
  }
  {  // A QoS the list does not hold shows no selection; the image takes the
     // number, which the device reads only with the will flag on.
    auto [p, rules, img] = read({{"MQTT_WillFlag", "0"}, {"MQTT_Will_QoS", "-1"}});
    EXPECT_EQ(p.MQTT_Will_QoS, -1);
    EXPECT_EQ(img.MQTT_Config.Connect_Data.Will.QoS, 255);
  }
}
