// The serial port component against a pseudo-terminal pair: the test holds
// the master side and plays the device.
#include "platform/io/comm.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/application.h"
#include "tests/support/pty.h"

namespace {

using kt_test::Pty;

// Reads from the port until `n` bytes came, within a bound a loaded machine keeps.
std::string ReadFor(TComm& c, size_t n) {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (got.size() < n && std::chrono::steady_clock::now() < end) {
    char buf[64];
    const int r = c.Read(buf, sizeof buf);
    if (r > 0) got.append(buf, size_t(r));
    else ::usleep(5000);
  }
  return got;
}

std::string ErrorText(const std::function<void()>& fn, int* code = nullptr) {
  try {
    fn();
  } catch (const ECommError& e) {
    if (code) *code = e.ErrorCode;
    return e.what();
  }
  return "";
}

TEST(Comm, FreshComponentHasTheDefaults) {
  TComm c(nullptr);
  EXPECT_EQ(c.DeviceName(), "Com2");
  EXPECT_EQ(c.ReadTimeout(), 1000);
  EXPECT_EQ(c.WriteTimeout(), 1000);
  EXPECT_EQ(c.ReadBufSize(), 4096);
  EXPECT_EQ(c.WriteBufSize(), 2048);
  EXPECT_EQ(c.BaudRate(), br9600);
  EXPECT_EQ(c.Parity(), paNone);
  EXPECT_EQ(c.Stopbits(), sb10);
  EXPECT_EQ(c.Databits(), da8);
  EXPECT_EQ(c.Options(), 0);
  EXPECT_EQ(c.FlowControl(), fcDefault);
  EXPECT_EQ(c.MonitorEvents(), kAllCommEvents);
  EXPECT_EQ(CommEventMask(c.MonitorEvents()), 0x01FFu);
  EXPECT_EQ(c.EventChars()->XonChar(), 17);
  EXPECT_EQ(c.EventChars()->XoffChar(), 19);
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(c.InQueCount(), -1);
  EXPECT_FALSE(c.CTS());
  EXPECT_EQ(BaudRateValue(br110), 110);
  EXPECT_EQ(BaudRateValue(br3000000), 3000000);
}

TEST(Comm, OpenCloseAndSecondOpen) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.Open();
  EXPECT_TRUE(c.Enabled());
  int code = 0;
  EXPECT_EQ(ErrorText([&] { c.Open(); }, &code), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(code, -1);
  // Same name while open is no change; another name is refused and the old one kept.
  EXPECT_EQ(ErrorText([&] { c.SetDeviceName(pty.Name()); }), "");
  EXPECT_EQ(ErrorText([&] { c.SetDeviceName("Com7"); }), "Port already assigned (open) (Error: -1) ");
  EXPECT_EQ(c.DeviceName(), pty.Name());
  EXPECT_NE(ErrorText([&] { c.SetReadBufSize(10); }), "");
  c.Close();
  EXPECT_FALSE(c.Enabled());
  c.Close();  // closed: nothing
  c.Open();
  EXPECT_TRUE(c.Enabled());
}

TEST(Comm, OpenRefusesWhatIsNoSerialDevice) {
  TComm c(nullptr);
  char file[] = "/tmp/kt52m18-comm-XXXXXX";
  const int fd = ::mkstemp(file);
  ASSERT_GE(fd, 0);
  ::close(fd);
  c.SetDeviceName(file);
  int code = 0;
  EXPECT_EQ(ErrorText([&] { c.Open(); }, &code), "Invalid device handle, access denied (Error: -1) ");
  EXPECT_FALSE(c.Enabled());
  ::unlink(file);
  c.SetDeviceName("/dev/kt52m18-no-such-port");
  EXPECT_EQ(ErrorText([&] { c.Open(); }, &code),
            "Error accessing specified device (Error: " + std::to_string(ENOENT) + ") ");
  EXPECT_FALSE(c.Enabled());
}

TEST(Comm, ReadOnAnEmptyQueueReturnsZeroAtOnce) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.SetReadTimeout(60000);  // far beyond what a loaded machine takes to answer at once
  c.Open();
  char buf[16];
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(c.Read(buf, sizeof buf), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(Comm, RoundTripAtSeveralRatesAndSettingsWhileOpen) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.Open();
  for (TBaudrate rate : {br2400, br14400, br115200, br256000}) {
    SCOPED_TRACE(BaudRateValue(rate));
    c.SetBaudRate(rate);  // in force at once on the open port
    c.SetParity(paEven);
    const std::string frame("\x10\x7B\x05\x80\x16", 5);
    EXPECT_EQ(c.Write(frame.data(), int(frame.size())), 5);
    EXPECT_EQ(pty.Receive(5), frame);
    pty.Send(std::string("\xE5", 1));
    EXPECT_EQ(ReadFor(c, 1), std::string("\xE5", 1));
  }
  c.SetFlowControl(fcSoftware);
  c.SetFlowControl(fcNone);
  c.SetOptions(CommOption(coParityCheck));
  c.EventChars()->SetXonChar(0x11);
}

TEST(Comm, HandshakesAddToTheLineFlowNoneClearsItDefaultKeepsIt) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.Open();
  auto flow = [&] {
    termios t{};
    EXPECT_EQ(::tcgetattr(c.Handle(), &t), 0);
    return std::make_pair(bool(t.c_cflag & CRTSCTS), bool(t.c_iflag & IXON));
  };
  c.SetFlowControl(fcSoftware);
  EXPECT_EQ(flow(), std::make_pair(false, true));
  c.SetFlowControl(fcCTS);
  EXPECT_EQ(flow(), std::make_pair(true, true));
  c.SetFlowControl(fcDefault);
  c.SetParity(paOdd);  // re-applies the line: the handshakes stay
  EXPECT_EQ(flow(), std::make_pair(true, true));
  c.SetFlowControl(fcNone);
  EXPECT_EQ(flow(), std::make_pair(false, false));
}

