// What the formats share, and the grid's own line-oriented text format in its
// file and stream forms.
#include "controls/grid/exchange/grid_exchange.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/ui/application.h"

namespace grid_exchange {

// Each line gets CR LF, so the reserved size is the line lengths plus two per line: {"2,3", "cw
// 0,64"} reserves 3 + 7 + 4 = 14 bytes. An empty list gives empty text, and the encoding may still
// put its byte-order mark before it.
std::string EncodeLines(const std::vector<std::string>& lines, TFileEncoding enc) {
  size_t size = 0;
  for (const std::string& l : lines) size += l.size() + 2;
  std::string text;
  text.reserve(size);
  for (const std::string& l : lines) {
    text += l;
    text += "\r\n";
  }
  return EncodeText(std::move(text), enc);
}

// The text comes in as UTF-8. The Bom cases put the UTF-8 or the UTF-16 little-endian byte-order
// mark before the converted text. A value outside the four cases returns the UTF-8 text unchanged.
std::string EncodeText(std::string text, TFileEncoding enc) {
  switch (enc) {
    case feAnsi:
      return plat::Utf8ToCp1252(text);
    case feUtf8Bom:
      return "\xEF\xBB\xBF" + text;
    case feUtf16Bom:
      return "\xFF\xFE" + plat::Utf8ToUtf16LE(text);
    case feAscii:
      return plat::Utf8ToAscii(text);
  }
  return text;
}

bool WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines, TFileEncoding enc,
                std::string& error) {
  // The whole encoded text is built in memory before anything is written, so the atomic write gets
  // all of it in one call.
  return plat::WriteFileAtomic(file, EncodeLines(lines, enc), error);
}

bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error) {
  return plat::ReadTextLines(file, lines, error, plat::read_limit::Table);
}

// width_ holds, per row, the number of columns up to the last cell taken in it, and used_ holds
// their sum. A cell left of a row's known end adds nothing. Example: Take(4,2) adds 5, Take(2,2)
// adds 0, Take(9,2) adds 5, so used_ is 10. Negative coordinates count nothing and pass. The sum
// keeps growing after the limit is passed, so every later call fails as well.
bool TCellRoom::Take(int c, int r) {
  if (c < 0 || r < 0) return true;
  // Growing to at least double the size keeps rows that arrive in ascending order from resizing
  // the vector on every row.
  if (size_t(r) >= width_.size()) width_.resize(std::max(size_t(r) + 1, width_.size() * 2));
  int& w = width_[size_t(r)];
  if (c >= w) {
    used_ += uint64_t(c + 1 - w);
    w = c + 1;
  }
  return used_ <= kMaxFileCellRoom;
}

std::string TCellRoom::TooMany(const std::string& name) {
  return name + ": the cells span more than " + std::to_string(kMaxFileCellRoom) +
         " cells of the table (rows times columns up to each row's last cell)";
}

// Reads an optional sign and then digits, after leading spaces and tabs, and stops at the first
// other character: "  -12abc" gives -12, while "" or "x" gives 0.
int LeadingInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) neg = s[i++] == '-';
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
    v = std::min<int64_t>(v * 10 + (s[i] - '0'), INT64_C(1) << 32);
  if (neg) v = -v;
  return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace grid_exchange

using namespace grid_exchange;

// Example: Data "abcdef", Position 4, Write("XYZ") overwrites "ef" with "XY", appends "Z" and
// leaves Position at 7. A Position past the end first pads Data with zero bytes up to it.
void TGridStream::Write(std::string_view bytes) {
  if (Position > Data.size()) Data.resize(Position);
  const size_t over = std::min(bytes.size(), Data.size() - Position);
  Data.replace(Position, over, bytes.substr(0, over));
  Data.append(bytes.substr(over));
  Position += bytes.size();
}

// A whole below 1 counts as 1, so an empty grid divides by 1. Part 5 of whole 9 gives 55.6, sent
// as 56. StartProgress sets FLastProgress to -1, so the first call of each run always reaches the
// handler.
void TGridExchange::Progress(double part, double whole) {
  if (!G.OnFileProgress) return;
  // halves to even, as the default rounding mode does
  const int p = int(std::nearbyint(part / std::max(1.0, whole) * 100.0));
  if (p == FLastProgress) return;
  FLastProgress = p;
  G.OnFileProgress(&G, int16_t(p));
}

// ---- the own text format: file form ----

