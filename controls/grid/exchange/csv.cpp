// CSV: the grid's quoting, empty-cell, line-break, JavaCSV and OEM rules, and
// a reader that finds the delimiter itself.
#include <algorithm>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/files.h"
#include "platform/core/text_file.h"

using namespace grid_exchange;

namespace {

constexpr char kVT = '\x0B';

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    p += to.size();
  }
}

// 1-based position of the last quote of the first run of odd length, or of a
// run that ends the text; 0 when none.
size_t ClosingQuote(std::string_view s) {
  size_t run = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') {
      ++run;
      if (i + 1 == s.size()) return s.size();
    } else {
      if (run % 2 == 1) return i;
      run = 0;
    }
  }
  return 0;
}

void DropLeadingBlanks(std::string_view& s) {
  while (s.size() > 1 && s[0] == ' ') s.remove_prefix(1);
}

void ConvertBack(std::string& f, bool JavaCSV) {
  if (JavaCSV) {
    if (f == "^") {
      f.clear();
      return;
    }
    if (f.find('~') != std::string::npos) ReplaceAll(f, "~", "\r\n");
  } else if (f.find(kVT) != std::string::npos) {
    ReplaceAll(f, std::string_view(&kVT, 1), "\r\n");
  }
}

// The next line of `rest` (CR, LF or CR LF end it), removed from it.
std::string_view NextLine(std::string_view& rest) {
  const size_t e = rest.find_first_of("\r\n");
  const std::string_view line = rest.substr(0, e);
  if (e == std::string_view::npos) rest = {};
  else rest.remove_prefix(e + ((rest[e] == '\r' && e + 1 < rest.size() && rest[e + 1] == '\n') ? 2 : 1));
  return line;
}

// The records of a CSV text: a line break inside a quoted field belongs to
// the field, so that texts with line breaks read back whole. A quote left open
// at a line break counts only when a closing quote (one the writer would put:
// before a delimiter, a line end or the end of the text) follows; otherwise it
// is a stray quote and the record ends at that line break, so that one stray
// quote loses no following rows.
// Without a delimiter, or without any quote, every line is a record.
// Stops after `most` + 1 records: more is refused anyway.
std::vector<std::string_view> SplitRecords(std::string_view text, char Delim, size_t most) {
  std::vector<std::string_view> out;
  if (Delim == '\0' || text.find('"') == std::string_view::npos) {
    while (!text.empty() && out.size() <= most) out.push_back(NextLine(text));
    return out;
  }
  size_t start = 0, i = 0;
  bool fieldStart = true, quoted = false;
  size_t openBreak = std::string_view::npos;  // first line break inside the open quote
  auto strayQuote = [&] {
    i = openBreak;
    quoted = false;
  };
  for (;;) {
    if (i >= text.size()) {
      if (!quoted || openBreak == std::string_view::npos) break;
      strayQuote();
      continue;
    }
    const char c = text[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < text.size() && text[i + 1] == '"') {
          i += 2;
          continue;
        }
        const bool closes = openBreak == std::string_view::npos || i + 1 == text.size() ||
                            text[i + 1] == Delim || text[i + 1] == '\r' || text[i + 1] == '\n';
        if (!closes) {
          strayQuote();
          continue;
        }
        quoted = false;
      } else if ((c == '\r' || c == '\n') && openBreak == std::string_view::npos) {
        openBreak = i;
      }
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (out.size() > most) return out;
      out.push_back(text.substr(start, i - start));
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      start = i;
      fieldStart = true;
      continue;
    }
    if (fieldStart && c == '"') {
      quoted = true;
      openBreak = std::string_view::npos;
      fieldStart = false;
    } else if (c == Delim) {
      fieldStart = true;
    } else if (c != ' ') {
      fieldStart = false;
    }
    ++i;
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace

