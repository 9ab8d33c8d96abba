/*
 * Turns a lazy string tree's nodes into HTML, RTF, delimited text, clipboard byte blocks, a CSV
 * file, or a sequence of export events. GetSourceStart turns the source kind into a first/next
 * node walk. The HTML, RTF and custom exporters then drop nodes that IsExportedNode rejects under
 * the tree's export mode, and the text and CSV paths write every node they walk. Every exporter
 * except CSV runs inside ExportOperation, so a handler can cancel the loops. HTML and RTF also run
 * DoPaintText on the tree's canvas while font change events are redirected, so a handler's font
 * changes reach the output. The TCustomLazyStringTree ContentTo* methods only forward to
 * TLazyTreeExport.
 */
#include "controls/tree/tree_export.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/tree/clipboard_format_registry.h"
#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/text_builders.h"
#include "controls/tree/tree_globals.h"
#include "platform/core/clipboard_formats.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/markup.h"
#include "platform/core/scope_guard.h"
#include "platform/core/text_file.h"

namespace {

// Formats a single integer; every caller passes a %lld pattern, so the value is widened to long
// long first. Output longer than 63 characters would be cut off by snprintf.
std::string Fmt(const char* format, long long value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The first node of a source and the step to the next one.
struct TSourceWalk {
  // Both lambdas capture the tree by reference, so a walk must not outlive the tree it was made
  // for.
  std::function<PLazyNode()> First;
  std::function<PLazyNode(PLazyNode)> Next;
};

// Source kinds without a case of their own, such as the whole tree, fall to the default, which
// visits every node with GetFirst/GetNext.
TSourceWalk GetSourceStart(TBaseLazyTree& T, TVSTTextSourceType Source) {
  switch (Source) {
    case tstInitialized:
      return {[&T] { return T.GetFirstInitialized(); },
              [&T](PLazyNode n) { return T.GetNextInitialized(n); }};
    case tstSelected:
      return {[&T] { return T.GetFirstSelected(); }, [&T](PLazyNode n) { return T.GetNextSelected(n); }};
    case tstCutCopySet:
      return {[&T] { return T.GetFirstCutCopy(); }, [&T](PLazyNode n) { return T.GetNextCutCopy(n); }};
    case tstVisible:
      return {[&T] { return T.GetFirstVisible(nullptr, true); },
              [&T](PLazyNode n) { return T.GetNextVisible(n, true); }};
    case tstChecked:
      return {[&T] { return T.GetFirstChecked(csCheckedNormal); },
              [&T](PLazyNode n) { return T.GetNextChecked(n, csCheckedNormal); }};
    default:
      return {[&T] { return T.GetFirst(); }, [&T](PLazyNode n) { return T.GetNext(n); }};
  }
}

// Only the direct parent is tested for emVisibleDueToExpansion, and a node with no parent always
// passes. Modes without a case accept every node.
bool IsExportedNode(TBaseLazyTree& T, PLazyNode Node) {
  switch (T.TreeOptions().ExportMode()) {
    case emChecked:
      return T.GetCheckState(Node) == csCheckedNormal;
    case emUnchecked:
      return T.GetCheckState(Node) == csUncheckedNormal;
    case emVisibleDueToExpansion: {
      PLazyNode parent = T.GetNodeParent(Node);
      return !parent || T.GetExpanded(parent);
    }
    case emSelected:
      return T.GetSelected(Node);
    default:
      return true;
  }
}

// The visible columns in display order, or one pass for the tree without columns.
std::vector<TColumnIndex> ExportColumns(TBaseLazyTree& T) {
  std::vector<TColumnIndex> result;
  // A tree without columns gets the single entry NoColumn, so the per-column loops still run once
  // per node.
  if (!T.Header().UseColumns()) return {NoColumn};
  for (TLazyTreeColumn* c : T.Header().Columns().GetVisibleColumns()) result.push_back(c->Index());
  return result;
}

std::string HtmlAlign(TAlignment A) {
  if (A == taRightJustify) return " align=right";
  if (A == taCenter) return " align=center";
  return " align=left";
}

// Quoted (quotes doubled) when the text holds the separator.
std::string AddQuotedIfNeeded(const std::string& S, const std::string& Separator) {
  // An empty separator never causes quoting. For example, with "," the text say "hi", x becomes
  // "say ""hi"", x" in quotes, while abc is returned unchanged.
  if (Separator.empty() || S.find(Separator) == std::string::npos) return S;
  std::string out = "\"";
  for (char c : S) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Unlike AddQuotedIfNeeded, this always quotes. The CSV writer uses it so that every field is
// enclosed.
std::string Quoted(const std::string& S) {
  std::string out = "\"";
  for (char c : S) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string Repeat(const std::string& S, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += S;
  return out;
}

// Round to the nearest integer, halves to even.
long long RoundEven(double v) { return std::llrint(v); }

void WriteStyle(TBufferedString& Buffer, const std::string& Name, const TFont& Font) {
  // With a name, this writes a CSS class rule such as .default{...}. With an empty name, it opens
  // an inline style attribute, which the last line closes with a quote.
  Buffer.Add(Name.empty() ? std::string(" style=\"{") : "." + Name + "{");
  Buffer.Add("font-family: '" + Font.Name() + "'; ");
  // A negative Size is taken to mean the font is sized in pixels, so Height is written as px.
  // Otherwise the size is written in points.
  if (Font.Size() < 0) Buffer.Add(Fmt("font-size: %lldpx; ", Font.Height()));
  else Buffer.Add(Fmt("font-size: %lldpt; ", Font.Size()));
  Buffer.Add(std::string("font-style: ") + (Font.Style() & fsItalic ? "italic" : "normal") + "; ");
  Buffer.Add(std::string("font-weight: ") + (Font.Style() & fsBold ? "bold" : "normal") + "; ");
  Buffer.Add(std::string("text-decoration: ") + (Font.Style() & fsUnderline ? "underline" : "none") + "; ");
  Buffer.Add("color: " + WriteColorAsHex(Font.Color()) + ";}");
  if (Name.empty()) Buffer.Add("\"");
}

// The RTF writer's font and colour tables and what is switched on now.
struct TRtfState {
  TBufferedRawByteString Buffer;
  std::vector<std::string> Fonts;
  std::vector<TColor> Colors;
  // The -1 starting values match no real index or size, so the first text written emits its font,
  // colour and size commands.
  int CurrentFont = -1, CurrentColor = -1, CurrentSize = -1;

  // Style commands are switched on before the text and off after it in every call, so they never
  // carry over to the next run. Font, colour and size persist and are only written when they
  // change.
  void WriteRtfText(const std::string& Text, const TFont& Font) {
    if (Text.empty()) return;
    const TFontStyles style = Font.Style();
    if (style & fsUnderline) Buffer.Add("\\ul");
    if (style & fsItalic) Buffer.Add("\\i");
    if (style & fsBold) Buffer.Add("\\b");
    int index = -1;
    // A name is appended only when it is missing, so Fonts has no duplicates and the position
    // found is the font's \f number.
    for (size_t i = 0; i < Fonts.size(); ++i)
      if (Fonts[i] == Font.Name()) index = int(i);
    if (index < 0) {
      Fonts.push_back(Font.Name());
      CurrentFont = int(Fonts.size()) - 1;
      Buffer.Add(Fmt("\\f%lld", CurrentFont));
    } else if (index != CurrentFont) {
      CurrentFont = index;
      Buffer.Add(Fmt("\\f%lld", index));
    }
    const TColor color = ColorToRGB(Font.Color());
    index = -1;
    for (size_t i = 0; i < Colors.size(); ++i)
      if (Colors[i] == color) index = int(i);
    if (index < 0) {
      Colors.push_back(color);
      CurrentColor = int(Colors.size()) - 1;
      // The colour table written later begins with an empty entry, so Colors[i] is referenced as
      // \cf(i+1). The first colour added becomes \cf1.
      Buffer.Add(Fmt("\\cf%lld", CurrentColor + 1));
    } else if (index != CurrentColor) {
      CurrentColor = index;
      Buffer.Add(Fmt("\\cf%lld", index + 1));
    }
    if (Font.Size() != CurrentSize) {
      CurrentSize = Font.Size();
      // RTF \fs counts half-points, so a 9 pt font is written as \fs18.
      Buffer.Add(Fmt("\\fs%lld", CurrentSize * 2));
    }
    Buffer.Add(" ");
    const std::string utf16 = plat::Utf8ToUtf16LE(Text);
    for (size_t i = 0; i + 1 < utf16.size(); i += 2) {
      const uint16_t unit = uint16_t(uint8_t(utf16[i]) | uint8_t(utf16[i + 1]) << 8);
      if (unit == 10) Buffer.Add("{\\par}");
      else if (unit != 13) Buffer.Add(Fmt("\\u%lld\\'3f", int16_t(unit)));
    }
    if (style & fsUnderline) Buffer.Add("\\ul0");
    if (style & fsItalic) Buffer.Add("\\i0");
    if (style & fsBold) Buffer.Add("\\b0");
  }
};

// Runs the export as a long operation that a handler may cancel.
[[nodiscard]] auto ExportOperation(TBaseLazyTree& T) {
  // The returned guard calls EndOperation when it goes out of scope, including on an exception.
  // Callers must keep it in a named local, because a discarded temporary would end the operation
  // at once.
  T.StartOperation(okExport);
  return plat::TScopeGuard([&T] { T.EndOperation(okExport); });
}

}  // namespace

std::string WriteColorAsHex(TColor Color) {
  const TColor rgb = ColorToRGB(Color);
  char buf[8];
  // The colour is first reduced to plain RGB, so a system colour gives its current value. For
  // example, pure red gives "#FF0000", which is 7 characters plus the terminator in buf.
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return buf;
}

// The offset fields are written as 8-digit zero-padded numbers, so the header has a fixed length.
// Only the end values depend on the fragment size. For a 100-byte fragment, EndFragment is 369 and
// EndHTML is 401. The 32-byte gap between them is the length of the closing text appended after
// the fragment.
std::string AddClipboardHtmlHeader(const std::string& Fragment) {
  const long long L = (long long)Fragment.size();
  std::string out = "Version:1.0\r\n";
  out += Fmt("StartHTML:%.8lld\r\n", 97);
  out += Fmt("EndHTML:%.8lld\r\n", L + 301);
  out += Fmt("StartFragment:%.8lld\r\n", 269);
  out += Fmt("EndFragment:%.8lld\r\n", L + 269);
  out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">";
  out +=
      "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body><!--"
      "StartFragment-->";
  out += Fragment;
  out += "<!--EndFragment--></body></html>";
  return out;
}

// When the locale uses a decimal comma, fields are separated by a semicolon so that a number like
// 1,5 stays in one field.
std::string ListSeparator() { return plat::CurrentLocale().decimal_separator == "," ? ";" : ","; }

// ---------------------------------------------------------------- HTML

std::string TLazyTreeExport::ExportTreeAsHTML(TCustomLazyStringTree& T, TVSTTextSourceType Source,
                                              const std::string& Caption) {
  // The guard lives until the function returns, so the whole export, including the counting pass,
  // can be cancelled.
  const auto operation = ExportOperation(T);
  TCanvas& canvas = T.Canvas();
  // Must be paired with RestoreFontChangeEvent before returning. While redirected, a handler's
  // font change sets FFontChanged, which the node loop below tests.
  T.RedirectFontChangeEvent(canvas);
  TBufferedString buffer;
  const std::string cellPadding =
      Fmt("padding-left: %lldpx; ", T.Margin()) + Fmt("padding-right: %lldpx;", T.Margin());
  const std::string indentWidth = std::to_string(T.Indent());
  std::string tableAttributes = " ";
  if (!Caption.empty()) tableAttributes += "caption=\"" + EscapeMarkup(Caption) + "\"";
  // The table border is drawn one pixel wider than the tree's BorderWidth.
  if (T.BorderStyle() != bsNone) tableAttributes += Fmt(" border=\"%lld\" frame=box", T.BorderWidth() + 1);

  buffer.Add("<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  buffer.Add("<style type=\"text/css\">");
  buffer.AddNewLine();
  WriteStyle(buffer, "default", T.Font());
  buffer.AddNewLine();
  WriteStyle(buffer, "header", T.Header().Font());
  buffer.AddNewLine();
  const std::string lineStyle = T.LineStyle() == lsSolid ? "solid;" : "dotted;";
  const TLTPaintOptions paint = T.TreeOptions().PaintOptions();
  if (paint.Contains(toShowHorzGridLines)) {
    buffer.Add(".noborder{");
    buffer.Add(" border-bottom:1px; border-left: 0px; border-right: 0px; border-top: 1px;");
    buffer.Add("border-style:");
    buffer.Add(lineStyle);
  } else {
    buffer.Add(".noborder{border-style: none;");
  }
  buffer.Add(cellPadding);
  buffer.Add("}");
  buffer.AddNewLine();
  buffer.Add(".normalborder {vertical-align: top; ");
  buffer.Add(paint.Contains(toShowVertGridLines) ? "border-right: 1px; border-left: 1px; "
                                                 : "border-right: none; border-left:none; ");
  buffer.Add(paint.Contains(toShowHorzGridLines) ? "border-top: 1px; border-bottom: 1px; "
                                                 : "border-top:none; border-bottom: none;");
  buffer.Add("border-width: thin; border-style: ");
  buffer.Add(lineStyle);
  buffer.Add(cellPadding);
  buffer.Add("}");
  buffer.Add("</style>");
  buffer.AddNewLine();
  buffer.Add("<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=");
  buffer.Add(WriteColorAsHex(T.Color()));
  buffer.Add(tableAttributes);
  buffer.Add(" cellspacing=\"0\">");
  buffer.AddNewLine();

  const TSourceWalk walk = GetSourceStart(T, Source);
  // This first pass finds the deepest exported level before any row is written, because the header
  // and main column colspans depend on it.
  int maxLevel = 0;
  for (PLazyNode n = walk.First(); n && !T.OperationCanceled(); n = walk.Next(n))
    if (IsExportedNode(T, n)) maxLevel = std::max(maxLevel, int(T.GetNodeLevel(n)));

  const bool useColumns = T.Header().UseColumns();
  const TColumnIndex mainColumn = T.MainColumn();
  const std::vector<TColumnIndex> columns = ExportColumns(T);
  if (useColumns) {
    if (T.OnBeforeHeaderExport) T.OnBeforeHeaderExport(&T, etHTML);
    buffer.Add("<tr class=\"header\" style=\"");
    buffer.Add(cellPadding);
    buffer.Add("\">");
    buffer.AddNewLine();
    for (TColumnIndex index : columns) {
      TLazyTreeColumn* column = T.Header().Columns()[index];
      if (T.OnBeforeColumnExport) T.OnBeforeColumnExport(&T, etHTML, column);
      buffer.Add(Fmt("<th height=\"%lldpx\"", T.Header().Height()));
      TAlignment alignment = column->CaptionAlignment();
      if (column->UseRightToLeftReading()) {
        alignment = MirroredAlignment(alignment);
        buffer.Add(" dir=\"rtl\"");
      }
      buffer.Add(HtmlAlign(alignment));
      // The main column header spans maxLevel + 1 cells: one per indent cell plus the text cell.
      // For example, maxLevel 2 gives colspan 3.
      if (index == mainColumn && maxLevel > 0) buffer.Add(Fmt(" colspan=\"%lld\"", maxLevel + 1));
      buffer.Add(" bgcolor=" + WriteColorAsHex(clBtnFace));
      buffer.Add(Fmt(" width=\"%lldpx\">", column->Width()));
      // Texts are text, also where they hold "<" or "&".
      if (!column->Text().empty()) buffer.Add(EscapeMarkup(column->Text()));
      buffer.Add("</th>");
      if (T.OnAfterColumnExport) T.OnAfterColumnExport(&T, etHTML, column);
    }
    buffer.Add("</tr>");
    buffer.AddNewLine();
    if (T.OnAfterHeaderExport) T.OnAfterHeaderExport(&T, etHTML);
  }

  const bool staticText = T.StringTreeOptions().StringOptions().Contains(toShowStaticText);
  for (PLazyNode node = walk.First(); node && !T.OperationCanceled(); node = walk.Next(node)) {
    if (!IsExportedNode(T, node)) continue;
    // In HTML, a before-node handler returning false skips the node, so neither a row nor its
    // after-node event is written.
    if (T.OnBeforeNodeExport && !T.OnBeforeNodeExport(&T, etHTML, node)) continue;
    const int level = int(T.GetNodeLevel(node));
    const std::string height = std::to_string(node->NodeHeight);
    buffer.Add(" <tr class=\"default\">");
    buffer.AddNewLine();
    for (TColumnIndex index : columns) {
      TLazyTreeColumn* column = useColumns ? T.Header().Columns()[index] : nullptr;
      TVSTGetCellTextEventArgs args{node, index, {}, {}, etHTML};
      T.DoGetText(args);
      canvas.Font.Assign(T.Font());
      // The canvas font is reset to the tree font and the flag is cleared before DoPaintText. This
      // way FFontChanged reflects only this cell's handler, and an inline style is written only
      // for cells whose font was changed.
      T.FFontChanged = false;
      T.DoPaintText(node, canvas, index, ttNormal);
      const bool parentColor = !column || column->Options().Contains(coParentColor);
      // A node at level L gets L indent cells before its text cell. With column-parent colour,
      // only the first indent cell carries the height and border class. Otherwise, each cell is
      // filled with the column colour at the tree's indent width.
      if (index == mainColumn && level > 0) {
        for (int i = 0; i < level; ++i) {
          if (parentColor) {
            buffer.Add(i == 0 ? " <td height=\"" + height + "px\" class=\"normalborder\">&nbsp;</td>"
                              : std::string(" <td>&nbsp;</td>"));
          } else {
            buffer.Add("<td class=\"noborder\" width=\"" + indentWidth + "\" height=\"" + height + "px\"" +
                       " bgcolor=" + WriteColorAsHex(column->Color()) + ">&nbsp;</td>");
          }
        }
      }
      if (T.FFontChanged) {
        buffer.Add(" <td class=\"normalborder\" ");
        WriteStyle(buffer, "", canvas.Font);
        buffer.Add(" height=\"" + height);
      } else {
        buffer.Add(" <td class=\"normalborder\"  height=\"" + height);
      }
      buffer.Add("px\"");
      TAlignment alignment = column ? column->Alignment() : T.Alignment();
      if (column && column->UseRightToLeftReading()) {
        alignment = MirroredAlignment(alignment);
        buffer.Add(" dir=\"rtl\"");
      }
      buffer.Add(HtmlAlign(alignment));
      // The text cell spans the remaining width, so every row matches the header. For example,
      // with maxLevel 2, a level 1 node has 1 indent cell plus colspan 2, which equals 3. A node
      // at maxLevel has no colspan and fills that width with its own indent cells.
      if (index == mainColumn && maxLevel > 0 && level < maxLevel)
        buffer.Add(Fmt(" colspan=\"%lld\"", maxLevel - level + 1));
      if (column && !column->Options().Contains(coParentColor))
        buffer.Add(" bgcolor=" + WriteColorAsHex(column->Color()));
      buffer.Add(">");
      buffer.Add(EscapeMarkup(args.CellText));
      if (!args.StaticText.empty() && staticText) buffer.Add(" " + EscapeMarkup(args.StaticText));
      buffer.Add("</td>");
    }
    if (T.OnAfterNodeExport) T.OnAfterNodeExport(&T, etHTML, node);
    buffer.Add(" </tr>");
    buffer.AddNewLine();
  }
  buffer.Add("</table>");
  T.RestoreFontChangeEvent(canvas);
  return buffer.AsUtf8();
}

// ---------------------------------------------------------------- RTF

std::string TLazyTreeExport::ExportTreeAsRTF(TCustomLazyStringTree& T, TVSTTextSourceType Source) {
  const auto operation = ExportOperation(T);
  TCanvas& canvas = T.Canvas();
  T.RedirectFontChangeEvent(canvas);
  TRtfState rtf;
  TBufferedRawByteString& body = rtf.Buffer;
  const bool useColumns = T.Header().UseColumns();
  const std::vector<TColumnIndex> columns = ExportColumns(T);

  // Starts one table row definition. Each \cellx below gives a cell's right edge in twips, so the
  // column widths are summed as they go.
  body.Add("\\uc1\\trowd\\trgaph70");
  if (useColumns) {
    long long sum = 0;
    for (TColumnIndex index : columns) {
      sum += T.Header().Columns()[index]->Width();
      // Pixels are converted to twips at 1440 per inch. If kPixelsPerInch were 96, widths of 100
      // and 50 would give \cellx1500\cellx2250.
      body.Add(Fmt("\\cellx%lld", RoundEven(double(sum) * 1440.0 / kPixelsPerInch)));
    }
  } else {
    body.Add(Fmt("\\cellx%lld", RoundEven(double(T.ClientWidth()) * 1440.0 / kPixelsPerInch)));
  }

  // Header cells always carry an alignment command, with left as \ql. Body cells omit the command
  // for left alignment.
  auto rtfAlign = [](TAlignment a, bool left) -> std::string {
    if (a == taRightJustify) return "\\qr";
    if (a == taCenter) return "\\qc";
    return left ? "\\ql" : "";
  };
  if (useColumns) {
    if (T.OnBeforeHeaderExport) T.OnBeforeHeaderExport(&T, etRTF);
    body.Add("\\pard\\intbl");
    for (TColumnIndex index : columns) {
      TLazyTreeColumn* column = T.Header().Columns()[index];
      if (T.OnBeforeColumnExport) T.OnBeforeColumnExport(&T, etRTF, column);
      TAlignment alignment = column->CaptionAlignment();
      if (column->UseRightToLeftReading()) alignment = MirroredAlignment(alignment);
      body.Add(rtfAlign(alignment, true));
      rtf.WriteRtfText(column->Text(), T.Header().Font());
      body.Add("\\cell");
      if (T.OnAfterColumnExport) T.OnAfterColumnExport(&T, etRTF, column);
    }
    body.Add("\\row");
    if (T.OnAfterHeaderExport) T.OnAfterHeaderExport(&T, etRTF);
  }

  const bool staticText = T.StringTreeOptions().StringOptions().Contains(toShowStaticText);
  const TColumnIndex mainColumn = T.MainColumn();
  const TSourceWalk walk = GetSourceStart(T, Source);
  int lastLevel = -1;
  std::string tabs;
  for (PLazyNode node = walk.First(); node && !T.OperationCanceled(); node = walk.Next(node)) {
    if (!IsExportedNode(T, node)) continue;
    if (T.OnBeforeNodeExport && !T.OnBeforeNodeExport(&T, etRTF, node)) continue;
    for (TColumnIndex index : columns) {
      TLazyTreeColumn* column = useColumns ? T.Header().Columns()[index] : nullptr;
      TVSTGetCellTextEventArgs args{node, index, {}, {}, etRTF};
      T.DoGetText(args);
      body.Add("\\pard\\intbl");
      TAlignment alignment = column ? column->Alignment() : T.Alignment();
      if (column && column->UseRightToLeftReading()) alignment = MirroredAlignment(alignment);
      body.Add(rtfAlign(alignment, false));
      canvas.Font.Assign(T.Font());
      T.DoPaintText(node, canvas, index, ttNormal);
      if (index == mainColumn) {
        const int level = int(T.GetNodeLevel(node));
        // The \tab run is rebuilt only when the level changes from the previous main-column cell,
        // since consecutive nodes often share a level. Top-level nodes get no tabs.
        if (level != lastLevel) {
          lastLevel = level;
          tabs = Repeat("\\tab", level);
        }
        if (level >= 1) body.Add(tabs + " ");
      }
      rtf.WriteRtfText(args.CellText, canvas.Font);
      if (!args.StaticText.empty() && staticText) {
        // A second paint call with ttStatic lets a handler give the static text its own font,
        // which WriteRtfText then switches to.
        T.DoPaintText(node, canvas, index, ttStatic);
        rtf.WriteRtfText(" " + args.StaticText, canvas.Font);
      }
      body.Add("\\cell");
    }
    body.Add("\\row");
    body.AddNewLine();
    if (T.OnAfterNodeExport) T.OnAfterNodeExport(&T, etRTF, node);
  }
  body.Add("\\pard\\par");

  // The header is built after the body because the font and colour tables are only complete once
  // every text has been written. The final brace closes the group opened by \rtf1.
  TBufferedRawByteString head;
  head.Add("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl");
  // Font names are converted to code page 1252 to match the \ansicpg1252 declared just above.
  for (size_t i = 0; i < rtf.Fonts.size(); ++i)
    head.Add(Fmt("{\\f%lld ", (long long)i) + plat::Utf8ToCp1252(rtf.Fonts[i]) + ";}");
  head.Add("}");
  head.Add("{\\colortbl;");
  for (TColor c : rtf.Colors)
    head.Add(Fmt("\\red%lld", GetRValue(c)) + Fmt("\\green%lld", GetGValue(c)) +
             Fmt("\\blue%lld;", GetBValue(c)));
  head.Add("}");
  head.Add(plat::LocaleIsMetric() ? "\\paperw16840\\paperh11907" : "\\paperw15840\\paperh12240");
  head.Add("\\margl720\\margr720\\margt720\\margb720");
  T.RestoreFontChangeEvent(canvas);
  return head.AsString() + body.AsString() + "}";
}

// ---------------------------------------------------------------- text

std::string TLazyTreeExport::ExportTreeAsText(TCustomLazyStringTree& T, TVSTTextSourceType Source,
                                              const std::string& Separator) {
  const auto operation = ExportOperation(T);
  TBufferedString buffer;
  const TSourceWalk walk = GetSourceStart(T, Source);
  int maxLevel = 0;
  // This counting pass, like the rows below, includes every node of the walk and does not test
  // IsExportedNode.
  for (PLazyNode n = walk.First(); n && !T.OperationCanceled(); n = walk.Next(n))
    maxLevel = std::max(maxLevel, int(T.GetNodeLevel(n)));
  const bool staticText = T.StringTreeOptions().StringOptions().Contains(toShowStaticText);
  if (T.Header().UseColumns()) {
    const std::vector<TColumnIndex> columns = ExportColumns(T);
    const TColumnIndex mainColumn = T.MainColumn();
    for (size_t i = 0; i < columns.size(); ++i) {
      buffer.Add(T.Header().Columns()[columns[i]]->Text());
      if (i + 1 < columns.size()) {
        // The main column's header is followed by maxLevel extra separators, which reserve one
        // field per indent level.
        if (columns[i] == mainColumn) buffer.Add(Repeat(Separator, maxLevel));
        buffer.Add(Separator);
      }
    }
    buffer.AddNewLine();
    for (PLazyNode node = walk.First(); node && !T.OperationCanceled(); node = walk.Next(node)) {
      const int level = int(T.GetNodeLevel(node));
      for (size_t i = 0; i < columns.size(); ++i) {
        TVSTGetCellTextEventArgs args{node, columns[i], {}, {}, etText};
        T.DoGetText(args);
        // Each row has level separators before the main text and maxLevel - level after it, so
        // later columns line up. With maxLevel 2 and ",", the header is "Name,,,Size", a level 1
        // row starts ",x,,", and a level 0 row starts "x,,,". All of these have four fields.
        if (columns[i] == mainColumn) buffer.Add(Repeat(Separator, level));
        std::string text = args.CellText;
        if (!args.StaticText.empty() && staticText) text += " " + args.StaticText;
        buffer.Add(AddQuotedIfNeeded(text, Separator));
        if (columns[i] == mainColumn) buffer.Add(Repeat(Separator, maxLevel - level));
        if (i + 1 < columns.size()) buffer.Add(Separator);
      }
      buffer.AddNewLine();
    }
  } else {
    // Without columns, the text is written unquoted, static text is left out, and indentation is
    // one separator per level.
    for (PLazyNode node = walk.First(); node && !T.OperationCanceled(); node = walk.Next(node)) {
      TVSTGetCellTextEventArgs args{node, NoColumn, {}, {}, etText};
      T.DoGetText(args);
      buffer.Add(Repeat(Separator, int(T.GetNodeLevel(node))));
      buffer.Add(args.CellText);
      buffer.AddNewLine();
    }
  }
  return buffer.AsUtf8();
}

// ---------------------------------------------------------------- clipboard blocks

std::string TLazyTreeExport::ExportTreeToGlobalMemory(TCustomLazyStringTree& T, uint16_t Format,
                                                      TVSTTextSourceType Source) {
  // Each block ends with a terminator: one zero byte for the 8-bit encodings and for RTF and HTML,
  // and two zero bytes after UTF-16. A format that matches no case gives an empty string.
  if (Format == CF_TEXT) return plat::Utf8ToCp1252(ExportTreeAsText(T, Source, "\t")) + '\0';
  if (Format == CF_UNICODETEXT)
    return plat::Utf8ToUtf16LE(ExportTreeAsText(T, Source, "\t")) + std::string(2, '\0');
  // The test Format != 0 keeps a registered format id that is still 0 from matching a Format of 0.
  if (Format != 0 && Format == CsvClipboardFormat)
    return plat::Utf8ToCp1252(ExportTreeAsText(T, Source, ListSeparator())) + '\0';
  if (Format != 0 && (Format == RtfClipboardFormat || Format == RtfNoObjectsClipboardFormat))
    return ExportTreeAsRTF(T, Source) + '\0';
  if (Format != 0 && Format == HtmlClipboardFormat)
    return AddClipboardHtmlHeader(ExportTreeAsHTML(T, Source, {})) + '\0';
  return {};
}

// ---------------------------------------------------------------- custom

void TLazyTreeExport::ExportTreeCustom(TCustomLazyStringTree& T, TVSTTextSourceType Source) {
  const auto operation = ExportOperation(T);
  if (T.OnBeforeTreeExport) T.OnBeforeTreeExport(&T, etCustom);
  // Header events are only raised when columns are used and the header is also visible.
  if (T.Header().UseColumns() && T.Header().Options().Contains(hoVisible)) {
    if (T.OnBeforeHeaderExport) T.OnBeforeHeaderExport(&T, etCustom);
    for (TLazyTreeColumn* column : T.Header().Columns().GetVisibleColumns()) {
      if (T.OnBeforeColumnExport) T.OnBeforeColumnExport(&T, etCustom, column);
      if (T.OnColumnExport) T.OnColumnExport(&T, etCustom, column);
      if (T.OnAfterColumnExport) T.OnAfterColumnExport(&T, etCustom, column);
    }
    if (T.OnAfterHeaderExport) T.OnAfterHeaderExport(&T, etCustom);
  }
  const TSourceWalk walk = GetSourceStart(T, Source);
  for (PLazyNode node = walk.First(); node && !T.OperationCanceled(); node = walk.Next(node)) {
    if (!IsExportedNode(T, node)) continue;
    // Unlike HTML and RTF, the before-node handler's result is ignored here, so a node gets all
    // three events whenever it passes IsExportedNode.
    if (T.OnBeforeNodeExport) T.OnBeforeNodeExport(&T, etCustom, node);
    if (T.OnNodeExport) T.OnNodeExport(&T, etCustom, node);
    if (T.OnAfterNodeExport) T.OnAfterNodeExport(&T, etCustom, node);
  }
  if (T.OnAfterTreeExport) T.OnAfterTreeExport(&T, etCustom);
}

// ---------------------------------------------------------------- CSV file

std::string TLazyTreeExport::FillCSVLines(TCustomLazyStringTree& T, bool IncludeHeading) {
  std::string out;
  // All columns are written by index, in their stored order, whether visible or not.
  const int count = T.Header().Columns().Count();
  if (IncludeHeading) {
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + Quoted(T.Header().Columns()[i]->Text());
    out += "\r\n";
  }
  // Only the top-level nodes, taken as the root's children and their siblings, are written. Deeper
  // nodes are left out.
  for (PLazyNode node = T.GetFirstChild(nullptr); node; node = T.GetNextSibling(node)) {
    for (int i = 0; i < count; ++i) {
      std::string text = T.GetText(node, i);
      // An empty cell is written as a single space inside quotes.
      if (text.empty()) text = " ";
      out += (i ? "," : "") + Quoted(text);
    }
    out += "\r\n";
  }
  return out;
}

// ---------------------------------------------------------------- the string tree's face

std::string TCustomLazyStringTree::ContentToHTML(TVSTTextSourceType Source, const std::string& Caption) {
  return TLazyTreeExport::ExportTreeAsHTML(*this, Source, Caption);
}

std::string TCustomLazyStringTree::ContentToRTF(TVSTTextSourceType Source) {
  return TLazyTreeExport::ExportTreeAsRTF(*this, Source);
}

std::string TCustomLazyStringTree::ContentToText(TVSTTextSourceType Source, const std::string& Separator) {
  return TLazyTreeExport::ExportTreeAsText(*this, Source, Separator);
}

// The single separator character is turned into a one-character string for the text exporter.
std::string TCustomLazyStringTree::ContentToUnicode(TVSTTextSourceType Source, char Separator) {
  return TLazyTreeExport::ExportTreeAsText(*this, Source, std::string(1, Separator));
}

// The result is the raw byte block for Format, including its terminator, or empty for a format
// that is not handled.
std::string TCustomLazyStringTree::ContentToClipboard(uint16_t Format, TVSTTextSourceType Source) {
  return TLazyTreeExport::ExportTreeToGlobalMemory(*this, Format, Source);
}

void TCustomLazyStringTree::ContentToCustom(TVSTTextSourceType Source) {
  TLazyTreeExport::ExportTreeCustom(*this, Source);
}

bool TCustomLazyStringTree::SaveToCSVFile(const std::string& FileNameWithPath, bool IncludeHeading,
                                          std::string& Error) {
  // An empty path fails before any export is done, with Error cleared.
  if (FileNameWithPath.empty()) {
    Error.clear();
    return false;
  }
  // The success flag and Error come from WriteFileAtomic. The CSV text is built in full before
  // anything is written.
  return plat::WriteFileAtomic(FileNameWithPath, TLazyTreeExport::FillCSVLines(*this, IncludeHeading), Error);
}
