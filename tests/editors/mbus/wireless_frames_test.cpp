#include <openssl/evp.h>

#include <random>

#include "editors/mbus/mbus_crypto.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "tests/editors/mbus/mbus_test_support.h"

namespace {

TAesBlock Block(const std::string& hex) {
  TAesBlock b{};
  const auto bytes = Hex(hex);
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

// What a meter does: AES-128-CBC encryption without padding.
std::vector<uint8_t> Encrypt(const TAesBlock& key, const TAesBlock& iv, std::vector<uint8_t> data) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv.data());
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  int n = 0;
  EVP_EncryptUpdate(ctx, data.data(), &n, data.data(), int(data.size()));
  EVP_CIPHER_CTX_free(ctx);
  return data;
}

const TAesBlock kKey = Block("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
const TAesBlock kWrongKey = Block("FF 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF");
const char* const kPlain = "2F 2F 04 13 E8 03 00 00 2F 2F 2F 2F 2F 2F 2F 2F";

class WirelessFrames : public MBusTest {
 protected:
  TMBusScanDecode engine;
  std::vector<std::pair<int, TSlave_wMBus*>> notified;

  void SetUp() override {
    MBusTest::SetUp();
    engine.MBusType = mtWireless;
    engine.UpdateListWirelessSlave = [this](int i, TSlave_wMBus* m) { notified.push_back({i, m}); };
  }
  void receive(const std::vector<uint8_t>& datagram, TRadioModule module = rmTelit) {
    std::fill(engine.Ans_Array.begin(), engine.Ans_Array.end(), 0xEE);  // stale bytes behind the frame
    std::copy(datagram.begin(), datagram.end(), engine.Ans_Array.begin());
    engine.Ans_Len = int(datagram.size());
    engine.Decode_Wireless_Frame(module);
  }
  // Frame bytes with L set and the Telit trailer (a byte and the signal byte).
  static std::vector<uint8_t> telit(std::vector<uint8_t> frame, uint8_t signal = 0x50) {
    frame[0] = uint8_t(frame.size() - 1);
    frame.push_back(0x00);
    frame.push_back(signal);
    return frame;
  }
  void giveKey(const TAesBlock& key) {
    TSlave_wMBus* m = WMBus_Slave(0);
    m->Key = key;
    m->Enable_Key = true;
  }
  // Mode 5: CI 8C, inner 7A, one encrypted block.
  static std::vector<uint8_t> mode5(const TAesBlock& key) {
    auto f = Hex("00 44 43 04 78 56 34 12 01 07 8C 20 2A 7A 55 00 10 05");
    TAesBlock iv{};
    std::copy(f.begin() + 2, f.begin() + 10, iv.begin());
    std::fill(iv.begin() + 8, iv.end(), 0x55);
    for (uint8_t b : Encrypt(key, iv, Hex(kPlain))) f.push_back(b);
    return telit(f);
  }
  // Mode 7: CI 8C, authentication layer with counter and an 8-byte MAC, one block.
  static std::vector<uint8_t> mode7(const TAesBlock& key, uint8_t signal = 0x50) {
    auto f =
        Hex("00 44 43 04 78 56 34 12 01 07 8C 20 2A 90 0F 00 2C 25 01 00 00 00 "
            "11 22 33 44 55 66 77 88 7A 56 00 10 07 00");
    TAesBlock derived;
    const auto derivation = Hex("00 01 00 00 00 78 56 34 12 07 07 07 07 07 07 07");
    AES128_CMAC(key, derivation.data(), derivation.size(), derived);
    for (uint8_t b : Encrypt(derived, TAesBlock{}, Hex(kPlain))) f.push_back(b);
    return telit(f, signal);
  }
  static size_t realRecords(const TSlave_wMBus& m) {
    size_t n = 0;
    for (const auto& v : m.List_Var) n += v->Real_Wireless_Var;
    return n;
  }
};

TEST(AesCmac, Rfc4493Vectors) {
  const TAesBlock key = Block("2b7e1516 28aed2a6 abf71588 09cf4f3c");
  TAesBlock mac;
  ASSERT_TRUE(AES128_CMAC(key, nullptr, 0, mac));
  EXPECT_EQ(mac, Block("bb1d6929 e9593728 7fa37d12 9b756746"));
  const auto message = Hex("6bc1bee2 2e409f96 e93d7e11 7393172a");
  ASSERT_TRUE(AES128_CMAC(key, message.data(), message.size(), mac));
  EXPECT_EQ(mac, Block("070a16b4 6b4d4144 f79bdd9d d04a287c"));
}

TEST_F(WirelessFrames, NewMeterFromPlainFrame) {
  receive(Hex("14 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 00 50"));
  ASSERT_EQ(WMBus_Slave_Count(), 1u);
  const TSlave_wMBus& m = *WMBus_Slave(0);
  EXPECT_EQ(m.Message_Type, 0x44);
  EXPECT_EQ(m.LLA_Manu_str, "ABC");
  EXPECT_EQ(m.ALA_Manu_str, "ABC");
  EXPECT_EQ(m.ALA_Manufacturer, 0x0443);
  EXPECT_EQ(m.ALA_Address, 0x12345678u);
  EXPECT_EQ(m.LLA_Address, 0x12345678u);
  EXPECT_EQ(m.ALA_Version, 1);
  EXPECT_EQ(m.ALA_DeviceType, 7);
  EXPECT_EQ(m.RSSI, -82);
  EXPECT_FALSE(m.Cripted);
  EXPECT_EQ(m.RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_GT(m.DateTime, 0);
  ASSERT_EQ(m.List_Var.size(), 1u);
  EXPECT_EQ(m.List_Var[0]->ValueStr, "1");
  EXPECT_EQ(m.List_Var[0]->Desc_Type_Data, "Volume m3");
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].first, 0);
  EXPECT_EQ(notified[0].second, &m);

  // The same meter again: found, its records replaced; the one-argument notification.
  engine.From_DLL = true;
  receive(Hex("14 44 43 04 78 56 34 12 01 07 7A 2B 00 00 00 04 13 D0 07 00 00 00 40"));
  EXPECT_EQ(WMBus_Slave_Count(), 1u);
  ASSERT_EQ(m.List_Var.size(), 1u);
  EXPECT_EQ(m.List_Var[0]->ValueStr, "2");
  EXPECT_EQ(m.RSSI, -66);
  EXPECT_EQ(notified.back().second, nullptr);
}

