/*
 * Parses EDS text line by line into a device identity and a list of decoded connections.
 * Read_EDS_File reads the lines and hands them to Read_EDS_Lines, which first gathers [Params]
 * defaults with Read_EDS_Params. It then tracks two independent section states, [Device] for
 * identity keys and [Connection Manager] for connection entries. Each connection entry, possibly
 * continued over several lines, is split by Split_EDS_Fields and passed to DecodeConnStr. That
 * function turns the path field into bytes with Decode_Path_Bytes and walks them with Scan,
 * Get_Instance and Get_ConnectionPoint. An entry whose path cannot be walked is dropped without an
 * error.
 */
#include "editors/fieldbus/eds_reader.h"

#include <initializer_list>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace {

bool Starts_With(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The line trimmed, an EDS comment ("$" on) cut off.
std::string Clean_Line(std::string_view line) {
  std::string s = Trim(line);
  // Trims again after the cut, so "Param1 = 5 $ note" becomes "Param1 = 5".
  if (const size_t p = s.find('$'); p != std::string::npos) s = Trim(s.substr(0, p));
  return s;
}

// The text after the first "=", trimmed (empty without one).
std::string After_Equals(std::string_view line) {
  const size_t p = line.find('=');
  return p == std::string_view::npos ? std::string() : Trim(line.substr(p + 1));
}

// The first position from `from` (below the path's end) holding one of
// `codes`, with a byte after it; -1 when there is none.
int Scan(const TConnPath& path, int from, std::initializer_list<uint8_t> codes) {
  // Only the first match counts: a code found on the path's last byte yields -1 rather than a
  // later match, because a segment code needs a value byte after it.
  for (int k = from; k < path.Count; ++k)
    for (const uint8_t c : codes)
      if (path.Path[size_t(k)] == c) return k + 1 < path.Count ? k : -1;
  return -1;
}

// The value of an 8-, 16- or 32-bit segment at i (its code given by the
// caller's size, 1, 2 or 4 bytes); multi-byte values are aligned and read low
// byte first. False when the value's bytes lie beyond the path.
bool Segment_Value(const TConnPath& path, int& i, int size, uint32_t& value) {
  // The value starts after the code byte; 16- and 32-bit values are padded up to a multiple of
  // their size, counted from the path's first byte. For a 16-bit segment at i=3, q=4 is already
  // even, the value is Path[5]<<8|Path[4], and i ends at 5. At i=2, q=3 is padded to 4.
  int q = i + 1;
  if (size > 1 && q % size != 0) q += size - q % size;
  if (q + size > path.Count) return false;
  value = 0;
  for (int b = size - 1; b >= 0; --b) value = value << 8 | path.Path[size_t(q + b)];
  // Leaves i on the value's last byte, so callers continue scanning at i+1.
  i = q + size - 1;
  return true;
}

}  // namespace

// The key may appear anywhere in str. The character right after it is skipped unchecked, and the
// rest is read up to ';'. For "VENDCODE = 42;" with key "VENDCODE =", the space is skipped and
// "42" gives 42. Text with no ';' gives 0 even when a number follows.
int32_t GetDeviceValue(std::string_view str, std::string_view DevObj) {
  const size_t p = str.find(DevObj);
  if (p == std::string_view::npos) return 0;
  const size_t from = p + DevObj.size() + 1;
  const std::string rest = from < str.size() ? Trim(str.substr(from)) : std::string();
  const size_t semi = rest.find(';');
  if (semi == std::string::npos) return 0;
  return StrToIntDef(Trim(rest.substr(0, semi)), 0);
}

