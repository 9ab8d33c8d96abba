#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <tuple>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/zip_package.h"
#include "platform/core/process.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/screen.h"
#include "tests/controls/grid/exchange/exchange_fixture.h"
#include "tests/controls/grid/exchange/xls_fixture.h"
#include "tests/support/not_a_file.h"

using namespace exchange_test;
using grid_exchange::PackZip;
using grid_exchange::TZipReader;
using grid_exchange::XLSColumnName;

namespace {

const std::string kSpreadsheetNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// A part's text spelt another way: each part's name and text in, its text out.
using TSpelling = std::function<std::string(const std::string&, std::string)>;

// `xml` with its default namespace bound to the prefix `p` instead, and every
// element named through it (the fixtures' texts hold elements and attributes only).
std::string Prefixed(const std::string& xml, const std::string& p) {
  std::string out;
  for (size_t i = 0; i < xml.size(); ++i) {
    out += xml[i];
    if (xml[i] != '<') continue;
    if (xml[i + 1] == '/') out += xml[++i];
    if (std::isalpha(static_cast<unsigned char>(xml[i + 1]))) out += p + ":";
  }
  for (size_t at; (at = out.find("xmlns=\"")) != std::string::npos;) out.replace(at, 7, "xmlns:" + p + "=\"");
  return out;
}

std::string Replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

// A workbook as a spreadsheet program writes it: shared and inline strings,
// numbers, an error value; the sheet "Data" (active, its active cell A5) uses B2:D4.
std::string XlsxFixture(const TSpelling& spell = {}) {
  const std::string ns = "xmlns=\"" + kSpreadsheetNs + "\"";
  const std::string rns = "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  std::vector<std::pair<std::string, std::string>> parts = {
      {"xl/workbook.xml", "<workbook " + ns + " " + rns +
                              "><bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
                              "<sheet name=\"Empty\" sheetId=\"1\" r:id=\"rId1\"/>"
                              "<sheet name=\"Data\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
       "<Relationship Id=\"rId2\" Target=\"/xl/worksheets/sheet2.xml\"/></Relationships>"},
      {"xl/sharedStrings.xml", "<sst " + ns + "><si><t>name</t></si><si><r><t>ri</t></r><r><t>ch</t></r></si></sst>"},
      {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData/></worksheet>"},
      {"xl/worksheets/sheet2.xml",
       "<worksheet " + ns +
           "><sheetViews><sheetView workbookViewId=\"0\"><selection activeCell=\"A5\" "
           "sqref=\"A5\"/></sheetView></sheetViews><sheetData><row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"D2\" t=\"inlineStr\"><is><t>in "
           "line</t></is></c></row><row r=\"3\"><c r=\"C3\"><v>1.5</v></c><c r=\"D3\" "
           "t=\"e\"><v>#DIV/0!</v></c></row><row r=\"4\"><c r=\"B4\" t=\"s\"><v>1</v></c><c r=\"D4\"><v>7</v></c>"
           "</row></sheetData></worksheet>"},
  };
  if (spell)
    for (auto& [name, xml] : parts) xml = spell(name, xml);
  std::string bytes, error;
  EXPECT_TRUE(PackZip(parts, bytes, error)) << error;
  return bytes;
}

// A book whose `sheets` sheets (S0, S1, ...) are all the one part of `rows`,
// with the string items `sst`, when given, shared.
std::string Book(const std::string& rows, int sheets = 1, const std::string& sst = "") {
  const std::string ns = "xmlns=\"" + kSpreadsheetNs + "\"";
  std::string list;
  for (int i = 0; i < sheets; ++i) list += "<sheet name=\"S" + std::to_string(i) + "\" r:id=\"a\"/>";
  std::vector<std::pair<std::string, std::string>> parts = {
      {"xl/workbook.xml", "<workbook " + ns +
                              " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                              "<sheets>" + list + "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"a\" Target=\"worksheets/s.xml\"/></Relationships>"},
      {"xl/worksheets/s.xml", "<worksheet " + ns + "><sheetData>" + rows + "</sheetData></worksheet>"}};
  if (!sst.empty()) parts.emplace_back("xl/sharedStrings.xml", "<sst " + ns + ">" + sst + "</sst>");
  std::string bytes, error;
  EXPECT_TRUE(PackZip(parts, bytes, error)) << error;
  return bytes;
}

std::string DocumentXml(const std::filesystem::path& file) {
  TZipReader zip;
  std::string xml;
  EXPECT_TRUE(zip.Open(Bytes(file)));
  EXPECT_TRUE(zip.Read("word/document.xml", xml));
  return xml;
}

// The body's elements in order, each with its first text.
std::string BodyOrder(const pugi::xml_document& doc) {
  std::string order;
  for (pugi::xml_node n : doc.document_element().child("w:body").children()) {
    const pugi::xpath_node t = n.select_node(".//w:t");
    order += std::string(n.name()) + (t ? std::string(":") + t.node().text().get() : "") + " ";
  }
  return order;
}

// The zip with its first entry claiming `size` bytes unpacked, in the local
// and in the central header.
std::string ClaimingFirstEntrySize(std::string bytes, uint32_t size) {
  for (const auto& [signature, at] :
       {std::pair{std::string("PK\x03\x04"), 22}, {std::string("PK\x01\x02"), 24}}) {
    const size_t h = bytes.find(signature);
    EXPECT_NE(h, std::string::npos);
    for (int i = 0; i < 4; ++i) bytes[h + size_t(at + i)] = char((size >> (8 * i)) & 0xFF);
  }
  return bytes;
}

}  // namespace

