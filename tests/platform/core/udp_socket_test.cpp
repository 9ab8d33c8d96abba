// UDP on loopback: two sockets on 127.0.0.1 and a peer on another 127.x address.
#include "platform/core/udp_socket.h"

#include <cerrno>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(UdpSocket, DatagramRoundTripOnLoopback) {
  plat::UdpSocket gateway, scanner;
  // Port 0 lets the system choose, and LocalPort reports what it chose. Bind returns 0 or an errno
  // value.
  ASSERT_EQ(gateway.Bind("127.0.0.1", 0), 0);
  ASSERT_EQ(scanner.Bind("127.0.0.1", 0), 0);
  ASSERT_EQ(scanner.SendTo("127.0.0.1", gateway.LocalPort(), std::string("\x10\x40\xFD\x3D\x16", 5)), 0);
  std::string data, from;
  int port = 0;
  // Receive waits up to 1000 ms for a datagram of at most 2048 bytes and fills in its sender's
  // address and port.
  ASSERT_EQ(gateway.Receive(data, from, port, 1000, 2048), plat::UdpSocket::Received);
  EXPECT_EQ(data, std::string("\x10\x40\xFD\x3D\x16", 5));
  EXPECT_EQ(from, "127.0.0.1");
  EXPECT_EQ(port, scanner.LocalPort());
  ASSERT_EQ(gateway.SendTo(from, port, "\xE5"), 0);
  ASSERT_EQ(scanner.Receive(data, from, port, 1000, 2048), plat::UdpSocket::Received);
  EXPECT_EQ(data, "\xE5");
}

TEST(UdpSocket, PeerOnAnotherLoopbackAddressAndRebinding) {
  plat::UdpSocket peer, local;
  ASSERT_EQ(peer.Bind("127.0.0.2", 0), 0);
  ASSERT_EQ(local.Bind("127.0.0.1", 0), 0);
  const int first = local.LocalPort();
  plat::UdpSocket other;
  EXPECT_EQ(other.Bind("127.0.0.1", first), EADDRINUSE);  // a second scanner is refused
  // Binding again on an open socket gives up the old port, which is why other can now take first.
  ASSERT_EQ(local.Bind("127.0.0.1", 0), 0);  // rebinding closes the old binding
  EXPECT_EQ(other.Bind("127.0.0.1", first), 0);
  ASSERT_EQ(local.SendTo("127.0.0.2", peer.LocalPort(), "ping"), 0);
  std::string data, from;
  int port = 0;
  ASSERT_EQ(peer.Receive(data, from, port, 1000, 2048), plat::UdpSocket::Received);
  EXPECT_EQ(from, "127.0.0.1");
  EXPECT_EQ(port, local.LocalPort());
  // A failed bind returns EINVAL and leaves the socket unbound, its earlier binding gone.
  EXPECT_EQ(local.Bind("not an address", 0), EINVAL);
  EXPECT_FALSE(local.IsBound());
}

TEST(UdpSocket, OversizedDatagramsAreDroppedAndTheWaitGoesOn) {
  plat::UdpSocket a, b;
  ASSERT_EQ(a.Bind("127.0.0.1", 0), 0);
  ASSERT_EQ(b.Bind("127.0.0.1", 0), 0);
  ASSERT_EQ(b.SendTo("127.0.0.1", a.LocalPort(), std::string(3000, 'x')), 0);
  ASSERT_EQ(b.SendTo("127.0.0.1", a.LocalPort(), std::string(2048, 'y')), 0);
  std::string data, from;
  int port = 0;
  // The 3000-byte datagram is over the limit and is dropped without ending the wait. The 2048-byte
  // one fits exactly and is returned.
  ASSERT_EQ(a.Receive(data, from, port, 1000, 2048), plat::UdpSocket::Received);
  EXPECT_EQ(data, std::string(2048, 'y'));
  EXPECT_EQ(a.Receive(data, from, port, 50, 2048), plat::UdpSocket::TimedOut);
}

TEST(UdpSocket, WakeEndsAWaitingReceive) {
  plat::UdpSocket a;
  ASSERT_EQ(a.Bind("127.0.0.1", 0), 0);
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Wake, called from another thread, ends the receive with Woken long before its 10 s limit.
    a.Wake();
  });
  std::string data, from;
  int port = 0;
  EXPECT_EQ(a.Receive(data, from, port, 10000, 2048), plat::UdpSocket::Woken);
  waker.join();
}

}  // namespace
