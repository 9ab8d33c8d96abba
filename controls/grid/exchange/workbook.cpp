// Workbooks: written as .xlsx through libxlsxwriter, read from .xlsx (a zip
// of XML parts, through libzip and pugixml) and from .xls (through FreeXL, in
// a child process: FreeXL is not safe against damaged files).
// No spreadsheet program is needed: the cells, the used range's offsets and
// the messages are those of the grid's spreadsheet exchange.
#include <freexl.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/exchange/zip_package.h"
#include "platform/core/files.h"
#include "platform/core/process.h"
#include "platform/core/scope_guard.h"
#include "platform/core/temp_folder.h"
#include "platform/ui/screen.h"

using namespace grid_exchange;

namespace {

const char* const kIncorrectXLS = "Incorrect XLS file";
// The most cells a used range may cover (a sheet of 4096 by 4096).
constexpr int64_t kMaxSheetCells = int64_t(1) << 24;
// The most a workbook's parts may unpack to together: a table of the
// program's some thousand rows is a few MiB of sheet, and the parsed parts
// take up to twenty times what they unpack to (a packed file of some MiB may
// unpack to gigabytes).
constexpr unsigned long long kMaxUnpacked = 32ull << 20;

// One sheet's values by (row, column), both 1-based.
struct TSheet {
  std::string Name;
  std::map<std::pair<int, int>, std::string> Cells;
  int ActiveRow = 1, ActiveCol = 1;  // the active cell
};

struct TBook {
  std::vector<TSheet> Sheets;
  int Active = 0;
};

// "B12" -> column 2, row 12; "$" signs are allowed.
bool ParseA1(std::string_view a, int& col, int& row) {
  col = 0;
  row = 0;
  size_t i = 0;
  if (i < a.size() && a[i] == '$') ++i;
  while (i < a.size() && std::isalpha(static_cast<unsigned char>(a[i])))
    col = col * 26 + (std::toupper(static_cast<unsigned char>(a[i++])) - 'A' + 1);
  if (i < a.size() && a[i] == '$') ++i;
  while (i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]))) row = row * 10 + (a[i++] - '0');
  return col > 0 && row > 0 && i == a.size() && col <= kMaxFileCols && row <= kMaxFileRows;
}

std::string TextOf(const pugi::xml_node& n) {
  // Every run's text; phonetic runs are not part of the value.
  std::string out;
  for (const pugi::xpath_node& t :
       n.select_nodes(".//*[local-name()='t'][not(ancestor::*[local-name()='rPh'])]"))
    out += t.node().text().get();
  return out;
}

