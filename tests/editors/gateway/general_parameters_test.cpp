/*
 * Checks reading, writing and validating the general parameters through LoadParGen, SaveParGen and
 * CheckGeneralParameters, using a ParGen.xml in a temporary directory. Loading first resets every
 * value to its defaults and then takes elements by name, whatever the root is called. The payload
 * size is recomputed from the band and data rate rather than taken from the file. Saving writes
 * the root with its elements in a fixed order, followed by a version comment. Checking returns the
 * number of the first failing check with its message, or 0 and an empty message when every check
 * passes.
 */
#include "app/general_parameters_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/files.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

class GeneralParametersTest : public ::testing::Test {
 protected:
  void SetUp() override { Load_Default_Texts(); }

  // EXPECT rather than ASSERT lets the test go on after a failed write; the error text is returned
  // for callers that want it.
  std::string Write(const std::string& xml) {
    std::string err;
    EXPECT_TRUE(plat::WriteFileAtomic(path_, xml, err)) << err;
    return err;
  }
  // The result is checked against expect, but the parameters are returned either way, so a test
  // can inspect the defaults after a failed read.
  GeneralParameters Load(const std::string& xml, ParGenLoadResult expect = ParGenLoadResult::Loaded) {
    Write(xml);
    GeneralParameters p;
    std::string err;
    EXPECT_EQ(LoadParGen(path_, p, err), expect) << err;
    return p;
  }
  std::string FileText() {
    std::string text, err;
    EXPECT_TRUE(plat::ReadFileBytes(path_, text, err, plat::read_limit::Project)) << err;
    return text;
  }

  TempDir dir_;
  std::filesystem::path path_ = dir_ / "ParGen.xml";
  // The same document object serves every save in a test.
  plat::XmlDocument doc_;
};

