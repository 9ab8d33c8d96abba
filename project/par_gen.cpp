/*
 * Maps GeneralParameters to and from the flat ParGen.xml element list through one ordered table of
 * elements. Each element is a name, a getter that gives the stored text and an optional setter
 * that applies it. Loading resets the parameters, reads the root's child elements into a
 * name-to-text map, runs each setter whose element exists, and finally recomputes the payload size
 * from band and data rate. Saving writes every table entry in the same order. The order matters:
 * the data-rate text is looked up in the list of the band read just before it.
 */
#include "project/par_gen.h"

#include <functional>

#include "project/lorawan_bands.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

// The positions in these lists are the indexes kept in GeneralParameters. The file holds the item
// text, which ItemEl turns back into a position with FindItem.
const std::vector<std::string>& LoRaNetworkTypeItems() {
  static const std::vector<std::string> items = {"Private", "Public"};
  return items;
}
const std::vector<std::string>& LoRaTransmissionTypeItems() {
  static const std::vector<std::string> items = {"Unconfirmed", "Confirmed"};
  return items;
}
const std::vector<std::string>& LoRaActivationItems() {
  static const std::vector<std::string> items = {"Activation by Personalization [ABP]",
                                                 "Over-the-Air Activation [OTAA]"};
  return items;
}
// LoRaFPortVariable compares against index 1, so "Variable" must stay second.
const std::vector<std::string>& LoRaFPortItems() {
  static const std::vector<std::string> items = {"Fixed", "Variable"};
  return items;
}
const std::vector<std::string>& LoRaSubBandItems() {
  static const std::vector<std::string> items = {"1", "2", "3", "4", "5", "6", "7", "8"};
  return items;
}
const std::vector<std::string>& MqttQoSItems() {
  static const std::vector<std::string> items = {"0", "1", "2"};
  return items;
}

// Trims and ignores case, so " variable " counts. Any other text, including an empty one, means
// fixed.
bool LoRaFPortVariable(const std::string& text) { return SameText(Trim(text), LoRaFPortItems()[1]); }

// An out-of-range index, such as the -1 left by a failed FindItem, gives an empty string.
std::string ItemText(const std::vector<std::string>& items, int index) {
  if (index < 0 || size_t(index) >= items.size()) return std::string();
  return items[size_t(index)];
}

// Compares whole texts, without trimming and ignoring case. Returns -1 when nothing matches.
int FindItem(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (SameText(items[i], text)) return int(i);
  return -1;
}

// An out-of-range band index gives an empty name, which makes DataRateItems empty and MaxPayload
// 0.
std::string GeneralParameters::BandText() const { return ItemText(LoRaBands(), LoRa_RF_Band); }

std::vector<std::string> GeneralParameters::DataRateItems() const {
  return LoRaDataRateItems(BandText());
}

// LoRa_DataRate is a position in the current band's list, not the data-rate number.
std::string GeneralParameters::DataRateText() const {
  return ItemText(DataRateItems(), LoRa_DataRate);
}

// Returns 0 unless both texts resolve. For example, EU868 with index 6 gives 222.
int GeneralParameters::MaxPayload() const { return LoRaMaxPayload(BandText(), DataRateText()); }

// The old index would name a different rate in the new band's list. So the first item is taken, or
// -1 when the band has no items, and the payload text is updated at once.
void GeneralParameters::SelectBand(int index) {
  LoRa_RF_Band = index;
  LoRa_DataRate = DataRateItems().empty() ? -1 : 0;
  SetMaxPayloadSize();
}

// The index is not range-checked. One past the list gives an empty rate text and a payload of "0".
void GeneralParameters::SelectDataRate(int index) {
  LoRa_DataRate = index;
  SetMaxPayloadSize();
}

// Overwrites any payload text already held, including one just read from the file.
void GeneralParameters::SetMaxPayloadSize() { LoRa_Payload_Size = IntToStr(MaxPayload()); }

