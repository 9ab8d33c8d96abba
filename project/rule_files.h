#pragma once
// The rule and topic files as data: the schema of LoRaWAN_SetAccess.xml and
// MQTT_Set_Topic.xml (one field per table column), the one row reader, the
// row record, reading and writing a section of `row` elements, and the tests
// that the rule editor, the update check and the device image compile share.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/xml.h"

// The device image's room: rules per LoRaWAN table, topics per MQTT table and
// the bytes an MQTT Position may address.
constexpr int kLoRa_Max_Rules = 256;
// The rule editor's tables hold fewer rules while the port is variable.
constexpr int kLoRa_Max_Rules_Variable_Port = 223;
inline int LoRa_Rule_Room(bool fportFixed) { return fportFixed ? kLoRa_Max_Rules : kLoRa_Max_Rules_Variable_Port; }
constexpr int kMQTT_Max_Topics = 1024;
constexpr int kMQTT_Byte_Limit = 1500;

// Fixed column positions; the row record keeps the same positions.
enum TLoRaUplinkCol { luNumber, luEnable, luStartByte, luNumByte, luOnChange, luOnCMD, luOnTimer, luTime, luFPort,
                      luMnemonic };
enum TLoRaDownlinkCol { ldNumber, ldEnable, ldStartByte, ldNumByte, ldFPort, ldMnemonic };
enum TMqttPubCol { mpNumber, mpTopic, mpRetained, mpQoS, mpDataType, mpDimension, mpPosition, mpIPAddress,
                   mpInputTemplate, mpTemplate, mpOnChange, mpOnCMD, mpOnTimer, mpTime, mpChannel, mpSwap,
                   mpSwapWord, mpMnemonic };
enum TMqttSubCol { msNumber, msTopic, msRetained, msQoS, msDataType, msDimension, msPosition, msIPAddress, msPort,
                   msEthType, msInputTemplate, msTemplate, msSwap, msSwapWord, msMnemonic };

// How one column is stored.
struct TRule_Field {
  const char* attr = nullptr;        // XML attribute; null: not in the file
  const char* readDefault = "";      // value when a row lacks the attribute
  const char* fixed = nullptr;       // non-null: a read gives this text whatever the file holds
  bool flag = false;                 // a check box: "Y" or "N"
  // A payload template, the one kind of value that may hold several lines
  // (and tabs); every other value is one line.
  bool lines = false;
  bool Read() const { return fixed || attr; }
};

// A section of `row` elements. Field c describes column c; column 0 (the row
// number) is never stored. A row whose key column is empty after trimming
// ends the section when it is written.
struct TRule_Section {
  const char* name;
  std::vector<TRule_Field> fields;
  int keyColumn;
  std::vector<int> unused = {};  // columns of the family this model hides and never checks
  int firstNumber = 1;           // the number the table shows in front of its first row
  const char* Attr(int column) const { return fields[size_t(column)].attr; }
  bool Used(int column) const;
  // The number the table shows in front of data row `row` (1 for the first),
  // which every message naming the row gives.
  int Shown_Row(int row) const { return row - 1 + firstNumber; }
};

struct TRule_File {
  const char* file;  // name in the project folder
  const char* root;
  TRule_Section first;
  TRule_Section second;
};

const TRule_File& LoRa_Rule_File();   // LoRaWAN_Uplink, then LoRaWAN_Downlink
const TRule_File& MQTT_Topic_File();  // MQTT_Publish, then MQTT_Subscribe

// One rule: a text per column of its section, in column order.
struct TRule_Row {
  std::vector<std::string> Values;
};

// The one reader of a rule or topic row: the values of its attributes by the
// columns of its section (the first of duplicated names counts); nullptr
// where missing or not stored. The values point into the document. Rows of
// one table carry their attributes in the same order, so the order seen in
// the previous row is tried first.
class TRow_Reader {
 public:
  explicit TRow_Reader(const TRule_Section& schema) : schema_(schema), Value(schema.fields.size()) {}

  void Read(const pugi::xml_node& row) {
    std::fill(Value.begin(), Value.end(), nullptr);
    size_t j = 0;
    for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute(), ++j) {
      const char* name = a.name();
      int slot;
      if (j < kHints && seen_[j] && same(seen_[j], name)) {
        slot = slot_[j];
      } else {
        slot = -1;
        for (size_t k = 0; k < schema_.fields.size(); ++k) {
          const char* attr = schema_.fields[k].attr;
          if (attr && attr[0] == name[0] && same(attr, name)) {
            slot = int(k);
            break;
          }
        }
        if (j < kHints) {
          seen_[j] = name;
          slot_[j] = slot;
        }
      }
      if (slot >= 0 && !Value[size_t(slot)]) Value[size_t(slot)] = a.value();
    }
  }
  const char* operator[](int column) const { return Value[size_t(column)]; }

 private:
  static bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
  }
  static constexpr size_t kHints = 32;
  const TRule_Section& schema_;
  std::vector<const char*> Value;
  std::array<const char*, kHints> seen_{};
  std::array<int, kHints> slot_{};
};

// The `row` elements of `section` (element children only, at most `maxRows`):
// each stored column from its attribute, a missing one giving the read
// default; a fixed column gives its fixed text; other columns stay empty.
std::vector<TRule_Row> Read_Rule_Section(plat::XmlNode section, const TRule_Section& schema, size_t maxRows);
// Appends one `row` per rule up to the first with an empty key; attributes in
// column order, the texts untrimmed.
void Write_Rule_Section(plat::XmlNode section, const TRule_Section& schema, const std::vector<TRule_Row>& rows);

// A section ends at its first row with an empty key, so whatever was typed
// into that row or below it would not be stored. Gives that row (1-based)
// when it or a later row holds a value other than a check box's, else 0.
int Rule_Gap_Row(const std::vector<TRule_Row>& rows, const TRule_Section& schema);
// A table holds `room` rows, so a file's rows past them would be lost by the
// editor. Gives row room + 1 when a later row holds a value other than a
// check box's, else 0.
int Rule_Past_Room_Row(const std::vector<TRule_Row>& rows, const TRule_Section& schema, size_t room);

// The first column of row `row` that may hold one line only but holds a
// control character (HoldsControlChar), or -1. Columns not stored in the file
// are not looked at, nor those the window hides: the unused ones and
// `hidden` (the FPort of a fixed port).
int Rule_Control_Column(const TRule_Row& row, const TRule_Section& schema, int hidden = -1);

// Loads a project file for a show: NoFile when it does not exist, Unreadable
// with the message for the error box.
enum class TRuleFileLoad { NoFile, Loaded, Unreadable };
TRuleFileLoad Load_Rule_File(const std::string& path, plat::XmlDocument& doc, std::string& error);

// An integer cell as the data checks read it: the untrimmed text as a decimal
// integer (leading blanks and a sign allowed, as the compile reads it), -1
// otherwise.
int Rule_Number(const std::string& text);

// Whether the compile takes a LoRaWAN rule into the device image: its Enable
// (null when the row has none) is "Y" after trimming in any case, or missing.
bool Rule_Taken(const char* enable);

// The largest NumByte of a rule for LoRa payload size `payloadSize`: the
// payload less the two bytes the device uses, computed without overflow.
int64_t Rule_Byte_Limit(int payloadSize);
// Whether NumByte text `numByte` is an integer from 0 to that limit.
bool Rule_Bytes_Fit(const std::string& numByte, int payloadSize);
