#pragma once
// ICMP echo to an IPv4 address, behind an interface a test can replace.
#include <chrono>
#include <string>
#include <string_view>

namespace plat {

enum class EchoOutcome {
  Reply,      // an echo reply came back with data
  NoData,     // a reply without data: the time-out passed, or the network reported an error
  NotSent,    // no reply at all: bad address, or no ICMP socket is allowed (see `error`)
};

struct EchoResult {
  EchoOutcome outcome = EchoOutcome::NotSent;
  int bytes = 0;      // bytes of the reply received
  std::string error;  // why nothing was sent
};

class Pinger {
 public:
  virtual ~Pinger() = default;
  virtual EchoResult Echo(std::string_view ipv4, std::chrono::milliseconds timeout) = 0;
};

// How the system's pinger opens its socket.
enum class IcmpSocketKind {
  Any,       // the unprivileged datagram socket when allowed, else a raw socket
  Datagram,  // only the unprivileged one (net.ipv4.ping_group_range)
  Raw,       // only a raw socket (needs CAP_NET_RAW)
};

// One echo through the system, with the socket kind chosen.
EchoResult SystemEcho(std::string_view ipv4, std::chrono::milliseconds timeout,
                      IcmpSocketKind kind = IcmpSocketKind::Any);

// The pinger in use: the system's or a test's.
Pinger& Ping();
// Installs a stand-in (not owned); nullptr restores the system's pinger.
void SetPinger(Pinger* pinger);

constexpr std::chrono::milliseconds kPingTimeout{400};

}  // namespace plat