TEST(GridWorkbook, ColumnLettersOfTheA1Notation) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {30, "AD"}, {52, "AZ"}, {53, "BA"}};
  for (auto [n, letters] : cases) EXPECT_EQ(XLSColumnName(n), letters) << n;
  // A grid of 30 columns without fixed ones fills A1:AD and its rows.
  TempDir dir;
  TExStringGrid g;
  g.SetFixedCols(0);
  g.SetFixedRows(0);
  g.SetColCount(30);
  g.SetRowCount(3);
  for (int c = 0; c < 30; ++c)
    for (int r = 0; r < 3; ++r) g.SetCells(c, r, "v");
  std::string error, sheet;
  ASSERT_TRUE(TGridExchange(g).SaveToXLS(dir / "w.xlsx", true, error)) << error;
  TZipReader zip;
  ASSERT_TRUE(zip.Open(Bytes(dir / "w.xlsx")));
  ASSERT_TRUE(zip.Read("xl/worksheets/sheet1.xml", sheet));
  EXPECT_NE(sheet.find("<dimension ref=\"A1:AD3\"/>"), std::string::npos);
  // Columns past a worksheet's last one would be lost: nothing is written.
  g.SetColCount(grid_exchange::kMaxFileCols + 1);
  EXPECT_FALSE(TGridExchange(g).SaveToXLS(dir / "w.xlsx", true, error));
  EXPECT_EQ(error, "The grid does not fit into a worksheet");
  EXPECT_EQ(Bytes(dir / "w.xlsx").substr(0, 2), "PK");
}

TEST(GridWorkbook, WritingLeavesNoFileBesideTheTargetAndNamesItInItsMessages) {
  TempDir dir;
  TExStringGrid g;
  g.SetCells(1, 1, "v");
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToXLS(dir / "w.xlsx", true, error)) << error;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"w.xlsx"});

  // a sheet name the format forbids
  EXPECT_FALSE(TGridExchange(g).SaveToXLSSheet(dir / "w.xlsx", "a[b]", error));
  EXPECT_EQ(error, (dir / "w.xlsx").string() + ": Invalid sheet name \"a[b]\"");

  // no room for the book's scratch files: the file and the system's reason, the old file whole
  const std::string old = Bytes(dir / "w.xlsx");
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "plain", "x", error)) << error;
  const std::string tmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
  setenv("TMPDIR", (dir / "plain").c_str(), 1);
  const bool saved = TGridExchange(g).SaveToXLS(dir / "w.xlsx", true, error);
  tmpdir.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", tmpdir.c_str(), 1);
  EXPECT_FALSE(saved);
  EXPECT_NE(error.find((dir / "w.xlsx").string()), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(ENOTDIR)), std::string::npos) << error;
  EXPECT_EQ(Bytes(dir / "w.xlsx"), old);
}

TEST(GridWorkbook, WrittenAndReadBackWithItsSheets) {
  TempDir dir;
  auto g = AwkwardGrid();
  g->SaveFixedCells = true;
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToXLSSheet(dir / "b.xlsx", "Data", error)) << error;
  auto other = EmptyGrid();
  other->SetCells(0, 0, "second");
  ASSERT_TRUE(TGridExchange(*other).SaveToXLSSheet(dir / "b.xlsx", "More", error)) << error;
  std::vector<std::string> sheets;
  ASSERT_TRUE(TGridExchange(*g).GetXLSSheets(dir / "b.xlsx", sheets, error)) << error;
  EXPECT_EQ(sheets, (std::vector<std::string>{"Data", "More"}));

  auto back = EmptyGrid();
  back->SaveFixedCells = true;
  ASSERT_TRUE(TGridExchange(*back).LoadFromXLSSheet(dir / "b.xlsx", "Data", error)) << error;
  EXPECT_EQ(back->ColCount(), 3);
  EXPECT_EQ(back->RowCount(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      std::string want = g->Cells(c, r);
      want.erase(std::remove(want.begin(), want.end(), '\r'), want.end());  // CRs are not written
      EXPECT_EQ(back->Cells(c, r), want) << c << "," << r;
    }
  ASSERT_TRUE(TGridExchange(*back).LoadFromXLSSheet(dir / "b.xlsx", "More", error)) << error;
  EXPECT_EQ(back->Cells(0, 0), "second");

  // without a sheet name and with a new workbook: the grid alone
  ASSERT_TRUE(TGridExchange(*other).SaveToXLS(dir / "b.xlsx", true, error)) << error;
  ASSERT_TRUE(TGridExchange(*g).GetXLSSheets(dir / "b.xlsx", sheets, error)) << error;
  EXPECT_EQ(sheets, std::vector<std::string>{"Sheet1"});
}

TEST(GridWorkbook, WrittenIntoTheActiveSheetFromTheActiveCellsRow) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "f.xlsx", XlsxFixture(), error)) << error;
  auto g = EmptyGrid();
  g->SaveFixedCells = true;
  g->SetColCount(2);
  g->SetRowCount(2);
  g->SetCells(0, 0, "a");
  g->SetCells(1, 1, "d");
  // Twice: the active cell stays where it was, so the second write lands on the first.
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(TGridExchange(*g).SaveToXLS(dir / "f.xlsx", false, error)) << error;
  std::vector<std::string> sheets;
  ASSERT_TRUE(TGridExchange(*g).GetXLSSheets(dir / "f.xlsx", sheets, error)) << error;
  EXPECT_EQ(sheets, (std::vector<std::string>{"Empty", "Data"}));
  auto back = EmptyGrid();
  back->SaveFixedCells = true;
  ASSERT_TRUE(TGridExchange(*back).LoadFromXLS(dir / "f.xlsx", error)) << error;
  // The used range A2:D6: the sheet's own cells and the grid at A5:B6.
  ASSERT_EQ(back->ColCount(), 4);
  ASSERT_EQ(back->RowCount(), 5);
  EXPECT_EQ(back->Cells(1, 0), "name");
  EXPECT_EQ(back->Cells(3, 2), "7");
  EXPECT_EQ(back->Cells(0, 3) + "|" + back->Cells(1, 3) + "|" + back->Cells(0, 4) + "|" + back->Cells(1, 4), "a|||d");

  // A named sheet written again from A1 keeps its cells outside the grid's
  // range; inside it an empty grid cell empties the sheet's ("name" at B2).
  g->SetCells(1, 1, "");
  ASSERT_TRUE(TGridExchange(*g).SaveToXLSSheet(dir / "f.xlsx", "Data", error)) << error;
  ASSERT_TRUE(TGridExchange(*back).LoadFromXLSSheet(dir / "f.xlsx", "Data", error)) << error;
  EXPECT_EQ(back->Cells(0, 0) + "|" + back->Cells(1, 1) + "|" + back->Cells(3, 3) + "|" + back->Cells(0, 4),
            "a||7|a");
}

