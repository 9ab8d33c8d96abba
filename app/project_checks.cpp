/*
 * Validates the project files before they are compiled. It checks the general parameters, the
 * LoRaWAN uplink and downlink rule tables, and the MQTT publish and subscribe topic tables.
 * Check_Link and Check_Topics each take a description of one table (its column indexes and message
 * text ids), so a single routine serves both tables of a file. Every check stops at the first
 * failure and writes one message that names the shown row. Check_Project_Files runs them in order
 * with one XmlDocument and clears the message on success.
 */
#include "app/project_checks.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/address_routines.h"
#include "app/general_parameters_check.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

// Both bounds are inclusive: InRange(s, 0, 2) accepts 0, 1 and 2.
bool InRange(const std::string& s, int lo, int hi) {
  const int v = Rule_Number(s);
  return v >= lo && v <= hi;
}

// The message is built as the row text, the row number, the specific text, then an optional tail
// such as a limit.
std::string RowError(int errorRowText, int row, int text, const std::string& tail = "") {
  return Lang_Text(errorRowText) + std::to_string(row) + Lang_Text(text) + tail;
}

// The columns and message texts of one LoRaWAN table's check; the downlink
// has no timer.
struct TLinkCheck {
  // Column indexes into a row's Values; -1 marks a column the table lacks, so the downlink skips
  // the timer test guarded by onTimer >= 0.
  int start, num, onTimer, time, fport;
  int startText, numText, timeText, fportText, gapText, roomText, noPayloadText, controlText;
  // Indexed by the column number that Rule_Control_Column reports, so the order of each title
  // array must follow the table's columns.
  const int* titles;  // the column titles, column 0 on
};
namespace lr = txt::lora_rules;
constexpr int kUplinkTitles[] = {lr::Up_N,         lr::Up_Enable,    lr::Up_Start_Byte, lr::Up_Num_Byte,
                                 lr::Up_On_Change, lr::Up_On_CMD,    lr::Up_On_Timer,   lr::Up_Time,
                                 lr::Up_FPort,     lr::Up_Mnemonic};
constexpr int kDownlinkTitles[] = {lr::Down_N,       lr::Down_Enable, lr::Down_Start_Byte,
                                   lr::Down_Num_Byte, lr::Down_FPort, lr::Down_Mnemonic};
constexpr TLinkCheck kUplinkCheck{luStartByte,           luNumByte,
                                  luOnTimer,             luTime,
                                  luFPort,               lr::Msg_Up_Start_Byte,
                                  lr::Msg_Up_Num_Byte,   lr::Msg_Up_Time,
                                  lr::Msg_Up_FPort,      lr::Msg_Up_Gap,
                                  lr::Msg_Up_Past_Room,  lr::Msg_Up_No_Payload_Size,
                                  lr::Msg_Up_Control_Char, kUplinkTitles};
constexpr TLinkCheck kDownlinkCheck{ldStartByte,            ldNumByte,
                                    -1,                     -1,
                                    ldFPort,                lr::Msg_Down_Start_Byte,
                                    lr::Msg_Down_Num_Byte,  -1,
                                    lr::Msg_Down_FPort,     lr::Msg_Down_Gap,
                                    lr::Msg_Down_Past_Room, lr::Msg_Down_No_Payload_Size,
                                    lr::Msg_Down_Control_Char, kDownlinkTitles};

// A value of one line that holds a control character: the message naming the
// column by its title, or empty.
std::string ControlCharText(const TRule_Row& row, const TRule_Section& schema, int controlText, const int* titles,
                            int hidden = -1) {
  // A negative column means no value of the row holds a control character; hidden names a column
  // left out of that search.
  const int c = Rule_Control_Column(row, schema, hidden);
  return c < 0 ? std::string() : Lang_Text_Strings(controlText, {Lang_Text(titles[c])});
}

