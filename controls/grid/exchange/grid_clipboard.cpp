/*
 * Builds what the grid puts on the clipboard and empties cells for a cut. RectTexts walks a
 * rectangle once and yields two parallel texts: what other programs read, and the cells' stored
 * texts for the grid's own format. CopyRectToClipboard adds rich text and the cell stream to
 * these. The copy and cut entry points choose the rectangle, record ClipLastOp, and cut then
 * clears cells. The constructor routes the grid's selection hooks through the shared FAlive
 * pointer, and HandleShortCuts installs the key and cell-editor handlers that lead back into these
 * methods.
 */
#include "controls/grid/exchange/grid_clipboard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "controls/grid/exchange/exchange_files.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/number_text.h"
#include "controls/grid/model/rich_text.h"
#include "controls/grid/painting/html_text.h"
#include "platform/ui/clipboard.h"

using namespace grid_exchange;

namespace {

bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// A prefix test: "{\rtf1…" counts as rich text, while a text with a leading blank before the brace
// does not.
bool IsRich(std::string_view s) { return s.rfind("{\\", 0) == 0; }

}  // namespace

namespace grid_exchange {

// With a null component neither call is made. Because the destructor stops the sequence, every
// change registered inside the scope becomes one undo step, even when the scope is left early.
TGridUndoSequence::TGridUndoSequence(TExGridUndoRedo* u) : u_(u) {
  if (u_) u_->StartSequence();
}
TGridUndoSequence::~TGridUndoSequence() {
  if (u_) u_->StopSequence();
}

std::string RichTextToPlain(std::string_view rtf) { return RichCellPlainText(rtf); }

}  // namespace grid_exchange

// ---- copy and cut ----

std::string TGridClipboard::CellClipText(int RealCol, int Row) {
  // Starts from the saved text and decodes packed wide text to UTF-8. HTML is then stripped from
  // the stored cell text, not the saved one; only a text without "</" is tested for rich text, so
  // HTML wins over RTF.
  std::string t = G.DoSaveCell(RealCol, Row);
  if (IsPackedWideText(t)) t = Utf16ToUtf8(DecodeWideText(t));
  if (!G.Navigation().CopyHTMLTagsToClipboard() && Contains(t, "</")) t = StripHTMLTags(G.GridCells(RealCol, Row));
  else if (IsRich(t)) t = RichTextToPlain(t);
  // Quoted as spreadsheets do, so that the paste reads back exactly this text.
  if (G.ExcelClipboardFormat && CountTextLines(t, G.Multilinecells()) > 1) return QuoteMultiLineField(t);
  return QuoteTextField(t);
}

// An empty cell with a check box gives the box's true or false text, so a paste into this grid
// restores the box's state. It is quoted like the plain text so that both formats split into the
// same fields.
std::string TGridClipboard::CellOwnText(int RealCol, int Row) {
  std::string t = G.GridCells(RealCol, Row);
  bool state = false;
  if (t.empty() && G.HasCellProperties(RealCol, Row) && G.GetCheckBoxState(RealCol, Row, state)) {
    if (state) G.GetCheckTrue(RealCol, Row, t);
    else G.GetCheckFalse(RealCol, Row, t);
  }
  return QuoteTextField(t);
}

// Applies only with disjunct row selection and no disjunct column selection. A persistent row
// selection is looked up by real row index.
bool TGridClipboard::RowLeftOut(int Row) {
  TMouseActions& m = G.MouseActions();
  if (!m.DisjunctRowSelect() || m.DisjunctColSelect()) return false;
  return !G.RowSelect(m.RowSelectPersistent() ? G.RealRowIndex(Row) : Row);
}

bool TGridClipboard::ColLeftOut(int Col) { return G.MouseActions().DisjunctColSelect() && !G.ColSelect(Col); }

std::string TGridClipboard::GetRectAsText(const TGridRect& Rect, bool Disjunct) {
  std::string text;
  RectTexts(Rect, Disjunct, text, nullptr);
  return text;
}

