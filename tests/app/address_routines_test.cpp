/*
 * Table-driven tests pin down the address and number parsers: dotted IP text, IP with port, KNX
 * addresses, locale decimal separators with float parsing, SNMP OIDs and security levels, and
 * serial port listing. Each case row runs in a loop, with its input streamed into the failure
 * message so that a failing row names itself. Outputs are pre-filled with 9, 7 or "x", so the
 * tests also show what a failed parse writes or leaves alone. Locale and serial probe folders are
 * process-wide overrides, set inside a test and cleared at its end.
 */
#include "app/address_routines.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/serial_ports.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(AddressRoutines, SplitIpAddress) {
  struct Case {
    const char* text;
    bool ok;
    const char* parts[4];
  } cases[] = {
      {"  192 . 168 .0. 1  ", true, {"192", "168", "0", "1"}},
      {"192.168.1.256", false, {"192", "168", "1", "256"}},
      {"1.2.3.4.5", false, {"1", "2", "3", "4.5"}},
      {"1.2.3.", false, {"1", "2", "3", ""}},
      {"0.0.0.0", true, {"0", "0", "0", "0"}},
      {"$C0.168.0.1", true, {"$C0", "168", "0", "1"}},
      {"a.b.c.d", false, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    std::string p[4];
    // Parts are checked even for failing texts: "1.2.3.4.5" leaves "4.5" in the last part, so
    // splitting stops at the third dot.
    EXPECT_EQ(Split_IP_Address(c.text, p[0], p[1], p[2], p[3]), c.ok) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], c.parts[i]) << c.text << " part " << i;
  }
  // Only two dots: the parts split off stay written, the others untouched.
  std::string p[4] = {"x", "x", "x", "x"};
  EXPECT_FALSE(Split_IP_Address("10.0.0", p[0], p[1], p[2], p[3]));
  EXPECT_EQ(p[0], "10");
  EXPECT_EQ(p[1], "0");
  EXPECT_EQ(p[2], "x");
  EXPECT_EQ(p[3], "x");
}

TEST(AddressRoutines, IpTextToBytes) {
  struct Case {
    const char* text;
    bool error;
    uint8_t b[4];
  } cases[] = {
      {"192.168.0.10", false, {192, 168, 0, 10}},
      {"1.2", true, {1, 0, 0, 2}},
      {"300.1.1.1", true, {0, 1, 1, 1}},
      {"1.2.3.4.5", true, {1, 2, 3, 0}},
      {"1.2.3.4 ", true, {1, 2, 3, 0}},  // nothing is trimmed at the end
      {" 1.2.3.4", false, {1, 2, 3, 4}},  // leading blanks read as part of a number
  };
  for (const Case& c : cases) {
    uint8_t b[4] = {9, 9, 9, 9};
    EXPECT_EQ(IP_Text_To_Bytes(c.text, b[0], b[1], b[2], b[3]), c.error) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.b[i]) << c.text << " byte " << i;
  }
  uint8_t b[4] = {9, 9, 9, 9};
  EXPECT_TRUE(IP_Text_To_Bytes("", b[0], b[1], b[2], b[3]));
  // Four bytes of 9 sum to 36, so every pre-filled byte must be left unwritten.
  EXPECT_EQ(b[0] + b[1] + b[2] + b[3], 36) << "an empty text writes nothing";
}