bool Check_Link(const std::vector<TRule_Row>& rows, const TRule_Section& schema, const TLinkCheck& k,
                const TLoRaParGen& par, std::string& message) {
  // The editor's table would show only its room and save the file without the rest.
  if (const int past = Rule_Past_Room_Row(rows, schema, size_t(LoRa_Rule_Room(par.FPortFixed)))) {
    message = RowError(lr::Msg_Error_Row, schema.Shown_Row(past), k.roomText);
    return false;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& v = rows[i].Values;
    // The scan stops at the first empty Start Byte; rows after it are judged only by the gap check
    // below.
    if (Trim(v[size_t(k.start)]).empty()) break;
    // Every rule the file keeps, enabled or not, holds one line per value.
    if (const std::string control =
            ControlCharText(rows[i], schema, k.controlText, k.titles, par.FPortFixed ? k.fport : -1);
        !control.empty()) {
      message = Lang_Text(lr::Msg_Error_Row) + std::to_string(schema.Shown_Row(int(i) + 1)) + control;
      return false;
    }
    // The rules the compile takes.
    if (!Rule_Taken(v[size_t(luEnable)].c_str())) continue;
    int text = -1;
    std::string tail;
    // The tests run in a fixed order, and only the first that fails for a row is reported.
    if (!InRange(v[size_t(k.start)], 0, 1536)) {
      text = k.startText;
    } else if (Rule_Byte_Limit(par.MaxPayloadSize) < 0) {
      // No Number Byte fits: the payload size was never saved, and a range
      // ending below its start would tell the user nothing.
      text = k.noPayloadText;
    } else if (!Rule_Bytes_Fit(v[size_t(k.num)], par.MaxPayloadSize)) {
      text = k.numText;
      // The highest accepted Number Byte is appended so the message states the limit.
      tail = std::to_string(Rule_Byte_Limit(par.MaxPayloadSize));
    } else if (k.onTimer >= 0 && UpperCase(Trim(v[size_t(k.onTimer)])) == "Y" && !InRange(v[size_t(k.time)], 30, 86400)) {
      text = k.timeText;
    } else if (!par.FPortFixed && !InRange(v[size_t(k.fport)], 1, 223)) {
      text = k.fportText;
    }
    if (text >= 0) {
      message = RowError(lr::Msg_Error_Row, schema.Shown_Row(int(i) + 1), text, tail);
      return false;
    }
  }
  // The file would end at the first empty Start Byte and lose what follows.
  if (const int gap = Rule_Gap_Row(rows, schema)) {
    message = RowError(lr::Msg_Error_Row, schema.Shown_Row(gap), k.gapText);
    return false;
  }
  return true;
}

// Data type and dimension; texts: type missing, INT, FLOAT, other types.
int CheckDimension(const std::string& type, const std::string& dim, int firstText) {
  const std::string t = UpperCase(Trim(type));
  if (t.empty()) return firstText;
  const int d = Rule_Number(dim);
  if (t == "INT") return (d == 1 || d == 2 || d == 4 || d == 8) ? 0 : firstText + 1;
  if (t == "FLOAT") return (d == 4 || d == 8) ? 0 : firstText + 2;
  return d >= 1 ? 0 : firstText + 3;
}

// The four parts are discarded; only whether Split_IP_Address accepts the address matters.
bool IsIP(const std::string& s) {
  std::string a, b, c, d;
  return Split_IP_Address(Trim(s), a, b, c, d);
}

// The QoS the device takes: 0, 1 or 2, as the list offers them.
bool IsQoS(const std::string& s) { return InRange(Trim(s), 0, 2); }

namespace mt = txt::mqtt_topics;

// The messages of one topic table's check; -1 where the table has no such column.
struct TTopicCheck {
  // Column indexes, with -1 where the table lacks the column; the used lambda in Check_Topics
  // skips those and any column the schema does not use.
  int dataType, dimension, position, ipAddress, port, inputTemplate, templ, onTimer, time, qos;
  int dimensionText, positionText, ipText, portText, inputTemplateText, templateText, timeText, qosText, gapText,
      roomText, controlText;
  const int* titles;  // the column titles, column 0 on
};
constexpr int kPublishTitles[] = {
    mt::Pub_N,        mt::Pub_Topic,    mt::Pub_Retained,  mt::Pub_QoS,     mt::Pub_Data_Type, mt::Pub_Dimension,
    mt::Pub_Position, mt::Pub_IP_Address, mt::Pub_Input_Template, mt::Pub_Template, mt::Pub_On_Change,
    mt::Pub_On_CMD,   mt::Pub_On_Timer, mt::Pub_Time,      mt::Pub_Channel, mt::Swap,          mt::Swap_Word,
    mt::Pub_Mnemonic};