TEST(Comm, WriteThatTimesOutGivesMinusOneAndLeavesNothingPending) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.Open();
  c.SetWriteTimeout(50);
  // Nobody reads the other side: the terminal's queue fills up.
  const std::string block(4096, 'x');
  int result = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000 && result != -1; ++i) result = c.Write(block.data(), int(block.size()));
  EXPECT_EQ(result, -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));  // not stuck
  // Once the queue drains, the next write counts only its own bytes.
  c.PurgeOut();
  pty.Drain();
  EXPECT_EQ(c.Write("ab", 2), 2);
}

TEST(Comm, SettingsWithoutALinuxFormAreRefusedClearly) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.SetDatabits(da4);  // closed: stored only
  EXPECT_EQ(c.Databits(), da4);
  const std::string text = ErrorText([&] { c.Open(); });
  EXPECT_NE(text.find("Error updating DataControlBlock"), std::string::npos) << text;
  EXPECT_NE(text.find("4 data bits"), std::string::npos) << text;
  c.Close();
  c.SetDatabits(da8);
  c.Open();
  EXPECT_NE(ErrorText([&] { c.SetFlowControl(fcDTR); }).find("DTR/DSR"), std::string::npos);
}

TEST(Comm, EscapeFunctionsOnAClosedPortRaise) {
  TComm c(nullptr);
  EXPECT_EQ(ErrorText([&] { c.SetDTRState(true); }), "Port not open, unable to complete operation (Error: -1) ");
  EXPECT_EQ(ErrorText([&] { c.SetXONState(false); }), "Port not open, unable to complete operation (Error: -1) ");
  EXPECT_NE(ErrorText([&] { char b; c.Read(&b, 1); }).find("Read error"), std::string::npos);
  EXPECT_NE(ErrorText([&] { c.Write("x", 1); }).find("Write error"), std::string::npos);
}

// Runs queued calls until `done` holds, within a bound a loaded machine keeps.
template <class F>
void PumpUntil(F done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < end) {
    Application->ProcessMessages();
    ::usleep(5000);
  }
}

TEST(Comm, ReceivedCharactersReachTheMainThreadOnce) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  std::vector<int> counts;
  std::string got;
  c.OnRxChar = [&](TObject* sender, int count) {
    EXPECT_EQ(sender, &c);
    EXPECT_TRUE(plat::IsMainThread());
    counts.push_back(count);
    char buf[64];
    const int n = c.Read(buf, sizeof buf);
    if (n > 0) got.append(buf, size_t(n));
  };
  c.Open();
  pty.Send("OK\r");
  PumpUntil([&] { return got.size() >= 3; });
  EXPECT_EQ(got, "OK\r");
  ASSERT_FALSE(counts.empty());
  EXPECT_GT(counts[0], 0);
  // A later byte brings one event more: the earlier ones are not told again.
  const size_t seen = counts.size();
  pty.Send("!");
  PumpUntil([&] { return got.size() >= 4; });
  EXPECT_EQ(got, "OK\r!");
  EXPECT_EQ(counts.size(), seen + 1);
  c.Close();
}

