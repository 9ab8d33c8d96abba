// The plain-text table for people (padded slots, alignment, continuation
// lines) and the fixed-width form with given field positions.
#include <algorithm>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/ui/screen.h"

using namespace grid_exchange;

namespace {

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The byte offset of character `chars` (the end when the text is shorter).
size_t ByteOfChar(std::string_view s, size_t chars) {
  size_t i = 0;
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == 0) return i;
      --chars;
    }
  return s.size();
}

// The lines of a text split at CR, a following LF dropped.
std::vector<std::string_view> TextLines(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t p; (p = s.find('\r', start)) != std::string_view::npos;) {
    out.push_back(s.substr(start, p - start));
    start = p + 1 + (p + 1 < s.size() && s[p + 1] == '\n');
  }
  out.push_back(s.substr(start));
  return out;
}

std::string_view FirstLine(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

// Right: blanks before up to w characters; centred: a blank on either side
// until w is reached; left unchanged.
std::string Align(std::string_view piece, TAlignment a, size_t w) {
  std::string s(piece);
  size_t n = CharCount(s);
  if (a == taRightJustify && n < w) {
    s.insert(0, w - n, ' ');
  } else if (a == taCenter) {
    while (n < w) {
      s = " " + s + " ";
      n += 2;
    }
  }
  return s;
}

}  // namespace

bool TGridExchange::SaveToASCII(const path& FileName, bool Unicode, std::string& error) {
  return WriteASCIIFile(FileName, false, Unicode, error);
}

bool TGridExchange::AppendToASCII(const path& FileName, bool Unicode, std::string& error) {
  return WriteASCIIFile(FileName, true, Unicode, error);
}

bool TGridExchange::WriteASCIIFile(const path& FileName, bool Append, bool Unicode, std::string& error) {
  const plat::TBusyCursor busy;
  std::vector<std::string> lines;
  if (Append && plat::FileExists(FileName) && !ReadLines(FileName, lines, error)) return false;
  const bool fc = G.SaveFixedCells || G.SaveFixedCols, fr = G.SaveFixedCells || G.SaveFixedRows;
  const int c0 = fc ? 0 : G.FixedCols(), r0 = fr ? 0 : G.FixedRows();
  const int c1 = G.ColCount() - 1 + (G.SaveHiddenCells ? G.NumHiddenColumns() : 0);
  auto real = [&](int c) { return G.SaveHiddenCells ? c : G.DisplToRealCol(c); };
  // Widths are kept whole, also past 255 characters.
  std::vector<size_t> w;
  for (int c = c0; c <= c1; ++c) w.push_back(size_t(G.MaxColumnChars(real(c))));
  G.ExportNotification(esExportStart, r0);
  for (int r = r0; r < G.RowCount(); ++r) {
    G.ExportNotification(esExportNextRow, r);
    std::string main;
    std::vector<std::string> more;
    size_t start = 0;
    for (int c = c0; c <= c1; ++c) {
      const size_t width = w[size_t(c - c0)];
      const std::string T = G.DoSaveCell(real(c), r);
      TAlignment ha = taLeftJustify;
      TVAlignment va = vtaTop;
      G.GetCellAlignment(real(c), r, ha, va);
      std::string_view piece = FirstLine(T);
      if (G.Multilinecells() && T.find("\r\n") != std::string::npos) {
        const std::vector<std::string_view> parts = TextLines(T);
        piece = parts.front();
        for (size_t k = 1; k < parts.size(); ++k) {
          if (more.size() < k) more.emplace_back();
          std::string& l = more[k - 1];
          const size_t n = CharCount(l);
          if (n < start) l.append(start - n, ' ');
          l += Align(parts[k], ha, width);
        }
      }
      std::string slot = Align(piece, ha, width);
      const size_t n = CharCount(slot);
      if (n < width + 1) slot.append(width + 1 - n, ' ');
      main += slot;
      start += width + 1;
    }
    lines.push_back(std::move(main));
    for (std::string& l : more) lines.push_back(std::move(l));
  }
  G.ExportNotification(esExportDone, -1);
  return WriteLines(FileName, lines, Unicode ? feUtf16Bom : feAnsi, error);
}