constexpr int kSubscribeTitles[] = {
    mt::Sub_N,        mt::Sub_Topic,      mt::Sub_Retained, mt::Sub_QoS,      mt::Sub_Data_Type,
    mt::Sub_Dimension, mt::Sub_Position,  mt::Sub_IP_Address, mt::Sub_Port,   mt::Sub_Eth_Type,
    mt::Sub_Input_Template, mt::Sub_Template, mt::Swap,     mt::Swap_Word,    mt::Sub_Mnemonic};
constexpr TTopicCheck kPublishCheck{mpDataType,
                                    mpDimension,
                                    mpPosition,
                                    mpIPAddress,
                                    -1,
                                    mpInputTemplate,
                                    mpTemplate,
                                    mpOnTimer,
                                    mpTime,
                                    mpQoS,
                                    mt::Msg_Pub_Dimension,
                                    mt::Msg_Pub_Position,
                                    mt::Msg_Pub_IP_Address,
                                    -1,
                                    mt::Msg_Pub_Input_Template,
                                    mt::Msg_Pub_Template,
                                    mt::Msg_Pub_Time,
                                    mt::Msg_Pub_QoS,
                                    mt::Msg_Pub_Gap,
                                    mt::Msg_Pub_Past_Room,
                                    mt::Msg_Pub_Control_Char,
                                    kPublishTitles};
constexpr TTopicCheck kSubscribeCheck{msDataType,
                                      msDimension,
                                      msPosition,
                                      msIPAddress,
                                      msPort,
                                      msInputTemplate,
                                      msTemplate,
                                      -1,
                                      -1,
                                      msQoS,
                                      mt::Msg_Sub_Dimension,
                                      mt::Msg_Sub_Position,
                                      mt::Msg_Sub_IP_Address,
                                      mt::Msg_Sub_Port,
                                      mt::Msg_Sub_Input_Template,
                                      mt::Msg_Sub_Template,
                                      -1,
                                      mt::Msg_Sub_QoS,
                                      mt::Msg_Sub_Gap,
                                      mt::Msg_Sub_Past_Room,
                                      mt::Msg_Sub_Control_Char,
                                      kSubscribeTitles};

bool Check_Topics(const std::vector<TRule_Row>& rows, const TRule_Section& schema, const TTopicCheck& k,
                  std::string& message) {
  auto used = [&schema](int c) { return c >= 0 && schema.Used(c); };
  // Writes the row message and returns false, so each test can return its result directly.
  auto fail = [&message, &schema](int r, int text, const std::string& tail = "") {
    message = RowError(mt::Msg_Error_Row, schema.Shown_Row(r), text, tail);
    return false;
  };
  // The editor's table would show only its room and save the file without the rest.
  if (const int past = Rule_Past_Room_Row(rows, schema, size_t(kMQTT_Max_Topics))) return fail(past, k.roomText);
  // The last byte position the device takes; it is appended to the position message as the limit.
  const int lastPosition = kMQTT_Byte_Limit - 1;
  // r is one-based and never goes past kMQTT_Max_Topics or the rows read.
  for (int r = 1; r <= kMQTT_Max_Topics && r <= int(rows.size()); ++r) {
    const std::vector<std::string>& v = rows[size_t(r - 1)].Values;
    // The first empty key ends the scan; later rows meet only the gap check.
    if (Trim(v[size_t(schema.keyColumn)]).empty()) break;
    auto at = [&v](int c) -> const std::string& { return v[size_t(c)]; };
    if (const std::string control = ControlCharText(rows[size_t(r - 1)], schema, k.controlText, k.titles);
        !control.empty()) {
      message = Lang_Text(mt::Msg_Error_Row) + std::to_string(schema.Shown_Row(r)) + control;
      return false;
    }
    if (used(k.dataType))
      if (int t = CheckDimension(at(k.dataType), at(k.dimension), k.dimensionText)) return fail(r, t);
    if (used(k.position) && !InRange(at(k.position), 0, lastPosition))
      return fail(r, k.positionText, std::to_string(lastPosition));
    if (used(k.ipAddress) && !IsIP(at(k.ipAddress))) return fail(r, k.ipText);
    if (used(k.port) && !InRange(at(k.port), 0, 65535)) return fail(r, k.portText);
    if (used(k.inputTemplate) && Error_In_Topic_Template(Trim(at(k.inputTemplate))))
      return fail(r, k.inputTemplateText);
    if (used(k.templ) && Error_In_Topic_Template(Trim(at(k.templ)))) return fail(r, k.templateText);
    // Time must be 1 to 999999999, but only when On Timer reads "Y".
    if (used(k.onTimer) && UpperCase(Trim(at(k.onTimer))) == "Y" && !InRange(at(k.time), 1, 999999999))
      return fail(r, k.timeText);
    // The compile refuses a QoS that is no integer; the device knows 0 to 2.
    if (used(k.qos) && !IsQoS(at(k.qos))) return fail(r, k.qosText);
  }
  // The file would end at the first empty Topic and lose what follows.
  if (const int gap = Rule_Gap_Row(rows, schema)) return fail(gap, k.gapText);
  return true;
}

