#pragma once
// The framework's string grid: a self-painting, scrolling control of rows and
// columns with fixed rows and columns at the top and left, a current cell,
// a selection, an owned in-place text editor, and (in TStringGrid) a sparse
// store of a text and an object slot per cell. The table control builds on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/ui/custom_control.h"
#include "platform/gfx/geometry.h"
#include "platform/grid/cell_store.h"

class QScrollBar;
class QWidget;
template <class Base>
class InplaceWidget;
class TCustomGrid;
struct TInplaceEditPrivate;

// The framework grid's own error: impossible counts or indices.
class EInvalidGridOperation : public std::runtime_error {
 public:
  explicit EInvalidGridOperation(const std::string& msg) : std::runtime_error(msg) {}
};

// A cell position (X = column, Y = row).
struct TGridCoord {
  int X = 0, Y = 0;
  friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells in cell indices, all four edges included.
struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// A small set over an enumeration (bit n is member n).
template <class E>
class TGridSet {
 public:
  constexpr TGridSet() = default;
  constexpr TGridSet(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr TGridSet& Include(E e) { bits_ |= Bit(e); return *this; }
  constexpr TGridSet& Exclude(E e) { bits_ &= ~Bit(e); return *this; }
  constexpr TGridSet operator+(E e) const { TGridSet s = *this; return s.Include(e); }
  constexpr TGridSet operator-(E e) const { TGridSet s = *this; return s.Exclude(e); }
  constexpr TGridSet operator+(TGridSet o) const { TGridSet s; s.bits_ = bits_ | o.bits_; return s; }
  constexpr TGridSet operator-(TGridSet o) const { TGridSet s; s.bits_ = bits_ & ~o.bits_; return s; }
  constexpr TGridSet operator*(TGridSet o) const { TGridSet s; s.bits_ = bits_ & o.bits_; return s; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint32_t Bits() const { return bits_; }
  friend constexpr bool operator==(TGridSet, TGridSet) = default;

 private:
  static constexpr uint32_t Bit(E e) { return 1u << unsigned(e); }
  uint32_t bits_ = 0;
};

// goThumbTracking: the cells follow a dragged thumb (else they move when it is let go).
enum TGridOption {
  goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
  goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving,
  goEditing, goTabs, goRowSelect, goAlwaysShowEditor, goThumbTracking
};
using TGridOptions = TGridSet<TGridOption>;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TGridSet<TGridDrawStateItem>;

enum TGridState { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridScrollBars { sbNone, sbHorizontal, sbVertical, sbBoth };

// Scroll requests as the window's scroll bars send them, in the classic order.
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
// The positions the grid's scroll bars report, from 0 over the scrollable range.
constexpr int kGridScrollMax = 127;
// A scroll bar's information in the window's units: the range and the page
// that the bar was given, the position and the position of a dragged thumb.
struct TScrollInfo {
  int Min = 0, Max = kGridScrollMax, Page = 0, Pos = 0, TrackPos = 0;
};
// How the bars look: the system's, or flat (also the encarta flavour) in a
// colour and a width of their own.
enum TScrollBarLook { sblRegular, sblFlat, sblEncarta };

// One row or column of a string grid: each cell's text and object slot.
struct TGridLine {
  std::vector<std::string> Texts;
  std::vector<void*> Objects;
};

// The grid's in-place text editor. The grid creates it on first use
// (TCustomGrid::CreateEditor), places it on the current cell, shows and hides
// it, and takes its text back through SetEditText.
class TInplaceEdit {
 public:
  explicit TInplaceEdit(TCustomGrid* grid);
  virtual ~TInplaceEdit();
  TInplaceEdit(const TInplaceEdit&) = delete;
  TInplaceEdit& operator=(const TInplaceEdit&) = delete;

  // The most characters a text dropped into the editor, or pasted into it,
  // may have: the editor lays its whole line out at each change and paint,
  // which past this takes more than a moment. A longer drop or middle-click
  // paste is refused with a beep; the grid's own pastes report it.
  static constexpr int kPasteBound = 1 << 16;

  TCustomGrid* Grid() const { return grid_; }
  std::string Text() const;
  void SetText(const std::string& text);
  int MaxLength() const;
  void SetMaxLength(int n);  // 0 = no limit
  // A multi-line editor breaks its lines at its width (else it scrolls).
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);
  // One line (the default) or several; the text, its selection, place,
  // visibility and focus go over to the other kind of editor. Line breaks
  // come back as they came in (CR LF unless the text held lone LFs), and
  // positions count them so.
  bool MultiLine() const;
  void SetMultiLine(bool on);
  // Whether the caret is on the editor's first or last (visual) line; a
  // one-line editor is always on both.
  bool CaretOnFirstLine() const;
  bool CaretOnLastLine() const;
  // A click on the grid took the focus from the editor since it was placed
  // or typed into last (the grid may hand the focus back at once).
  bool LeftByClick() const;
  // A line break at the caret, replacing the selection.
  void TypeLineBreak();
  // Text typed at the caret over the selection, as pasting does (a line
  // break in it makes the editor multi-line).
  void Insert(const std::string& text);
  void SelectAll();
  void Deselect();  // caret after the last character
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  // Selects Length characters from Start (caret at Start + Length).
  void SetSelection(int Start, int Length);
  // The text position of the character boundary nearest to (X, Y), editor
  // client coordinates; -1 outside the editor.
  int CharAtPos(int X, int Y) const;
  bool Visible() const;
  bool Focused() const;
  void SetFocus();
  TRect BoundsRect() const;

  // Loads the text of the grid's current cell (GetEditText) and the edit limit.
  virtual void UpdateContents();
  // Overridable stages of the editor's own keys; Key 0 / char 0 drops it.
  // Enter comes to KeyPress as 13, Ctrl+Enter as 10; a 10 left by the stage
  // types a line break (the editor turns multi-line for it).
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(TKeyChar& Key);
  // A typed character went into the text (after KeyPress let it pass).
  virtual void CharTyped() {}
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DblClick();
  // The editor lost the input focus (toGrid: to its own grid); not for the
  // focus moving into a popup of the editor.
  virtual void FocusLost(bool /*toGrid*/) {}
  virtual void FocusGained() {}
  // The user changed the text (typing, cutting, pasting); runs before the
  // text goes back into the cell.
  virtual void Change() {}
  // The user pastes Text over the selection; Text may be changed, and false
  // pastes nothing.
  virtual bool Pasting(std::string& /*Text*/) { return true; }

  QWidget* Widget() const;

 private:
  friend class TCustomGrid;
  template <class Base>
  friend class InplaceWidget;
  friend struct TInplaceEditPrivate;
  void Place(const TRect& r);  // show on r
  void HideEditor();
  TCustomGrid* grid_;
  bool word_wrap_ = false;
  std::unique_ptr<TInplaceEditPrivate> d_;
};

using TSelectCellEvent = std::function<void(TCustomGrid* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent =
    std::function<void(TCustomGrid* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TGetEditEvent = std::function<void(TCustomGrid* Sender, int ACol, int ARow, std::string& Value)>;
using TSetEditEvent = std::function<void(TCustomGrid* Sender, int ACol, int ARow, const std::string& Value)>;
using TMovedEvent = std::function<void(TCustomGrid* Sender, int FromIndex, int ToIndex)>;
using TGridNotifyEvent = std::function<void(TCustomGrid* Sender)>;

// Geometry, scrolling, current cell, selection, input and the editor, on
// the self-painting control base (its stages are the hooks a subclass overrides).
class TCustomGrid : public TCustomControl {
 public:
  explicit TCustomGrid(TWinControl* AParent = nullptr);
  ~TCustomGrid() override;
  TCustomGrid(const TCustomGrid&) = delete;
  TCustomGrid& operator=(const TCustomGrid&) = delete;

  // --- counts and fixed parts (fixed counts stay below the counts) ---
  int ColCount() const { return col_count_; }
  void SetColCount(int value);
  int RowCount() const { return row_count_; }
  void SetRowCount(int value);
  int FixedCols() const { return fixed_cols_; }
  void SetFixedCols(int value);
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int value);

  // --- sizes ---
  int DefaultColWidth() const { return default_col_width_; }
  void SetDefaultColWidth(int value);  // resets every column's width
  int DefaultRowHeight() const { return default_row_height_; }
  void SetDefaultRowHeight(int value);  // resets every row's height
  int ColWidths(int c) const;  // beyond the count: the default width
  void SetColWidths(int c, int value);
  int RowHeights(int r) const;
  void SetRowHeights(int r, int value);
  // Width of the lines between cells (0: none); drawn as the options say.
  int GridLineWidth() const { return grid_line_width_; }
  void SetGridLineWidth(int value);
  int GridWidth() const;   // all columns with their lines
  int GridHeight() const;  // all rows with their lines
  // The client area less the scroll bars.
  int ClientWidth() const override;
  int ClientHeight() const override;

  // --- current cell, scrolling, selection ---
  int Col() const { return cur_.X; }
  void SetCol(int value);
  int Row() const { return cur_.Y; }
  void SetRow(int value);
  int LeftCol() const { return top_left_.X; }
  void SetLeftCol(int value);
  int TopRow() const { return top_left_.Y; }
  void SetTopRow(int value);
  int VisibleColCount() const;  // scrollable columns wholly shown (at least 1 when any)
  int VisibleRowCount() const;
  // The selection as last set through SetSelection (its corners as given,
  // so one with Right < Left selects nothing) until the current cell or the
  // anchor moves; else the block between them.
  TGridRect Selection() const;
  // The current cell goes to (Left, Top), the anchor to (Right, Bottom).
  void SetSelection(const TGridRect& r);
  // The block between the current cell Current and the anchor Anchor, in
  // whichever order they lie (what a drag or Shift+arrow selects).
  void SelectBetween(const TGridCoord& Current, const TGridCoord& Anchor);
  // Moves the current cell after the select check; MoveAnchor false extends
  // the selection (with goRangeSelect).
  void FocusCell(int ACol, int ARow, bool MoveAnchor);
  // Moves the current cell without the select check (scrolled to when Show).
  void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);
  // Scrolls so that the cell is wholly shown.
  void ClampInView(int ACol, int ARow);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions value);
  TGridState GridState() const { return state_; }
  bool DefaultDrawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool value);
  TGridScrollBars ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TGridScrollBars value);
  TColor FixedColor() const { return fixed_color_; }
  void SetFixedColor(TColor value);

