// The string tree's content as HTML, RTF, text, clipboard blocks, a CSV file
// and custom export events; the text builders and the accessibility registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/text_builders.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/clipboard_formats.h"
#include "platform/core/locale.h"

namespace {

// Two columns (Name 100, Value 60) over A (A1) and B; the texts are the
// names, and "v" + name in the second column.
struct ExportTree {
  TLazyStringTree tree{nullptr};
  // OnGetText reads this map, so a test changes a node's text by writing names[node] after
  // construction.
  std::map<PLazyNode, std::string> names;
  // a and b are root nodes; a1 is the only child of a.
  PLazyNode a, a1, b;

  // With columns false, no header columns are added, which tests the layout without columns. The
  // header font (Tahoma 8 bold) differs from the tree font (Arial 10), so header and body styles
  // can be told apart in the exports.
  explicit ExportTree(bool columns = true) {
    tree.SetBounds(0, 0, 300, 200);
    tree.SetColor(clWhite);
    tree.Font().SetName("Arial");
    tree.Font().SetSize(10);
    tree.Font().SetColor(clBlack);
    TFont header;
    header.SetName("Tahoma");
    header.SetSize(8);
    header.SetStyle(fsBold);
    header.SetColor(clBlack);
    tree.Header().SetFont(header);
    if (columns) {
      TLazyTreeColumn* name = tree.Header().Columns().Add();
      name->SetText("Name");
      name->SetWidth(100);
      TLazyTreeColumn* value = tree.Header().Columns().Add();
      value->SetText("Value");
      value->SetWidth(60);
      // Removing coParentColor lets the column's own yellow take effect, which shows as
      // bgcolor=#FFFF00 on the Value cells.
      value->SetOptions(value->Options() - TLTColumnOptions{coParentColor});
      value->SetColor(clYellow);
    }
    a = Add(nullptr, "A");
    a1 = Add(a, "A1");
    b = Add(nullptr, "B");
    tree.OnGetText = [this](TBaseLazyTree*, PLazyNode n, TColumnIndex c, TVSTTextType type,
                            std::string& text) {
      // Only ttNormal text is filled in. Column 1 gets a "v" prefix, so node A gives "vA".
      if (type == ttNormal) text = (c == 1 ? "v" : "") + names[n];
    };
  }
  // A nullptr parent adds a root node. The name is recorded under the new node for OnGetText.
  PLazyNode Add(PLazyNode parent, const std::string& name) {
    PLazyNode n = tree.AddChild(parent);
    names[n] = name;
    return n;
  }
};

std::string Slurp(const std::filesystem::path& p) {
  // Reading in binary mode keeps the CRLF line ends for the comparison.
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(TreeExport, HtmlTableWithColumnsAndLevels) {
  ExportTree t;
  t.names[t.b] = "B<&>";
  // The header background comes from the same colour helper rather than being written out.
  const std::string face = WriteColorAsHex(clBtnFace);
  const std::string h = std::to_string(t.tree.Header().Height());
  // Column 0 spans two cells because the tree has two levels. A1 gets a &nbsp; indent cell plus a
  // text cell instead. Special characters in B's name are escaped as entities.
  const std::string expected =
      "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><style type=\"text/css\">\r\n"
      ".default{font-family: 'Arial'; font-size: 10pt; font-style: normal; font-weight: normal; "
      "text-decoration: none; color: #000000;}\r\n"
      ".header{font-family: 'Tahoma'; font-size: 8pt; font-style: normal; font-weight: bold; "
      "text-decoration: none; color: #000000;}\r\n"
      ".noborder{border-style: none;padding-left: 4px; padding-right: 4px;}\r\n"
      ".normalborder {vertical-align: top; border-right: none; border-left:none; border-top:none; "
      "border-bottom: none;border-width: thin; border-style: dotted;padding-left: 4px; padding-right: 4px;}"
      "</style>\r\n"
      "<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=#FFFFFF caption=\"Cap\" "
      "border=\"1\" frame=box cellspacing=\"0\">\r\n"
      "<tr class=\"header\" style=\"padding-left: 4px; padding-right: 4px;\">\r\n"
      "<th height=\"" +
      h + "px\" align=left colspan=\"2\" bgcolor=" + face +
      " width=\"100px\">Name</th>"
      "<th height=\"" +
      h + "px\" align=left bgcolor=" + face +
      " width=\"60px\">Value</th></tr>\r\n"
      " <tr class=\"default\">\r\n"
      " <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\">A</td>"
      " <td class=\"normalborder\"  height=\"18px\" align=left bgcolor=#FFFF00>vA</td> </tr>\r\n"
      " <tr class=\"default\">\r\n"
      " <td height=\"18px\" class=\"normalborder\">&nbsp;</td>"
      " <td class=\"normalborder\"  height=\"18px\" align=left>A1</td>"
      " <td class=\"normalborder\"  height=\"18px\" align=left bgcolor=#FFFF00>vA1</td> </tr>\r\n"
      " <tr class=\"default\">\r\n"
      " <td class=\"normalborder\"  height=\"18px\" align=left colspan=\"2\">B&lt;&amp;&gt;</td>"
      " <td class=\"normalborder\"  height=\"18px\" align=left bgcolor=#FFFF00>vB&lt;&amp;&gt;</td> </tr>\r\n"
      "</table>";
  EXPECT_EQ(t.tree.ContentToHTML(tstAll, "Cap"), expected);

  // Grid lines, a font a handler changes, a right-to-left column, a node left out.
  t.tree.TreeOptions().SetPaintOptions(t.tree.TreeOptions().PaintOptions() +
                                       TLTPaintOptions{toShowHorzGridLines, toShowVertGridLines});
  // With no border style, the table drops its border attributes, which leaves two spaces before
  // cellspacing (checked further down).
  t.tree.SetBorderStyle(bsNone);
  t.tree.Header().Columns()[1]->SetBiDiMode(bdRightToLeft);
  // Changing the font for A's first cell makes the export write an inline style with italic for
  // that cell.
  t.tree.OnPaintText = [&](TBaseLazyTree*, TCanvas& c, PLazyNode n, TColumnIndex col, TVSTTextType) {
    if (n == t.a && col == 0) c.Font.SetStyle(fsItalic);
  };
  // Returning false for B keeps it out of the HTML, so "vB" must not appear.
  t.tree.OnBeforeNodeExport = [&](TBaseLazyTree*, TLTExportType type, PLazyNode n) {
    EXPECT_EQ(type, etHTML);
    return n != t.b;
  };
  const std::string html = t.tree.ContentToHTML(tstAll);
  EXPECT_NE(html.find(".noborder{ border-bottom:1px; border-left: 0px; border-right: 0px; border-top: 1px;"
                      "border-style:dotted;padding-left"),
            std::string::npos);
  EXPECT_NE(html.find("border-right: 1px; border-left: 1px; border-top: 1px; border-bottom: 1px; "),
            std::string::npos);
  EXPECT_NE(html.find("bgcolor=#FFFFFF  cellspacing"), std::string::npos);
  EXPECT_NE(
      html.find(
          " <td class=\"normalborder\"  style=\"{font-family: 'Arial'; font-size: 10pt; font-style: italic;"),
      std::string::npos)
      << html;
  EXPECT_NE(html.find(" dir=\"rtl\" align=right bgcolor=#FFFF00>vA</td>"), std::string::npos);
  EXPECT_EQ(html.find("vB"), std::string::npos);
}

TEST(TreeExport, HtmlWithoutColumnsAndByExportMode) {
  ExportTree t(false);
  // Only the expanded parent's children count: A is collapsed, so A1 is left out.
  t.tree.TreeOptions().SetExportMode(emVisibleDueToExpansion);
  std::string html = t.tree.ContentToHTML(tstAll);
  // Without columns, no header cells are written.
  EXPECT_EQ(html.find("<th"), std::string::npos);
  EXPECT_EQ(html.find(">A1<"), std::string::npos);
  EXPECT_NE(html.find(" <td class=\"normalborder\"  height=\"18px\" align=left>A</td>"), std::string::npos);
  // Once A is expanded, A1 shows with its indent cell. A then spans two cells, because two levels
  // are exported.
  t.tree.SetExpanded(t.a, true);
  html = t.tree.ContentToHTML(tstAll);
  EXPECT_NE(html.find(" <td height=\"18px\" class=\"normalborder\">&nbsp;</td>"
                      " <td class=\"normalborder\"  height=\"18px\" align=left>A1</td>"),
            std::string::npos);
  EXPECT_NE(html.find("align=left colspan=\"2\">A</td>"), std::string::npos);

  // In emSelected mode only selected nodes are exported: B is selected and A is not.
  t.tree.TreeOptions().SetExportMode(emSelected);
  t.tree.SetSelected(t.b, true);
  html = t.tree.ContentToHTML(tstAll);
  EXPECT_EQ(html.find(">A<"), std::string::npos);
  EXPECT_NE(html.find(">B<"), std::string::npos);
}

TEST(TreeExport, RtfTableWithFontAndColourTables) {
  ExportTree t;
  // The paper size follows the locale's measurement system: A4 or Letter in landscape, in twips.
  const std::string paper =
      plat::LocaleIsMetric() ? "\\paperw16840\\paperh11907" : "\\paperw15840\\paperh12240";
  const std::string expected =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl{\\f0 Tahoma;}{\\f1 Arial;}}"
      "{\\colortbl;\\red0\\green0\\blue0;}" +
      paper +
      "\\margl720\\margr720\\margt720\\margb720"
      "\\uc1\\trowd\\trgaph70\\cellx1500\\cellx2400"
      "\\pard\\intbl\\ql\\b\\f0\\cf1\\fs16 \\u78\\'3f\\u97\\'3f\\u109\\'3f\\u101\\'3f\\b0\\cell"
      "\\ql\\b \\u86\\'3f\\u97\\'3f\\u108\\'3f\\u117\\'3f\\u101\\'3f\\b0\\cell\\row"
      "\\pard\\intbl\\f1\\fs20 \\u65\\'3f\\cell\\pard\\intbl \\u118\\'3f\\u65\\'3f\\cell\\row\r\n"
      "\\pard\\intbl\\tab  \\u65\\'3f\\u49\\'3f\\cell\\pard\\intbl "
      "\\u118\\'3f\\u65\\'3f\\u49\\'3f\\cell\\row\r\n"
      "\\pard\\intbl \\u66\\'3f\\cell\\pard\\intbl \\u118\\'3f\\u66\\'3f\\cell\\row\r\n"
      "\\pard\\par}";
  EXPECT_EQ(t.tree.ContentToRTF(tstAll), expected);

  // Letters beyond ASCII as signed escapes, line feeds as paragraphs, CR dropped, a second colour.
  t.names[t.b] = "\xC3\xA9\r\nx\xE8\x80\x80";
  t.tree.OnPaintText = [&](TBaseLazyTree*, TCanvas& c, PLazyNode n, TColumnIndex, TVSTTextType) {
    // The red font for B adds a second colour table entry, which its cell uses as \cf2.
    if (n == t.b) c.Font.SetColor(clRed);
  };
  const std::string rtf = t.tree.ContentToRTF(tstAll);
  EXPECT_NE(rtf.find("\\cf2 \\u233\\'3f{\\par}\\u120\\'3f\\u-32768\\'3f\\cell"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos);
}

TEST(TreeExport, TextWithLevelsSeparatorsAndQuotes) {
  ExportTree t;
  // Column 0 is padded to the deepest level, so the rows line up: "A\t\tvA" and "\tA1\tvA1". The
  // header line is padded the same way.
  EXPECT_EQ(t.tree.ContentToText(tstAll, "\t"), "Name\t\tValue\r\nA\t\tvA\r\n\tA1\tvA1\r\nB\t\tvB\r\n");
  EXPECT_EQ(t.tree.ContentToUnicode(tstAll, ';'), t.tree.ContentToText(tstAll, ";"));
  t.names[t.b] = "x;\"y\"";
  // A field holding the separator or quotes is quoted, with each inner quote doubled.
  EXPECT_NE(t.tree.ContentToText(tstAll, ";").find("\"x;\"\"y\"\"\";;\"vx;\"\"y\"\"\""), std::string::npos);

  // Static texts follow the string option; the selection as source (its deepest level pads).
  t.tree.OnGetText = [&](TBaseLazyTree*, PLazyNode n, TColumnIndex c, TVSTTextType type, std::string& text) {
    // Every text type other than ttNormal answers "s", which only shows once toShowStaticText is
    // set.
    text = type == ttNormal ? (c == 1 ? "v" : "") + t.names[n] : "s";
  };
  t.tree.SetSelected(t.a1, true);
  // Only the selected A1 is exported. The header and A1's line still pad for its level 1.
  EXPECT_EQ(t.tree.ContentToText(tstSelected, ","), "Name,,Value\r\n,A1,vA1\r\n");
  t.tree.StringTreeOptions().SetStringOptions({toShowStaticText});
  // Static text is appended after a space.
  EXPECT_EQ(t.tree.ContentToText(tstSelected, ","), "Name,,Value\r\n,A1 s,vA1 s\r\n");

  ExportTree plain(false);
  // Without columns there is no header line, and each level adds one separator in front of the
  // text.
  EXPECT_EQ(plain.tree.ContentToText(tstAll, "--"), "A\r\n--A1\r\nB\r\n");
}

TEST(TreeExport, ClipboardBlocks) {
  SetUpTreeGlobals();
  ExportTree t;
  const std::string html = t.tree.ContentToClipboard(HtmlClipboardFormat, tstAll);
  const std::string fragment = t.tree.ContentToHTML(tstAll);
  ASSERT_FALSE(html.empty());
  // Clipboard blocks end in one NUL byte, which is removed before the offsets are read.
  EXPECT_EQ(html.back(), '\0');
  const std::string block = html.substr(0, html.size() - 1);
  auto offset = [&](const std::string& key) {
    // Reads the eight characters after the key as a decimal offset.
    return std::stoi(block.substr(block.find(key) + key.size(), 8));
  };
  EXPECT_EQ(block.substr(0, 13), "Version:1.0\r\n");
  // StartHTML at 97 and StartFragment at 269 point at "<!DOCTYPE" and at the exact ContentToHTML
  // text. EndHTML equals the block length.
  EXPECT_EQ(offset("StartHTML:"), 97);
  EXPECT_EQ(offset("StartFragment:"), 269);
  EXPECT_EQ(offset("EndFragment:") - offset("StartFragment:"), int(fragment.size()));
  EXPECT_EQ(offset("EndHTML:"), int(block.size()));
  EXPECT_EQ(block.substr(97, 9), "<!DOCTYPE");
  EXPECT_EQ(block.substr(269, fragment.size()), fragment);

  const std::string unicode = t.tree.ContentToClipboard(CF_UNICODETEXT, tstAll);
  // UTF-16 little-endian text: two bytes per character plus a two-byte terminator, as "N\0a\0"
  // shows. This only holds because the text here is ASCII.
  EXPECT_EQ(unicode.size(), 2 * t.tree.ContentToText(tstAll, "\t").size() + 2);
  EXPECT_EQ(unicode.substr(0, 4), std::string("N\0a\0", 4));
  EXPECT_EQ(t.tree.ContentToClipboard(CF_TEXT, tstAll), t.tree.ContentToText(tstAll, "\t") + '\0');
  EXPECT_EQ(t.tree.ContentToClipboard(CsvClipboardFormat, tstAll),
            t.tree.ContentToText(tstAll, ListSeparator()) + '\0');
  EXPECT_EQ(t.tree.ContentToClipboard(RtfClipboardFormat, tstAll), t.tree.ContentToRTF(tstAll) + '\0');
  // A format with no handler gives an empty string.
  EXPECT_EQ(t.tree.ContentToClipboard(2, tstAll), "");
}

TEST(TreeExport, CustomExportEventsInOrderAndCancel) {
  ExportTree t;
  std::string log;
  t.tree.OnBeforeTreeExport = [&](TBaseLazyTree*, TLTExportType e) { log += e == etCustom ? "T(" : "?"; };
  t.tree.OnAfterTreeExport = [&](TBaseLazyTree*, TLTExportType) { log += ")"; };
  t.tree.OnBeforeHeaderExport = [&](TBaseLazyTree*, TLTExportType) { log += "H["; };
  t.tree.OnAfterHeaderExport = [&](TBaseLazyTree*, TLTExportType) { log += "]"; };
  t.tree.OnColumnExport = [&](TBaseLazyTree*, TLTExportType, TLazyTreeColumn* c) { log += c->Text() + " "; };
  // Unlike the HTML export, a false answer here does not skip the node.
  t.tree.OnBeforeNodeExport = [&](TBaseLazyTree*, TLTExportType, PLazyNode) { return false; };
  t.tree.OnNodeExport = [&](TBaseLazyTree*, TLTExportType, PLazyNode n) {
    log += t.names[n] + " ";
    return true;
  };
  t.tree.ContentToCustom(tstAll);
  // The header shows only when visible; the before-node answer does not skip here.
  EXPECT_EQ(log, "T(A A1 B )");
  t.tree.Header().SetOptions(t.tree.Header().Options() + TLTHeaderOptions{hoVisible});
  log.clear();
  t.tree.ContentToCustom(tstAll);
  EXPECT_EQ(log, "T(H[Name Value ]A A1 B )");

  // A handler that cancels the operation ends the node loop.
  log.clear();
  // Calling CancelOperation from inside the node handler stops the loop after A. The after-tree
  // event still fires and adds ")".
  t.tree.OnNodeExport = [&](TBaseLazyTree*, TLTExportType, PLazyNode n) {
    log += t.names[n] + " ";
    t.tree.CancelOperation();
    return true;
  };
  t.tree.ContentToCustom(tstAll);
  EXPECT_EQ(log, "T(H[Name Value ]A )");
}

TEST(TreeExport, CsvFileHoldsTheTopLevelNodes) {
  ExportTree t;
  t.names[t.b] = "say \"hi\"";
  t.tree.OnGetText = [&](TBaseLazyTree*, PLazyNode n, TColumnIndex c, TVSTTextType, std::string& text) {
    // A's second column is empty, and the file writes it as a quoted single space.
    text = c == 1 && n == t.a ? "" : (c == 1 ? "v" : "") + t.names[n];
  };
  const auto dir = std::filesystem::temp_directory_path() / "th_csv_test";
  std::filesystem::create_directories(dir);
  std::string error;
  ASSERT_TRUE(t.tree.SaveToCSVFile((dir / "out.csv").string(), true, error)) << error;
  EXPECT_EQ(Slurp(dir / "out.csv"),
            "\"Name\",\"Value\"\r\n\"A\",\" \"\r\n\"say \"\"hi\"\"\",\"vsay \"\"hi\"\"\"\r\n");
  // Passing false leaves out the header line, so the file starts with A's row.
  ASSERT_TRUE(t.tree.SaveToCSVFile((dir / "out.csv").string(), false, error));
  EXPECT_EQ(Slurp(dir / "out.csv").substr(0, 4), "\"A\",");
  // An empty path fails, and so does a path in a missing directory. The latter failure fills
  // error.
  EXPECT_FALSE(t.tree.SaveToCSVFile("", true, error));
  EXPECT_FALSE(t.tree.SaveToCSVFile((dir / "missing" / "out.csv").string(), true, error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

TEST(TreeTextBuilders, GrowInStepsAndKeepTheirText) {
  TBufferedString s;
  EXPECT_EQ(s.AsString(), u"");
  // An empty view adds nothing and allocates nothing, so the capacity stays 0.
  s.Add(std::u16string_view());
  EXPECT_EQ(s.Capacity(), 0u);
  s.Add(std::u16string(5000, u'x'));
  // 5000 characters give a capacity of 8192; further down, two bytes give 4096.
  EXPECT_EQ(s.Capacity(), 8192u);
  s.AddNewLine();
  s.Add("\xC3\xA9");
  // 5000 + 2 for CRLF + 1 UTF-16 unit for é = 5003. AsUtf8 encodes é back to its two bytes.
  EXPECT_EQ(s.Length(), 5003u);
  EXPECT_EQ(s.AsUtf8().substr(4998), "xx\r\n\xC3\xA9");

  TBufferedRawByteString r;
  r.Add("");
  EXPECT_EQ(r.AsString(), "");
  r.Add("ab");
  r.AddNewLine();
  EXPECT_EQ(r.AsString(), "ab\r\n");
  EXPECT_EQ(r.Capacity(), 4096u);

  TCriticalSection lock;
  lock.Enter();
  // Each Enter must be matched by a Leave.
  lock.Enter();  // the same thread does not block
  lock.Leave();
  lock.Leave();
}

TEST(TreeTextBuilders, AccessibilityRegistry) {
  struct Item : IAccessible {};
  struct Provider : ILTAccessibleProvider {
    Item item;
    bool answer = true;
    IAccessible* CreateIAccessible(TBaseLazyTree*) override { return answer ? &item : nullptr; }
  };
  // The factory is a single shared object, so the test unregisters both providers at the end to
  // bring the count back to 0.
  TLTAccessibilityFactory& f = TLTAccessibilityFactory::GetAccessibilityFactory();
  EXPECT_TRUE(TLTAccessibilityFactory::AccessibilityAvailable());
  TLazyStringTree tree(nullptr);
  EXPECT_EQ(f.CreateIAccessible(nullptr), nullptr);
  // With no providers, the factory gives nullptr unless the tree has an AccessibleItem set, which
  // is then returned as is.
  EXPECT_EQ(f.CreateIAccessible(&tree), nullptr);
  Item focused;
  tree.AccessibleItem = &focused;
  EXPECT_EQ(f.CreateIAccessible(&tree), &focused);
  tree.AccessibleItem = nullptr;

  Provider first, second;
  f.RegisterAccessibleProvider(&first);
  // Registering the same provider twice keeps one entry.
  f.RegisterAccessibleProvider(&first);
  EXPECT_EQ(f.ProviderCount(), 1u);
  f.RegisterAccessibleProvider(&second);
  // The first provider makes the tree's own object; then the later ones are asked first.
  EXPECT_EQ(f.CreateIAccessible(&tree), &first.item);
  // The answer is also stored as the tree's Accessible object.
  EXPECT_EQ(tree.Accessible, &first.item);
  // The window's request makes the item object too and answers with the tree's.
  TLazyStringTree asked(nullptr);
  // The message result is the tree object's pointer as an integer. The second provider's item ends
  // up in AccessibleItem.
  EXPECT_EQ(asked.Perform(WM_GETOBJECT, 0, OBJID_CLIENT), reinterpret_cast<intptr_t>(&first.item));
  EXPECT_EQ(asked.AccessibleItem, &second.item);
  EXPECT_EQ(f.CreateIAccessible(&tree), &second.item);
  second.answer = false;
  // When the later provider gives nullptr, the earlier one is asked next.
  EXPECT_EQ(f.CreateIAccessible(&tree), &first.item);
  f.UnRegisterAccessibleProvider(&first);
  f.UnRegisterAccessibleProvider(&second);
  EXPECT_EQ(f.ProviderCount(), 0u);
}
