#pragma once
// ParGen.xml as data: its element names, its one reader (TParGen_Values), the
// record of the general parameters and the element table that reads and writes
// it. The window binds its controls to GeneralParameters; the device image
// compile fills its records from the same TParGen_Values with its own defaults.
#include <array>
#include <filesystem>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/xml.h"

using Octets = std::array<std::string, 4>;

// Names in ParGen.xml. The four-octet addresses are four elements each: the
// prefix followed by 1 to 4.
namespace pargen {
inline constexpr char File[] = "ParGen.xml";  // name in the project folder
inline constexpr char Root[] = "Par_Gen";
inline constexpr char Version[] = "1.003";  // of the version comment
inline constexpr char Eth_Conn_Device_Name[] = "Eth_Conn_Device_Name";
inline constexpr char Eth_Conn_DHCP_Cable[] = "Eth_Conn_DHCP_Cable";
inline constexpr char Eth_Conn_DHCP_WiFi[] = "Eth_Conn_DHCP_WiFi";
inline constexpr char Eth_Conn_Enable_DNS[] = "Eth_Conn_Enable_DNS";
inline constexpr char Eth_Conn_Primary_DNS[] = "Eth_Conn_Primary_DNS";
inline constexpr char Eth_Conn_Secondary_DNS[] = "Eth_Conn_Secondary_DNS";
inline constexpr char LoRa_RF_Band[] = "LoRa_RF_Band";
inline constexpr char LoRa_Network_Type[] = "LoRa_Network_Type";
inline constexpr char LoRa_Adaptive_DataRate[] = "LoRa_Adaptive_DataRate";
inline constexpr char LoRa_DataRate[] = "LoRa_DataRate";
inline constexpr char LoRa_Transmission_Type[] = "LoRa_Transmission_Type";
inline constexpr char LoRa_Payload_Size[] = "LoRa_Payload_Size";
inline constexpr char LoRa_Activation_Method[] = "LoRa_Activation_Method";
inline constexpr char LoRa_Device_Address[] = "LoRa_Device_Address";
inline constexpr char LoRa_JoinEUI[] = "LoRa_JoinEUI";
inline constexpr char LoRa_Network_Session_Key[] = "LoRa_Network_Session_Key";
inline constexpr char LoRa_Application_Session_Key[] = "LoRa_Application_Session_Key";
inline constexpr char LoRa_Application_Key[] = "LoRa_Application_Key";
inline constexpr char LoRa_FPort[] = "LoRa_FPort";
inline constexpr char LoRa_Frequency_SubBand[] = "LoRa_Frequency_SubBand";
inline constexpr char LoRa_LNCHECK[] = "LoRa_LNCHECK";
inline constexpr char Ethernet_IP[] = "Ethernet_IP";
inline constexpr char Ethernet_SM[] = "Ethernet_SM";
inline constexpr char Ethernet_GAT[] = "Ethernet_GAT";
inline constexpr char Ethernet_EN_GAT[] = "Ethernet_EN_GAT";
inline constexpr char NTP_Server_URL[] = "NTP_Server_URL";
inline constexpr char NTP_Poll_Time[] = "NTP_Poll_Time";
inline constexpr char MQTT_Server_URL[] = "MQTT_Server_URL";
inline constexpr char MQTT_Server_Port[] = "MQTT_Server_Port";
inline constexpr char MQTT_Client_ID[] = "MQTT_Client_ID";
inline constexpr char MQTT_Keep_Alive[] = "MQTT_Keep_Alive";
inline constexpr char MQTT_Clean_Session[] = "MQTT_Clean_Session";
inline constexpr char MQTT_WillFlag[] = "MQTT_WillFlag";
inline constexpr char MQTT_Will_Topic_Name[] = "MQTT_Will_Topic_Name";
inline constexpr char MQTT_Will_Message[] = "MQTT_Will_Message";
inline constexpr char MQTT_Will_Retained[] = "MQTT_Will_Retained";
inline constexpr char MQTT_Will_QoS[] = "MQTT_Will_QoS";
inline constexpr char MQTT_Username[] = "MQTT_Username";
inline constexpr char MQTT_Password[] = "MQTT_Password";
inline constexpr char MQTT_ASync_Send_Time[] = "MQTT_ASync_Send_Time";
inline constexpr char TLS_Enable[] = "TLS_Enable";
inline constexpr char TLS_En_Server_Auth[] = "TLS_En_Server_Auth";
inline constexpr char TLS_Server_Auth_Certificate[] = "TLS_Server_Auth_Certificate";
inline constexpr char TLS_En_Client_Auth[] = "TLS_En_Client_Auth";
inline constexpr char TLS_Client_Auth_Certificate[] = "TLS_Client_Auth_Certificate";
inline constexpr char TLS_Client_Auth_Key[] = "TLS_Client_Auth_Key";
inline constexpr char TLS_Client_Auth_Key_Password[] = "TLS_Client_Auth_Key_Password";
// Publish on connection: stored after the 62 elements of the original file,
// which readers that know only those pass over. The device image leaves them out.
inline constexpr char MQTT_Publish_Connection[] = "MQTT_Publish_Connection";
inline constexpr char MQTT_Connection_Topic_Name[] = "MQTT_Connection_Topic_Name";
inline constexpr char MQTT_Connection_Message[] = "MQTT_Connection_Message";
inline constexpr char MQTT_Connection_Retained[] = "MQTT_Connection_Retained";
// Read by the device image compile only; the window never writes it.
inline constexpr char LoRa_Transmit_Interval[] = "LoRa_Transmit_Interval";
}  // namespace pargen

