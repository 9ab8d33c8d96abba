/*
 * Wraps one IPv4 datagram socket and a non-blocking pipe whose read end Receive polls beside the
 * socket, so that Wake, called from another thread, ends a wait by writing one byte. Bind must
 * succeed before SendTo or Receive, which otherwise return EBADF or Failed.
 */
#include "platform/core/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <vector>

namespace plat {

namespace {
bool ToAddress(const std::string& text, int port, sockaddr_in& a) {
  a = {};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  if (text.empty()) {
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    return true;
  }
  return ::inet_pton(AF_INET, text.c_str(), &a.sin_addr) == 1;
}
}  // namespace

UdpSocket::UdpSocket() {
  // If the pipe cannot be made, both ends stay -1: Wake does nothing and Receive polls the socket
  // alone.
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

UdpSocket::~UdpSocket() {
  Close();
  for (int fd : wake_)
    if (fd >= 0) ::close(fd);
}

int UdpSocket::Bind(const std::string& address, int port) {
  // Closing first means a failed Bind leaves the object unbound.
  Close();
  sockaddr_in a;
  if (port < 0 || port > 65535 || !ToAddress(address, port, a)) return EINVAL;
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  // No SO_REUSEADDR: on UDP it would let a second socket share the port and
  // take the answers meant for this one.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    const int e = errno;
    ::close(fd);
    return e;
  }
  fd_ = fd;
  return 0;
}

void UdpSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int UdpSocket::LocalPort() const {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
  return ntohs(a.sin_port);
}

int UdpSocket::SendTo(const std::string& address, int port, const std::string& data) {
  if (fd_ < 0) return EBADF;
  sockaddr_in a;
  // Unlike Bind, this refuses port 0 and an empty address. A datagram sent only in part is
  // reported as EMSGSIZE.
  if (address.empty() || port <= 0 || port > 65535 || !ToAddress(address, port, a)) return EINVAL;
  const ssize_t n =
      ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return n == ssize_t(data.size()) ? 0 : (n < 0 ? errno : EMSGSIZE);
}

UdpSocket::Result UdpSocket::Receive(std::string& data, std::string& fromAddress, int& fromPort,
                                     int timeoutMs, int maxLength) {
  if (fd_ < 0) return Failed;
  // The deadline is fixed once, so signals and dropped datagrams never lengthen the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<char> buf(65536);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                            std::chrono::steady_clock::now());
    pollfd pf[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int n = ::poll(pf, wake_[0] >= 0 ? 2 : 1, int(std::max<long long>(0, left.count())));
    if (n < 0 && errno != EINTR) return Failed;
    // A wake is checked before data, so it wins over a datagram ready at the same moment. Draining
    // the pipe turns several Wakes into one Woken.
    if (n > 0 && (pf[1].revents & POLLIN)) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
      return Woken;
    }
    if (n > 0 && (pf[0].revents & POLLIN)) {
      sockaddr_in from{};
      socklen_t len = sizeof from;
      // MSG_TRUNC returns the datagram's full length even past the buffer, which is what the
      // maxLength test relies on.
      const ssize_t got = ::recvfrom(fd_, buf.data(), buf.size(), MSG_TRUNC | MSG_DONTWAIT,
                                     reinterpret_cast<sockaddr*>(&from), &len);
      if (got >= 0 && got <= maxLength) {
        data.assign(buf.data(), size_t(got));
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        fromAddress = text;
        fromPort = ntohs(from.sin_port);
        return Received;
      }
      if (got < 0 && errno != EAGAIN && errno != EINTR) return Failed;
      // too long: dropped, go on waiting
    }
    // Tested after the poll, so a time-out of zero or less still polls once.
    if (left.count() <= 0) return TimedOut;
  }
}

void UdpSocket::Wake() {
  if (wake_[1] >= 0) {
    const char c = 1;
    // If the pipe is full the write fails, but the pipe is already readable, so the wake still
    // happens.
    [[maybe_unused]] auto n = ::write(wake_[1], &c, 1);
  }
}

}  // namespace plat
