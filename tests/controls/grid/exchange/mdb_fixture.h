#pragma once
// A small Access (Jet 3) database made byte by byte for the tests: the
// catalogue table with one entry per table and user tables of long-integer
// and text columns, each with its table definition, usage map and one data
// page. Only what a reader needs to list the tables and fetch their rows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdb_fixture {

constexpr size_t kPage = 2048;
constexpr uint8_t kLong = 4, kInt = 3, kText = 10, kOle = 11;

struct Column {
  std::string Name;
  uint8_t Type;  // kLong, kInt, kText or kOle (always null here)
};
// A value of a row: none is a null.
using Value = std::optional<std::string>;

struct Table {
  std::string Name;
  std::vector<Column> Columns;
  std::vector<std::vector<Value>> Rows;
};

inline void Put16(std::string& b, size_t at, uint16_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
inline void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

inline size_t FixedSize(uint8_t type) { return type == kLong ? 4 : type == kInt ? 2 : 0; }
inline bool Variable(uint8_t type) { return type == kText || type == kOle; }

// One row: the column count, the fixed columns, the variable ones, then
// backwards from the end the null mask, the count of variable columns and
// their offsets (the end of the data first).
inline std::string Row(const std::vector<Column>& cols, const std::vector<Value>& values) {
  std::string fixed, var;
  std::vector<uint8_t> offsets;
  size_t fixedSize = 0;
  for (const Column& c : cols) fixedSize += FixedSize(c.Type);
  fixed.assign(fixedSize, '\0');
  size_t at = 0;
  for (size_t i = 0; i < cols.size(); ++i) {
    const std::string v = values[i].value_or("");
    if (Variable(cols[i].Type)) {
      offsets.push_back(uint8_t(1 + fixedSize + var.size()));
      var += v;
    } else {
      const long n = v.empty() ? 0 : std::stol(v);
      if (cols[i].Type == kLong) Put32(fixed, at, uint32_t(n));
      else Put16(fixed, at, uint16_t(n));
      at += FixedSize(cols[i].Type);
    }
  }
  std::string row(1, char(cols.size()));
  row += fixed + var;
  row += char(1 + fixedSize + var.size());  // the end of the data
  for (size_t k = offsets.size(); k-- > 0;) row += char(offsets[k]);
  row += char(offsets.size());
  std::string mask((cols.size() + 7) / 8, '\0');
  for (size_t i = 0; i < cols.size(); ++i)
    if (values[i]) mask[i / 8] = char(mask[i / 8] | (1 << (i % 8)));
  return row + mask;
}

// A data page of the table whose definition is on page tdef: rows from the
// page's end backwards, their offsets after the header.
inline std::string DataPage(uint32_t tdef, const std::vector<std::string>& rows) {
  std::string p(kPage, '\0');
  p[0] = 1;
  p[1] = 1;
  Put32(p, 4, tdef);
  Put16(p, 8, uint16_t(rows.size()));
  size_t end = kPage;
  for (size_t i = 0; i < rows.size(); ++i) {
    end -= rows[i].size();
    p.replace(end, rows[i].size(), rows[i]);
    Put16(p, 10 + 2 * i, uint16_t(end));
  }
  Put16(p, 2, uint16_t(end - (10 + 2 * rows.size())));
  return p;
}

// The definition of a table; its usage map is row mapRow of page 1.
inline std::string TableDef(const std::vector<Column>& cols, uint32_t rows, bool system, uint8_t mapRow) {
  std::string p(kPage, '\0');
  p[0] = 2;
  p[1] = 1;
  p[2] = 'V';
  p[3] = 'C';
  uint16_t vars = 0;
  for (const Column& c : cols) vars += Variable(c.Type);
  Put32(p, 12, rows);
  p[20] = char(system ? 0x53 : 0x4E);
  Put16(p, 21, uint16_t(cols.size()));
  Put16(p, 23, vars);
  Put16(p, 25, uint16_t(cols.size()));
  Put32(p, 35, (1u << 8) | mapRow);
  Put32(p, 39, (1u << 8) | mapRow);
  size_t pos = 43;
  uint16_t fixedAt = 0, varIndex = 0;
  for (size_t i = 0; i < cols.size(); ++i) {
    const bool text = cols[i].Type == kText, var = Variable(cols[i].Type);
    p[pos] = char(cols[i].Type);
    Put16(p, pos + 1, uint16_t(i));
    Put16(p, pos + 3, var ? varIndex++ : 0);
    Put16(p, pos + 5, uint16_t(i));
    Put16(p, pos + 7, 0x409);
    Put16(p, pos + 9, text ? 0x4E4 : 0);
    p[pos + 13] = char(var ? 0x02 : 0x03);
    Put16(p, pos + 14, var ? 0 : fixedAt);
    Put16(p, pos + 16, uint16_t(text ? 255 : FixedSize(cols[i].Type)));
    if (!var) fixedAt = uint16_t(fixedAt + FixedSize(cols[i].Type));
    pos += 18;
  }
  for (const Column& c : cols) {
    p[pos++] = char(c.Name.size());
    p.replace(pos, c.Name.size(), c.Name);
    pos += c.Name.size();
  }
  Put32(p, 8, uint32_t(pos - 8));
  return p;
}

// The header page: Jet 3, code page 1252, no database key; the part from
// 0x18 on is kept RC4-masked as the format has it.
inline std::string HeaderPage() {
  std::string p(kPage, '\0');
  p[0] = 0;
  p[1] = 1;
  p.replace(4, 15, std::string("Standard Jet DB", 15));
  Put32(p, 0x14, 0);
  Put16(p, 0x3A, 0x409);
  Put16(p, 0x3C, 1252);
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = uint8_t(i);
  const uint8_t key[4] = {0xC7, 0xDA, 0x39, 0x6B};
  for (int i = 0, j = 0; i < 256; ++i) {
    j = (j + s[i] + key[i % 4]) & 0xFF;
    std::swap(s[i], s[j]);
  }
  for (int n = 0, i = 0, j = 0; n < 126; ++n) {
    i = (i + 1) & 0xFF;
    j = (j + s[i]) & 0xFF;
    std::swap(s[i], s[j]);
    p[0x18 + size_t(n)] = char(uint8_t(p[0x18 + size_t(n)]) ^ s[(s[i] + s[j]) & 0xFF]);
  }
  return p;
}

// The whole file: the header, the usage maps, the catalogue's definition and
// data, then a definition and a data page per table.
inline std::string Database(const std::vector<Table>& tables) {
  const std::vector<Column> catalogue{
      {"Id", kLong}, {"Name", kText}, {"Type", kInt}, {"Flags", kLong}, {"LvProp", kOle}};
  std::vector<std::string> entries{
      Row(catalogue, {"2", "MSysObjects", "1", std::to_string(int32_t(0x80000002)), std::nullopt})};
  std::vector<std::string> maps;
  auto map = [](uint32_t page) {
    std::string m(6, '\0');
    m[5] = char(1 << page);
    return m;
  };
  maps.push_back(map(3));
  std::string tail;
  uint32_t page = 4;
  for (const Table& t : tables) {
    entries.push_back(Row(catalogue, {std::to_string(page), t.Name, "1", "0", std::nullopt}));
    maps.push_back(map(page + 1));
    std::vector<std::string> rows;
    for (const auto& r : t.Rows) rows.push_back(Row(t.Columns, r));
    tail += TableDef(t.Columns, uint32_t(t.Rows.size()), false, uint8_t(maps.size() - 1));
    tail += DataPage(page, rows);
    page += 2;
  }
  return HeaderPage() + DataPage(0, maps) + TableDef(catalogue, uint32_t(entries.size()), true, 0) +
         DataPage(2, entries) + tail;
}

}  // namespace mdb_fixture
