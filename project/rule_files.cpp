/*
 * Builds the two rule-file schemas from small field helpers, reads and writes a section of `row`
 * elements, and supplies the checks built on them. Read_Rule_Section feeds one TRow_Reader row
 * after row, so the attribute order it learns in one row is tried first on the next.
 * Write_Rule_Section stops at the first empty key, which is why Rule_Gap_Row and
 * Rule_Past_Room_Row report rows a save would drop. The number helpers give the decimal reading
 * and the NumByte limit that the checks share.
 */
#include "project/rule_files.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace {

// Each helper fills TRule_Field in its member order (attr, readDefault, fixed, flag, lines), so
// Flag sets only flag and Lines sets only lines on top of the defaults.
TRule_Field Attr(const char* name, const char* readDefault = "") { return {name, readDefault, nullptr}; }
TRule_Field Flag(const char* name, const char* readDefault = "") { return {name, readDefault, nullptr, true}; }
TRule_Field Lines(const char* name) { return {name, "", nullptr, false, true}; }
// A column of the family that this model neither reads nor writes.
TRule_Field Fixed(const char* text, bool flag = false) { return {nullptr, "", text, flag}; }
// Column 0, the row number: no attribute and no fixed text, so a read leaves it empty and a write
// skips it.
const TRule_Field kNotStored{};

}  // namespace

const TRule_File& LoRa_Rule_File() {
  // Built once on the first call and shared by reference. Both LoRaWAN sections set firstNumber 0,
  // so Shown_Row(1) gives 0 and these tables number their rows from zero.
  static const TRule_File file = {
      "LoRaWAN_SetAccess.xml",
      "LoRaWAN_Set_Access",
      {"LoRaWAN_Uplink",
       {kNotStored, Flag("Enable", "Y"), Attr("StartByte"), Attr("NumByte"), Flag("OnChange", "N"),
        Flag("OnCMD", "N"), Flag("OnTimer", "N"), Attr("Time"), Attr("FPort"), Attr("Mnemonic")},
       luStartByte,
       {},
       0},
      {"LoRaWAN_Downlink",
       {kNotStored, Flag("Enable", "Y"), Attr("StartByte"), Attr("NumByte"), Attr("FPort"), Attr("Mnemonic")},
       ldStartByte,
       {},
       0},
  };
  return file;
}

const TRule_File& MQTT_Topic_File() {
  // In MQTT_Publish the OnCMD column is a check box with no attribute, listed as unused. Channel
  // and the two swap columns are fixed texts, so a read gives "" or "N" and a write leaves them
  // out.
  static const TRule_File file = {
      "MQTT_Set_Topic.xml",
      "MQTT_Set_Topic",
      {"MQTT_Publish",
       {kNotStored, Attr("Topic"), Flag("Retained"), Attr("QoS"), Attr("DataType"), Attr("Dimension"),
        Attr("Position"), Attr("IPAddress"), Lines("InputTemplate"), Lines("Template"), Flag("OnChange", "N"),
        TRule_Field{nullptr, "", nullptr, true}, Flag("OnTimer", "N"), Attr("Time"), Fixed(""), Fixed("N", true),
        Fixed("N", true), Attr("Mnemonic")},
       mpTopic,
       {mpIPAddress, mpInputTemplate, mpOnCMD, mpChannel, mpSwap, mpSwapWord}},
      {"MQTT_Subscribe",
       {kNotStored, Attr("Topic"), Flag("Retained"), Attr("QoS"), Attr("DataType"), Attr("Dimension"),
        Attr("Position"), Attr("IPAddress"), Attr("Port"), Attr("EthType"), Lines("InputTemplate"), Lines("Template"),
        Fixed("N", true), Fixed("N", true), Attr("Mnemonic")},
       msTopic,
       {msRetained, msIPAddress, msPort, msEthType, msInputTemplate, msSwap, msSwapWord}},
  };
  return file;
}

bool TRule_Section::Used(int column) const {
  for (int c : unused)
    if (c == column) return false;
  return true;
}

namespace {

// Whether a row from `from` on holds a value other than a check box's.
bool Values_From(const std::vector<TRule_Row>& rows, const TRule_Section& schema, size_t from) {
  // Starts at column 1 to skip the row number and stops at the shorter of the row and the schema.
  // Flag columns are passed over, so a row holding only check box values counts as empty.
  for (size_t i = from; i < rows.size(); ++i)
    for (size_t c = 1; c < rows[i].Values.size() && c < schema.fields.size(); ++c)
      if (!schema.fields[c].flag && !Trim(rows[i].Values[c]).empty()) return true;
  return false;
}

}  // namespace

