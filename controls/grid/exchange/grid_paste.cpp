// Paste at a cell (the cell stream, the cells' own texts, rich text or text,
// in that order of preference) and the smart fill of a larger selection.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/number_text.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/sound.h"

using namespace grid_exchange;

namespace {

bool ParseInt(std::string_view s, long long& v) {
  size_t i = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
  if (i == s.size() || s.size() - i > 18) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  v = std::stoll(std::string(s));
  return true;
}

bool ParseNumber(std::string s, double& v) {
  std::replace(s.begin(), s.end(), GridDecimalSeparator(), '.');
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(v);
}

bool ParseDateOrTime(const std::string& s, double& v) {
  if (ParseDateTimeText(s, v)) return true;
  try {
    v = StrToTime(s);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

namespace grid_exchange {

// One line of a pasted text, its fields unquoted.
struct TPastedLine {
  std::vector<std::string> Fields;
  bool Blank = false;  // not a character in the line
};

// What a pasted text makes, read without a field copied: the lines it writes
// and the fields of the widest of them, and the first value past the editors'
// bound (its line and field, and its characters; 0 when there is none).
struct TPastedShape {
  size_t Written = 0;
  int Width = 0;
  size_t BoundLine = 0, BoundField = 0, BoundLength = 0;
};

}  // namespace grid_exchange

namespace {

// How a pasted text is read.
struct TTextForm {
  // The grid's own format: a zero character is part of a cell's text.
  bool Own = false;
  // Vertical tabs in a quoted field are line breaks, as the grid writes them
  // with ExcelClipboardFormat; elsewhere a vertical tab is a character.
  bool VerticalTabBreaks = false;
};

// The end of the quoted field whose opening quote stands at `open`: the quote
// that is not doubled and stands before a TAB, a line end or the end of the
// text. npos when there is none: the quote is then part of a plain field.
size_t QuotedFieldEnd(std::string_view text, size_t open) {
  for (size_t i = open + 1; i < text.size(); ++i) {
    const void* quote = std::memchr(text.data() + i, '"', text.size() - i);
    if (!quote) return std::string_view::npos;
    i = size_t(static_cast<const char*>(quote) - text.data());
    if (i + 1 < text.size() && text[i + 1] == '"') {
      ++i;
      continue;
    }
    if (i + 1 == text.size() || text[i + 1] == '\t' || text[i + 1] == '\r' || text[i + 1] == '\n') return i;
    return std::string_view::npos;
  }
  return std::string_view::npos;
}

// The next TAB, CR or LF from a place of a text on. A field of a block is
// short: its bytes are looked at in turn; past a few, the nearest of three
// memchr answers, each kept until the place passes it, so a long text is
// searched once (find_first_of would test every byte against the set).
class TBreakFinder {
 public:
  explicit TBreakFinder(std::string_view text) : t_(text) {}
  size_t From(size_t i) {
    for (const size_t e = std::min(t_.size(), i + 16); i < e; ++i)
      if (t_[i] == '\t' || t_[i] == '\r' || t_[i] == '\n') return i;
    size_t nearest = t_.size();
    for (int k = 0; k < 3; ++k) {
      if (next_[k] < i) {
        const void* p = std::memchr(t_.data() + i, "\t\r\n"[k], t_.size() - i);
        next_[k] = p ? size_t(static_cast<const char*>(p) - t_.data()) : t_.size();
      }
      nearest = std::min(nearest, next_[k]);
    }
    return nearest;
  }

 private:
  std::string_view t_;
  size_t next_[3] = {0, 0, 0};
};

// The part of a pasted text that is read: plain text ends at its first zero
// character.
std::string_view PastedBody(std::string_view text, TTextForm form) {
  return form.Own ? text : text.substr(0, text.find('\0'));
}

// A pasted text read as spreadsheets write it (and as the copy writes it):
// fields end at a TAB, lines at CR LF, CR or LF (the line end of text from
// other programs here); a field that starts with a quote and has its closing
// one holds TABs and line ends as they are, its doubled quotes single. The
// CSV reader is not used: it drops leading blanks and what follows a closing
// quote, which a paste must keep. Field(text, quoted) gets each field as it
// stands in the text (a quoted one within its quotes, its quotes still
// doubled), LineEnd(blank) the end of each line, the last one too. Linear in
// the text, and nothing is copied.
template <class Field, class LineEnd>
void ScanPastedText(std::string_view text, Field&& field, LineEnd&& lineEnd) {
  TBreakFinder breaks(text);
  size_t i = 0, lineStart = 0;
  for (;;) {
    const size_t close = i < text.size() && text[i] == '"' ? QuotedFieldEnd(text, i) : std::string_view::npos;
    if (close != std::string_view::npos) {
      field(text.substr(i + 1, close - i - 1), true);
      i = close + 1;
    } else {
      const size_t stop = breaks.From(i);
      field(text.substr(i, stop - i), false);
      i = stop;
    }
    if (i < text.size() && text[i] == '\t') {
      ++i;
      continue;
    }
    lineEnd(i == lineStart);
    if (i == text.size()) return;
    i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    lineStart = i;
  }
}

std::vector<TPastedLine> ReadPastedText(std::string_view text, TTextForm form) {
  std::vector<TPastedLine> lines;
  TPastedLine line;
  ScanPastedText(
      PastedBody(text, form),
      [&](std::string_view field, bool quoted) {
        if (!quoted) {
          line.Fields.emplace_back(field);
        } else {
          std::string f = UndoubleChar('"', field);
          line.Fields.push_back(form.VerticalTabBreaks ? LTToCRLF(f) : std::move(f));
        }
      },
      [&](bool blank) {
        line.Blank = blank;
        lines.push_back(std::move(line));
        line = TPastedLine{};
      });
  return lines;
}

// The characters (as the cell editor counts them) of a value past the
// editors' bound, 0 for one within it; a field as it stands in the text.
size_t OverBound(std::string_view field, bool quoted, TTextForm form) {
  constexpr size_t bound = size_t(TExStringGrid::kEditorPasteBound);
  if (!quoted) return Utf16LengthPast(field, bound);
  if (field.size() <= bound) return 0;
  size_t length = Utf16Length(field) - size_t(std::count(field.begin(), field.end(), '"')) / 2;
  if (form.VerticalTabBreaks) length += size_t(std::count(field.begin(), field.end(), '\x0b'));
  return length > bound ? length : 0;
}

TPastedShape ShapeOfPastedText(std::string_view text, TTextForm form) {
  TPastedShape shape;
  size_t lines = 0, fields = 0;
  int width = 0;  // of the lines before the last
  ScanPastedText(
      PastedBody(text, form),
      [&](std::string_view field, bool quoted) {
        if (!shape.BoundLength)
          if (const size_t length = OverBound(field, quoted, form))
            shape.BoundLine = lines, shape.BoundField = fields, shape.BoundLength = length;
        ++fields;
      },
      [&](bool blank) {
        ++lines;
        // What follows the text's final line end writes no line.
        shape.Written = lines - (blank ? 1 : 0);
        shape.Width = blank ? width : std::max(width, int(fields));
        width = std::max(width, int(fields));
        fields = 0;
      });
  return shape;
}

// The lines a paste writes, each field a cell: what follows the text's final
// line end (or an empty text) is none. A line that ends is one even when it
// holds nothing: one empty cell.
size_t WrittenLines(const std::vector<TPastedLine>& lines) {
  return lines.size() - (lines.back().Blank ? 1 : 0);
}

int BlockWidth(const std::vector<TPastedLine>& lines, size_t written) {
  size_t width = 0;
  for (size_t li = 0; li < written; ++li) width = std::max(width, lines[li].Fields.size());
  return int(width);
}

}  // namespace

void TGridClipboard::PasteCellValue(int ACol, int ARow, const std::string& Value) {
  const int rc = G.RealColIndex(ACol);
  const bool box = G.HasCheckBox(rc, ARow);
  // A value that is neither of the box's texts says nothing of its state; one
  // past the column's limit is none that typing could give the cell.
  if (box ? !TakesCheckText(rc, ARow, Value) : OverLimit(ACol, Value) > 0) return;
  if (G.UndoRedo()) G.UndoRedo()->RegisterChange(ACol, ARow, G.GridCells(rc, ARow), Value);
  if (box) {
    std::string t;
    G.GetCheckTrue(rc, ARow, t);
    G.ApplyCheckBoxState(rc, ARow, Value == t);
  } else {
    G.SetGridCell(rc, ARow, Value);
  }
  G.RepaintCell(ACol, ARow);
}

void TGridClipboard::MarkRowsModified(TPoint, const TGridRect& Range, TClipOperation) {
  if (!G.ShowModified().Enabled()) return;
  for (int r = Range.Top; r <= Range.Bottom; ++r)
    if (r >= 0 && r < G.RowCount()) G.SetRowModified(r, true);
}

bool TGridClipboard::MayPasteInto(int RealCol, int Row) {
  return G.Navigation().AllowClipboardAlways() || G.IsEditable(RealCol, Row);
}

int TGridClipboard::PasteTextAtCell(int ACol, int ARow, const std::string& Text, int& Cols, int& Rows) {
  Cols = 0;
  Rows = 0;
  if (ACol < 0 || ARow < 0) return 0;
  if (!G.Options().Contains(goEditing) && !G.Navigation().AllowClipboardAlways() &&
      !G.MouseActions().RangeSelectAndEdit())
    return 0;
  TNavigation& nav = G.Navigation();
  int count = 0, c = ACol, r = ARow, maxC = ACol, maxR = ARow;
  // The Before event (wide or plain), the write, the After event. Packed wide
  // text is only such in the grid's own format: plain text is plain.
  auto pasteField = [&](std::string field, bool plainAfter) {
    bool allow = true;
    const bool wide = FOwnText && IsPackedWideText(field);
    if (wide) {
      std::u16string w = DecodeWideText(field);
      if (OnClipboardBeforePasteWideCell) OnClipboardBeforePasteWideCell(&G, c, r, w, allow);
      field = EncodeWideText(w);
    } else if (OnClipboardBeforePasteCell) {
      OnClipboardBeforePasteCell(&G, c, r, field, allow);
    }
    if (!allow) return;
    PasteCellValue(c, r, field);
    maxC = std::max(maxC, c);
    maxR = std::max(maxR, r);
    if (wide && !plainAfter) {
      if (OnClipboardAfterPasteWideCell) OnClipboardAfterPasteWideCell(&G, c, r, DecodeWideText(field));
    } else if (OnClipboardAfterPasteCell) {
      OnClipboardAfterPasteCell(&G, c, r, field);
    }
  };
  const TTextForm form{FOwnText, !FOwnText && G.ExcelClipboardFormat};
  // Before a field is copied: a text of 100 MiB is refused in a moment.
  const TPastedShape shape = ShapeOfPastedText(Text, form);
  if (AllOrNothing && !ShapeFits(ACol, ARow, shape)) return 0;
  // A value past the editors' bound is none the tables hold: it would take
  // the window seconds at every paint and save.
  if (shape.BoundLength) {
    ReportOverBound(ACol + int(shape.BoundField), ARow + int(shape.BoundLine), shape.BoundLength);
    return 0;
  }
  const std::vector<TPastedLine> lines = ReadPastedText(Text, form);
  if (AllOrNothing && !CellsFit(ACol, ARow, lines)) return 0;
  const size_t written = WrittenLines(lines);
  // The text's final line end counts as one more.
  if (written < lines.size()) ++count;
  {
    TGridUndoSequence undo(G.UndoRedo());
    for (size_t li = 0; li < written; ++li) {
      const std::vector<std::string>& fields = lines[li].Fields;
      ++Rows;
      Cols = std::max(Cols, int(fields.size()));
      G.ImportNotification(FWholePaste ? isImportNewRow : isImportSelRow, r);
      if (nav.ClipboardPasteAction() == paInsert) G.InsertRows(r, 1);
      for (size_t fi = 0; fi < fields.size(); ++fi) {
        ++count;
        if (G.ColCount() >= c && G.RowCount() >= r && MayPasteInto(G.RealColIndex(c), r))
          pasteField(fields[fi], fi + 1 == fields.size());
        ++c;
        if (nav.AllowClipboardColGrow() && G.ColCount() < c) G.SetColCount(c);
      }
      c = ACol;
      if (li + 1 < written) {
        ++r;
        const bool fixedFooter = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow;
        if (nav.AllowClipboardRowGrow() && r == G.RowCount() - (fixedFooter ? 1 : 0))
          G.SetRowCount(G.RowCount() + 1);
      }
    }
  }
  MarkRowsModified(ClipTopLeft, {ACol, ARow, maxC, maxR}, ClipLastOp);
  G.DoCellsChanged({G.RealColIndex(ACol), ARow, G.RealColIndex(maxC), maxR});
  return count;
}

bool TGridClipboard::TakesCheckText(int RealCol, int Row, const std::string& Value) {
  if (Value.empty()) return true;
  std::string t, f;
  G.GetCheckTrue(RealCol, Row, t);
  G.GetCheckFalse(RealCol, Row, f);
  return Value == t || Value == f;
}

int TGridClipboard::OverLimit(int ACol, const std::string& Value) {
  const int limit = G.ColEditLimit(ACol);
  if (limit <= 0) return 0;
  return int(std::min<size_t>(Utf16LengthPast(Value, size_t(limit)), size_t(INT_MAX)));
}

void TGridClipboard::ReportOverBound(int ACol, int ARow, size_t Length) {
  const int count = int(std::min<size_t>(Length, size_t(INT_MAX)));
  const int rc = ACol < G.ColCount() ? G.RealColIndex(ACol) : ACol;
  if (OnClipboardMisfit) OnClipboardMisfit(&G, {pmOverBound, count, TExStringGrid::kEditorPasteBound, rc, ARow, {}});
  else plat::MessageBeep();
}

bool TGridClipboard::ShapeFits(int ACol, int ARow, const TPastedShape& shape) {
  TNavigation& nav = G.Navigation();
  const int colRoom = G.ColCount() - G.FixedRightCols() - ACol,
            rowRoom = G.RowCount() - G.FixedFooters() - ARow;
  TPasteMisfitInfo m;
  if (!nav.AllowClipboardColGrow() && shape.Width > colRoom) {
    m.Kind = pmTooWide, m.Count = shape.Width, m.Room = colRoom;
  } else if (!nav.AllowClipboardRowGrow() && nav.ClipboardPasteAction() != paInsert &&
             shape.Written > size_t(std::max(rowRoom, 0))) {
    m.Kind = pmTooLong, m.Count = int(std::min<size_t>(shape.Written, size_t(INT_MAX))), m.Room = rowRoom;
  } else {
    return true;
  }
  if (OnClipboardMisfit) OnClipboardMisfit(&G, m);
  return false;
}

bool TGridClipboard::CellsFit(int ACol, int ARow, const std::vector<TPastedLine>& lines) {
  const size_t written = WrittenLines(lines);
  for (size_t li = 0; li < written; ++li)
    for (int fi = 0; fi < int(lines[li].Fields.size()); ++fi) {
      const int c = ACol + fi, r = ARow + int(li);
      if (c >= G.ColCount() || r >= G.RowCount()) continue;  // a cell the grid grows for
      const int rc = G.RealColIndex(c);
      const std::string& v = lines[li].Fields[size_t(fi)];
      if (!MayPasteInto(rc, r)) continue;
      TPasteMisfitInfo m;
      if (G.HasCheckBox(rc, r)) {
        if (TakesCheckText(rc, r, v)) continue;
        m = {pmNoCheckText, 0, 0, rc, r, v};
      } else if (const int length = OverLimit(c, v)) {
        m = {pmOverLimit, length, G.ColEditLimit(c), rc, r, {}};
      } else {
        continue;
      }
      if (OnClipboardMisfit) OnClipboardMisfit(&G, m);
      return false;
    }
  return true;
}

void TGridClipboard::GetTextDimensions(const std::string& Text, int& Cols, int& Rows) {
  const std::vector<TPastedLine> lines = ReadPastedText(Text, {});
  Cols = BlockWidth(lines, lines.size());
  Rows = std::max(int(WrittenLines(lines)) - 1, 0);
}

int TGridClipboard::PasteAtCell(int ACol, int ARow, int& Cols, int& Rows) {
  TNavigation& nav = G.Navigation();
  Cols = 0;
  Rows = 0;
  if (FormattedClipboardAllowed() && plat::ClipboardHasFormat(plat::kMimeGridCells)) {
    DoBeforePaste();
    TGridStream stream{plat::ClipboardFormat(plat::kMimeGridCells), 0};
    int cols = 0, rows = 0;
    int32_t id = 0;
    std::string error;
    if (!X.ReadBinStreamHead(stream, cols, rows, id, error)) {
      DoAfterPaste();
      return 0;
    }
    if (nav.AllowClipboardRowGrow() || nav.AllowClipboardColGrow() || nav.ClipboardPasteAction() == paInsert) {
      if (nav.AllowClipboardColGrow() && G.ColCount() <= ACol + cols) G.SetColCount(ACol + cols);
      if (nav.AllowClipboardRowGrow() && G.RowCount() <= ARow + rows) G.SetRowCount(ARow + rows);
      if (nav.ClipboardPasteAction() == paInsert) G.InsertRows(ARow, rows, true);
    }
    Cols = cols;
    Rows = rows;
    X.LoadAtPointFromBinStream(TPoint{ACol, ARow}, stream, error);
    const TGridRect range{ACol, ARow, ACol + cols - 1, ARow + rows - 1};
    MarkRowsModified(id == X.BinStreamID() ? ClipTopLeft : TPoint{-1, -1}, range, ClipLastOp);
    DoAfterPaste();
    return cols * rows;
  }
  // A copy of this program's grids: the cells' texts exactly as they were.
  if (plat::ClipboardHasFormat(plat::kMimeGridText)) {
    FOwnText = true;
    plat::TScopeGuard plain([this] { FOwnText = false; });
    return PasteTextAtCell(ACol, ARow, plat::ClipboardFormat(plat::kMimeGridText), Cols, Rows);
  }
  if (nav.AllowRTFClipboard() && plat::ClipboardHasFormat(plat::kMimeRTF)) {
    const std::string rtf = plat::ClipboardFormat(plat::kMimeRTF);
    const std::string_view value = std::string_view(rtf).substr(0, rtf.find('\0'));
    if (const size_t length = OverBound(value, false, {})) {
      ReportOverBound(ACol, ARow, length);
      return 0;
    }
    if (G.IsEditable(G.RealColIndex(ACol), ARow)) PasteCellValue(ACol, ARow, std::string(value));
    Cols = 1;
    Rows = 1;
    return 0;
  }
  const std::string text = plat::ClipboardText();
  return text.empty() ? 0 : PasteTextAtCell(ACol, ARow, text, Cols, Rows);
}

void TGridClipboard::PasteFromClipboard() {
  G.ImportNotification(isImportStart, -1);
  FWholePaste = true;
  int cols = 0, rows = 0;
  PasteAtCell(G.SaveStartCol(), G.SaveStartRow(), cols, rows);
  G.ImportNotification(isImportDone, -1);
  G.CellsBulkChanged();
}

bool TGridClipboard::FillCell(int ACol, int ARow, std::string Value, bool Events, bool Mark) {
  bool allow = true;
  if (Events && OnClipboardBeforePasteCell) OnClipboardBeforePasteCell(&G, ACol, ARow, Value, allow);
  if (allow) PasteCellValue(ACol, ARow, Value);
  if (Mark) MarkRowsModified(ClipTopLeft, {ACol, ARow, ACol, ARow}, coCopy);
  if (Events && (allow || Mark) && OnClipboardAfterPasteCell) OnClipboardAfterPasteCell(&G, ACol, ARow, Value);
  return allow;
}

bool TGridClipboard::FillSeries(const TGridRect& S) {
  const bool column = S.Left == S.Right, row = S.Top == S.Bottom;
  const std::string c1 = G.GridCells(G.RealColIndex(S.Left), S.Top);
  const std::string c2 = row ? G.GridCells(G.RealColIndex(S.Left + 1), S.Top)
                             : G.GridCells(G.RealColIndex(S.Left), S.Top + 1);
  (void)column;
  const char ds = GridDateSeparator(), ts = GridTimeSeparator(), dec = GridDecimalSeparator();
  auto editable = [this](int c, int r) { return MayPasteInto(G.RealColIndex(c), r); };
  auto isTopLeft = [&S](int c, int r) { return c == S.Left && r == S.Top; };
  if ((IsDateText(c1) && IsDateText(c2)) || c1.find(ts) != std::string::npos || c2.find(ts) != std::string::npos) {
    double d1 = 0, d2 = 0;
    if (ParseDateOrTime(c1, d1) && ParseDateOrTime(c2, d2)) {
      int y1, m1, dd1, y2, m2, dd2;
      DecodeDate(d1, y1, m1, dd1);
      DecodeDate(d2, y2, m2, dd2);
      const bool asDate = c1.find(ds) != std::string::npos;
      double d = d1;
      try {
        for (int c = S.Left; c <= S.Right; ++c)
          for (int r = S.Top; r <= S.Bottom; ++r) {
            if (editable(c, r)) FillCell(c, r, asDate ? FormatShortDate(d) : FormatLongTime(d), !isTopLeft(c, r), true);
            d = IncDatePart(y2 - y1, m2 - m1, dd2 - dd1, d2 - d1, d);
          }
      } catch (const std::exception&) {
        // a day the month lacks ends the series
      }
    }
    return true;
  }
  long long k1 = 0, k2 = 0;
  const bool numbers = c1.find(dec) != std::string::npos || c2.find(dec) != std::string::npos;
  if (numbers || (ParseInt(c1, k1) && ParseInt(c2, k2))) {
    double f1 = 0, f2 = 0;
    if (numbers && !(ParseNumber(c1, f1) && ParseNumber(c2, f2))) return true;
    double f = numbers ? f1 : double(k1);
    long long k = k1;
    for (int c = S.Left; c <= S.Right; ++c)
      for (int r = S.Top; r <= S.Bottom; ++r) {
        if (editable(c, r))
          FillCell(c, r, numbers ? FormatFloat(G.FloatFormat(), f) : std::to_string(k), !isTopLeft(c, r),
                   true);
        f += f2 - f1;
        k += k2 - k1;
      }
    return true;
  }
  return false;
}

void TGridClipboard::PasteSelectionFromClipboard() {
  G.ImportNotification(isImportStart, -1);
  FWholePaste = false;
  ExtendSelectionToMergedCells();
  const TGridRect S = G.Selection();
  // cols x rows: the block the paste wrote from the selection's first cell.
  int cols = 0, rows = 0;
  PasteAtCell(G.Options().Contains(goRowSelect) ? G.FixedCols() : S.Left, S.Top, cols, rows);
  if (!G.Navigation().AllowSmartClipboard()) return;
  // The fill is for the part of a larger selection the block left: a
  // selection the block covers keeps what was pasted, as it was pasted.
  if (cols * rows == 0 || (S.Right - S.Left < cols && S.Bottom - S.Top < rows)) return;
  DoBeforePaste();
  if (cols == 1 && rows == 1) {
    const int trc = G.RealColIndex(S.Left);
    std::string v = G.GridCells(trc, S.Top);
    if (G.HasCheckBox(trc, S.Top)) {
      bool state = false;
      G.GetCheckBoxState(trc, S.Top, state);
      v = state ? G.CheckTrue : G.CheckFalse;
    }
    for (int c = S.Left; c <= S.Right; ++c)
      for (int r = S.Top; r <= S.Bottom; ++r)
        if (MayPasteInto(G.RealColIndex(c), r)) FillCell(c, r, v, !(c == S.Left && r == S.Top), true);
  } else if (S.Left == S.Right || S.Top == S.Bottom) {
    if (FillSeries(S)) {
      DoAfterPaste();
      G.DoCellsChanged(S);
      return;
    }
    // A block of texts repeated along the row or down the column, each cell
    // taking the one a block's length before it.
    if (S.Top == S.Bottom) {
      for (int c = S.Left + cols; c <= S.Right; ++c)
        if (MayPasteInto(G.RealColIndex(c), S.Top))
          FillCell(c, S.Top, G.GridCells(G.RealColIndex(c - cols), S.Top), true, false);
      MarkRowsModified({S.Left, S.Top}, {S.Left + cols, S.Top, S.Right, S.Bottom}, coCopy);
    } else {
      for (int r = S.Top + rows; r <= S.Bottom; ++r)
        if (MayPasteInto(G.RealColIndex(S.Left), r))
          FillCell(S.Left, r, G.GridCells(G.RealColIndex(S.Left), r - rows), true, false);
      MarkRowsModified({S.Left, S.Top}, {S.Left, S.Top + rows, S.Left, S.Bottom}, coCopy);
    }
  } else if (rows == 1 || cols == 1) {
    // One pasted row or column repeated over a larger two-dimensional selection.
    int c2 = 0, r2 = 0;
    if (rows == 1)
      for (int r = S.Top + 1; r <= S.Bottom; ++r) PasteAtCell(S.Left, r, c2, r2);
    else
      for (int c = S.Left + 1; c <= S.Right; ++c) PasteAtCell(c, S.Top, c2, r2);
    G.SetSelection(S);
  }
  DoAfterPaste();
  G.ImportNotification(isImportDone, -1);
  G.DoCellsChanged(S);
  G.CellsBulkChanged();
}

void TGridClipboard::SetSelectionAsText(const std::string& Value) {
  const TGridRect S = G.Selection();
  int r = S.Top, maxC = S.Left, maxR = S.Top;
  const std::vector<TPastedLine> lines = ReadPastedText(Value, {false, G.ExcelClipboardFormat});
  const size_t written = WrittenLines(lines);
  for (size_t li = 0; li < written; ++li) {
    int c = S.Left;
    for (const std::string& f : lines[li].Fields) {
      if (G.ColCount() >= c && G.RowCount() >= r) {
        G.SetGridCell(G.RealColIndex(c), r, f);
        maxC = std::max(maxC, c);
        maxR = std::max(maxR, r);
      }
      if (c >= G.ColCount()) G.SetColCount(c + 1);
      ++c;
    }
    if (li + 1 == written) break;
    ++r;
    const bool fixedFooter = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow;
    if (r >= G.RowCount() - (fixedFooter ? 1 : 0)) G.SetRowCount(G.RowCount() + 1);
  }
  G.Invalidate();
  G.DoCellsChanged({G.RealColIndex(S.Left), S.Top, G.RealColIndex(maxC), maxR});
}