namespace grid_exchange {

char DetectCSVDelimiter(std::string_view L1, std::string_view L2) {
  static constexpr char kCandidates[] = {',', ';', '#', '\t', '|', '@', '*', '-', '+', '&'};
  char found = '\0';
  int best = 0;
  // Pass 1 counts unpaired runs, passes 2 and 3 every occurrence; passes 1
  // and 2 want the same count on both lines, pass 3 takes either line.
  for (int pass = 1; pass <= 3 && !found; ++pass) {
    for (char c : kCandidates) {
      const int a = pass == 1 ? CountUnpairedChar(c, L1) : CountCharOccurrences(c, L1);
      const int b = pass == 1 ? CountUnpairedChar(c, L2) : CountCharOccurrences(c, L2);
      if (pass < 3 ? (a == b && a > best) : (a > best || b > best)) {
        found = c;
        best = pass < 3 ? a : std::max(a, b);
      }
    }
  }
  return found;
}

size_t SplitCSVLineInto(std::string_view s, char Delim, bool JavaCSV, std::vector<std::string>& fields) {
  size_t n = 0;
  // The strings of earlier lines are written over, so a line costs no allocation.
  auto next = [&]() -> std::string& {
    if (n == fields.size()) fields.emplace_back();
    return fields[n++];
  };
  auto unquoted = [&](std::string_view t) {
    std::string& f = next();
    if (t.find("\"\"") == std::string_view::npos) f.assign(t);
    else f = UndoubleChar('"', t);
    ConvertBack(f, JavaCSV);
  };
  if (Delim != '\0') {
    size_t d;
    while ((d = s.find(Delim)) != std::string_view::npos) {
      DropLeadingBlanks(s);
      if (!s.empty() && s[0] == '"') {
        s.remove_prefix(1);
        const size_t q = ClosingQuote(s);
        unquoted(q > 0 ? s.substr(0, q - 1) : std::string_view());
        s.remove_prefix(q);
        // text between the closing quote and the delimiter is lost
        const size_t after = s.find(Delim);
        s = after == std::string_view::npos ? std::string_view() : s.substr(after + 1);
      } else {
        d = s.find(Delim);
        std::string& f = next();
        f.assign(s.substr(0, d));
        ConvertBack(f, JavaCSV);
        s.remove_prefix(d + 1);
      }
    }
  }
  if (!s.empty()) {
    DropLeadingBlanks(s);
    if (!s.empty() && s[0] == '"') {
      s.remove_prefix(1);
      if (!s.empty() && s.back() == '"') s.remove_suffix(1);
      unquoted(s);
    } else {
      std::string& f = next();
      f.assign(s);
      ConvertBack(f, JavaCSV);
    }
  }
  return n;
}

std::vector<std::string> SplitCSVLine(std::string_view s, char Delim, bool JavaCSV) {
  std::vector<std::string> fields;
  fields.resize(SplitCSVLineInto(s, Delim, JavaCSV, fields));
  return fields;
}

}  // namespace grid_exchange

// ---- writing ----

void TGridExchange::CSVLine(int Row, char D, std::string& line) {
  const int H = G.SaveHiddenCells ? G.NumHiddenColumns() : 0;
  for (int c = G.SaveStartCol(), last = G.SaveEndCol() + H; c <= last; ++c) {
    std::string T = G.DoSaveCell(G.SaveHiddenCells ? c : G.DisplToRealCol(c), Row);
    if (T.find('"') != std::string::npos) ReplaceAll(T, "\"", "\"\"");
    if (G.OemConvert) T = StringToOem(T);
    bool quoted = false;
    if (G.AlwaysQuotes || (T.find(D) == std::string::npos && T.find('"') != std::string::npos)) {
      T = "\"" + T + "\"";
      quoted = true;
    }
    if (T.empty()) {
      if (G.JavaCSV) T = "^";
      else if (G.QuoteEmptyCells) T = "\"\"";
    }
    if (T.find(D) != std::string::npos || T.find('\r') != std::string::npos) {
      if (G.JavaCSV) {
        ReplaceAll(T, "\r", "~");
        ReplaceAll(T, "\n", "");
      } else if (!quoted) {
        // a quoted field keeps its CR LF: the reader takes it as part of the field
        ReplaceAll(T, "\r\n", std::string_view(&kVT, 1));
        T = "\"" + T + "\"";
      }
    }
    if (c > G.SaveStartCol()) line += D;
    line += T;
  }
  line += "\r\n";
}

