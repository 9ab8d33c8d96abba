#include "editors/fieldbus/target_config.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace {

// A hand-made file must not make the program build a text of gigabytes; the
// check allows far fewer bytes anyway.
constexpr int64_t kMaxSegmentBytes = 65535;
// The project file stores each item of each member's enumeration: more than
// these would not fit it.
constexpr size_t kMaxEnumItems = 65536;

std::string Clean_Line(std::string_view line) {
  std::string s = Trim(line);
  if (const size_t p = s.find('$'); p != std::string::npos) s = Trim(s.substr(0, p));
  return s;
}

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool Section_End(std::string_view line) { return Contains(line, "[") && Contains(line, "]"); }

std::string After_Equals(std::string_view line) {
  const size_t p = line.find('=');
  return p == std::string_view::npos ? std::string() : Trim(line.substr(p + 1));
}

// Trimmed, a final ";" removed, trimmed again.
std::string Entry_Body(std::string_view text) {
  std::string s = Trim(text);
  if (!s.empty() && s.back() == ';') s = Trim(std::string_view(s).substr(0, s.size() - 1));
  return s;
}

// A parameter entry ends on a line whose first ";" is its last character.
bool Param_Ends(std::string_view s) { return !s.empty() && s.find(';') == s.size() - 1; }

// One entry's text collected across lines.
struct TEntryCollector {
  enum { Waiting, Collecting, Done } state = Waiting;
  std::string text;
};

int64_t Field_Number(const std::string& field) { return StrToInt64Def(Trim(field), 0); }

}  // namespace

