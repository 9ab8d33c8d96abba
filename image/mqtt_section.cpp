// MQTT section: from byte 8192 of bank2.bin on, at device address 0x82000.
// One pass assigns every offset, a second writes in the same order, so each
// text lands where the fixed part and the tables point.
#include "image/image_messages.h"
#include "image/image_steps.h"
#include "image/image_text.h"
#include "platform/core/text.h"
#include "project/rule_files.h"

namespace image {

namespace {

// Each row must carry the attributes of `columns`.
bool present(const TRow_Reader& at, const TRule_Section& schema, size_t row, std::initializer_list<int> columns,
             std::string& error) {
  // Fails on the first listed column the row lacks; the message gives the section, the row as
  // schema.Shown_Row maps the 1-based index, and the attribute name.
  for (int c : columns)
    if (!at[c]) {
      error = Lang_Text(kMsg_Missing_Attribute) + schema.name + " row " + std::to_string(schema.Shown_Row(int(row) + 1)) + ", " +
              schema.Attr(c);
      return false;
    }
  return true;
}

bool requiredQoS(const char* qos, const char* section, size_t i, int32_t& v, std::string& error) {
  // Both callers check the QoS attribute with present first, so qos is never null here; the row in
  // the message is i + 1 as counted.
  if (Try_Int_Text(qos, v)) return true;
  error = Lang_Text(kMsg_QoS_Not_Integer) + section + " row " + std::to_string(i + 1);
  return false;
}

int32_t intOr(const char* s, int32_t def) { return s ? Int_Text(s, def) : def; }

bool isY(const char* s) { return s && (s[0] == 'Y' || s[0] == 'y') && s[1] == 0; }

// The text without the blanks (and control characters) around it.
std::string_view trimmed(const char* s) {
  // s must not be null; every byte up to 0x20 counts as blank.
  std::string_view v(s);
  while (!v.empty() && static_cast<unsigned char>(v.front()) <= ' ') v.remove_prefix(1);
  while (!v.empty() && static_cast<unsigned char>(v.back()) <= ' ') v.remove_suffix(1);
  return v;
}

uint32_t dataType(const char* s) {
  // A missing column or an unknown name gives 0, the same as STRING. Texts longer than 6
  // characters after trimming are refused before upper-casing, BASE64 being the longest name; "
  // float " gives 2.
  if (!s) return 0;
  const std::string_view v = trimmed(s);
  if (v.size() > 6) return 0;
  return Get_MQTT_Data_Type(UpperCase(v));
}

// Texts as the device gets them: the text the table shows, byte for byte (the
// check refuses line breaks where a value holds one line, and a file read as
// UTF-8 is valid UTF-8 already; a damaged byte still becomes U+FFFD).
std::string deviceText(const char* s) { return Valid_Utf8(s); }

// A publish template is laid out on several lines for reading only: the device
// publishes it as one line (a subscribe template keeps its line breaks).
std::string publishTemplate(const char* s) {
  std::string out = deviceText(s);
  // Removes CR and LF only, so indentation stays: "{\n  $VALUE$\n}" becomes "{  $VALUE$}".
  std::erase_if(out, [](char c) { return c == '\n' || c == '\r'; });
  return out;
}

// The running offset of the pool.
struct Placer {
  // The pool starts right behind the fixed part; c counts in 64 bits so adding text sizes does not
  // wrap, while at() hands out 32-bit offsets.
  uint64_t c = kMQTT_Fixed_Size;
  uint32_t at() const { return uint32_t(c); }
  // A single address that is never 0: empty texts point at the shared zero byte.
  uint32_t single(const std::string& s) {
    if (s.empty()) return kMQTT_Empty_Text;
    // A text takes its bytes plus one terminator: "abc" at offset X returns X and moves c to X +
    // 4.
    const uint32_t off = at();
    c += s.size() + 1;
    return off;
  }
  // A str12 text: empty ones have no address and no length.
  void str12(TMQTTString& s) {
    // Len counts bytes without the terminator.
    s.Len = int32_t(s.CString.size());
    if (s.CString.empty()) {
      s.Address = 0;
      return;
    }
    s.Address = at();
    c += s.CString.size() + 1;
  }
};

// Only sizes the reserve calls; the readers count rows themselves.
size_t countRows(const pugi::xml_node& section) {
  size_t n = 0;
  for (pugi::xml_node r = section.first_child(); r; r = r.next_sibling())
    if (r.type() == pugi::node_element) ++n;
  return n;
}

bool readPublish(const pugi::xml_node& section, TMQTT& m, std::string& error) {
  const TRule_Section& schema = MQTT_Topic_File().first;
  m.Publish_Data.reserve(countRows(section));
  size_t i = 0;
  TRow_Reader at(schema);
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    at.Read(row);
    // Every element row becomes a record, none is filtered out; i counts rows for the messages.
    if (!present(at, schema, i, {mpTopic, mpRetained, mpQoS, mpMnemonic}, error)) return false;
    TMQTT_Publish_Data& p = m.Publish_Data.emplace_back();
    p.Publish_Topic.CString = deviceText(at[mpTopic]);
    p.Retained = isY(at[mpRetained]) ? 1 : 0;
    if (!requiredQoS(at[mpQoS], schema.name, i, p.QoS, error)) return false;
    p.Description = deviceText(at[mpMnemonic]);
    // Option bits: 1 on change, 4 on timer; bit 2 is never set here.
    if (isY(at[mpOnChange])) p.Options |= 1;
    if (isY(at[mpOnTimer])) p.Options |= 4;
    // The timer is read only when the on-timer bit is set and the time attribute exists; a
    // non-numeric time gives 0.
    if ((p.Options & 4) && at[mpTime]) p.Timer = uint32_t(Int_Text(trimmed(at[mpTime]), 0));
    p.Type_Data = uint16_t(dataType(at[mpDataType]));
    // Defaults: length 4, position 0, output template $VALUE$.
    p.Length = uint16_t(intOr(at[mpDimension], 4));
    p.Position = uint32_t(intOr(at[mpPosition], 0));
    p.Output_Template = at[mpTemplate] ? publishTemplate(at[mpTemplate]) : "$VALUE$";
    ++i;
  }
  // The count is set only once all rows are read; a failing row returns with the rows before it
  // still in Publish_Data.
  m.Publish_Topic_Count = int32_t(m.Publish_Data.size());
  return true;
}

bool readSubscribe(const pugi::xml_node& section, TMQTT& m, std::string& error) {
  const TRule_Section& schema = MQTT_Topic_File().second;
  const size_t n = countRows(section);
  m.Topic_Filters.reserve(n);
  m.Topic_Filter_QoS.reserve(n);
  m.Subscribe_Data.reserve(n);
  size_t i = 0;
  TRow_Reader at(schema);
  for (pugi::xml_node row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    at.Read(row);
    int32_t qos = 0;
    if (!present(at, schema, i, {msTopic, msQoS}, error) || !requiredQoS(at[msQoS], schema.name, i, qos, error))
      return false;
    // Topic_Filters, Topic_Filter_QoS and Subscribe_Data grow together, so index i in each belongs
    // to the same row.
    m.Topic_Filters.emplace_back().CString = deviceText(at[msTopic]);
    m.Topic_Filter_QoS.push_back(qos);
    TMQTT_Subscribe_Data& s = m.Subscribe_Data.emplace_back();
    s.Type_SubData = dataType(at[msDataType]);
    s.Length = uint32_t(intOr(at[msDimension], 4));
    s.Position = uint32_t(intOr(at[msPosition], 0));
    // No template gives $VALUE$; line breaks are kept, unlike the publish template.
    s.Input_Template = at[msTemplate] ? deviceText(at[msTemplate]) : "$VALUE$";
    ++i;
  }
  m.Topic_Filter_Count = int32_t(m.Topic_Filters.size());
  return true;
}

// Reserves room in exactly the order Store_MQTT_Config writes: fixed-part texts, filter records
// and texts, the QoS array, subscribe records and templates, then publish records and their texts.
// Changing one order without the other points the stored addresses at the wrong bytes.
void assignOffsets(TMQTT& m) {
  Placer p;
  m.Server_Address_Add = p.single(m.Server_Address);
  TMQTTPacket_ConnectData& cd = m.Connect_Data;
  p.str12(cd.ClientID);
  p.str12(cd.Will.TopicName);
  p.str12(cd.Will.WillMessage);
  p.str12(cd.Username);
  p.str12(cd.Password);
  // Lengths are byte counts without terminator; an empty text keeps length 0 and points at
  // kMQTT_Empty_Text.
  m.TLS_Server_Cert_Len = uint32_t(m.TLS_Server_Cert.size());
  m.TLS_Server_Cert_Add = p.single(m.TLS_Server_Cert);
  m.TLS_Client_Cert_Len = uint32_t(m.TLS_Client_Cert.size());
  m.TLS_Client_Cert_Add = p.single(m.TLS_Client_Cert);
  m.TLS_Client_Key_Len = uint32_t(m.TLS_Client_Key.size());
  m.TLS_Client_Key_Add = p.single(m.TLS_Client_Key);
  m.TLS_Client_Key_Add_Pass = p.single(m.TLS_Client_Key_Pass);
  m.NTP_Server_Address_Add = p.single(m.NTP_Server_Address);
  // Cleared on each compile, so these three store as empty and take no pool room.
  m.onconnect.topicName = TMQTTString{};
  m.onconnect.conn_message = TMQTTString{};
  m.topic_answer_dali = TMQTTString{};

  const uint64_t n = m.Topic_Filters.size();
  if (n == 0) {
    m.Topic_Filter_Count = 0;
    // With no filters every table offset is 0, and Store_MQTT_Config writes no tables.
    m.Topic_Filters_Add = m.Topic_Filter_QoS_Add = m.Subscribe_Data_Add = 0;
  } else {
    // With n = 2: filter records at A, c = A + 24, then both filter texts; QoS array at B,
    // subscribe records at B + 8, and c moves to B + 8 + 2 × kMQTT_Subscribe_Record_Size before
    // the templates.
    m.Topic_Filters_Add = p.at();
    p.c += 12 * n;
    for (TMQTTString& f : m.Topic_Filters) p.str12(f);
    m.Topic_Filter_QoS_Add = p.at();
    // The QoS array holds 4 bytes per filter, so the subscribe records start 4 × n after it.
    m.Subscribe_Data_Add = uint32_t(p.c + 4 * n);
    p.c += (4 + kMQTT_Subscribe_Record_Size) * n;
    for (TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
      s.Input_Template_Add = p.single(s.Input_Template);
      s.Output_Template_Add = p.single(s.Output_Template);
    }
  }
  const uint64_t k = m.Publish_Data.size();
  if (k == 0) {
    m.Publish_Topic_Count = 0;
    m.Publish_Data_Add = 0;
  } else {
    m.Publish_Data_Add = p.at();
    // The publish records come first as one array; each record's description, topic, input and
    // output template follow in that order.
    p.c += kMQTT_Publish_Record_Size * k;
    for (TMQTT_Publish_Data& d : m.Publish_Data) {
      d.Desc_Add = p.single(d.Description);
      p.str12(d.Publish_Topic);
      d.Input_Template_Add = p.single(d.Input_Template);
      d.Output_Template_Add = p.single(d.Output_Template);
    }
  }
  // Counted from the section start, fixed part included.
  m.Section_Length = p.c;
}

}  // namespace

