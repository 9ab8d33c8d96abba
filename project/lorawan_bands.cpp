/*
 * Holds the fixed LoRaWAN data: band names with the device's region codes, and one data-rate table
 * with each item's maximum payload. Lookups go from band name to region code, from band name to
 * the list of item texts, and from band plus item text back to the payload. Every lookup is a
 * linear scan of a static array. Item texts are built on each call by the same Text routine, so a
 * text shown in a list matches the text looked up later.
 */
#include "project/lorawan_bands.h"

#include "platform/core/text.h"

namespace {

// Separators between the number and the description; they differ per band and
// are part of the stored text.
constexpr const char* kSepA = "\t- ";
// A band can mix separators. EU868 uses kSepC for rates 0 to 5 and kSepD for 6 and 7. KR920 and
// IN865 use kSepD only for rate 0. AU915, US915 and US915-Hybrid switch to kSepD from rate 10.
constexpr const char* kSepB = "  - ";
constexpr const char* kSepC = " -\t";
constexpr const char* kSepD = " - ";
constexpr const char* kSepE = "  -\t";

// The position of a band in kBands, not its region code, is the index LoRaBands gives out.
struct Band {
  const char* name;
  unsigned char region;  // the device's code
};

// In list order.
constexpr Band kBands[] = {{"AS923", 0}, {"AU915", 1}, {"EU868", 5}, {"KR920", 6},
                           {"IN865", 7}, {"US915", 8}, {"US915-Hybrid", 9}};

}  // namespace

// The number, separator and description are joined with nothing added. AS923 rate 3 gives "3",
// then tab, dash and space, then "LoRa: SF9/125kHz 1760 [bit/s]".
std::string LoRaDataRateItem::Text() const {
  return std::to_string(data_rate) + separator + description;
}

// Built once, on the first call, in kBands order. EU868 is therefore index 2, while its region
// code is 5.
const std::vector<std::string>& LoRaBands() {
  static const std::vector<std::string> bands = [] {
    std::vector<std::string> v;
    for (const Band& b : kBands) v.push_back(b.name);
    return v;
  }();
  return bands;
}

// Only this lookup trims and ignores letter case. " eu868 " gives 5 here, but LoRaDataRateItems("
// eu868 ") gives an empty list.
unsigned char LoRaBandRegion(const std::string& band) {
  const std::string t = Trim(band);
  for (const Band& b : kBands)
    if (SameText(t, b.name)) return b.region;
  return 0;
}