void ResetGeneralParameters(GeneralParameters& p) {
  GeneralParameters d;
  // The values ParGen.xml does not hold live on for the whole run.
  d.Ethernet_TCP_Port = p.Ethernet_TCP_Port;
  d.Ethernet_UDP_Port = p.Ethernet_UDP_Port;
  p = std::move(d);
}

namespace {

using GP = GeneralParameters;

// get always exists and gives the text written. set may be null for an element that is written
// only.
struct Element {
  std::string name;
  std::function<std::string(const GP&)> get;
  // Applies the element's text; not called when the element is missing.
  std::function<void(GP&, const std::string&)> set;
};

std::string Flag(bool b) { return b ? "1" : "0"; }

// Copies the text both ways unchanged; nothing trims it.
Element TextEl(const char* name, std::string GP::*m) {
  return {name, [m](const GP& p) { return p.*m; }, [m](GP& p, const std::string& t) { p.*m = t; }};
}

// Reads and writes position i of an Octets member; every caller here passes 0 to 3.
Element OctetEl(std::string name, Octets GP::*m, size_t i) {
  return {name, [m, i](const GP& p) { return (p.*m)[i]; },
          [m, i](GP& p, const std::string& t) { (p.*m)[i] = t; }};
}

// Most flags are on only for the exact text "1".
Element FlagEl(const char* name, bool GP::*m) {
  // "01", "true" and " 1" all read as off. When written back, the value is "0" or "1".
  return {name, [m](const GP& p) { return Flag(p.*m); },
          [m](GP& p, const std::string& t) { p.*m = (t == "1"); }};
}

// The TLS flags read as decimal integers, as the compile reads them: "01"
// checks; a non-integer counts as missing.
Element IntFlagEl(const char* name, bool GP::*m) {
  return {name, [m](const GP& p) { return Flag(p.*m); },
          [m](GP& p, const std::string& t) {
            int v = 0;
            // A text that is not a decimal integer leaves the member unchanged, which after
            // LoadParGen is the default. "2" reads as off.
            if (TryDecimalStrToInt(t, v)) p.*m = (v == 1);
          }};
}

// Written as the item text at the index. Read back with FindItem, so an unknown text stores -1,
// which is then written as an empty element.
Element ItemEl(const char* name, int GP::*m, const std::vector<std::string>& (*items)()) {
  return {name, [m, items](const GP& p) { return ItemText(items(), p.*m); },
          [m, items](GP& p, const std::string& t) { p.*m = FindItem(items(), t); }};
}

// Built once. Its order is the element order of every written file and the order in which setters
// run on read, so LoRa_RF_Band must stay ahead of LoRa_DataRate.
const std::vector<Element>& Elements() {
  static const std::vector<Element> els = [] {
    std::vector<Element> v;
    v.push_back(TextEl(pargen::Eth_Conn_Device_Name, &GP::EthConn_Device_Name));
    v.push_back(FlagEl(pargen::Eth_Conn_DHCP_Cable, &GP::EthConn_En_DHCP_Cable));
    // Written, never read back: the box is always off after a show.
    v.push_back({pargen::Eth_Conn_DHCP_WiFi, [](const GP& p) { return Flag(p.EthConn_En_DHCP_WiFi); },
                 nullptr});
    v.push_back(FlagEl(pargen::Eth_Conn_Enable_DNS, &GP::EthConn_Enable_DNS));
    // Element names are the prefix followed by 1 to 4, for octets 0 to 3.
    for (size_t i = 0; i < 4; ++i)
      v.push_back(OctetEl(std::string(pargen::Eth_Conn_Primary_DNS) + std::to_string(i + 1), &GP::EthConn_Pri_DNS, i));
    for (size_t i = 0; i < 4; ++i)
      v.push_back(OctetEl(std::string(pargen::Eth_Conn_Secondary_DNS) + std::to_string(i + 1), &GP::EthConn_Sec_DNS, i));
    // Stored as the band name and read back ignoring case. An unknown name gives -1.
    v.push_back({pargen::LoRa_RF_Band, [](const GP& p) { return p.BandText(); },
                 [](GP& p, const std::string& t) { p.LoRa_RF_Band = FindItem(LoRaBands(), t); }});
    v.push_back(ItemEl(pargen::LoRa_Network_Type, &GP::LoRa_Network_Type, LoRaNetworkTypeItems));
    v.push_back(FlagEl(pargen::LoRa_Adaptive_DataRate, &GP::LoRa_Adaptive_DataRate));
    // Stored as the full item text and read back from the list of the band set just before, so the
    // separator's white space must match.
    v.push_back({pargen::LoRa_DataRate, [](const GP& p) { return p.DataRateText(); },
                 [](GP& p, const std::string& t) { p.LoRa_DataRate = FindItem(p.DataRateItems(), t); }});
    v.push_back(ItemEl(pargen::LoRa_Transmission_Type, &GP::LoRa_Transmission_Type, LoRaTransmissionTypeItems));
    // Read like any text, but replaced at the end of ReadParGen by the table value for the band
    // and rate.
    v.push_back(TextEl(pargen::LoRa_Payload_Size, &GP::LoRa_Payload_Size));
    v.push_back(ItemEl(pargen::LoRa_Activation_Method, &GP::LoRa_Activation_Method, LoRaActivationItems));
    v.push_back(TextEl(pargen::LoRa_Device_Address, &GP::LoRa_Device_Address));
    v.push_back(TextEl(pargen::LoRa_JoinEUI, &GP::LoRa_JoinEUI));
    v.push_back(TextEl(pargen::LoRa_Network_Session_Key, &GP::LoRa_Network_Session_Key));
    v.push_back(TextEl(pargen::LoRa_Application_Session_Key, &GP::LoRa_Application_Session_Key));
    v.push_back(TextEl(pargen::LoRa_Application_Key, &GP::LoRa_Application_Key));
    v.push_back(ItemEl(pargen::LoRa_FPort, &GP::LoRa_FPort, LoRaFPortItems));
    v.push_back(ItemEl(pargen::LoRa_Frequency_SubBand, &GP::LoRa_FrequencySubBand, LoRaSubBandItems));
    v.push_back(TextEl(pargen::LoRa_LNCHECK, &GP::LoRa_LNCHECK));
    for (size_t i = 0; i < 4; ++i) v.push_back(OctetEl(std::string(pargen::Ethernet_IP) + std::to_string(i + 1), &GP::Ethernet_IP, i));
    for (size_t i = 0; i < 4; ++i) v.push_back(OctetEl(std::string(pargen::Ethernet_SM) + std::to_string(i + 1), &GP::Ethernet_SM, i));
    for (size_t i = 0; i < 4; ++i)
      v.push_back(OctetEl(std::string(pargen::Ethernet_GAT) + std::to_string(i + 1), &GP::Ethernet_GAT, i));
    v.push_back(FlagEl(pargen::Ethernet_EN_GAT, &GP::Ethernet_En_GAT));
    v.push_back(TextEl(pargen::NTP_Server_URL, &GP::NTP_Server_URL));
    v.push_back(TextEl(pargen::NTP_Poll_Time, &GP::NTP_Poll_Time));
    v.push_back(TextEl(pargen::MQTT_Server_URL, &GP::MQTT_Server));
    v.push_back(TextEl(pargen::MQTT_Server_Port, &GP::MQTT_Server_Port));
    v.push_back(TextEl(pargen::MQTT_Client_ID, &GP::MQTT_Client_ID));
    v.push_back(TextEl(pargen::MQTT_Keep_Alive, &GP::MQTT_Keep_Alive));
    v.push_back(FlagEl(pargen::MQTT_Clean_Session, &GP::MQTT_Clean_Session));
    v.push_back(FlagEl(pargen::MQTT_WillFlag, &GP::MQTT_WillFlag));
    v.push_back(TextEl(pargen::MQTT_Will_Topic_Name, &GP::MQTT_Will_TopicName));
    v.push_back(TextEl(pargen::MQTT_Will_Message, &GP::MQTT_Will_Message));
    v.push_back(FlagEl(pargen::MQTT_Will_Retained, &GP::MQTT_Will_Retained));
    // Stored as the index, a decimal integer as the compile reads it (no
    // integer: 0); an empty selection is written as "-1".
    v.push_back({pargen::MQTT_Will_QoS, [](const GP& p) { return IntToStr(p.MQTT_Will_QoS); },
                 [](GP& p, const std::string& t) {
                   int i = 0;
                   if (!TryDecimalStrToInt(t, i)) i = 0;
                   // "2" gives 2, "3" and "-1" give -1, and "abc" gives 0.
                   p.MQTT_Will_QoS = (i >= 0 && size_t(i) < MqttQoSItems().size()) ? i : -1;
                 }});
    v.push_back(TextEl(pargen::MQTT_Username, &GP::MQTT_Username));
    v.push_back(TextEl(pargen::MQTT_Password, &GP::MQTT_Password));
    v.push_back(TextEl(pargen::MQTT_ASync_Send_Time, &GP::MQTT_ASync_Send_Time));
    v.push_back(IntFlagEl(pargen::TLS_Enable, &GP::TLS_Enable));
    v.push_back(IntFlagEl(pargen::TLS_En_Server_Auth, &GP::TLS_En_Server_Auth));
    v.push_back(TextEl(pargen::TLS_Server_Auth_Certificate, &GP::TLS_Server_Cert));
    v.push_back(IntFlagEl(pargen::TLS_En_Client_Auth, &GP::TLS_En_Client_Auth));
    v.push_back(TextEl(pargen::TLS_Client_Auth_Certificate, &GP::TLS_Client_Cert));
    v.push_back(TextEl(pargen::TLS_Client_Auth_Key, &GP::TLS_Client_Cert_Key));
    v.push_back(TextEl(pargen::TLS_Client_Auth_Key_Password, &GP::TLS_Client_Cert_Key_Pass));
    v.push_back(FlagEl(pargen::MQTT_Publish_Connection, &GP::MQTT_PublishTopicConnection));
    v.push_back(TextEl(pargen::MQTT_Connection_Topic_Name, &GP::MQTT_Connection_TopicName));
    v.push_back(TextEl(pargen::MQTT_Connection_Message, &GP::MQTT_Connection_Message));
    v.push_back(FlagEl(pargen::MQTT_Connection_Retained, &GP::MQTT_Connection_Retained));
    return v;
  }();
  return els;
}

}  // namespace