// Fixed item texts of this model's lists: the same in every language, because
// ParGen.xml stores them.
const std::vector<std::string>& LoRaNetworkTypeItems();       // "Private", "Public"
const std::vector<std::string>& LoRaTransmissionTypeItems();  // "Unconfirmed", "Confirmed"
const std::vector<std::string>& LoRaActivationItems();        // ABP, OTAA
const std::vector<std::string>& LoRaFPortItems();             // "Fixed", "Variable"
const std::vector<std::string>& LoRaSubBandItems();           // "1" .. "8"
const std::vector<std::string>& MqttQoSItems();               // "0", "1", "2"

// Whether a LoRa_FPort text selects the variable port, as the rule editor and
// the compile read it: trimmed, in any letter case.
bool LoRaFPortVariable(const std::string& text);

// Text of item `index`, or empty when nothing (or nothing valid) is selected.
std::string ItemText(const std::vector<std::string>& items, int index);
// Index of the item equal to `text` ignoring letter case, or -1.
int FindItem(const std::vector<std::string>& items, const std::string& text);

// What the window's controls hold. Lists hold the selected index (-1: none);
// the data rate indexes the band's own list.
struct GeneralParameters {
  // 1. Ethernet connection
  std::string EthConn_Device_Name;
  bool EthConn_En_DHCP_Cable = false;
  bool EthConn_En_DHCP_WiFi = false;
  bool EthConn_Enable_DNS = false;
  Octets EthConn_Pri_DNS{"8", "8", "8", "8"};
  Octets EthConn_Sec_DNS{"8", "8", "4", "4"};
  // 2. LoRaWAN
  int LoRa_RF_Band = 0;
  int LoRa_FrequencySubBand = 0;
  int LoRa_Network_Type = 0;
  bool LoRa_Adaptive_DataRate = false;
  int LoRa_DataRate = 6;
  int LoRa_Transmission_Type = 0;
  std::string LoRa_Payload_Size = "230";
  std::string LoRa_JoinEUI;
  int LoRa_Activation_Method = 0;
  std::string LoRa_Device_Address;
  std::string LoRa_Network_Session_Key;
  std::string LoRa_Application_Session_Key;
  std::string LoRa_Application_Key;
  int LoRa_FPort = 0;
  std::string LoRa_LNCHECK = "5";
  // 3. MQTT
  std::string MQTT_Server;
  std::string MQTT_Server_Port = "1883";
  std::string MQTT_Client_ID;
  std::string MQTT_Keep_Alive;
  bool MQTT_Clean_Session = false;
  bool MQTT_WillFlag = false;
  std::string MQTT_Will_TopicName;
  std::string MQTT_Will_Message;
  bool MQTT_Will_Retained = false;
  int MQTT_Will_QoS = 0;
  bool MQTT_PublishTopicConnection = false;
  std::string MQTT_Connection_TopicName;
  std::string MQTT_Connection_Message;
  bool MQTT_Connection_Retained = false;
  std::string MQTT_Username;
  std::string MQTT_Password;
  std::string MQTT_ASync_Send_Time;
  // 4. Ethernet (the device's own addresses)
  Octets Ethernet_IP{"192", "168", "0", "10"};
  Octets Ethernet_SM{"255", "255", "255", "0"};
  bool Ethernet_En_GAT = false;
  Octets Ethernet_GAT{"192", "168", "0", "1"};
  std::string Ethernet_TCP_Port;  // not stored
  std::string Ethernet_UDP_Port;  // not stored
  // 5. TLS
  bool TLS_Enable = false;
  bool TLS_En_Server_Auth = false;
  std::string TLS_Server_Cert;
  bool TLS_En_Client_Auth = false;
  std::string TLS_Client_Cert;
  std::string TLS_Client_Cert_Key;
  std::string TLS_Client_Cert_Key_Pass;
  // 6. NTP
  std::string NTP_Server_URL;
  std::string NTP_Poll_Time;

