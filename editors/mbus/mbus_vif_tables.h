#pragma once
// The decoder's vocabulary for value information: description text, VIF class
// (type-of-data index), description code (VIFE index) and the powers of ten
// that scale the raw value.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TVifDescription {
  int Class = -1;  // -1: the VIF has no class
  int Code = -1;   // -1: no description code
  std::string Text;
  std::vector<int> Exponents;  // value * 10^e for each, in order
  bool Time_Point = false;     // VIF 0x6C / 0x6D: the coding picks the date type
  bool Date_Vife = false;      // a VIFE asks for the value as a date
  bool Plain_Text = false;     // VIF 0x7C / 0xFC: the data are the text
};

// `vifes` holds the record's VIFEs (at most ten are examined), zero beyond them.
TVifDescription Describe_Value_Information(uint8_t vif, std::span<const uint8_t> vifes);