// Names in table order, built once.
const std::vector<std::string>& ParGenElementNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const Element& e : Elements()) v.push_back(e.name);
    return v;
  }();
  return names;
}

// Keeps only element children, with their text. For duplicate names, try_emplace keeps the first.
TParGen_Values TParGen_Values::Of(plat::XmlNode root) {
  TParGen_Values v;
  for (plat::XmlNode n = root.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) v.values_.try_emplace(n.name(), n.text().get());
  return v;
}

// Null only when the element is absent, which is distinct from an element that is present but
// empty.
const std::string* TParGen_Values::Find(std::string_view name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? nullptr : &it->second;
}

// def is used only when the element is absent; a present but empty element gives an empty string.
std::string TParGen_Values::Text(std::string_view name, const std::string& def) const {
  const std::string* t = Find(name);
  return t ? *t : def;
}

// def when the element is absent or its text is not a decimal integer.
int32_t TParGen_Values::Integer(std::string_view name, int32_t def) const {
  const std::string* t = Find(name);
  int v;
  return t && TryDecimalStrToInt(*t, v) ? int32_t(v) : def;
}

// On only for the exact text "1", as with FlagEl.
bool TParGen_Values::Flag(std::string_view name) const {
  const std::string* t = Find(name);
  return t && *t == "1";
}