// The section is read with no cap on rows, so the room and gap checks see every row in the file.
std::vector<TRule_Row> Section_Rows(plat::XmlNode root, const TRule_Section& schema) {
  return Read_Rule_Section(plat::ChildNode(root, schema.name), schema, std::numeric_limits<size_t>::max());
}

}  // namespace

bool Check_LoRa_Rule_Rows(const std::vector<TRule_Row>& up, const std::vector<TRule_Row>& down,
                          const TLoRaParGen& par, std::string& message) {
  // The downlink is checked only when the uplink passes, so message holds the first failure.
  return Check_Link(up, LoRa_Rule_File().first, kUplinkCheck, par, message) &&
         Check_Link(down, LoRa_Rule_File().second, kDownlinkCheck, par, message);
}

bool Check_MQTT_Topic_Rows(const std::vector<TRule_Row>& pub, const std::vector<TRule_Row>& sub,
                           std::string& message) {
  return Check_Topics(pub, MQTT_Topic_File().first, kPublishCheck, message) &&
         Check_Topics(sub, MQTT_Topic_File().second, kSubscribeCheck, message);
}

// An odd number of '$' is an error: "a$b$c" has two and passes, while "$x" has one and fails.
bool Error_In_Topic_Template(const std::string& Str) {
  return std::count(Str.begin(), Str.end(), '$') % 2 != 0;
}

bool Check_Project_Files(const std::string& parGenPath, const std::string& loraPath, const std::string& mqttPath,
                         std::string& message) {
  plat::XmlDocument doc;
  TParGen_Values values;
  // An unreadable file ends the check with the reader's message; a missing file skips the general
  // check but still feeds empty values to ReadLoRaParGen below.
  switch (Read_ParGen_File(parGenPath, values, message)) {
    case ParGenLoadResult::Unreadable: return false;
    case ParGenLoadResult::NoFile: break;
    case ParGenLoadResult::Loaded: {
      GeneralParameters p;
      ReadParGen(values, p);
      // The window shows the band's maximum; the compile takes the stored size.
      if (const std::string* size = values.Find(pargen::LoRa_Payload_Size)) p.LoRa_Payload_Size = *size;
      // Any non-zero result from CheckGeneralParameters fails the check, leaving its message in
      // place.
      if (CheckGeneralParameters(p, message) != 0) return false;
    }
  }
  // Built from the values even when no parameters file exists, so the rule checks always get a
  // par.
  const TLoRaParGen par = ReadLoRaParGen(values);
  if (plat::FileExists(loraPath)) {
    // The same document is loaded again for the MQTT file; the LoRa rows were already taken out as
    // vectors.
    if (!doc.LoadFile(loraPath, message, plat::read_limit::Project)) return false;
    const TRule_File& f = LoRa_Rule_File();
    if (!Check_LoRa_Rule_Rows(Section_Rows(doc.Root(), f.first), Section_Rows(doc.Root(), f.second), par, message))
      return false;
  }
  if (plat::FileExists(mqttPath)) {
    if (!doc.LoadFile(mqttPath, message, plat::read_limit::Project)) return false;
    const TRule_File& f = MQTT_Topic_File();
    if (!Check_MQTT_Topic_Rows(Section_Rows(doc.Root(), f.first), Section_Rows(doc.Root(), f.second), message))
      return false;
  }
  // Cleared on success, so the caller never sees text left over from a passing reader.
  message.clear();
  return true;
}
