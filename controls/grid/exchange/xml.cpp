// XML: rows as records of field elements out, and any document's elements and
// attributes mapped onto cells in.
#include <algorithm>
#include <pugixml.hpp>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/files.h"
#include "platform/core/markup.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

using namespace grid_exchange;

namespace {

bool NamesUtf8(const std::string& enc) { return SameText(enc, "UTF-8") || SameText(enc, "UTF8"); }

// The encoding the declaration of a document without byte-order mark names.
std::string DeclaredEncoding(std::string_view bytes) {
  if (bytes.substr(0, 5) != "<?xml") return {};
  const std::string_view decl = bytes.substr(0, bytes.find("?>"));
  const size_t p = decl.find("encoding");
  if (p == std::string_view::npos) return {};
  const size_t q = decl.find_first_of("\"'", p);
  if (q == std::string_view::npos) return {};
  const size_t e = decl.find(decl[q], q + 1);
  return std::string(decl.substr(q + 1, e == std::string_view::npos ? 0 : e - q - 1));
}

// The text of a node as the object model gives it: all text below it.
std::string AllText(pugi::xml_node n) {
  struct Walker : pugi::xml_tree_walker {
    std::string Text;
    bool for_each(pugi::xml_node& d) override {
      if (d.type() == pugi::node_pcdata || d.type() == pugi::node_cdata) Text += d.value();
      return true;
    }
  } w;
  n.traverse(w);
  return w.Text;
}

}  // namespace

bool TGridExchange::SaveToXML(const path& FileName, const std::string& ListDescr,
                              const std::string& RecordDescr, const std::vector<std::string>* FieldDescr,
                              bool ExportEmptyCells, std::string& error) {
  const int H = G.SaveHiddenCells ? G.NumHiddenColumns() : 0;
  const int c0 = G.SaveStartCol(), c1 = G.SaveEndCol() + H;
  const int r0 = G.SaveStartRow(), r1 = G.SaveEndRow();
  std::vector<std::string> lines;
  lines.push_back("<?xml version=\"1.0\" encoding=\"" + G.XMLEncoding + "\" ?>");
  lines.push_back("<" + ListDescr + ">");
  G.ExportNotification(esExportStart, r0);
  StartProgress();
  for (int r = r0; r <= r1; ++r) {
    G.ExportNotification(esExportNextRow, r);
    lines.push_back("<" + RecordDescr + ">");
    for (int b = c0; b <= c1; ++b) {
      // Hidden columns left out read through the display map, as the merge test does.
      const int rc = G.SaveHiddenCells ? b : G.DisplToRealCol(b);
      if (!G.IsBaseCell(rc, r)) continue;
      std::string t = G.DoSaveCell(rc, r);
      if (t.empty() && !ExportEmptyCells) continue;
      if (t.empty() && G.QuoteEmptyCells) t = "\"\"";
      const size_t k = size_t(b - c0);
      const std::string tag =
          FieldDescr && k < FieldDescr->size() ? (*FieldDescr)[k] : "FIELD" + IntToStr(int(k));
      lines.push_back("<" + tag + ">" + EscapeMarkup(t) + "</" + tag + ">");
    }
    lines.push_back("</" + RecordDescr + ">");
    Progress(r, r1 - r0);
  }
  lines.push_back("</" + ListDescr + ">");
  G.ExportNotification(esExportDone, -1);
  if (!WriteLines(FileName, lines, NamesUtf8(G.XMLEncoding) ? feUtf8Bom : feAnsi, error)) {
    error = "Cannot Create file " + FileName.string();
    return false;
  }
  return true;
}

// The recursive step of the reader, with the offsets and maxima of one load.
class TXmlNodeReader {
 public:
  TXmlNodeReader(TGridExchange& X, bool LevelToRow, bool LoadFieldDescr)
      : G(X.G), FLevelToRow(LevelToRow), FLoadFieldDescr(LoadFieldDescr) {
    const bool fr = G.SaveFixedCells || G.SaveFixedRows;
    FStartCol = G.SaveStartCol();
    FStartRow = fr && !LoadFieldDescr ? 0 : G.FixedRows();
    FMaxCol = FStartCol;
    FMaxRow = FStartRow;
  }

  void Read(pugi::xml_node root) {
    int i = 0;
    for (pugi::xml_node child : root.children()) {
      FColOffset = 0;
      FLevel = 1;
      if (FLevelToRow && i == 0 && !child.first_attribute()) FRowOffset = -1;
      ReadNode(child, 0);
      if (!FLevelToRow) ++FRowOffset;
      ++i;
    }
    G.SetColCount(std::max(1, std::min(FMaxCol + 1, kMaxFileCols)));
    G.SetRowCount(std::max(1, std::min(FMaxRow + 1, kMaxFileRows)));
  }

