#pragma once
// A stand-in gateway on a loopback address for the scan tests: it answers
// the engine's datagrams, records them and can send radio frames of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/udp_socket.h"

// An RSP_UD of the slave `address` with identification number 12345678 and
// the given records; `more` ends the data block in DIF 0x1F.
inline std::string Rsp_Ud(uint8_t address, const std::vector<uint8_t>& records, bool more) {
  std::string body = {0x08, char(address), 0x72, 0x78, 0x56, 0x34, 0x12, 0x24,
                      0x40, 0x01,          0x07, 0x55, 0x00, 0x00, 0x00};
  for (uint8_t b : records) body += char(b);
  if (more) body += char(0x1F);
  uint8_t sum = 0;
  for (char c : body) sum = uint8_t(sum + uint8_t(c));
  return std::string{0x68, char(body.size()), char(body.size()), 0x68} + body + char(sum) + char(0x16);
}

// The gateway's replies to its mode commands (analyzer on and off, line set-up).
inline std::string GatewayText(const std::string& request) {
  if (request == Gateway_Commands[0]) return Gateway_Commands[1];
  if (request.rfind("Varnel_S_M:", 0) == 0) return Gateway_Commands[4];
  if (request == Gateway_Commands[2]) return Gateway_Commands[3];
  return "";
}

// Answers the engine's datagrams through `reply` (empty: silence) on the
// gateway's M-Bus port.
class Gateway {
 public:
  using Reply = std::function<std::string(const std::string& request)>;
  explicit Gateway(Reply reply, const char* address, int port = kMBusGatewayPort) : reply_(std::move(reply)) {
    EXPECT_EQ(socket_.Bind(address, port), 0);
    thread_ = std::thread([this] {
      std::string data, from;
      int port = 0;
      while (!stop_) {
        if (socket_.Receive(data, from, port, 1000, 8192) != plat::UdpSocket::Received) continue;
        const std::string answer = reply_(data);
        {
          std::lock_guard<std::mutex> lock(lock_);
          requests_.push_back(data);
        }
        if (!answer.empty()) socket_.SendTo(from, port, answer);
        replied_ = !answer.empty();
        ++handled_;
      }
    });
  }
  ~Gateway() {
    stop_ = true;
    socket_.Wake();
    thread_.join();
  }
  int Handled() const { return handled_; }
  bool Replied() const { return replied_; }
  // Sends a datagram of its own, such as a radio frame, to `address`:`port`.
  void Send(const std::string& address, int port, const std::string& data) {
    socket_.SendTo(address, port, data);
  }
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(lock_);
    return requests_;
  }

 private:
  Reply reply_;
  plat::UdpSocket socket_;
  std::thread thread_;
  std::atomic<bool> stop_{false}, replied_{false};
  std::atomic<int> handled_{0};
  std::mutex lock_;
  std::vector<std::string> requests_;
};