TEST_F(WirelessFrames, ReadabilityByCiAndMode) {
  struct Case {
    const char* frame;  // without L and trailer
    bool cripted;
    size_t records;
  } cases[] = {
      {"00 44 43 04 78 56 34 12 01 07 7A 2A 00 00 05 04 13 E8 03 00 00", true, 0},  // mode 5, not 2F 2F
      {"00 44 43 04 78 56 34 12 01 07 7A 2A 00 00 05 2F 2F 04 13 E8 03 00 00", false, 1},
      {"00 44 43 04 78 56 34 12 01 07 72 11 11 11 11 43 04 01 07 2A 00 00 00 04 13 E8 03 00 00", true, 0},
      {"00 44 43 04 78 56 34 12 01 07 72 11 11 11 11 43 04 01 07 2A 00 00 00 2F 2F 04 13 E8 03 00 00", false,
       1},
      {"00 44 43 04 78 56 34 12 01 07 8C 20 2A 78 04 13 E8 03 00 00", false, 1},
      {"00 44 43 04 78 56 34 12 01 07 8C 20 2A 7A 2A 00 00 00 04 13 E8 03 00 00", false, 1},
      {"00 44 43 04 78 56 34 12 01 07 8D 20 2A 11 22 33 44 55 66 78 04 13 E8 03 00 00", false, 1},
      {"00 44 43 04 78 56 34 12 01 07 8E 20 2A 11 22 33 44 55 66 78 04 13 E8 03 00 00", true, 0},
      {"00 44 43 04 78 56 34 12 01 07 78 04 13 E8 03 00 00 00 00 00", true, 0},  // top-level 78
  };
  for (const Case& c : cases) {
    Clear_WMBus_Slave_List();
    receive(telit(Hex(c.frame)));
    ASSERT_EQ(WMBus_Slave_Count(), 1u) << c.frame;
    EXPECT_EQ(WMBus_Slave(0)->Cripted, c.cripted) << c.frame;
    EXPECT_EQ(realRecords(*WMBus_Slave(0)), c.records) << c.frame;
  }
  // A long header gives the application-layer identity apart from the link layer's.
  Clear_WMBus_Slave_List();
  receive(telit(Hex("00 44 43 04 78 56 34 12 01 07 72 11 11 11 11 43 04 02 08 2A 00 00 00 2F 2F")));
  EXPECT_EQ(WMBus_Slave(0)->ALA_Address, 0x11111111u);
  EXPECT_EQ(WMBus_Slave(0)->ALA_Version, 2);
  EXPECT_EQ(WMBus_Slave(0)->LLA_Address, 0x12345678u);
}

