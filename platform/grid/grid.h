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
#include "platform/gfx/geometry.h"
#include "platform/grid/cell_store.h"
#include "platform/grid/grid_input.h"

class QWidget;
class QPainter;
class GridWindow;
class InplaceLineEdit;
class TCustomGrid;
struct TCustomGridPrivate;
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

  TCustomGrid* Grid() const { return grid_; }
  std::string Text() const;
  void SetText(const std::string& text);
  int MaxLength() const;
  void SetMaxLength(int n);  // 0 = no limit
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on) { word_wrap_ = on; }
  void SelectAll();
  void Deselect();  // caret after the last character
  int SelStart() const;
  void SetSelStart(int pos);
  bool Visible() const;
  bool Focused() const;
  void SetFocus();
  TRect BoundsRect() const;

  // Loads the text of the grid's current cell (GetEditText) and the edit limit.
  virtual void UpdateContents();
  // Overridable stages of the editor's own keys; Key 0 / char 0 drops it.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DblClick();

  QWidget* Widget() const;

 private:
  friend class TCustomGrid;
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

// Geometry, scrolling, current cell, selection, input and the editor.
class TCustomGrid {
 public:
  TCustomGrid();
  virtual ~TCustomGrid();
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
  int ColWidths(int c) const;
  void SetColWidths(int c, int value);
  int RowHeights(int r) const;
  void SetRowHeights(int r, int value);
  int GridLineWidth() const { return grid_line_width_; }
  void SetGridLineWidth(int value);
  // Width of the grid lines drawn between cells under the current options.
  int GridWidth() const;   // sum of all column widths and lines
  int GridHeight() const;  // sum of all row heights and lines

