#pragma once
// The table control's clipboard: copy and cut of the selection or the save
// range as text (TAB between cells, every row ended by CR LF, a cell holding a
// quote, TAB or line break in quotes with its quotes doubled), beside it the
// cells' own texts (kMimeGridText), the cell stream and rich text; HTML; paste
// of the cell stream, the cells' own texts, rich text or text at a cell, with
// the smart fill of a larger selection (a value repeated, a number, integer
// or date series continued, a block of texts repeated). Text from the
// clipboard is stored as it stands (packed wide text is only unpacked from the
// grid's own formats); the own formats give back every cell text exactly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/exchange/grid_exchange.h"

enum TClipOperation { coCut, coCopy };

using TClipboardAllowEvent = std::function<void(TObject* Sender, bool& Allow)>;
using TClipboardBeforePasteEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Allow)>;
using TClipboardBeforePasteWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::u16string& Value, bool& Allow)>;
using TClipboardAfterPasteEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TClipboardAfterPasteWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::u16string& Value)>;

// Why a pasted text was refused whole (TGridClipboard::AllOrNothing), or a
// value pasted into an open cell editor past its limit (pmOverLimit), or a
// value pasted into a cell, its editor open or not, past the bound of every
// editor (pmOverBound, TExStringGrid::kEditorPasteBound).
enum TPasteMisfit { pmTooWide, pmTooLong, pmNoCheckText, pmOverLimit, pmOverBound };
struct TPasteMisfitInfo {
  TPasteMisfit Kind = pmTooWide;
  // pmTooWide, pmTooLong: the fields of the widest line or the lines of the
  // text, and the columns or rows from the paste cell on; pmOverLimit: the
  // characters the cell's value would have, and the column's limit;
  // pmOverBound: the characters of the pasted value, and the bound.
  int Count = 0, Room = 0;
  // pmNoCheckText, pmOverLimit, pmOverBound: the cell (real column, row); pmNoCheckText:
  // the value its check box does not take.
  int Col = -1, Row = -1;
  std::string Value;
};
using TClipboardMisfitEvent = std::function<void(TObject* Sender, const TPasteMisfitInfo& Misfit)>;
// Whether the cell (real column, row) takes a pasted text of several lines into
// its open editor (Keep comes in as MultiLineCells).
using TClipboardEditorLinesEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& Keep)>;

namespace grid_exchange {
struct TPastedLine;
struct TPastedShape;
}

class TGridClipboard {
 public:
  // Hooks the grid's selection resize (copy at the press, paste at the release).
  explicit TGridClipboard(TExStringGrid& Grid);
  virtual ~TGridClipboard();
  TGridClipboard(const TGridClipboard&) = delete;
  TGridClipboard& operator=(const TGridClipboard&) = delete;
  // Takes the grid's clipboard keys (ClipboardKey) and the paste of its open
  // cell editors (EditorPaste) while on.
  void HandleShortCuts(bool On);

  // --- copy and cut ---
  void CopySelectionToClipboard();
  void CutSelectionToClipboard();
  void CopyToClipBoard();  // the save range
  void CutToClipboard();   // the save range; its editable cells emptied, no undo
  bool CopyToClipBoardAsHTML(std::string& error);
  std::string GetSelectionAsText();
  std::string GetRectAsText(const TGridRect& Rect, bool Disjunct);
  void CopyRectToClipboard(const TGridRect& Rect, bool Disjunct);
  void ExtendSelectionToMergedCells();

  // --- paste ---
  void PasteSelectionFromClipboard();
  void PasteFromClipboard();
  // Text: lines ended by CR LF, CR or LF, fields by TAB; a field in quotes
  // (quotes doubled inside) may hold both, as the copy writes it. Every field
  // of a line is a cell, an empty one after the last TAB too, and a line end
  // followed by nothing ends the text (so "\r\n" is one empty cell). Returns
  // the paste count (every field, one more for a final line end); Cols and
  // Rows the size of the block the text makes (its widest line, its lines).
  int PasteTextAtCell(int ACol, int ARow, const std::string& Text, int& Cols, int& Rows);
  // Cols the widest line, Rows the lines less one.
  static void GetTextDimensions(const std::string& Text, int& Cols, int& Rows);
  void SetSelectionAsText(const std::string& Value);
  int PasteAtCell(int ACol, int ARow, int& Cols, int& Rows);

  virtual void PasteCellValue(int ACol, int ARow, const std::string& Value);
  virtual void MarkRowsModified(TPoint Source, const TGridRect& Range, TClipOperation LastOp);
  virtual void DoBeforePaste() {}
  virtual void DoAfterPaste() {}
  virtual bool FormattedClipboardAllowed() { return G.Navigation().AllowFmtClipboard(); }