// out is emptied first, so every failure leaves an empty map. NoFile returns without setting
// error, and only parse errors get the file name put in front here.
ParGenLoadResult Read_ParGen_File(const std::filesystem::path& path, TParGen_Values& out, std::string& error) {
  out = TParGen_Values{};
  if (!plat::FileExists(path)) return ParGenLoadResult::NoFile;
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes, error, plat::read_limit::ParGen))
    return ParGenLoadResult::Unreadable;
  plat::XmlDocument doc;
  if (!doc.LoadString(bytes, error)) {
    error = path.filename().string() + ": " + error;
    return ParGenLoadResult::Unreadable;
  }
  // Parse again keeping a value made only of blanks: texts are stored untrimmed.
  doc.Doc().load_buffer(bytes.data(), bytes.size(),
                        pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata_single);
  out = TParGen_Values::Of(doc.Root());
  return ParGenLoadResult::Loaded;
}

// The WiFi DHCP flag is forced off because its element has no setter. Every other member keeps its
// current value when its element is missing.
void ReadParGen(const TParGen_Values& v, GeneralParameters& p) {
  p.EthConn_En_DHCP_WiFi = false;
  for (const Element& e : Elements()) {
    // Handled before the setter check below, because the index must be reset for the new band's
    // list even when the element is missing.
    if (e.name == pargen::LoRa_DataRate) {
      // The list was rebuilt for the band read just before; item 0 is the fallback.
      p.LoRa_DataRate = p.DataRateItems().empty() ? -1 : 0;
      if (const std::string* t = v.Find(e.name)) e.set(p, *t);
      // A text not found in the list also falls back to item 0. -1 remains only for a band without
      // items.
      if (p.LoRa_DataRate < 0 && !p.DataRateItems().empty()) p.LoRa_DataRate = 0;
      continue;
    }
    if (!e.set) continue;
    if (const std::string* t = v.Find(e.name)) e.set(p, *t);
  }
  // Replaces whatever payload text the file held.
  p.SetMaxPayloadSize();
}

