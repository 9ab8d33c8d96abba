/*
 * Checks the M-Bus text helpers, BCD decoding and the wireless slave list. Medium names fall back
 * to "Other", and manufacturer codes become three letters with '?' for any out of range. Two-digit
 * formatting and powers of ten are covered, then BCD nibbles read from the engine's application
 * data, where an F nibble signs the value negative. Finally it checks a variable's defaults and
 * Find_Wireless_Slave matching on manufacturer, address, version and device type.
 */
#include "editors/mbus/mbus_texts.h"

#include "editors/mbus/mbus_scan_decode.h"
#include "tests/editors/mbus/mbus_test_support.h"

TEST(MBusTexts, MediumManufacturerAndDigits) {
  EXPECT_EQ(Medium_Text(7), "Water");
  EXPECT_EQ(Medium_Text(12), "Heat (inlet) ");
  EXPECT_EQ(Medium_Text(8), "Heat Cost Allocator.");
  EXPECT_EQ(Medium_Text(25), "A/D Converter");
  EXPECT_EQ(Medium_Text(0), "Other");
  EXPECT_EQ(Medium_Text(16), "Other");
  EXPECT_EQ(Trova_Man(0x0443), "ABC");
  EXPECT_EQ(Trova_Man(0x0000), "???");
  EXPECT_EQ(Trova_Man(0x0440), "AB?");
  EXPECT_EQ(Trova_Man(0x8443), "?BC");  // the top bit leaves the letter range
  EXPECT_EQ(Two_Digit_Text(7), "07");
  EXPECT_EQ(Two_Digit_Text(12), "12");
  EXPECT_EQ(Two_Digit_Text(-3), "-3");
  EXPECT_EQ(Power_Of_Ten(0), 1);
  EXPECT_EQ(Power_Of_Ten(17), 100000000000000000LL);
}

TEST(MBusTexts, BcdNibbles) {
  TMBusScanDecode engine;
  struct Case {
    const char* bytes;
    int n;
    int64_t value;
  } cases[] = {{"34 12", 2, 1234}, {"34 F2", 2, -234}, {"AB", 1, 111}, {"F5 12", 1, -5}};  // A-E count 10-14
  for (const Case& c : cases) {
    // Zeroing first keeps bytes of a longer earlier case out of the next one.
    engine.App_Data_Val.fill(0);
    const auto b = Hex(c.bytes);
    std::copy(b.begin(), b.end(), engine.App_Data_Val.begin());
    EXPECT_EQ(engine.BCD_To_Int64(c.n), c.value) << c.bytes;
  }
}

TEST_F(MBusTest, ResultObjectsAndWirelessLookup) {
  TVariable_MBus v;
  EXPECT_EQ(v.vifvalue, -1);
  EXPECT_TRUE(v.Enable);
  EXPECT_EQ(Find_Wireless_Slave(0x0443, 1, 1, 7), -1);
  auto meter = [](uint32_t lla, uint32_t ala) {
    auto m = std::make_unique<TSlave_wMBus>();
    m->LLA_Address = lla;
    m->ALA_Manufacturer = 0x0443;
    m->ALA_Address = ala;
    m->ALA_Version = 1;
    m->ALA_DeviceType = 7;
    return m;
  };
  Add_WMBus_Slave(meter(1, 5));
  Add_WMBus_Slave(meter(2, 9));
  Add_WMBus_Slave(meter(3, 9));  // same application identity, other link address
  // Meters 1 and 2 both match, and the earlier index is expected.
  EXPECT_EQ(Find_Wireless_Slave(0x0443, 9, 1, 7), 1);
  EXPECT_EQ(Find_Wireless_Slave(0x0443, 9, 2, 7), -1);
  EXPECT_EQ(WMBus_Slave(1)->RadioCrafts_Ind_Tab_Decript, -1);
  EXPECT_EQ(WMBus_Slave(7), nullptr);
}
