// HTML: the cells as a table with one style class per distinct cell look,
// the cells' pictures written as JPEG files beside the page.
#include <unordered_map>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/gfx/color.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/shell.h"

using namespace grid_exchange;

namespace {

// The search resumes after the inserted text, so a replacement is never scanned again. For
// example, replacing " " in "a b" gives "a&nbsp;b" and stops.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  size_t p = 0;
  while ((p = s.find(from, p)) != std::string::npos) {
    s.replace(p, from.size(), to);
    p += to.size();
  }
}

// A link for a text holding "://" or "mailto:" (and no closing tag yet).
std::string Links(const std::string& text, bool full) {
  // A text that already holds a closing tag passes unchanged, so markup in a cell is not wrapped a
  // second time.
  if (text.find("</") != std::string::npos) return text;
  std::string out = text;
  auto anchor = [&](std::string_view marker) {
    const size_t p = text.find(marker);
    if (p == std::string::npos) return;
    const std::string shown = full ? text : text.substr(p + marker.size(), 255);
    out = "<a href=" + text + ">" + shown + "</a>";
  };
  // Each call builds its anchor from the original text. When both markers occur, the mailto:
  // anchor is the one kept.
  anchor("://");
  anchor("mailto:");
  return out;
}

// Distinct styles in the order first met.
class TStyles {
 public:
  // emplace adds only a new style, and it takes the list's current size as its index. The first
  // style gets 0, and a repeated style gets back its stored index.
  int IndexOf(const std::string& style) {
    auto [it, added] = FIndex.emplace(style, int(FList.size()));
    if (added) FList.push_back(style);
    return it->second;
  }
  std::string Block() const {
    std::string out = "<style>\r\n";
    // The class names ".c<n>" match the class="c<n>" that td writes for the cells.
    for (size_t i = 0; i < FList.size(); ++i) out += ".c" + IntToStr(int(i)) + " {" + FList[i] + "}\r\n";
    return out + "</style>\r\n";
  }

 private:
  // A style's position in FList is its class number, and FIndex maps each style back to it.
  std::vector<std::string> FList;
  std::unordered_map<std::string, int> FIndex;
};

}  // namespace