bool TGridExchange::WriteCSVFile(const path& FileName, bool Append, bool Unicode, std::string& error) {
  std::vector<std::string> old;
  if (Append && !ReadLines(FileName, old, error)) return false;
  std::string text;
  for (const std::string& l : old) text += l + "\r\n";
  const char D = G.Delimiter == '\0' ? ',' : G.Delimiter;
  G.ExportNotification(esExportStart, G.SaveStartRow());
  StartProgress();
  for (int r = G.SaveStartRow(); r <= G.SaveEndRow(); ++r) {
    G.ExportNotification(esExportNextRow, r);
    const size_t before = text.size();
    CSVLine(r, D, text);
    // room for the rest at the first row's size, rather than doubling as it grows
    if (r == G.SaveStartRow())
      text.reserve(text.size() + (text.size() - before) * size_t(G.SaveEndRow() - r) * 9 / 8);
    Progress(r, G.RowCount() - 1);
  }
  G.ExportNotification(esExportDone, -1);
  return plat::WriteFileAtomic(FileName, EncodeText(std::move(text), Unicode ? feUtf8Bom : feAnsi), error);
}

bool TGridExchange::SaveToCSV(const path& FileName, bool Unicode, std::string& error) {
  return WriteCSVFile(FileName, false, Unicode, error);
}

bool TGridExchange::AppendToCSV(const path& FileName, bool Unicode, std::string& error) {
  return WriteCSVFile(FileName, true, Unicode, error);
}

// ---- reading ----

bool TGridExchange::LoadFromCSV(const path& FileName, int MaxRows, std::string& error) {
  return ReadCSVFile(FileName, false, MaxRows, error);
}

bool TGridExchange::InsertFromCSV(const path& FileName, int MaxRows, std::string& error) {
  return ReadCSVFile(FileName, true, MaxRows, error);
}

bool TGridExchange::LoadFromCSVStream(TGridStream& Stream, int MaxRows, std::string& error) {
  const std::string_view rest =
      std::string_view(Stream.Data).substr(std::min(Stream.Position, Stream.Data.size()));
  Stream.Position = Stream.Data.size();
  return ReadCSVStream(rest, "The CSV text", false, MaxRows, error);
}

bool TGridExchange::ReadCSVFile(const path& FileName, bool Insert, int MaxRows, std::string& error) {
  std::string bytes;
  if (!plat::ReadFileBytes(FileName, bytes, error, plat::read_limit::Table)) return false;
  if (bytes.empty()) return true;
  return ReadCSVStream(bytes, FileName.filename().string(), Insert, MaxRows, error);
}