bool TGridExchange::SaveToFixed(const path& FileName, TIntList& Positions, std::string& error) {
  const int H = G.SaveHiddenCells ? G.NumHiddenColumns() : 0;
  const int c0 = G.SaveStartCol(), c1 = G.SaveEndCol() + H;
  auto real = [&](int c) { return G.SaveHiddenCells ? c : G.DisplToRealCol(c); };
  for (int c = c0; c <= c1; ++c)
    if (c - c0 >= Positions.Count()) Positions.Add(G.MaxColumnChars(real(c)) + 1);
  std::vector<std::string> lines;
  G.ExportNotification(esExportStart, G.SaveStartRow());
  for (int r = G.SaveStartRow(); r <= G.SaveEndRow(); ++r) {
    G.ExportNotification(esExportNextRow, r);
    std::string line;
    for (int c = c0; c <= c1; ++c) {
      const size_t width = size_t(std::max(0, Positions[c - c0]));
      // a line break would split the record: only the first line fits a field
      const std::string T = G.DoSaveCell(real(c), r);
      const std::string_view t = FirstLine(T);
      const size_t n = CharCount(t);
      if (n >= width) {
        line.append(t.substr(0, ByteOfChar(t, width)));
      } else {
        line.append(t);
        line.append(width - n, ' ');
      }
    }
    lines.push_back(std::move(line));
  }
  G.ExportNotification(esExportDone, -1);
  if (!WriteLines(FileName, lines, feAnsi, error)) {
    error = "Cannot Create file " + FileName.string();
    return false;
  }
  return true;
}

bool TGridExchange::LoadFromFixed(const path& FileName, TIntList& Positions, bool DoTrim, int MaxRows,
                                  std::string& error) {
  std::vector<std::string> lines;
  if (!ReadLines(FileName, lines, error)) {
    // A file that is there keeps the reason it cannot be read (its size past the limit).
    if (!plat::FileExists(FileName)) error = "File " + FileName.string() + " not found";
    return false;
  }
  // The caller's list comes back sorted, as the fields are read from it.
  Positions.Sort();
  const std::vector<int32_t>& pos = Positions.Values();
  const int fields = std::max(0, int(pos.size()) - 1);
  G.SetColCount(std::max(1, std::min(G.FixedCols() + fields, kMaxFileCols)));
  const size_t want = MaxRows == -1 ? lines.size() : std::min(lines.size(), size_t(std::max(1, MaxRows)));
  // Each line is a row of the table: more than a worksheet holds is no table.
  if (want > size_t(kMaxFileRows)) {
    error = FileName.filename().string() + ": more than " + std::to_string(kMaxFileRows) + " rows";
    return false;
  }
  int row = G.SaveStartRow();
  // Room for every line at once: each growth lays the grid out anew.
  const int rows = G.RowCount();
  if (!lines.empty()) G.SetRowCount(std::max(rows, row + int(want)));
  size_t read = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string_view l = lines[i];
    for (int k = 0; k < fields && G.SaveStartCol() + k < G.TotalColCount(); ++k) {
      const size_t from = ByteOfChar(l, size_t(std::max(1, pos[size_t(k)]) - 1));
      const size_t to = ByteOfChar(l, size_t(std::max(1, pos[size_t(k) + 1]) - 1));
      const std::string_view f = l.substr(from, to > from ? to - from : 0);
      G.DoLoadCell(G.SaveStartCol() + k, row, DoTrim ? Trim(f) : std::string(f));
    }
    ++read;
    if (MaxRows != -1 && read >= size_t(std::max(0, MaxRows))) break;
    ++row;
  }
  G.DoCellsChanged(TGridRect{0, 0, G.ColCount(), G.RowCount()});
  G.CellsBulkChanged();
  return true;
}
