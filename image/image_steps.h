#pragma once
// The single steps of the device image compile, in the order the compile runs
// them. Each Read_ step loads its file into the document it is given and throws
// ECompile_Error with the message for the user when the compile must stop.
#include "image/device_records.h"
#include "image/project_xml.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace image {

class ECompile_Error : public std::runtime_error {
 public:
  explicit ECompile_Error(const std::string& message) : std::runtime_error(message) {}
};

// The values of the named attributes of one row (the first of duplicated names
// counts); nullptr when missing. Rows of one table carry their attributes in
// the same order, so the order seen in the previous row is tried first.
template <size_t N>
class TRow_Reader {
 public:
  explicit TRow_Reader(const std::array<const char*, N>& names) : names_(names) {}

  void Read(const pugi::xml_node& row) {
    Value.fill(nullptr);
    size_t j = 0;
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute(), ++j) {
      const char* name = a.name();
      int slot;
      if (j < kHints && seen_[j] && same(seen_[j], name)) {
        slot = slot_[j];
      } else {
        slot = -1;
        for (size_t k = 0; k < N; ++k)
          if (names_[k][0] == name[0] && same(names_[k], name)) {
            slot = int(k);
            break;
          }
        if (j < kHints) {
          seen_[j] = name;
          slot_[j] = slot;
        }
      }
      if (slot >= 0 && !Value[size_t(slot)]) Value[size_t(slot)] = a.value();
    }
  }
  const char* operator[](size_t k) const { return Value[k]; }
  std::array<const char*, N> Value{};

 private:
  static bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
  }
  static constexpr size_t kHints = 32;
  const std::array<const char*, N>& names_;
  std::array<const char*, kHints> seen_{};
  std::array<int, kHints> slot_{};
};

// Loads a project file into `xml`; false when the file does not exist. A file
// that cannot be read or parsed stops the compile with the parser's message.
bool Load_Project_File(const std::filesystem::path& file, TProject_Xml& xml);
// The root's first child element `name`; a missing one stops the compile
// with text `message` of the text table.
pugi::xml_node Required_Section(const TProject_Xml& xml, const char* name, int message);

// General block and the reading of ParGen.xml.
void Init_General_Config(TGeneral_Config& g);
void Set_Config_Version(TGeneral_Config& g);
void Read_ParGen(const std::filesystem::path& file, TProject_Xml& xml, TDevice_Image& img);
uint32_t Store_General_Config(TGeneral_Config& g, uint32_t pos, TBank_Buffer& buf);

// LoRaWAN section.
void Init_LoRaWAN_Config(TLoRaWAN_Config& c);
uint8_t Get_LoRa_Band(const std::string& text);
uint8_t Get_LoRa_Network_Type(const std::string& text);
uint8_t Get_LoRa_Activation(const std::string& text);
uint8_t Get_LoRa_Transmission_Type(const std::string& text);
int32_t Get_LoRa_Data_Rate(const std::string& text);
// Prefixes "0" until the text has `digits` characters (UTF-16 code units).
std::u16string Pad_Left_Zeros(const std::u16string& text, size_t digits);
// Pairs of hexadecimal digits into `out` (first pair at out[0]); a pair that is
// not hexadecimal stores 0. False, leaving `out` alone, when the padded text has
// more digits than the field holds.
bool Hex_To_Bytes(const std::string& text, uint8_t* out, size_t bytes);
void Read_LoRaWAN_Rules(const std::filesystem::path& file, uint32_t section_address,
                        TProject_Xml& xml, TLoRaWAN_Config& c);
uint32_t Store_LoRaWAN_Config(const TLoRaWAN_Config& c, uint32_t pos, TBank_Buffer& buf);

// MQTT section.
void Init_MQTT_Config(TMQTT& m);
uint32_t Get_MQTT_Data_Type(const std::string& text);
// Reads the rules (when the file exists) and assigns every offset; refuses a
// section that would not fit behind the LoRaWAN section.
void Read_MQTT_Topics(const std::filesystem::path& file, TProject_Xml& xml, TMQTT& m);
uint32_t Store_MQTT_Config(const TMQTT& m, uint32_t base, uint32_t pos, TBank_Buffer& buf);

}  // namespace image
