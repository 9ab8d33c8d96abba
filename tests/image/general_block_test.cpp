/*
 * Checks the compiled bank images byte for byte against expectations built from the fixture's
 * reset templates. Each test makes a fresh Project in a temporary folder, writes only the project
 * files it needs, compiles, and compares bank 1 and bank 2. Bank 1 is the 2048-byte general block
 * with its checksum. Bank 2 is the 8192-byte LoRaWAN section followed by the MQTT part. One test
 * also saves the bin files, and the last reuses one image across compiles to show that the output
 * depends only on the files present.
 */
#include "image_fixture.h"

using namespace image_test;

TEST(DeviceImage, NoProjectFilesGiveTheResetImages) {
  Project p;
  p.build();
  Bytes bank1 = resetGeneralBlock();
  // 3506 is the byte sum of the reset block's first 2044 bytes, the same value setChecksum would
  // store.
  put32(bank1, 2044, 3506);  // worked out by hand from the reset values
  EXPECT_TRUE(sameBytes(p.bank1(), bank1));

  Bytes bank2 = resetLoRaWAN();
  Bytes mqtt = emptyMQTT();
  bank2.insert(bank2.end(), mqtt.begin(), mqtt.end());
  // 8405 is the 8192-byte LoRaWAN section plus the 213-byte fixed MQTT part, so with no files the
  // MQTT part holds no texts or tables.
  ASSERT_EQ(p.img.Bank2_Length, 8405u);
  EXPECT_TRUE(sameBytes(p.bank2(), bank2));

  // The saved files must hold exactly the compared images, nothing more and nothing less.
  ASSERT_TRUE(image::Save_Bin_Files(p.ctx, p.img).Ok);
  EXPECT_EQ(readBytes(p.dir / "bin" / "bank1.bin"), bank1);
  EXPECT_EQ(readBytes(p.dir / "bin" / "bank2.bin"), bank2);
}

TEST(DeviceImage, ParGenWithOnlyItsRootGivesTheReadDefaults) {
  Project p;
  // An empty Par_Gen root makes the compiler use its defaults for absent keys, and these differ
  // from the reset values at a few offsets, such as the IP address at 40.
  p.parGenFile({});
  p.build();
  Bytes b = resetGeneralBlock();
  put32(b, 40, 0x0A00A8C0);  // 192.168.0.10 in text order
  put32(b, 420, 19200);
  put8(b, 435, 1);
  putText(b, 1644, "1.003");
  // The checksum is recomputed because every patched byte changes the sum.
  setChecksum(b);
  EXPECT_TRUE(sameBytes(p.bank1(), b));

  Bytes lw = resetLoRaWAN();
  put8(lw, 3, 0);   // data rate read default
  put8(lw, 84, 1);  // sub-band read default
  Bytes bank2 = p.bank2();
  // Only the LoRaWAN section is compared here; the MQTT part from 8192 on is checked below.
  EXPECT_EQ(Bytes(bank2.begin(), bank2.begin() + 8192), lw);

  Bytes m = emptyMQTT();
  put32(m, 0, 2);      // Mode
  put32(m, 4, 10);     // Time_Poll
  put16(m, 12, 1883);  // Server_Port
  put32(m, 169, 1000); // NTP poll
  EXPECT_TRUE(sameBytes(p.mqtt(), m));
}