  // The grid's shortcuts (Ctrl+C, Ctrl+Insert, Ctrl+X, Shift+Delete, Ctrl+V,
  // Shift+Insert) with Navigation.AllowClipboardShortCuts; true when taken.
  bool ClipboardKey(uint16_t Key, TShiftState Shift);
  // A paste into the open cell editor, with Navigation.AllowClipboardShortCuts:
  // a text holding a TAB or a line break (other than one line break at its
  // end) is cells, not a value, as a block copied from a spreadsheet: the
  // editor closes with what was typed kept in its cell, and the text is
  // pasted from the current cell on as Ctrl+V pastes with no editor open.
  // A cell that takes several lines (OnClipboardEditorLines) keeps it in its
  // editor. True when taken here; otherwise the editor pastes Text, from
  // which one value's line end is gone where the cell holds one line. A value
  // the editor then refuses for its column's limit of characters, or for the
  // bound of every open editor, is reported through OnClipboardMisfit
  // (pmOverLimit, pmOverBound).
  bool EditorPaste(std::string& Text);

  TPoint ClipTopLeft{-1, -1};
  TClipOperation ClipLastOp = coCopy;
  TClipboardAllowEvent OnClipboardCopy, OnClipboardCut, OnClipboardPaste;
  TClipboardBeforePasteEvent OnClipboardBeforePasteCell;
  TClipboardBeforePasteWideEvent OnClipboardBeforePasteWideCell;
  TClipboardAfterPasteEvent OnClipboardAfterPasteCell;
  TClipboardAfterPasteWideEvent OnClipboardAfterPasteWideCell;
  // On: a pasted text is checked whole before a cell is written. One wider
  // than the columns or longer than the rows from the paste cell on (where
  // the grid may not grow), or holding a value that a check-box cell does not
  // take (neither of its texts, nor empty) or one longer than its column's
  // limit (ColEditLimit), pastes nothing and is reported through
  // OnClipboardMisfit, for the first such cell. Off, such a cell is left as
  // it was. With it or without, a text holding a value past the editors'
  // bound (TExStringGrid::kEditorPasteBound) pastes nothing, found before a
  // field is copied, and is reported (pmOverBound) or, with no event, beeps.
  bool AllOrNothing = false;
  TClipboardMisfitEvent OnClipboardMisfit;
  TClipboardEditorLinesEvent OnClipboardEditorLines;

 private:
  TExStringGrid& G;
  TGridExchange X;
  bool FWholePaste = false, FShortCuts = false;
  // The text being pasted is the grid's own format (kMimeGridText), not plain text.
  bool FOwnText = false;
  // The grid's hooks reach this clipboard only while it lives.
  std::shared_ptr<TGridClipboard*> FAlive;

  // The texts of a rectangle: `Text` what its cells show, for other programs;
  // `Own` (when asked) their stored texts, for this grid's own format.
  void RectTexts(const TGridRect& Rect, bool Disjunct, std::string& Text, std::string* Own);
  std::string CellClipText(int RealCol, int Row);
  std::string CellOwnText(int RealCol, int Row);
  bool RowLeftOut(int Row);
  bool ColLeftOut(int Col);
  bool MayPasteInto(int RealCol, int Row);
  // An empty value or one of the box's true and false texts.
  bool TakesCheckText(int RealCol, int Row, const std::string& Value);
  // The characters (as the cell editor counts them) of a value past the limit
  // of its (displayed) column, 0 when it is within.
  int OverLimit(int ACol, const std::string& Value);
  // Whether a pasted text fits the columns and rows from the paste cell on
  // (where the grid may not grow), then each of its values its cell.
  bool ShapeFits(int ACol, int ARow, const grid_exchange::TPastedShape& Shape);
  bool CellsFit(int ACol, int ARow, const std::vector<grid_exchange::TPastedLine>& Lines);
  // A value of Length characters past the editors' bound for the (displayed)
  // cell, through OnClipboardMisfit (pmOverBound), or a beep.
  void ReportOverBound(int ACol, int ARow, size_t Length);
  // The Before event (false: refused), the write, then (Mark) the cell marked.
  bool FillCell(int ACol, int ARow, std::string Value, bool Events, bool Mark);
  bool FillSeries(const TGridRect& S);
};

namespace grid_exchange {
// The plain text of a rich-text document (paragraphs end with CR LF).
std::string RichTextToPlain(std::string_view rtf);
}  // namespace grid_exchange