// Assigning TMQTT{} would free the vectors' buffers, so they are moved aside, cleared (which keeps
// capacity) and moved back; this must run before the readers, which append.
void Init_MQTT_Config(TMQTT& m) {
  // The lists keep their room from one compile to the next.
  std::vector<TMQTTString> filters = std::move(m.Topic_Filters);
  std::vector<int32_t> qos = std::move(m.Topic_Filter_QoS);
  std::vector<TMQTT_Subscribe_Data> subscribe = std::move(m.Subscribe_Data);
  std::vector<TMQTT_Publish_Data> publish = std::move(m.Publish_Data);
  m = TMQTT{};
  filters.clear();
  qos.clear();
  subscribe.clear();
  publish.clear();
  m.Topic_Filters = std::move(filters);
  m.Topic_Filter_QoS = std::move(qos);
  m.Subscribe_Data = std::move(subscribe);
  m.Publish_Data = std::move(publish);
}

uint32_t Get_MQTT_Data_Type(const std::string& text) {
  // Exact upper-case names only, so callers upper-case first; anything else gives 0, as STRING
  // does.
  if (text == "STRING") return 0;
  if (text == "INT") return 1;
  if (text == "FLOAT") return 2;
  if (text == "BASE64") return 3;
  return 0;
}

bool Read_MQTT_Topics(const std::filesystem::path& file, TProject_Xml& xml, TMQTT& m, std::string& error) {
  switch (Load_Project_File(file, xml, error)) {
    // Without the file the lists stay empty but offsets are still assigned, so the broker, TLS and
    // NTP texts that Read_ParGen filled get their room.
    case TProject_Load::NoFile: break;
    case TProject_Load::Unreadable: return false;
    case TProject_Load::Loaded: {
      const TRule_File& schema = MQTT_Topic_File();
      pugi::xml_node pub, sub;
      // The || chain stops at the first failure; publish rows are read before subscribe rows.
      if (!Required_Section(xml, schema.first.name, kMsg_No_Publish_Section, pub, error) ||
          !Required_Section(xml, schema.second.name, kMsg_No_Subscribe_Section, sub, error) ||
          !readPublish(pub, m, error) || !readSubscribe(sub, m, error))
        return false;
      break;
    }
  }
  assignOffsets(m);
  // Checked only after assignOffsets, the one place that knows the total; the message appends the
  // byte count.
  if (m.Section_Length <= kMQTT_Section_Limit) return true;
  error = Lang_Text(kMsg_MQTT_Too_Large) + std::to_string(m.Section_Length);
  return false;
}