bool TGridExchange::SaveToFile(const path& FileName, bool Unicode, std::string& error) {
  // With SaveHiddenCells the hidden columns are added both to the saved range and to the header's
  // column count; otherwise they are left out of both.
  const int H = G.SaveHiddenCells ? G.NumHiddenColumns() : 0;
  const int c0 = G.SaveStartCol(), c1 = G.SaveEndCol() + H;
  const int r0 = G.SaveStartRow(), r1 = G.SaveEndRow();
  std::vector<std::string> lines;
  // The file holds a header line "cols,rows", then one "cw column,width" line per saved column,
  // then one "column,row,text" line per non-empty cell, using the grid's own indices. Empty cells
  // write no line.
  lines.push_back(IntToStr(G.SaveColCount() + H) + "," + IntToStr(G.SaveRowCount()));
  for (int c = c0; c <= c1; ++c) lines.push_back("cw " + IntToStr(c) + "," + IntToStr(G.ColWidths(c)));
  G.ExportNotification(esExportStart, r0);
  StartProgress();
  for (int r = r0; r <= r1; ++r) {
    G.ExportNotification(esExportNextRow, r);
    for (int c = c0; c <= c1; ++c) {
      const std::string t = G.DoSaveCell(c, r);
      // EncodeLineBreaks keeps a multiline cell on a single file line.
      if (!t.empty()) lines.push_back(IntToStr(c) + "," + IntToStr(r) + "," + EncodeLineBreaks(t));
    }
    // Progress goes row by row, measured against SaveRowCount() - 1.
    Progress(r, G.SaveRowCount() - 1);
  }
  G.ExportNotification(esExportDone, -1);
  return WriteLines(FileName, lines, Unicode ? feUtf16Bom : feAnsi, error);
}

namespace {

// The text before the first comma, removed with the comma; without a comma
// the token is empty and the text stays.
std::string_view CutToken(std::string_view& s) {
  const size_t p = s.find(',');
  if (p == std::string_view::npos) return {};
  std::string_view t = s.substr(0, p);
  s.remove_prefix(p + 1);
  return t;
}

}  // namespace

bool TGridExchange::LoadFromFile(const path& FileName, std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(FileName, lines, error)) return false;
  // When fixed columns or rows are not saved, the header counts only the others, so the fixed ones
  // are added back: FixedCols 1 and a header "3,5" give 4 columns.
  const bool fc = G.SaveFixedCells || G.SaveFixedCols, fr = G.SaveFixedCells || G.SaveFixedRows;
  const int a = fc ? 0 : G.FixedCols(), b = fr ? 0 : G.FixedRows();
  const std::string corrupt = "File contains no data or corrupt file " + FileName.string();
  if (!lines.empty() && !lines[0].empty()) {
    std::string_view l = lines[0];
    const size_t comma = l.find(',');
    // The sums are int64 so that a header near INT_MAX cannot overflow before the range check. A
    // header without a comma gives only the fixed rows, which is refused when there are none.
    const int64_t cols = int64_t(a) + LeadingInt(l.substr(0, comma));
    const int64_t rows = int64_t(b) + (comma == std::string_view::npos ? 0 : LeadingInt(l.substr(comma + 1)));
    if (cols <= 0 || rows <= 0 || cols > kMaxFileCols || rows > kMaxFileRows) {
      error = corrupt;
      return false;
    }
    // Each line names its own cell: the room they take is counted before the grid changes.
    TCellRoom room;
    for (size_t i = 1; i < lines.size(); ++i) {
      std::string_view cell = lines[i];
      // Lines outside the header's size, and lines with negative indices, take no room here; the
      // load below skips them as well.
      if (cell.substr(0, 2) == "cw") continue;
      const int c = LeadingInt(CutToken(cell)), r = LeadingInt(CutToken(cell));
      if (c < cols && r < rows && !room.Take(c, r)) {
        error = TCellRoom::TooMany(FileName.filename().string());
        return false;
      }
    }
    // The grid changes size only after every line has passed the checks. An empty first line
    // leaves the grid's size as it was.
    G.SetColCount(int(cols));
    G.SetRowCount(int(rows));
  }
  // A file with no lines, or a grid that is still of zero size, is refused before any cell
  // changes.
  if (lines.empty() || G.ColCount() == 0 || G.RowCount() == 0) {
    error = corrupt;
    return false;
  }
  StartProgress();
  // The weak pointer expires when the grid is destroyed; once it has, the loop returns without
  // touching G again.
  const std::weak_ptr<TExStringGrid*> alive = G.LifeToken();
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    if (l.substr(0, 2) == "cw") {
      const size_t comma = l.find(',');
      // The index is the text after "cw " up to the comma, and the width is at most 255 characters
      // after the comma; a line without a comma gives width 0. Out-of-range values are skipped
      // silently here, while the stream form fails on them.
      const int index =
          LeadingInt(l.size() > 3 ? l.substr(3, comma == std::string_view::npos ? comma : comma - 3)
                                  : std::string_view());
      const int width = comma == std::string_view::npos ? 0 : LeadingInt(l.substr(comma + 1, 255));
      // A width past any screen is damage, not a column.
      if (index >= 0 && index < G.ColCount() && width >= 0 && width <= 0xFFFF) G.SetColWidths(index, width);
      continue;
    }
    const int c = LeadingInt(CutToken(l));
    const int r = LeadingInt(CutToken(l));
    // Cells outside the grid are skipped silently, but progress still follows the row the line
    // names.
    if (c >= 0 && c < G.ColCount() && r >= 0 && r < G.RowCount())
      G.DoLoadCell(c, r, DecodeLineBreaks(l, G.Multilinecells()));
    Progress(r, G.RowCount() - 1);
    // The program stays responsive during a long load (events after the
    // first line, then every some thousand: a round costs more than many
    // cells); a grid that the events destroyed ends the load.
    if (Application && (i == 1 || i % 4096 == 0)) Application->ProcessMessages();
    if (alive.expired()) {
      error = "The grid was closed while " + FileName.string() + " was loading";
      return false;
    }
  }
  // A single change notice covers the whole grid after all cells are stored, rather than one
  // notice per cell.
  G.DoCellsChanged(TGridRect{0, 0, G.ColCount(), G.RowCount()});
  G.CellsBulkChanged();
  return true;
}

