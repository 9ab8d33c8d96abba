#pragma once
// The table control's clipboard: copy and cut of the selection or the save
// range as text (TAB between cells, CR LF between rows), the cell stream and
// rich text; HTML; paste of the cell stream, rich text or text at a cell,
// with the smart fill of a larger selection (a value repeated, a number,
// integer or date series continued, a block of texts repeated).
#include <functional>
#include <memory>
#include <string>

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

class TGridClipboard {
 public:
  // Hooks the grid's selection resize (copy at the press, paste at the release).
  explicit TGridClipboard(TExStringGrid& Grid);
  virtual ~TGridClipboard();
  TGridClipboard(const TGridClipboard&) = delete;
  TGridClipboard& operator=(const TGridClipboard&) = delete;
  // Takes the grid's clipboard keys (ClipboardKey) while on.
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
  // Text: lines ended by CR (an LF after it belongs to the end), fields by TAB.
  // Returns the paste count; Cols the fields of the last line, Rows the lines.
  int PasteTextAtCell(int ACol, int ARow, const std::string& Text, int& Cols, int& Rows);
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

  TPoint ClipTopLeft{-1, -1};
  TClipOperation ClipLastOp = coCopy;
  TClipboardAllowEvent OnClipboardCopy, OnClipboardCut, OnClipboardPaste;
  TClipboardBeforePasteEvent OnClipboardBeforePasteCell;
  TClipboardBeforePasteWideEvent OnClipboardBeforePasteWideCell;
  TClipboardAfterPasteEvent OnClipboardAfterPasteCell;
  TClipboardAfterPasteWideEvent OnClipboardAfterPasteWideCell;

 private:
  TExStringGrid& G;
  TGridExchange X;
  bool FWholePaste = false, FShortCuts = false;
  // The grid's hooks reach this clipboard only while it lives.
  std::shared_ptr<TGridClipboard*> FAlive;

  std::string CellClipText(int RealCol, int Row);
  bool RowLeftOut(int Row);
  bool ColLeftOut(int Col);
  bool MayPasteInto(int RealCol, int Row);
  // The Before event (false: refused), the write, then (Mark) the cell marked.
  bool FillCell(int ACol, int ARow, std::string Value, bool Events, bool Mark);
  bool FillSeries(const TGridRect& S);
};

namespace grid_exchange {
// The plain text of a rich-text document (paragraphs end with CR LF).
std::string RichTextToPlain(std::string_view rtf);
// A pasted field quoted by a spreadsheet over several lines, unwrapped.
std::string UnwrapPastedField(std::string field);
}  // namespace grid_exchange