// Every pool offset is stored as base + offset, while counts, lengths and flags go in unchanged; a
// list offset of 0 thus stores base itself.
uint32_t Store_MQTT_Config(const TMQTT& m, uint32_t base, uint32_t pos, TBank_Buffer& buf) {
  const TMQTTPacket_ConnectData& cd = m.Connect_Data;
  // The bytes written before the pool must total kMQTT_Fixed_Size, where Placer starts, or every
  // stored address is off.
  pos = Store_U32(m.Mode, pos, buf);
  pos = Store_U32(m.Time_Poll, pos, buf);
  pos = Store_U32(base + m.Server_Address_Add, pos, buf);
  pos = Store_U16(m.Server_Port, pos, buf);
  pos = Store_Bytes(reinterpret_cast<const uint8_t*>(cd.Struct_ID.data()), 4, pos, buf);
  pos = Store_U32(uint32_t(cd.Struct_Version), pos, buf);
  pos = Store_U8(cd.MQTTVersion, pos, buf);
  pos = Store_MQTT_String(cd.ClientID, base, pos, buf);
  pos = Store_U16(cd.KeepAliveInterval, pos, buf);
  pos = Store_U8(cd.CleanSession, pos, buf);
  pos = Store_U8(cd.WillFlag, pos, buf);
  pos = Store_Bytes(reinterpret_cast<const uint8_t*>(cd.Will.Struct_ID.data()), 4, pos, buf);
  pos = Store_U32(uint32_t(cd.Will.Struct_Version), pos, buf);
  pos = Store_MQTT_String(cd.Will.TopicName, base, pos, buf);
  pos = Store_MQTT_String(cd.Will.WillMessage, base, pos, buf);
  pos = Store_U8(cd.Will.Retained, pos, buf);
  pos = Store_U8(cd.Will.QoS, pos, buf);
  pos = Store_MQTT_String(cd.Username, base, pos, buf);
  pos = Store_MQTT_String(cd.Password, base, pos, buf);
  pos = Store_U32(uint32_t(m.Topic_Filter_Count), pos, buf);
  pos = Store_U32(base + m.Topic_Filters_Add, pos, buf);
  pos = Store_U32(base + m.Topic_Filter_QoS_Add, pos, buf);
  pos = Store_U32(base + m.Subscribe_Data_Add, pos, buf);
  pos = Store_U32(uint32_t(m.Publish_Topic_Count), pos, buf);
  pos = Store_U32(base + m.Publish_Data_Add, pos, buf);
  pos = Store_U32(m.TLS_Flag, pos, buf);
  pos = Store_U32(m.TLS_Server_Authentication, pos, buf);
  pos = Store_U32(base + m.TLS_Server_Cert_Add, pos, buf);
  pos = Store_U32(m.TLS_Server_Cert_Len, pos, buf);
  pos = Store_U32(m.TLS_Client_Authentication, pos, buf);
  pos = Store_U32(base + m.TLS_Client_Cert_Add, pos, buf);
  pos = Store_U32(m.TLS_Client_Cert_Len, pos, buf);
  pos = Store_U32(base + m.TLS_Client_Key_Add, pos, buf);
  pos = Store_U32(m.TLS_Client_Key_Len, pos, buf);
  pos = Store_U32(m.TLS_Client_Key_Password, pos, buf);
  pos = Store_U32(base + m.TLS_Client_Key_Add_Pass, pos, buf);
  pos = Store_U32(base + m.NTP_Server_Address_Add, pos, buf);
  pos = Store_U32(m.NTP_Server_Poll, pos, buf);
  pos = Store_U8(m.onconnectFlag, pos, buf);
  pos = Store_MQTT_String(m.onconnect.topicName, base, pos, buf);
  pos = Store_MQTT_String(m.onconnect.conn_message, base, pos, buf);
  pos = Store_U8(m.onconnect.reteined, pos, buf);
  pos = Store_U8(m.onconnect.qos, pos, buf);
  pos = Store_MQTT_String(m.topic_answer_dali, base, pos, buf);
  pos = Store_U8(0, pos, buf);

  // Pool texts in the order assignOffsets reserved them.
  pos = Store_UTF8_String(m.Server_Address, pos, buf);
  pos = Store_UTF8_String(cd.ClientID.CString, pos, buf);
  pos = Store_UTF8_String(cd.Will.TopicName.CString, pos, buf);
  pos = Store_UTF8_String(cd.Will.WillMessage.CString, pos, buf);
  pos = Store_UTF8_String(cd.Username.CString, pos, buf);
  pos = Store_UTF8_String(cd.Password.CString, pos, buf);
  pos = Store_UTF8_String(m.TLS_Server_Cert, pos, buf);
  pos = Store_UTF8_String(m.TLS_Client_Cert, pos, buf);
  pos = Store_UTF8_String(m.TLS_Client_Key, pos, buf);
  pos = Store_UTF8_String(m.TLS_Client_Key_Pass, pos, buf);
  pos = Store_UTF8_String(m.NTP_Server_Address, pos, buf);

  // Written only when there are filters, matching the branch of assignOffsets that reserves
  // nothing for n = 0.
  if (!m.Topic_Filters.empty()) {
    for (const TMQTTString& f : m.Topic_Filters) pos = Store_MQTT_String(f, base, pos, buf);
    for (const TMQTTString& f : m.Topic_Filters) pos = Store_UTF8_String(f.CString, pos, buf);
    // QoS values as 32-bit words, 4 bytes each, as assignOffsets counted.
    for (int32_t q : m.Topic_Filter_QoS) pos = Store_U32(uint32_t(q), pos, buf);
    for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
      pos = Store_U32(s.Position, pos, buf);
      pos = Store_U32(s.Length, pos, buf);
      pos = Store_U32(s.Type_SubData, pos, buf);
      pos = Store_U32(base + s.Input_Template_Add, pos, buf);
      pos = Store_U32(base + s.Output_Template_Add, pos, buf);
      pos = Store_U32(s.IP_Address, pos, buf);
      pos = Store_U16(s.Port, pos, buf);
      pos = Store_U8(s.Proto, pos, buf);
    }
    for (const TMQTT_Subscribe_Data& s : m.Subscribe_Data) {
      pos = Store_UTF8_String(s.Input_Template, pos, buf);
      pos = Store_UTF8_String(s.Output_Template, pos, buf);
    }
  }
  if (!m.Publish_Data.empty()) {
    for (const TMQTT_Publish_Data& d : m.Publish_Data) {
      pos = Store_U32(base + d.Desc_Add, pos, buf);
      pos = Store_MQTT_String(d.Publish_Topic, base, pos, buf);
      pos = Store_U8(d.Retained, pos, buf);
      pos = Store_U32(uint32_t(d.QoS), pos, buf);
      pos = Store_U32(base + d.Input_Template_Add, pos, buf);
      pos = Store_U32(base + d.Output_Template_Add, pos, buf);
      pos = Store_U32(d.Source_IP_Address, pos, buf);
      pos = Store_U32(d.Position, pos, buf);
      pos = Store_U16(d.Length, pos, buf);
      pos = Store_U16(d.Type_Data, pos, buf);
      pos = Store_U32(d.Timer, pos, buf);
      pos = Store_U32(d.Options, pos, buf);
    }
    // Texts follow all records, four per row in the order assignOffsets placed them.
    for (const TMQTT_Publish_Data& d : m.Publish_Data) {
      pos = Store_UTF8_String(d.Description, pos, buf);
      pos = Store_UTF8_String(d.Publish_Topic.CString, pos, buf);
      pos = Store_UTF8_String(d.Input_Template, pos, buf);
      pos = Store_UTF8_String(d.Output_Template, pos, buf);
    }
  }
  // The position after the last byte written.
  return pos;
}

}  // namespace image
