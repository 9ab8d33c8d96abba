// LoRaWAN section: the first 8192 bytes of bank2.bin, at device address 0x80000.
#include "image/image_messages.h"
#include "image/image_steps.h"
#include "image/image_text.h"
#include "platform/core/text.h"
#include "project/lorawan_bands.h"
#include "project/par_gen.h"
#include "project/rule_files.h"

#include <cstring>

namespace image {

namespace {

// Value of one hexadecimal digit held as a UTF-16 unit, -1 otherwise; Hex_To_Bytes turns a pair
// containing a -1 into 0.
int hexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// True only for exactly "Y" or "y"; null, "Yes" and "N" give false.
bool isY(const char* s) { return s && (s[0] == 'Y' || s[0] == 'y') && s[1] == 0; }

// A null text gives def; otherwise Int_Text, which also falls back to def for a non-number.
int32_t intOr(const char* s, int32_t def) { return s ? Int_Text(s, def) : def; }

// Only element children are rows; Rule_Taken decides which the device gets.
// The columns of one table; the downlink has no options and no timer.
struct TLinkColumns {
  int enable, start, num, onChange, onCMD, onTimer, time, fport;
};
constexpr TLinkColumns kUplink{luEnable, luStartByte, luNumByte, luOnChange, luOnCMD, luOnTimer, luTime, luFPort};
// -1 marks a column the downlink lacks; readTable tests only onTimer to skip the option and time
// columns together.
constexpr TLinkColumns kDownlink{ldEnable, ldStartByte, ldNumByte, -1, -1, -1, -1, ldFPort};

bool readTable(const pugi::xml_node& section, const TRule_Section& schema, const TLinkColumns& k, bool variable,
               std::array<TLoRaWAN_Rule, kLoRa_Max_Rules>& rules, uint16_t& count, std::string& error) {
  // Taken rows fill rules from index 0 on, so the count is also the next free slot.
  count = 0;
  TRow_Reader at(schema);
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    at.Read(row);
    if (!Rule_Taken(at[k.enable])) continue;
    // Rows not taken do not count: the first taken row past kLoRa_Max_Rules fails, naming the
    // section, and the rules already filled stay.
    if (count >= kLoRa_Max_Rules) {
      error = Lang_Text(kMsg_Too_Many_Rules) + schema.name;
      return false;
    }
    TLoRaWAN_Rule& r = rules[count];
    // Reset so nothing of an earlier compile survives in the slot; downlink rows leave options and
    // time at these reset values.
    r = TLoRaWAN_Rule{};
    r.Start_Byte = uint16_t(intOr(at[k.start], 0));
    r.Num_Byte = uint16_t(intOr(at[k.num], 0));
    if (k.onTimer >= 0) {
      // Option bits: 1 on change, 2 on command, 4 on timer; Y, N, Y gives 5. A missing or
      // non-numeric time gives 30.
      if (isY(at[k.onChange])) r.Rule_Options |= 1;
      if (isY(at[k.onCMD])) r.Rule_Options |= 2;
      if (isY(at[k.onTimer])) r.Rule_Options |= 4;
      r.Rule_Time = uint32_t(intOr(at[k.time], 30));
    }
    // With fixed FPort every rule gets 2; with variable FPort the row's value, 2 when missing.
    r.Rule_FPort = variable ? uint8_t(intOr(at[k.fport], 2)) : 2;
    ++count;
  }
  return true;
}

}  // namespace

void Init_LoRaWAN_Config(TLoRaWAN_Config& c) { c = TLoRaWAN_Config{}; }

uint8_t Get_LoRa_Band(const std::string& text) { return LoRaBandRegion(text); }

// The device's codes are the item positions of ParGen.xml's lists.
uint8_t Get_LoRa_Network_Type(const std::string& text) {
  // Only the text matching item 1 of the list, after trimming, gives 1; anything else, an empty
  // text included, gives 0.
  return SameText(Trim(text), LoRaNetworkTypeItems()[1]) ? 1 : 0;
}

uint8_t Get_LoRa_Activation(const std::string& text) {
  return SameText(Trim(text), LoRaActivationItems()[1]) ? 1 : 0;
}

// Compared exactly, without trimming.
uint8_t Get_LoRa_Transmission_Type(const std::string& text) { return text == LoRaTransmissionTypeItems()[1] ? 1 : 0; }

int32_t Get_LoRa_Data_Rate(const std::string& text) {
  // The number before the first dash, trimmed: "5-x" gives 5; no dash, or no number before it,
  // gives 0.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) return 0;
  return Int_Text(Trim(text.substr(0, dash)), 0);
}

std::u16string Pad_Left_Zeros(const std::u16string& text, size_t digits) {
  if (text.size() >= digits) return text;
  // u"1A" with 4 digits becomes u"001A"; a text already that long comes back unchanged.
  return std::u16string(digits - text.size(), u'0') + text;
}