  std::string BandText() const;
  std::vector<std::string> DataRateItems() const;  // the list of the shown band
  std::string DataRateText() const;
  int MaxPayload() const;  // 0 when band and data rate are not a pair of the table

  // A new band rebuilds the data-rate list (item 0 selected) and the payload.
  void SelectBand(int index);
  void SelectDataRate(int index);
  // Writes the maximum for the band and data rate into the payload field.
  void SetMaxPayloadSize();
};

// Puts every stored value back to what a missing ParGen.xml gives (data rate 6
// of AS923, payload 230). The values the file does not hold are kept.
void ResetGeneralParameters(GeneralParameters& p);

enum class ParGenLoadResult { NoFile, Loaded, Unreadable };

// The one reading of ParGen.xml: the text of every element under the root as
// stored (blanks kept, the first of duplicated elements), or that it is
// missing. The window, the rule checks and the device image compile all take
// their values from here, each with its own defaults.
class TParGen_Values {
 public:
  static TParGen_Values Of(plat::XmlNode root);
  // The stored text, or nullptr when the element is missing.
  const std::string* Find(std::string_view name) const;
  std::string Text(std::string_view name, const std::string& def = "") const;
  // A decimal integer (leading blanks and a sign allowed, 32 bits); `def` when
  // the element is missing or holds anything else.
  int32_t Integer(std::string_view name, int32_t def) const;
  // On only for the exact text "1".
  bool Flag(std::string_view name) const;

 private:
  // By name; of elements with the same name the first counts.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> values_;
};

// Loads the file: NoFile (no values), Loaded, or Unreadable with the parser's
// (or the system's) message, "<file name>: ..." for a parse error.
ParGenLoadResult Read_ParGen_File(const std::filesystem::path& path, TParGen_Values& out, std::string& error);

// The window's reading over `p`, each element on its own: a missing or
// unreadable element leaves its value as it is, except the data rate, which
// falls back to item 0 of the band read. The payload is recomputed at the end.
void ReadParGen(const TParGen_Values& v, GeneralParameters& p);

// Replaces the document with root Par_Gen, the version comment and the 66
// elements (the original 62, then the four of publish on connection).
void WriteParGen(const GeneralParameters& p, plat::XmlDocument& doc);

// Element names in write order (66).
const std::vector<std::string>& ParGenElementNames();

// A whole show's read: reset to the defaults, then read the file when it exists.
// Unreadable: `error` holds the message and `p` keeps the defaults.
ParGenLoadResult LoadParGen(const std::filesystem::path& path, GeneralParameters& p, std::string& error);

// Writes the file whole through an atomic save; the old file stays on failure.
bool SaveParGen(const std::filesystem::path& path, plat::XmlDocument& doc,
                const GeneralParameters& p, std::string& error);

// What the LoRaWAN rule checks read of ParGen.xml: the stored payload size (0
// when the element is missing or holds no integer) and the port mode (fixed
// unless LoRa_FPort reads "Variable").
struct TLoRaParGen {
  int MaxPayloadSize = 0;
  bool FPortFixed = true;
};
TLoRaParGen ReadLoRaParGen(const TParGen_Values& v);
// The same from the file; a missing or unreadable file gives the defaults.
ParGenLoadResult LoadLoRaParGen(const std::filesystem::path& path, TLoRaParGen& out, std::string& error);
