/*
 * Checks how ParGen LoRa keys and LoRaWAN_SetAccess.xml rows become bytes of the 8192-byte LoRaWAN
 * section of bank 2. The header holds band, network type, activation, keys, interval and sub-band
 * at fixed offsets. The enabled rule counts sit as 16-bit values at 80 and 82, and rules are
 * 12-byte records from 1024 for uplink and from 4096 for downlink. Each test compiles a fresh
 * Project and reads slices with header; the last test calls the hex and padding helpers directly.
 */
#include "image/image_steps.h"
#include "image_fixture.h"

using namespace image_test;

namespace {

// Copies the whole of bank 2 on each call, then returns n bytes from off.
Bytes header(const Project& p, size_t off, size_t n) {
  const Bytes b = p.bank2();
  return Bytes(b.begin() + long(off), b.begin() + long(off + n));
}

// Record layout: start byte at 0 and byte count at 2 (16 bits each), option bits at 4, FPort at 5,
// bytes 6 and 7 zero, and the timer time at 8 in 32 bits.
Bytes rule(uint16_t start, uint16_t num, uint8_t options, uint8_t fport, uint32_t time) {
  Bytes r(12, 0);
  put16(r, 0, start);
  put16(r, 2, num);
  put8(r, 4, options);
  put8(r, 5, fport);
  put32(r, 8, time);
  return r;
}

}  // namespace