bool TGridExchange::ReadCSVStream(std::string_view Bytes, const std::string& Name, bool Insert, int MaxRows,
                                  std::string& error) {
  const std::string text = plat::DecodeText(Bytes);
  if (text.empty()) {
    error = "File is empty";
    return false;
  }
  // The delimiter from the first two lines as they stand in the file.
  const char oldDelim = G.Delimiter;
  char D = oldDelim;
  if (D == '\0') {
    std::string_view rest = text;
    const std::string_view L1 = NextLine(rest), L2 = NextLine(rest);
    D = DetectCSVDelimiter(L1, L2);
  }
  const size_t first = G.LoadFirstRow ? 0 : 1;
  const size_t most = first + (MaxRows > 0 ? std::min<size_t>(MaxRows, kMaxFileRows) : size_t(kMaxFileRows));
  const std::vector<std::string_view> lines = SplitRecords(text, D, most);
  const size_t N = lines.size() > first ? lines.size() - first : 0;
  const size_t want = MaxRows > 0 ? std::min(N, size_t(MaxRows)) : N;
  // Each line is a row of the table: more than a worksheet holds is no table
  // (its rows alone would fill the memory), refused before the grid changes.
  if (want > size_t(kMaxFileRows)) {
    error = Name + ": more than " + std::to_string(kMaxFileRows) + " rows";
    return false;
  }
  // So are more cells than the store should hold: each row keeps its cells up
  // to its last one. Counted only when the delimiters could make that many.
  const int c0 = G.SaveStartCol();
  if (uint64_t(std::count(text.begin(), text.end(), D == '\0' ? '\n' : D)) + want * (uint64_t(c0) + 1) >
      kMaxFileCellRoom) {
    uint64_t room = 0;
    std::vector<std::string> fields;
    for (size_t i = first; i < first + want; ++i) {
      size_t n = SplitCSVLineInto(lines[i], D, G.JavaCSV, fields);
      while (n > 0 && fields[n - 1].empty()) --n;
      room += n > 0 ? uint64_t(c0) + n : 0;
    }
    if (room > kMaxFileCellRoom) {
      error = TCellRoom::TooMany(Name);
      return false;
    }
  }
  G.Delimiter = D;

  int row = Insert ? G.RowCount() : G.SaveStartRow();
  const bool footerShown = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow;
  const bool footer = Insert && footerShown && G.RowCount() > 0;
  std::vector<std::string> footerTexts;
  if (footer) {
    const int last = G.RowCount() - 1;
    for (int c = 0; c < G.TotalColCount(); ++c) {
      footerTexts.push_back(G.GridCells(c, last));
      G.SetCells(c, last, "");
    }
    row = last;
  }
  // The row-count setter would carry the footer row along at every growth;
  // here the footer is set aside and put back once.
  G.FloatingFooter.Visible = false;
  if (G.OnFileProgress) {
    const int64_t want = Insert ? int64_t(G.RowCount()) + int64_t(lines.size())
                                : int64_t(row) + int64_t(lines.size()) + G.FixedFooters();
    G.SetRowCount(int(std::min<int64_t>(want, INT32_MAX)));
  }
  const int H = G.SaveHiddenCells ? G.NumHiddenColumns() : 0;
  StartProgress();
  size_t read = 0;
  std::vector<std::string> fields;
  for (size_t i = first; i < lines.size() && (MaxRows <= 0 || read < size_t(MaxRows)); ++i) {
    if (row >= INT32_MAX - 1000) break;
    std::string converted;
    std::string_view line = lines[i];
    if (G.OemConvert) {
      converted = OemToString(line);
      line = converted;
    }
    // grown by half at a time: each growth lays the grid out anew
    if (row >= G.RowCount() - G.FixedFooters()) G.SetRowCount(int(std::min<int64_t>(int64_t(row) + std::max(1000, row / 2), INT32_MAX)));
    const size_t n = SplitCSVLineInto(line, D, G.JavaCSV, fields);
    for (size_t k = 0; k < n; ++k) {
      const int c = c0 + int(k);
      if (c + 1 >= G.ColCount() + H) G.SetColCount(c + 1 - H);
      G.DoLoadCell(c, row, fields[k]);
    }
    ++row;
    ++read;
    if (N > 0) Progress(double(read), double(N));
  }
  // The footer row gets a row of its own also when it is not counted as a
  // fixed footer, so that no loaded line is written over.
  G.SetRowCount(row + G.FixedFooters() + (footerShown && G.FixedFooters() == 0 ? 1 : 0));
  G.FloatingFooter.Visible = footerShown || G.FloatingFooter.Visible;
  if (footer)
    for (int c = 0; c < int(footerTexts.size()) && c < G.TotalColCount(); ++c)
      G.SetCells(c, G.RowCount() - 1, footerTexts[size_t(c)]);
  G.Delimiter = oldDelim;
  G.DoCellsChanged(TGridRect{0, 0, G.ColCount(), G.RowCount()});
  G.CellsBulkChanged();
  return true;
}
