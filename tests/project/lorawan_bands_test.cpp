/*
 * Checks the band tables. LoRaBands names seven bands in a fixed order, and LoRaDataRateItems
 * gives each band's item texts. LoRaMaxPayload finds a payload only by the exact band and item
 * text, and LoRaBandRegion maps a band text to a region number. Any band or text that does not
 * match exactly gives a payload of 0 and an empty item list, while the region lookup ignores case
 * and surrounding blanks.
 */
#include "project/lorawan_bands.h"

#include <gtest/gtest.h>

#include <map>

namespace {

struct BandCase {
  std::string band;
  // Rates skip numbers within a band (AU915 has no 7), so an item's list index is not its data
  // rate.
  std::vector<std::pair<int, int>> rates;  // data rate, maximum payload in list order
};

TEST(LoRaBands, EveryBandListsItsDataRatesWithTheirMaxima) {
  const std::vector<BandCase> cases = {
      {"AS923", {{0, 59}, {1, 59}, {2, 59}, {3, 123}, {4, 230}, {5, 230}, {6, 230}, {7, 230}}},
      {"AU915",
       {{0, 51}, {1, 51}, {2, 51}, {3, 115}, {4, 222}, {5, 222}, {6, 222}, {8, 33}, {9, 109}, {10, 222},
        {11, 222}, {12, 222}, {13, 222}}},
      {"EU868", {{0, 51}, {1, 51}, {2, 51}, {3, 115}, {4, 222}, {5, 222}, {6, 222}, {7, 222}}},
      {"KR920", {{0, 51}, {1, 51}, {2, 51}, {3, 115}, {4, 222}, {5, 222}}},
      {"IN865", {{0, 51}, {1, 51}, {2, 51}, {3, 115}, {4, 222}, {5, 222}, {7, 222}}},
      {"US915",
       {{0, 11}, {1, 53}, {2, 125}, {3, 242}, {4, 242}, {8, 33}, {9, 109}, {10, 222}, {11, 222}, {12, 222},
        {13, 222}}},
      {"US915-Hybrid",
       {{0, 11}, {1, 53}, {2, 125}, {3, 242}, {4, 242}, {8, 33}, {9, 109}, {10, 222}, {11, 222}, {12, 222},
        {13, 222}}},
  };
  EXPECT_EQ(LoRaBands(), (std::vector<std::string>{"AS923", "AU915", "EU868", "KR920", "IN865", "US915",
                                                   "US915-Hybrid"}));
  size_t total = 0;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.band);
    std::vector<std::string> items = LoRaDataRateItems(c.band);
    ASSERT_EQ(items.size(), c.rates.size());
    for (size_t i = 0; i < items.size(); ++i) {
      // Each item must start with its rate's digits: rate 10 checks the first two characters
      // against "10".
      EXPECT_EQ(items[i].substr(0, std::to_string(c.rates[i].first).size()), std::to_string(c.rates[i].first));
      EXPECT_EQ(LoRaMaxPayload(c.band, items[i]), c.rates[i].second) << items[i];
    }
    total += items.size();
  }
  // The seven lists sum to 8 + 13 + 8 + 6 + 7 + 11 + 11 = 64, the size the flat table must match
  // too.
  EXPECT_EQ(total, 64u);
  EXPECT_EQ(LoRaDataRateTable().size(), 64u);
}

// The key's number is the list index, so AU915 index 9 is rate 10 and IN865 index 6 is rate 7;
// tabs and doubled blanks belong to the text.
TEST(LoRaBands, ItemTextsKeepTheirBandsSeparators) {
  const std::map<std::pair<std::string, size_t>, std::string> texts = {
      {{"AS923", 0}, "0\t- LoRa: SF12/125kHz 250 [bit/s]"},
      {{"EU868", 6}, "6 - LoRa: SF7/250kHz 11000 [bit/s]"},
      {{"EU868", 0}, "0 -\tLoRa: SF12/125kHz 250 [bit/s]"},
      {{"KR920", 0}, "0 - LoRa: SF12/125kHz 250 [bit/s]"},
      {{"AU915", 0}, "0  - LoRa: SF12/125kHz 250 [bit/s]"},
      {{"AU915", 9}, "10 - LoRa: SF10/500kHz 3900 [bit/s]"},
      {{"US915", 0}, "0  -\tLoRa: SF10/125kHz 980 [bit/s]"},
      {{"US915-Hybrid", 0}, "0  - LoRa: SF10/125kHz 980 [bit/s]"},
      {{"IN865", 6}, "7 -\tFSK: 50kbps 50000 [bit/s]"},
  };
  for (const auto& [key, text] : texts) EXPECT_EQ(LoRaDataRateItems(key.first).at(key.second), text);
}

TEST(LoRaBands, TheTextIsTheWholeCaseSensitiveKey) {
  const std::string as0 = "0\t- LoRa: SF12/125kHz 250 [bit/s]";
  EXPECT_EQ(LoRaMaxPayload("AS923", as0), 59);
  // Band names are matched as written: lower case or a trailing blank finds nothing.
  EXPECT_EQ(LoRaMaxPayload("as923", as0), 0);
  EXPECT_EQ(LoRaMaxPayload("AS923 ", as0), 0);
  EXPECT_EQ(LoRaMaxPayload("AS923", "0 - LoRa: SF12/125kHz 250 [bit/s]"), 0);  // tab replaced by a blank
  EXPECT_EQ(LoRaMaxPayload("AS923", "0"), 0);                                  // no prefix match
  EXPECT_EQ(LoRaMaxPayload("EU868", as0), 0);                                  // another band's text
  EXPECT_EQ(LoRaMaxPayload("", ""), 0);
  EXPECT_TRUE(LoRaDataRateItems("").empty());
  EXPECT_TRUE(LoRaDataRateItems("us915").empty());
}

TEST(LoRaBands, TheDeviceRegionOfEveryBandText) {
  // Unlike the payload lookup, region texts are trimmed and case-folded; empty or unknown texts
  // give region 0.
  const std::pair<const char*, int> cases[] = {
      {"AS923", 0}, {"AU915", 1}, {"EU868", 5}, {"KR920", 6}, {"IN865", 7}, {"US915", 8},
      {"US915-Hybrid", 9}, {" us915-hybrid ", 9}, {"eu868", 5}, {"", 0}, {"XX", 0}};
  for (const auto& [text, region] : cases) EXPECT_EQ(LoRaBandRegion(text), region) << text;
}

}  // namespace
