// The wired scan against a stand-in gateway on another loopback address: the
// scan steps driven one by one with an injected clock, and the engine's own
// thread driven through its control interface.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/udp_socket.h"
#include "platform/ui/application.h"
#include "platform/ui/input_sim.h"
#include "tests/editors/mbus/mbus_gateway.h"
#include "tests/editors/mbus/mbus_test_support.h"

namespace {

// An RSP_UD of the slave `address` with one 8-bit volume record; `more`
// ends the data block in DIF 0x1F.
std::string RspUd(uint8_t address, bool more) { return Rsp_Ud(address, {0x01, 0x13, 0x2A}, more); }

void RunQueuedCalls() {
  for (int i = 0; i < 5; ++i) Application->ProcessMessages();
}

class WiredScan : public MBusTest {
 protected:
  TMBusScanDecode engine;
  uint32_t tick = 1000;
  using Note = std::tuple<int, int, int, int>;
  std::vector<Note> notes;

  void SetUp() override {
    MBusTest::SetUp();
    engine.Local_Address = "127.0.0.1";
    engine.Tick_Count = [this] { return tick; };
    engine.Sleep = [](int) {};
  }
  TMBusScanDecode::TSlaveListProc Recorder() {
    return [this](int kind, int value, int found, int scan) { notes.emplace_back(kind, value, found, scan); };
  }
  // Steps the scan to its end. A step that sent waits for the gateway; when
  // it stays silent the clock jumps past every time-out.
  void RunToEnd(Gateway& gateway) {
    RunUntil(gateway, [this] { return !engine.InScan(); });
  }
  void RunUntil(Gateway& gateway, const std::function<bool()>& done) {
    for (int i = 0; i < 100000 && !done(); ++i) {
      ++tick;
      if (engine.MBusType == mtWireless) engine.Scan_Decode_Wireless();
      else engine.Scan_Decode();
      if (engine.Start_Send == tick) {
        ++sent_;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (gateway.Handled() < sent_ && std::chrono::steady_clock::now() < end)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (gateway.Replied())
          while (!engine.Answer_Arrived && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else tick += 100000;
      }
      if (engine.Step_Scan == -1) RunQueuedCalls();
    }
    RunQueuedCalls();
  }
  int sent_ = 0;
};

TEST_F(WiredScan, PrimaryScanReadsTheSlavesThatAnswerAndTriesEveryAddress) {
  const char* const address = "127.0.0.53";  // each test its own: ctest runs them at once
  Gateway gateway(
      [](const std::string& r) -> std::string {
        if (const std::string text = GatewayText(r); !text.empty()) return text;
        if (r.size() == 5 && r[0] == 0x10 && (uint8_t(r[1]) & 0x4F) == 0x4B) {  // REQ_UD2
          const uint8_t address = uint8_t(r[2]);
          if (address == 5) return RspUd(5, false);
          // Slave 7 sends two telegrams; the second request flips the count bit.
          if (address == 7) return RspUd(7, uint8_t(r[1]) == 0x7B);
        }
        return "";
      },
      address);
  ASSERT_TRUE(engine.Start_Scan(saPrimaryAddress, shEthernet, address, 2400, 1, false, false, 3, false, 0,
                                false, Recorder()));
  EXPECT_FALSE(engine.Start_Scan(saSecondaryAddress, shEthernet, address, 2400, 1, false, false, 3, false, 0,
                                 false, Recorder()));
  RunToEnd(gateway);

  EXPECT_FALSE(engine.InScan());
  EXPECT_EQ(engine.Result(), 1);
  ASSERT_EQ(notes.size(), 253u);
  EXPECT_EQ(notes.front(), Note(1, 0, 0, 1));
  EXPECT_EQ(notes[1], Note(2, 0, 0, 1));
  EXPECT_EQ(notes[6], Note(2, 5, 1, 1));
  EXPECT_EQ(notes[8], Note(2, 7, 1, 1));
  EXPECT_EQ(notes[251], Note(2, 250, 0, 1));
  EXPECT_EQ(notes.back(), Note(3, 0, 0, 1));
  ASSERT_EQ(MBus_Slave_Count(), 2u);
  EXPECT_EQ(MBus_Slave(0)->Primary_Addresss, 5);
  EXPECT_EQ(MBus_Slave(0)->List_Var.size(), 1u);
  EXPECT_EQ(MBus_Slave(1)->Primary_Addresss, 7);
  EXPECT_EQ(MBus_Slave(1)->List_Var.size(), 2u);  // one record from each telegram
  EXPECT_EQ(MBus_Slave(1)->Secondary_Addresss, "12345678");

  const auto requests = gateway.Requests();
  EXPECT_EQ(requests.front(), Gateway_Commands[0]);
  EXPECT_EQ(requests.back(), Gateway_Commands[2]);
  const std::string secondTelegram("\x10\x5B\x07\x62\x16", 5);
  EXPECT_NE(std::find(requests.begin(), requests.end(), secondTelegram), requests.end());
}

TEST_F(WiredScan, GatewayWithoutAnalyzerModeEndsTheScanWithResultTwo) {
  const char* const address = "127.0.0.55";  // each test its own: ctest runs them at once
  Gateway gateway([](const std::string&) { return std::string("?"); }, address);
  ASSERT_TRUE(engine.Start_Scan(saPrimaryAddress, shEthernet, address, 2400, 1, false, false, 0, false, 0,
                                false, Recorder()));
  RunToEnd(gateway);
  EXPECT_EQ(engine.Result(), 2);
  EXPECT_TRUE(notes.empty());
  // The analyzer mode is switched off with at most three commands.
  const auto requests = gateway.Requests();
  EXPECT_EQ(std::count(requests.begin(), requests.end(), std::string(Gateway_Commands[2])), 3);
}

TEST_F(WiredScan, SecondarySearchDescendsOnACollisionAndReadsTheSelectedSlave) {
  const char* const address = "127.0.0.56";  // each test its own: ctest runs them at once
  // One slave, 12345678. A mask matches it when every digit is a wildcard or
  // equal; a second slave 13999999 makes the mask 1FFFFFFF collide.
  const std::string slaves[] = {"12345678", "13999999"};
  std::string selected;
  Gateway gateway(
      [&](const std::string& r) -> std::string {
        if (const std::string text = GatewayText(r); !text.empty()) return text;
        if (r.size() == 17 && r[0] == 0x68 && uint8_t(r[6]) == 0x52) {
          const uint8_t* id = reinterpret_cast<const uint8_t*>(r.data()) + 7;
          std::string mask;
          for (int i = 3; i >= 0; --i)
            for (int nibble : {id[i] >> 4, id[i] & 0x0F}) mask += nibble == 0xF ? '?' : char('0' + nibble);
          int matches = 0;
          for (const std::string& s : slaves) {
            bool ok = true;
            for (size_t i = 0; i < 8; ++i) ok = ok && (mask[i] == '?' || mask[i] == s[i]);
            if (ok) {
              ++matches;
              selected = s;
            }
          }
          return matches == 0 ? "NO_SLAVE\n\r" : matches == 1 ? "\xE5" : "\xE5\xE5";
        }
        if (r.size() == 5 && uint8_t(r[2]) == 0xFD && selected == "12345678") return RspUd(1, false);
        return "";
      },
      address);
  engine.Cut_After = 1;
  engine.Stop_Scan();  // a stop left from before is cleared by the start
  ASSERT_TRUE(engine.Start_Scan(saSecondaryAddress, shEthernet, address, 2400, 1, false, false, 1, false, 0,
                                false, Recorder()));
  RunToEnd(gateway);
  EXPECT_EQ(engine.Result(), 1);
  ASSERT_EQ(MBus_Slave_Count(), 1u);
  EXPECT_EQ(MBus_Slave(0)->Secondary_Addresss, "12345678");
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes.front(), Note(1, 0, 0, 2));
  EXPECT_EQ(notes[1], Note(2, 0x12345678, 1, 2));
  EXPECT_EQ(notes.back(), Note(3, 0, 0, 2));
  // After the collision at 1 the search went one digit deeper: 10, 11, 12.
  std::vector<std::string> masks;
  for (const std::string& r : gateway.Requests())
    if (r.size() == 17 && uint8_t(r[6]) == 0x52) masks.push_back(r.substr(7, 4));
  ASSERT_GE(masks.size(), 4u);
  EXPECT_EQ(masks[0], std::string("\xFF\xFF\xFF\x0F", 4));
  EXPECT_EQ(masks[1], std::string("\xFF\xFF\xFF\x1F", 4));
  EXPECT_EQ(masks[2], std::string("\xFF\xFF\xFF\x10", 4));
}

TEST_F(WiredScan, EngineThreadRunsAScanWhileTheGateIsOpen) {
  const char* const address = "127.0.0.57";  // each test its own: ctest runs them at once
  engine.Tick_Count = nullptr;               // the real clock: the steps run on their own
  Gateway gateway(
      [](const std::string& r) -> std::string {
        if (const std::string text = GatewayText(r); !text.empty()) return text;
        if (r.size() == 17 && uint8_t(r[6]) == 0x52) return "NO_SLAVE\n\r";
        if (r.size() == 5) return "\xE5";
        return "";
      },
      address);
  bool thrown = false;
  engine.Start();
  engine.Set_Run_Event(true);
  ASSERT_TRUE(engine.Start_Scan(saSecondaryAddress, shEthernet, address, 2400, 1, false, false, 0, false, 0,
                                false, [&](int kind, int value, int found, int scan) {
                                  notes.emplace_back(kind, value, found, scan);
                                  if (!thrown) {
                                    thrown = true;
                                    throw std::runtime_error("window failed");
                                  }
                                }));
  EXPECT_TRUE(WaitUntil([&] { return !engine.InScan(); }));
  EXPECT_EQ(notes, (std::vector<Note>{Note(1, 0, 0, 2), Note(3, 0, 0, 2)}));
  const auto requests = gateway.Requests();
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& r) { return r.size() == 17 && uint8_t(r[6]) == 0x52; }),
            10);
  engine.Terminate();
}

