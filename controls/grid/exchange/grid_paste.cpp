// Paste at a cell (the cell stream, rich text or text, in that order of
// preference) and the smart fill of a larger selection.
#include <algorithm>
#include <cmath>

#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/number_text.h"
#include "platform/ui/clipboard.h"

using namespace grid_exchange;

namespace {

bool IsWide(std::string_view s) { return s.size() >= 2 && s[0] == '|' && s[1] == '\\'; }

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

// The lines of a pasted text: each ends at a CR (an LF after it belongs to
// the end); the text ends at its first zero character.
struct TPastedLine {
  std::string_view Text;
  bool EndsWithCR = false;
};

std::vector<TPastedLine> SplitPastedLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::vector<TPastedLine> lines;
  size_t pos = 0;
  for (;;) {
    const size_t cr = text.find('\r', pos);
    if (cr == std::string_view::npos) {
      lines.push_back({text.substr(pos), false});
      return lines;
    }
    lines.push_back({text.substr(pos, cr - pos), true});
    pos = cr + 1;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> f;
  size_t pos = 0, tab;
  while ((tab = line.find('\t', pos)) != std::string_view::npos) {
    f.push_back(line.substr(pos, tab - pos));
    pos = tab + 1;
  }
  f.push_back(line.substr(pos));
  return f;
}

}  // namespace