bool ReadXlsx(const std::filesystem::path& file, const std::string& bytes, TBook& book, std::string& error) {
  TZipReader zip;
  if (!zip.Open(bytes)) return error = kIncorrectXLS, false;
  zip.SetMaxUnpacked(kMaxUnpacked);
  const auto unreadable = [&] {
    error = zip.PastMaxUnpacked() ? file.filename().string() + ": its parts unpack to more than " +
                                        std::to_string(kMaxUnpacked >> 20) + " MiB"
                                  : kIncorrectXLS;
    return false;
  };
  std::string wbXml, relsXml, sstXml;
  if (!zip.Read("xl/workbook.xml", wbXml)) return unreadable();
  zip.Read("xl/_rels/workbook.xml.rels", relsXml);
  zip.Read("xl/sharedStrings.xml", sstXml);
  if (zip.PastMaxUnpacked()) return unreadable();
  pugi::xml_document wb, rels, sst;
  if (!wb.load_string(wbXml.c_str())) return error = kIncorrectXLS, false;
  rels.load_string(relsXml.c_str());
  sst.load_string(sstXml.c_str());
  std::map<std::string, std::string> targets;
  for (pugi::xml_node r : rels.document_element().children())
    targets[r.attribute("Id").value()] = r.attribute("Target").value();
  std::vector<std::string> shared;
  for (pugi::xml_node si : sst.document_element().children("si")) shared.push_back(TextOf(si));
  const pugi::xml_node root = wb.document_element();
  book.Active = root.child("bookViews").child("workbookView").attribute("activeTab").as_int(0);
  for (pugi::xml_node s : root.child("sheets").children("sheet")) {
    TSheet sheet;
    sheet.Name = s.attribute("name").value();
    std::string target = targets[s.attribute("r:id").value()];
    if (!target.empty() && target[0] == '/') target = target.substr(1);
    else target = "xl/" + target;
    std::string xml;
    pugi::xml_document doc;
    if (!zip.Read(target, xml) || !doc.load_string(xml.c_str())) return unreadable();
    const std::string active = doc.document_element()
                                   .child("sheetViews")
                                   .child("sheetView")
                                   .child("selection")
                                   .attribute("activeCell")
                                   .value();
    if (!ParseA1(active, sheet.ActiveCol, sheet.ActiveRow)) sheet.ActiveCol = sheet.ActiveRow = 1;
    for (pugi::xml_node row : doc.document_element().child("sheetData").children("row"))
      for (pugi::xml_node c : row.children("c")) {
        int col = 0, r = 0;
        if (!ParseA1(c.attribute("r").value(), col, r)) return error = kIncorrectXLS, false;
        const std::string t = c.attribute("t").value();
        const pugi::xml_node v = c.child("v");
        if (t == "e") continue;  // an error value is no cell text
        std::string value;
        if (t == "s") {
          const int i = v.text().as_int(-1);
          if (i < 0 || i >= int(shared.size())) return error = kIncorrectXLS, false;
          value = shared[size_t(i)];
        } else if (t == "inlineStr") {
          value = TextOf(c.child("is"));
        } else if (t == "b") {
          value = v.text().as_int() ? "TRUE" : "FALSE";
        } else {
          value = v.text().get();
        }
        if (v || c.child("is")) sheet.Cells[{r, col}] = value;
      }
    book.Sheets.push_back(std::move(sheet));
  }
  if (book.Active < 0 || book.Active >= int(book.Sheets.size())) book.Active = 0;
  return true;
}

bool ReadXls(const std::filesystem::path& file, TBook& book, std::string& error) {
  const void* h = nullptr;
  plat::TScopeGuard closer([&h] {
    if (h) freexl_close(h);
  });
  if (freexl_open(file.string().c_str(), &h) != FREEXL_OK) return error = kIncorrectXLS, false;
  unsigned int count = 0;
  if (freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) return error = kIncorrectXLS, false;
  for (unsigned short i = 0; i < count; ++i) {
    TSheet sheet;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, i, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(h, i) != FREEXL_OK)
      return error = kIncorrectXLS, false;
    sheet.Name = name ? name : "";
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(h, &rows, &cols) != FREEXL_OK) return error = kIncorrectXLS, false;
    if (int64_t(rows) * cols > kMaxSheetCells) return error = kIncorrectXLS, false;
    for (unsigned r = 0; r < rows; ++r)
      for (unsigned short c = 0; c < cols; ++c) {
        FreeXL_CellValue v;
        if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK) return error = kIncorrectXLS, false;
        char buf[64];
        std::string text;
        switch (v.type) {
          case FREEXL_CELL_NULL:
            continue;
          case FREEXL_CELL_INT:
            std::snprintf(buf, sizeof buf, "%d", v.value.int_value);
            text = buf;
            break;
          case FREEXL_CELL_DOUBLE:
            std::snprintf(buf, sizeof buf, "%.15g", v.value.double_value);
            text = buf;
            break;
          default:
            text = v.value.text_value ? v.value.text_value : "";
        }
        sheet.Cells[{int(r) + 1, int(c) + 1}] = text;
      }
    book.Sheets.push_back(std::move(sheet));
  }
  return true;
}