TEST_F(WiredScan, WirelessScanSetsUpATelitModuleListensAndDownloadsAKey) {
  // The engine and the gateway share the wireless port number, each on its
  // own loopback address.
  plat::UdpSocket probe;
  ASSERT_EQ(probe.Bind("127.0.0.1", 0), 0);
  const uint16_t port = uint16_t(probe.LocalPort());
  probe.Close();
  Gateway gateway(
      [](const std::string& r) -> std::string {
        if (r == Gateway_Commands[5]) return Gateway_Commands[6];
        if (r == Gateway_Commands[7]) return Gateway_Commands[8];
        if (r == Gateway_Commands[10]) return Gateway_Commands[11];
        if (r == "+++" || r.rfind("AT", 0) == 0) return "OK\r";
        return "";
      },
      "127.0.0.54", port);
  auto meter = std::make_unique<TSlave_wMBus>();
  meter->ALA_Manufacturer = 0x4024;
  meter->ALA_Address = 0x12345678;
  meter->ALA_Version = 1;
  meter->ALA_DeviceType = 7;
  const int index = Add_WMBus_Slave(std::move(meter));
  std::array<uint8_t, 16> key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(0xA0 + i);

  ASSERT_TRUE(engine.Start_Scan_Wireless(shEthernet, "127.0.0.54", port, 15, 3, false, nullptr, false));
  EXPECT_EQ(engine.UDP_Server_Port(), port);
  EXPECT_FALSE(engine.Insert_Wireless_Key(index, key));  // not listening yet
  RunUntil(gateway, [&] { return engine.Step_Scan == 134; });
  EXPECT_TRUE(engine.Wireless_Receive_Message);
  auto requests = gateway.Requests();
  const std::vector<std::string> setup = {"Varnel_Enable_Configuration_Mode",
                                          "Varnel_Type_Radio_Module",
                                          "+++",
                                          "ATR\r",
                                          "ATS400=15\r",
                                          "ATS401=0\r",
                                          "ATS402=191\r",
                                          "ATS420=3\r",
                                          "ATS422=3\r",
                                          "ATS430=5\r",
                                          "ATS431=5\r",
                                          "ATS440=0\r",
                                          "ATS441=0\r",
                                          "ATS452=0\r",
                                          "ATS453=0\r",
                                          "ATO\r"};
  EXPECT_EQ(requests, setup);  // N1 leaves out ATS421, ATS442 and ATS454

  auto other = std::make_unique<TSlave_wMBus>();
  other->ALA_Manufacturer = 0x1111;
  other->ALA_Address = 0x22222222;
  const int otherIndex = Add_WMBus_Slave(std::move(other));
  std::array<uint8_t, 16> otherKey;
  otherKey.fill(0x55);

  ASSERT_TRUE(engine.Insert_Wireless_Key(index, key));
  EXPECT_TRUE(WMBus_Slave(size_t(index))->Enable_Key);
  // A download runs: the second meter is refused and changes nothing, so the
  // download goes on with the first meter's identity and key.
  EXPECT_FALSE(engine.Insert_Wireless_Key(otherIndex, otherKey));
  EXPECT_EQ(engine.Wireless_Key_Index, index);
  EXPECT_EQ(engine.Wireless_Key, key);
  EXPECT_FALSE(WMBus_Slave(size_t(otherIndex))->Enable_Key);
  RunUntil(gateway, [&] { return engine.Step_Scan == 134; });
  requests = gateway.Requests();
  std::vector<std::string> download(requests.begin() + long(setup.size()), requests.end());
  EXPECT_EQ(download, Telit_Key_Download({36, 64, 120, 86, 52, 18, 1, 7}, key));

  engine.Stop_Scan();
  RunToEnd(gateway);
  EXPECT_EQ(engine.Result(), 1);
  EXPECT_EQ(gateway.Requests().back(), Gateway_Commands[10]);
  EXPECT_FALSE(engine.UDP_Server_Active());
}

