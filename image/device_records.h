#pragma once
// The records the two device images are built from, their serialised sizes and
// device addresses, and the little-endian writers every serialiser uses.
// Everything is held in one TDevice_Image that the caller owns, so a compile
// needs no global state and two compiles never share anything.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "project/rule_files.h"

namespace image {

constexpr uint32_t kBank_Buffer_Size = 131072;
constexpr uint32_t kGeneral_Block_Size = 2048;
constexpr uint32_t kLoRaWAN_Section_Size = 8192;
constexpr uint32_t kLoRaWAN_Section_Address = 0x80000;
constexpr uint32_t kMQTT_Section_Address = 0x82000;
// The MQTT section follows the LoRaWAN section inside the 128 KB bank 2.
constexpr uint32_t kMQTT_Section_Limit = kBank_Buffer_Size - kLoRaWAN_Section_Size;
constexpr uint32_t kMQTT_Fixed_Size = 213;
constexpr uint32_t kMQTT_Empty_Text = 212;  // the shared zero byte
constexpr uint32_t kMQTT_Subscribe_Record_Size = 27;
constexpr uint32_t kMQTT_Publish_Record_Size = 49;
constexpr const char* kConfig_Version = "1.003";

using TBank_Buffer = std::vector<uint8_t>;

// A write that would pass the end of a buffer; the compile checks sizes first,
// so this only guards against a fault of the compile itself.
class EImage_Overflow : public std::length_error {
 public:
  EImage_Overflow() : std::length_error("device image buffer overflow") {}
};

// ---- general block: 2048 bytes, kept byte for byte ----
struct TGeneral_Config {
  std::array<uint8_t, kGeneral_Block_Size> Bytes{};
};

// Offsets of the general block's named fields.
namespace general {
constexpr uint32_t Device_IP = 40;
constexpr uint32_t Subnet_Mask = 44;
constexpr uint32_t Gateway_IP = 48;
constexpr uint32_t DHCP_Flags = 1256;
constexpr uint32_t Device_Name = 1300;
constexpr uint32_t Device_Name_Size = 32;
constexpr uint32_t Secondary_DNS = 1340;
constexpr uint32_t Primary_DNS = 1420;
constexpr uint32_t MQTT_Section_Address = 1424;
constexpr uint32_t LoRaWAN_Section_Address = 1628;
constexpr uint32_t Config_Version = 1644;
constexpr uint32_t Config_Version_Size = 8;
constexpr uint32_t Block_Checksum = 2044;
}  // namespace general

// ---- LoRaWAN section ----
struct TLoRaWAN_Rule {
  uint16_t Start_Byte = 0;
  uint16_t Num_Byte = 0;
  uint8_t Rule_Options = 0;  // bit 0 on change, bit 1 on command, bit 2 on timer
  uint8_t Rule_FPort = 0;
  uint32_t Rule_Time = 0;
};

struct TLoRaWAN_Config {
  uint8_t Region = 0;
  uint8_t Network_Type = 0;
  uint8_t Activation = 0;
  uint8_t Data_Rate = 6;
  std::array<uint8_t, 4> Dev_Addr{};
  std::array<uint8_t, 8> Join_EUI{};
  std::array<uint8_t, 16> Nwk_SKey{};
  std::array<uint8_t, 16> App_SKey{};
  std::array<uint8_t, 16> App_Key{};
  uint8_t Adaptive_Data_Rate = 0;
  uint8_t Confirmed = 0;
  uint8_t Payload_Size = 1;
  uint8_t FPort_Variable = 0;
  uint32_t Transmit_Interval = 1;
  uint32_t Uplink_Table_Address = 0;
  uint32_t Downlink_Table_Address = 0;
  uint16_t Uplink_Count = 0;
  uint16_t Downlink_Count = 0;
  uint8_t Sub_Band = 0;
  uint8_t LN_Check = 5;
  std::array<TLoRaWAN_Rule, kLoRa_Max_Rules> Uplink_Rules{};
  std::array<TLoRaWAN_Rule, kLoRa_Max_Rules> Downlink_Rules{};
};

// ---- MQTT section ----
struct TMQTTString {
  std::string CString;
  uint32_t Address = 0;  // offset inside the section; 0: no text
  int32_t Len = 0;       // UTF-8 bytes without the NUL
};

struct TMQTTPacket_WillOption {
  std::array<char, 4> Struct_ID{'M', 'Q', 'T', 'W'};
  int32_t Struct_Version = 0;
  TMQTTString TopicName;
  TMQTTString WillMessage;
  uint8_t Retained = 0;
  uint8_t QoS = 0;
};

struct TMQTTPacket_ConnectData {
  std::array<char, 4> Struct_ID{'M', 'Q', 'T', 'C'};
  int32_t Struct_Version = 0;
  uint8_t MQTTVersion = 4;
  TMQTTString ClientID;
  uint16_t KeepAliveInterval = 0;
  uint8_t CleanSession = 0;
  uint8_t WillFlag = 0;
  TMQTTPacket_WillOption Will;
  TMQTTString Username;
  TMQTTString Password;
};

struct TMQTTPacket_OnConnectOptions {
  TMQTTString topicName;
  TMQTTString conn_message;
  uint8_t reteined = 0;
  uint8_t qos = 0;
};

struct TMQTT_Subscribe_Data {
  uint32_t Position = 0;
  uint32_t Length = 0;
  uint32_t Type_SubData = 0;
  std::string Input_Template;
  uint32_t Input_Template_Add = 0;
  std::string Output_Template;
  uint32_t Output_Template_Add = 0;
  uint32_t IP_Address = 0;
  uint16_t Port = 0;
  uint8_t Proto = 0;
};

struct TMQTT_Publish_Data {
  std::string Description;
  uint32_t Desc_Add = 0;
  TMQTTString Publish_Topic;
  uint8_t Retained = 0;
  int32_t QoS = 0;
  std::string Input_Template;
  uint32_t Input_Template_Add = 0;
  std::string Output_Template;
  uint32_t Output_Template_Add = 0;
  uint32_t Source_IP_Address = 0;
  uint32_t Position = 0;
  uint16_t Length = 0;
  uint16_t Type_Data = 0;
  uint32_t Timer = 0;
  uint32_t Options = 0;  // bit 0 on change, bit 2 on timer
};

struct TMQTT {
  uint32_t Mode = 0;
  uint32_t Time_Poll = 0;
  std::string Server_Address;
  uint32_t Server_Address_Add = 0;
  uint16_t Server_Port = 0;
  TMQTTPacket_ConnectData Connect_Data;
  int32_t Topic_Filter_Count = 0;
  std::vector<TMQTTString> Topic_Filters;
  uint32_t Topic_Filters_Add = 0;
  std::vector<int32_t> Topic_Filter_QoS;
  uint32_t Topic_Filter_QoS_Add = 0;
  std::vector<TMQTT_Subscribe_Data> Subscribe_Data;
  uint32_t Subscribe_Data_Add = 0;
  int32_t Publish_Topic_Count = 0;
  std::vector<TMQTT_Publish_Data> Publish_Data;
  uint32_t Publish_Data_Add = 0;
  uint32_t TLS_Flag = 0;
  uint32_t TLS_Server_Authentication = 0;
  std::string TLS_Server_Cert;
  uint32_t TLS_Server_Cert_Len = 0;
  uint32_t TLS_Server_Cert_Add = 0;
  uint32_t TLS_Client_Authentication = 0;
  std::string TLS_Client_Cert;
  uint32_t TLS_Client_Cert_Len = 0;
  uint32_t TLS_Client_Cert_Add = 0;
  std::string TLS_Client_Key;
  uint32_t TLS_Client_Key_Len = 0;
  uint32_t TLS_Client_Key_Add = 0;
  uint32_t TLS_Client_Key_Password = 0;
  std::string TLS_Client_Key_Pass;
  uint32_t TLS_Client_Key_Add_Pass = 0;
  std::string NTP_Server_Address;
  uint32_t NTP_Server_Address_Add = 0;
  uint32_t NTP_Server_Poll = 0;
  uint8_t onconnectFlag = 0;
  TMQTTPacket_OnConnectOptions onconnect;
  TMQTTString topic_answer_dali;
  // Bytes of the whole section, from the offset pass.
  uint64_t Section_Length = kMQTT_Fixed_Size;
};

// Everything one compile builds: the records and the two images.
struct TDevice_Image {
  TGeneral_Config General_Config;
  TLoRaWAN_Config LoRaWAN_Config;
  TMQTT MQTT_Config;
  TBank_Buffer Bank1_Buffer = TBank_Buffer(kBank_Buffer_Size);
  TBank_Buffer Bank2_Buffer = TBank_Buffer(kBank_Buffer_Size);
  uint32_t Bank1_Length = 0;
  uint32_t Bank2_Length = 0;
};

// ---- writers: each returns the position after its last byte ----
uint32_t Store_U8(uint8_t v, uint32_t pos, TBank_Buffer& buf);
uint32_t Store_U16(uint16_t v, uint32_t pos, TBank_Buffer& buf);
uint32_t Store_U32(uint32_t v, uint32_t pos, TBank_Buffer& buf);
uint32_t Store_Bytes(const uint8_t* data, uint32_t n, uint32_t pos, TBank_Buffer& buf);
uint32_t Store_Zeros(uint32_t n, uint32_t pos, TBank_Buffer& buf);
// UTF-8 bytes and one NUL; an empty text writes nothing at all.
uint32_t Store_UTF8_String(const std::string& text, uint32_t pos, TBank_Buffer& buf);
// 12 bytes: address, length, address; 12 zero bytes for a text without address.
uint32_t Store_MQTT_String(const TMQTTString& s, uint32_t base, uint32_t pos, TBank_Buffer& buf);

}  // namespace image
