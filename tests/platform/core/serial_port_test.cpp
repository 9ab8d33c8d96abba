// Taking the kernel's fault marks out of received bytes.
#include "platform/core/serial_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case feeds its pieces to one SerialUnmark, so a mark split across reads must be finished by
// the next Feed. FF FF gives one data byte FF, and FF 00 00 counts a break. FF 00 followed by a
// byte counts an error and keeps that byte as data.
TEST(SerialUnmark, MarksBecomeFaultsAndEscapedBytesDataAlsoWhenCutApart) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;  // as the reads deliver them
    std::string data;
    int breaks, errors;
  } cases[] = {
      {"plain", {"ab"}, "ab", 0, 0},
      {"escaped 0xFF", {std::string("a\xFF\xFF" "b", 4)}, std::string("a\xFF" "b", 3), 0, 0},
      {"break", {std::string("a\xFF\x00\x00" "b", 5)}, "ab", 1, 0},
      {"faulty byte kept", {std::string("\xFF\x00" "x", 3)}, "x", 0, 1},
      {"break cut apart", {"\xFF", std::string(1, '\0'), std::string(1, '\0')}, "", 1, 0},
      {"escape cut apart", {"a\xFF", "\xFF"}, "a\xFF", 0, 0},
      {"faulty 0xFF", {std::string("\xFF\x00\xFF", 3)}, "\xFF", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SerialUnmark u;
    plat::SerialFaults f;
    std::string data;
    for (const std::string& p : c.pieces) {
      // Unmarking only removes bytes, so an output as long as the input is enough.
      std::vector<uint8_t> out(p.size());
      const size_t n = u.Feed(reinterpret_cast<const uint8_t*>(p.data()), p.size(), out.data(), f);
      ASSERT_LE(n, p.size());
      data.append(out.begin(), out.begin() + long(n));
    }
    EXPECT_EQ(data, c.data);
    EXPECT_EQ(f.Breaks, c.breaks);
    EXPECT_EQ(f.Errors, c.errors);
  }
}

}  // namespace