TEST(DeviceImage, NetworkIdentity) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;
    size_t off;
    Bytes want;
  };
  const std::string name40(40, 'N');
  // Each case lists ParGen elements in file order, an offset in bank 1 and the bytes expected
  // there. Enable keys count only for the exact text "1": with " 1" the gateway stays at four 255s
  // and the DHCP byte is 2 instead of 3, so cable and WiFi act as separate bits. Numbers keep
  // their low byte (266 gives 10, -1 gives 255), while texts that are not plain decimals give the
  // key's default. The device name is cut to 31 bytes with a zero at 1331, and "Gé€" stores the
  // low byte of each character's code point.
  const std::vector<Case> cases = {
      {{{"Ethernet_GAT1", "10"}, {"Ethernet_GAT2", "0"}, {"Ethernet_GAT3", "0"}, {"Ethernet_GAT4", "1"},
        {"Ethernet_EN_GAT", "1"}}, 48, {10, 0, 0, 1}},
      {{{"Ethernet_GAT1", "10"}, {"Ethernet_GAT2", "0"}, {"Ethernet_GAT3", "0"}, {"Ethernet_GAT4", "1"},
        {"Ethernet_EN_GAT", "0"}}, 48, {255, 255, 255, 255}},
      {{{"Ethernet_EN_GAT", " 1"}}, 48, {255, 255, 255, 255}},
      {{{"Ethernet_EN_GAT", "1"}}, 48, {192, 168, 0, 1}},
      // Low byte of the value; bad texts give the key's default.
      {{{"Ethernet_IP1", "266"}, {"Ethernet_IP2", "-1"}, {"Ethernet_IP3", "7 "}, {"Ethernet_IP4", " +9"}},
       40, {10, 255, 0, 9}},
      {{{"Ethernet_IP1", "99999999999"}, {"Ethernet_IP2", "0x10"}, {"Ethernet_IP3", ""}, {"Ethernet_IP4", "é"}},
       40, {192, 168, 0, 10}},
      {{{"Eth_Conn_Enable_DNS", "0"}, {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Secondary_DNS1", "1"}},
       1340, Bytes(84, 0)},
      {{{"Eth_Conn_Enable_DNS", "1"}}, 1340, {8, 8, 4, 4}},
      {{{"Eth_Conn_Enable_DNS", "1"}}, 1420, {8, 8, 8, 8}},
      {{{"Eth_Conn_Enable_DNS", "1"}, {"Eth_Conn_Primary_DNS3", "1"}, {"Eth_Conn_Primary_DNS3", "2"}},
       1420, {8, 8, 1, 8}},  // the first of duplicated elements counts
      {{{"Eth_Conn_DHCP_Cable", "1"}, {"Eth_Conn_DHCP_WiFi", "1"}}, 1256, {3, 0}},
      {{{"Eth_Conn_DHCP_Cable", " 1"}, {"Eth_Conn_DHCP_WiFi", "1"}}, 1256, {2, 0}},
      {{{"Eth_Conn_Device_Name", name40}}, 1300, Bytes(31, 'N')},
      {{{"Eth_Conn_Device_Name", name40}}, 1331, {0}},
      {{{"Eth_Conn_Device_Name", "Gé€"}}, 1300, {'G', 0xE9, 0xAC, 0}},
  };
  // A fresh Project per case keeps one case's files from reaching the next.
  for (size_t i = 0; i < cases.size(); ++i) {
    Project p;
    p.parGenFile(cases[i].keys);
    p.build();
    const Bytes b = p.bank1();
    EXPECT_EQ(Bytes(b.begin() + long(cases[i].off), b.begin() + long(cases[i].off + cases[i].want.size())),
              cases[i].want)
        << "case " << i;
    // Whatever bytes a case changed, the stored checksum must still equal the sum of the compiled
    // block.
    Bytes check = b;
    setChecksum(check);
    EXPECT_EQ(get32(b, 2044), get32(check, 2044)) << "case " << i;
  }
}

TEST(DeviceImage, TwoCompilesOfTheSameFilesAreIdenticalAndNothingSurvives) {
  Project p;
  p.parGenFile({{"Eth_Conn_Device_Name", "gateway"}, {"MQTT_Server_URL", "broker"}});
  p.build();
  const Bytes first1 = p.bank1(), first2 = p.bank2();
  // The second compile into the same image must give identical banks, so a compile adds nothing to
  // what the earlier one left.
  p.build();
  EXPECT_EQ(p.bank1(), first1);
  EXPECT_EQ(p.bank2(), first2);

  // Without the file again: the reset image, not the earlier values.
  std::filesystem::remove(p.dir / "ParGen.xml");
  // This compiles the same img with no ParGen.xml and compares it to a never-used Project, so any
  // earlier value still in the buffers would show here.
  p.build();
  Project fresh;
  fresh.build();
  EXPECT_EQ(p.bank1(), fresh.bank1());
  EXPECT_EQ(p.bank2(), fresh.bank2());
}