// ---- the own text format: stream form ----

namespace {

// The stream form has no byte-order mark. Each line ends in CR and LF, written as two UTF-16
// little-endian units.
void WriteWideLine(TGridStream& s, const std::string& line) {
  s.Write(plat::Utf8ToUtf16LE(line));
  s.Write(std::string_view("\r\0\n\0", 4));
}

// 16-bit units up to a CR or the end; the unit after the CR is skipped.
std::string ReadWideLine(TGridStream& s) {
  std::string bytes;
  while (s.Left() >= 2) {
    const char lo = s.Data[s.Position], hi = s.Data[s.Position + 1];
    s.Position += 2;
    if (lo == '\r' && hi == 0) {
      // This steps over the unit after the CR, which is the LF that WriteWideLine writes. It is
      // clamped, so a CR in the last unit leaves Position at the end.
      s.Position = std::min(s.Position + 2, s.Data.size());
      break;
    }
    bytes += lo;
    bytes += hi;
  }
  if (s.Left() == 1) s.Position = s.Data.size();  // a lone last byte is no unit
  return plat::Utf16ToUtf8(bytes, false);
}

// Besides a successful conversion, the text must contain a character other than a space, so an
// empty or blank field is refused with the message in error.
bool StrictInt(std::string_view s, int& v, std::string& error) {
  if (TryDecimalStrToInt(s, v) && s.find_first_not_of(" ") != std::string_view::npos) return true;
  error = "'" + QuotedValue(s) + "' is not a valid integer value";
  return false;
}

}  // namespace

void TGridExchange::SaveToStream(TGridStream& Stream) {
  const int c0 = G.SaveStartCol(), c1 = G.SaveEndCol();
  const int r0 = G.SaveStartRow(), r1 = G.SaveEndRow();
  // Unlike the file form, no hidden columns are added, widths are written for all ColCount()
  // columns, and cell positions are relative to the saved range: with SaveStartCol 1, a cell in
  // column 3 is written as column 2. No progress is reported.
  WriteWideLine(Stream, IntToStr(G.SaveColCount()) + "," + IntToStr(G.SaveRowCount()));
  for (int c = 0; c < G.ColCount(); ++c)
    WriteWideLine(Stream, "cw " + IntToStr(c) + "," + IntToStr(G.ColWidths(c)));
  G.ExportNotification(esExportStart, r0);
  for (int r = r0; r <= r1; ++r) {
    G.ExportNotification(esExportNextRow, r);
    for (int c = c0; c <= c1; ++c) {
      const std::string t = G.DoSaveCell(c, r);
      if (!t.empty())
        WriteWideLine(Stream, IntToStr(c - c0) + "," + IntToStr(r - r0) + "," + EncodeLineBreaks(t));
    }
  }
  G.ExportNotification(esExportDone, -1);
}