  // --- the window's scroll bars ---
  // A bar shows while its rows (columns) do not all fit, or while it is
  // asked to show always; it is enabled only while they do not fit.
  bool ScrollBarShown(bool Vertical) const;
  bool ScrollBarEnabled(bool Vertical) const;
  void SetScrollBarAlwaysShown(bool Vertical, bool on);
  TScrollInfo GetScrollInfo(bool Vertical) const;
  // Takes the range and the page; the position follows the scrolling.
  void SetScrollInfo(bool Vertical, const TScrollInfo& Info);
  // Colour clNone keeps the system's; a width of 0 or less the system's.
  void SetScrollBarLook(TScrollBarLook Look, TColor Color, int Width);
  TScrollBarLook ScrollBarLook() const { return bar_look_; }
  int ScrollBarWidth() const;
  // A request of a scroll bar, Pos in the bars' positions (scPosition,
  // scTrack). The grid's own handling is DefaultScroll.
  virtual void ScrollMessage(bool Vertical, TScrollCode Code, int Pos);
  // The window position of a scroll bar (tests and hints).
  QScrollBar* ScrollBarWidget(bool Vertical) const { return Vertical ? vbar_ : hbar_; }

  // --- positions ---
  // Client rectangle of a shown cell (also one partly shown); empty otherwise.
  // With right-to-left alignment the columns run from the right edge leftwards.
  TRect CellRect(int ACol, int ARow) const;
  // A client rectangle mirrored over the cells' width when the columns run
  // right to left (its own inverse); unchanged otherwise.
  TRect MirrorColRect(const TRect& r) const;
  // A client x mirrored the same way (a pixel column).
  int MirrorColX(int X) const;
  // An arrow key as it moves along the columns: Left and Right swap places
  // when the columns run right to left, so that they move the way they point.
  uint16_t AlongColumns(uint16_t Key) const;
  // The vertical scroll bar sits left of the cells (right-to-left scroll
  // bar), so the client area starts after it.
  TPoint ClientOrigin() const override;
  TGridCoord MouseCoord(int X, int Y) const;  // (-1, -1) outside any cell
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