// Example: rows 0 and 1 have keys, and row 2 has an empty key but a Mnemonic. Then gap is 2 and
// the result is 3. When every row has a key, gap equals rows.size() and the result is 0.
int Rule_Gap_Row(const std::vector<TRule_Row>& rows, const TRule_Section& schema) {
  const size_t key = size_t(schema.keyColumn);
  size_t gap = 0;
  while (gap < rows.size() && !Trim(rows[gap].Values[key]).empty()) ++gap;
  return Values_From(rows, schema, gap) ? int(gap) + 1 : 0;
}

int Rule_Past_Room_Row(const std::vector<TRule_Row>& rows, const TRule_Section& schema, size_t room) {
  return Values_From(rows, schema, room) ? int(room) + 1 : 0;
}

std::vector<TRule_Row> Read_Rule_Section(plat::XmlNode section, const TRule_Section& schema, size_t maxRows) {
  std::vector<TRule_Row> rows;
  TRow_Reader at(schema);
  // Non-element children such as comments are skipped and do not count toward maxRows.
  for (plat::XmlNode row = section.first_child(); row && rows.size() < maxRows; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    at.Read(row);
    TRule_Row& r = rows.emplace_back();
    r.Values.resize(schema.fields.size());
    for (size_t c = 1; c < schema.fields.size(); ++c) {
      const TRule_Field& f = schema.fields[c];
      // A fixed text wins over an attribute. A column with neither, such as column 0, stays empty.
      // The reader's pointers into the document are copied into strings here.
      if (f.fixed)
        r.Values[c] = f.fixed;
      else if (f.attr)
        r.Values[c] = at[int(c)] ? at[int(c)] : f.readDefault;
    }
  }
  return rows;
}

void Write_Rule_Section(plat::XmlNode section, const TRule_Section& schema, const std::vector<TRule_Row>& rows) {
  for (const TRule_Row& r : rows) {
    // Rows after the first empty key are never written, even when they hold values. Rows are
    // appended to whatever the section already holds.
    if (Trim(r.Values[size_t(schema.keyColumn)]).empty()) break;
    plat::XmlNode row = section.append_child("row");
    for (size_t c = 1; c < schema.fields.size(); ++c)
      if (schema.fields[c].attr) plat::SetAttr(row, schema.fields[c].attr, r.Values[c]);
  }
}

int Rule_Control_Column(const TRule_Row& row, const TRule_Section& schema, int hidden) {
  for (size_t c = 1; c < schema.fields.size() && c < row.Values.size(); ++c) {
    const TRule_Field& f = schema.fields[c];
    // Template columns may hold line breaks and tabs, so they are not checked.
    if (!f.attr || f.lines || !schema.Used(int(c)) || int(c) == hidden) continue;
    if (HoldsControlChar(row.Values[c])) return int(c);
  }
  return -1;
}

TRuleFileLoad Load_Rule_File(const std::string& path, plat::XmlDocument& doc, std::string& error) {
  // A missing file is not an error. Clearing the document leaves nothing of an earlier file in it.
  if (!plat::FileExists(path)) {
    doc.Clear();
    return TRuleFileLoad::NoFile;
  }
  return doc.LoadFile(path, error, plat::read_limit::Project) ? TRuleFileLoad::Loaded
                                                              : TRuleFileLoad::Unreadable;
}

int Rule_Number(const std::string& text) {
  // Decimal only, as the device image compile reads the same cells.
  int v;
  // A cell holding "-1" gives the same result as text that is no number.
  return TryDecimalStrToInt(text, v) ? v : -1;
}

// A null enable (the row has no Enable attribute) counts as taken. " y " passes after trimming and
// upper-casing.
bool Rule_Taken(const char* enable) { return !enable || UpperCase(Trim(enable)) == "Y"; }

// Widening to 64 bits before subtracting keeps a payloadSize near INT_MIN from overflowing.
// Example: payload 230 gives 228.
int64_t Rule_Byte_Limit(int payloadSize) { return int64_t(payloadSize) - 2; }

bool Rule_Bytes_Fit(const std::string& numByte, int payloadSize) {
  const int n = Rule_Number(numByte);
  // With payload 230, "228" fits and "229" does not. A payload below 2 makes the limit negative,
  // so no value fits.
  return n >= 0 && n <= Rule_Byte_Limit(payloadSize);
}