// The book as the child hands it back.
std::string PackBook(const TBook& book) {
  std::string out;
  plat::PackWriter w(out);
  w.Number(uint64_t(book.Active));
  w.Number(book.Sheets.size());
  for (const TSheet& s : book.Sheets) {
    w.Text(s.Name);
    w.Number(uint64_t(s.ActiveRow));
    w.Number(uint64_t(s.ActiveCol));
    w.Number(s.Cells.size());
    for (const auto& [rc, v] : s.Cells) {
      w.Number(uint64_t(rc.first));
      w.Number(uint64_t(rc.second));
      w.Text(v);
    }
  }
  return out;
}

// The child ran a library on a damaged file: its answer is checked as a
// file would be (rows and columns within a worksheet's, an existing sheet active).
bool UnpackBook(std::string_view bytes, TBook& book) {
  plat::PackReader r(bytes);
  bool ok = true;
  auto position = [&](int& row, int& col) {
    const uint64_t rr = r.Number(), cc = r.Number();
    ok = ok && rr >= 1 && rr <= uint64_t(kMaxFileRows) && cc >= 1 && cc <= uint64_t(kMaxFileCols);
    row = int(rr);
    col = int(cc);
  };
  const uint64_t active = r.Number();
  const uint64_t sheets = r.Number();
  for (uint64_t i = 0; ok && r.Ok() && i < sheets; ++i) {
    TSheet& s = book.Sheets.emplace_back();
    s.Name = r.Text();
    position(s.ActiveRow, s.ActiveCol);
    const uint64_t cells = r.Number();
    for (uint64_t k = 0; ok && r.Ok() && k < cells; ++k) {
      int row = 0, col = 0;
      position(row, col);
      s.Cells[{row, col}] = r.Text();
    }
  }
  book.Active = int(active < book.Sheets.size() ? active : 0);
  return ok && r.Whole() && (active < book.Sheets.size() || book.Sheets.empty());
}

// The longest a damaged file may keep the reader busy, and the most memory
// it may make the reader take besides the program's own.
constexpr std::chrono::seconds kReadLimit{30};
constexpr size_t kReadMemory = size_t(512) << 20;

bool ReadXlsIsolated(const std::filesystem::path& file, TBook& book, std::string& error) {
  std::string out;
  const plat::IsolatedOutcome o = plat::RunIsolated(
      [&](std::string& back) {
        TBook read;
        if (!ReadXls(file, read, back)) return false;
        back = PackBook(read);
        return true;
      },
      kReadLimit, kReadMemory, out);
  if (o == plat::IsolatedOutcome::Refused) return error = out, false;
  if (o != plat::IsolatedOutcome::Done || !UnpackBook(out, book)) return book = TBook(), error = kIncorrectXLS, false;
  return true;
}

bool ReadBook(const std::filesystem::path& file, TBook& book, std::string& error) {
  std::string bytes;
  if (!plat::ReadFileBytes(file, bytes, error, plat::read_limit::Table)) return false;
  if (bytes.rfind("PK", 0) == 0) return ReadXlsx(file, bytes, book, error);
  if (bytes.size() >= 8 && bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") == 0)
    return ReadXlsIsolated(file, book, error);
  error = kIncorrectXLS;
  return false;
}

}  // namespace

namespace grid_exchange {

std::string XLSColumnName(int n) {
  if (n <= 26) return std::string(1, char('A' + n - 1));
  return std::string(1, char('A' + (n - 1) / 26 - 1)) + char('A' + (n - 1) % 26);
}

}  // namespace grid_exchange

bool TGridExchange::GetXLSSheets(const path& FileName, std::vector<std::string>& Sheets, std::string& error) {
  const plat::TBusyCursor busy;
  TBook book;
  if (!ReadBook(FileName, book, error)) return false;
  Sheets.clear();
  for (const TSheet& s : book.Sheets) Sheets.push_back(s.Name);
  return true;
}

bool TGridExchange::LoadFromXLS(const path& FileName, std::string& error) {
  return ReadXLSSheet(FileName, "", error);
}