TEST(GridWorkbook, TheHourglassShowsWhileDocumentsAreWrittenAndRead) {
  TempDir dir;
  auto g = EmptyGrid();
  std::vector<TCursor> seen;
  g->OnSaveCell = g->OnLoadCell = [&](TObject*, int, int, std::string&) { seen.push_back(plat::ScreenCursor()); };
  std::string error;
  ASSERT_TRUE(TGridExchange(*g).SaveToXLS(dir / "h.xlsx", true, error)) << error;
  ASSERT_TRUE(TGridExchange(*g).LoadFromXLS(dir / "h.xlsx", error)) << error;
  ASSERT_TRUE(TGridExchange(*g).SaveToDOC(dir / "h.docx", true, error)) << error;
  EXPECT_FALSE(TGridExchange(*g).LoadFromXLSSheet(dir / "h.xlsx", "none", error));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(std::count(seen.begin(), seen.end(), crHourGlass), std::ptrdiff_t(seen.size()));
  EXPECT_EQ(plat::ScreenCursor(), crDefault);
}

TEST(GridWorkbook, UsedRangeLoadsBelowTheFixedCells) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "f.xlsx", XlsxFixture(), error)) << error;
  TExStringGrid g;  // one fixed row and column
  g.SaveFixedCells = false;
  ASSERT_TRUE(TGridExchange(g).LoadFromXLS(dir / "f.xlsx", error)) << error;
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.RowCount(), 4);
  EXPECT_EQ(g.FixedCols(), 1);
  EXPECT_EQ(g.Cells(1, 1), "name");
  EXPECT_EQ(g.Cells(3, 1), "in line");
  EXPECT_EQ(g.Cells(2, 2), "1.5");
  EXPECT_EQ(g.Cells(3, 2), "");  // the error value is skipped
  EXPECT_EQ(g.Cells(1, 3), "rich");
  EXPECT_EQ(g.Cells(3, 3), "7");
  // an empty sheet gives its first cell
  ASSERT_TRUE(TGridExchange(g).LoadFromXLSSheet(dir / "f.xlsx", "Empty", error)) << error;
  EXPECT_EQ(g.ColCount(), 2);
  EXPECT_EQ(g.RowCount(), 2);
}

// Writers choose their own prefixes: a part reads by the namespace its names
// resolve to, whatever their spelling, and an element of another namespace
// spelt as one of the book's is not the book's.
TEST(GridWorkbook, PartsReadByNamespaceWhateverPrefixTheyUse) {
  const std::string strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
  // A sheetData of another namespace through the sheet's own prefix, redeclared.
  const std::string decoy = "<x:sheetData xmlns:x=\"urn:decoy\"><x:row><x:c r=\"Z9\"><x:v>9</x:v></x:c></x:row></x:sheetData>";
  const std::pair<const char*, TSpelling> spellings[] = {
      {"every part prefixed",
       [&](const std::string& name, std::string xml) {
         xml = Prefixed(xml, name.find("_rels") != std::string::npos ? "pr" : "x");
         return name == "xl/worksheets/sheet2.xml" ? Replaced(xml, "</x:worksheet>", decoy + "</x:worksheet>") : xml;
       }},
      {"a prefixed book of unprefixed sheets",
       [](const std::string& name, std::string xml) {
         return name.find("worksheets/") == std::string::npos ? Prefixed(xml, "x") : xml;
       }},
      {"an unprefixed book of prefixed sheets",
       [](const std::string& name, std::string xml) {
         return name.find("worksheets/") != std::string::npos ? Prefixed(xml, "s") : xml;
       }},
      {"the strict form's namespaces",
       [&](const std::string&, std::string xml) {
         xml = Replaced(xml, "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                        "http://purl.oclc.org/ooxml/officeDocument/relationships");
         return Replaced(xml, kSpreadsheetNs, strict);
       }},
  };
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "plain.xlsx", XlsxFixture(), error)) << error;
  TExStringGrid plain;
  ASSERT_TRUE(TGridExchange(plain).LoadFromXLS(dir / "plain.xlsx", error)) << error;
  for (const auto& [what, spell] : spellings) {
    SCOPED_TRACE(what);
    const auto file = dir / "f.xlsx";
    ASSERT_TRUE(plat::WriteFileAtomic(file, XlsxFixture(spell), error)) << error;
    TExStringGrid g;
    ASSERT_TRUE(TGridExchange(g).LoadFromXLS(file, error)) << error;
    EXPECT_EQ(g.ColCount(), plain.ColCount());
    EXPECT_EQ(g.RowCount(), plain.RowCount());
    ExpectSameCells(plain, g);
    // A sheet added keeps the book's sheets and their cells.
    auto added = EmptyGrid();
    added->SetCells(1, 1, "new");
    ASSERT_TRUE(TGridExchange(*added).SaveToXLSSheet(file, "Added", error)) << error;
    std::vector<std::string> sheets;
    ASSERT_TRUE(TGridExchange(g).GetXLSSheets(file, sheets, error)) << error;
    EXPECT_EQ(sheets, (std::vector<std::string>{"Empty", "Data", "Added"}));
    ASSERT_TRUE(TGridExchange(g).LoadFromXLSSheet(file, "Data", error)) << error;
    ExpectSameCells(plain, g);
  }
}