TEST_F(WirelessFrames, RadioCraftsSignalLevel) {
  struct Case {
    uint8_t signal;
    int rssi;
  } cases[] = {{0xB0, -39}, {0xB1, -38}, {0x10, 9}};
  for (const Case& c : cases) {
    Clear_WMBus_Slave_List();
    auto d = Hex("00 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00");
    d.push_back(c.signal);
    d[0] = uint8_t(d.size() - 1);
    receive(d, rmRadioCrafts);
    ASSERT_EQ(WMBus_Slave_Count(), 1u);
    EXPECT_EQ(WMBus_Slave(0)->RSSI, c.rssi);
    EXPECT_EQ(realRecords(*WMBus_Slave(0)), 1u);  // the signal byte is not walked
  }
}

TEST_F(WirelessFrames, Mode5WithTheMetersKey) {
  const auto frame = mode5(kKey);
  // A key known before the meter was heard does not help the first frame.
  receive(frame);
  EXPECT_TRUE(WMBus_Slave(0)->Cripted);
  EXPECT_TRUE(WMBus_Slave(0)->List_Var.empty());

  giveKey(kKey);
  receive(frame);
  EXPECT_FALSE(WMBus_Slave(0)->Cripted);
  ASSERT_EQ(realRecords(*WMBus_Slave(0)), 1u);
  EXPECT_EQ(WMBus_Slave(0)->List_Var[2]->ValueStr, "1");

  giveKey(kWrongKey);
  receive(frame);
  EXPECT_TRUE(WMBus_Slave(0)->Cripted);
  EXPECT_TRUE(WMBus_Slave(0)->List_Var.empty());
  EXPECT_EQ(notified.size(), 3u);
}

TEST_F(WirelessFrames, Mode7WithTheDerivedKey) {
  const auto frame = mode7(kKey);
  ASSERT_NE(frame[36], 0x2F);
  ASSERT_NE(frame[37], 0x2F);
  receive(frame);
  EXPECT_TRUE(WMBus_Slave(0)->Cripted);

  giveKey(kKey);
  receive(frame);
  const TSlave_wMBus& m = *WMBus_Slave(0);
  EXPECT_FALSE(m.Cripted);
  ASSERT_EQ(realRecords(m), 1u);
  EXPECT_EQ(m.List_Var[2]->ValueStr, "1");
  const double time = m.DateTime;

  // A wrong key: the plaintext does not start 2F 2F; the meter keeps its records,
  // time and level, and the window still hears of the frame.
  giveKey(kWrongKey);
  receive(mode7(kKey, 0x30));
  EXPECT_FALSE(m.Cripted);
  EXPECT_EQ(realRecords(m), 1u);
  EXPECT_EQ(m.DateTime, time);
  EXPECT_EQ(m.RSSI, -82);
  EXPECT_EQ(notified.size(), 3u);
}