TEST(DeviceImage, LoRaWANHeaderConversions) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> keys;
    size_t off;
    Bytes want;
  };
  // Band and network type are trimmed, and lower-case " eu868 " still gives 5. The data rate,
  // however, must be its full option text and the transmission type its exact spelling, so "5" and
  // "confirmed" give 0. Under personalisation the hex keys are left-padded to the field width and
  // read in text order, a digit pair holding a non-hex character gives 0 ("1G2" ends 01 00), and
  // the application key is not read. Under OTAA the method byte at 2 is 1, the device address
  // stays zero, and the JoinEUI and application key are taken.
  const std::vector<Case> cases = {
      {{{"LoRa_RF_Band", " eu868 "}}, 0, {5}},
      {{{"LoRa_RF_Band", "US915-Hybrid"}}, 0, {9}},
      {{{"LoRa_RF_Band", "AU915"}, {"LoRa_Network_Type", " public"}}, 0, {1, 1}},
      {{{"LoRa_RF_Band", "EU433"}, {"LoRa_Network_Type", "Private"}}, 0, {0, 0}},
      {{{"LoRa_DataRate", "5 \t- SF7/125kHz"}}, 3, {5}},
      {{{"LoRa_DataRate", "5"}}, 3, {0}},
      {{{"LoRa_Transmission_Type", "Confirmed"}}, 65, {1}},
      {{{"LoRa_Transmission_Type", "confirmed"}}, 65, {0}},
      {{{"LoRa_Adaptive_DataRate", "1"}, {"LoRa_Payload_Size", "242"}, {"LoRa_FPort", " variable "}}, 64,
       {1, 0, 242, 1}},
      {{{"LoRa_Transmit_Interval", "70000"}}, 68, {0x70, 0x11, 0x01, 0}},
      {{{"LoRa_Frequency_SubBand", "2"}, {"LoRa_LNCHECK", "10"}}, 84, {2, 10}},
      // Activation by personalisation: keys padded on the left, read in text order.
      {{{"LoRa_Device_Address", "ABC"}, {"LoRa_JoinEUI", ""}}, 4, {0, 0, 0x0A, 0xBC, 0, 0, 0, 0, 0, 0, 0, 0}},
      {{{"LoRa_Network_Session_Key", "1f2E3d4C5b6A79880706050403020100"}}, 16,
       {0x1F, 0x2E, 0x3D, 0x4C, 0x5B, 0x6A, 0x79, 0x88, 7, 6, 5, 4, 3, 2, 1, 0}},
      {{{"LoRa_Application_Session_Key", "1G2"}, {"LoRa_Application_Key", "FF"}}, 32,
       Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00, /* App_Key not read */ 0}},
      // Over the air: only the application key.
      {{{"LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"}, {"LoRa_Application_Key", "FF"},
        {"LoRa_Device_Address", "12345678"}, {"LoRa_JoinEUI", "0102030405060708"}},
       2, {1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {{{"LoRa_Activation_Method", "Over-the-Air Activation [OTAA]"}, {"LoRa_Application_Key", "FF"}}, 48,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Project p;
    p.parGenFile(cases[i].keys);
    p.build();
    EXPECT_EQ(header(p, cases[i].off, cases[i].want.size()), cases[i].want) << "case " << i;
  }
}

TEST(DeviceImage, LoRaWANRules) {
  // Runs the same rows once with a Fixed and once with a Variable FPort key.
  for (const bool variable : {false, true}) {
    Project p;
    p.parGenFile({{"LoRa_FPort", variable ? "Variable" : "Fixed"}});
    p.loraFile(
        R"(<row Enable=" y " StartByte="10" NumByte="4" OnChange="Y" OnCMD="y" OnTimer="Y" Time="600" FPort="7" Mnemonic="a"/>)"
        R"(<row Enable="N" StartByte="1" NumByte="1"/>)"
        R"(<row Enable="" StartByte="1" NumByte="1"/>)"
        R"(<!-- a note --><row StartByte="70000" OnChange=" Y"/>)",
        R"(<row Enable="Y" StartByte="3" NumByte="2" OnChange="Y" Time="99" FPort="9"/>)");
    p.build();
    // A Fixed FPort puts 2 in every rule; Variable takes the row's FPort, and still uses 2 where a
    // row has none.
    const uint8_t fp = variable ? 7 : 2;
    // The first row counts although its Enable " y " has blanks, and OnChange, OnCMD and OnTimer
    // set together give options 7, with lower-case y accepted.
    Bytes want = rule(10, 4, 7, fp, 600);
    // The fourth row has no Enable yet counts as enabled, while Enable="N" and Enable="" are
    // skipped. Its StartByte 70000 keeps the low 16 bits (4464), NumByte defaults to 0, options
    // stay 0 because " Y" with its blank does not count, and Time defaults to 30.
    Bytes second = rule(70000 & 0xFFFF, 0, 0, 2, 30);
    want.insert(want.end(), second.begin(), second.end());
    EXPECT_EQ(header(p, 1024, 24), want) << "variable " << variable;
    // The third slot is zero, so disabled rows take no record.
    EXPECT_EQ(header(p, 1024 + 24, 12), Bytes(12, 0));
    EXPECT_EQ(header(p, 80, 4), (Bytes{2, 0, 1, 0}));
    // The downlink rule ignores OnChange and Time, leaving options and time at 0; only its FPort
    // follows the key.
    EXPECT_EQ(header(p, 4096, 12), rule(3, 2, 0, variable ? 9 : 2, 0));
  }
}

TEST(DeviceImage, LoRaWANTablesKeepNothingOfAnEarlierCompile) {
  Project p;
  std::string ten, five;
  for (int i = 0; i < 10; ++i) ten += "<row Enable=\"Y\" StartByte=\"" + std::to_string(i + 1) + "\" NumByte=\"1\"/>";
  for (int i = 0; i < 5; ++i) five += "<row Enable=\"Y\" StartByte=\"1\" NumByte=\"1\"/>";
  p.loraFile(ten, ten);
  p.build();
  // The second compile writes 5 uplink rules and no downlink rules into the same image.
  p.loraFile(five, "");
  p.build();
  // Slots 5 to 9 of the uplink table and all 10 downlink slots must be zero, so each compile
  // clears the tables before filling them.
  EXPECT_EQ(header(p, 1024 + 5 * 12, 5 * 12), Bytes(60, 0));
  EXPECT_EQ(header(p, 4096, 10 * 12), Bytes(120, 0));
  EXPECT_EQ(header(p, 80, 4), (Bytes{5, 0, 0, 0}));
}

TEST(DeviceImage, HexKeysAndPadding) {
  uint8_t out[4] = {9, 9, 9, 9};
  // Returns true when the digits fit; shorter input is left-padded with zeros, so "abc" becomes 0A
  // BC in the last two bytes.
  EXPECT_TRUE(image::Hex_To_Bytes("abc", out, 4));
  EXPECT_EQ(Bytes(out, out + 4), (Bytes{0, 0, 0x0A, 0xBC}));
  // Counts characters, not bytes: "zz1é" is four digits for two bytes, and each pair holding a
  // non-hex character gives 0.
  EXPECT_TRUE(image::Hex_To_Bytes("zz1é", out, 2));  // non-digits and a two-byte character
  EXPECT_EQ(Bytes(out, out + 2), (Bytes{0, 0}));
  // Nine digits exceed the eight that a four-byte field holds, so it returns false.
  EXPECT_FALSE(image::Hex_To_Bytes("123456789", out, 4));
  EXPECT_EQ(image::Pad_Left_Zeros(u"1", 3), u"001");
  // Longer text is returned unchanged, never cut.
  EXPECT_EQ(image::Pad_Left_Zeros(u"12345", 3), u"12345");
}
