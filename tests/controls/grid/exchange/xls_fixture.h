/*
 * Builds a binary spreadsheet file in memory from a list of sheets. Workbook lays out one record
 * stream, made of a globals part followed by one part per sheet, and CompoundFile wraps that
 * stream as the single "Workbook" entry of a compound file. Every record goes through Rec as a
 * 16-bit type, a 16-bit body length and the body, with all integers little-endian through U16 and
 * U32. Text cells from all sheets are gathered into one string table in the globals, so cell
 * records hold only an index into it. Sheet entries in the globals are written with a zero offset
 * and patched once the globals' final size is known.
 */
#pragma once
// A small BIFF8 workbook in a compound file, as a spreadsheet program of the
// 97-2003 kind stores it: one sheet per entry, texts through the shared
// string table, numbers as doubles.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace xls_fixture {

// One cell: Text is written only when Number is false and Value only when it is true; Row and Col
// must fit the 16 bits the cell record gives them.
struct TCell {
  int Row, Col;  // 0-based
  std::string Text;  // ASCII
  bool Number = false;
  double Value = 0;
};
struct TSheet {
  std::string Name;
  std::vector<TCell> Cells;
};

// Low byte first: 0x1234 becomes the bytes 0x34, 0x12.
inline void U16(std::string& s, unsigned v) { s += char(v & 0xFF), s += char((v >> 8) & 0xFF); }
inline void U32(std::string& s, uint32_t v) { U16(s, v & 0xFFFF), U16(s, v >> 16); }
inline void Rec(std::string& s, unsigned type, const std::string& body) {
  U16(s, type);
  U16(s, unsigned(body.size()));
  s += body;
}
inline std::string Bof(unsigned kind) {
  std::string b;
  U16(b, 0x0600), U16(b, kind), U16(b, 0x0DBB), U16(b, 0x07CC), U32(b, 0), U32(b, 0x0600);
  return b;
}

inline std::string Workbook(const std::vector<TSheet>& sheets) {
  std::vector<std::string> sst;
  std::string globals;
  Rec(globals, 0x0809, Bof(0x0005));
  std::string cp;
  U16(cp, 0x04B0);
  Rec(globals, 0x0042, cp);
  // XF records: the cells' formats (general).
  for (int i = 0; i < 16; ++i) {
    std::string xf;
    U16(xf, 0), U16(xf, 0), U16(xf, i < 15 ? 0xFFF5 : 0x0001), xf.append(14, '\0');
    Rec(globals, 0x00E0, xf);
  }
  std::vector<size_t> bofPos;
  for (const TSheet& s : sheets) {
    std::string b;
    // Offset of the record's body, past its 4-byte type and length, where the sheet's stream
    // position is patched in below.
    bofPos.push_back(globals.size() + 4);
    U32(b, 0), U16(b, 0), b += char(s.Name.size()), b += char(0), b += s.Name;
    Rec(globals, 0x0085, b);
  }
  std::string sstBody;
  std::vector<std::string> sheetStreams;
  int total = 0;
  for (const TSheet& s : sheets) {
    std::string w;
    Rec(w, 0x0809, Bof(0x0010));
    int r1 = 0, c1 = 0;
    // r1 and c1 end one past the highest used row and column: cells up to row 2, column 3 give 3
    // rows and 4 columns.
    for (const TCell& c : s.Cells) r1 = std::max(r1, c.Row + 1), c1 = std::max(c1, c.Col + 1);
    std::string dim;
    U32(dim, 0), U32(dim, uint32_t(r1)), U16(dim, 0), U16(dim, unsigned(c1)), U16(dim, 0);
    Rec(w, 0x0200, dim);
    for (const TCell& c : s.Cells) {
      std::string b;
      // Format index 15 names the last of the 16 format records written above.
      U16(b, unsigned(c.Row)), U16(b, unsigned(c.Col)), U16(b, 15);
      if (c.Number) {
        char d[8];
        std::memcpy(d, &c.Value, 8);
        b.append(d, 8);
        Rec(w, 0x0203, b);
      } else {
        // Each text gets its own table entry and equal texts are not shared, so total always
        // equals sst.size().
        U32(b, uint32_t(sst.size()));
        sst.push_back(c.Text);
        Rec(w, 0x00FD, b);
        ++total;
      }
    }
    Rec(w, 0x000A, "");
    sheetStreams.push_back(w);
  }
  U32(sstBody, uint32_t(total)), U32(sstBody, uint32_t(sst.size()));
  for (const std::string& t : sst) U16(sstBody, unsigned(t.size())), sstBody += char(0), sstBody += t;
  Rec(globals, 0x00FC, sstBody);
  Rec(globals, 0x000A, "");
  std::string stream = globals;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const uint32_t pos = uint32_t(stream.size());
    // Writes the sheet's absolute offset in the whole stream, little-endian, over the zero
    // placeholder.
    for (int k = 0; k < 4; ++k) stream[bofPos[i] + size_t(k)] = char((pos >> (8 * k)) & 0xFF);
    stream += sheetStreams[i];
  }
  return stream;
}

