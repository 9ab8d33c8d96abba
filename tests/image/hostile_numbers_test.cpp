#include "image_fixture.h"

using namespace image_test;

// Numbers out of a field's width keep their low bytes; texts beyond 32 bits,
// with trailing blanks or letters take the attribute's default.
TEST(DeviceImage, LoRaWANRuleNumbersOutOfRange) {
  Project p;
  p.parGenFile({{"LoRa_FPort", " variable "}});
  p.loraFile(R"(<row Enable="Y" StartByte="70000" NumByte="-2" OnChange="y" OnCMD="Y " OnTimer="Y" Time="-1" FPort="258"/>)"
             R"(<row StartByte="4294967296" NumByte="1 " Time="4294967296" FPort=" 7"/>)",
             R"(<row Enable=" y" StartByte="-65536" NumByte="65535" FPort="-1"/>)");
  p.build();
  const Bytes b = p.bank2();
  EXPECT_EQ(get16(b, 80), 2);
  EXPECT_EQ(get16(b, 82), 1);
  const Bytes up0 = {0x70, 0x11, 0xFE, 0xFF, 5, 2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes up1 = {0, 0, 0, 0, 0, 7, 0, 0, 30, 0, 0, 0};
  const Bytes down0 = {0, 0, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(b.begin() + 1024, b.begin() + 1036), up0);
  EXPECT_EQ(Bytes(b.begin() + 1036, b.begin() + 1048), up1);
  EXPECT_EQ(Bytes(b.begin() + 4096, b.begin() + 4108), down0);
}

// Only the first of duplicated sections is read.
TEST(DeviceImage, DuplicatedSectionsReadTheFirst) {
  Project p;
  writeText(p.dir / "LoRaWAN_SetAccess.xml",
            R"(<R><LoRaWAN_Uplink><row NumByte="3"/></LoRaWAN_Uplink><LoRaWAN_Uplink><row/><row/></LoRaWAN_Uplink>)"
            R"(<LoRaWAN_Downlink/><LoRaWAN_Downlink><row/></LoRaWAN_Downlink></R>)");
  p.build();
  const Bytes b = p.bank2();
  EXPECT_EQ(get16(b, 80), 1);
  EXPECT_EQ(get16(b, 82), 0);
  EXPECT_EQ(get16(b, 1026), 3);
  EXPECT_EQ(get32(b, 1036 + 8), 0u);  // the second section's rows are not taken
}

TEST(DeviceImage, MQTTNumbersOutOfRange) {
  Project p;
  p.mqttFile(R"(<row Topic="t" Retained="y" QoS=" 1" Mnemonic="m" Dimension="65537" Position="-1" OnTimer="Y" Time="99999999999"/>)",
             R"(<row Topic="s" QoS="-2147483648" Dimension="-1" Position="4294967296"/>)");
  p.build();
  const Bytes m = p.mqtt();
  // filters at 213, filter text 225, QoS 227, subscribe record 231, its
  // template 258; publish record 266.
  EXPECT_EQ(get32(m, 227), 0x80000000u);
  EXPECT_EQ(get32(m, 231), 0u);           // Position beyond 32 bits: default
  EXPECT_EQ(get32(m, 235), 0xFFFFFFFFu);  // Length -1 in 32 bits
  const size_t r = get32(m, 117) - 0x82000;
  ASSERT_EQ(r, 266u);
  EXPECT_EQ(m[r + 16], 1);                 // Retained "y"
  EXPECT_EQ(get32(m, r + 17), 1u);         // QoS with a leading blank
  EXPECT_EQ(get32(m, r + 33), 0xFFFFFFFFu);
  EXPECT_EQ(get16(m, r + 37), 1);          // 65537 in 16 bits
  EXPECT_EQ(get32(m, r + 41), 0u);         // Time beyond 32 bits: default
  EXPECT_EQ(get32(m, r + 45), 4u);
}

TEST(DeviceImage, QoSOutOfRangeOrWithTrailingBlankIsRefused) {
  for (const char* qos : {"2147483648", "-2147483649", "1 ", "", "1.0"}) {
    Project p;
    p.mqttFile("", std::string(R"(<row Topic="s" QoS=")") + qos + R"("/>)");
    image::TImage_Result r = p.compile();
    EXPECT_FALSE(r.Ok) << qos;
    EXPECT_EQ(r.Message, "Error!!! The QoS of a row of MQTT_Set_Topic.xml is not an integer: MQTT_Subscribe row 1")
        << qos;
  }
}
