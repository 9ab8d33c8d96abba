#include "app/general_parameters_check.h"

#include <functional>

#include "platform/core/text.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ids = txt::par_gen;

namespace {

// The text's "%d" replaced by the number; a language file's text is never used
// as a format string.
std::string TextWithNumber(int index, int number) {
  std::string t = Lang_Text(index);
  size_t at = t.find("%d");
  if (at != std::string::npos) t.replace(at, 2, std::to_string(number));
  return t;
}

// A decimal integer of digits only; anything else (blanks, a sign, "$" or "0x"
// hexadecimal) is -1.
int Number(const std::string& s) {
  int v = -1;
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || !TryDecimalStrToInt(s, v))
    return -1;
  return v;
}
bool InRange(const std::string& s, int lo, int hi) {
  int v = Number(s);
  return v >= lo && v <= hi;
}
bool NotEmpty(const std::string& s) { return !Trim(s).empty(); }
// Hexadecimal digits only, at most `digits` of them; the compile pads with zeros.
bool HexField(const std::string& s, size_t digits) {
  return s.size() <= digits && s.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
}

// At most 31 characters, none above U+00FF (in UTF-8: ASCII, or a lead byte
// C2 or C3 with its one continuation byte).
bool DeviceNameFits(const std::string& name) {
  size_t chars = 0;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80) continue;
    if ((c >= 0x80 && c != 0xC2 && c != 0xC3) || ++chars > 31) return false;
  }
  return true;
}

}  // namespace