TEST(GridWorkbook, OlderWorkbooksAreRead) {
  using namespace xls_fixture;
  TempDir dir;
  std::string error;
  const std::string file = CompoundFile(Workbook(
      {{"First", {{0, 0, "a"}}}, {"Second", {{1, 1, "x"}, {2, 3, "", true, 2.5}, {3, 1, "y z"}}}}));
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "old.xls", file, error)) << error;
  TExStringGrid g;
  std::vector<std::string> sheets;
  ASSERT_TRUE(TGridExchange(g).GetXLSSheets(dir / "old.xls", sheets, error)) << error;
  EXPECT_EQ(sheets, (std::vector<std::string>{"First", "Second"}));
  ASSERT_TRUE(TGridExchange(g).LoadFromXLS(dir / "old.xls", error)) << error;
  EXPECT_EQ(g.Cells(0, 0), "a");
  ASSERT_TRUE(TGridExchange(g).LoadFromXLSSheet(dir / "old.xls", "Second", error)) << error;
  // the used range B2:D4 from the grid's first cell (fixed cells are saved)
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.Cells(0, 0) + "|" + g.Cells(2, 1) + "|" + g.Cells(0, 2), "x|2.5|y z");
}

TEST(GridWorkbook, MissingSheetsAndDamagedFilesAreReported) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "f.xlsx", XlsxFixture(), error)) << error;
  TExStringGrid g;
  EXPECT_FALSE(TGridExchange(g).LoadFromXLSSheet(dir / "f.xlsx", "Nope", error));
  EXPECT_EQ(error, "Excel worksheet Nope not found");
  const std::string good = XlsxFixture();
  for (const std::string& bad : {std::string("not a workbook"), good.substr(0, good.size() / 2),
                                 std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 15)}) {
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.xls", bad, error)) << error;
    error.clear();
    EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "bad.xls", error));
    EXPECT_EQ(error, "Incorrect XLS file");
  }
  // Two values at opposite corners of a sheet: refused at once, the grid as it was.
  auto twoCells = [&](const std::string& second) {
    const std::string cells = "<row><c r=\"A1\"><v>1</v></c><c r=\"" + second + "\"><v>2</v></c></row>";
    EXPECT_TRUE(plat::WriteFileAtomic(dir / "two.xlsx", Book(cells), error)) << error;
  };
  g.SaveFixedCells = true;
  twoCells("C2");
  ASSERT_TRUE(TGridExchange(g).LoadFromXLS(dir / "two.xlsx", error)) << error;
  EXPECT_EQ(g.Cells(2, 1), "2");
  g.SetCells(1, 1, "kept");
  twoCells("XFD1048576");
  EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "two.xlsx", error));
  EXPECT_EQ(error, "Incorrect XLS file");
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.Cells(1, 1), "kept");
}

namespace {

// The reader child's end and answer, as the stand-in hands them back.
plat::IsolatedOutcome gEnd = plat::IsolatedOutcome::Done;
std::string gAnswer;
plat::IsolatedOutcome Answer(std::string& out) {
  out = gAnswer;
  return gEnd;
}

// Reader children that crashed (one past its memory limit ends so) or ran out of time.
const plat::IsolatedOutcome kChildFailures[] = {plat::IsolatedOutcome::Crashed, plat::IsolatedOutcome::TimedOut};

// A book as the .xls reader's child packs it: the active sheet, then each
// sheet's name, active cell and cells (row, column, text).
std::string PackedBook(uint64_t active, uint64_t row, uint64_t col) {
  std::string out;
  plat::PackWriter w(out);
  w.Number(active);
  w.Number(1);
  w.Text("S");
  w.Number(1);
  w.Number(1);
  w.Number(2);
  for (auto [r, c, text] : {std::tuple{uint64_t(1), uint64_t(1), "a"}, std::tuple{row, col, "b"}}) {
    w.Number(r);
    w.Number(c);
    w.Text(text);
  }
  return out;
}

}  // namespace

// The child that reads a .xls runs a library on a damaged file: an answer it
// could not have given from a worksheet is a damaged file, not cells.
TEST(GridWorkbook, AChildsAnswerOutsideAWorksheetIsADamagedFile) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "f.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), error));
  plat::SetIsolatedStandIn(Answer);
  plat::TScopeGuard restore([] { plat::SetIsolatedStandIn(nullptr); });
  TExStringGrid g;
  g.SaveFixedCells = true;
  gAnswer = PackedBook(0, 2, 3);
  ASSERT_TRUE(TGridExchange(g).LoadFromXLS(dir / "f.xls", error)) << error;
  EXPECT_EQ(g.Cells(0, 0) + "|" + g.Cells(2, 1), "a|b");
  g.SetCells(0, 0, "kept");
  for (const std::string& bad :
       {PackedBook(1, 2, 3), PackedBook(0, 0, 3), PackedBook(0, 2, 0), PackedBook(0, uint64_t(1) << 31, 1),
        PackedBook(0, 1, uint64_t(grid_exchange::kMaxFileCols) + 1), PackedBook(0, 2, 3) + "x"}) {
    gAnswer = bad;
    error.clear();
    EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "f.xls", error));
    EXPECT_EQ(error, "Incorrect XLS file");
    EXPECT_EQ(g.Cells(0, 0), "kept");
  }
  gAnswer.clear();
  for (plat::IsolatedOutcome end : kChildFailures) {
    gEnd = end;
    error.clear();
    EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "f.xls", error));
    EXPECT_EQ(error, "Incorrect XLS file");
    EXPECT_EQ(g.Cells(0, 0), "kept");
  }
  gEnd = plat::IsolatedOutcome::Done;
}

