// Requests and answers between the engine and a stand-in gateway: UDP on
// loopback (the gateway on another 127.x address) and a pseudo-terminal
// playing the serial line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/udp_socket.h"
#include "platform/io/comm.h"
#include "platform/ui/application.h"
#include "platform/ui/input_sim.h"
#include "tests/support/pty.h"

namespace {

constexpr const char* kGatewayAddress = "127.0.0.52";

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
std::string Answer(const TMBusScanDecode& e) {
  return std::string(reinterpret_cast<const char*>(e.Ans_Array.data()), size_t(e.Ans_Len));
}

// A whole RSP_UD with a fixed header and no records.
std::string LongFrame() {
  std::string body = {0x08, 0x05, 0x72, 0x78, 0x56, 0x34, 0x12, 0x24,
                      0x40, 0x01, 0x07, 0x55, 0x00, 0x00, 0x00};
  uint8_t sum = 0;
  for (char c : body) sum = uint8_t(sum + uint8_t(c));
  return std::string{0x68, char(body.size()), char(body.size()), 0x68} + body + char(sum) + char(0x16);
}

// Runs queued calls until the engine has an answer or ten seconds passed.
// A bound, not a timing: a loaded machine may take long to hand the answer over.
bool WaitForAnswer(TMBusScanDecode& e) {
  return WaitUntil([&] { return bool(e.Answer_Arrived); }, 10000);
}

class Gateway {
 public:
  Gateway() { EXPECT_EQ(socket_.Bind(kGatewayAddress, 0), 0); }
  uint16_t Port() const { return uint16_t(socket_.LocalPort()); }
  std::string Receive() {
    std::string data;
    EXPECT_EQ(socket_.Receive(data, from_, fromPort_, 1000, 8192), plat::UdpSocket::Received);
    return data;
  }
  void Reply(const std::string& data) { EXPECT_EQ(socket_.SendTo(from_, fromPort_, data), 0); }
  const std::string& From() const { return from_; }
  int FromPort() const { return fromPort_; }