// Quotes toggle the flag and stay in the field, so a comma inside quotes does not split. Empty
// fields in the middle are kept: "1,,2;" gives "1", "", "2", with no empty field after the final
// ';'.
std::vector<std::string> Split_EDS_Fields(std::string_view text) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (const char c : text) {
    if ((c == ',' || c == ';') && !quoted) {
      fields.push_back(field);
      field.clear();
      continue;
    }
    if (c == '"') quoted = !quoted;
    field += c;
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

// Collects the value text of each ParamN entry, which may continue over later lines, and decodes
// it when a key line, a section header or the end arrives. decode stores nothing unless the entry
// has at least 12 fields, a size of 1..8 and a non-negative default. A later entry with the same
// number replaces the earlier bytes.
TEdsParams Read_EDS_Params(const std::vector<std::string>& lines) {
  TEdsParams params;
  bool inParams = false;
  int number = -1;
  std::string collected;
  // Fields 6 and 12 of an entry: the data size and the default value.
  auto decode = [&] {
    const std::vector<std::string> fields = Split_EDS_Fields(collected);
    const int size = fields.size() > 11 ? StrToIntDef(Trim(fields[5]), -1) : -1;
    const int64_t value = size > 0 ? StrToInt64Def(Trim(fields[11]), -1) : -1;
    if (number >= 0 && size > 0 && size <= 8 && value >= 0) {
      std::vector<uint8_t>& bytes = params[number];
      bytes.clear();
      // Low byte first: size 2 with default 4660 (0x1234) stores 0x34, then 0x12.
      for (int b = 0; b < size; ++b) bytes.push_back(uint8_t(uint64_t(value) >> (8 * b)));
    }
    number = -1;
    collected.clear();
  };
  for (const std::string& raw : lines) {
    const std::string line = Clean_Line(raw);
    if (line.empty()) continue;
    if (Starts_With(line, "[")) {
      decode();
      inParams = Starts_With(line, "[Params]");
    } else if (inParams && Contains(line, "=")) {
      decode();  // also an Enum entry ends the parameter before it
      if (Starts_With(line, "Param")) {
        // The number is the text between "Param" and "=", so "Param12 = ..." gives 12. A key
        // starting with Param but without a number gets -1 and is never stored.
        number = StrToIntDef(Trim(line.substr(5, line.find('=') - 5)), -1);
        collected = After_Equals(line);
      }
    } else if (inParams) {
      // Lines without "=" continue the open entry; with no entry open, the text is still
      // collected, but decode discards it because number is -1.
      collected += line;
    }
  }
  // Flushes the last entry when the lines end inside [Params].
  decode();
  return params;
}

// Quotes are removed and the text is split at single spaces. Each token is a hex byte without
// prefix or a parameter reference, bracketed or not. "20 04 24 [Param3] 2C 01", with Param3 stored
// as the single byte 05, gives 20 04 24 05 2C 01. Tokens that do not parse or exceed FF are
// skipped, and bytes beyond the array's capacity are dropped.
TConnPath Decode_Path_Bytes(std::string_view text, const TEdsParams& params) {
  std::string s = Trim(text);
  std::erase(s, '"');
  s = Trim(s);
  TConnPath path;
  size_t start = 0;
  // The <= lets the token after the last space be read; start then passes the end and the loop
  // stops.
  while (start <= s.size()) {
    size_t end = s.find(' ', start);
    if (end == std::string::npos) end = s.size();
    const std::string token = Trim(std::string_view(s).substr(start, end - start));
    start = end + 1;
    // A reference to a parameter stands for its default value's bytes.
    const bool bracketed = Starts_With(token, "[Param") && token.back() == ']';
    if (bracketed || Starts_With(token, "Param")) {
      const size_t from = bracketed ? 6 : 5, to = bracketed ? token.size() - 1 : token.size();
      const auto p = params.find(StrToIntDef(token.substr(from, to - from), -1));
      if (p != params.end())
        for (const uint8_t b : p->second)
          if (path.Count < int(path.Path.size())) path.Path[size_t(path.Count++)] = b;
      continue;
    }
    const int v = token.empty() ? -1 : StrToIntDef("0x" + token, -1);
    if (v >= 0 && v <= 255 && path.Count < int(path.Path.size()))
      path.Path[size_t(path.Count++)] = uint8_t(v);
  }
  return path;
}

// The code byte at index1 chooses the value width: 0x24, 0x25 and 0x26 read 1, 2 or 4 bytes
// through Segment_Value. The two flags choose which outputs receive the value, so a caller can set
// only InstanceTO.
bool Get_Instance(const TConnPath& path, int& index1, uint32_t& app_InstanceOT, uint32_t& app_InstanceTO,
                  bool BoolInsOT, bool BoolInsTO) {
  if (index1 < 0 || index1 >= path.Count) return false;
  uint32_t value = 1;
  switch (path.Path[size_t(index1)]) {
    case 0x24:
      if (!Segment_Value(path, index1, 1, value)) return false;
      break;
    case 0x25:
      if (!Segment_Value(path, index1, 2, value)) return false;
      break;
    case 0x26:
      if (!Segment_Value(path, index1, 4, value)) return false;
      break;
    default:
      index1 = 1;
      break;  // no instance segment: instance 1, the scan goes on at 2
  }
  if (BoolInsOT) app_InstanceOT = value;
  if (BoolInsTO) app_InstanceTO = value;
  return true;
}

// Codes 0x2C..0x2E read 1, 2 or 4 bytes into ConnPoint. Any other byte returns true with ConnPoint
// and index1 unchanged.
bool Get_ConnectionPoint(const TConnPath& path, int& index1, uint32_t& ConnPoint) {
  if (index1 < 0 || index1 >= path.Count) return false;
  switch (path.Path[size_t(index1)]) {
    case 0x2C:
      return Segment_Value(path, index1, 1, ConnPoint);
    case 0x2D:
      return Segment_Value(path, index1, 2, ConnPoint);
    case 0x2E:
      return Segment_Value(path, index1, 4, ConnPoint);
    default:
      return true;  // nothing read
  }
}

// Uses field 2 as the connection parameters word, fields 11..14 as configuration size, format,
// name and help, and field 15 as the path. An entry with fewer than 15 fields, or a path under 6
// bytes, is dropped.
void DecodeConnStr(const std::string& ConnStr, std::vector<TConnData>& List_Conn, const TEdsParams& params) {
  const std::vector<std::string> fields = Split_EDS_Fields(ConnStr);
  if (fields.size() < 15) return;
  TConnData c;
  const int connParams = StrToIntDef(Trim(fields[1]), -1);
  // connParams 0x3100 gives DimHeaderOT 1 and DimHeaderTO 3; an unparsable field is -1, which sets
  // both to 7.
  c.DimHeaderOT = uint8_t((connParams >> 8) & 7);
  c.DimHeaderTO = uint8_t((connParams >> 12) & 7);
  c.TargetConfSize = Trim(fields[10]);
  c.TargetConfFormat = Trim(fields[11]);
  c.ConnName = Trim(fields[12]);
  c.HelpStr = Trim(fields[13]);

  const TConnPath path = Decode_Path_Bytes(fields[14], params);
  if (path.Count < 6) return;
  int i = 0;
  // The first byte is the class segment, and its width decides where the instance code begins,
  // matching Segment_Value's padding. 0x20 puts it at 2, 0x21 at 4 (pad byte plus two value bytes)
  // and 0x22 at 8. Any other first byte drops the entry.
  switch (path.Path[0]) {
    case 0x20:
      i = 2;
      break;
    case 0x21:
      i = 4;
      break;
    case 0x22:
      i = 8;
      break;
    default:
      return;
  }
  // Both instances start from the first instance segment; a second instance segment later in the
  // path overrides only InstanceTO.
  if (!Get_Instance(path, i, c.InstanceOT, c.InstanceTO, true, true)) return;
  // For example, in 20 04 24 01 2C 65 2C 66 the instance at 2 gives 1. The scan from 4 finds 2C at
  // 4 and reads 0x65 into ConnPointOT, and the next scan from 6 finds 2C at 6 and reads 0x66 into
  // ConnPointTO.
  int k = Scan(path, i + 1, {0x2C, 0x2D, 0x2E});
  if (k < 0 || !Get_ConnectionPoint(path, k, c.ConnPointOT)) return;
  k = Scan(path, k + 1, {0x24, 0x25, 0x26, 0x2C, 0x2D, 0x2E});
  if (k < 0) return;
  // Here a code at or below 0x26 can only be an instance code, since the scan matches just those
  // and 0x2C..0x2E.
  if (path.Path[size_t(k)] <= 0x26) {
    uint32_t unused = 0;
    if (!Get_Instance(path, k, unused, c.InstanceTO, false, true)) return;
    k = Scan(path, k + 1, {0x2C, 0x2D, 0x2E});
    if (k < 0) return;
  }
  if (!Get_ConnectionPoint(path, k, c.ConnPointTO)) return;
  // ConnIndex counts only connections that decoded, so dropped entries leave no gap in the
  // numbering.
  c.ConnIndex = int32_t(List_Conn.size()) + 1;
  List_Conn.push_back(std::move(c));
}

// Each line is tested against both section trackers independently, so one header line can end one
// section and open the other. Identity keys are matched on the upper-cased line: "ProdCode = 12;"
// sets ProdCode to 12, and larger values wrap to the field's width.
bool Read_EDS_Lines(const std::vector<std::string>& lines, std::vector<TConnData>& List_Conn,
                    TEdsIdentity& id) {
  List_Conn.clear();
  id = TEdsIdentity();
  bool inDevice = false, inConnections = false, anyConnections = false;
  std::string collected;
  // Paths may name parameters, which the file can declare after the connections.
  const TEdsParams params = Read_EDS_Params(lines);
  auto decode = [&] {
    if (!collected.empty()) DecodeConnStr(collected, List_Conn, params);
    collected.clear();
  };
  for (const std::string& raw : lines) {
    const std::string line = Clean_Line(raw);
    if (line.empty()) continue;

    if (!inDevice) {
      inDevice = Contains(line, "[Device]");
    } else if (Starts_With(line, "[")) {
      inDevice = false;
    } else {
      const std::string up = UpperCase(Trim(line));
      if (Contains(up, "VENDCODE =")) id.VendCode = uint16_t(GetDeviceValue(up, "VENDCODE ="));
      else if (Contains(up, "PRODTYPE =")) id.ProdType = uint16_t(GetDeviceValue(up, "PRODTYPE ="));
      else if (Contains(up, "PRODCODE =")) id.ProdCode = uint16_t(GetDeviceValue(up, "PRODCODE ="));
      else if (Contains(up, "MAJREV =")) id.MajRev = uint8_t(GetDeviceValue(up, "MAJREV ="));
      else if (Contains(up, "MINREV =")) id.MinRev = uint8_t(GetDeviceValue(up, "MINREV ="));
    }

    if (!inConnections) {
      inConnections = Contains(line, "[Connection Manager]");
      anyConnections = anyConnections || inConnections;
    } else if (Starts_With(line, "[")) {
      inConnections = false;
      decode();
    } else if (Starts_With(line, "Connection")) {
      decode();
      collected = After_Equals(line);
    } else if (!Contains(line, "=")) {
      collected += line;
    }
  }
  decode();
  // True as soon as the section header appeared, even when none of its connections decoded.
  return anyConnections;
}

// Clears the outputs first, so a failed read leaves no earlier results behind.
bool Read_EDS_File(const std::filesystem::path& file, std::vector<TConnData>& List_Conn, TEdsIdentity& id,
                   std::string& error) {
  List_Conn.clear();
  id = TEdsIdentity();
  std::vector<std::string> lines;
  if (!plat::ReadTextLines(file, lines, error, plat::read_limit::Description)) return false;
  if (Read_EDS_Lines(lines, List_Conn, id)) return true;
  error = file.filename().string() + ": Not an EDS file (no section [Connection Manager])";
  return false;
}