// A zip whose directory claims a far larger entry than it holds: refused as a
// damaged file by the entry's real size, not read by the claim.
TEST(GridWorkbook, EntrySizesClaimedByTheDirectoryAreNotTrusted) {
  std::string zipped, error;
  ASSERT_TRUE(PackZip({{"xl/workbook.xml", std::string(5000, 'w')}}, zipped, error)) << error;
  auto claim = [&](uint32_t size) { return ClaimingFirstEntrySize(zipped, size); };
  std::string data;
  for (uint32_t size : {uint32_t(1) << 30, uint32_t(TZipReader::kMaxEntrySize + 1), 4999u, 5001u}) {
    SCOPED_TRACE(size);
    TZipReader zip;
    if (!zip.Open(claim(size))) continue;  // a claim the zip library already refuses
    EXPECT_FALSE(zip.Read("xl/workbook.xml", data));
    EXPECT_TRUE(data.size() <= 5000u + 64u * 1024u);
  }
  TZipReader zip;
  ASSERT_TRUE(zip.Open(claim(5000)));
  EXPECT_TRUE(zip.Read("xl/workbook.xml", data));
  EXPECT_EQ(data, std::string(5000, 'w'));

  TempDir dir;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "claims.xlsx", claim(uint32_t(1) << 30), error)) << error;
  TExStringGrid g;
  EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "claims.xlsx", error));
  EXPECT_EQ(error, "Incorrect XLS file");
}

// A workbook of a few hundred kilobytes whose sheet, named by several sheets,
// unpacks to gigabytes is refused at the bound of what it may unpack to.
TEST(GridWorkbook, PartsUnpackingPastTheBoundAreRefused) {
  std::string cells;
  while (cells.size() < (6u << 20)) cells += "<c r=\"A1\"><v>1</v></c>";
  std::string error;
  TempDir dir;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "far.xlsx", Book("<row>" + cells + "</row>", 8), error)) << error;
  TExStringGrid g;
  g.SetCells(1, 1, "kept");
  EXPECT_FALSE(TGridExchange(g).LoadFromXLS(dir / "far.xlsx", error));
  EXPECT_EQ(error, "far.xlsx: its parts unpack to more than 32 MiB");
  EXPECT_EQ(g.Cells(1, 1), "kept");
}

// A string's runs may nest (a damaged or hostile file nests them deep): each
// run's text is read in order at any depth, a phonetic run's left out, in
// shared strings and in a cell's own.
TEST(GridWorkbook, StringsOfDeeplyNestedRunsReadWhole) {
  constexpr int kDepth = 100000;  // far deeper than a walk by recursion goes
  std::string runs, want;
  for (int i = 0; i < kDepth; ++i) {
    const char letter = char('a' + i % 26);
    runs += std::string("<r><t>") + letter + "</t>";
    if (i == kDepth / 2) runs += "<rPh><r><t>PHONETIC</t></r></rPh>";
    want += letter;
  }
  for (int i = 0; i < kDepth; ++i) runs += "</r>";
  const std::string cells = "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                            "<c r=\"C1\" t=\"inlineStr\"><is>" + runs + "</is></c></row>";
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "deep.xlsx", Book(cells, 1, "<si>" + runs + "</si><si><t>after</t></si>"),
                                    error))
      << error;
  TExStringGrid g;
  g.SaveFixedCells = true;
  ASSERT_TRUE(TGridExchange(g).LoadFromXLS(dir / "deep.xlsx", error)) << error;
  EXPECT_TRUE(g.Cells(0, 0) == want) << g.Cells(0, 0).size();
  EXPECT_EQ(g.Cells(1, 0), "after");
  EXPECT_TRUE(g.Cells(2, 0) == want) << g.Cells(2, 0).size();
}

// A cell of spaces alone is a value like any other; a sheet written into a
// book keeps it in the book's other sheets.
TEST(GridWorkbook, CellsOfSpacesAloneReadAsTheyStand) {
  const std::string cells = "<row><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                            "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> </t></is></c></row>";
  TempDir dir;
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "spaces.xlsx",
                                    Book(cells, 1,
                                         "<si><t xml:space=\"preserve\">  </t></si>"
                                         "<si><r><t xml:space=\"preserve\">\t</t></r><r><t>x</t></r></si>"),
                                    error))
      << error;
  auto added = EmptyGrid();
  added->SetCells(0, 0, "added");
  ASSERT_TRUE(TGridExchange(*added).SaveToXLSSheet(dir / "spaces.xlsx", "Added", error)) << error;
  TExStringGrid g;
  g.SaveFixedCells = true;
  ASSERT_TRUE(TGridExchange(g).LoadFromXLSSheet(dir / "spaces.xlsx", "S0", error)) << error;
  EXPECT_EQ(g.Cells(0, 0), "  ");
  EXPECT_EQ(g.Cells(1, 0), "\tx");
  EXPECT_EQ(g.Cells(2, 0), " ");
}