bool TGridExchange::LoadFromXLSSheet(const path& FileName, const std::string& SheetName, std::string& error) {
  return ReadXLSSheet(FileName, SheetName, error);
}

bool TGridExchange::ReadXLSSheet(const path& FileName, const std::string& SheetName, std::string& error) {
  const plat::TBusyCursor busy;
  TBook book;
  bool ok = ReadBook(FileName, book, error);
  const TSheet* sheet = nullptr;
  if (ok && SheetName.empty()) sheet = book.Sheets.empty() ? nullptr : &book.Sheets[size_t(book.Active)];
  if (ok && !SheetName.empty())
    for (const TSheet& s : book.Sheets)
      if (s.Name == SheetName) sheet = &s;  // the last of that name
  if (ok && !sheet) {
    error = "Excel worksheet " + SheetName + " not found";
    ok = false;
  }
  // The used range; a sheet without values uses its first cell.
  int r0 = 1, c0 = 1, r1 = 1, c1 = 1;
  if (ok) {
    if (!sheet->Cells.empty()) {
      r0 = r1 = sheet->Cells.begin()->first.first;
      c0 = c1 = sheet->Cells.begin()->first.second;
      for (const auto& [rc, v] : sheet->Cells) {
        r0 = std::min(r0, rc.first), r1 = std::max(r1, rc.first);
        c0 = std::min(c0, rc.second), c1 = std::max(c1, rc.second);
      }
    }
    // Two far-apart values span a range of billions of cells: such a sheet
    // is refused before the grid changes rather than read for hours.
    if (int64_t(r1 - r0 + 1) * (c1 - c0 + 1) > kMaxSheetCells) {
      error = kIncorrectXLS;
      ok = false;
    }
  }
  if (ok) {
    const int fixedCols = G.FixedCols(), fixedRows = G.FixedRows();
    const int colOff = G.SaveFixedCells || G.SaveFixedCols ? 0 : fixedCols;
    const int rowOff = G.SaveFixedCells || G.SaveFixedRows ? 0 : fixedRows;
    G.SetColCount(c1 - c0 + 1 + colOff);
    G.SetRowCount(r1 - r0 + 1 + rowOff);
    if (fixedCols < G.ColCount()) G.SetFixedCols(fixedCols);
    if (fixedRows < G.RowCount()) G.SetFixedRows(fixedRows);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        const auto it = sheet->Cells.find({r, c});
        G.DoLoadCell(colOff + c - c0, rowOff + r - r0, it == sheet->Cells.end() ? std::string() : it->second);
      }
  }
  G.DoCellsChanged({0, 0, G.ColCount(), G.RowCount()});
  G.CellsBulkChanged();
  return ok;
}

namespace {

// The library's message for the file, with the system's reason when there is one.
std::string XlsxMessage(const std::filesystem::path& file, const std::string& what, int err) {
  return file.string() + ": " + what + (err ? ": " + std::string(std::strerror(err)) : std::string());
}

// libxlsxwriter writes only by file name: the book is made in a private folder of
// its own (with the library's scratch files) and then written over the target in
// one step, so that a failure leaves the old file whole.
bool WriteXlsx(const std::filesystem::path& file, const std::vector<TSheet>& sheets, int active,
               std::string& error) {
  plat::TTempFolder folder;
  std::string reason;
  if (!folder.Create(reason)) return error = file.string() + ": " + reason, false;
  const std::filesystem::path temp = folder.Path() / "book.xlsx";
  std::string scratch = folder.Path().string();
  lxw_workbook_options options{};
  options.tmpdir = scratch.data();
  errno = 0;
  lxw_workbook* wb = workbook_new_opt(temp.string().c_str(), &options);
  if (!wb) return error = XlsxMessage(file, "Cannot create file", errno), false;
  for (const TSheet& s : sheets) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, s.Name.empty() ? nullptr : s.Name.c_str());
    if (!ws) {
      workbook_close(wb);
      return error = XlsxMessage(file, "Invalid sheet name \"" + s.Name + "\"", 0), false;
    }
    for (const auto& [rc, v] : s.Cells)
      if (!v.empty())
        worksheet_write_string(ws, lxw_row_t(rc.first - 1), lxw_col_t(rc.second - 1), v.c_str(), nullptr);
    // The book keeps its active sheet and each sheet its active cell.
    if (&s - sheets.data() == active) worksheet_activate(ws);
    if (s.ActiveRow != 1 || s.ActiveCol != 1) {
      const auto r = lxw_row_t(s.ActiveRow - 1);
      const auto c = lxw_col_t(s.ActiveCol - 1);
      worksheet_set_selection(ws, r, c, r, c);
    }
  }
  errno = 0;
  const lxw_error e = workbook_close(wb);
  if (e != LXW_NO_ERROR) return error = XlsxMessage(file, lxw_strerror(e), errno), false;
  std::string bytes;
  return plat::ReadFileBytes(temp, bytes, error, plat::read_limit::Table) &&
         plat::WriteFileAtomic(file, bytes, error);
}

}  // namespace