 private:
  plat::UdpSocket socket_;
  std::string from_;
  int fromPort_ = 0;
};

TEST(MBusTransport, UdpRequestsAndAnswersWithTheGatewayOnAnotherAddress) {
  Gateway gateway;
  TMBusScanDecode engine;
  engine.Local_Address = "127.0.0.1";
  engine.IP_Address = kGatewayAddress;
  uint32_t tick = 5000;
  engine.Tick_Count = [&] { return tick; };
  ASSERT_EQ(engine.Activate_UDP_Server(), 0);

  engine.Build_SND_NKE(5);
  engine.Send_Command(gateway.Port());
  EXPECT_EQ(engine.Start_Send, 5000u);
  EXPECT_EQ(gateway.Receive(), Bytes(engine.Req_Array));
  EXPECT_EQ(gateway.From(), "127.0.0.1");
  EXPECT_EQ(gateway.FromPort(), engine.UDP_Server_Port());
  gateway.Reply("\xE5");
  ASSERT_TRUE(WaitForAnswer(engine));
  EXPECT_EQ(Answer(engine), "\xE5");

  // A new send clears the flag before its own answer comes.
  engine.Send_Command(Gateway_Commands[0], gateway.Port());
  EXPECT_FALSE(engine.Answer_Arrived);
  EXPECT_EQ(gateway.Receive(), Gateway_Commands[0]);
  // Longer than the answer buffer: dropped whole; the next one gets through
  // and is the first answer seen (the datagrams arrive in order on loopback).
  gateway.Reply(std::string(3000, 'x'));
  gateway.Reply(Gateway_Commands[1]);
  ASSERT_TRUE(WaitForAnswer(engine));
  EXPECT_EQ(Answer(engine), Gateway_Commands[1]);
}

TEST(MBusTransport, RebindingKeepsAnEqualBindingAndReplacesAnother) {
  Gateway gateway;
  TMBusScanDecode engine;
  engine.Local_Address = "127.0.0.1";
  engine.IP_Address = kGatewayAddress;
  plat::UdpSocket probe;
  ASSERT_EQ(probe.Bind("127.0.0.1", 0), 0);
  const uint16_t first = uint16_t(probe.LocalPort());
  probe.Close();
  ASSERT_EQ(engine.Bind_UDP_Server(first), 0);
  ASSERT_EQ(engine.Bind_UDP_Server(first), 0);  // same port: kept
  EXPECT_EQ(engine.UDP_Server_Port(), first);
  EXPECT_EQ(engine.Bind_UDP_Server(0), 0);  // any port: the binding there is good
  EXPECT_EQ(engine.UDP_Server_Port(), first);

  ASSERT_EQ(probe.Bind("127.0.0.1", 0), 0);
  const uint16_t second = uint16_t(probe.LocalPort());
  probe.Close();
  ASSERT_EQ(engine.Bind_UDP_Server(second), 0);
  EXPECT_EQ(engine.UDP_Server_Port(), second);
  EXPECT_EQ(probe.Bind("127.0.0.1", first), 0);  // the old port is free again
  probe.Close();
  EXPECT_TRUE(engine.UDP_Server_Active());
  engine.Send_Command("Varnel_Type_Radio_Module", gateway.Port());
  EXPECT_EQ(gateway.Receive(), "Varnel_Type_Radio_Module");
  gateway.Reply(Gateway_Commands[8]);
  ASSERT_TRUE(WaitForAnswer(engine));
  EXPECT_EQ(Answer(engine), Gateway_Commands[8]);

  engine.Deactivate_UDP_Server();
  EXPECT_FALSE(engine.UDP_Server_Active());
}

TEST(MBusTransport, TimeOutCountsAcrossTheTickCountersWrap) {
  TMBusScanDecode engine;
  engine.Local_Address = "127.0.0.1";
  engine.IP_Address = kGatewayAddress;
  uint32_t tick = 0xFFFFFF00u;
  engine.Tick_Count = [&] { return tick; };
  engine.TimeOut_Calc = engine.Short_TimeOut();  // 587 ms at 2400 baud
  ASSERT_EQ(engine.TimeOut_Calc, 587);
  engine.Send_Command(Gateway_Commands[0], 9);  // nobody listens: shows only as a time-out
  EXPECT_EQ(engine.Start_Send, 0xFFFFFF00u);
  tick += 587;  // past the wrap
  EXPECT_FALSE(engine.TimeOut_Expired());
  tick += 1;
  EXPECT_TRUE(engine.TimeOut_Expired());
}

using kt_test::Pty;

TEST(MBusTransport, SerialAnswersAreCollectedFromTheReceivedCharacters) {
  Pty pty;
  TMBusScanDecode engine;
  engine.Select_Hardware = shSerial;
  engine.ComPort = pty.Name();
  engine.Open_Serial_Port();
  EXPECT_EQ(engine.Comm->BaudRate(), br115200);
  EXPECT_EQ(engine.Comm->FlowControl(), fcNone);

  const std::string frame = LongFrame();
  struct Case {
    const char* name;
    std::vector<std::string> chunks;  // as the line delivers them
    std::string answer;
  } cases[] = {
      {"E5", {"\xE5"}, "\xE5"},
      {"long frame in pieces after line noise",
       {std::string("\x00\x41", 2) + frame.substr(0, 5), frame.substr(5)},
       frame},
      {"gateway reply in pieces", {"\n\rAnaly", "zer_Mode Enabled!\n\r"}, Gateway_Commands[1]},
      {"short gateway reply", {"\n\rDone!"}, Gateway_Commands[4]},
      {"module reply", {"OK\r"}, "OK\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.Build_REQ_UD2(5, 0);
    engine.Send_Command(kMBusGatewayPort);
    EXPECT_EQ(pty.Receive(5), Bytes(engine.Req_Array));
    for (size_t i = 0; i < c.chunks.size(); ++i) {
      pty.Send(c.chunks[i]);
      if (i + 1 < c.chunks.size()) {
        for (int k = 0; k < 10; ++k) {
          Application->ProcessMessages();
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(engine.Answer_Arrived);  // not whole yet
      }
    }
    ASSERT_TRUE(WaitForAnswer(engine));
    EXPECT_EQ(Answer(engine), c.answer);
  }

  // A frame whose checksum is wrong completes nothing.
  std::string bad = frame;
  bad[bad.size() - 2] = char(bad[bad.size() - 2] + 1);
  engine.Send_Command(Gateway_Commands[2], kMBusGatewayPort);
  pty.Receive(std::strlen(Gateway_Commands[2]));
  pty.Send(bad);
  for (int k = 0; k < 20; ++k) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(engine.Answer_Arrived);
}

}  // namespace