// Lengths and offsets from the frame never reach past the received bytes.
TEST_F(WirelessFrames, OffsetsStayInsideTheFrame) {
  // Too short for a header, or L claiming more than arrived: nothing happens.
  receive(telit(Hex("00 44 43 04 78 56 34 12 01")));
  receive(Hex("30 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 00 50"));
  receive(telit(Hex("00 44 43 04 78 56 34 12 01 07 72 11 11 11")));  // long header cut
  EXPECT_EQ(WMBus_Slave_Count(), 0u);
  EXPECT_TRUE(notified.empty());

  // Mode 5 announcing two blocks where one arrived: dropped, the meter unchanged.
  auto frame = mode5(kKey);
  receive(frame);
  giveKey(kKey);
  receive(frame);
  ASSERT_EQ(realRecords(*WMBus_Slave(0)), 1u);
  frame[16] = 0x20;
  receive(frame);
  EXPECT_EQ(realRecords(*WMBus_Slave(0)), 1u);
  EXPECT_FALSE(WMBus_Slave(0)->Cripted);

  // Mode 7 whose layer runs past the frame, and one whose block count does.
  Clear_WMBus_Slave_List();
  frame = mode7(kKey);
  receive(frame);
  giveKey(kKey);
  receive(frame);
  ASSERT_EQ(realRecords(*WMBus_Slave(0)), 1u);
  auto blocks = frame;
  blocks[33] = 0x30;
  receive(blocks);
  EXPECT_EQ(realRecords(*WMBus_Slave(0)), 1u);
  auto cut = std::vector<uint8_t>(frame.begin(), frame.begin() + 30);
  receive(telit(cut));
  EXPECT_EQ(WMBus_Slave_Count(), 1u);

  // Payload starts past the frame's end: readable, no records.
  Clear_WMBus_Slave_List();
  receive(telit(Hex("00 44 43 04 78 56 34 12 01 07 8C 20 2A 78")));
  EXPECT_FALSE(WMBus_Slave(0)->Cripted);
  EXPECT_TRUE(WMBus_Slave(0)->List_Var.empty());
}

// Hostile frames of every kind, to a meter that has a key: whatever the frame
// claims, the meter's records never hold more data than the frame brought.
TEST_F(WirelessFrames, RandomFramesStayInside) {
  std::mt19937 random(11);
  const uint8_t cis[] = {0x7A, 0x72, 0x8C, 0x8D, 0x8E, 0x78, 0x90};
  for (int round = 0; round < 3000; ++round) {
    std::vector<uint8_t> frame(1 + random() % 80);
    for (auto& b : frame) b = uint8_t(random());
    if (frame.size() > 10) frame[10] = cis[random() % std::size(cis)];
    if (frame.size() > 13 && random() % 2) frame[13] = random() % 2 ? 0x90 : 0x7A;
    if (frame.size() > 2)
      std::fill(frame.begin() + 2, frame.begin() + std::min<size_t>(frame.size(), 10), 0x11);
    const bool telitModule = round % 2 == 0;
    std::vector<uint8_t> datagram = frame;
    datagram[0] = uint8_t(telitModule ? frame.size() - 1 : frame.size());
    datagram.push_back(0x50);
    if (telitModule) datagram.push_back(0x50);
    receive(datagram, telitModule ? rmTelit : rmRadioCrafts);
    if (WMBus_Slave_Count() > 0) {
      giveKey(kKey);
      for (const auto& v : WMBus_Slave(0)->List_Var) EXPECT_LE(v->totdati.size(), 2 * datagram.size());
    }
    if (round % 100 == 0) Clear_WMBus_Slave_List();
  }
}

}  // namespace
