#include "image/image_text.h"
#include "image_fixture.h"

using namespace image_test;

TEST(DeviceImage, MQTTBrokerTextsInThePool) {
  Project p;
  p.parGenFile({{"MQTT_Server_URL", "abc"}, {"MQTT_Client_ID", "x"}, {"MQTT_Password", "é"}});
  p.build();
  Bytes m = emptyMQTT();
  put32(m, 0, 2);
  put32(m, 4, 10);
  put32(m, 8, 0x820D5);
  put16(m, 12, 1883);
  put32(m, 23, 0x820D9);
  put32(m, 27, 1);
  put32(m, 31, 0x820D9);
  put32(m, 85, 0x820DB);  // password: 2 bytes, 3 in the pool
  put32(m, 89, 2);
  put32(m, 93, 0x820DB);
  put32(m, 169, 1000);
  for (uint8_t c : {'a', 'b', 'c', '\0', 'x', '\0', '\xC3', '\xA9', '\0'}) m.push_back(c);
  EXPECT_TRUE(sameBytes(p.mqtt(), m));
  EXPECT_EQ(p.img.Bank2_Length, 8192u + 222u);
}

// One subscribe and one publish row, every address worked out by hand.
TEST(DeviceImage, MQTTOnePublishAndOneSubscribeRow) {
  Project p;
  p.mqttFile(
      R"(<row Topic="p/é" Retained="Y" QoS="2" DataType="Int" Position="7" OnChange="Y" OnTimer="Y" Time=" 500 " Template="{&#13;&#10;$VALUE$}" Mnemonic="" IPAddress="1.2.3.4"/>)",
      R"(<row Topic="s/t" Retained="Y" QoS="1" DataType=" float" Dimension="2" Position="100" Template="a&#10;b" Mnemonic="z"/>)");
  p.build();
  Bytes m = emptyMQTT();
  put32(m, 97, 1);
  put32(m, 101, 0x820D5);  // filter table at 213
  put32(m, 105, 0x820E5);  // QoS table at 229
  put32(m, 109, 0x820E9);  // subscribe records at 233
  put32(m, 113, 1);
  put32(m, 117, 0x82108);  // publish records at 264
  m.resize(328, 0);
  put32(m, 213, 0x820E1);
  put32(m, 217, 3);
  put32(m, 221, 0x820E1);
  putText(m, 225, "s/t");
  put32(m, 229, 1);
  put32(m, 233, 100);
  put32(m, 237, 2);
  put32(m, 241, 2);
  put32(m, 245, 0x82104);  // "a\nb" at 260, line break kept
  put32(m, 249, 0x820D4);
  putText(m, 260, "a\nb");
  put32(m, 264, 0x820D4);  // empty description
  put32(m, 268, 0x82139);
  put32(m, 272, 4);
  put32(m, 276, 0x82139);
  put8(m, 280, 1);
  put32(m, 281, 2);
  put32(m, 285, 0x820D4);
  put32(m, 289, 0x8213E);
  put32(m, 297, 7);
  put16(m, 301, 4);
  put16(m, 303, 1);
  put32(m, 305, 500);
  put32(m, 309, 5);
  putText(m, 313, "p/\xC3\xA9");
  putText(m, 318, "{$VALUE$}");  // a publish template loses its line breaks
  EXPECT_TRUE(sameBytes(p.mqtt(), m));
}

TEST(DeviceImage, MQTTEmptyTextsAndDefaults) {
  Project p;
  p.mqttFile(R"(<row Topic="a" Retained="N" QoS="0" Mnemonic="m" OnTimer="N" Time="500"/>)"
             R"(<row Topic="b" Retained="y" QoS="1" Mnemonic="" Template="" OnTimer="y"/>)",
             R"(<row Topic="" Retained="N" QoS="0" Template=""/><row Topic="t" QoS="2" DataType="Real"/>)");
  p.build();
  const Bytes m = p.mqtt();
  ASSERT_EQ(m.size(), 421u);
  EXPECT_EQ(get32(m, 97), 2u);
  EXPECT_TRUE(sameBytes(Bytes(m.begin() + 213, m.begin() + 225), Bytes(12, 0)));  // empty filter
  EXPECT_EQ(get32(m, 225), 0x820EDu);
  EXPECT_EQ(get32(m, 239), 0u);
  EXPECT_EQ(get32(m, 243), 2u);          // QoS of the second filter
  EXPECT_EQ(get32(m, 247 + 12), 0x820D4u);  // empty input template
  EXPECT_EQ(get32(m, 274 + 4), 4u);       // default dimension
  EXPECT_EQ(get32(m, 274 + 8), 0u);       // "Real" is no data type
  EXPECT_EQ(get32(m, 274 + 12), 0x8212Du);  // "$VALUE$" at 301
  EXPECT_EQ(std::string(m.begin() + 301, m.begin() + 309), std::string("$VALUE$\0", 8));
  EXPECT_EQ(get32(m, 309), 0x82197u);     // description "m"
  EXPECT_EQ(get32(m, 309 + 25), 0x8219Bu);  // default template "$VALUE$" at 411
  EXPECT_EQ(get32(m, 309 + 41), 0u);      // no timer without OnTimer
  EXPECT_EQ(get32(m, 309 + 45), 0u);
  EXPECT_EQ(get32(m, 358), 0x820D4u);     // empty description
  EXPECT_EQ(m[358 + 16], 1);              // retained "y"
  EXPECT_EQ(get32(m, 358 + 25), 0x820D4u);  // empty template
  EXPECT_EQ(get32(m, 358 + 41), 0u);      // on timer without Time
  EXPECT_EQ(get32(m, 358 + 45), 4u);
}

TEST(DeviceImage, TextsReachTheDeviceAsValidUtf8) {
  EXPECT_EQ(image::Valid_Utf8("a\xC3"), "a\xEF\xBF\xBD");
  EXPECT_EQ(image::Valid_Utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(image::Utf8_To_Utf16("\xF0\x9F\x98\x80"), std::u16string(u"\xD83D\xDE00"));
  // A project file that is not UTF-8 is refused, not compiled with U+FFFD in its place.
  Project p;
  p.parGenFile({{"MQTT_Client_ID", "x\xFF"}});
  const image::TImage_Result r = p.compile();
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Message.rfind("ParGen.xml: Invalid UTF-8 at line 1, column ", 0), 0u) << r.Message;
}
