// The wireless scan through a serial port, against modules scripted on a
// pseudo-terminal: a RadioCrafts module stepped by the test (its prompts and
// memory dump collected from the port, the set-up and a key download run to
// the end, the radio frames it passes on while listening decoded), and a
// Telit module on a thread of its own answering the engine on its thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/io/comm.h"
#include "platform/ui/application.h"
#include "platform/ui/input_sim.h"
#include "tests/editors/mbus/mbus_test_support.h"
#include "tests/support/pty.h"

namespace {

using kt_test::Pty;

// Answers the module's single-byte commands with its prompt; after "B", "K"
// and "A" the next single byte is a key-table slot, which it takes silently.
class RadioCraftsModule {
 public:
  std::string Reply(const std::string& r) {
    if (r == Gateway_Commands[5]) return Gateway_Commands[6];
    if (r == Gateway_Commands[7]) return Gateway_Commands[9];
    if (slotNext_) {
      slotNext_ = false;
      return "";
    }
    if (r == "B" || r == "K" || r == "A") {
      slotNext_ = true;
      return ">";
    }
    if (r == "0") {
      // The configuration memory holds prompt characters too: only its size ends it.
      std::string memory(256, '>');
      for (size_t i = 0; i < memory.size(); i += 2) memory[i] = char(i);
      return memory + ">";
    }
    if (r == std::string(1, '\0') || r == "M" || r == "\xFF" || r.size() == 8 || r == std::string("\x00\x40", 2))
      return ">";
    if (r.size() == 16) return configured_ ? ">" : (configured_ = true, "");  // the key block; the set-up
    return "";  // "X": back to listening
  }

 private:
  bool slotNext_ = false;
  bool configured_ = false;
};

class WirelessSerialScan : public MBusTest {
 protected:
  Pty pty;
  TMBusScanDecode engine;
  RadioCraftsModule module;
  uint32_t tick = 1000;
  std::vector<std::string> requests;

  void SetUp() override {
    MBusTest::SetUp();
    engine.Tick_Count = [this] { return tick; };
    engine.Sleep = [](int) {};
  }
  static void Pump() {
    for (int i = 0; i < 5; ++i) Application->ProcessMessages();
  }
  // Sends bytes as the module does, in two pieces, and waits until `done`.
  void ModuleSends(const std::string& bytes, const std::function<bool()>& done) {
    pty.Send(bytes.substr(0, bytes.size() / 2));
    Pump();
    pty.Send(bytes.substr(bytes.size() / 2));
    WaitUntil(done);
  }
  // Steps the scan; each request goes to the module, whose answer comes back
  // through the port. A silent module lets the clock jump past the time-out.
  void RunUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      ++tick;
      engine.Scan_Decode_Wireless();
      if (engine.Start_Send == tick) {
        requests.push_back(pty.ReceivePiece());
        const std::string answer = module.Reply(requests.back());
        if (answer.empty()) tick += 100000;
        else ModuleSends(answer, [&] { return bool(engine.Answer_Arrived); });
      }
      if (engine.Step_Scan == -1) Pump();
    }
    Pump();
  }
};

std::vector<uint8_t> RadioFrame() {
  auto d = Hex("00 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 B0");
  d[0] = uint8_t(d.size() - 1);
  return d;
}

TEST_F(WirelessSerialScan, RadioCraftsModuleIsSetUpListensTakesAKeyAndPassesFrames) {
  ASSERT_TRUE(engine.Start_Scan_Wireless(shSerial, pty.Name(), 0, 1, 0, false, nullptr, false));
  RunUntil([&] { return engine.Step_Scan == 320 || !engine.InScan(); });
  ASSERT_EQ(engine.Step_Scan, 320) << "stopped after " << requests.size() << " requests";
  EXPECT_EQ(engine.Result(), 1);
  EXPECT_TRUE(engine.Wireless_Receive_Message);
  ASSERT_GE(requests.size(), 8u);
  EXPECT_EQ(requests[2], std::string(1, '\0'));
  EXPECT_EQ(requests[3], "0");
  EXPECT_EQ(requests[4], "M");
  EXPECT_EQ(requests[5].size(), 16u);  // the radio configuration
  EXPECT_EQ(requests.back(), "X");
  // The erase loop wrote zeros over slots 1 to 63.
  int erased = 0;
  for (size_t i = 0; i + 1 < requests.size(); ++i)
    if (requests[i] == std::string(8, '\0')) ++erased;
  EXPECT_EQ(erased, 63);

  const auto frame = RadioFrame();
  const std::string bytes(frame.begin(), frame.end());
  ModuleSends(bytes, [] { return WMBus_Slave_Count() == 1 && WMBus_Slave(0)->List_Var.size() == 1; });
  ASSERT_EQ(WMBus_Slave_Count(), 1u);
  EXPECT_EQ(WMBus_Slave(0)->ALA_Address, 0x12345678u);
  EXPECT_EQ(WMBus_Slave(0)->RSSI, -39);

  std::array<uint8_t, 16> key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(0xA0 + i);
  const size_t before = requests.size();
  ASSERT_TRUE(engine.Insert_Wireless_Key(0, key));
  RunUntil([&] { return engine.Step_Scan == 320; });
  const std::vector<std::string> download(requests.begin() + long(before), requests.end());
  const std::string slot(1, '\x01');
  EXPECT_EQ(download, (std::vector<std::string>{std::string(1, '\0'), "B", slot,
                                                std::string("\x78\x56\x34\x12\x43\x04\x01\x07", 8), "K", slot,
                                                std::string(key.begin(), key.end()), "A", slot,
                                                std::string("\x00\x40", 2), "X"}));
  EXPECT_TRUE(engine.Wireless_Receive_Message);

  engine.Stop_Scan();
  RunUntil([&] { return !engine.InScan(); });
  EXPECT_FALSE(engine.InScan());
  EXPECT_EQ(engine.Result(), 1);
  EXPECT_FALSE(engine.Comm->Enabled());
}