  // --- structure (the cells move through ColumnMoved / RowMoved) ---
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  // The column (row) moves to the end and the count falls by one.
  void DeleteColumn(int ACol);
  void DeleteRow(int ARow);

  // --- editor ---
  bool EditorMode() const { return editor_mode_; }
  void SetEditorMode(bool value);
  TInplaceEdit* InplaceEditor() const { return editor_.get(); }
  void ShowEditor();
  // Hands the editor's text back (SetEditText) and hides it.
  void HideEditor();
  void ShowEditorChar(TKeyChar ch);
  // Reloads the editor from the current cell.
  void InvalidateEditor();
  // The grid or its editor holds the window's focus.
  bool IsActiveControl() const;

  // --- repainting ---
  void InvalidateCell(int ACol, int ARow);
  void InvalidateRow(int ARow);
  void InvalidateCol(int ACol);
  void InvalidateGrid() { Invalidate(); }

  // --- events ---
  TSelectCellEvent OnSelectCell;
  TDrawCellEvent OnDrawCell;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TGridNotifyEvent OnTopLeftChanged;

  // --- stages of the control base, as the grid handles them ---
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void Resize() override;
  void DoEnter() override;
  void DoExit() override;
  unsigned WantedKeys() const override;

 protected:
  // Columns, scroll bars and the editor follow the new direction.
  void BiDiModeChanged() override;
  // --- overridable hooks ---
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  virtual bool SelectCell(int ACol, int ARow);
  virtual bool CanEditShow();
  virtual bool CanEditModify() { return true; }
  virtual bool CanEditAcceptKey(TKeyChar) { return true; }
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  virtual int GetEditLimit() { return 0; }
  virtual TInplaceEdit* CreateEditor();
  // Where the text editor goes over cell r (the whole cell here).
  virtual TRect EditorRect(const TRect& r) const { return r; }
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void TopLeftChanged();
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  // The table control ends or starts a drag state of its own (a refused move,
  // a selection resize).
  void SetGridState(TGridState s) { state_ = s; }

