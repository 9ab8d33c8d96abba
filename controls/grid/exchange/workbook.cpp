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
#include "controls/grid/exchange/xml_names.h"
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

// A string's text (<si>, <is>): every run's, however the runs nest, but for
// the phonetic runs, which are not part of the value. One walk of the string.
std::string TextOf(TXmlScope& scope, pugi::xml_node n) {
  std::string out;
  scope.Walk(n, [&](pugi::xml_node e) {
    if (scope.Is(e, kSpreadsheetNs, "rPh")) return false;
    if (scope.Is(e, kSpreadsheetNs, "t")) out += e.text().get();
    return true;
  });
  return out;
}

// The parts of a .xlsx package as the reader takes them: each whole, parsed,
// its root the element it must be, or the book is refused with the reason.
class TXlsxParts {
 public:
  TXlsxParts(const std::filesystem::path& file, std::string& error) : file_(file), error_(error) {}
  bool Open(const std::string& bytes) {
    if (!zip_.Open(bytes)) return error_ = kIncorrectXLS, false;
    zip_.SetMaxUnpacked(TZipReader::kMaxPackageUnpacked);
    return true;
  }
  // The part `name` into `doc`; with `optional`, a part that is not there
  // leaves `doc` empty. `what` names its root for the refusal.
  bool Load(const std::string& name, pugi::xml_document& doc, const TXmlNamespace& ns, const char* root,
            const char* what, bool optional = false) {
    std::string xml;
    if (!zip_.Read(name, xml)) {
      if (optional && !zip_.PastMaxUnpacked() && !Has(name)) return true;
      return error_ = zip_.Refusal(file_, kIncorrectXLS), false;
    }
    // A text of spaces alone is a value too (<t xml:space="preserve"> </t>).
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
      return error_ = kIncorrectXLS, false;
    const TXmlScope scope(doc.document_element());
    if (!scope.Is(doc.document_element(), ns, root))
      return error_ = file_.filename().string() + ": " + name + " holds no " + what, false;
    return true;
  }

 private:
  bool Has(const std::string& name) const {
    const std::vector<std::string> names = zip_.Names();
    return std::find(names.begin(), names.end(), name) != names.end();
  }
  const std::filesystem::path& file_;
  std::string& error_;
  TZipReader zip_;
};

bool ReadSheet(TXlsxParts& parts, const std::string& target, const std::vector<std::string>& shared,
               TSheet& sheet, std::string& error) {
  pugi::xml_document doc;
  if (!parts.Load(target, doc, kSpreadsheetNs, "worksheet", "SpreadsheetML worksheet")) return false;
  const pugi::xml_node root = doc.document_element();
  TXmlScope scope(root);
  constexpr const TXmlNamespace& S = kSpreadsheetNs;
  std::string active;
  bool selection = false;
  scope.Children(root, S, "sheetViews", [&](pugi::xml_node views) {
    scope.Children(views, S, "sheetView", [&](pugi::xml_node view) {
      scope.Children(view, S, "selection", [&](pugi::xml_node sel) {
        if (!selection) active = sel.attribute("activeCell").value();
        selection = true;
      });
    });
  });
  if (!ParseA1(active, sheet.ActiveCol, sheet.ActiveRow)) sheet.ActiveCol = sheet.ActiveRow = 1;
  bool ok = true;
  scope.Children(root, S, "sheetData", [&](pugi::xml_node data) {
    scope.Children(data, S, "row", [&](pugi::xml_node row) {
      scope.Children(row, S, "c", [&](pugi::xml_node c) {
        int col = 0, r = 0;
        if (!ok || !ParseA1(c.attribute("r").value(), col, r)) return void(ok = false);
        const std::string t = c.attribute("t").value();
        if (t == "e") return;  // an error value is no cell text
        bool has = false;
        std::string value;
        scope.Children(c, S, "v", [&](pugi::xml_node v) {
          if (has) return;
          has = true;
          if (t == "s") {
            const int i = v.text().as_int(-1);
            if (i < 0 || i >= int(shared.size())) return void(ok = false);
            value = shared[size_t(i)];
          } else if (t == "b") {
            value = v.text().as_int() ? "TRUE" : "FALSE";
          } else if (t != "inlineStr") {
            value = v.text().get();
          }
        });
        scope.Children(c, S, "is", [&](pugi::xml_node is) {
          if (t == "inlineStr" && !has) value = TextOf(scope, is);
          has = true;
        });
        if (has) sheet.Cells[{r, col}] = value;
      });
    });
  });
  if (!ok) error = kIncorrectXLS;
  return ok;
}

bool ReadXlsx(const std::filesystem::path& file, const std::string& bytes, TBook& book, std::string& error) {
  constexpr const TXmlNamespace& S = kSpreadsheetNs;
  TXlsxParts parts(file, error);
  pugi::xml_document wb, rels, sst;
  if (!parts.Open(bytes) || !parts.Load("xl/workbook.xml", wb, S, "workbook", "SpreadsheetML workbook") ||
      !parts.Load("xl/_rels/workbook.xml.rels", rels, kPackageRelsNs, "Relationships",
                  "package relationships", true) ||
      !parts.Load("xl/sharedStrings.xml", sst, S, "sst", "SpreadsheetML shared strings", true))
    return false;
  std::map<std::string, std::string> targets;
  if (const pugi::xml_node root = rels.document_element()) {
    TXmlScope scope(root);
    scope.Children(root, kPackageRelsNs, "Relationship", [&](pugi::xml_node r) {
      targets[r.attribute("Id").value()] = r.attribute("Target").value();
    });
  }
  std::vector<std::string> shared;
  if (const pugi::xml_node root = sst.document_element()) {
    TXmlScope scope(root);
    scope.Children(root, S, "si", [&](pugi::xml_node si) { shared.push_back(TextOf(scope, si)); });
  }
  // The sheets by name and part; the first view's active sheet.
  std::vector<std::pair<std::string, std::string>> sheets;
  const pugi::xml_node root = wb.document_element();
  TXmlScope scope(root);
  bool view = false;
  scope.Children(root, S, "bookViews", [&](pugi::xml_node views) {
    scope.Children(views, S, "workbookView", [&](pugi::xml_node v) {
      if (!view) book.Active = v.attribute("activeTab").as_int(0);
      view = true;
    });
  });
  scope.Children(root, S, "sheets", [&](pugi::xml_node list) {
    scope.Children(list, S, "sheet", [&](pugi::xml_node s) {
      sheets.emplace_back(s.attribute("name").value(),
                          targets[scope.Attribute(s, kRelationIdNs, "id").value()]);
    });
  });
  for (auto& [name, target] : sheets) {
    if (!target.empty() && target[0] == '/') target = target.substr(1);
    else target = "xl/" + target;
    TSheet sheet;
    sheet.Name = name;
    if (!ReadSheet(parts, target, shared, sheet, error)) return false;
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