// A Telit module on a thread of its own, as on the line: it answers each
// command at once, in two pieces, and passes radio frames on every few
// milliseconds while it listens, whatever the engine does meanwhile.
class TelitModule {
 public:
  explicit TelitModule(Pty& pty) : pty_(pty), thread_([this] { Run(); }) {}
  ~TelitModule() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(lock_);
    return requests_;
  }
  // A frame of the meter 0443/12345678 with one volume record, the Telit
  // trailer after it.
  static std::string Frame() {
    auto d = Hex("00 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 04 13 E8 03 00 00 00 50");
    d[0] = uint8_t(d.size() - 3);
    return std::string(d.begin(), d.end());
  }

 private:
  static std::string Reply(const std::string& r) {
    if (r == Gateway_Commands[5]) return Gateway_Commands[6];
    if (r == Gateway_Commands[7]) return Gateway_Commands[8];
    if (r == "+++" || r.rfind("AT", 0) == 0) return "OK\r";
    return "";
  }
  void Run() {
    bool listening = false;
    while (!stop_) {
      const std::string r = pty_.ReceivePiece(2, 5);
      if (r.empty()) {
        if (listening) pty_.Send(Frame());
        continue;
      }
      {
        std::lock_guard<std::mutex> lock(lock_);
        requests_.push_back(r);
      }
      if (r == "+++") listening = false;
      if (const std::string answer = Reply(r); !answer.empty()) {
        pty_.Send(answer.substr(0, answer.size() / 2));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pty_.Send(answer.substr(answer.size() / 2));
      }
      if (r == "ATO\r") listening = true;
    }
  }

  Pty& pty_;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

// As in the program: the engine steps on its own thread while the port's
// received characters are framed on the window thread, so answers and frames
// come in while a step sends. Nothing hangs, the thread checker sees no lock
// taken in two orders, and a key download between frames still gets its
// answers.
class WirelessSerialScanThread : public MBusTest {};

TEST_F(WirelessSerialScanThread, TelitModuleAnswersWhileTheEngineSendsOnItsOwnThread) {
  Pty pty;
  TMBusScanDecode engine;
  engine.Sleep = [](int) {};
  engine.Step_Interval = 2;
  // The module answers every command: a clock that stands still keeps a
  // loaded machine's delays from being taken for a silent module.
  engine.Tick_Count = [] { return 1000u; };
  int frames = 0;
  auto pumpUntil = [](const std::function<bool()>& done) { return WaitUntil(done, 30000); };
  TelitModule module(pty);
  engine.Start();
  engine.Set_Run_Event(true);
  ASSERT_TRUE(engine.Start_Scan_Wireless(shSerial, pty.Name(), 0, 1, 0, false,
                                         [&](int, TSlave_wMBus*) { ++frames; }, false));
  ASSERT_TRUE(pumpUntil([&] { return frames >= 3; }))
      << "result " << engine.Result() << " in scan " << engine.InScan() << " requests "
      << module.Requests().size() << " meters " << WMBus_Slave_Count();
  ASSERT_EQ(WMBus_Slave_Count(), 1u);
  EXPECT_EQ(WMBus_Slave(0)->ALA_Address, 0x12345678u);

  std::array<uint8_t, 16> key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(0xA0 + i);
  const size_t before = module.Requests().size();
  ASSERT_TRUE(engine.Insert_Wireless_Key(0, key));
  auto listens = [&] {
    const auto r = module.Requests();
    return std::count(r.begin() + long(before), r.end(), "ATO\r") == 1;
  };
  ASSERT_TRUE(pumpUntil(listens));
  const int downloaded = frames;
  EXPECT_TRUE(pumpUntil([&] { return frames >= downloaded + 3; }));  // listening again
  module.Stop();
  engine.Stop_Scan();
  ASSERT_TRUE(pumpUntil([&] { return !engine.InScan(); }));
  EXPECT_EQ(engine.Result(), 1);
  EXPECT_FALSE(engine.Comm->Enabled());
  engine.Terminate();

  const auto requests = module.Requests();
  EXPECT_EQ(std::vector<std::string>(requests.begin() + long(before), requests.end()),
            Telit_Key_Download({67, 4, 120, 86, 52, 18, 1, 7}, key));
  EXPECT_EQ(WMBus_Slave_Count(), 1u);  // no frame was taken for an answer, nor an answer for a frame
}

}  // namespace
