#pragma once
// An IPv4 UDP socket bound to a chosen local address and port. Receiving
// waits with a time-out and can be woken from another thread; a datagram
// longer than the caller's limit is dropped whole rather than cut.
#include <string>

namespace plat {

class UdpSocket {
 public:
  UdpSocket();
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Binds to `address` ("" or "0.0.0.0" for every address) and `port` (0 for
  // any free port); closes a previous binding first. 0 or the errno.
  int Bind(const std::string& address, int port);
  void Close();
  bool IsBound() const { return fd_ >= 0; }
  int LocalPort() const;

  // 0 or the errno (EINVAL for an address that is no dotted IPv4 address).
  int SendTo(const std::string& address, int port, const std::string& data);

  enum Result { Received, TimedOut, Woken, Failed };
  // Waits up to `timeoutMs` for one datagram of at most `maxLength` bytes;
  // longer ones are read and dropped, and the wait goes on.
  Result Receive(std::string& data, std::string& fromAddress, int& fromPort, int timeoutMs,
                 int maxLength);
  // Makes a Receive that waits now (or the next one) return Woken.
  void Wake();

 private:
  int fd_ = -1;
  int wake_[2] = {-1, -1};
};

}  // namespace plat