 private:
  TExStringGrid& G;
  const bool FLevelToRow, FLoadFieldDescr;
  int FStartCol = 0, FStartRow = 0, FMaxCol = 0, FMaxRow = 0;
  int FColOffset = 0, FRowOffset = 0, FLevel = 1;
  // Nesting past this is damage, and would only exhaust the stack.
  static constexpr int kMaxDepth = 256;

  int Col() const { return FStartCol + FColOffset; }
  int Row() const { return FStartRow + FRowOffset; }

  // Grows the grid to hold (c, r); false when the cell lies outside any sane grid.
  bool Grow(int c, int r) {
    if (c < 0 || r < 0 || c >= kMaxFileCols || r >= kMaxFileRows) return false;
    // Grown by half at a time (each growth lays the grid out anew); Read
    // sets the counts the cells need at the end.
    if (G.ColCount() < c + 1) G.SetColCount(std::min(kMaxFileCols, std::max(c + 1, G.ColCount() * 3 / 2)));
    if (G.RowCount() < r + 1) G.SetRowCount(std::min(kMaxFileRows, std::max(r + 1, G.RowCount() * 3 / 2)));
    return true;
  }
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < G.TotalColCount() && r < G.RowCount(); }

  void Name(int c, const char* name) {
    if ((G.SaveFixedCells || G.SaveFixedRows) && Inside(c, 0) && G.Cells(c, 0).empty())
      G.DoLoadCell(c, 0, name);
  }

  void Store(const std::string& value) {
    const int c = Col(), r = Row();
    G.DoLoadCell(c, r, value);
    FMaxCol = std::max(FMaxCol, c);
    FMaxRow = std::max(FMaxRow, r);
  }

  void ReadNode(pugi::xml_node node, int depth) {
    if (depth > kMaxDepth) return;
    bool advanced = false;
    if (node.type() == pugi::node_element) {
      int n = 0;
      for (pugi::xml_attribute a : node.attributes()) {
        if (Grow(Col(), Row())) {
          Name(Col(), a.name());
          Store(a.value());
        }
        ++FColOffset;
        ++n;
      }
      if (FLevelToRow && n > 0) {
        ++FRowOffset;
        FColOffset = FLevel;
        advanced = true;
      }
    }
    const size_t children = size_t(std::distance(node.begin(), node.end()));
    if (children > 1) {
      if (FLevelToRow && !advanced) {
        ++FRowOffset;
        FColOffset = 0;
      }
      ++FLevel;
      for (pugi::xml_node child : node.children()) ReadNode(child, depth + 1);
    } else if (children == 0) {
      if (Inside(Col(), Row())) G.DoLoadCell(Col(), Row(), "");
      ++FColOffset;
    } else {
      if (Grow(Col(), Row())) {
        if (FLoadFieldDescr) Name(Col(), node.name());
        // The text as the parser decoded it: entities are not decoded twice.
        std::string text = node.type() == pugi::node_element ? AllText(node) : node.value();
        if (G.QuoteEmptyCells && text == "\"\"") text.clear();
        Store(text);
      }
      ++FColOffset;
    }
  }
};

bool TGridExchange::LoadFromXML(const path& FileName, bool LevelToRow, bool LoadFieldDescr,
                                std::string& error) {
  if (!plat::FileExists(FileName)) {
    error = "XML file not found";
    return false;
  }
  std::string bytes;
  if (!plat::ReadFileBytes(FileName, bytes, error, plat::read_limit::Table)) {
    G.CellsBulkChanged();
    return false;
  }
  // Without a byte-order mark a document naming a single-byte encoding is
  // Windows-1252, as the writer makes it.
  const std::string declared = DeclaredEncoding(bytes);
  pugi::xml_encoding enc = pugi::encoding_auto;
  if (!declared.empty() && !NamesUtf8(declared) && declared.find("16") == std::string::npos) {
    bytes = plat::Cp1252ToUtf8(bytes);
    enc = pugi::encoding_utf8;
  }
  pugi::xml_document doc;
  // Line breaks inside texts stay as written (CR LF is how cells hold them).
  const pugi::xml_parse_result res =
      doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default & ~pugi::parse_eol, enc);
  if (!res) {
    // Named as the project files' reader names its faults: file, line and column.
    error = FileName.filename().string() + ": XMLDOM Parsing error " + IntToStr(int(res.status)) + " on " +
            plat::TextPosition(bytes, size_t(std::max<ptrdiff_t>(res.offset, 0)));
    G.CellsBulkChanged();
    return false;
  }
  TXmlNodeReader reader(*this, LevelToRow, LoadFieldDescr);
  reader.Read(doc.document_element());
  G.CellsBulkChanged();
  return true;
}