void TGridClipboard::PasteCellValue(int ACol, int ARow, const std::string& Value) {
  const int rc = G.RealColIndex(ACol);
  if (G.UndoRedo()) G.UndoRedo()->RegisterChange(ACol, ARow, G.GridCells(rc, ARow), Value);
  if (G.HasCheckBox(rc, ARow)) G.ApplyCheckBoxState(rc, ARow, Value == G.CheckTrue);
  else G.SetGridCell(rc, ARow, Value);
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
  if (ACol < 0 || ARow < 0) return 0;
  if (!G.Options().Contains(goEditing) && !G.Navigation().AllowClipboardAlways() &&
      !G.MouseActions().RangeSelectAndEdit())
    return 0;
  TNavigation& nav = G.Navigation();
  int count = 0, c = ACol, r = ARow, maxC = ACol, maxR = ARow;
  Cols = 0;
  Rows = 0;
  // The Before event (wide or plain), the write, the After event; false when refused.
  auto pasteField = [&](std::string field, bool plainAfter) {
    bool allow = true;
    const bool wide = IsWide(field);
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
  const auto lines = SplitPastedLines(Text);
  {
  TGridUndoSequence undo(G.UndoRedo());
  for (size_t li = 0; li < lines.size(); ++li) {
    const TPastedLine& line = lines[li];
    ++Rows;
    G.ImportNotification(FWholePaste ? isImportNewRow : isImportSelRow, r);
    if (!line.Text.empty() && nav.ClipboardPasteAction() == paInsert) G.InsertRows(r, 1);
    Cols = 1;
    const auto fields = SplitFields(line.Text);
    for (size_t fi = 0; fi + 1 < fields.size(); ++fi) {
      ++Cols;
      if (G.ColCount() >= c && G.RowCount() >= r && MayPasteInto(G.RealColIndex(c), r))
        pasteField(UnwrapPastedField(std::string(fields[fi])), false);
      ++count;
      if (nav.AllowClipboardColGrow() && G.ColCount() < c + 1) G.SetColCount(c + 1);
      ++c;
    }
    const std::string_view last = fields.back();
    if ((line.EndsWithCR || !last.empty()) && G.ColCount() >= c && G.RowCount() >= r &&
        MayPasteInto(G.RealColIndex(c), r)) {
      pasteField(UnwrapPastedField(std::string(last)), true);
      ++c;
    }
    ++count;
    if (nav.AllowClipboardColGrow() && G.ColCount() < c) G.SetColCount(c);
    c = ACol;
    const bool more = li + 1 < lines.size() && !(li + 2 == lines.size() && lines.back().Text.empty());
    if (li + 1 < lines.size() && more) {
      ++r;
      const bool fixedFooter = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow;
      if (nav.AllowClipboardRowGrow() && r == G.RowCount() - (fixedFooter ? 1 : 0)) G.SetRowCount(G.RowCount() + 1);
    }
  }
  }
  MarkRowsModified(ClipTopLeft, {ACol, ARow, maxC, maxR}, ClipLastOp);
  G.DoCellsChanged({G.RealColIndex(ACol), ARow, G.RealColIndex(maxC), maxR});
  return count;
}

void TGridClipboard::GetTextDimensions(const std::string& Text, int& Cols, int& Rows) {
  Cols = 0;
  Rows = 0;
  for (const TPastedLine& line : SplitPastedLines(Text)) {
    Cols = std::max(Cols, int(SplitFields(line.Text).size()));
    if (line.EndsWithCR) ++Rows;
    if (line.Text.empty()) --Rows;
  }
}

int TGridClipboard::PasteAtCell(int ACol, int ARow, int& Cols, int& Rows) {
  TNavigation& nav = G.Navigation();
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
      Cols = G.ColCount();
      Rows = G.RowCount();
      if (nav.ClipboardPasteAction() == paInsert) G.InsertRows(ARow, rows, true);
    }
    X.LoadAtPointFromBinStream(TPoint{ACol, ARow}, stream, error);
    const TGridRect range{ACol, ARow, ACol + cols - 1, ARow + rows - 1};
    MarkRowsModified(id == X.BinStreamID() ? ClipTopLeft : TPoint{-1, -1}, range, ClipLastOp);
    DoAfterPaste();
    return cols * rows;
  }
  if (nav.AllowRTFClipboard() && plat::ClipboardHasFormat(plat::kMimeRTF)) {
    const std::string rtf = plat::ClipboardFormat(plat::kMimeRTF);
    if (G.IsEditable(G.RealColIndex(ACol), ARow)) PasteCellValue(ACol, ARow, rtf.substr(0, rtf.find('\0')));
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
  int cols = 0, rows = 0;
  const int n = PasteAtCell(G.Options().Contains(goRowSelect) ? G.FixedCols() : S.Left, S.Top, cols, rows);
  if (!G.Navigation().AllowSmartClipboard()) return;
  const int cells = (S.Right - S.Left + 1) * (S.Bottom - S.Top + 1);
  if (cells == n - 1) return;
  DoBeforePaste();
  if (n == 1 && cells > 1) {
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
    DoAfterPaste();
  }
  if (n > 1 && (S.Left == S.Right || S.Top == S.Bottom)) {
    if (FillSeries(S)) {
      DoAfterPaste();
      G.DoCellsChanged(S);
      return;
    }
    // A block of texts repeated down the column or along the row.
    if (S.Top == S.Bottom) {
      for (int c = S.Left + n - 1; c <= S.Right; ++c)
        if (MayPasteInto(G.RealColIndex(c), S.Top))
          FillCell(c, S.Top, G.GridCells(G.RealColIndex(c - (n - 1)), S.Top), true, false);
      MarkRowsModified({S.Left, S.Top}, {S.Left + n - 1, S.Top, S.Right, S.Bottom}, coCopy);
    } else {
      for (int r = S.Top + n - 1; r <= S.Bottom; ++r)
        if (MayPasteInto(G.RealColIndex(S.Left), r))
          FillCell(S.Left, r, G.GridCells(G.RealColIndex(S.Left), r - (n - 1)), true, false);
      MarkRowsModified({S.Left, S.Top}, {S.Left, S.Top + n - 1, S.Left, S.Bottom}, coCopy);
    }
    DoAfterPaste();
  }
  // One pasted row or column repeated over a larger two-dimensional selection.
  if (S.Top < S.Bottom && S.Left < S.Right) {
    int c2 = 0, r2 = 0;
    if (rows == 1)
      for (int r = S.Top + 1; r <= S.Bottom; ++r) PasteAtCell(S.Left, r, c2, r2);
    else if (cols == 1)
      for (int c = S.Left + 1; c <= S.Right; ++c) PasteAtCell(c, S.Top, c2, r2);
    G.SetSelection(S);
  }
  G.ImportNotification(isImportDone, -1);
  G.DoCellsChanged(S);
  G.CellsBulkChanged();
}

void TGridClipboard::SetSelectionAsText(const std::string& Value) {
  const TGridRect S = G.Selection();
  int r = S.Top, maxC = S.Left, maxR = S.Top;
  const auto lines = SplitPastedLines(Value);
  for (size_t li = 0; li < lines.size(); ++li) {
    int c = S.Left;
    for (std::string_view f : SplitFields(lines[li].Text)) {
      if (G.ColCount() >= c && G.RowCount() >= r) {
        G.SetGridCell(G.RealColIndex(c), r, UnwrapPastedField(std::string(f)));
        maxC = std::max(maxC, c);
        maxR = std::max(maxR, r);
      }
      if (c >= G.ColCount()) G.SetColCount(c + 1);
      ++c;
    }
    const bool more = li + 1 < lines.size() && !(li + 2 == lines.size() && lines.back().Text.empty());
    if (!more) break;
    ++r;
    const bool fixedFooter = G.FloatingFooter.Visible && G.FloatingFooter.FooterStyle == fsFixedLastRow;
    if (r >= G.RowCount() - (fixedFooter ? 1 : 0)) G.SetRowCount(G.RowCount() + 1);
  }
  G.Invalidate();
  G.DoCellsChanged({G.RealColIndex(S.Left), S.Top, G.RealColIndex(maxC), maxR});
}