void TGridClipboard::RectTexts(const TGridRect& Rect, bool Disjunct, std::string& Text, std::string* Own) {
  ClipTopLeft = TPoint{Rect.Left, Rect.Top};
  G.ExportNotification(esExportStart, -1);
  // Example: with 1 fixed row, 10 rows and 1 footer, rows 1 to 8 are the whole body, so
  // esExportNewRow is sent; Top 2 or Bottom 7 makes the copy partial, so esExportSelRow is sent.
  const bool part = Rect.Top > G.FixedRows() || Rect.Bottom < G.RowCount() - G.FixedFooters() - 1;
  for (int r = Rect.Top; r <= Rect.Bottom; ++r) G.ExportNotification(part ? esExportSelRow : esExportNewRow, r);
  Text.clear();
  if (Own) Own->clear();
  for (int r = Rect.Top; r <= Rect.Bottom; ++r) {
    G.ExportNotification(esExportNewRow, r);
    // A skipped row leaves no line and a skipped column leaves no TAB, so a disjunct copy packs
    // the chosen cells together.
    if (Disjunct && RowLeftOut(r)) continue;
    bool first = true;
    for (int c = Rect.Left; c <= Rect.Right; ++c) {
      if (Disjunct && ColLeftOut(c)) continue;
      if (!first) {
        Text += '\t';
        if (Own) *Own += '\t';
      }
      first = false;
      // c is a displayed column; the cell is read through its real index.
      Text += CellClipText(G.RealColIndex(c), r);
      if (Own) *Own += CellOwnText(G.RealColIndex(c), r);
    }
    // Every row ends with a line end, as spreadsheets copy: the paste then
    // takes an empty last cell as a cell, and one empty cell is a line of its own.
    Text += "\r\n";
    if (Own) *Own += "\r\n";
  }
  G.ExportNotification(esExportDone, -1);
}

void TGridClipboard::CopyRectToClipboard(const TGridRect& Rect, bool Disjunct) {
  std::string text, own;
  RectTexts(Rect, Disjunct, text, &own);
  // The cells' own texts beside the text other programs read: pasted here they
  // come back exactly, packed wide, rich and HTML texts as they are.
  std::vector<plat::TClipFormat> formats{{plat::kMimeGridText, own}};
  if (G.Navigation().AllowRTFClipboard()) {
    // Only the rectangle's top-left cell is offered as rich text.
    const std::string rtf = G.GridCells(G.RealColIndex(Rect.Left), Rect.Top);
    if (IsRich(rtf)) formats.push_back({plat::kMimeRTF, rtf});
  }
  if (G.Navigation().AllowFmtClipboard()) {
    TGridStream s;
    X.SaveRectToBinStream(Rect, s);
    formats.push_back({plat::kMimeGridCells, s.Data});
  }
  plat::SetClipboardFormats(text, formats);
}

void TGridClipboard::ExtendSelectionToMergedCells() {
  // Only merged corners move. Example: a bottom-right (5,3) in a cell based at (4,2) with span
  // (2,1) gives Right max(5,6)=6 and Bottom max(3,3)=3.
  TGridRect s = G.Selection();
  bool merged = false;
  if (G.IsMergedCell(s.Left, s.Top)) {
    const TGridCoord b = G.BaseCell(s.Left, s.Top);
    s.Left = std::min(s.Left, b.X);
    s.Top = std::min(s.Top, b.Y);
    merged = true;
  }
  if (G.IsMergedCell(s.Right, s.Bottom)) {
    const TGridCoord b = G.BaseCell(s.Right, s.Bottom), span = G.CellSpan(s.Right, s.Bottom);
    s.Right = std::max(s.Right, b.X + span.X);
    s.Bottom = std::max(s.Bottom, b.Y + span.Y);
    merged = true;
  }
  if (merged) G.SetSelection(s);
}

void TGridClipboard::CopySelectionToClipboard() {
  ExtendSelectionToMergedCells();
  TMouseActions& m = G.MouseActions();
  const bool fmt = G.Navigation().AllowFmtClipboard();
  // With the formatted clipboard on, a disjunct selection is copied as the plain selection
  // rectangle. Otherwise it is copied as the non-fixed columns (or the save range) with its
  // unselected rows or columns left out.
  if (m.DisjunctRowSelect() && !fmt)
    CopyRectToClipboard({G.FixedCols(), G.SaveStartRow(), G.ColCount() - G.FixedRightCols() - 1, G.SaveEndRow()},
                        true);
  else if (m.DisjunctColSelect() && !fmt)
    CopyRectToClipboard({G.SaveStartCol(), G.SaveStartRow(), G.SaveEndCol(), G.SaveEndRow()}, true);
  else
    CopyRectToClipboard(G.Selection(), false);
  ClipLastOp = coCopy;
}