int CheckGeneralParameters(const GeneralParameters& p, std::string& message) {
  struct Check {
    std::function<bool()> pass;
    std::function<std::string()> text;
  };
  std::vector<Check> checks;
  auto simple = [](int index) { return [index] { return Lang_Text(index); }; };
  for (size_t i = 0; i < 4; ++i)
    checks.push_back({[&p, i] { return !p.EthConn_Enable_DNS || InRange(p.EthConn_Pri_DNS[i], 0, 255); },
                      simple(ids::Msg_EthConn_Pri_DNS + int(i))});
  for (size_t i = 0; i < 4; ++i)
    checks.push_back({[&p, i] { return !p.EthConn_Enable_DNS || InRange(p.EthConn_Sec_DNS[i], 0, 255); },
                      simple(ids::Msg_EthConn_Sec_DNS + int(i))});
  checks.push_back({[&p] { return NotEmpty(p.BandText()); }, simple(ids::Msg_LoRa_Band)});
  checks.push_back({[&p] { return NotEmpty(ItemText(LoRaNetworkTypeItems(), p.LoRa_Network_Type)); },
                    simple(ids::Msg_LoRa_Network_Type)});
  checks.push_back({[&p] { return NotEmpty(p.DataRateText()); }, simple(ids::Msg_LoRa_Data_Rate)});
  checks.push_back(
      {[&p] { return NotEmpty(ItemText(LoRaTransmissionTypeItems(), p.LoRa_Transmission_Type)); },
       simple(ids::Msg_LoRa_Transmission_Type)});
  checks.push_back({[&p] { return InRange(p.LoRa_Payload_Size, 1, p.MaxPayload()); },
                    [&p] { return TextWithNumber(ids::Msg_LoRa_Payload_Size, p.MaxPayload()); }});
  checks.push_back({[&p] { return NotEmpty(ItemText(LoRaActivationItems(), p.LoRa_Activation_Method)); },
                    simple(ids::Msg_LoRa_Activation)});
  checks.push_back({[&p] { return InRange(p.LoRa_LNCHECK, 5, 60); }, simple(ids::Msg_LoRa_LNCHECK)});
  for (size_t i = 0; i < 4; ++i)
    checks.push_back(
        {[&p, i] { return InRange(p.Ethernet_IP[i], 0, 255); }, simple(ids::Msg_Ethernet_IP + int(i))});
  for (size_t i = 0; i < 4; ++i)
    checks.push_back(
        {[&p, i] { return InRange(p.Ethernet_SM[i], 0, 255); }, simple(ids::Msg_Ethernet_SM + int(i))});
  for (size_t i = 0; i < 4; ++i)
    checks.push_back({[&p, i] { return !p.Ethernet_En_GAT || InRange(p.Ethernet_GAT[i], 0, 255); },
                      simple(ids::Msg_Ethernet_GAT + int(i))});
  checks.push_back({[&p] { return InRange(p.NTP_Poll_Time, 0, 10000000); }, simple(ids::Msg_NTP_Poll_Time)});
  // The device image holds the port and the keep-alive in 16 bits and the send
  // time as a 32-bit signed number: a larger value would arrive wrapped, a
  // text that is no number as another value. Empty takes the image's default.
  auto fits = [](const std::string& s, int hi) { return Trim(s).empty() || InRange(s, 0, hi); };
  checks.push_back(
      {[&p, fits] { return fits(p.MQTT_Server_Port, 65535); }, simple(ids::Msg_MQTT_Server_Port)});
  checks.push_back({[&p, fits] { return fits(p.MQTT_Keep_Alive, 65535); }, simple(ids::Msg_MQTT_Keep_Alive)});
  checks.push_back(
      {[&p, fits] { return fits(p.MQTT_ASync_Send_Time, 2147483647); }, simple(ids::Msg_MQTT_Send_Time)});
  // A blank or another character would reach the device as a zero byte.
  struct HexCheck {
    const std::string GeneralParameters::*field;
    size_t digits;
    int text;
  };
  for (const HexCheck& h : {HexCheck{&GeneralParameters::LoRa_JoinEUI, 16, ids::Msg_LoRa_JoinEUI_Hex},
                            HexCheck{&GeneralParameters::LoRa_Device_Address, 8, ids::Msg_LoRa_Device_Address_Hex},
                            HexCheck{&GeneralParameters::LoRa_Network_Session_Key, 32,
                                     ids::Msg_LoRa_Network_Session_Key_Hex},
                            HexCheck{&GeneralParameters::LoRa_Application_Session_Key, 32,
                                     ids::Msg_LoRa_Application_Session_Key_Hex},
                            HexCheck{&GeneralParameters::LoRa_Application_Key, 32, ids::Msg_LoRa_Application_Key_Hex}})
    checks.push_back({[&p, h] { return HexField(p.*h.field, h.digits); }, simple(h.text)});
  // A stored QoS the list does not hold shows no selection, but the image
  // would take its number; the device knows 0 to 2, and reads it only with
  // the will flag on.
  checks.push_back({[&p] { return !p.MQTT_WillFlag || !ItemText(MqttQoSItems(), p.MQTT_Will_QoS).empty(); },
                    simple(ids::Msg_MQTT_Will_QoS)});

  // The text fields of one line; the TLS certificates and key hold several.
  struct LineCheck {
    const std::string GeneralParameters::*field;
    int label;
  };
  for (const LineCheck& l : {LineCheck{&GeneralParameters::EthConn_Device_Name, ids::L_EthConn_Device_Name},
                             LineCheck{&GeneralParameters::MQTT_Server, ids::L_MQTT_Server},
                             LineCheck{&GeneralParameters::MQTT_Client_ID, ids::L_MQTT_Client_ID},
                             LineCheck{&GeneralParameters::MQTT_Will_TopicName, ids::L_MQTT_Will_TopicName},
                             LineCheck{&GeneralParameters::MQTT_Will_Message, ids::L_MQTT_Will_Message},
                             LineCheck{&GeneralParameters::MQTT_Connection_TopicName, ids::L_MQTT_Connection_TopicName},
                             LineCheck{&GeneralParameters::MQTT_Connection_Message, ids::L_MQTT_Connection_Message},
                             LineCheck{&GeneralParameters::MQTT_Username, ids::L_MQTT_Username},
                             LineCheck{&GeneralParameters::MQTT_Password, ids::L_MQTT_Password},
                             LineCheck{&GeneralParameters::TLS_Client_Cert_Key_Pass, ids::L_TLS_Client_Cert_Key_Pass},
                             LineCheck{&GeneralParameters::NTP_Server_URL, ids::L_NTP_Server_URL}})
    checks.push_back({[&p, l] { return !HoldsControlChar(p.*l.field); },
                      [l] { return Lang_Text_Strings(ids::Msg_Control_Char, {Lang_Text(l.label)}); }});
  // The device image holds the name as one byte per character in 32 bytes
  // ending in a zero: a longer name or a character above U+00FF would reach
  // the device cut or changed.
  checks.push_back({[&p] { return DeviceNameFits(p.EthConn_Device_Name); }, simple(ids::Msg_EthConn_Device_Name)});

  for (size_t i = 0; i < checks.size(); ++i)
    if (!checks[i].pass()) {
      message = checks[i].text();
      return int(i) + 1;
    }
  message.clear();
  return 0;
}
