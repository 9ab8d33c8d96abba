#pragma once
// LoRaWAN bands, the device's region codes, their data-rate list items and the maximum application payload.
// The item text is the key everywhere: it is stored in ParGen.xml as shown and
// its white space differs from band to band, so nothing here trims or matches
// prefixes.
#include <string>
#include <vector>

struct LoRaDataRateItem {
  const char* band;
  int data_rate;
  const char* separator;
  const char* description;
  int max_payload;

  std::string Text() const;  // number, separator, description
};

// "AS923", "AU915", "EU868", "KR920", "IN865", "US915", "US915-Hybrid".
const std::vector<std::string>& LoRaBands();

// The device's region code of a band text as the compile reads it: trimmed
// and in any letter case; an unknown text gives 0 (AS923).
unsigned char LoRaBandRegion(const std::string& band);

// Every item of every band, in list order within each band.
const std::vector<LoRaDataRateItem>& LoRaDataRateTable();

// The data-rate list of `band` (whole, case-sensitive name); empty for an unknown band.
std::vector<std::string> LoRaDataRateItems(const std::string& band);

// The maximum payload for the shown band and data-rate texts; 0 when the pair
// is not in the table.
int LoRaMaxPayload(const std::string& band, const std::string& data_rate);