// A missing file still resets the value: the left-over name and band are replaced by the defaults.
TEST_F(GeneralParametersTest, WithoutAFileTheDefaultsHoldDataRateSixOfAS923) {
  GeneralParameters p;
  p.EthConn_Device_Name = "left over";
  p.LoRa_RF_Band = 3;
  std::string err;
  EXPECT_EQ(LoadParGen(path_, p, err), ParGenLoadResult::NoFile);
  EXPECT_EQ(p.EthConn_Device_Name, "");
  EXPECT_EQ(p.BandText(), "AS923");
  EXPECT_EQ(p.DataRateText(), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
  // The payload size is the maximum for the default band and data rate, not a stored default.
  EXPECT_EQ(p.LoRa_Payload_Size, "230");
  EXPECT_EQ(p.EthConn_Pri_DNS, (Octets{"8", "8", "8", "8"}));
  EXPECT_EQ(p.EthConn_Sec_DNS, (Octets{"8", "8", "4", "4"}));
  EXPECT_EQ(p.Ethernet_IP, (Octets{"192", "168", "0", "10"}));
  EXPECT_EQ(p.Ethernet_SM, (Octets{"255", "255", "255", "0"}));
  EXPECT_EQ(p.Ethernet_GAT, (Octets{"192", "168", "0", "1"}));
  EXPECT_EQ(p.MQTT_Server_Port, "1883");
  EXPECT_EQ(p.LoRa_LNCHECK, "5");
  EXPECT_EQ(ItemText(LoRaActivationItems(), p.LoRa_Activation_Method), "Activation by Personalization [ABP]");
  EXPECT_EQ(p.NTP_Poll_Time, "");
}

// Every check before 28 passes on the defaults; only the empty poll time fails, so setting it to
// "0" gives 0 and clears the message.
TEST_F(GeneralParametersTest, FirstOkOfANewProjectStopsAtThePollTime) {
  GeneralParameters p;
  std::string msg;
  EXPECT_EQ(CheckGeneralParameters(p, msg), 28);
  EXPECT_EQ(msg, "Error NTP!! Poll Time must be between 0 and 10000000 seconds");
  p.NTP_Poll_Time = "0";
  EXPECT_EQ(CheckGeneralParameters(p, msg), 0);
  EXPECT_EQ(msg, "");
}

TEST_F(GeneralParametersTest, SaveWritesTheSixtyTwoElementsInOrderAfterTheRoot) {
  GeneralParameters p;
  p.NTP_Poll_Time = "60";
  p.TLS_Enable = true;
  p.MQTT_Will_QoS = 2;
  std::string err;
  ASSERT_TRUE(SaveParGen(path_, doc_, p, err)) << err;
  const std::string text = FileText();
  // Position 0 from rfind with a start of 0 means the text begins with the root element, so no XML
  // declaration is written before it.
  EXPECT_EQ(text.rfind("<Par_Gen>", 0), 0u) << "no declaration, root first";
  EXPECT_NE(text.find("</Par_Gen>\n<!--SW_VERSION = 1.003-->"), std::string::npos) << text;

  plat::XmlDocument back;
  ASSERT_TRUE(back.LoadString(text, err)) << err;
  EXPECT_STREQ(back.Root().name(), "Par_Gen");
  EXPECT_EQ(back.Root().next_sibling().type(), pugi::node_comment);
  std::vector<std::string> names;
  for (plat::XmlNode n : back.Root().children()) names.push_back(n.name());
  // 66 children: 62 elements, followed by the four publish-on-connection elements.
  ASSERT_EQ(names.size(), 66u);
  EXPECT_EQ(names, ParGenElementNames());
  EXPECT_EQ(names.front(), "Eth_Conn_Device_Name");
  EXPECT_EQ(names[12], "LoRa_RF_Band");
  EXPECT_EQ(names[41], "NTP_Poll_Time");
  EXPECT_EQ(names[61], "TLS_Client_Auth_Key_Password");
  // Publish on connection follows the original 62.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 62, names.end()),
            (std::vector<std::string>{"MQTT_Publish_Connection", "MQTT_Connection_Topic_Name",
                                      "MQTT_Connection_Message", "MQTT_Connection_Retained"}));

  plat::XmlNode r = back.Root();
  // Selections are stored as the text of their item, flags as "1" or "0", and each octet as its
  // own element.
  EXPECT_EQ(plat::ChildText(r, "LoRa_DataRate"), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
  EXPECT_EQ(plat::ChildText(r, "LoRa_Payload_Size"), "230");
  EXPECT_EQ(plat::ChildText(r, "LoRa_RF_Band"), "AS923");
  EXPECT_EQ(plat::ChildText(r, "LoRa_Activation_Method"), "Activation by Personalization [ABP]");
  EXPECT_EQ(plat::ChildText(r, "TLS_Enable"), "1");
  EXPECT_EQ(plat::ChildText(r, "Eth_Conn_DHCP_Cable"), "0");
  EXPECT_EQ(plat::ChildText(r, "MQTT_Will_QoS"), "2");
  EXPECT_EQ(plat::ChildText(r, "Ethernet_SM1"), "255");
  EXPECT_EQ(plat::ChildText(r, "NTP_Poll_Time"), "60");
}

// Leading and trailing blanks, a multi-line certificate and an ampersand all come back unchanged
// through a save and a read.
TEST_F(GeneralParametersTest, ValuesSurviveASaveAndARead) {
  GeneralParameters p;
  p.EthConn_Device_Name = "gw-01";
  p.EthConn_En_DHCP_Cable = true;
  p.EthConn_Enable_DNS = true;
  p.EthConn_Pri_DNS = {"1", "1", "1", "1"};
  p.SelectBand(1);  // AU915
  p.SelectDataRate(7);
  p.LoRa_Activation_Method = 1;
  p.LoRa_Application_Key = "00112233445566778899AABBCCDDEEFF";
  p.LoRa_FPort = 1;
  p.LoRa_FrequencySubBand = 7;
  p.MQTT_WillFlag = true;
  p.MQTT_Will_QoS = 1;
  p.MQTT_Password = "  ";  // blanks only are a password too
  p.TLS_Enable = p.TLS_En_Server_Auth = p.TLS_En_Client_Auth = true;
  p.TLS_Server_Cert = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----";
  p.Ethernet_En_GAT = true;
  p.NTP_Server_URL = " pool.ntp.org ";
  p.NTP_Poll_Time = "3600";
  p.MQTT_PublishTopicConnection = p.MQTT_Connection_Retained = true;
  p.MQTT_Connection_TopicName = "gw/online";
  p.MQTT_Connection_Message = " up & running ";
  std::string err;
  ASSERT_TRUE(SaveParGen(path_, doc_, p, err)) << err;

  GeneralParameters q;
  ASSERT_EQ(LoadParGen(path_, q, err), ParGenLoadResult::Loaded) << err;
  EXPECT_EQ(q.EthConn_Device_Name, "gw-01");
  EXPECT_TRUE(q.EthConn_En_DHCP_Cable);
  EXPECT_TRUE(q.EthConn_Enable_DNS);
  EXPECT_EQ(q.EthConn_Pri_DNS, (Octets{"1", "1", "1", "1"}));
  EXPECT_EQ(q.LoRa_RF_Band, 1);
  // Item 7 of AU915 reads back by its text, and the payload size recomputed from it is 33.
  EXPECT_EQ(q.DataRateText(), "8  - LoRa: SF12/500kHz 980 [bit/s]");
  EXPECT_EQ(q.LoRa_Payload_Size, "33");
  EXPECT_EQ(q.LoRa_Activation_Method, 1);
  EXPECT_EQ(q.LoRa_Application_Key, p.LoRa_Application_Key);
  EXPECT_EQ(q.LoRa_FPort, 1);
  EXPECT_EQ(q.LoRa_FrequencySubBand, 7);
  EXPECT_TRUE(q.MQTT_WillFlag);
  EXPECT_EQ(q.MQTT_Will_QoS, 1);
  EXPECT_EQ(q.MQTT_Password, "  ");
  EXPECT_TRUE(q.TLS_Enable && q.TLS_En_Server_Auth && q.TLS_En_Client_Auth);
  EXPECT_EQ(q.TLS_Server_Cert, p.TLS_Server_Cert);
  EXPECT_TRUE(q.Ethernet_En_GAT);
  EXPECT_EQ(q.NTP_Server_URL, " pool.ntp.org ");
  EXPECT_EQ(q.NTP_Poll_Time, "3600");
  // Publish on connection is kept too (it was lost at every start).
  EXPECT_TRUE(q.MQTT_PublishTopicConnection && q.MQTT_Connection_Retained);
  EXPECT_EQ(q.MQTT_Connection_TopicName, "gw/online");
  EXPECT_EQ(q.MQTT_Connection_Message, " up & running ");
}

// The root name is not checked. A flag is true only for exactly "1", so "01", "2" and "yes" read
// as false. Band and network names match regardless of case, but a trailing blank matches nothing
// and gives -1. A non-numeric QoS reads as 0.
TEST_F(GeneralParametersTest, ReadQuirksOfFlagsAndSelections) {
  GeneralParameters p = Load(
      "<Other_Root>"
      "<Eth_Conn_DHCP_WiFi>1</Eth_Conn_DHCP_WiFi>"
      "<Eth_Conn_Enable_DNS>01</Eth_Conn_Enable_DNS>"
      "<MQTT_WillFlag>01</MQTT_WillFlag>"
      "<MQTT_Clean_Session>1</MQTT_Clean_Session>"
      "<TLS_Enable>01</TLS_Enable>"
      "<TLS_En_Server_Auth>2</TLS_En_Server_Auth>"
      "<TLS_En_Client_Auth>yes</TLS_En_Client_Auth>"
      "<LoRa_RF_Band>eu868</LoRa_RF_Band>"
      "<LoRa_Network_Type>PUBLIC</LoRa_Network_Type>"
      "<LoRa_Transmission_Type>Confirmed </LoRa_Transmission_Type>"
      "<LoRa_Payload_Size>999</LoRa_Payload_Size>"
      "<MQTT_Will_QoS>abc</MQTT_Will_QoS>"
      "<NTP_Poll_Time>10</NTP_Poll_Time>"
      "</Other_Root>");
  // Wi-Fi DHCP reads as false even from "1".
  EXPECT_FALSE(p.EthConn_En_DHCP_WiFi);
  EXPECT_FALSE(p.EthConn_Enable_DNS);
  EXPECT_FALSE(p.MQTT_WillFlag);
  EXPECT_TRUE(p.MQTT_Clean_Session);
  EXPECT_TRUE(p.TLS_Enable);
  EXPECT_FALSE(p.TLS_En_Server_Auth);
  EXPECT_FALSE(p.TLS_En_Client_Auth);
  EXPECT_EQ(p.BandText(), "EU868");
  EXPECT_EQ(p.LoRa_DataRate, 0) << "no data-rate element: item 0 of the band";
  EXPECT_EQ(p.LoRa_Payload_Size, "51") << "the stored payload is replaced by the computed one";
  EXPECT_EQ(p.LoRa_Network_Type, 1);
  EXPECT_EQ(p.LoRa_Transmission_Type, -1);
  EXPECT_EQ(p.MQTT_Will_QoS, 0);
  EXPECT_EQ(p.NTP_Poll_Time, "10");
  std::string msg;
  // Band, network and data rate pass, so the unmatched transmission type (check 12) is the first
  // failure; a poll time of 10 would pass.
  EXPECT_EQ(CheckGeneralParameters(p, msg), 12);
  EXPECT_EQ(msg, "Error LoRa!! Transmission Type cannot be empty");
}

// A data-rate text from another band's list is not found in the US915 list, so item 0 of US915 is
// taken, with its payload of 11.
TEST_F(GeneralParametersTest, DataRateOfAnotherBandFallsBackToItemZero) {
  GeneralParameters p = Load(
      "<Par_Gen><LoRa_RF_Band>US915</LoRa_RF_Band>"
      "<LoRa_DataRate>0\t- LoRa: SF12/125kHz 250 [bit/s]</LoRa_DataRate>"
      "<MQTT_Will_QoS>5</MQTT_Will_QoS></Par_Gen>");
  EXPECT_EQ(p.DataRateText(), "0  -\tLoRa: SF10/125kHz 980 [bit/s]");
  EXPECT_EQ(p.LoRa_Payload_Size, "11");
  // A QoS outside the list reads as -1 and is saved as -1.
  EXPECT_EQ(p.MQTT_Will_QoS, -1);
  p.NTP_Poll_Time = "0";
  std::string err;
  ASSERT_TRUE(SaveParGen(path_, doc_, p, err));
  EXPECT_NE(FileText().find("<MQTT_Will_QoS>-1</MQTT_Will_QoS>"), std::string::npos);
}

// The trailing blank makes the band unknown. That empties the data-rate list, gives a payload of
// "0", and makes the band (check 9) the first failure.
TEST_F(GeneralParametersTest, AnUnknownBandEmptiesTheDataRatesAndFailsFirstOnTheBand) {
  GeneralParameters p = Load(
      "<Par_Gen><LoRa_RF_Band>AS923 </LoRa_RF_Band>"
      "<LoRa_DataRate>6\t- LoRa: SF7/250kHz 11000 [bit/s]</LoRa_DataRate>"
      "<NTP_Poll_Time>1</NTP_Poll_Time></Par_Gen>");
  EXPECT_EQ(p.LoRa_RF_Band, -1);
  EXPECT_EQ(p.LoRa_DataRate, -1);
  EXPECT_TRUE(p.DataRateItems().empty());
  EXPECT_EQ(p.LoRa_Payload_Size, "0");
  std::string msg;
  EXPECT_EQ(CheckGeneralParameters(p, msg), 9);
  EXPECT_EQ(msg, "Error LoRa!! RF Band cannot be empty");
}

// A load that succeeds still clears every value the file does not name, including values set by an
// earlier project.
TEST_F(GeneralParametersTest, EveryShowStartsFromTheDefaults) {
  GeneralParameters p;
  p.EthConn_Device_Name = "other project";
  p.NTP_Poll_Time = "77";
  p.MQTT_PublishTopicConnection = true;
  p.MQTT_Connection_TopicName = "hello";
  Write("<Par_Gen><MQTT_Client_ID>me</MQTT_Client_ID></Par_Gen>");
  std::string err;
  ASSERT_EQ(LoadParGen(path_, p, err), ParGenLoadResult::Loaded);
  EXPECT_EQ(p.EthConn_Device_Name, "");
  EXPECT_EQ(p.NTP_Poll_Time, "");
  EXPECT_EQ(p.MQTT_Client_ID, "me");
  // Stored since they were lost at every start; a file without them reads as off.
  EXPECT_FALSE(p.MQTT_PublishTopicConnection);
  EXPECT_EQ(p.MQTT_Connection_TopicName, "");

  // A file that cannot be parsed gives the parser's message and the defaults.
  p.EthConn_Device_Name = "other project";
  // The data element is never closed, so the parser fails; its message names the file and the
  // line.
  Write("<Par_Gen><NTP_Poll_Time>5</Par_Gen>");
  EXPECT_EQ(LoadParGen(path_, p, err), ParGenLoadResult::Unreadable);
  EXPECT_NE(err.find("ParGen.xml"), std::string::npos) << err;
  EXPECT_NE(err.find("line 1"), std::string::npos) << err;
  EXPECT_EQ(p.EthConn_Device_Name, "");
  EXPECT_EQ(p.DataRateText(), "6\t- LoRa: SF7/250kHz 11000 [bit/s]");
  EXPECT_EQ(p.LoRa_Payload_Size, "230");
}

// A 200000-character value is kept whole. An element holding a child element reads as empty. An
// empty band element gives -1, a flag too large for a number reads as false, and a negative QoS
// reads as -1.
TEST_F(GeneralParametersTest, ForeignOrHugeValuesReadWithoutHarm) {
  const std::string huge(200000, 'x');
  GeneralParameters p = Load("<Par_Gen><Eth_Conn_Device_Name>" + huge +
                             "</Eth_Conn_Device_Name>"
                             "<Ethernet_IP1><b>1</b></Ethernet_IP1>"
                             "<LoRa_RF_Band/>"
                             "<TLS_Enable>99999999999999999999</TLS_Enable>"
                             "<MQTT_Will_QoS>-7</MQTT_Will_QoS></Par_Gen>");
  EXPECT_EQ(p.EthConn_Device_Name, huge);
  EXPECT_EQ(p.Ethernet_IP[0], "");
  EXPECT_EQ(p.LoRa_RF_Band, -1);
  EXPECT_FALSE(p.TLS_Enable);
  EXPECT_EQ(p.MQTT_Will_QoS, -1);
  // An empty file is not a missing file: it counts as unreadable.
  Load("", ParGenLoadResult::Unreadable);
}

TEST_F(GeneralParametersTest, AFailedSaveIsReported) {
  GeneralParameters p;
  std::string err;
  // The parent directory does not exist, so the save fails and reports why.
  EXPECT_FALSE(SaveParGen(dir_ / "missing" / "ParGen.xml", doc_, p, err));
  EXPECT_FALSE(err.empty());
}

// Data check: each check at its boundary on both sides, with its message.
struct CheckCase {
  std::string what;
  std::function<void(GeneralParameters&)> change;
  int check;  // 0: passes
  std::string message;
};

TEST_F(GeneralParametersTest, DataCheckBoundariesAndMessages) {
  std::vector<CheckCase> cases;
  struct Group {
    Octets GeneralParameters::*octets;
    bool GeneralParameters::*enable;  // null: always checked
    int first;
    std::string message;  // with '#' for the octet number
  };
  const Group groups[] = {
      {&GeneralParameters::EthConn_Pri_DNS, &GeneralParameters::EthConn_Enable_DNS, 1,
       "Error Primary DNS!! DNS # must be between 0 and 255"},
      {&GeneralParameters::EthConn_Sec_DNS, &GeneralParameters::EthConn_Enable_DNS, 5,
       "Error Secondary DNS!! DNS # must be between 0 and 255"},
      {&GeneralParameters::Ethernet_IP, nullptr, 16, "Error Ethernet!! IP Address # must be between 0 and 255"},
      {&GeneralParameters::Ethernet_SM, nullptr, 20, "Error Ethernet!! SubNet Mask # must be between 0 and 255"},
      {&GeneralParameters::Ethernet_GAT, &GeneralParameters::Ethernet_En_GAT, 24,
       "Error Ethernet!! GATEWAY IP # must be between 0 and 255"},
  };
  // Octet checks are numbered from the group's first number: primary DNS 1–4, secondary DNS 5–8,
  // IP 16–19, mask 20–23, gateway 24–27.
  for (const Group& g : groups)
    for (size_t i = 0; i < 4; ++i) {
      std::string msg = g.message;
      msg.replace(msg.find('#'), 1, std::to_string(i + 1));
      const int n = g.first + int(i);
      // Only plain digits from 0 to 255 pass, and both bounds are tried.
      for (const char* good : {"0", "255"})
        cases.push_back({msg + " " + good, [g, i, good](GeneralParameters& p) {
                           if (g.enable) p.*g.enable = true;
                           (p.*g.octets)[i] = good;
                         },
                         0, ""});
      // Out of range on both sides, letters, empty, hexadecimal prefixes, a sign and blanks on
      // either side all fail.
      for (const char* bad : {"-1", "256", "1a", "", "0x0A", "$FF", "x10", "+5", " 10", "10 "})
        cases.push_back({msg + " " + bad, [g, i, bad](GeneralParameters& p) {
                           if (g.enable) p.*g.enable = true;
                           (p.*g.octets)[i] = bad;
                         },
                         n, msg});
      // While a group's enable box is off, its octets are not checked at all, so even "x" passes.
      if (g.enable)
        cases.push_back({msg + " off", [g, i](GeneralParameters& p) { (p.*g.octets)[i] = "x"; }, 0, ""});
    }
  using P = GeneralParameters;
  // The LoRa checks run in the order 9 to 14: band, network, data rate, transmission, payload,
  // activation.
  cases.push_back({"band", [](P& p) { p.SelectBand(-1); }, 9, "Error LoRa!! RF Band cannot be empty"});
  cases.push_back({"network", [](P& p) { p.LoRa_Network_Type = -1; }, 10, "Error LoRa!! Network Type cannot be empty"});
  cases.push_back({"data rate", [](P& p) { p.LoRa_DataRate = -1; }, 11, "Error LoRa!! DataRate cannot be empty"});
  cases.push_back({"transmission", [](P& p) { p.LoRa_Transmission_Type = -1; }, 12,
                   "Error LoRa!! Transmission Type cannot be empty"});
  cases.push_back({"payload 1", [](P& p) { p.LoRa_Payload_Size = "1"; }, 0, ""});
  cases.push_back({"payload 230", [](P& p) { p.LoRa_Payload_Size = "230"; }, 0, ""});
  cases.push_back({"payload 0", [](P& p) { p.LoRa_Payload_Size = "0"; }, 13,
                   "Error LoRa!! Payload Size must be between 1 and 230"});
  cases.push_back({"payload 231", [](P& p) { p.LoRa_Payload_Size = "231"; }, 13,
                   "Error LoRa!! Payload Size must be between 1 and 230"});
  cases.push_back({"payload 0x0A", [](P& p) { p.LoRa_Payload_Size = "0x0A"; }, 13,
                   "Error LoRa!! Payload Size must be between 1 and 230"});
  // The upper bound in the message is the band's current maximum: item 0 of US915 allows 11, so 12
  // fails.
  cases.push_back({"payload US915", [](P& p) { p.SelectBand(5); p.LoRa_Payload_Size = "12"; }, 13,
                   "Error LoRa!! Payload Size must be between 1 and 11"});
  cases.push_back({"activation", [](P& p) { p.LoRa_Activation_Method = -1; }, 14,
                   "Error LoRa!! Activation Method cannot be empty"});
  // LNCHECK accepts plain digits from 5 to 60 (check 15); a hexadecimal prefix or a sign fails.
  for (const char* good : {"5", "60"})
    cases.push_back({std::string("lncheck ") + good, [good](P& p) { p.LoRa_LNCHECK = good; }, 0, ""});
  for (const char* bad : {"4", "61", "A", "", "0x0A", "+5"})
    cases.push_back({std::string("lncheck ") + bad, [bad](P& p) { p.LoRa_LNCHECK = bad; }, 15,
                     "Error LoRa!! LNCHECK must be between 5 and 60 minutes"});
  for (const char* good : {"0", "10000000"})
    cases.push_back({std::string("ntp ") + good, [good](P& p) { p.NTP_Poll_Time = good; }, 0, ""});
  // A value far above the range fails as well; it does not wrap into the range.
  for (const char* bad : {"-1", "10000001", "1 s", "$10", "0x10", "+10", " 10", "99999999999"})
    cases.push_back({std::string("ntp ") + bad, [bad](P& p) { p.NTP_Poll_Time = bad; }, 28,
                     "Error NTP!! Poll Time must be between 0 and 10000000 seconds"});
  // The MQTT numbers the device image holds in 16 bits (port, keep-alive) or
  // as a 32-bit signed number (send time): what would arrive wrapped or
  // replaced is refused; empty takes the image's default.
  struct MqttField {
    std::string P::*field;
    int check;
    const char* message;
    std::vector<const char*> good, bad;
  };
  const MqttField mqtt[] = {
      {&P::MQTT_Server_Port,
       29,
       "Error MQTT!! Server Port must be between 0 and 65535",
       {"", "0", "1883", "65535"},
       {"70000", "65536", "-1", "abc", "18 83"}},
      {&P::MQTT_Keep_Alive,
       30,
       "Error MQTT!! Keep Alive must be between 0 and 65535 seconds",
       {"", " ", "60", "65535"},
       {"abc", "65536", "-5", "99999999999"}},
      {&P::MQTT_ASync_Send_Time,
       31,
       "Error MQTT!! Send Time must be between 0 and 2147483647 seconds",
       {"", "10", "2147483647"},
       {"2147483648", "-1", "1.5"}},
  };
  // The lambdas hold a reference to f; mqtt stays in scope until the cases run below.
  for (const MqttField& f : mqtt) {
    for (const char* good : f.good)
      cases.push_back({f.message + std::string(" ") + good, [&f, good](P& p) { p.*f.field = good; }, 0, ""});
    for (const char* bad : f.bad)
      cases.push_back(
          {f.message + std::string(" ") + bad, [&f, bad](P& p) { p.*f.field = bad; }, f.check, f.message});
  }
  // A stored QoS the list does not hold (shown as no selection): the device
  // reads it only with the will flag on.
  for (const int qos : {-1, 3})
    for (const bool will : {false, true})
      cases.push_back({"will QoS " + std::to_string(qos) + (will ? " with" : " without") + " the will flag",
                       [qos, will](P& p) {
                         p.MQTT_WillFlag = will;
                         p.MQTT_Will_QoS = qos;
                       },
                       will ? 37 : 0, will ? "Error MQTT!! Will QoS must be 0, 1 or 2" : ""});
  cases.push_back({"will QoS 2 with the will flag", [](P& p) {
                     p.MQTT_WillFlag = true;
                     p.MQTT_Will_QoS = 2;
                   },
                   0, ""});
  // The broker and client ID have no format check: empty and 80 characters both pass.
  cases.push_back({"broker and client id are free text",
                   [](P& p) {
                     p.MQTT_Server.clear();
                     p.MQTT_Client_ID = std::string(80, 'c');
                   },
                   0, ""});
  // Secondary DNS octet 4 (check 8) comes before the IP (16) and the poll time (28), so only its
  // message is given.
  cases.push_back({"first failure wins", [](P& p) {
                     p.EthConn_Enable_DNS = true;
                     p.EthConn_Sec_DNS[3] = "300";
                     p.Ethernet_IP[0] = "300";
                     p.NTP_Poll_Time = "";
                   },
                   8, "Error Secondary DNS!! DNS 4 must be between 0 and 255"});
  // The payload (13) is checked before the activation method (14).
  cases.push_back({"payload before activation", [](P& p) {
                     p.LoRa_Payload_Size = "0";
                     p.LoRa_Activation_Method = -1;
                   },
                   13, "Error LoRa!! Payload Size must be between 1 and 230"});

  // Each case starts from fresh defaults with a valid poll time, so only its own change decides
  // the result. The message starts as "unset" to show that the check writes it even when all pass.
  for (const CheckCase& c : cases) {
    GeneralParameters p;
    p.NTP_Poll_Time = "0";
    c.change(p);
    std::string msg = "unset";
    EXPECT_EQ(CheckGeneralParameters(p, msg), c.check) << c.what;
    EXPECT_EQ(msg, c.message) << c.what;
  }
}

}  // namespace