  // The framework's scrolling for a scroll bar's request.
  void DefaultScroll(bool Vertical, TScrollCode Code, int Pos);

  // Copies the editor's text into the cell it edits (SetEditText).
  void UpdateText();
  // Set while the editor's text goes back into its cell: that write leaves
  // the open editor alone.
  bool editor_typing_ = false;

 private:
  template <class Base>
  friend class InplaceWidget;
  friend class TInplaceEdit;
  struct Axis;
  struct Layout {
    int w = -1, h = -1;
    bool dirty = true, vbar = false, hbar = false;
    int cw = 0, ch = 0;
    int left = 0;  // the vertical bar's width when it sits left of the cells
  };
  Axis HorzAxis() const;
  Axis VertAxis() const;
  Axis MakeAxis(bool cols, int extent) const;
  void EnsureLayout() const;
  void LayoutChanged();
  void SetFixed(bool cols, int value);
  void MoveLine(bool cols, int from, int to);
  void DeleteLine(bool cols, int index);
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  void MoveTopLeft(int ALeft, int ATop);
  void MoveAnchor(const TGridCoord& c);
  void AdjustAfterCountChange(int oldCols, int oldRows);
  void UpdateEdit();
  void HideEdit();
  void PlaceEditor();
  TGridCoord MaxTopLeft() const;
  int LastVisible(bool cols, bool full) const;
  bool IsFixedCell(int c, int r) const { return c < fixed_cols_ || r < fixed_rows_; }
  int LineWidth(bool cols) const;
  int SizingEdge(bool cols, int X, int Y, int& index) const;
  void InvalidateSelectionChange(const TGridRect& old);

