// Documents: the grid as a table in a .docx file, written with libzip and
// pugixml; a new document, or one the table is appended to (after the
// paragraph holding a bookmark, else at the end). No word processor is needed.
#include <pugixml.hpp>

#include "controls/grid/exchange/grid_exchange.h"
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

// A paragraph with the text; line breaks inside become breaks.
void AddText(pugi::xml_node p, const std::string& text) {
  pugi::xml_node r = p.append_child("w:r");
  size_t pos = 0;
  for (;;) {
    const size_t br = text.find('\n', pos);
    std::string line = text.substr(pos, br == std::string::npos ? std::string::npos : br - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pugi::xml_node t = r.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = line.c_str();
    if (br == std::string::npos) break;
    r.append_child("w:br");
    pos = br + 1;
  }
}

const char* const kIncorrectDOC = "Incorrect DOC file";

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
    std::string bytes, xml;
    if (!plat::ReadFileBytes(FileName, bytes, error, plat::read_limit::Table)) return false;
    std::vector<std::pair<std::string, std::string>> parts;
    TZipReader zip;
    bool ok = zip.Open(bytes) && zip.Read("word/document.xml", xml);
    for (const std::string& name : ok ? zip.Names() : std::vector<std::string>()) {
      if (name == "word/document.xml") continue;
      std::string data;
      ok = ok && zip.Read(name, data);
      parts.emplace_back(name, std::move(data));
    }
    if (!ok) return error = kIncorrectDOC, false;
    docXml = std::move(xml);
    entries = std::move(parts);
  }
  pugi::xml_document doc;
  if (!doc.load_string(docXml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
    return error = kIncorrectDOC, false;
  pugi::xml_node body = doc.document_element().child("w:body");
  if (!body) return error = kIncorrectDOC, false;
  // The grid's window text and a paragraph mark, where the selection stands.
  pugi::xml_node first = body.prepend_child("w:p");
  if (!G.Caption().empty()) AddText(first, G.Caption());
  // Where the table goes: after the bookmark's paragraph, at the end, or at the start.
  pugi::xml_node after;
  if (Append && !Bookmark.empty()) {
    const std::string q = ".//w:bookmarkStart[@w:name='" + Bookmark + "']";
    if (Bookmark.find('\'') == std::string::npos)
      if (pugi::xpath_node b = body.select_node(q.c_str())) {
        after = b.node();
        while (after.parent() != body) after = after.parent();
      }
  }
  pugi::xml_node sect = body.child("w:sectPr");
  if (!after && Append) after = sect ? body.insert_child_before("w:p", sect) : body.append_child("w:p");
  pugi::xml_node tbl = after ? body.insert_child_after("w:tbl", after) : body.prepend_child("w:tbl");
  pugi::xml_node pr = tbl.append_child("w:tblPr");
  pr.append_child("w:tblW").append_attribute("w:w") = "0";
  pr.child("w:tblW").append_attribute("w:type") = "auto";
  pugi::xml_node borders = pr.append_child("w:tblBorders");
  for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
    pugi::xml_node b = borders.append_child(side);
    b.append_attribute("w:val") = "single";
    b.append_attribute("w:sz") = "4";
  }
  pugi::xml_node grid = tbl.append_child("w:tblGrid");
  for (int c = 0; c < G.ColCount(); ++c) grid.append_child("w:gridCol");
  G.ExportNotification(esExportStart, 0);
  for (int r = 0; r < G.RowCount(); ++r) {
    G.ExportNotification(esExportNextRow, r + 1);
    pugi::xml_node tr = tbl.append_child("w:tr");
    for (int c = 0; c < G.ColCount(); ++c) {
      pugi::xml_node p = tr.append_child("w:tc").append_child("w:p");
      TAlignment ha = taLeftJustify;
      TVAlignment va{};
      G.GetCellAlignment(c, r, ha, va);
      if (ha != taLeftJustify)
        p.append_child("w:pPr").append_child("w:jc").append_attribute("w:val") =
            ha == taRightJustify ? "right" : "center";
      AddText(p, G.DoSaveCell(G.RealColIndex(c), r));
    }
  }
  G.ExportNotification(esExportDone, -1);
  // A table is followed by a paragraph.
  body.insert_child_after("w:p", tbl);
  entries.emplace_back("word/document.xml", plat::XmlDocumentText(doc, "", pugi::format_raw));
  std::string bytes;
  return PackZip(entries, bytes, error) && plat::WriteFileAtomic(FileName, bytes, error);
}
