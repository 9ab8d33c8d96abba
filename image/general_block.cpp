// General block (bank1.bin), and the image's reading of ParGen.xml (the one
// reader of project/par_gen.h, with the image's defaults), which also fills
// the LoRaWAN header and the broker part of the MQTT record.
#include "image/image_messages.h"
#include "image/image_steps.h"
#include "image/image_text.h"
#include "platform/core/text.h"
#include "project/lorawan_bands.h"
#include "project/par_gen.h"

#include <cstring>

namespace image {

namespace {

using G = TGeneral_Config;

// Little-endian: 0x1234 stores 0x34 at off and 0x12 at off + 1; putU32 below uses the same order,
// so 250000 (0x0003D090) becomes 0x90, 0xD0, 0x03, 0x00.
void putU16(G& g, uint32_t off, uint16_t v) {
  g.Bytes[off] = uint8_t(v);
  g.Bytes[off + 1] = uint8_t(v >> 8);
}

void putU32(G& g, uint32_t off, uint32_t v) {
  for (int i = 0; i < 4; ++i) g.Bytes[off + uint32_t(i)] = uint8_t(v >> (8 * i));
}

void putIP(G& g, uint32_t off, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  g.Bytes[off] = a;
  g.Bytes[off + 1] = b;
  g.Bytes[off + 2] = c;
  g.Bytes[off + 3] = d;
}

// Four address bytes from prefix1 .. prefix4, each with its default.
void putKeys(G& g, uint32_t off, const TParGen_Values& v, const char* prefix, const int32_t (&def)[4]) {
  // Key names are the prefix plus a digit 1 to 4; each value, with def[i] handed to v.Integer as
  // its default, is cut to its low byte, so 256 would store 0.
  for (int i = 0; i < 4; ++i)
    g.Bytes[off + uint32_t(i)] = uint8_t(v.Integer(std::string(prefix) + char('1' + i), def[i]));
}

template <size_t N>
bool readKey(const TParGen_Values& v, const char* name, std::array<uint8_t, N>& field, std::string& error) {
  // Hex_To_Bytes refuses a text with more than 2 × N digits, e.g. 17 digits for an 8-byte key; the
  // message then names the key and the allowed count, here (16).
  if (Hex_To_Bytes(v.Text(name), field.data(), N)) return true;
  error = Lang_Text(kMsg_Key_Too_Long) + name + " (" + std::to_string(2 * N) + ")";
  return false;
}

}  // namespace

void Init_General_Config(TGeneral_Config& g) {
  g.Bytes.fill(0);
  putU32(g, 0, 250000);
  putU32(g, 4, 250000);
  putU32(g, 12, 9600);
  putIP(g, general::Device_IP, 192, 168, 2, 205);
  putIP(g, general::Subnet_Mask, 255, 255, 255, 0);
  putIP(g, general::Gateway_IP, 255, 255, 255, 255);
  putU16(g, 52, 10000);
  putU16(g, 54, 10001);
  putU16(g, 56, 10001);
  for (uint32_t i = 436; i < 444; ++i) g.Bytes[i] = 8;
}

void Set_Config_Version(TGeneral_Config& g) {
  // Zeroing first is needed because the copy leaves out the terminator; kConfig_Version must fit
  // in Config_Version_Size, and a shorter text ends in zeros.
  std::memset(&g.Bytes[general::Config_Version], 0, general::Config_Version_Size);
  std::memcpy(&g.Bytes[general::Config_Version], kConfig_Version, std::strlen(kConfig_Version));
}

bool Read_ParGen(const std::filesystem::path& file, TDevice_Image& img, std::string& error) {
  TParGen_Values k;
  switch (Read_ParGen_File(file, k, error)) {
    // A missing ParGen.xml is no error: the image keeps its reset values and no version is
    // stamped.
    case ParGenLoadResult::NoFile: return true;
    case ParGenLoadResult::Unreadable: return false;
    case ParGenLoadResult::Loaded: break;
  }
  TGeneral_Config& g = img.General_Config;
  TLoRaWAN_Config& lw = img.LoRaWAN_Config;
  TMQTT& m = img.MQTT_Config;

  Set_Config_Version(g);

  // The device takes one byte per UTF-16 code unit of the name.
  {
    const std::u16string name = Utf8_To_Utf16(k.Text(pargen::Eth_Conn_Device_Name));
    std::memset(&g.Bytes[general::Device_Name], 0, general::Device_Name_Size);
    // Only the low byte of each unit is kept (é, U+00E9, stores 0xE9), and at most
    // Device_Name_Size - 1 bytes are copied, so the last byte stays zero from the memset.
    for (size_t i = 0; i < name.size() && i < general::Device_Name_Size - 1; ++i)
      g.Bytes[general::Device_Name + i] = uint8_t(name[i]);
  }
  // Bit 0 is DHCP on the cable, bit 1 on WiFi; both on gives 3.
  uint16_t dhcp = 0;
  if (k.Flag(pargen::Eth_Conn_DHCP_Cable)) dhcp |= 1;
  if (k.Flag(pargen::Eth_Conn_DHCP_WiFi)) dhcp |= 2;
  putU16(g, general::DHCP_Flags, dhcp);
  // Without the DNS flag both DNS addresses keep the bytes the block held before.
  if (k.Flag(pargen::Eth_Conn_Enable_DNS)) {
    putKeys(g, general::Primary_DNS, k, pargen::Eth_Conn_Primary_DNS, {8, 8, 8, 8});
    putKeys(g, general::Secondary_DNS, k, pargen::Eth_Conn_Secondary_DNS, {8, 8, 4, 4});
  }

  lw.Region = Get_LoRa_Band(k.Text(pargen::LoRa_RF_Band));
  lw.Network_Type = Get_LoRa_Network_Type(k.Text(pargen::LoRa_Network_Type));
  lw.Adaptive_Data_Rate = uint8_t(k.Integer(pargen::LoRa_Adaptive_DataRate, 0));
  lw.Data_Rate = uint8_t(Get_LoRa_Data_Rate(k.Text(pargen::LoRa_DataRate)));
  lw.Confirmed = Get_LoRa_Transmission_Type(k.Text(pargen::LoRa_Transmission_Type));
  lw.Payload_Size = uint8_t(k.Integer(pargen::LoRa_Payload_Size, 1));
  if (!readKey(k, pargen::LoRa_JoinEUI, lw.Join_EUI, error)) return false;
  lw.Transmit_Interval = uint32_t(k.Integer(pargen::LoRa_Transmit_Interval, 1));
  lw.Activation = Get_LoRa_Activation(k.Text(pargen::LoRa_Activation_Method));
  // Get_LoRa_Activation yields only 0 or 1, so one branch always runs; the || chain stops at the
  // first key that is too long, whose name ends up in error, and the image stays partly filled.
  if (lw.Activation == 1) {
    if (!readKey(k, pargen::LoRa_Application_Key, lw.App_Key, error)) return false;
  } else if (lw.Activation == 0) {
    if (!readKey(k, pargen::LoRa_Device_Address, lw.Dev_Addr, error) ||
        !readKey(k, pargen::LoRa_Network_Session_Key, lw.Nwk_SKey, error) ||
        !readKey(k, pargen::LoRa_Application_Session_Key, lw.App_SKey, error))
      return false;
  }
  // Only ever set here, never cleared (Init_LoRaWAN_Config resets it); Read_LoRaWAN_Rules reads it
  // to pick each rule's FPort, so this has to run first.
  if (LoRaFPortVariable(k.Text(pargen::LoRa_FPort))) lw.FPort_Variable = 1;
  lw.Sub_Band = uint8_t(k.Integer(pargen::LoRa_Frequency_SubBand, 1));
  lw.LN_Check = uint8_t(k.Integer(pargen::LoRa_LNCHECK, 5));

  // Fixed values written whatever the file holds; byte 441 lies in the run that
  // Init_General_Config fills with 8.
  putU32(g, 420, 19200);
  g.Bytes[429] = 0;
  g.Bytes[435] = 1;
  g.Bytes[441] = 8;

  putKeys(g, general::Device_IP, k, pargen::Ethernet_IP, {192, 168, 0, 10});
  putKeys(g, general::Subnet_Mask, k, pargen::Ethernet_SM, {255, 255, 255, 0});
  putKeys(g, general::Gateway_IP, k, pargen::Ethernet_GAT, {192, 168, 0, 1});
  if (!k.Flag(pargen::Ethernet_EN_GAT)) putIP(g, general::Gateway_IP, 255, 255, 255, 255);

  // Texts pass through Valid_Utf8, so malformed bytes arrive as U+FFFD; the topic lists are left
  // to Read_MQTT_Topics.
  m.NTP_Server_Address = Valid_Utf8(k.Text(pargen::NTP_Server_URL));
  m.NTP_Server_Poll = uint32_t(k.Integer(pargen::NTP_Poll_Time, 1000));
  m.Mode = 2;
  m.Server_Address = Valid_Utf8(k.Text(pargen::MQTT_Server_URL));
  m.Server_Port = uint16_t(k.Integer(pargen::MQTT_Server_Port, 1883));
  TMQTTPacket_ConnectData& cd = m.Connect_Data;
  cd.ClientID.CString = Valid_Utf8(k.Text(pargen::MQTT_Client_ID));
  cd.KeepAliveInterval = uint16_t(k.Integer(pargen::MQTT_Keep_Alive, 0));
  cd.CleanSession = uint8_t(k.Integer(pargen::MQTT_Clean_Session, 0));
  cd.WillFlag = uint8_t(k.Integer(pargen::MQTT_WillFlag, 0));
  cd.Will.TopicName.CString = Valid_Utf8(k.Text(pargen::MQTT_Will_Topic_Name));
  cd.Will.WillMessage.CString = Valid_Utf8(k.Text(pargen::MQTT_Will_Message));
  cd.Will.Retained = uint8_t(k.Integer(pargen::MQTT_Will_Retained, 0));
  cd.Will.QoS = uint8_t(k.Integer(pargen::MQTT_Will_QoS, 0));
  cd.Username.CString = Valid_Utf8(k.Text(pargen::MQTT_Username));
  cd.Password.CString = Valid_Utf8(k.Text(pargen::MQTT_Password));
  m.Time_Poll = uint32_t(k.Integer(pargen::MQTT_ASync_Send_Time, 10));
  m.TLS_Flag = uint32_t(k.Integer(pargen::TLS_Enable, 0));
  m.TLS_Server_Authentication = uint32_t(k.Integer(pargen::TLS_En_Server_Auth, 0));
  m.TLS_Server_Cert = Valid_Utf8(k.Text(pargen::TLS_Server_Auth_Certificate));
  m.TLS_Client_Authentication = uint32_t(k.Integer(pargen::TLS_En_Client_Auth, 0));
  m.TLS_Client_Cert = Valid_Utf8(k.Text(pargen::TLS_Client_Auth_Certificate));
  m.TLS_Client_Key = Valid_Utf8(k.Text(pargen::TLS_Client_Auth_Key));
  m.TLS_Client_Key_Pass = Valid_Utf8(k.Text(pargen::TLS_Client_Auth_Key_Password));
  return true;
}

// The checksum is the 32-bit sum of every byte before Block_Checksum (bytes 1, 2, 3 give 6),
// written little-endian into g itself before Store_Bytes copies all kGeneral_Block_Size bytes; its
// result is returned.
uint32_t Store_General_Config(TGeneral_Config& g, uint32_t pos, TBank_Buffer& buf) {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < general::Block_Checksum; ++i) sum += g.Bytes[i];
  putU32(g, general::Block_Checksum, sum);
  return Store_Bytes(g.Bytes.data(), kGeneral_Block_Size, pos, buf);
}

}  // namespace image