bool TGridExchange::LoadFromStream(TGridStream& Stream, std::string& error) {
  bool ok = true;
  if (Stream.Left() > 0) {
    // The first line holds the size. An empty first line keeps the grid's size; an empty stream
    // skips the header, and the records loop then ends at once.
    const std::string l = ReadWideLine(Stream);
    if (!l.empty()) {
      const size_t comma = l.find(',');
      int cols = 0, rows = 0;
      if (!StrictInt(std::string_view(l).substr(0, comma), cols, error) ||
          !StrictInt(comma == std::string::npos ? std::string_view() : std::string_view(l).substr(comma + 1),
                     rows, error))
        return false;
      // The saved start column and row are added back, as they are for each cell: a header "3,4"
      // with SaveStartCol 1 and SaveStartRow 1 gives 4 columns and 5 rows. Unlike the file form, a
      // size of zero passes here.
      const int64_t c = int64_t(cols) + G.SaveStartCol(), r = int64_t(rows) + G.SaveStartRow();
      if (c < 0 || r < 0 || c > kMaxFileCols || r > kMaxFileRows) {
        error = "Grid index out of range";
        return false;
      }
      G.SetColCount(int(c));
      G.SetRowCount(int(r));
    }
  }
  TCellRoom room;
  while (ok && Stream.Left() > 0) {
    // Keeping the position from before the line lets a line that is no record be handed back to
    // the stream.
    const size_t mark = Stream.Position;
    const std::string line = ReadWideLine(Stream);
    std::string_view l = line;
    if (l.substr(0, 2) == "cw") {
      l.remove_prefix(std::min<size_t>(3, l.size()));
      const size_t comma = l.find(',');
      int index = 0, width = 0;
      if (!StrictInt(l.substr(0, comma), index, error) ||
          !StrictInt(comma == std::string_view::npos ? std::string_view() : l.substr(comma + 1), width,
                     error)) {
        ok = false;
        break;
      }
      // Here an out-of-range width line ends the load with an error, while the file form skips it;
      // widths set before it stay.
      if (index < 0 || index >= G.ColCount() || width < 0 || width > 0xFFFF) {
        error = "Grid index out of range";
        ok = false;
        break;
      }
      G.SetColWidths(index, width);
      continue;
    }
    const size_t p1 = l.find(',');
    const size_t p2 = p1 == std::string_view::npos ? p1 : l.find(',', p1 + 1);
    // A record needs a non-empty column field, a second comma and a non-empty row field. "abc" or
    // "1,,x" ends the loop with ok still true and the stream back at the start of that line.
    if (p1 == std::string_view::npos || p1 == 0 || p2 == std::string_view::npos || p2 == p1 + 1) {
      Stream.Position = mark;
      break;
    }
    int c = 0, r = 0;
    // Fields that have text but are not integers, as in "1x,2,a", are an error rather than the end
    // of the records.
    if (!StrictInt(l.substr(0, p1), c, error) || !StrictInt(l.substr(p1 + 1, p2 - p1 - 1), r, error)) {
      ok = false;
      break;
    }
    const int64_t tc = int64_t(c) + G.SaveStartCol(), tr = int64_t(r) + G.SaveStartRow();
    // Columns are checked against TotalColCount() and rows against RowCount().
    if (tc < 0 || tr < 0 || tc >= G.TotalColCount() || tr >= G.RowCount()) {
      error = "Grid index out of range";
      ok = false;
      break;
    }
    // Unlike the file form, room is counted while the cells load, so a failure leaves the cells
    // read before it in the grid.
    if (!room.Take(int(tc), int(tr))) {
      error = TCellRoom::TooMany("The grid's text");
      ok = false;
      break;
    }
    G.DoLoadCell(int(tc), int(tr), DecodeLineBreaks(l.substr(p2 + 1), G.Multilinecells()));
  }
  // The change notice is also sent after a failure, since cells may already have changed.
  G.DoCellsChanged(TGridRect{0, 0, G.ColCount(), G.RowCount()});
  G.CellsBulkChanged();
  return ok;
}