  // --- current cell, scrolling, selection ---
  int Col() const { return cur_.X; }
  void SetCol(int value);
  int Row() const { return cur_.Y; }
  void SetRow(int value);
  int LeftCol() const { return top_left_.X; }
  void SetLeftCol(int value);
  int TopRow() const { return top_left_.Y; }
  void SetTopRow(int value);
  int VisibleColCount() const;  // scrollable columns fully shown (at least 1 when any)
  int VisibleRowCount() const;
  TGridRect Selection() const;
  void SetSelection(const TGridRect& r);
  // Moves the current cell; MoveAnchor false extends the selection.
  void FocusCell(int ACol, int ARow, bool MoveAnchor);
  // Moves the current cell without the select check (the cell is shown when Show).
  void MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show);

  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions value);
  TGridState GridState() const { return state_; }
  bool DefaultDrawing() const { return default_drawing_; }
  void SetDefaultDrawing(bool value);
  TGridScrollBars ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TGridScrollBars value);
  TColor Color() const { return color_; }
  void SetColor(TColor value);
  TColor FixedColor() const { return fixed_color_; }
  void SetFixedColor(TColor value);

  // --- positions ---
  // Client rectangle of a visible cell; empty for a cell that is not shown.
  TRect CellRect(int ACol, int ARow) const;
  TGridCoord MouseCoord(int X, int Y) const;  // (-1, -1) outside any cell
  void MouseToCell(int X, int Y, int& ACol, int& ARow) const;

  // --- structure ---
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  void DeleteColumn(int ACol);
  void DeleteRow(int ARow);

  // --- editor ---
  bool EditorMode() const { return editor_mode_; }
  void SetEditorMode(bool value);
  TInplaceEdit* InplaceEditor() const { return editor_.get(); }
  void ShowEditor();
  void HideEditor();
  void ShowEditorChar(char16_t ch);
  void InvalidateEditor();

  // --- repainting ---
  void InvalidateCell(int ACol, int ARow);
  void InvalidateRow(int ARow);
  void InvalidateCol(int ACol);
  void InvalidateGrid();
  void Invalidate() { InvalidateGrid(); }
  void InvalidateRect(const TRect& r);
  // Paints the whole visible grid at once into a painter (the screen paint
  // and tests use it).
  void PaintTo(QPainter& painter);
  // The painter of the paint pass under way (null outside one).
  QPainter* ActivePainter() const;

  // --- window ---
  QWidget* Widget() const;  // the window that shows the grid
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  bool Focused() const;  // the grid or its editor holds the focus
  void SetFocus();
  void Show();
  void Hide();
  bool Visible() const;

  // --- driving the grid as the user would (tests and the window both use these) ---
  void SendKeyDown(uint16_t Key, TShiftState Shift);
  void SendKeyPress(char16_t Key);
  void SendKeyUp(uint16_t Key, TShiftState Shift);
  void SendMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void SendMouseMove(TShiftState Shift, int X, int Y);
  void SendMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void SendDblClick(int X, int Y);
  bool SendMouseWheel(TShiftState Shift, int WheelDelta, int X, int Y);

  // --- events ---
  TSelectCellEvent OnSelectCell;
  TDrawCellEvent OnDrawCell;
  TGetEditEvent OnGetEditText;
  TSetEditEvent OnSetEditText;
  TMovedEvent OnColumnMoved;
  TMovedEvent OnRowMoved;
  TGridNotifyEvent OnTopLeftChanged;
  TGridNotifyEvent OnDblClick;

 protected:
  // --- overridable hooks ---
  virtual void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  virtual bool SelectCell(int ACol, int ARow);
  virtual bool CanEditShow();
  virtual bool CanEditModify() { return true; }
  virtual bool CanEditAcceptKey(char16_t) { return true; }
  virtual std::string GetEditText(int ACol, int ARow);
  virtual void SetEditText(int ACol, int ARow, const std::string& Value);
  virtual int GetEditLimit() { return 0; }
  virtual TInplaceEdit* CreateEditor();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void DblClick();
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  virtual void ColumnMoved(int FromIndex, int ToIndex);
  virtual void RowMoved(int FromIndex, int ToIndex);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void TopLeftChanged();
  virtual void SizeChanged(int OldColCount, int OldRowCount);
  virtual void Paint();
  virtual void Resize();
  virtual void DoEnter() {}
  virtual void DoExit() {}

  // Whether the grid paints into a window at all (false while not shown).
  bool HandleAllocated() const;
  // Copies the editor's text into the current cell (SetEditText).
  void UpdateText();
  // Scrolls so that the cell is fully shown.
  void ClampInView(int ACol, int ARow);

 private:
  friend class GridWindow;
  friend class InplaceLineEdit;
  friend class TInplaceEdit;
  struct Axis;
  Axis HorzAxis() const;
  Axis VertAxis() const;
  void MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show);
  void MoveTopLeft(int ALeft, int ATop);
  void MoveAnchor(const TGridCoord& c);
  void AdjustAfterCountChange(int oldCols, int oldRows);
  void UpdateScrollRange();
  void UpdateEdit();
  void HideEdit();
  void PlaceEditor();
  TGridCoord MaxTopLeft() const;
  int LastVisible(bool cols, bool full) const;
  bool IsFixedCell(int c, int r) const { return c < fixed_cols_ || r < fixed_rows_; }
  int LineFor(bool fixedLine, bool cols) const;
  void DrawDefaultCell(int c, int r, const TRect& rc, TGridDrawState st);
  void StartSizing(bool cols, int index, int pos);
  int SizingEdge(bool cols, int X, int Y, int& index) const;
  bool EditorFocusLost();

  int col_count_ = 5, row_count_ = 5, fixed_cols_ = 1, fixed_rows_ = 1;
  int default_col_width_ = 64, default_row_height_ = 24, grid_line_width_ = 1;
  std::vector<int> col_widths_, row_heights_;
  TGridCoord cur_{1, 1}, anchor_{1, 1}, top_left_{1, 1};
  TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TGridState state_ = gsNormal;
  bool default_drawing_ = true;
  TGridScrollBars scroll_bars_ = sbBoth;
  TColor color_ = clWindow, fixed_color_ = clBtnFace;
  bool editor_mode_ = false;
  std::unique_ptr<TInplaceEdit> editor_;
  TGridCoord inplace_{-1, -1};
  std::string edit_start_text_;
  // sizing and moving state
  int sizing_index_ = -1, sizing_pos_ = 0, sizing_ofs_ = 0, move_index_ = -1, move_pos_ = -1;
  bool in_select_ = false;
  std::unique_ptr<TCustomGridPrivate> d_;
};

// The string grid: TCustomGrid with a text and an object slot per cell.
class TStringGrid : public TCustomGrid {
 public:
  TStringGrid() = default;

  const std::string& Cells(int ACol, int ARow) const { return store_.Text(ACol, ARow); }
  void SetCells(int ACol, int ARow, const std::string& Value);
  void* Objects(int ACol, int ARow) const { return store_.Object(ACol, ARow); }
  void SetObjects(int ACol, int ARow, void* Value) { store_.SetObject(ACol, ARow, Value); }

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

  TGridCellStore& Store() { return store_; }

 private:
  TGridCellStore store_;
  bool edit_update_ = false;
};