void TGridClipboard::CutSelectionToClipboard() {
  // Taken before the copy can widen the selection to merged cells; OnCellsChanged receives this
  // rectangle.
  const TGridRect sel = G.Selection();
  CopySelectionToClipboard();
  TMouseActions& m = G.MouseActions();
  const bool modified = G.ShowModified().Enabled();
  if (m.DisjunctRowSelect()) {
    // Disjunct cuts clear whole rows or columns with no undo; only the row case marks rows
    // modified.
    for (int r = G.FixedRows(); r < G.RowCount(); ++r)
      if (G.RowSelect(m.RowSelectPersistent() ? G.RealRowIndex(r) : r)) {
        G.ClearRows(r, 1);
        if (modified) G.SetRowModified(r, true);
      }
  } else if (m.DisjunctColSelect()) {
    for (int c = G.FixedCols(); c < G.ColCount(); ++c)
      if (G.ColSelect(c)) G.ClearCols(c, 1);
  } else {
    const TGridRect s = G.Selection();
    {
      // The sequence closes before rows are marked and cell properties freed.
      TGridUndoSequence undo(G.UndoRedo());
      for (int c = s.Left; c <= s.Right; ++c) {
        const int rc = G.RealColIndex(c);
        for (int r = s.Top; r <= s.Bottom; ++r) {
          // Non-editable cells are skipped unless AllowClipboardAlways is set. The old text is
          // registered before the cell is emptied.
          if (!G.IsEditable(rc, r) && !G.Navigation().AllowClipboardAlways()) continue;
          if (G.UndoRedo()) G.UndoRedo()->RegisterChange(rc, r, G.GridCells(rc, r), "");
          G.SetGridCell(rc, r, "");
          G.RepaintCell(c, r);
        }
      }
    }
    if (modified)
      for (int r = s.Top; r <= s.Bottom; ++r) G.SetRowModified(r, true);
    if (G.Navigation().AllowFmtClipboard()) G.FreeCellProperties(s.Left, s.Top, s.Bottom, s.Right);
  }
  ClipLastOp = coCut;
  if (G.OnCellsChanged) G.OnCellsChanged(&G, sel);
  // With hidden columns the whole grid is repainted rather than just the repainted cells.
  if (G.NumHiddenColumns() > 0) G.Invalidate();
}

void TGridClipboard::CopyToClipBoard() {
  CopyRectToClipboard({G.SaveStartCol(), G.SaveStartRow(), G.SaveEndCol(), G.SaveEndRow()}, false);
  ClipLastOp = coCopy;
}

void TGridClipboard::CutToClipboard() {
  const TGridRect R{G.SaveStartCol(), G.SaveStartRow(), G.SaveEndCol(), G.SaveEndRow()};
  CopyRectToClipboard(R, false);
  // Unlike CutSelectionToClipboard, this registers no undo and raises no OnCellsChanged.
  for (int r = R.Top; r <= R.Bottom; ++r)
    for (int c = R.Left; c <= R.Right; ++c) {
      const int rc = G.RealColIndex(c);
      if (G.IsEditable(rc, r) || G.Navigation().AllowClipboardAlways()) {
        G.SetGridCell(rc, r, "");
        G.RepaintCell(c, r);
      }
    }
  if (G.ShowModified().Enabled())
    for (int r = R.Top; r <= R.Bottom; ++r) G.SetRowModified(r, true);
  ClipLastOp = coCut;
}

bool TGridClipboard::CopyToClipBoardAsHTML(std::string& error) {
  std::string fragment;
  // On failure the clipboard is left as it was and error holds SaveToHTMLString's message. On
  // success the same HTML goes out as both the plain text and the HTML format.
  if (!X.SaveToHTMLString("", fragment, error)) return false;
  const std::string html = MakeClipboardHTML(fragment);
  plat::SetClipboardFormats(html, {{plat::kMimeHTML, html}});
  return true;
}