TEST(Comm, RxCharWithAnEmptyQueueCallsNoHandlerAndCloseInAHandlerIsSafe) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  int calls = 0;
  c.OnRxChar = [&](TObject*, int) { ++calls; };
  c.DispatchCommEvents(0x0001);  // closed port: the queue count is -1
  EXPECT_EQ(calls, 0);
  c.Open();
  c.DispatchCommEvents(0x0001);  // open, empty queue
  EXPECT_EQ(calls, 0);
  c.OnRxChar = [&](TObject*, int) {
    ++calls;
    c.Close();
  };
  pty.Send("x");
  PumpUntil([&] { return calls > 0; });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(c.Enabled());
}

// A scan ends by closing the port on its engine thread while the receive
// event on the main thread may still be reading it. The close must wait for
// the read in progress, and a later read must find the port closed, never the
// descriptor's number (run under ThreadSanitizer: see the README).
TEST(Comm, CloseOnAnotherThreadWhileTheReceiveEventReads) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  std::atomic<bool> reading{false};
  int reads = 0;
  std::string refusal;
  c.OnRxChar = [&](TObject*, int) {
    if (reading.exchange(true)) return;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (refusal.empty() && std::chrono::steady_clock::now() < end) {
      char buf[16];
      refusal = ErrorText([&] { c.Read(buf, sizeof buf); });
      ++reads;
    }
  };
  c.Open();
  std::thread engine([&] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!reading && std::chrono::steady_clock::now() < end) ::usleep(1000);
    c.Close();
  });
  pty.Send("x");
  PumpUntil([&] { return !refusal.empty(); });
  engine.join();
  EXPECT_TRUE(reading);
  EXPECT_GT(reads, 0);
  EXPECT_NE(refusal.find("Read error (Error: " + std::to_string(EBADF) + ")"), std::string::npos) << refusal;
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(c.InQueCount(), -1);
}

TEST(Comm, EventCharsAssignCopiesAndRefusesOtherSources) {
  TCommEventChars a(nullptr), b(nullptr);
  a.SetXonChar('a');
  a.SetEvtChar('e');
  b.Assign(&a);
  EXPECT_EQ(b.XonChar(), 'a');
  EXPECT_EQ(b.EvtChar(), 'e');
  TObject other;
  EXPECT_THROW(b.Assign(&other), std::invalid_argument);
}

// Events found in the received bytes and after a write: the event character,
// the transmitter running empty, and the receive queue overflowing as a line
// error. A data byte 0xFF passes unchanged although the line marks faults.
TEST(Comm, EventCharacterEmptyTransmitterAndOverflowAreReported) {
  Pty pty;
  TComm c(nullptr);
  c.SetDeviceName(pty.Name());
  c.SetReadBufSize(8);
  c.EventChars()->SetEvtChar('\r');
  std::vector<std::string> events;
  std::vector<uint32_t> errors;
  c.OnRxFlag = [&](TObject* sender) {
    EXPECT_EQ(sender, &c);
    events.push_back("flag");
  };
  c.OnTxEmpty = [&](TObject*) { events.push_back("txempty"); };
  c.OnRxChar = [&](TObject*, int) { events.push_back("char"); };
  c.OnError = [&](TObject*, uint32_t e) { errors.push_back(e); };
  c.Open();

  pty.Send("ab");
  PumpUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"char"});  // no event character yet
  events.clear();
  pty.Send("c\r");
  PumpUntil([&] { return events.size() >= 2; });
  EXPECT_EQ(events, (std::vector<std::string>{"char", "flag"}));
  EXPECT_EQ(ReadFor(c, 4), "abc\r");

  events.clear();
  EXPECT_EQ(c.Write("OK", 2), 2);
  PumpUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"txempty"});
  EXPECT_EQ(pty.Receive(2), "OK");

  pty.Send(std::string("\xFF\x00\x00", 3));
  EXPECT_EQ(ReadFor(c, 3), std::string("\xFF\x00\x00", 3));
  EXPECT_TRUE(errors.empty());
  c.SetOptions(CommOption(coNullStrip) | CommOption(coErrorChar) | CommOption(coIgnoreXOff));
  pty.Send(std::string("a\x00" "b", 3));
  EXPECT_EQ(ReadFor(c, 2), "ab");
  c.SetOptions(0);

  // Twelve bytes into a queue of eight: four are lost, and OnError says so.
  pty.Send("0123456789AB");
  PumpUntil([&] { return !errors.empty(); });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], CE_RXOVER);
  EXPECT_EQ(c.InQueCount(), 8);
  EXPECT_EQ(ReadFor(c, 8), "01234567");
  EXPECT_EQ(c.InQueCount(), 0);
  c.Close();
}

}  // namespace