bool TGridExchange::SaveToXLS(const path& FileName, bool CreateNewSheet, std::string& error) {
  return WriteXLSSheet(FileName, "", CreateNewSheet, error);
}

bool TGridExchange::SaveToXLSSheet(const path& FileName, const std::string& SheetName, std::string& error) {
  return WriteXLSSheet(FileName, SheetName, true, error);
}

bool TGridExchange::WriteXLSSheet(const path& FileName, const std::string& SheetName, bool CreateNew,
                                  std::string& error) {
  const plat::TBusyCursor busy;
  // The workbook file stands in for the spreadsheet program's open workbook:
  // with a sheet name the file's sheets are kept and the named one is written
  // or added; without one the grid goes into the file's active sheet from its
  // active cell's row, or (CreateNew, or no file) into a new workbook.
  // A file that is there but does not read is refused as it stands: a new
  // workbook written over it would lose its other sheets.
  TBook book;
  TSheet* sheet = nullptr;
  int d = 1;
  if ((!SheetName.empty() || !CreateNew) && plat::FileExists(FileName) && !ReadBook(FileName, book, error))
    return false;
  if (!SheetName.empty()) {
    for (TSheet& s : book.Sheets)
      if (s.Name == SheetName) sheet = &s;  // the last of that name
  } else if (!book.Sheets.empty()) {
    sheet = &book.Sheets[size_t(book.Active)];
    d = sheet->ActiveRow;
  } else {
    book = TBook();
  }
  if (!sheet) {
    // An added sheet becomes the active one.
    book.Sheets.push_back(TSheet{SheetName.empty() ? "Sheet1" : SheetName, {}});
    sheet = &book.Sheets.back();
    book.Active = int(book.Sheets.size()) - 1;
  }
  const int r0 = G.SaveStartRow(), c0 = G.SaveStartCol();
  // Cells past a worksheet's limits would be left out without a word.
  if (d - 1 + G.RowCount() - r0 > kMaxFileRows || G.ColCount() - c0 > kMaxFileCols)
    return error = "The grid does not fit into a worksheet", false;
  G.ExportNotification(esExportStart, r0);
  for (int r = r0; r < G.RowCount(); ++r) {
    G.ExportNotification(esExportNextRow, r);
    for (int c = c0; c < G.ColCount(); ++c) {
      std::string t = G.DoSaveCell(G.RealColIndex(c), r);
      t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
      // The range takes every value, an empty one too.
      const std::pair<int, int> at{d + r - r0, c - c0 + 1};
      if (t.empty()) sheet->Cells.erase(at);
      else sheet->Cells[at] = t;
    }
  }
  G.ExportNotification(esExportDone, -1);
  return WriteXlsx(FileName, book.Sheets, book.Active, error);
}
