/*
 * Sends one ICMP echo request to a dotted-decimal IPv4 address and waits up to a time-out for the
 * matching reply. SystemEcho parses the address, opens an unprivileged datagram ICMP socket or a
 * raw one as the IcmpSocketKind allows, builds and checksums the packet, then polls until a
 * matching reply, an error report quoting the request, a failure or the deadline. Ping() hands out
 * the pinger installed with SetPinger, or else the built-in one, which forwards to SystemEcho with
 * the kind Any.
 */
#include "platform/core/ping.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {

namespace {

using Clock = std::chrono::steady_clock;

// Payload bytes after the 8-byte ICMP header, so each request is 40 bytes.
constexpr size_t kDataSize = 32;
// Shared by every call and thread; the first request carries 1, and the count wraps from 65535 to
// 0.
std::atomic<uint16_t> gSequence{0};

// Dotted decimal, four parts of 0 to 255; no host names, no octal.
bool parseIpv4(std::string_view s, in_addr& out) {
  uint32_t addr = 0;
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    size_t digits = 0;
    uint32_t v = 0;
    // Takes a fourth digit when there is one, so "1234" fails the three-digit check below instead
    // of being split; "010" reads as decimal 10.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 4) {
      v = v * 10 + uint32_t(s[i] - '0');
      ++i;
      ++digits;
    }
    if (digits == 0 || digits > 3 || v > 255) return false;
    addr = addr << 8 | v;
    ++parts;
    if (parts < 4) {
      if (i >= s.size() || s[i] != '.') return false;
      ++i;
    }
  }
  if (i != s.size()) return false;
  out.s_addr = htonl(addr);
  return true;
}

// Internet checksum: sums 16-bit big-endian words, pads an odd last byte with zero, folds the
// carries back in and inverts the result. A sum of 0x1FFFE folds to 0xFFFF and inverts to 0.
uint16_t checksum(const unsigned char* p, size_t n) {
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < n; i += 2) sum += uint32_t(p[i] << 8 | p[i + 1]);
  if (n & 1) sum += uint32_t(p[n - 1] << 8);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return uint16_t(~sum);
}

// With Any, the datagram socket is tried first and a raw one only after it fails. raw tells the
// caller whether replies begin with an IP header. On failure the function returns -1, and error
// names each kind it tried with that kind's errno text.
int openSocket(IcmpSocketKind kind, bool& raw, std::string& error) {
  int dgramErr = 0;
  if (kind != IcmpSocketKind::Raw) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
      raw = false;
      return fd;
    }
    dgramErr = errno;
  }
  if (kind != IcmpSocketKind::Datagram) {
    const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd >= 0) {
      raw = true;
      return fd;
    }
    const int rawErr = errno;
    error = "ICMP echo is not allowed: ";
    if (kind == IcmpSocketKind::Any)
      error += std::string("unprivileged ICMP sockets (net.ipv4.ping_group_range): ") +
               std::strerror(dgramErr) + "; ";
    error += std::string("raw sockets (need CAP_NET_RAW): ") + std::strerror(rawErr);
    return -1;
  }
  // Reached only with Datagram, after that socket failed.
  error = std::string("ICMP echo is not allowed: unprivileged ICMP sockets (net.ipv4.ping_group_range): ") +
          std::strerror(dgramErr);
  return -1;
}

class SystemPinger final : public Pinger {
 public:
  // Uses the default socket kind, Any.
  EchoResult Echo(std::string_view ipv4, std::chrono::milliseconds timeout) override {
    return SystemEcho(ipv4, timeout);
  }
};

SystemPinger gSystemPinger;
Pinger* gPinger = nullptr;

}  // namespace

EchoResult SystemEcho(std::string_view ipv4, std::chrono::milliseconds timeout, IcmpSocketKind kind) {
  EchoResult result;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  if (!parseIpv4(ipv4, to.sin_addr)) {
    result.error = "Not an IPv4 address: " + std::string(ipv4);
    return result;
  }
  bool raw = false;
  const int fd = openSocket(kind, raw, result.error);
  if (fd < 0) return result;

  // On a datagram socket the system puts its own identifier in; on a raw one it is ours.
  const uint16_t id = uint16_t(::getpid());
  const uint16_t seq = ++gSequence;
  // Zero-filled, so the code byte and the checksum field are zero while the checksum is computed.
  unsigned char packet[8 + kDataSize] = {};
  packet[0] = ICMP_ECHO;
  packet[4] = uint8_t(id >> 8);
  packet[5] = uint8_t(id);
  packet[6] = uint8_t(seq >> 8);
  packet[7] = uint8_t(seq);
  for (size_t i = 0; i < kDataSize; ++i) packet[8 + i] = uint8_t('a' + i % 23);
  // Covers the header and the payload, with the checksum field still zero; the result then goes
  // into bytes 2 and 3.
  const uint16_t sum = checksum(packet, sizeof packet);
  packet[2] = uint8_t(sum >> 8);
  packet[3] = uint8_t(sum);

  if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
    result.error = std::string("ICMP echo could not be sent: ") + std::strerror(errno);
    ::close(fd);
    return result;
  }
  // The request has been sent, so every exit from here without a matching reply reports NoData.
  result.outcome = EchoOutcome::NoData;
  const auto deadline = Clock::now() + timeout;
  unsigned char buf[1500];
  for (;;) {
    // Recomputed on each pass, so interruptions and unrelated packets never stretch the wait past
    // the deadline.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, int(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    const ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;  // an error reported for the echo: a reply without data
    }
    size_t off = 0;
    // A raw socket delivers the IP header first; its length is the low nibble of the first byte in
    // 32-bit words, so 0x45 gives 20.
    if (raw) {
      if (n < 20) continue;
      off = size_t(buf[0] & 0x0F) * 4;
    }
    if (size_t(n) < off + 8) continue;
    const unsigned char* icmp = buf + off;
    const uint16_t rid = uint16_t(icmp[4] << 8 | icmp[5]);
    const uint16_t rseq = uint16_t(icmp[6] << 8 | icmp[7]);
    // On a datagram socket the identifier is the system's, so only the sequence number and the
    // source are compared; on a raw socket the identifier must be ours as well.
    if (icmp[0] == ICMP_ECHOREPLY && rseq == seq && (!raw || rid == id) &&
        from.sin_addr.s_addr == to.sin_addr.s_addr) {
      result.outcome = EchoOutcome::Reply;
      // On a raw socket this count includes the IP header.
      result.bytes = int(n);
      break;
    }
    // 28 is the smallest quoted part: a 20-byte IP header and 8 bytes of the request.
    if (raw && (icmp[0] == ICMP_DEST_UNREACH || icmp[0] == ICMP_TIME_EXCEEDED) && size_t(n) >= off + 8 + 28) {
      // The report quotes our request: IP header then the first 8 bytes of it.
      const unsigned char* inner = icmp + 8;
      const size_t innerOff = size_t(inner[0] & 0x0F) * 4;
      // Checked again because the quoted header can be longer than 20 bytes.
      if (size_t(n) >= off + 8 + innerOff + 8) {
        const unsigned char* req = inner + innerOff;
        // A report about this request ends the wait with NoData; reports about other packets are
        // skipped.
        if (req[0] == ICMP_ECHO && uint16_t(req[4] << 8 | req[5]) == id &&
            uint16_t(req[6] << 8 | req[7]) == seq)
          break;
      }
    }
  }
  ::close(fd);
  return result;
}

Pinger& Ping() { return gPinger ? *gPinger : gSystemPinger; }

void SetPinger(Pinger* pinger) { gPinger = pinger; }

}  // namespace plat