// The hooks hold copies of FAlive; the destructor nulls the shared pointer, so a hook fired after
// destruction does nothing.
TGridClipboard::TGridClipboard(TExStringGrid& Grid)
    : G(Grid), X(Grid), FAlive(std::make_shared<TGridClipboard*>(this)) {
  G.CopySelectionHook = [alive = FAlive] {
    if (*alive) (*alive)->CopySelectionToClipboard();
  };
  G.PasteSelectionHook = [alive = FAlive] {
    if (*alive) (*alive)->PasteSelectionFromClipboard();
  };
}

TGridClipboard::~TGridClipboard() {
  // Clears the grid's handlers only if they were installed; the handlers capture this directly.
  HandleShortCuts(false);
  *FAlive = nullptr;
}

std::string TGridClipboard::GetSelectionAsText() { return GetRectAsText(G.Selection(), false); }

void TGridClipboard::HandleShortCuts(bool On) {
  if (On) {
    G.ClipboardShortCut = [this](uint16_t Key, TShiftState Shift) { return ClipboardKey(Key, Shift); };
    G.EditorPasteShortCut = [this](std::string& Text) { return EditorPaste(Text); };
    G.EditorPasteOverLimit = [this](int Length, int Limit) {
      if (OnClipboardMisfit)
        OnClipboardMisfit(&G, {pmOverLimit, Length, Limit, G.RealColIndex(G.Col()), G.Row(), {}});
    };
    G.EditorPasteOverBound = [this](int Length, int) { ReportOverBound(G.Col(), G.Row(), size_t(Length)); };
  } else if (FShortCuts) {
    G.ClipboardShortCut = nullptr;
    G.EditorPasteShortCut = nullptr;
    G.EditorPasteOverLimit = nullptr;
    G.EditorPasteOverBound = nullptr;
  }
  FShortCuts = On;
}

// Returning false lets the editor paste Text. Example: "abc\r\n" becomes "abc" for the editor.
// "a\tb" is taken as cells. "a\r\n\r\n" keeps a CR after its final line end is dropped, so it is
// taken as well.
bool TGridClipboard::EditorPaste(std::string& Text) {
  if (!G.Navigation().AllowClipboardShortCuts()) return false;
  bool keep = G.Multilinecells();
  if (OnClipboardEditorLines) OnClipboardEditorLines(&G, G.RealColIndex(G.Col()), G.Row(), keep);
  if (keep) return false;
  std::string_view body(Text);
  // One line break at the end ends a copied value or line; it starts no second line.
  if (body.size() >= 2 && body.substr(body.size() - 2) == "\r\n") body.remove_suffix(2);
  else if (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.remove_suffix(1);
  // One memchr a character: find_first_of tests each character against the set.
  auto holds = [body](char c) { return std::memchr(body.data(), c, body.size()) != nullptr; };
  if (!holds('\t') && !holds('\r') && !holds('\n')) {
    // body is a prefix of Text, so shrinking Text drops the trimmed line end.
    Text.resize(body.size());
    return false;
  }
  // True is returned even when OnClipboardPaste refuses, so the editor does not paste the text
  // either.
  G.HideInplaceEdit();
  bool allow = true;
  if (OnClipboardPaste) OnClipboardPaste(&G, allow);
  if (allow) PasteSelectionFromClipboard();
  return true;
}

bool TGridClipboard::ClipboardKey(uint16_t Key, TShiftState Shift) {
  if (!G.Navigation().AllowClipboardShortCuts()) return false;
  const bool ctrl = Shift & ssCtrl, shift = Shift & ssShift;
  auto allowed = [this](const TClipboardAllowEvent& e) {
    bool allow = true;
    if (e) e(&G, allow);
    return allow;
  };
  // A matching key is always consumed, even when the event refuses. Ctrl+Shift+C is not taken
  // here, but Ctrl+Shift+X and Ctrl+Shift+V are.
  if ((ctrl && (Key == 'C' || Key == VK_INSERT)) && !shift) {
    if (allowed(OnClipboardCopy)) CopySelectionToClipboard();
    return true;
  }
  if ((ctrl && Key == 'X') || (shift && !ctrl && Key == VK_DELETE)) {
    if (allowed(OnClipboardCut)) CutSelectionToClipboard();
    return true;
  }
  if ((ctrl && Key == 'V') || (shift && !ctrl && Key == VK_INSERT)) {
    if (allowed(OnClipboardPaste)) PasteSelectionFromClipboard();
    return true;
  }
  return false;
}