  int col_count_ = 5, row_count_ = 5, fixed_cols_ = 1, fixed_rows_ = 1;
  int default_col_width_ = 64, default_row_height_ = 24, grid_line_width_ = 1;
  std::vector<int> col_widths_, row_heights_;
  TGridCoord cur_{1, 1}, anchor_{1, 1}, top_left_{1, 1};
  // The rectangle last set as the selection, as it was given (its corners in
  // either order), while the current cell and the anchor stay where it put them.
  TGridRect set_sel_{};
  TGridCoord set_cur_{-1, -1}, set_anchor_{-1, -1};
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TGridState state_ = gsNormal;
  bool default_drawing_ = true;
  TGridScrollBars scroll_bars_ = sbBoth;
  TColor fixed_color_ = clBtnFace;
  bool editor_mode_ = false;
  std::unique_ptr<TInplaceEdit> editor_;
  TGridCoord inplace_{-1, -1};
  std::string edit_start_text_;
  int sizing_index_ = -1, sizing_left_ = 0, sizing_ofs_ = 0, move_index_ = -1, move_pos_ = -1;
  QScrollBar* vbar_ = nullptr;
  QScrollBar* hbar_ = nullptr;
  QWidget* corner_ = nullptr;  // the square between the two bars, in the face colour
  bool syncing_bars_ = false;
  void ConnectBar(QScrollBar* bar, bool vertical);
  void SendScroll(bool vertical, TScrollCode code, int index);
  int ToBarPos(bool vertical, int index) const;
  bool always_bar_[2] = {false, false};
  TScrollInfo bar_info_[2];
  TScrollBarLook bar_look_ = sblRegular;
  TColor bar_color_ = clNone;
  int bar_width_ = 0;
  // The exact cell a bar's request stands for, while it is handled.
  int exact_index_ = -1, exact_pos_ = -1;
  mutable Layout layout_;
};

// The string grid: TCustomGrid with a text and an object slot per cell.
class TStringGrid : public TCustomGrid {
 public:
  explicit TStringGrid(TWinControl* AParent = nullptr) : TCustomGrid(AParent) {}

  const std::string& Cells(int ACol, int ARow) const { return store_.Text(ACol, ARow); }
  void SetCells(int ACol, int ARow, const std::string& Value);
  void* Objects(int ACol, int ARow) const { return store_.Object(ACol, ARow); }
  void SetObjects(int ACol, int ARow, void* Value) { store_.SetObject(ACol, ARow, Value); }
  // Raw access to the store (no repaint).
  TGridCellStore& Store() { return store_; }

  // Whole rows and columns: ColCount (RowCount) cells of texts and objects.
  TGridLine Rows(int ARow) const;
  void SetRows(int ARow, const TGridLine& Line);
  TGridLine Cols(int ACol) const;
  void SetCols(int ACol, const TGridLine& Line);
  // Row (column) copy over the counts; repaints the target.
  void CopyRow(int FromRow, int ToRow);
  void CopyCol(int FromCol, int ToCol);
  // Empties the store, also beyond the counts.
  void ClearCells();

 protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  void RowMoved(int FromIndex, int ToIndex) override;

 private:
  TGridCellStore store_;
  bool edit_update_ = false;
};
