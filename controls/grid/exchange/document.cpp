// Documents: the grid as a table in a .docx file, written with libzip and
// pugixml; a new document, or one the table is appended to (after the
// paragraph holding a bookmark, else at the end). No word processor is needed.
#include <algorithm>
#include <pugixml.hpp>

#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/exchange/xml_names.h"
#include "controls/grid/exchange/zip_package.h"
#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "platform/ui/screen.h"

using namespace grid_exchange;

namespace {

const char* const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></"
    "Types>";
const char* const kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";
const char* const kEmptyDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
    "<w:sectPr/></w:body></w:document>";

// The names of what the table adds, spelt as the document spells its
// namespace: with the body's prefix, or (a body in the default namespace)
// with "w", declared on each element added to the body.
struct TWordNames {
  std::string Prefix = "w", Declare;
  std::string operator()(const char* local) const { return Prefix + ":" + local; }
  // An element `local` added to the body by `add` (prepend_child, insert_child_after...).
  template <class F>
  pugi::xml_node Added(F add, const char* local) const {
    pugi::xml_node n = add((*this)(local).c_str());
    if (!Declare.empty()) n.append_attribute(("xmlns:" + Prefix).c_str()) = Declare.c_str();
    return n;
  }
};

// A paragraph with the text; line breaks inside become breaks.
void AddText(const TWordNames& w, pugi::xml_node p, const std::string& text) {
  pugi::xml_node r = p.append_child(w("r").c_str());
  size_t pos = 0;
  for (;;) {
    const size_t br = text.find('\n', pos);
    std::string line = text.substr(pos, br == std::string::npos ? std::string::npos : br - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pugi::xml_node t = r.append_child(w("t").c_str());
    t.append_attribute("xml:space") = "preserve";
    t.text() = line.c_str();
    if (br == std::string::npos) break;
    r.append_child(w("br").c_str());
    pos = br + 1;
  }
}

const char* const kIncorrectDOC = "Incorrect DOC file";
const char* const kMainPart = "word/document.xml";

}  // namespace

bool TGridExchange::SaveToDOC(const path& FileName, bool CreateNewDocument, std::string& error) {
  return WriteDOCTable(FileName, "", CreateNewDocument, false, error);
}

bool TGridExchange::AppendToDoc(const path& FileName, const std::string& Bookmark, std::string& error) {
  return WriteDOCTable(FileName, Bookmark, false, true, error);
}

bool TGridExchange::WriteDOCTable(const path& FileName, const std::string& Bookmark, bool CreateNew,
                                  bool Append, std::string& error) {
  const plat::TBusyCursor busy;
  // The document file stands in for the word processor's open document: the
  // table is appended to it, or (without CreateNew) put at its start; a new
  // document is made with CreateNew, or when there is no file. A file that is
  // there but does not read is refused as it stands, never written anew
  // without its text; appending needs the file.
  std::vector<std::pair<std::string, std::string>> entries{{"[Content_Types].xml", kContentTypes},
                                                           {"_rels/.rels", kRels}};
  std::string docXml = kEmptyDocument;
  if (Append || (!CreateNew && plat::FileExists(FileName))) {
    // Every part is kept, so every part is read: their sum is bounded as a workbook's.
    std::string bytes;
    if (!plat::ReadFileBytes(FileName, bytes, error, plat::read_limit::Table)) return false;
    TZipReader zip;
    zip.SetMaxUnpacked(TZipReader::kMaxPackageUnpacked);
    if (!zip.Open(bytes) || !zip.ReadAll(entries)) return error = zip.Refusal(FileName, kIncorrectDOC), false;
    const auto main =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.first == kMainPart; });
    if (main == entries.end()) return error = kIncorrectDOC, false;
    docXml = std::move(main->second);
    entries.erase(main);
  }
  pugi::xml_document doc;
  if (!doc.load_buffer(docXml.data(), docXml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single))
    return error = kIncorrectDOC, false;
  // The body, the section's properties at its end, and the bookmark's paragraph, read by namespace.
  const pugi::xml_node root = doc.document_element();
  TXmlScope scope(root);
  pugi::xml_node body, sect, after;
  TWordNames w;
  if (scope.Is(root, kWordNs, "document"))
    scope.Children(root, kWordNs, "body", [&](pugi::xml_node b) {
      if (body) return;
      body = b;
      const std::string_view name = b.name();
      if (const size_t colon = name.find(':'); colon != std::string_view::npos)
        w.Prefix = name.substr(0, colon);
      else w.Declare = scope.NamespaceOf(b);
      scope.Children(b, kWordNs, "sectPr", [&](pugi::xml_node s) { sect = sect ? sect : s; });
      if (!Append || Bookmark.empty()) return;
      scope.Walk(b, [&](pugi::xml_node e) {
        if (!after && scope.Is(e, kWordNs, "bookmarkStart") &&
            Bookmark == scope.Attribute(e, kWordNs, "name").value())
          after = e;
        return !after;
      });
      while (after && after.parent() != body) after = after.parent();
    });
  if (!body)
    return error = FileName.filename().string() + ": " + kMainPart + " holds no WordprocessingML document",
           false;
  // The grid's window text and a paragraph mark, where the selection stands.
  const auto prepend = [&](const char* n) { return body.prepend_child(n); };
  pugi::xml_node first = w.Added(prepend, "p");
  if (!G.Caption().empty()) AddText(w, first, G.Caption());
  // Where the table goes: after the bookmark's paragraph, at the end, or at the start.
  if (!after && Append)
    after = w.Added(
        [&](const char* n) { return sect ? body.insert_child_before(n, sect) : body.append_child(n); }, "p");
  pugi::xml_node tbl = w.Added(
      [&](const char* n) { return after ? body.insert_child_after(n, after) : body.prepend_child(n); },
      "tbl");
  pugi::xml_node pr = tbl.append_child(w("tblPr").c_str());
  pugi::xml_node width = pr.append_child(w("tblW").c_str());
  width.append_attribute(w("w").c_str()) = "0";
  width.append_attribute(w("type").c_str()) = "auto";
  pugi::xml_node borders = pr.append_child(w("tblBorders").c_str());
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    pugi::xml_node b = borders.append_child(w(side).c_str());
    b.append_attribute(w("val").c_str()) = "single";
    b.append_attribute(w("sz").c_str()) = "4";
  }
  pugi::xml_node grid = tbl.append_child(w("tblGrid").c_str());
  for (int c = 0; c < G.ColCount(); ++c) grid.append_child(w("gridCol").c_str());
  G.ExportNotification(esExportStart, 0);
  for (int r = 0; r < G.RowCount(); ++r) {
    G.ExportNotification(esExportNextRow, r + 1);
    pugi::xml_node tr = tbl.append_child(w("tr").c_str());
    for (int c = 0; c < G.ColCount(); ++c) {
      pugi::xml_node p = tr.append_child(w("tc").c_str()).append_child(w("p").c_str());
      TAlignment ha = taLeftJustify;
      TVAlignment va{};
      G.GetCellAlignment(c, r, ha, va);
      if (ha != taLeftJustify)
        p.append_child(w("pPr").c_str()).append_child(w("jc").c_str()).append_attribute(w("val").c_str()) =
            ha == taRightJustify ? "right" : "center";
      AddText(w, p, G.DoSaveCell(G.RealColIndex(c), r));
    }
  }
  G.ExportNotification(esExportDone, -1);
  // A table is followed by a paragraph.
  w.Added([&](const char* n) { return body.insert_child_after(n, tbl); }, "p");
  entries.emplace_back(kMainPart, plat::XmlDocumentText(doc, "", pugi::format_raw));
  std::string bytes;
  return PackZip(entries, bytes, error) && plat::WriteFileAtomic(FileName, bytes, error);
}