// Data-rate numbers have gaps, so an item's position in its band's list is not its rate. AU915 has
// no rate 7, so list index 7 is rate 8 and index 8 is rate 9. US915 jumps from rate 4 to rate 8.
const std::vector<LoRaDataRateItem>& LoRaDataRateTable() {
  static const std::vector<LoRaDataRateItem> table = {
      {"AS923", 0, kSepA, "LoRa: SF12/125kHz 250 [bit/s]", 59},
      {"AS923", 1, kSepA, "LoRa: SF11/125kHz 440 [bit/s]", 59},
      {"AS923", 2, kSepA, "LoRa: SF10/125kHz 980 [bit/s]", 59},
      {"AS923", 3, kSepA, "LoRa: SF9/125kHz 1760 [bit/s]", 123},
      {"AS923", 4, kSepA, "LoRa: SF8/125kHz 3125 [bit/s]", 230},
      {"AS923", 5, kSepA, "LoRa: SF7/125kHz 5470 [bit/s]", 230},
      {"AS923", 6, kSepA, "LoRa: SF7/250kHz 11000 [bit/s]", 230},
      {"AS923", 7, kSepA, "FSK: 50kbps 50000 [bit/s]", 230},
      {"AU915", 0, kSepB, "LoRa: SF12/125kHz 250 [bit/s]", 51},
      {"AU915", 1, kSepB, "LoRa: SF11/125kHz 440 [bit/s]", 51},
      {"AU915", 2, kSepB, "LoRa: SF10/125kHz 980 [bit/s]", 51},
      {"AU915", 3, kSepB, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
      {"AU915", 4, kSepB, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
      {"AU915", 5, kSepB, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
      {"AU915", 6, kSepB, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
      {"AU915", 8, kSepB, "LoRa: SF12/500kHz 980 [bit/s]", 33},
      {"AU915", 9, kSepB, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
      {"AU915", 10, kSepD, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
      {"AU915", 11, kSepD, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
      {"AU915", 12, kSepD, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
      {"AU915", 13, kSepD, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
      {"EU868", 0, kSepC, "LoRa: SF12/125kHz 250 [bit/s]", 51},
      {"EU868", 1, kSepC, "LoRa: SF11/125kHz 440 [bit/s]", 51},
      {"EU868", 2, kSepC, "LoRa: SF10/125kHz 980 [bit/s]", 51},
      {"EU868", 3, kSepC, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
      {"EU868", 4, kSepC, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
      {"EU868", 5, kSepC, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
      {"EU868", 6, kSepD, "LoRa: SF7/250kHz 11000 [bit/s]", 222},
      {"EU868", 7, kSepD, "FSK: 50kbps 50000 [bit/s]", 222},
      {"KR920", 0, kSepD, "LoRa: SF12/125kHz 250 [bit/s]", 51},
      {"KR920", 1, kSepC, "LoRa: SF11/125kHz 440 [bit/s]", 51},
      {"KR920", 2, kSepC, "LoRa: SF10/125kHz 980 [bit/s]", 51},
      {"KR920", 3, kSepC, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
      {"KR920", 4, kSepC, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
      {"KR920", 5, kSepC, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
      {"IN865", 0, kSepD, "LoRa: SF12/125kHz 250 [bit/s]", 51},
      {"IN865", 1, kSepC, "LoRa: SF11/125kHz 440 [bit/s]", 51},
      {"IN865", 2, kSepC, "LoRa: SF10/125kHz 980 [bit/s]", 51},
      {"IN865", 3, kSepC, "LoRa: SF9/125kHz 1760 [bit/s]", 115},
      {"IN865", 4, kSepC, "LoRa: SF8/125kHz 3125 [bit/s]", 222},
      {"IN865", 5, kSepC, "LoRa: SF7/125kHz 5470 [bit/s]", 222},
      {"IN865", 7, kSepC, "FSK: 50kbps 50000 [bit/s]", 222},
      {"US915", 0, kSepE, "LoRa: SF10/125kHz 980 [bit/s]", 11},
      {"US915", 1, kSepE, "LoRa: SF9/125kHz 1760 [bit/s]", 53},
      {"US915", 2, kSepE, "LoRa: SF8/125kHz 3125 [bit/s]", 125},
      {"US915", 3, kSepE, "LoRa: SF7/125kHz 5470 [bit/s]", 242},
      {"US915", 4, kSepE, "LoRa: SF8/500kHz 12500 [bit/s]", 242},
      {"US915", 8, kSepE, "LoRa: SF12/500kHz 980 [bit/s]", 33},
      {"US915", 9, kSepE, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
      {"US915", 10, kSepD, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
      {"US915", 11, kSepD, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
      {"US915", 12, kSepD, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
      {"US915", 13, kSepD, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
      {"US915-Hybrid", 0, kSepB, "LoRa: SF10/125kHz 980 [bit/s]", 11},
      {"US915-Hybrid", 1, kSepB, "LoRa: SF9/125kHz 1760 [bit/s]", 53},
      {"US915-Hybrid", 2, kSepB, "LoRa: SF8/125kHz 3125 [bit/s]", 125},
      {"US915-Hybrid", 3, kSepB, "LoRa: SF7/125kHz 5470 [bit/s]", 242},
      {"US915-Hybrid", 4, kSepB, "LoRa: SF8/500kHz 12500 [bit/s]", 242},
      {"US915-Hybrid", 8, kSepB, "LoRa: SF12/500kHz 980 [bit/s]", 33},
      {"US915-Hybrid", 9, kSepB, "LoRa: SF11/500kHz 1760 [bit/s]", 109},
      {"US915-Hybrid", 10, kSepD, "LoRa: SF10/500kHz 3900 [bit/s]", 222},
      {"US915-Hybrid", 11, kSepD, "LoRa: SF9/500kHz 7000 [bit/s]", 222},
      {"US915-Hybrid", 12, kSepD, "LoRa: SF8/500kHz 12500 [bit/s]", 222},
      {"US915-Hybrid", 13, kSepD, "LoRa: SF7/500kHz 21900 [bit/s]", 222},
  };
  return table;
}

// Keeps table order. The band name must match exactly, so "au915" gives an empty list.
std::vector<std::string> LoRaDataRateItems(const std::string& band) {
  std::vector<std::string> items;
  for (const LoRaDataRateItem& it : LoRaDataRateTable())
    if (band == it.band) items.push_back(it.Text());
  return items;
}

// Both texts must match exactly, white space included. AS923 with its rate 3 text gives 123. The
// same description behind the AU915 separator gives 0 for AS923.
int LoRaMaxPayload(const std::string& band, const std::string& data_rate) {
  for (const LoRaDataRateItem& it : LoRaDataRateTable())
    if (band == it.band && data_rate == it.Text()) return it.max_payload;
  return 0;
}