// A document is written back whole, so all its parts are read: their sum is
// bounded as a workbook's, and a document past it refused as it stands.
TEST(GridDocument, PartsUnpackingPastTheBoundAreRefused) {
  const std::string main =
      "<w:document xmlns:w=\"" + kWordNs + "\"><w:body><w:sectPr/></w:body></w:document>";
  TempDir dir;
  TExStringGrid g;
  for (const size_t over : {0, 1}) {
    SCOPED_TRACE(over);
    // two pictures, each within the bound, together at it or one byte past
    const size_t half = (TZipReader::kMaxPackageUnpacked - main.size()) / 2;
    const size_t rest = TZipReader::kMaxPackageUnpacked - main.size() - half + over;
    std::string bytes, error;
    ASSERT_TRUE(PackZip({{"word/document.xml", main},
                         {"word/media/a.png", std::string(half, '\0')},
                         {"word/media/b.png", std::string(rest, '\0')}},
                        bytes, error))
        << error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "d.docx", bytes, error)) << error;
    EXPECT_EQ(TGridExchange(g).AppendToDoc(dir / "d.docx", "", error), !over) << error;
    if (!over) continue;
    EXPECT_EQ(error, "d.docx: its parts unpack to more than 32 MiB");
    EXPECT_TRUE(Bytes(dir / "d.docx") == bytes);
  }
}

TEST(GridDocument, TableWrittenAndAppendedAtABookmark) {
  TempDir dir;
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(2);
  g.SetCells(0, 0, "h0");
  g.SetCells(1, 0, "h1");
  g.SetCells(0, 1, "a\r\nb");
  g.SetCells(1, 1, "right");
  g.OnGetAlignment = [](TObject*, int ARow, int ACol, TAlignment& HA, TVAlignment&) {
    if (ACol == 1 && ARow == 1) HA = taRightJustify;
  };
  std::string error;
  ASSERT_TRUE(TGridExchange(g).SaveToDOC(dir / "t.docx", true, error)) << error;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(DocumentXml(dir / "t.docx").c_str()));
  const pugi::xpath_node_set rows = doc.select_nodes("//w:tbl/w:tr");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(std::string(rows[1].node().select_node("w:tc[2]//w:t").node().text().get()), "right");
  EXPECT_EQ(std::string(rows[1].node().select_node("w:tc[2]//w:jc/@w:val").attribute().value()), "right");
  EXPECT_EQ(rows[1].node().select_nodes("w:tc[1]//w:br").size(), 1u);

  // appended after the paragraph of the bookmark, the document's text kept
  std::vector<std::pair<std::string, std::string>> parts;
  {
    TZipReader zip;
    ASSERT_TRUE(zip.Open(Bytes(dir / "t.docx")));
    for (const std::string& n : zip.Names()) {
      std::string d;
      ASSERT_TRUE(zip.Read(n, d));
      if (n == "word/document.xml")
        d = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
            "<w:p><w:r><w:t>before</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"here\"/></w:p>"
            "<w:p><w:r><w:t>after</w:t></w:r></w:p><w:sectPr/></w:body></w:document>";
      parts.emplace_back(n, d);
    }
  }
  std::string bytes;
  ASSERT_TRUE(PackZip(parts, bytes, error)) << error;
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "m.docx", bytes, error)) << error;
  ASSERT_TRUE(TGridExchange(g).AppendToDoc(dir / "m.docx", "here", error)) << error;
  ASSERT_TRUE(doc.load_string(DocumentXml(dir / "m.docx").c_str()));
  EXPECT_EQ(BodyOrder(doc), "w:p w:p:before w:tbl:h0 w:p w:p:after w:sectPr ");

  // Into the document without a new one: the table at its start, its text kept.
  ASSERT_TRUE(TGridExchange(g).SaveToDOC(dir / "m.docx", false, error)) << error;
  ASSERT_TRUE(doc.load_string(DocumentXml(dir / "m.docx").c_str()));
  EXPECT_EQ(BodyOrder(doc), "w:tbl:h0 w:p w:p w:p w:p:before w:tbl:h0 w:p w:p:after w:sectPr ");

  EXPECT_FALSE(TGridExchange(g).AppendToDoc(dir / "none.docx", "here", error));
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.docx", "no zip", error));
  EXPECT_FALSE(TGridExchange(g).AppendToDoc(dir / "bad.docx", "", error));
  EXPECT_EQ(error, "Incorrect DOC file");
  EXPECT_EQ(Bytes(dir / "bad.docx"), "no zip");
}