// The rows are built first while the distinct styles are collected. The style block and the TABLE
// tag can only be written once every cell has been seen, so they are placed in front at the end.
bool TGridExchange::SaveToHTMLString(const std::string& dir, std::string& html, std::string& error) {
  const THTMLSettings& S = G.HTMLSettings();
  // A fixed column or row is written when SaveFixedCells or its own flag is set. Otherwise the
  // body starts after the fixed columns and rows.
  const bool fc = G.SaveFixedCells || G.SaveFixedCols, fr = G.SaveFixedCells || G.SaveFixedRows;
  const int c0 = fc ? 0 : G.FixedCols();
  int firstBody = fr ? 0 : G.FixedRows();
  // Picture numbers start at 1 on each call, giving img1.jpg, img2.jpg and so on.
  int image = 1;
  TStyles styles;
  std::string table;
  auto line = [&](const std::string& l) {
    table += l;
    table += "\r\n";
  };

  // The style of a cell: colours only where the cell or a handler gave them.
  auto styleOf = [&](int c, int r, bool fixedBackground) {
    TGridDrawState state;
    TBrush brush;
    TColor to = clNone, mirror = clNone, mirrorTo = clNone;
    TFont font;
    TAlignment ha = taLeftJustify;
    TVAlignment va = vtaTop;
    bool ww = G.WordWrap();
    TCellGradientDirection gd = GradientVertical;
    // Only the brush colour, font, alignments and word wrap from this call reach the style.
    G.GetVisualProperties(c, r, state, false, false, true, brush, to, mirror, mirrorTo, font, ha, va, ww, gd);
    // A cell counts as fixed when the caller asks for it, as for the header row, or when it lies
    // in the grid's fixed area.
    const bool fixed = fixedBackground || G.IsFixed(c, r) || c < G.FixedCols() || r < G.FixedRows();
    const TFont& base = fixed ? G.FixedFont : G.Font;
    std::vector<std::string> parts;
    if (S.SaveColor) {
      // Fixed cells always carry the fixed colour. Body cells get a background only when theirs
      // differs from the grid's colour, so plain cells share one class.
      if (fixed) parts.push_back("background-color: #" + ColorToHTMLHex(ColorToRGB(G.FixedColor())));
      else if (brush.Color != clNone && brush.Color != G.Color())
        parts.push_back("background-color: #" + ColorToHTMLHex(ColorToRGB(brush.Color)));
      if (font.Color() != base.Color())
        parts.push_back("color: #" + ColorToHTMLHex(ColorToRGB(font.Color())));
    }
    // The font size and family are always written, so no style is ever empty.
    parts.push_back("font-size:" + IntToStr(font.Size()) + "pt");
    if (font.Style() & fsItalic) parts.push_back("font-style: italic");
    if (font.Style() & fsBold) parts.push_back("font-weight: bold");
    parts.push_back("font-family: " + font.Name());
    if (ha == taRightJustify) parts.push_back("text-align: right");
    if (ha == taCenter) parts.push_back("text-align: center");
    parts.push_back(va == vtaTop      ? "vertical-align: top"
                    : va == vtaCenter ? "vertical-align: middle"
                                      : "vertical-align: bottom");
    std::string style;
    for (const std::string& p : parts) style += (style.empty() ? "" : ";") + p;
    // Word wrap comes back apart from the style because it becomes the nowrap attribute, not a CSS
    // rule.
    return std::make_pair(styles.IndexOf(style), ww);
  };

  auto td = [&](int c, int r, int styleIndex, bool ww, const std::string& width, const std::string& content) {
    std::string l = "<TD class=\"c" + IntToStr(styleIndex) + "\"";
    // The merge lookup needs the real column, and c is a display column.
    const int rc = G.DisplToRealCol(c);
    if (G.IsMergedCell(rc, r) && G.IsBaseCell(rc, r)) {
      const TGridCoord span = G.CellSpan(rc, r);
      // The span counts the extra cells, so span.X = 2 gives COLSPAN="3".
      if (span.X > 0) l += " COLSPAN=\"" + IntToStr(span.X + 1) + "\"";
      if (span.Y > 0) l += " ROWSPAN=\"" + IntToStr(span.Y + 1) + "\"";
    }
    if (!ww) l += " nowrap";
    line(l + width + ">" + content + "</td>");
  };

  // A picture written as dir + "images/img<n>.jpg"; its reference.
  auto imageRef = [&](const TBitmap* bmp, std::string& ref) {
    // A missing or empty bitmap succeeds and leaves ref as it was.
    if (!bmp || bmp->Empty()) return true;
    const std::string folder = dir + "images";
    if (!plat::DirectoryExists(folder) && !plat::CreateDir(folder)) {
      error = "Cannot create " + folder;
      return false;
    }
    const std::string file = folder + "/img" + IntToStr(image) + ".jpg";
    if (!bmp->SaveToFile(file)) {
      error = "Cannot create " + file;
      return false;
    }
    // The counter advances only after a successful save, so the file numbers have no gaps.
    ++image;
    ref = "<img src= \"file://" + file + "\">";
    return true;
  };

  // Picture `index` of the grid's image list, when there is one.
  auto listRef = [&](int index, std::string& ref) {
    TCustomImageList* list = G.GetGridImageList();
    // When there is no list or the index is out of range, nothing is added and the call still
    // succeeds.
    if (!list || index < 0 || index >= list->Count()) return true;
    TBitmap bmp;
    bmp.SetSize(list->Width(), list->Height());
    // The list picture is drawn over white, so its transparent parts come out white.
    bmp.Canvas().Brush.Color = clWhite;
    bmp.Canvas().FillRect(Rect(0, 0, list->Width(), list->Height()));
    list->Draw(bmp.Canvas(), 0, 0, index);
    std::string one;
    if (!imageRef(&bmp, one)) return false;
    ref += one;
    return true;
  };

  auto content = [&](int c, int r, const std::string& text, std::string& out) {
    out = text;
    if (!S.ExportImages) return true;
    const int rc = G.DisplToRealCol(c);
    TCellGraphic* g = G.HasCellProperties(rc, r) ? G.GetCellGraphic(rc, r) : nullptr;
    if (!g) return true;
    std::string ref;
    // Bitmaps follow the text, and list pictures come before it. A picture that cannot be written
    // fails the whole cell.
    switch (g->CellType) {
      case ctBitmap:
      case ctPicture:
        if (!imageRef(g->Bitmap, ref)) return false;
        out = text + ref;
        break;
      case ctImageList:
        if (!listRef(g->CellIndex, ref)) return false;
        out = ref + text;
        break;
      case ctDataImage: {
        // The cell's number names the picture; the number itself is not written.
        int index = -1;
        // A cell whose text is not a number gives -1, which listRef treats as no picture.
        if (!TryStrToInt(Trim(G.Cells(rc, r)), index)) index = -1;
        if (!listRef(index, ref)) return false;
        out = ref;
        break;
      }
      case ctImages:
        // Each listed picture is appended to ref in order.
        if (g->Images && G.GetGridImageList())
          for (int i = 0; i < g->Images->Count(); ++i)
            if (!listRef(g->Images->Items(i), ref)) return false;
        out = ref + text;
        break;
      case ctNode:
        out = "+" + text;
        break;
      default:
        break;
    }
    return true;
  };

  // The header row is written only from row 0 and with fixed styling. Any further fixed rows are
  // written as body rows, starting at row 1.
  const bool header = G.FixedRows() > 0 && fr;
  if (header) {
    line("<TR>");
    for (int c = c0; c < G.ColCount(); ++c) {
      const int rc = G.DisplToRealCol(c);
      if (!G.IsBaseCell(rc, 0)) continue;
      std::string text = CRToHTMLBreak(G.DoSaveCell(rc, 0));
      if (G.URLShow()) text = Links(text, G.URLFull());
      // An empty header cell gets &nbsp; so the cell is still drawn.
      if (text.empty()) text = "&nbsp;";
      // The header row takes ColWidths[c]. Body rows take widths from c - c0, and only when there
      // is no header row.
      const std::string width =
          c < S.ColWidths.Count() ? " WIDTH=" + IntToStr(S.ColWidths[c]) : std::string();
      const auto [style, ww] = styleOf(c, 0, true);
      td(c, 0, style, ww, width, text);
    }
    line("</TR>");
    firstBody = 1;
  }
  // The notifications bracket the body: start with its first row, one per row, and done with -1.
  G.ExportNotification(esExportStart, firstBody);
  for (int r = firstBody; r < G.RowCount(); ++r) {
    G.ExportNotification(esExportNextRow, r);
    line("<TR>");
    for (int c = c0; c < G.ColCount(); ++c) {
      const int rc = G.DisplToRealCol(c);
      if (!G.IsBaseCell(rc, r)) continue;
      std::string text = G.DoSaveCell(rc, r);
      // Entities are converted first, so the &nbsp; added by the next step is not escaped again.
      if (S.ConvertSpecialChars) text = TextToHTMLEntities(text, true);
      if (S.NonBreakingText) ReplaceAll(text, " ", "&nbsp;");
      text = CRToHTMLBreak(text);
      if (G.URLShow()) text = Links(text, G.URLFull());
      const auto [style, ww] = styleOf(c, r, false);
      const std::string width =
          !header && c - c0 < S.ColWidths.Count() ? " width=" + IntToStr(S.ColWidths[c - c0]) : std::string();
      // Pictures are added after this step. A blank cell holding a picture therefore keeps &nbsp;
      // beside it, except for a data image, which replaces the text.
      if (Trim(text).empty()) text = "&nbsp;";
      std::string cell;
      // A failed picture ends the export with html left as it was.
      if (!content(c, r, text, cell)) return false;
      td(c, r, style, ww, width, cell);
    }
    line("</TR>");
  }
  G.ExportNotification(esExportDone, -1);
  line("</TABLE>");
  if (!S.SuffixTag.empty()) line(S.SuffixTag);
  if (S.XHTML) line("</HTML>");

  // The table attributes come from the settings, and Width is written as a percentage.
  std::string t = "<TABLE BORDER=\"" + IntToStr(S.BorderSize) + "\" CELLSPACING=\"" +
                  IntToStr(S.CellSpacing) + "\" CELLPADDING=\"" + IntToStr(S.CellPadding) + "\" ";
  if (!S.Summary.empty()) t += "SUMMARY=\"" + S.Summary + "\" ";
  if (!S.TableStyle.empty()) t += " " + S.TableStyle + " ";
  t += " WIDTH=\"" + IntToStr(S.Width) + "%\">\r\n";

  // html is replaced only after every row has been built.
  html.clear();
  if (S.XHTML)
    html +=
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"\r\n"
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n";
  // The page is the XHTML prolog when asked for, then PrefixTag, the style block, the table tag
  // and the rows. The rows already close with the table, SuffixTag and </HTML>.
  html += S.PrefixTag;
  html += styles.Block();
  html += t;
  html += table;
  return true;
}