std::vector<std::string> Split_Quoted_Fields(std::string_view text) {
  std::vector<std::string> fields;
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    std::string field;
    if (text[i] == '"') {
      for (++i; i < n; ++i) {
        if (text[i] != '"') {
          field += text[i];
        } else if (i + 1 < n && text[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    for (; i < n && text[i] != ','; ++i) field += text[i];
    fields.push_back(field);
    if (i < n && ++i == n) fields.emplace_back();  // a comma at the end leaves an empty field
  }
  return fields;
}

std::string TTC_ParamObj::GetEnumString() const {
  for (const TTC_EnumObj& e : ListEnum)
    if (e.Value == Value) return e.Description;
  return "";
}

int64_t TTC_ParamObj::SetValueFromEnum(const std::string& Val_Enum) const {
  for (const TTC_EnumObj& e : ListEnum)
    if (e.Description == Val_Enum) return e.Value;
  return Default;
}

bool TTargetConfig::DecodeTargetConf(std::string& error) {
  if (!plat::FileExists(FileName)) return true;
  std::vector<std::string> lines;
  if (!plat::ReadTextLines(FileName, lines, error, plat::read_limit::Description)) return false;
  return DecodeAssemblyObj(Find_Assembly_Object(lines), lines, error);
}

std::string TTargetConfig::Find_Assembly_Object(const std::vector<std::string>& sl) const {
  bool inside = false;
  TEntryCollector entry;
  for (const std::string& raw : sl) {
    const std::string line = Clean_Line(raw);
    if (!inside) {
      inside = Contains(line, "[Assembly]");
      continue;
    }
    if (Section_End(line)) break;
    if (entry.state == TEntryCollector::Waiting) {
      if (Format.empty() || !Contains(line, Format) || !Contains(line, "=")) continue;
      entry.text = After_Equals(line);
      entry.state = Contains(entry.text, ";") ? TEntryCollector::Done : TEntryCollector::Collecting;
    } else {
      entry.text += line;
      if (Contains(line, ";")) entry.state = TEntryCollector::Done;
    }
    if (entry.state == TEntryCollector::Done) break;
  }
  return entry.text;
}

namespace {

// The entry a line starts: the name before its "=" (a letter first, then
// letters, digits and "_"); empty for a line that continues an entry.
std::string_view Entry_Name(std::string_view line) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view name = line.substr(0, eq);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return {};
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return {};
  return name;
}

}  // namespace

// The [Params] section, each entry found by its name in one pass.
struct TTargetConfig::TParams {
  std::vector<std::string> lines;  // cleaned, up to the section's end
  std::unordered_map<std::string_view, size_t> first;  // name -> its first line

  explicit TParams(const std::vector<std::string>& sl) {
    bool inside = false;
    for (const std::string& raw : sl) {
      std::string line = Clean_Line(raw);
      if (!inside) {
        inside = Contains(line, "[Params]");
        continue;
      }
      if (Section_End(line)) break;
      lines.push_back(std::move(line));
    }
    for (size_t i = 0; i < lines.size(); ++i)
      if (const std::string_view name = Entry_Name(lines[i]); !name.empty()) first.try_emplace(name, i);
  }

  // The value text of entry `name`: from its line on up to the line that
  // `ends` (the start's own text for one written on one line), and at most to
  // the line before the next entry.
  template <class Ends>
  std::string Entry(const std::string& name, Ends ends) const {
    const auto at = first.find(name);
    if (at == first.end()) return "";
    std::string text = After_Equals(lines[at->second]);
    if (ends(text)) return text;
    for (size_t i = at->second + 1; i < lines.size() && Entry_Name(lines[i]).empty(); ++i) {
      text += lines[i];
      if (ends(lines[i])) break;
    }
    return text;
  }
};

bool TTargetConfig::DecodeAssemblyObj(const std::string& AssemObj, const std::vector<std::string>& sl,
                                      std::string& error) {
  const std::vector<std::string> fields = Split_Quoted_Fields(Entry_Body(AssemObj));
  if (fields.size() <= 6) return true;
  AO_Name = fields[0];
  AO_SizeBit = fields[2];
  for (size_t k = 6; k + 1 < fields.size(); k += 2) {
    TTC_ParamObj p;
    p.BitSize = fields[k];
    p.ParamName = fields[k + 1];
    ListParamObject.push_back(std::move(p));
  }
  const TParams params(sl);
  // A member named again (also in another spelling, "8, Param2") takes the
  // data of its first naming.
  std::unordered_map<std::string, size_t> decoded;
  // Every member keeps its own list, so a big enumeration named again and
  // again would take without end; a real configuration holds some hundred.
  size_t enumItems = 0;
  auto Take_Enum_Items = [&](size_t n, size_t member, std::string& message) {
    enumItems += n;
    if (enumItems <= kMaxEnumItems) return true;
    message = "The assembly \"" + QuotedValue(Format) + "\" holds more than " + std::to_string(kMaxEnumItems) +
              " enumeration items.";
    ListParamObject.resize(member);
    return false;
  };
  for (size_t i = 0; i < ListParamObject.size(); ++i) {
    TTC_ParamObj& p = ListParamObject[i];
    // The reference may stand after a blank.
    const std::string key = Trim(p.ParamName);
    if (const auto [same, fresh] = decoded.try_emplace(key, i); !fresh) {
      if (!Take_Enum_Items(ListParamObject[same->second].ListEnum.size(), i, error)) return false;
      TTC_ParamObj copy = ListParamObject[same->second];
      copy.BitSize = p.BitSize;
      copy.ParamName = p.ParamName;
      p = std::move(copy);
      continue;
    }
    const std::vector<std::string> f = Split_Quoted_Fields(Entry_Body(params.Entry(key, Param_Ends)));
    if (f.size() < 12) {
      error = "The assembly \"" + QuotedValue(Format) + "\" names the parameter \"" + QuotedValue(key) +
              "\", whose entry is missing or has fewer than 12 fields.";
      ListParamObject.resize(i);
      return false;
    }
    const std::string enumText =
        params.Entry("Enum" + (key.size() > 5 ? key.substr(5) : std::string()),
                     [](std::string_view s) { return Contains(s, ";"); });
    p.Name = f[6];
    if (!Trim(f[5]).empty()) p.DataSizeByte = int32_t(Field_Number(f[5]));
    if (!Trim(f[4]).empty()) p.DataType = int32_t(Field_Number(f[4]));
    if (!Trim(f[9]).empty()) p.Min = Field_Number(f[9]);
    if (!Trim(f[10]).empty()) p.Max = Field_Number(f[10]);
    if (!Trim(f[11]).empty()) p.Default = Field_Number(f[11]);
    p.Value = p.Default;
    p.Enum = !enumText.empty();
    p.ListEnum.clear();
    p.EnumString.clear();
    if (p.Enum) {
      const std::vector<std::string> e = Split_Quoted_Fields(Entry_Body(enumText));
      for (size_t k = 0; k + 1 < e.size(); k += 2) {
        p.ListEnum.push_back({int32_t(Field_Number(e[k])), Trim(e[k + 1])});
        p.EnumString.push_back(Trim(e[k + 1]));
      }
      if (!Take_Enum_Items(p.ListEnum.size(), i, error)) return false;
    }
  }
  return true;
}

std::string TTargetConfig::GetConfigStrData() const {
  // "0xHH" a byte, comma-separated: up to 65535 of them, written in place.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  int64_t n = 0;
  auto add = [&](uint8_t b) {
    if (n) text += ',';
    const char item[] = {'0', 'x', kHex[b >> 4], kHex[b & 15]};
    text.append(item, sizeof item);
    ++n;
  };
  for (const TTC_ParamObj& p : ListParamObject)
    for (int i = 0; i < p.DataSizeByte && n < kMaxSegmentBytes; ++i)
      add(i < 8 ? uint8_t(uint64_t(p.Value) >> (8 * i)) : uint8_t(0));
  const int64_t s = std::min<int64_t>(StrToIntDef(Size, -1), kMaxSegmentBytes);
  while (n < s) add(0);
  return text;
}