bool Hex_To_Bytes(const std::string& text, uint8_t* out, size_t bytes) {
  // In UTF-16 units each character is one digit. "ABC" into 2 bytes pads to "0ABC" and stores
  // 0x0A, 0xBC; an empty text stores zeros; 5 digits for 2 bytes is refused.
  const std::u16string digits = Pad_Left_Zeros(Utf8_To_Utf16(text), 2 * bytes);
  if (digits.size() > 2 * bytes) return false;
  for (size_t i = 0; i < bytes; ++i) {
    const int hi = hexValue(digits[2 * i]);
    const int lo = hexValue(digits[2 * i + 1]);
    out[i] = (hi < 0 || lo < 0) ? 0 : uint8_t(hi * 16 + lo);
  }
  return true;
}

bool Read_LoRaWAN_Rules(const std::filesystem::path& file, uint32_t section_address, TProject_Xml& xml,
                        TLoRaWAN_Config& c, std::string& error) {
  // Set before loading so a missing file still stores table addresses and empty tables. The uplink
  // table sits 1024 bytes in because the fixed part, 86 bytes of fields plus 938 zeros, ends
  // there.
  c.Uplink_Table_Address = section_address + 1024;
  c.Downlink_Table_Address = section_address + 4096;
  c.Uplink_Count = 0;
  c.Downlink_Count = 0;
  switch (Load_Project_File(file, xml, error)) {
    case TProject_Load::NoFile: return true;
    case TProject_Load::Unreadable: return false;
    case TProject_Load::Loaded: break;
  }
  const TRule_File& schema = LoRa_Rule_File();
  pugi::xml_node up, down;
  if (!Required_Section(xml, schema.first.name, kMsg_No_Uplink_Section, up, error) ||
      !Required_Section(xml, schema.second.name, kMsg_No_Downlink_Section, down, error))
    return false;
  // FPort_Variable comes from Read_ParGen, which must have run for the rules to follow ParGen.xml.
  const bool variable = c.FPort_Variable == 1;
  return readTable(up, schema.first, kUplink, variable, c.Uplink_Rules, c.Uplink_Count, error) &&
         readTable(down, schema.second, kDownlink, variable, c.Downlink_Rules, c.Downlink_Count, error);
}

uint32_t Store_LoRaWAN_Config(const TLoRaWAN_Config& c, uint32_t pos, TBank_Buffer& buf) {
  pos = Store_U8(c.Region, pos, buf);
  pos = Store_U8(c.Network_Type, pos, buf);
  pos = Store_U8(c.Activation, pos, buf);
  pos = Store_U8(c.Data_Rate, pos, buf);
  pos = Store_Bytes(c.Dev_Addr.data(), 4, pos, buf);
  pos = Store_Bytes(c.Join_EUI.data(), 8, pos, buf);
  pos = Store_Bytes(c.Nwk_SKey.data(), 16, pos, buf);
  pos = Store_Bytes(c.App_SKey.data(), 16, pos, buf);
  pos = Store_Bytes(c.App_Key.data(), 16, pos, buf);
  pos = Store_U8(c.Adaptive_Data_Rate, pos, buf);
  pos = Store_U8(c.Confirmed, pos, buf);
  pos = Store_U8(c.Payload_Size, pos, buf);
  pos = Store_U8(c.FPort_Variable, pos, buf);
  pos = Store_U32(c.Transmit_Interval, pos, buf);
  pos = Store_U32(c.Uplink_Table_Address, pos, buf);
  pos = Store_U32(c.Downlink_Table_Address, pos, buf);
  pos = Store_U16(c.Uplink_Count, pos, buf);
  pos = Store_U16(c.Downlink_Count, pos, buf);
  pos = Store_U8(c.Sub_Band, pos, buf);
  pos = Store_U8(c.LN_Check, pos, buf);
  pos = Store_Zeros(2 + 936, pos, buf);
  // Every table is written at full length, 12 bytes per entry, so the downlink table starts at
  // 4096 only when kLoRa_Max_Rules is 256.
  auto storeRules = [&](const std::array<TLoRaWAN_Rule, kLoRa_Max_Rules>& rules, uint16_t count) {
    for (size_t i = 0; i < rules.size(); ++i) {
      // Entries past the count are zero whatever an earlier compile left there.
      const TLoRaWAN_Rule r = i < count ? rules[i] : TLoRaWAN_Rule{};
      pos = Store_U16(r.Start_Byte, pos, buf);
      pos = Store_U16(r.Num_Byte, pos, buf);
      pos = Store_U8(r.Rule_Options, pos, buf);
      pos = Store_U8(r.Rule_FPort, pos, buf);
      pos = Store_Zeros(2, pos, buf);
      pos = Store_U32(r.Rule_Time, pos, buf);
    }
  };
  storeRules(c.Uplink_Rules, c.Uplink_Count);
  storeRules(c.Downlink_Rules, c.Downlink_Count);
  // With 256 rules per table this ends the section at 8192 bytes: 1024 + 2 × 3072 + 1024.
  pos = Store_Zeros(1024, pos, buf);
  return pos;
}

}  // namespace image