// A document's names read by namespace, whatever its prefix; the table goes
// in through the document's own prefix, or declares one where the document
// uses the default namespace, so the document stays well-formed in namespaces.
TEST(GridDocument, ReadByNamespaceAndTheTableSpeltAsTheDocumentSpellsIt) {
  // {} stands for the document's prefix with its colon, @ for the attributes'
  // one, % for the declaration of the document's prefix (the decoy's bookmark
  // is of another namespace, spelt as the document's own).
  const std::string body =
      "<{}body><{}p><{}r><{}t>decoy</{}t></{}r><{}bookmarkStart %=\"urn:decoy\" {}name=\"here\"/></{}p>"
      "<{}p><{}r><{}t>before</{}t></{}r><{}bookmarkStart @id=\"0\" @name=\"here\"/></{}p>"
      "<{}p><{}r><{}t>after</{}t></{}r></{}p><{}sectPr/></{}body>";
  struct TCase {
    const char* what;
    std::string prefix, attributes, root, added;  // the document's spelling, and what the table starts with
  };
  const TCase cases[] = {
      {"a prefix of its own", "ns0:", "ns0:", "<ns0:document xmlns:ns0=\"" + kWordNs + "\">", "<ns0:tbl>"},
      {"the default namespace", "", "a:", "<document xmlns=\"" + kWordNs + "\" xmlns:a=\"" + kWordNs + "\">",
       "<w:tbl xmlns:w=\"" + kWordNs + "\">"},
      {"the strict form's namespace", "w:", "w:",
       "<w:document xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\">", "<w:tbl>"},
  };
  TExStringGrid g;
  g.SetColCount(1);
  g.SetRowCount(1);
  g.SetCells(0, 0, "h0");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string declaration = c.prefix.empty() ? "xmlns" : "xmlns:" + c.prefix.substr(0, c.prefix.size() - 1);
    std::string xml = Replaced(Replaced(Replaced(body, "{}", c.prefix), "@", c.attributes), "%", declaration);
    xml = c.root + xml + "</" + c.prefix + "document>";
    std::string bytes, error;
    ASSERT_TRUE(PackZip({{"word/document.xml", xml}, {"_rels/.rels", "<Relationships/>"}}, bytes, error)) << error;
    TempDir dir;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "d.docx", bytes, error)) << error;
    ASSERT_TRUE(TGridExchange(g).AppendToDoc(dir / "d.docx", "here", error)) << error;
    const std::string out = DocumentXml(dir / "d.docx");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(out.c_str())) << out.substr(0, 300);
    // the body's elements by their local names, each with its first text
    std::string order;
    for (pugi::xml_node n : doc.document_element().first_child().children()) {
      const std::string name = n.name();
      const pugi::xpath_node t = n.select_node(".//*[local-name()='t']");
      order += name.substr(name.find(':') + 1) + (t ? std::string(":") + t.node().text().get() : "") + " ";
    }
    EXPECT_EQ(order, "p p:decoy p:before tbl:h0 p p:after sectPr ");
    EXPECT_NE(out.find(c.added), std::string::npos) << out.substr(0, 300);
  }
}

// A workbook or document the grid is written into is read first; one that is
// there but does not read (damaged, of the other kind, too large, no plain
// file) is refused with the reader's reason and left as it was: written anew,
// it would lose its sheets or text. Only where nothing is does a save make one.
TEST(GridOfficeFiles, AFileThereThatDoesNotReadIsRefusedAndLeftAsItWas) {
  using path = std::filesystem::path;
  std::string error, docx, foreignDocx, xlsx = XlsxFixture();
  // The second read by its spelling as a document, a body and a section.
  for (auto [ns, bytes] : {std::pair{kWordNs, &docx}, {std::string("urn:other"), &foreignDocx}})
    ASSERT_TRUE(PackZip({{"word/document.xml",
                          "<w:document xmlns:w=\"" + ns + "\"><w:body><w:sectPr/></w:body></w:document>"},
                         {"_rels/.rels", "<Relationships/>"}},
                        *bytes, error))
        << error;
  const auto pastLimit = uint32_t(TZipReader::kMaxEntrySize + 1);  // claimed by the main part, listed first
  // A part of the fixture book spelt otherwise: its name, and its text in and out.
  const auto book = [](const std::string& part, std::function<std::string(std::string)> spell) {
    return XlsxFixture([=](const std::string& name, std::string xml) { return name == part ? spell(xml) : xml; });
  };
  const auto foreign = [](std::string xml) { return Replaced(xml, kSpreadsheetNs, "urn:other"); };
  const auto noneFor = [](const std::string& what) { return "f: " + what; };
  struct TWriter {
    const char* name;
    std::function<bool(TGridExchange&, const path&, std::string&)> save;
    const char* damaged;  // the reader's reason for a file of the wrong bytes
    std::vector<std::pair<std::string, std::string>> files;  // each with its reason, when not `damaged`
    bool makesMissing;
  };
  const std::vector<std::pair<std::string, std::string>> books = {
      {"not a workbook", ""},
      {docx, ""},
      {ClaimingFirstEntrySize(xlsx, pastLimit), ""},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 15), ""},
      {book("xl/sharedStrings.xml", [](std::string xml) { return xml.substr(0, xml.size() / 2); }), ""},
      // read by their spelling, these read as books of no sheets or empty ones
      {book("xl/workbook.xml", [&](std::string xml) { return foreign(Prefixed(xml, "x")); }),
       noneFor("xl/workbook.xml holds no SpreadsheetML workbook")},
      {book("xl/workbook.xml", [](std::string xml) { return Replaced(xml, "xmlns=\"" + kSpreadsheetNs + "\"", ""); }),
       noneFor("xl/workbook.xml holds no SpreadsheetML workbook")},
      {book("xl/worksheets/sheet2.xml", [&](std::string xml) { return foreign(Prefixed(xml, "x")); }),
       noneFor("xl/worksheets/sheet2.xml holds no SpreadsheetML worksheet")},
      {book("xl/worksheets/sheet1.xml", [](std::string) { return "<chartsheet xmlns=\"" + kSpreadsheetNs + "\"/>"; }),
       noneFor("xl/worksheets/sheet1.xml holds no SpreadsheetML worksheet")},
      {book("xl/sharedStrings.xml", foreign), noneFor("xl/sharedStrings.xml holds no SpreadsheetML shared strings")},
      {book("xl/_rels/workbook.xml.rels", [](std::string xml) { return Replaced(xml, "package/2006", "other"); }),
       noneFor("xl/_rels/workbook.xml.rels holds no package relationships")},
  };
  const std::vector<std::pair<std::string, std::string>> documents = {
      {"not a document", ""},
      {xlsx, ""},
      {ClaimingFirstEntrySize(docx, pastLimit), ""},
      {foreignDocx, "f: word/document.xml holds no WordprocessingML document"},
  };
  const TWriter writers[] = {
      {"a named sheet", [](auto& x, auto& f, auto& e) { return x.SaveToXLSSheet(f, "Added", e); },
       "Incorrect XLS file", books, true},
      {"the active sheet", [](auto& x, auto& f, auto& e) { return x.SaveToXLS(f, false, e); },
       "Incorrect XLS file", books, true},
      {"the book read", [](auto& x, auto& f, auto& e) { return x.LoadFromXLS(f, e); }, "Incorrect XLS file", books,
       false},
      {"a document's start", [](auto& x, auto& f, auto& e) { return x.SaveToDOC(f, false, e); },
       "Incorrect DOC file", documents, true},
      {"a document's end", [](auto& x, auto& f, auto& e) { return x.AppendToDoc(f, "", e); },
       "Incorrect DOC file", documents, false},
  };
  auto g = EmptyGrid();
  g->SetCells(1, 1, "new");
  for (const TWriter& w : writers) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    TGridExchange x(*g);
    const path file = dir / "f";
    for (size_t i = 0; i < w.files.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& [bytes, reason] = w.files[i];
      ASSERT_TRUE(plat::WriteFileAtomic(file, bytes, error)) << error;
      error.clear();
      EXPECT_FALSE(w.save(x, file, error));
      EXPECT_EQ(error, reason.empty() ? w.damaged : reason);
      EXPECT_TRUE(Bytes(file) == bytes) << "written over";
      EXPECT_EQ(g->Cells(1, 1), "new");
    }
    ASSERT_TRUE(plat::DeleteFile(file, error)) << error;
    for (TNotAFile kind : kNotAFiles) {
      SCOPED_TRACE(Name(kind));
      TNotAFileInPlace thing(file, kind, plat::read_limit::Table);
      ASSERT_TRUE(thing.Made());
      const std::string before = Standing(file);
      error.clear();
      EXPECT_FALSE(w.save(x, file, error));
      EXPECT_EQ(error, thing.Message());
      EXPECT_EQ(Standing(file), before);
    }
    // nothing there, also at the end of a dangling link
    std::filesystem::create_symlink("gone", dir / "link");
    for (const path& missing : {dir / "none", dir / "link"}) {
      EXPECT_EQ(w.save(x, missing, error), w.makesMissing) << error;
      EXPECT_EQ(plat::FileExists(missing), w.makesMissing);
    }
  }
}