// Every element is written, with or without a setter, in table order under a new root with the
// version comment.
void WriteParGen(const GeneralParameters& p, plat::XmlDocument& doc) {
  plat::XmlNode root = doc.CreateRoot(pargen::Root);
  doc.AddVersionComment(pargen::Version);
  for (const Element& e : Elements()) plat::AddChild(root, e.name.c_str(), e.get(p));
}

// The reset comes first, so on NoFile or Unreadable p holds the defaults with the two ports kept.
ParGenLoadResult LoadParGen(const std::filesystem::path& path, GeneralParameters& p, std::string& error) {
  ResetGeneralParameters(p);
  TParGen_Values v;
  const ParGenLoadResult r = Read_ParGen_File(path, v, error);
  if (r == ParGenLoadResult::Loaded) ReadParGen(v, p);
  return r;
}

bool SaveParGen(const std::filesystem::path& path, plat::XmlDocument& doc,
                const GeneralParameters& p, std::string& error) {
  // The whole document is built from p before the save, and the save's result is returned.
  WriteParGen(p, doc);
  return doc.SaveFile(path, error);
}

// Takes the stored payload text as written, not the table value. A missing or non-integer text
// gives 0, and a missing FPort counts as fixed.
TLoRaParGen ReadLoRaParGen(const TParGen_Values& v) {
  TLoRaParGen out;
  out.MaxPayloadSize = v.Integer(pargen::LoRa_Payload_Size, 0);
  out.FPortFixed = !LoRaFPortVariable(v.Text(pargen::LoRa_FPort));
  return out;
}

// out is filled even on failure. The empty map then gives payload 0 and FPortFixed true.
ParGenLoadResult LoadLoRaParGen(const std::filesystem::path& path, TLoRaParGen& out, std::string& error) {
  TParGen_Values v;
  const ParGenLoadResult r = Read_ParGen_File(path, v, error);
  out = ReadLoRaParGen(v);
  return r;
}
