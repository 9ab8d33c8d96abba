#pragma once
// The single steps of the device image compile, in the order the compile runs
// them. Each Read_ step loads its file into the document it is given.
#include "image/device_records.h"
#include "image/project_xml.h"
#include "project/rule_files.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace image {

// Every step returns false with the message for the user when the compile
// must stop.

// Loads a project file into `xml`: NoFile when the file does not exist;
// Unreadable with the parser's (or the system's) message.
enum class TProject_Load { NoFile, Loaded, Unreadable };
TProject_Load Load_Project_File(const std::filesystem::path& file, TProject_Xml& xml, std::string& error);
// The root's first child element `name` into `section`; a missing one fails
// with text `message` of the text table.
bool Required_Section(const TProject_Xml& xml, const char* name, int message, pugi::xml_node& section,
                      std::string& error);

// General block and the reading of ParGen.xml.
void Init_General_Config(TGeneral_Config& g);
void Set_Config_Version(TGeneral_Config& g);
// ParGen.xml through the one reader of project/par_gen.h, each value with the
// image's default; a missing file leaves the reset values.
bool Read_ParGen(const std::filesystem::path& file, TDevice_Image& img, std::string& error);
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
bool Read_LoRaWAN_Rules(const std::filesystem::path& file, uint32_t section_address, TProject_Xml& xml,
                        TLoRaWAN_Config& c, std::string& error);
uint32_t Store_LoRaWAN_Config(const TLoRaWAN_Config& c, uint32_t pos, TBank_Buffer& buf);

// MQTT section.
void Init_MQTT_Config(TMQTT& m);
uint32_t Get_MQTT_Data_Type(const std::string& text);
// Reads the rules (when the file exists) and assigns every offset; refuses a
// section that would not fit behind the LoRaWAN section.
bool Read_MQTT_Topics(const std::filesystem::path& file, TProject_Xml& xml, TMQTT& m, std::string& error);
uint32_t Store_MQTT_Config(const TMQTT& m, uint32_t base, uint32_t pos, TBank_Buffer& buf);

}  // namespace image