TEST(GridDatabase, MissingOrForeignFilesAreReported) {
  TempDir dir;
  TExStringGrid g;
  std::string error;
  EXPECT_FALSE(TGridExchange(g).LoadFromMDBTable(dir / "none.mdb", "T", error));
  EXPECT_NE(error.find("none.mdb"), std::string::npos);
  ASSERT_TRUE(plat::WriteFileAtomic(dir / "bad.mdb", std::string(4096, 'x'), error));
  error.clear();
  EXPECT_FALSE(TGridExchange(g).LoadFromMDBSQL(dir / "bad.mdb", "SELECT * FROM T", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(g.ColCount(), 5);
}

namespace {

// Rows as the Access reader's child packs them: each its field count and fields.
std::string PackedRows(const std::vector<std::vector<std::string>>& rows) {
  std::string out;
  plat::PackWriter w(out);
  for (const auto& row : rows) {
    w.Number(row.size());
    for (const std::string& f : row) w.Text(f);
  }
  return out;
}

}  // namespace

// The Access reader's child runs mdbtools on a damaged file: its end, a hang
// or an answer of rows that do not match the field names is a file that is
// not recognised, and the grid stays as it was.
TEST(GridDatabase, AChildsEndOrRaggedRowsAreAnUnrecognisedFile) {
  TempDir dir;
  std::string error;
  const auto file = dir / "f.mdb";
  ASSERT_TRUE(plat::WriteFileAtomic(file, std::string(4096, 'x'), error));
  plat::SetIsolatedStandIn(Answer);
  plat::TScopeGuard restore([] {
    plat::SetIsolatedStandIn(nullptr);
    gEnd = plat::IsolatedOutcome::Done;
  });
  TExStringGrid g;
  gAnswer = PackedRows({{"Id", "Name"}, {"1", "M1"}});
  ASSERT_TRUE(TGridExchange(g).LoadFromMDBTable(file, "Meters", error)) << error;
  EXPECT_EQ(g.Cells(1, 0) + "|" + g.Cells(2, 1), "Id|M1");
  g.SetCells(1, 1, "kept");
  const std::string unrecognised = "Unrecognized database format '" + file.string() + "'.";
  for (const std::string& bad : {PackedRows({{"Id", "Name"}, {"1"}}), PackedRows({{"Id"}, {"1", "x"}}),
                                 PackedRows({{"Id"}}) + "x", std::string()}) {
    gAnswer = bad;
    error.clear();
    EXPECT_FALSE(TGridExchange(g).LoadFromMDBTable(file, "Meters", error));
    EXPECT_EQ(error, unrecognised);
  }
  // Two bytes of answer a cell: more cells than a file may make are refused
  // before they are stored.
  std::vector<std::vector<std::string>> many((size_t(1) << 20) + 2, std::vector<std::string>(4));
  many.front() = {"a", "b", "c", "d"};
  gAnswer = PackedRows(many);
  EXPECT_FALSE(TGridExchange(g).LoadFromMDBTable(file, "Meters", error));
  EXPECT_EQ(error, "f.mdb: more than 1048576 rows or 4194304 cells");
  gAnswer.clear();
  for (plat::IsolatedOutcome end : kChildFailures) {
    gEnd = end;
    error.clear();
    EXPECT_FALSE(TGridExchange(g).LoadFromMDBTable(file, "Meters", error));
    EXPECT_EQ(error, unrecognised);
  }
  EXPECT_EQ(g.ColCount(), 3);
  EXPECT_EQ(g.Cells(1, 1), "kept");
}