// A RadioCrafts module gives each meter one of its 64 key slots. A refused
// insertion, while the module is being set up or with no slot left, changes
// neither the meter nor the key nor the slots.
TEST_F(WiredScan, RadioCraftsKeyInsertionChecksBeforeItTakesASlot) {
  engine.RadioModule = rmRadioCrafts;
  std::vector<int> meters;
  for (int i = 0; i < 66; ++i) {
    auto m = std::make_unique<TSlave_wMBus>();
    m->ALA_Address = uint32_t(i);
    meters.push_back(Add_WMBus_Slave(std::move(m)));
  }
  std::array<uint8_t, 16> key;
  key.fill(0x11);
  engine.Step_Scan = 306;
  EXPECT_FALSE(engine.Insert_Wireless_Key(meters[0], key));
  EXPECT_EQ(WMBus_Slave(0)->RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_FALSE(WMBus_Slave(0)->Enable_Key);
  EXPECT_EQ(engine.Index_RadioCrafts_Position_Used, 1);
  EXPECT_EQ(engine.Wireless_Key, (std::array<uint8_t, 16>{}));

  for (int i = 0; i < 64; ++i) {
    engine.Step_Scan = 320;
    key.fill(uint8_t(i));
    ASSERT_TRUE(engine.Insert_Wireless_Key(meters[size_t(i)], key)) << i;
    EXPECT_EQ(engine.Step_Scan, 400);
    EXPECT_EQ(WMBus_Slave(size_t(i))->RadioCrafts_Ind_Tab_Decript, i + 1);
  }
  // The 65th meter finds no slot; a meter that has one gets its key again.
  engine.Step_Scan = 320;
  EXPECT_FALSE(engine.Insert_Wireless_Key(meters[64], key));
  EXPECT_EQ(WMBus_Slave(64)->RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_EQ(engine.Step_Scan, 320);
  EXPECT_EQ(engine.Wireless_Key_Index, 63);
  key.fill(0x77);
  EXPECT_TRUE(engine.Insert_Wireless_Key(meters[3], key));
  EXPECT_EQ(WMBus_Slave(3)->RadioCrafts_Ind_Tab_Decript, 4);
  EXPECT_EQ(WMBus_Slave(3)->Key, key);
}

}  // namespace
