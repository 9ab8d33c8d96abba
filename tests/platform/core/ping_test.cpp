/*
 * Checks an echo to loopback through the replaceable pinger and through each ICMP socket kind.
 * Malformed addresses must be refused before anything is sent, and a pinger set by SetPinger takes
 * over until it is reset with null.
 */
#include "platform/core/ping.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Ping, LoopbackAnswers) {
  const plat::EchoResult r = plat::Ping().Echo("127.0.0.1", plat::kPingTimeout);
  ASSERT_NE(r.outcome, plat::EchoOutcome::NotSent) << r.error;
  EXPECT_EQ(r.outcome, plat::EchoOutcome::Reply);
  EXPECT_GT(r.bytes, 0);
}

TEST(Ping, EachSocketKindWhereAllowed) {
  for (plat::IcmpSocketKind kind : {plat::IcmpSocketKind::Datagram, plat::IcmpSocketKind::Raw}) {
    const plat::EchoResult r = plat::SystemEcho("127.0.0.1", plat::kPingTimeout, kind);
    // A socket kind the system refuses ends this case rather than failing it.
    if (r.outcome == plat::EchoOutcome::NotSent) {
      // Not allowed here: the message must say so and name the way to allow it.
      EXPECT_NE(r.error.find("not allowed"), std::string::npos) << r.error;
      EXPECT_TRUE(r.error.find("ping_group_range") != std::string::npos ||
                  r.error.find("CAP_NET_RAW") != std::string::npos)
          << r.error;
      continue;
    }
    EXPECT_EQ(r.outcome, plat::EchoOutcome::Reply) << int(kind);
  }
}

TEST(Ping, BadAddressesAreNotSent) {
  // Only four dotted decimal parts of 0 to 255 count: no host names, no spaces, no empty or extra
  // parts, and no leading zero as in 0127.
  for (const char* a : {"", "192.168.1.300", "1.2.3", "1.2.3.4.5", "localhost", "1..2.3", " 127.0.0.1", "0127.0.0.1"}) {
    const plat::EchoResult r = plat::Ping().Echo(a, plat::kPingTimeout);
    EXPECT_EQ(r.outcome, plat::EchoOutcome::NotSent) << a;
    EXPECT_FALSE(r.error.empty()) << a;
  }
}

TEST(Ping, TestCanReplaceThePinger) {
  struct Fake : plat::Pinger {
    plat::EchoResult Echo(std::string_view, std::chrono::milliseconds) override {
      return {plat::EchoOutcome::NoData, 0, ""};
    }
  } fake;
  plat::SetPinger(&fake);
  EXPECT_EQ(plat::Ping().Echo("10.0.0.1", plat::kPingTimeout).outcome, plat::EchoOutcome::NoData);
  plat::SetPinger(nullptr);
}