// This writes a new page. AppendToHTML instead keeps the existing file's lines in front.
bool TGridExchange::SaveToHTML(const path& FileName, bool Show, bool Unicode, std::string& error) {
  return WriteHTMLFile(FileName, false, Show, Unicode, error);
}

bool TGridExchange::AppendToHTML(const path& FileName, bool Show, bool Unicode, std::string& error) {
  return WriteHTMLFile(FileName, true, Show, Unicode, error);
}

bool TGridExchange::WriteHTMLFile(const path& FileName, bool Append, bool Show, bool Unicode,
                                  std::string& error) {
  const THTMLSettings& S = G.HTMLSettings();
  std::vector<std::string> lines;
  // A page that is there but does not read is refused, not written anew without its text.
  if (Append && plat::FileExists(FileName) && !ReadLines(FileName, lines, error)) return false;
  // The header file's lines follow any existing lines and come before the table.
  if (!S.HeaderFile.empty()) {
    std::vector<std::string> header;
    if (!ReadLines(S.HeaderFile, header, error)) return false;
    lines.insert(lines.end(), header.begin(), header.end());
  }
  // The trailing slash places the images folder beside the page. A bare file name leaves dir
  // empty, so the images go to a relative "images" folder.
  std::string dir = FileName.parent_path().generic_string();
  if (!dir.empty()) dir += "/";
  std::string html;
  if (!SaveToHTMLString(dir, html, error)) return false;
  // one item: its own line breaks stay, and the list adds one after it
  if (html.size() >= 2 && html.compare(html.size() - 2, 2, "\r\n") == 0) html.resize(html.size() - 2);
  lines.push_back(std::move(html));
  if (!S.FooterFile.empty()) {
    std::vector<std::string> footer;
    if (!ReadLines(S.FooterFile, footer, error)) return false;
    lines.insert(lines.end(), footer.begin(), footer.end());
  }
  // Unicode selects UTF-16 with a byte order mark. Otherwise the ASCII encoding is used.
  if (!WriteLines(FileName, lines, Unicode ? feUtf16Bom : feAscii, error)) return false;
  // The written page is opened through the shell when Show or AutoPreview is set.
  if (Show || S.AutoPreview) plat::ShellOpen(FileName.string());
  return true;
}
