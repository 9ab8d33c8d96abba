/*
 * Checks the lookup that turns a primary VIF byte and its extension bytes into a description. Each
 * case passes both to Describe_Value_Information and compares the class, code, joined text and
 * exponent list it returns. A second test checks the date flag raised by a VIFE and how long an
 * extension chain can run.
 */
#include "editors/mbus/mbus_vif_tables.h"

#include <gtest/gtest.h>

#include "tests/editors/mbus/mbus_test_support.h"

TEST(VifTables, DescriptionsCodesAndFactors) {
  // Expected results per input: the hex string holds the VIF first and its VIFEs after it, and
  // several cases expect -1 for class or code.
  struct Case {
    const char* vif_and_vifes;
    int klass, code;
    const char* text;
    std::vector<int> exponents;
  } cases[] = {
      {"13", 2, -1, "Volume m3", {-3}},
      {"93 3B",
       2,
       95,
       "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution)",
       {-3}},
      {"93 BB 3E",
       2,
       95,
       "Volume m3 - Accumulation Only if Positive Contributions (Forward Flow Contribution) - Value at Base "
       "Conditions",
       {-3}},
      {"FD 17", 19, 18, "Error Flag (Binary)", {}},
      {"FD 97 3B",
       19,
       18,
       "Error Flag (Binary) - Accumulation Only if Positive Contributions (Forward Flow Contribution)",
       {}},
      {"FD C8 40", 19, 38, "Electric Units Volts - Lower Limit Value", {-1}},
      {"FB 01", 19, 51, "Energy MWh", {0}},
      {"FB 06", 19, -1, "Reserved", {}},
      {"84 FC 03", 0, -1, "Energy Wh - At Phase L3", {1}},
      {"84 FC 10",
       0,
       -1,
       "Energy Wh - Accumulation of abs. Value for Both Positive and Negative Contribution (Absolute Count)",
       {1}},
      {"84 12", 0, -1, "Energy Wh - Reserved", {1}},
      {"6F", -1, -1, "", {}},
      {"22", 4, -1, "On Time Hours", {}},
      {"5A",
       12,
       -1,
       "Flow Temperature \xC2\xB0"
       "C",
       {-1}},
      {"FD 31", 19, 33, "Duration of Tariff Minute(s)", {}},
      {"FD 33", 19, 33, "Duration of Tariff Day(s)", {}},
      {"FD 23", 19, -1, "Reserved", {}},
      {"FD 5F", 19, 39, "Electric Units A", {3}},
      {"86 F2 FA 7D",
       0,
       103,
       "Energy Wh - Moltiplicative Correction Factor: 10^(-4) - Additive Correction Constant: 10^(-1) * Unit "
       "of VIF"
       " - Multiplicative Cerrection Factor: 10^(3)",
       {3, -4, -1, 3}},
      {"86 53", 0, 100, "Energy Wh - Duration 03 of First Lower Limit Exceed", {3}},
      {"FF 3B", -1, -1, "Manufacturer Specific", {}},
      {"7E", -1, -1, "Any VIF", {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes = Hex(c.vif_and_vifes);
    // The VIFEs start after the first byte and are zero-padded to ten, the buffer length the date
    // test also uses; for "FD C8 40", FD is the VIF and C8 40 is followed by eight zeros.
    std::vector<uint8_t> vifes(bytes.begin() + 1, bytes.end());
    vifes.resize(10);
    const TVifDescription d = Describe_Value_Information(bytes[0], vifes);
    // Streaming the hex input names the failing case in each assertion message.
    EXPECT_EQ(d.Class, c.klass) << c.vif_and_vifes;
    EXPECT_EQ(d.Code, c.code) << c.vif_and_vifes;
    EXPECT_EQ(d.Text, c.text) << c.vif_and_vifes;
    EXPECT_EQ(d.Exponents, c.exponents) << c.vif_and_vifes;
  }
}

TEST(VifTables, DateVifesAndChainLength) {
  // The function is fed a full ten-byte buffer, with only C2 after the VIF ED set.
  std::vector<uint8_t> vifes = Hex("C2 00 00 00 00 00 00 00 00 00");
  EXPECT_TRUE(Describe_Value_Information(0xED, vifes).Date_Vife);
  // Ten VIFEs all asking for more: the chain stops at the tenth.
  vifes.assign(10, 0xA0);
  const TVifDescription d = Describe_Value_Information(0x93, vifes);
  // Each 0xA0 VIFE adds one " - Per Second" part, so ten matches mean all ten were read; searching
  // again from at + 1 never finds the same match twice.
  size_t count = 0;
  for (size_t at = d.Text.find(" - Per Second"); at != std::string::npos;
       at = d.Text.find(" - Per Second", at + 1))
    ++count;
  EXPECT_EQ(count, 10u);
}