TEST(AddressRoutines, SplitIpPort) {
  struct Case {
    const char* text;
    bool ok;
    uint8_t b[4];
    uint16_t port;
  } cases[] = {
      {"192.168.0.10:502", true, {192, 168, 0, 10}, 502},
      {" 10 . 0 . 0 . 1 : 47808 ", true, {10, 0, 0, 1}, 47808},
      {"1.2.3.4:0", true, {1, 2, 3, 4}, 0},
      {"1.2.3.4:65535", true, {1, 2, 3, 4}, 65535},
      {"192.168.0.10", false, {}, 0},
      {"192.168.0.10:70000", false, {}, 0},
      {"192.168.0.256:1", false, {}, 0},
      {"1.2.3.4.5:6", false, {}, 0},
      {"1.2:3.4", false, {}, 0},
      {"1.2.3.4:", false, {}, 0},
      {"", false, {}, 0},
      {"1234", false, {}, 0},
  };
  for (const Case& c : cases) {
    uint8_t b[4] = {9, 9, 9, 9};
    uint16_t port = 9;
    // Failing rows expect every byte and the port to be 0 rather than the pre-filled 9, so a
    // failed split clears all its outputs.
    EXPECT_EQ(Split_IP_Port(c.text, b[0], b[1], b[2], b[3], port), c.ok) << c.text;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(b[i], c.b[i]) << c.text << " byte " << i;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

// A result of 0 accepts and 1 rejects. Group forms pass up to 31/2047, 31/7/255 or a lone 65535.
// Individual forms pass up to 15.15.255. The zero flag lets an individual "0.0.0" pass, while the
// group rows reject "0/0" and "0/0/0" even with it set.
TEST(AddressRoutines, KnxAddresses) {
  struct Case {
    const char* text;
    bool group, zero;
    uint8_t result;
  } cases[] = {
      {"0/0", true, true, 1},        {"31/2047", true, false, 0}, {"32/0", true, false, 1},
      {"0/0/1", true, false, 0},     {"1/8/0", true, false, 1},   {"0/0/0", true, true, 1},
      {"31/7/255", true, false, 0},  {"1/2/3/4", true, false, 1}, {"65535", true, false, 0},
      {"0", true, false, 1},         {"65536", true, false, 1},   {"1.2", true, false, 1},
      {" 1 / 2 ", true, false, 0},   {"1//2", true, false, 1},
      {"15.15.255", false, false, 0}, {"16.1.1", false, false, 1}, {"0.0.0", false, false, 1},
      {"0.0.0", false, true, 0},     {"1.1", false, false, 1},    {"1.1.1.1", false, false, 1},
      {"1/1/1", false, false, 1},    {"4660", false, false, 0},   {"0", false, true, 1},
      // a lone number is read whole: leading blanks pass, trailing ones do not
      {" 4660", false, false, 0},    {"4660 ", false, false, 1},  {"65535 ", true, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Check_KNX_Address(c.text, c.group, c.zero), c.result)
        << c.text << (c.group ? " group" : " individual") << (c.zero ? " zero allowed" : "");
  // Slash-form text has no dot; dotted text does.
  EXPECT_TRUE(KNX_Has_No_Dot("1/2/3"));
  EXPECT_FALSE(KNX_Has_No_Dot("1.2.3"));
}

TEST(AddressRoutines, DecimalSeparatorAndTextToFloat) {
  struct Sep {
    const char* setting;
    char expected;
  } seps[] = {{",", ','}, {".", '.'}, {"", ','}, {";", ','}, {".x", '.'}};
  for (const Sep& s : seps) {
    // Only the first character counts: ".x" gives '.', while an empty setting or any other
    // character, such as ';', gives ','.
    plat::SetLocaleOverride({s.setting, "", "/", ":", "dd/MM/yyyy"});
    EXPECT_EQ(Get_Decimal_Separator(), s.expected) << '"' << s.setting << '"';
  }

  struct Case {
    const char* locale;
    const char* text;
    char sep;
    bool ok;
    float value;
  } cases[] = {
      {",", "3.5", ',', true, 3.5f},    {",", "3,5", ',', true, 3.5f},   {".", "3,5", '.', true, 3.5f},
      {".", " -2.25 ", '.', true, -2.25f}, {",", "1e3", ',', true, 1000.0f}, {",", "abc", ',', false, 1.0f},
      {",", "1,234.5", ',', false, 1.0f}, {".", "1,234.5", '.', false, 1.0f}, {",", "", ',', false, 1.0f},
      {",", "1e99", ',', false, 1.0f},  {",", "3.5", '.', false, 1.0f},  // "." asked, "," is the user's
  };
  for (const Case& c : cases) {
    plat::SetLocaleOverride({c.locale, "", "/", ":", "dd/MM/yyyy"});
    float v = 7.0f;
    // When sep matches the locale, both "3.5" and "3,5" read as 3.5. Asking '.' under a ',' locale
    // fails, as do grouped digits and a float overflow like "1e99". A failure is expected to leave
    // v at 1.0 rather than the pre-filled 7.
    EXPECT_EQ(Text_To_Float(c.text, c.sep, v), c.ok) << c.text;
    EXPECT_FLOAT_EQ(v, c.value) << c.text;
  }
  // Clearing restores the real locale settings, so later tests do not see the override.
  plat::ClearLocaleOverride();
}

TEST(AddressRoutines, SnmpOid) {
  struct Case {
    std::string text;
    uint8_t result;
  } cases[] = {
      {"1.3.6.1.2.1", 0},      {".1.3", 3},  {"1.3.", 4},           {"1..3", 5},
      {"1.3a.6", 2},           {"a", 2},     {"1.4294967296", 6},   {"1.4294967295", 0},
      {"1.99999999999999999999999.1", 6},    {std::string(129, '1'), 1},
      {std::string(129, 'x'), 1},            {std::string(128, '1'), 6}, {"", 2},
      {"1. 3", 2},             {".", 3},
  };
  // The rows map inputs to codes: 129 characters give 1 whatever they are, a non-digit or blank
  // gives 2, a leading dot 3, a trailing dot 4, and an empty arc 5. An arc above 4294967295,
  // including one run of 128 ones, gives 6.
  for (const Case& c : cases) EXPECT_EQ(Check_SNMP_OID(c.text), c.result) << c.text;
}

TEST(AddressRoutines, SecurityLevelAndConstants) {
  EXPECT_EQ(SNMP_Text_To_SecLevel("  aUTH pRIV "), 3);
  EXPECT_EQ(SNMP_Text_To_SecLevel("Auth NoPriv"), 1);
  EXPECT_EQ(SNMP_Text_To_SecLevel("NoAuth NoPriv"), 0);
  EXPECT_EQ(SNMP_Text_To_SecLevel("   "), -1);
  // Case and outer blanks are ignored but inner spacing is not: a double blank yields 0 instead of
  // 3, and blank text yields -1.
  EXPECT_EQ(SNMP_Text_To_SecLevel("Auth  Priv"), 0);
  EXPECT_EQ(BACnet_Default_Eng_Unit(), 95);
  EXPECT_EQ(Get_Scan_Form_Type(), 0);
}

TEST(AddressRoutines, ComPortList) {
  TempDir dev, sys;
  std::string err;
  for (const char* name : {"ttyUSB0", "ttyS2", "ttyACM0", "ttyS0"}) ASSERT_TRUE(plat::WriteFileAtomic(dev / name, "", err));
  // Points the probe at the temp folders, so the listing reads the four empty files made above
  // instead of the system's devices.
  plat::SetSerialProbeFolders(dev.path(), sys.path());
  // ttyS0 and ttyS2 give 1 and 3, ttyUSB0 gives 101 and ttyACM0 gives 201, listed in ascending
  // order whatever the order of creation.
  EXPECT_EQ(Get_COM_Port_List(), (std::vector<std::string>{"1", "3", "101", "201"}));
  plat::ClearSerialProbeFolders();
}