// The stream in a compound file (512-byte sectors, no mini stream: the stream
// is padded to 4096 bytes at least).
inline std::string CompoundFile(std::string stream) {
  // The unpadded length, which the directory records as the stream's size.
  const uint32_t size = uint32_t(stream.size());
  if (stream.size() < 4096) stream.resize(4096, '\0');
  stream.resize((stream.size() + 511) / 512 * 512, '\0');
  // Sector 0 holds the FAT, sectors 1 to n the stream and sector n + 1 the directory: a 3000-byte
  // stream pads to 4096, so n is 8 and the directory is sector 9.
  const uint32_t n = uint32_t(stream.size() / 512), dirSect = n + 1;
  std::string h;
  h += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), h.append(16, '\0');
  U16(h, 0x003E), U16(h, 0x0003), U16(h, 0xFFFE), U16(h, 9), U16(h, 6), h.append(6, '\0');
  U32(h, 0), U32(h, 1), U32(h, dirSect), U32(h, 0), U32(h, 4096), U32(h, 0xFFFFFFFE), U32(h, 0);
  U32(h, 0xFFFFFFFE), U32(h, 0);
  U32(h, 0);
  // The fields above take 80 bytes and these 108 entries 432 more, so the header fills exactly one
  // 512-byte sector.
  for (int i = 1; i < 109; ++i) U32(h, 0xFFFFFFFF);
  std::string fat;
  U32(fat, 0xFFFFFFFD);
  // Each stream sector points to the next; the last one closes the chain.
  for (uint32_t i = 1; i <= n; ++i) U32(fat, i < n ? i + 1 : 0xFFFFFFFE);
  U32(fat, 0xFFFFFFFE);
  while (fat.size() < 512) U32(fat, 0xFFFFFFFF);
  auto entry = [](const std::u16string& name, int type, uint32_t child, uint32_t start, uint32_t sz) {
    std::string e;
    for (char16_t c : name) U16(e, c);
    e.resize(64, '\0');
    // Name length in bytes including the terminating null, so "Workbook" gives 18.
    U16(e, unsigned((name.size() + 1) * 2)), e += char(type), e += char(1);
    U32(e, 0xFFFFFFFF), U32(e, 0xFFFFFFFF), U32(e, child);
    e.append(16 + 4 + 16, '\0');
    U32(e, start), U32(e, sz), U32(e, 0);
    return e;
  };
  std::string dir = entry(u"Root Entry", 5, 1, 0xFFFFFFFE, 0) + entry(u"Workbook", 2, 0xFFFFFFFF, 1, size);
  std::string empty(128, '\0');
  // Unused entries get all-ones in the same three 4-byte fields the real entries fill after their
  // name, and the four 128-byte entries fill one directory sector.
  for (int k = 0; k < 3; ++k) std::memset(&empty[68 + 4 * k], 0xFF, 4);
  dir += empty + empty;
  return h + fat + stream + dir;
}

}  // namespace xls_fixture
