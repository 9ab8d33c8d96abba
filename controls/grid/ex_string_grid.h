#pragma once
// The extended grid every table of the program is built on: sub-objects and
// defaults, hidden columns (cells stay in place) and hidden rows (cells leave
// the store), counts and the current cell, rectangle and disjunct selections,
// per-cell hooks, row and column edit operations.
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/drawing/theme_services.h"
#include "controls/grid/model/base_grid.h"
#include "controls/grid/model/cell_graphic.h"
#include "controls/grid/model/cell_selection.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/model/column_fit.h"
#include "controls/grid/model/filter_drop_down.h"
#include "controls/grid/model/find_match.h"
#include "controls/grid/model/ex_string_grid_check.h"
#include "controls/grid/model/grid_listeners.h"
#include "controls/grid/model/grid_lists.h"
#include "controls/grid/model/grid_appearance.h"
#include "controls/grid/model/grid_settings.h"
#include "controls/grid/model/ex_string_grid_check.h"
#include "controls/grid/model/grid_undo_redo.h"
#include "controls/grid/model/grouping.h"
#include "controls/grid/model/hidden_rows.h"
#include "controls/grid/model/html_picture.h"
#include "controls/grid/model/index_map.h"
#include "controls/grid/model/line_selection.h"
#include "controls/grid/model/row_flags.h"
#include "controls/grid/model/row_filter.h"
#include "controls/grid/model/sort_compare.h"
#include "controls/grid/model/sort_settings.h"

#include "controls/grid/cell_editing/grid_form_controls.h"
#include "controls/grid/editing/edit_cycle.h"
#include "controls/grid/editing/in_cell_editors.h"
#include "controls/grid/figures/floating_footer.h"
#include "controls/grid/input/grid_advance.h"
#include "controls/grid/input/grid_cell_entry.h"
#include "controls/grid/input/grid_mouse_hosts.h"
#include "controls/grid/input/grid_scroller.h"
#include "controls/grid/input/grid_wheel.h"
#include "controls/grid/looks/grid_background_paint.h"
#include "controls/grid/looks/grid_paint_run.h"
#include "controls/grid/looks/grid_styler.h"
#include "controls/grid/painting/background.h"
#include "controls/grid/painting/cell_painter.h"
#include "controls/grid/painting/graphic_painter.h"
#include "controls/grid/painting/grid_styles.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/progress_appearance.h"
#include "controls/grid/rows/grid_filter_drop_down.h"
#include "controls/grid/rows/grid_filter_run.h"
#include "controls/grid/rows/grid_grouper.h"
#include "controls/grid/rows/grid_search_footer.h"
#include "controls/grid/structure/grid_form_follow.h"
#include "controls/grid/structure/grid_mover.h"
#include "controls/grid/structure/grid_resizer.h"
#include "platform/ui/balloon_tip.h"
#include "platform/ui/form.h"
#include "platform/ui/hint_window.h"

class TRichTextEdit;
class TGridCombo;
class TEditLink;
class TControlEdit;
class TControlCombo;
struct THTMLDrawOut;
class TSearchPanel;
class TNoActiveForm;
class TDropList;
class TDropCheckList;
class TScrollControl;
class TPopupMenu;
class TCustomImageList;
class TGridFocusWindow;
class TGridMouseSelect;
class TGridFixedMouse;
class TGridMouseMove;
class TGridEnhancedMove;
class TGridMousePress;
class TGridMouseRelease;

enum TScrollHintType { shNone, shVertical, shHorizontal, shBoth };

using TRowChangedEvent = std::function<void(TObject* Sender, int OldRow, int NewRow)>;
using TRowChangingEvent = std::function<void(TObject* Sender, int OldRow, int NewRow, bool& Allow)>;
enum TInvalidEntryIcon { ieNone, ieInfo, ieWarning, ieError };
using TRowDisjunctSelectEvent = std::function<void(TObject* Sender, int ARow, bool AState, bool& Allow)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TGetWordWrapEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using THasComboBoxEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& Has)>;
using TGetCheckTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGridWideHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::u16string& hintstr)>;
using TGridColorEvent = std::function<void(TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush& ABrush, TFont& AFont)>;
using TGridBorderEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen& APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen& LeftPen, TPen& TopPen,
                                                TPen& RightPen, TPen& BottomPen)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas& Canvas, int ACol, int ARow,
                                                TGridDrawState AState, TRect ARect, bool Printing)>;
using TSelectionChangedEvent =
    std::function<void(TObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, const TGridRect& R)>;
using TCellChangingEvent = std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, int ACol, int ARow, void* AEditLink)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, int Column, std::vector<std::string>& Filter)>;
using TRowMovedEvent = std::function<void(TObject* Sender, int FromIndex, int ToIndex)>;
using TFileProgressEvent = std::function<void(TObject* Sender, int16_t Progress)>;
using TCellTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

enum TGridExportState {
  esExportStart,
  esExportNewRow,
  esExportDone,
  esExportSelRow,
  esExportFail,
  esExportNextRow
};
enum TGridImportState { isImportStart, isImportNewRow, isImportDone, isImportSelRow };

class TExStringGrid : public TBaseGrid,
                      private TEditCycleHost,
                      private TGridGrouperHost,
                      private TGridScrollerHost,
                      private TGridFilterRunHost,
                      private TGridWheelHost,
                      private TGridMouseSelectHost,
                      private TGridFixedMouseHost,
                      private TGridMouseMoveHost,
                      private TGridEnhancedMoveHost,
                      private TGridMousePressHost,
                      private TGridMouseReleaseHost {
 public:
  explicit TExStringGrid(TWinControl* AParent = nullptr);
  ~TExStringGrid() override;

  // Called once the owner has set the stored properties.
  virtual void Loaded();
  // Copies settings, counts, sizes and cells from another extended grid.
  virtual void Assign(const TObject* Source);
  virtual void AssignCells(const TObject* Source);

  // --- counts, fixed parts, current cell ---
  int RowCount() const { return TBaseGrid::RowCount(); }
  void SetRowCount(int Value);
  int ColCount() const { return TBaseGrid::ColCount(); }
  virtual void SetColCount(int Value);
  int FixedRows() const;
  void SetFixedRows(int Value);
  int FixedCols() const;
  void SetFixedCols(int Value);
  int Row() const { return TBaseGrid::Row(); }
  void SetRow(int Value);
  int Col() const { return TBaseGrid::Col(); }
  void SetCol(int Value);
  void SetTopRow(int Value);
  int FixedFooters() const { return FFixedFooters; }
  void SetFixedFooters(int v);
  int FixedRightCols() const { return FFixedRightCols; }
  void SetFixedRightCols(int v);
  int FixedColWidth() const { return ColWidths(0); }
  void SetFixedColWidth(int v);
  int FixedRowHeight() const { return FFixedRowHeight; }
  void SetFixedRowHeight(int v);
  void SetDefaultRowHeight(int v);
  TAlignment DefaultAlignment() const { return FDefaultAlignment; }
  void SetDefaultAlignment(TAlignment v);
  bool WordWrap() const { return FWordWrapEx; }
  void SetWordWrap(bool v);
  bool FixedRowAlways = false;
  bool FixedColAlways = false;
  void ScrollInView(int ColIndex, int RowIndex);
  // The cell under a screen point; (-1, -1) outside any cell.
  void ScreenToCell(TPoint pt, int& ACol, int& ARow) const;
  // With IntegralHeight the height snaps to whole rows.
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool v);
  void SetBounds(int l, int t, int w, int h) override;
  // The search panel along the bottom edge, when the search footer shows.
  static constexpr int kSearchPanelHeight = 32;
  int SearchPanelHeight() const;
  bool LastRowAboveSearchFooter() const;
  void ScrollAboveSearchFooter();
  // The fixed rows (columns) as last set, before FixedRowAlways
  // (FixedColAlways) capped them to the lines there are.
  int FixedRowsRequested() const { return FFixedRowsMin; }
  int FixedColsRequested() const { return FFixedColsMin; }
  // The grid switched goEditing off for a cell that may not be edited; the
  // next cell that may switches it back on.
  bool EditingPaused() const { return FEditDisable; }
  // Some row was disabled (SetRowEnabled): disabled rows paint and select apart.
  bool UseEnabledRows() const { return FUseEnabledRows; }
  // Selects the current cell again, which re-decides whether it edits.
  void UpdateEditMode() { SelectCell(Col(), Row()); }
  // Opens (closes) the frame of the in-cell editor of the current kind.
  void ShowSpecialEditor(int ACol, int ARow);
  void HideSpecialEditor(int ACol, int ARow);
  // Repaints the cell of real column ACol in displayed row ARow.
  void RepaintDisplCell(int ACol, int ARow);
  // A cell's text changed: a hook for subclasses (the graphics' automatic range calls it).
  void CellTextChanged(int ACol, int ARow) override;
  // Expands the contracted nodes that keep a real row hidden.
  void ExpandNodesOver(int RealRow);
  // Whether a client point lies on a column or row sizing edge (4 pixels).
  bool IsOnSizingEdge(int X, int Y);
  static TCheckBoxState BoolToCheckBoxState(bool bChecked) { return bChecked ? cbChecked : cbUnchecked; }
  virtual int GetVersionNr() const { return 100794627; }
  std::string GetVersionString() const;
  virtual std::string VersionDate() const { return "Sep, 2012"; }
  TGridRect UsedCells() { return CountUsedCells(); }
  virtual TGridRect CountUsedCells();
  int SaveStartCol() const;
  int SaveEndCol() const;
  int SaveColCount() const;
  int SaveStartRow() const;
  int SaveEndRow() const;
  int SaveRowCount() const;

  // --- hidden columns (real indices; cells stay in place) ---
  // Only the first columns take part in hiding; from here on the maps are
  // the identity.
  static constexpr int kHideableCols = 512;
  void HideColumn(int ColIndex) { HideColumns(ColIndex, ColIndex); }
  void HideColumns(int FromCol, int ToCol);
  void UnHideColumn(int ColIndex) { UnHideColumns(ColIndex, ColIndex); }
  void UnHideColumns(int FromCol, int ToCol);
  void UnHideColumnsAll() { UnHideColumns(0, ColCount() + NumHiddenColumns()); }
  bool IsHiddenColumn(int ColIndex) const { return FColMap.IsHidden(ColIndex); }
  int NumHiddenColumns() const { return FColMap.Count(); }
  int TotalColCount() const override { return ColCount() + FColMap.Count(); }
  int AllColCount() const { return TotalColCount(); }
  int RealColIndex(int ACol) const { return DisplToRealCol(ACol); }
  int DisplColIndex(int ACol) const override { return RealToDisplCol(ACol); }
  int RealCol() const { return DisplToRealCol(Col()); }
  int DisplToRealCol(int d) const;
  int RealToDisplCol(int a) const;
  TIntList IgnoreColumns{-1, -1};
  bool IsIgnoredColumn(int ACol) const { return IgnoreColumns.HasValue(ACol); }

  // --- hidden rows (real indices; cells leave the store; grid_hider.cpp) ---
  void HideRow(int RowIndex) { HideRows(RowIndex, RowIndex); }
  void HideRows(int FromRow, int ToRow);
  void HideRowList(const TIntList& RowList);
  // Hides a real range through the public row removal (the rows' objects
  // go along to the hidden rows).
  void HideRowsEx(int FromRow, int ToRow);
  void UnHideRow(int RowIndex);
  void UnHideRows(int FromRow, int ToRow);
  void UnHideRowsAll();
  void UnHideRowList();
  bool IsHiddenRow(int RowIndex) const { return FHiddenRows.IsHidden(RowIndex); }
  int NumHiddenRows() const { return FHiddenRows.Count(); }
  int TotalRowCount() const { return RowCount() + NumHiddenRows(); }
  int AllRowCount() const { return TotalRowCount(); }
  int RealRowIndex(int ARow) const { return DisplToRealRow(ARow); }
  int DisplRowIndex(int ARow) const { return RealToDisplRow(ARow); }
  int RealRow() const { return DisplToRealRow(Row()); }
  int DisplToRealRow(int d) const { return FHiddenRows.DisplToReal(d); }
  int RealToDisplRow(int r) const { return FHiddenRows.RealToDispl(r); }
  int FilterLevel() const { return FFilterLevel; }
  void SetFilterLevel(int v) { FFilterLevel = v; }

  // --- moving and swapping (TGridMover) ---
  void MoveColumn(int FromIndex, int ToIndex);
  void MoveRow(int FromIndex, int ToIndex);
  void MoveRows(int FromIndex, int ToIndex, int Count);
  void SwapCells(TGridCoord FromCell, TGridCoord ToCell);

  // --- selection (grid_selection.cpp; TGridRepainter, grid_repaint.cpp) ---
  bool RowSelect(int ARow) const;
  void SetRowSelect(int ARow, bool Value);
  bool ColSelect(int ACol);
  void SetColSelect(int ACol, bool Value);
  bool SelectedCells(int i, int j) const;
  void SetSelectedCells(int i, int j, bool Value);
  TGridCoord SelectedCell(int i) const { return FCellSel.Item(i); }
  // The disjunct selections as they stand (rows by the selection's index
  // space, see RowSelectPersistent).
  const TLineSelection& DisjunctRows() const { return FRowSel; }
  const TLineSelection& DisjunctCols() const { return FColSel; }
  const TCellSelection& DisjunctCells() const { return FCellSel; }
  int SelectedRow(int i) const;
  bool RowModified(int ARow) const;
  void SetRowModified(int ARow, bool Value);
  bool RowEnabled(int ARow) const;
  void SetRowEnabled(int ARow, bool Value);
  int RowSelectCount() const;
  int ColSelectCount() const;
  int SelectedRowCount() const;
  int SelectedColCount() const;
  int SelectedCellsCount();
  int ModifiedRowCount() const;
  void SelectRows(int RowIndex, int RCount);
  void UnSelectRows(int RowIndex, int RCount);
  void SelectCols(int ColIndex, int CCount);
  void UnSelectCols(int ColIndex, int CCount);
  void SelectRange(int FromCol, int ToCol, int FromRow, int ToRow);
  void ClearRowSelect();
  void ClearColSelect();
  void ClearSelectedCells();
  void ClearModifiedRows();
  void HideSelection();
  // Between HideSelection and the next move of the selection, it lies
  // outside the grid: no cell, row or column counts as selected.
  bool SelectionHidden() const { return FSelHidden && Selection() == FOldSelection; }
  // The selection rectangle as the selection queries read it.
  TGridRect SelectionRect() const;
  void UnHideSelection();
  void GotoCell(int ACol, int ARow);
  void FocusCell(int ACol, int ARow);
  void RepaintRow(int ARow);
  void RepaintCol(int ACol);
  void RepaintRect(const TGridRect& r);
  void SelectionToRowSelect(bool All);
  void SelectionToColSelect(bool All);

  // --- update bracket and change reports ---
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Raise the count without touching the window, and set it back to 0.
  void StartUpdate() { ++FUpdateCount; }
  void ResetUpdate() { FUpdateCount = 0; }
  bool LockUpdate() const { return FUpdateCount != 0; }
  void SetLockUpdate(bool v) { v ? BeginUpdate() : EndUpdate(); }
  virtual void UpdateColumnFooter(int ACol) { CalcFooter(ACol); }

  // --- the grid's own timer (identifier 111, every 500 ms) and size handling ---
  static constexpr int kGridTimerID = 111;
  int TimerTicks() const { return FTimerTicks; }
  // The current cell follows the mouse.
  bool Hovering = false;
  // Cells whose text holds "<BLI" repaint on every tick, shown and hidden by GridBlink.
  bool EnableBlink() const { return FEnableBlink; }
  void SetEnableBlink(bool v) { SetAndRepaint(FEnableBlink, v); }
  // Paints through an off-screen picture of the client size.
  bool DoubleBuffered = false;
  bool GridBlink() const { return FGridBlink; }
  // The incremental search text and the ticks since its last character.
  std::string SearchInc;
  int SearchTics = 0;
  void ResetFixedCellHighlight();
  bool FSizeFixed = false, FSizeFixedR = false, FNoMouseLeave = false;
  // No application styles here: the grid keeps its own colours.
  void ApplyVCLStyleColors() { FUseVCLStyles = false; }
  void Timer(int id) override;
  virtual void DoCellsChanged(const TGridRect& R);
  virtual void CellsBulkChanged();
  virtual void CalcFooter(int ACol) { DoCalcFooter(ACol); }
  virtual void DoSelectionChanged(int ALeft, int ATop, int ARight, int ABottom);
  virtual void DoGetEditorProp(int ACol, int ARow, void* AEditLink);
  virtual void ColumnHeadersChanged() {}
  void SetColumnHeaders(const std::vector<std::string>& v);
  const std::vector<std::string>& ColumnHeaders() const { return FColumnHeaders; }

  // Column widths under "Col<n>" keys of the INI file ColumnSize.Key, section
  // ColumnSize.Section (only for the INI location; nothing without a key).
  bool SaveColSizes();
  void LoadColSizes();
  int GetHorzCellMargin() const { return FXYOffsetTopLeftOnly ? FXYOffset.X : 2 * FXYOffset.X; }
  int GetVertCellMargin() const { return FXYOffsetTopLeftOnly ? FXYOffset.Y : 2 * FXYOffset.Y; }
  bool XYOffsetTopLeftOnly() const { return FXYOffsetTopLeftOnly; }
  void SetXYOffsetTopLeftOnly(bool v) { SetAndRepaint(FXYOffsetTopLeftOnly, v); }
  bool Multilinecells() const { return FMultilinecells; }
  void SetMultilinecells(bool v) { SetAndRepaint(FMultilinecells, v); }
  int MaxLinesInRow(int ARow);
  // The longest text line of the column as saved to files, in characters.
  int MaxColumnChars(int ACol);
  // Shrinks Rect (device units) by 2 and moves its Left and Top to the origin
  // of Text turned by Angle degrees in the grid canvas's font.
  void PlaceRotatedText(TRect& Rect, int Angle, const std::string& Text, TAlignment HAlign, TVAlignment VAlign);
  // Invalidates, without erasing, the window area of the cells Left..Right,
  // Top..Bottom.
  void InvalidateCellRange(const TRect& Cells);

  // --- the grid's own text format ---
  std::string SaveToText() const;
  void LoadFromText(const std::string& text);

  // --- what every exchange format shares (the formats are TGridExchange) ---
  // The text a writer takes for a cell: formatted or raw by SaveVirtCells, an
  // empty check box as CheckTrue/CheckFalse, HTML stripped unless SaveWithHTML,
  // then OnSaveCell.
  virtual std::string DoSaveCell(int ACol, int ARow);
  // OnLoadCell, then the value stored raw.
  virtual void DoLoadCell(int ACol, int ARow, const std::string& Value);
  virtual void ExportNotification(TGridExportState, int) {}
  virtual void ImportNotification(TGridImportState, int) {}
  // The clipboard's keys, handled by the exchange library when it hooks in
  // (true: the key was taken).
  std::function<bool(uint16_t Key, TShiftState Shift)> ClipboardShortCut;
  // An open cell editor's paste of Text, offered to the same library first
  // (true: taken there, and the editor pastes nothing; false: the editor
  // pastes Text, which the library may have changed).
  std::function<bool(std::string& Text)> EditorPasteShortCut;
  // The open text editor refused a paste for the edit limit: the value would
  // have had Length characters, Limit the most it takes (reported by the same
  // library; the editor never cuts a value to its limit).
  std::function<void(int Length, int Limit)> EditorPasteOverLimit;
  // The most characters one paste brings into an open cell editor (the
  // platform editor's bound); no value of the program's tables comes near it.
  static constexpr int kEditorPasteBound = TInplaceEdit::kPasteBound;
  // Whether a value of Text (what an open editor would insert) is within the
  // bound; past it the paste is reported through EditorPasteOverBound (the
  // text's characters and the bound), or with a beep where nothing reports it.
  bool EditorPasteFits(std::string_view Text);
  std::function<void(int Length, int Bound)> EditorPasteOverBound;
  // The number in a cell (0 when empty); EGridError "Error at position: ..."
  // when the text is no number.
  double CellToReal(int ACol, int ARow);
  // Scales the fixed and active-cell fonts by M/D.
  void ApplyScale(int M, int D);
  virtual void DoCellSelectorClick(int, int) {}
  // Cell-selector mode (a descendant's, while it lets the user pick a cell):
  // the pointer shows cursor 8014 and a left press hands its cell to
  // DoCellSelectorClick instead of selecting.
  bool CellSelectorMode() const { return FCellSelectorMode; }
  void SetCellSelectorMode(bool v) { FCellSelectorMode = v; }
  virtual void DoFormulaEditing(bool) {}
  bool OemConvert = false, SaveWithRTF = false;
  TFileProgressEvent OnFileProgress;
  TCellTextEvent OnSaveCell, OnLoadCell;

  // --- per-cell hooks (answer, then the event may change it; work in the friends below) ---
  friend class TGridFilterList;  // the filter lists and the hidden rows they narrow
  virtual void DoCanEditCell(int ACol, int ARow, bool& CanEdit);
  virtual void DoButtonClick(int ACol, int ARow);
  // Fires OnExpandClick, then gives the row its height for the new state.
  virtual void DoExpandClick(int ACol, int ARow, bool Expanded);
  virtual void DoGridHint(int ACol, int ARow, std::u16string& WideHint, std::string& Hint);
  virtual void DoGetCellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState);
  virtual void DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen);
  virtual void DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign);
  virtual void DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix);
  virtual void GetSpinEditorType(int ACol, int ARow, TEditorType& AEditor);
  virtual void GetCellEditorType(int ACol, int ARow, TEditorType& AEditor);
  virtual bool IsEditorNone(int ACol, int ARow);
  virtual void DoIsFixedCell(int ACol, int ARow, bool& IsFixed);
  virtual void CanEditCell(int ACol, int ARow, bool& CanEdit);
  virtual void DoIsPasswordCell(int ACol, int ARow, bool& IsPassword);
  virtual void DoGetWordWrap(int ACol, int ARow, bool& AWordWrap);
  virtual bool DoHasComboBox(int ACol, int ARow);
  virtual bool DoHasSpinEdit(int ACol, int ARow);
  virtual void GetCheckTrue(int ACol, int ARow, std::string& Value);
  virtual void GetCheckFalse(int ACol, int ARow, std::string& Value);
  virtual bool BuildFilterList(int ACol);
  bool IsFixed(int ACol, int ARow) override;
  void GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor,
                       TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA, bool& WW,
                       TCellGradientDirection& GD) override;
  TFont GetCellFont(int i, int j);
  // Whether the real cell (ACol real) can be edited now.
  bool IsEditable(int ACol, int ARow);
  // The editor kind of a real cell, as the in-place editing would choose it.
  TEditorType EditorKind(int ACol, int ARow);
  const std::vector<std::string>& FilterList() const { return FFilterList; }

  // --- cell graphics (real column, displayed row; grid_check_boxes.cpp, grid_radios.cpp, grid_graphics.cpp) ---
  virtual TCellGraphic* GetCellGraphic(int ACol, int ARow);
  // The graphic of a cell of hidden real row ARow, whose property object is Props.
  virtual TCellGraphic* HiddenCellGraphic(int ACol, int ARow, TCellProperties* Props);
  virtual TCellType GetCellType(int ACol, int ARow);
  TCellGraphic* CreateCellGraphic(int ACol, int ARow);
  bool RemoveCellGraphic(int ACol, int ARow);
  bool RemoveCellGraphicOfType(int ACol, int ARow, TCellType kind);
  bool BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> kinds);
  // The graphic of the cell's base cell when it is of the kind; nil otherwise.
  TCellGraphic* BaseGraphicOf(int ACol, int ARow, TCellType kind);
  bool OwnsGraphic(const TObject* g) const override;
  // Check boxes; "Invalid cell" (std::runtime_error) outside the stored area.
  void AddCheckBox(int ACol, int ARow, bool State, bool Data);
  void AddCheckBox(int ACol, int ARow, TCheckBoxState State);
  void AddCheckBoxColumn(int ACol, bool DefaultState = false, bool DataCheckBox = false);
  void AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State);
  void RemoveCheckBox(int ACol, int ARow);
  void RemoveCheckBoxColumn(int ACol);
  bool HasCheckBox(int ACol, int ARow);
  bool HasDataCheckBox(int ACol, int ARow);
  // ARow is a real row here.
  bool GetCheckBoxState(int ACol, int ARow, bool& state);
  bool GetCheckBoxState(int ACol, int ARow, TCheckBoxState& state);
  bool SetCheckBoxState(int ACol, int ARow, bool State);
  bool SetCheckBoxState(int ACol, int ARow, TCheckBoxState State);
  bool IsChecked(int ACol, int ARow);
  bool ApplyCheckBoxState(int ACol, int ARow, bool Value);
  void CheckAll(int ACol);
  void UnCheckAll(int ACol);
  bool ToggleCheckBox(int ACol, int ARow) { return DoToggleCheckBox(ACol, ARow, false); }
  virtual bool DoToggleCheckBox(int ACol, int ARow, bool UserAction);
  virtual void DoCheckBoxChange(int ACol, int ARow, bool State);
  bool IsDataDrivenCell(int ACol, int ARow);
  // Whether a client point hits the box of a check-box or radio-button cell
  // (ACol real); anywhere in the cell without PreciseCheckBoxCheck.
  bool IsInCheckBox(int ACol, int ARow, int XPos, int YPos);
  bool IsControlCell(int ACol, int ARow);
  // Radio buttons (a column forms a group) and radio groups.
  void AddRadioButton(int ACol, int ARow, bool State);
  void AddRadioButtonColumn(int ACol);
  void RemoveRadioButton(int ACol, int ARow);
  bool HasRadioButton(int ACol, int ARow);
  bool IsRadioButtonChecked(int ACol, int ARow);
  bool SetRadioButtonState(int ACol, int ARow, bool State);
  void SetRadioButtonColumnIndex(int ACol, int Index);
  int GetRadioButtonColumnIndex(int ACol);
  virtual bool DoSelectRadioButton(int ACol, int ARow, bool UserAction);
  void AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, const std::vector<std::string>* sl);
  std::vector<std::string>* CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio);
  bool GetRadioIdx(int ACol, int ARow, int& IdxRadio);
  bool SetRadioIdx(int ACol, int ARow, int IdxRadio);
  bool IsRadio(int ACol, int ARow);
  bool RemoveRadio(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRadio); }
  void CycleRadioCell(int ACol, int ARow, bool UserAction);
  // Other kinds (data only; the painting layer draws them).
  void AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
  bool GetImageIdx(int ACol, int ARow, int& idx);
  void AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal, TCellVAlign val);
  bool HasButton(int ACol, int ARow);
  void RemoveButton(int ACol, int ARow);
  void AddComment(int ACol, int ARow, const std::string& Comment);
  std::string GetComment(int ACol, int ARow);
  bool RemoveComment(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctComment); }
  void AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor);
  bool HasProgress(int ACol, int ARow);
  void AddMarker(int ACol, int ARow, int ErrPos, int ErrLen);
  void GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen);
  TCellGraphic* SharedGraphic() { return FCellGraphic.get(); }
  // Bitmaps, icons and pictures (a caller's object stays the caller's; a
  // Create operation makes one the graphic owns).
  void AddBitmap(int ACol, int ARow, TBitmap* ABmp, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateBitmap(int ACol, int ARow, bool Transparent, TCellHAlign hal, TCellVAlign val);
  TBitmap* GetBitmap(int ACol, int ARow);
  bool HasBitmap(int ACol, int ARow) { return GetBitmap(ACol, ARow) != nullptr; }
  bool RemoveBitmap(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitmap); }
  void AddIcon(int ACol, int ARow, TBitmap* AIcon, TCellHAlign hal, TCellVAlign val);
  TBitmap* CreateIcon(int ACol, int ARow, TCellHAlign hal, TCellVAlign val);
  bool RemoveIcon(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctIcon); }
  void AddPicture(int ACol, int ARow, TBitmap* APicture, bool Transparent, TStretchMode StretchMode, int Padding,
                  TCellHAlign hal, TCellVAlign val);
  TBitmap* CreatePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding, TCellHAlign hal,
                         TCellVAlign val);
  TBitmap* GetPicture(int ACol, int ARow);
  bool HasPicture(int ACol, int ARow) { return GetPicture(ACol, ARow) != nullptr; }
  bool RemovePicture(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctPicture); }
  void AddFilePicture(int ACol, int ARow, TFilePicture* AFilePicture, bool Transparent, TStretchMode StretchMode,
                      int Padding, TCellHAlign hal, TCellVAlign val);
  TFilePicture* CreateFilePicture(int ACol, int ARow, bool Transparent, TStretchMode StretchMode, int Padding,
                                  TCellHAlign hal, TCellVAlign val);
  TFilePicture* GetFilePicture(int ACol, int ARow);
  bool RemoveFilePicture(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctFilePicture); }
  // Image-list kinds; they need GridImages (the painting layer's image list).
  TCustomImageList* GridImages = nullptr;
  void SetImageIdx(int ACol, int ARow, int Idx);
  bool RemoveImageIdx(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImageList); }
  void AddDataImage(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val);
  bool HasDataImage(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctDataImage}); }
  void RemoveDataImage(int ACol, int ARow);
  void AddMultiImage(int ACol, int ARow, int Dir, TCellHAlign hal, TCellVAlign val);
  TIntList* CellImages(int ACol, int ARow);
  bool RemoveMultiImage(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctImages); }
  // Rotated text.
  void AddRotated(int ACol, int ARow, int AAngle, const std::string& s);
  void SetRotated(int ACol, int ARow, int AAngle);
  bool IsRotated(int ACol, int ARow, int& aAngle);
  bool RemoveRotated(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRotated); }
  // Buttons.
  void AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TBitmap* Glyph, TCellHAlign hal,
                    TCellVAlign val);
  TBitmap* CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                           TCellVAlign val);
  bool RemoveBitButton(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctBitButton); }
  void RemoveAllButtons();
  // Displayed column.
  void SetButtonText(int ACol, int ARow, const std::string& Caption);
  std::string GetButtonText(int ACol, int ARow);
  void PushButton(int ACol, int ARow, bool push);
  // Progress kinds.
  void AddProgressEx(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor, TColor BKTextColor);
  void AddProgressFormatted(int ACol, int ARow, TColor FGColor, TColor FGTextColor, TColor BKColor,
                            TColor BKTextColor, const std::string& Fmt, int Min, int Max);
  bool RemoveProgress(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctProgress); }
  void AddExProgress(int ACol, int ARow, int Min, int Max);
  bool RemoveExProgress(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctXPProgress); }
  void AddProgressPie(int ACol, int ARow, TColor Color, int Value);
  void SetProgressPie(int ACol, int ARow, int Value);
  bool RemoveProgressPie(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctProgressPie); }
  void AddRangeIndicator(int ACol, int ARow, int Range, TColor NegColor, TColor PosColor, bool ShowValue);
  bool RemoveRangeIndicator(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRangeIndicator); }
  // Comments and markers.
  void AddColorComment(int ACol, int ARow, const std::string& Comment, TColor Color);
  void SetComment(int ACol, int ARow, const std::string& Value);
  bool IsComment(int ACol, int ARow, std::string& comment);
  void RemoveAllComments();
  void RemoveMarker(int ACol, int ARow);
  void RemoveAllMarkers();
  // Shapes, ratings, in-cell scroll bars, expand buttons, interfaced cells.
  void AddShape(int ACol, int ARow, int Shape, TColor FillColor, TColor LineColor, TCellHAlign hal,
                TCellVAlign val);
  void SetShapeColor(int ACol, int ARow, TColor FillColor);
  TColor GetShapeColor(int ACol, int ARow);
  bool RemoveShape(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctShape); }
  void AddRating(int ACol, int ARow, int Scale, TColor FillColor, TColor EmptyColor);
  bool HasRating(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRating}); }
  bool RemoveRating(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctRating); }
  struct TScrollProp {
    int PageSize = -1, Range = -1;
  };
  void AddScrollBar(int ACol, int ARow, bool AutoRange);
  bool HasScrollBar(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctScrollbar}); }
  bool HasAutoRangeScrollBar(int ACol, int ARow);
  void SetScrollPosition(int ACol, int ARow, int Pos);
  int GetScrollPosition(int ACol, int ARow);
  void SetScrollProp(int ACol, int ARow, TScrollProp Prop);
  TScrollProp GetScrollProp(int ACol, int ARow);
  bool RemoveScrollBar(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctScrollbar); }
  void AddExpand(int ACol, int ARow, int ExpandedHeight);
  bool HasExpand(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctExpand}); }
  bool ToggleExpand(int ACol, int ARow);
  bool GetExpandState(int ACol, int ARow);
  int GetExpandHeight(int ACol, int ARow, bool Expanded);
  bool RemoveExpand(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctExpand); }
  void AddInterfacedCell(int ACol, int ARow, TObject* AObject);
  TObject* GetInterfacedCell(int ACol, int ARow);
  bool RemoveInterfacedCell(int ACol, int ARow) { return RemoveCellGraphicOfType(ACol, ARow, ctInterface); }

  // --- row and column edit operations (TGridStructure, grid_structure.cpp) ---
  virtual void InsertRows(int RowIndex, int RCount, bool UpdateCellControls = true);
  virtual void RemoveRows(int RowIndex, int RCount);
  virtual void RemoveRowsEx(int RowIndex, int RCount);
  virtual void InsertCols(int ColIndex, int CCount);
  virtual void RemoveCols(int ColIndex, int CCount);
  virtual void ClearRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void ClearRows(int RowIndex, int RCount);
  void ClearCols(int ColIndex, int CCount);
  void ClearNormalCells();
  void Clear();
  void ClearAll();
  void RemoveSelectedRows();
  virtual int RemoveDuplicates(int ACol, bool CaseSensitive);
  virtual void RemoveRowsInternal(int ARow, int Count);
  void AddRow();
  void AddColumn() { InsertCols(ColCount(), 1); }
  void ClearNormalRows(int RowIndex, int RCount);
  void ClearNormalCols(int ColIndex, int CCount);
  void ClearSelection();
  void RemoveUnSelectedRows();
  void HideSelectedRows();
  void HideUnSelectedRows();
  void RemoveCheckedRows(int CheckBoxColumn, bool RemoveChecked);
  void RemoveSelectedCols();
  void RemoveUnSelectedCols();
  void MergeCols(int ColIndex1, int ColIndex2, const std::string& Separator);
  virtual void TrimRect(int ACol1, int ARow1, int ACol2, int ARow2);
  void TrimColumn(int ACol) { TrimRect(ACol, 0, ACol, RowCount() - 1); }
  void TrimRow(int ARow) { TrimRect(0, ARow, ColCount() - 1, ARow); }
  void TrimAll() { TrimRect(0, 0, ColCount() - 1, RowCount() - 1); }
  void ColorRect(int ACol1, int ARow1, int ACol2, int ARow2, TColor AColor);
  void MergeColumnCells(int ColIndex, bool MainMerge);
  void MergeRowCells(int RowIndex, bool MainMerge);
  void SplitColumnCells(int ColIndex);
  void SplitRowCells(int RowIndex);
  void SplitAllCells();
  // Only the exact packed form counts, as for the cell texts themselves.
  bool IsWideCell(int ACol, int ARow) { return IsPackedWideText(Cells(ACol, ARow)); }
  bool IsCell(const std::string& SubStr, int& ACol, int& ARow);
  void InsertRowsCore(int RowIndex, int RCount, bool UpdateCellControls);
  void DeleteRowsCore(int RowIndex, int RCount, bool UpdateCellControls);
  friend class TGridStructure;  // the row selection, hidden rows and widths that move with rows

  // --- typed cell access (real column, displayed row; All*: real row; TGridTypedCells) ---
  int Ints(int ACol, int ARow);
  void SetInts(int ACol, int ARow, int Value);
  int AllInts(int ACol, int ARow);
  void SetAllInts(int ACol, int ARow, int Value);
  double Floats(int ACol, int ARow);
  void SetFloats(int ACol, int ARow, double Value);
  double AllFloats(int ACol, int ARow);
  void SetAllFloats(int ACol, int ARow, double Value);
  double Dates(int ACol, int ARow);
  void SetDates(int ACol, int ARow, double Value);
  double Times(int ACol, int ARow);
  void SetTimes(int ACol, int ARow, double Value);
  // The VALUE of the cell's first form control whose ID matches exactly; a
  // cell without one reads empty and is left unchanged by a write.
  std::string ControlValues(int ACol, int ARow, const std::string& ID) { return GetCtrlVal(ACol, ARow, ID); }
  void SetControlValues(int ACol, int ARow, const std::string& ID, const std::string& Value) {
    SetCtrlVal(ACol, ARow, ID, Value);
  }
  std::string GetCtrlVal(int ACol, int ARow, const std::string& ID);
  void SetCtrlVal(int ACol, int ARow, const std::string& ID, const std::string& Value);
  virtual std::string GetColumnFloatFormat(int ACol, int ARow);
  virtual std::string GetFormattedCell(int ACol, int ARow);

  // --- cell accessors in the other index spaces (grid_indexed_cells.cpp) ---
  std::string AllCells(int i, int j);
  void SetAllCells(int i, int j, const std::string& Value);
  std::string AllGridCells(int i, int j);
  void SetAllGridCells(int i, int j, const std::string& Value);
  void* AllObjects(int i, int j);
  void SetAllObjects(int i, int j, void* Value);
  TCellProperties* GetAllGridObjects(int i, int j);
  std::vector<THiddenCell>* GetHiddenRowTexts(int realRow) { return FHiddenRows.CellsOf(realRow); }
  std::u16string WideCells(int i, int j) { return DecodeWideTextOf(Cells(i, j)); }
  void SetWideCells(int i, int j, const std::u16string& Value);
  std::u16string AllWideCells(int i, int j) { return DecodeWideTextOf(AllCells(i, j)); }
  void SetAllWideCells(int i, int j, const std::u16string& Value);
  // i is the column's position before any column move.
  std::string OriginalCells(int i, int j);
  void SetOriginalCells(int i, int j, const std::string& Value);
  // Where column ACol stands now after column moves (ACol when none).
  int ColumnPosition(int ACol) const;
  // The control a cell holds (real column, displayed row); nil for none.
  TControl* CellControls(int i, int j) const;
  void SetCellControls(int i, int j, TControl* Value);
  int NumCellControls() const { return FNumCellControls; }
  std::string StrippedCells(int i, int j);
  int LinesInCell(int i, int j);
  std::string CurrentCell();
  void SetCurrentCell(const std::string& Value);
  std::string UnSortedCells(int i, int j);
  int SortedRowIndex(int ARow);
  int UnSortedRowIndex(int ARow);

  // --- per-cell property arrays (real column, displayed row; grid_cell_props.cpp) ---
  TColor Colors(int i, int j) const;
  void SetColors(int i, int j, TColor Value);
  TColor ColorsTo(int i, int j) const;
  void SetColorsTo(int i, int j, TColor Value);
  bool ReadOnly(int i, int j) const;
  void SetReadOnly(int i, int j, bool Value);
  bool WordWraps(int i, int j);
  void SetWordWraps(int i, int j, bool Value);
  TColor FontColors(int i, int j) const;
  void SetFontColors(int i, int j, TColor Value);
  TFontStyles FontStyles(int i, int j) const;
  void SetFontStyles(int i, int j, TFontStyles Value);
  int FontSizes(int i, int j) const;
  void SetFontSizes(int i, int j, int Value);
  std::string FontNames(int i, int j) const;
  void SetFontNames(int i, int j, const std::string& Value);
  TAlignment Alignments(int i, int j) const;
  void SetAlignments(int i, int j, TAlignment Value);
  void SetRowColor(int i, TColor Value);
  void SetRowFontColor(int i, TColor Value);
  void SetRowColorTo(int i, TColor Value);
  TCellGradientDirection Gradients(int i, int j) const;
  void SetGradients(int i, int j, TCellGradientDirection Value);
  // The cell's font fields over the grid's font (the grid's font itself
  // without a property record); the answer stays valid until the next call.
  const TFont& Fonts(int i, int j);
  void SetFonts(int i, int j, const TFont& Value);

  // --- sub-objects ---
  TSearchFooter& SearchFooter() { return *FSearchFooter; }
  TNavigation& Navigation() { return *FNavigation; }
  TMouseActions& MouseActions() { return *FMouseActions; }
  TBands& Bands() { return *FBands; }
  TSyncGrid& SyncGrid() { return *FSyncGrid; }
  // The grid keeps its own synchronisation settings, taken over from Value.
  void SetSyncGrid(const TSyncGrid& Value) { FSyncGrid->Assign(&Value); }
  TFocusHelper& FocusHelper() { return *FFocusHelper; }
  // The floating glow around the edited cell (FocusHelper.Enabled): shown
  // around R (client coordinates) when an editor opens, placed again on the
  // current cell, hidden once the cell's value is validated.
  void ShowFocusWindow(const TRect& R);
  void MoveFocusWindow();
  void HideFocusWindow();
  // The one grid of the process whose glow shows; nullptr when none.
  static TExStringGrid* FocusFrameOwner();
  TGridFocusWindow* FocusWindow() const { return FFocusWindow; }
  TCellNode& CellNode() { return *FCellNode; }
  TSizeWhileTyping& SizeWhileTyping() { return FSizeWhileTyping; }
  TColumnSize& ColumnSize() { return *FColumnSize; }
  THTMLSettings& HTMLSettings() { return *FHTMLSettings; }
  // Pictures of HTML cell text: named ones from the container, by URL from the cache.
  TPictureContainer* PictureContainer = nullptr;
  THTMLPictureCache FImageCache;
  TPrintSettings& PrintSettings() { return *FPrintSettings; }
  TShowModified& ShowModified() { return *FShowModified; }

  // --- printing and preview (ex_string_grid_print.cpp): pages in 0.1 mm, y upwards ---
  // Font heights for printing, with the current print scale, and back.
  int MapFontHeight(int pointsize) const;
  int MapFontSize(int Height) const;
  // On the program's printer (Printer()); false with LastPrintError when the
  // printer or the PDF file fails.
  bool Print();
  bool PrintRect(const TGridRect& Gridrect);
  bool PrintSelection();
  bool PrintSelectedRows();
  bool PrintSelectedCols();
  // Page PreviewPage drawn into Displayrect of a canvas.
  void PrintPreview(TCanvas& Canvas, const TRect& Displayrect);
  void PrintPreviewRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Gridrect);
  void PrintPreviewSelection(TCanvas& Canvas, const TRect& Displayrect);
  void PrintPreviewSelectedRows(TCanvas& Canvas, const TRect& Displayrect);
  void PrintPreviewSelectedCols(TCanvas& Canvas, const TRect& Displayrect);
  // The first page drawn on a canvas, over DrawRect.
  void PrintDraw(TCanvas& Canvas, const TRect& DrawRect);
  void PrintDrawRect(TCanvas& Canvas, const TRect& DrawRect, const TGridRect& Gridrect);
  // A window that pages through the whole grid as the printer lays it out.
  std::unique_ptr<TPrintPreviewForm> CreatePrintPreviewForm();
  int PreviewPage() const { return FPrintPageFrom; }
  void SetPreviewPage(int Value) { FPrintPageFrom = FPrintPageTo = Value; }
  int PrintNrOfPages() const { return FPrintPageNum; }
  bool IsPrintPreview() const { return FIsPrintPreview; }
  const TRect& PrintPageRect() const { return FPrintPageRect; }
  int PrintPageWidth() const { return FPrintPageWidth; }
  int PrintColStart() const { return FPrintColStart; }
  int PrintColEnd() const { return FPrintColEnd; }
  bool FastPrint = false, PrinterDriverFix = false;
  std::string LastPrintError;
  std::function<void(TObject*, int NrOfPages, int& FromPage, int& ToPage)> OnPrintStart;
  std::function<void(TObject*, TPageCanvas& Canvas, int PageNr, int PageXSize, int PageYSize)> OnPrintPage;
  std::function<void(TObject*, int ARow, bool& NewPage)> OnPrintNewPage;
  std::function<void(TObject*, TPageCanvas& Canvas, int LastRow, int LastRowOffset, int LastPage, int PageXSize,
                     int PageYSize)>
      OnPrintPageDone;
  std::function<void(TObject*, int PageNr, bool& Cancel)> OnPrintCancel;
  std::function<void(TObject*, int ACol, int& Width)> OnPrintSetColumnWidth;
  std::function<void(TObject*, int ARow, int& Height)> OnPrintSetRowHeight;
  std::function<void(TObject*, double& ScaleFactor, bool& Allow)> OnFitToPage;
  std::function<void(TObject*, int PageNum, int PageColNum, std::string& PageNumString)> OnPrintGetPageNum;
  // Per printed cell: its colours and font, its lines and their pen.
  // A printed cell's measure in 0.1 mm, which the handler may change.
  std::function<void(TObject*, int ACol, int ARow, TSize& Size, bool Printing)> OnCustomCellSize;
  TGridColorEvent OnGetCellPrintColor;
  TGridBorderEvent OnGetCellPrintBorder;

 private:
  friend class TGridPrintRun;  // the print pass's page, scale and column band
  int FPrintPageFrom = 1, FPrintPageTo = 1, FPrintPageNum = 0;
  bool FIsPrintPreview = false;
  double FPrintFontScale = 1.0;
  TRect FPrintPageRect{};
  int FPrintPageWidth = 0, FPrintColStart = 0, FPrintColEnd = 0;
  // The driver: lays the rectangle out page by page on a canvas of W x H
  // (H negative); mode 0 draws a preview, 1 prints, 2 and 3 count.
  int PrintGridPages(TPageCanvas& Canvas, int Mode, int Total, bool SelectionOnly, int W, int H,
                     const std::function<void()>& NewSheet);
  bool PrintGridRect(const TGridRect& Rect, bool SelectionOnly);
  void PreviewGridRect(TCanvas& Canvas, const TRect& Displayrect, const TGridRect& Rect, bool SelectionOnly);
  TGridRect FPrintRect{};

 public:
  // --- visual and print settings files (ex_string_grid_settings_files.cpp) ---
  // The looks as Name=value lines. False with the message: "Cannot Create "
  // or "Cannot open file " and the name; a value that is not a number ends
  // the reading with the values before it applied.
  bool SaveVisualProps(const std::string& FileName, std::string& error);
  bool LoadVisualProps(const std::string& FileName, std::string& error);
  // The print settings as section Section of the INI file Key; the file's
  // other sections and lines stay. Loading writes the file back.
  bool SavePrintSettings(const std::string& Key, const std::string& Section, std::string& error);
  bool LoadPrintSettings(const std::string& Key, const std::string& Section, std::string& error);
  TBalloonSettings Balloon;

  TFloatingFooter FloatingFooter{this};
  TSortSettings SortSettings;
  TControlLook ControlLook;
  TSortIndexList SortIndexes;
  TIntList FSortRowXRef{0, 0}, FUnSortRowXRef{0, 0}, FMergedColumns{0, 0}, FSelectedRows{0, 0},
      FColumnOrder{0, 0}, FOrigColSizes{-1, -1};
  TControlList ControlList;
  TRowFlags FModifiedRows, FDisabledRows;
  TFont FixedFont, ActiveCellFont;
  std::vector<std::string> RowHeaders, LookupItems;

  // --- settings that change how cells look: setting one repaints ---
  TColor SelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor v) { SetAndRepaint(FSelectionColor, v); }
  TColor SelectionTextColor() const { return FSelectionTextColor; }
  void SetSelectionTextColor(TColor v) { SetAndRepaint(FSelectionTextColor, v); }
  bool ShowSelection() const { return FShowSelection; }
  void SetShowSelection(bool v) { SetAndRepaint(FShowSelection, v); }
  bool HideFocusRect() const { return FHideFocusRect; }
  void SetHideFocusRect(bool v) { SetAndRepaint(FHideFocusRect, v); }
  TGridLook Look() const { return FLook; }
  // Applies the look's colour preset (fixed-cell gradients, lines, active
  // cell, selection, search footer, border and scroll type).
  void SetLook(TGridLook Value);
  static void LookToString(TGridLook Look, std::string& Text);
  static void LookToCaption(TGridLook Look, std::string& Text);
  // The component style last applied.
  TSuiteStyle Style() const { return FStyle; }
  // While the grid's stored properties are being read.
  bool Loading() const { return FLoading; }
  void SetLoading(bool v) { FLoading = v; }
  // A fixed-cell gradient set through ControlLook reaches the colours painted.
  void FixedGradientChanged(TControlLook::TFixedGradient which, TColor v);
  int ZoomFactor() const { return FZoomFactor; }
  void SetZoomFactor(int v) { SetAndRepaint(FZoomFactor, v); }
  bool Flat() const { return FFlat; }
  void SetFlat(bool v) { SetAndRepaint(FFlat, v); }
  bool ActiveCellShow() const { return FActiveCellShow; }
  void SetActiveCellShow(bool v) { SetAndRepaint(FActiveCellShow, v); }

  // --- settings (defaults as a new grid has them) ---
  TColor HighlightColor() const { return FHighlightColor; }
  TColor HighlightTextColor() const { return FHighlightTextColor; }
  // bsSingle gives the grid a frame of two pixels outside its cells (the
  // window's client edge), where PaintBorder draws.
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  // Repaints the frame; it shows BorderColor for the looks glSoft and
  // glSuite to glOffice2007 unless Flat (PaintNonClient draws it).
  void PaintBorder();
  void PaintNonClient() override;
  // The grid's look colours; each setter repaints. The plain fixed-cell
  // gradient (SuiteGradientFrom .. MirrorTo) is kept as RGB.
#define KT_LOOK_COLOR(N) \
  TColor N() const { return FColors.N; } \
  void Set##N(TColor v) { SetAndRepaint(FColors.N, v); }
  KT_LOOK_COLOR(HintColor)
  KT_LOOK_COLOR(SelectionColorTo)
  KT_LOOK_COLOR(SelectionMirrorColor)
  KT_LOOK_COLOR(SelectionMirrorColorTo)
  KT_LOOK_COLOR(ActiveCellColor)
  KT_LOOK_COLOR(ActiveCellColorTo)
  KT_LOOK_COLOR(DisabledFontColor)
  KT_LOOK_COLOR(BorderColor)
  KT_LOOK_COLOR(SuiteGradientHoverFrom)
  KT_LOOK_COLOR(SuiteGradientHoverTo)
  KT_LOOK_COLOR(SuiteGradientHoverMirrorFrom)
  KT_LOOK_COLOR(SuiteGradientHoverMirrorTo)
  KT_LOOK_COLOR(SuiteGradientHoverBorder)
  KT_LOOK_COLOR(SuiteGradientDownFrom)
  KT_LOOK_COLOR(SuiteGradientDownTo)
  KT_LOOK_COLOR(SuiteGradientDownMirrorFrom)
  KT_LOOK_COLOR(SuiteGradientDownMirrorTo)
  KT_LOOK_COLOR(SuiteGradientDownBorder)
#undef KT_LOOK_COLOR
#define KT_RGB_COLOR(N) \
  TColor N() const { return FColors.N; } \
  void Set##N(TColor v) { SetAndRepaint(FColors.N, v == clNone ? v : ColorToRGB(v)); }
  KT_RGB_COLOR(SuiteGradientFrom)
  KT_RGB_COLOR(SuiteGradientTo)
  KT_RGB_COLOR(SuiteGradientMirrorFrom)
  KT_RGB_COLOR(SuiteGradientMirrorTo)
#undef KT_RGB_COLOR
  // Set through SetURLColor, which repaints only while links show.
  TColor URLColor() const { return FColors.URLColor; }
  const TGridColors& LookColors() const { return FColors; }
  const TColorTones& Tones() const { return FTones; }
  TVAlignment VAlignment() const { return FVAlignment; }
  TEditorType DefaultEditor = edNormal;
  bool FixedAsButtons() const { return FFixedAsButtons; }
  void SetFixedAsButtons(bool v) { SetAndRepaint(FFixedAsButtons, v); }
  bool UseInternalHintClass = true;
  int SelectionColorMixerFactor() const { return FSelectionColorMixerFactor; }
  bool FitCellsInGrid = true;
  bool ShowDesignHelper() const { return FShowDesignHelper; }
  bool UseDisabledFont() const { return FUseDisabledFont; }
  void SetUseDisabledFont(bool v) { SetAndRepaint(FUseDisabledFont, v); }
  bool EnableHTML() const { return FEnableHTML; }
  void SetEnableHTML(bool v) { SetAndRepaint(FEnableHTML, v); }
  bool EnableWheel = true, QuoteEmptyCells = true, AlwaysQuotes = false;
  bool ShowNullDates() const { return FShowNullDates; }
  void SetShowNullDates(bool v) { SetAndRepaint(FShowNullDates, v); }
  char Delimiter = '\0';
  bool JavaCSV = false;
  std::string PasswordChar = "*", CheckTrue = "Y", CheckFalse = "N";
  const std::string& FloatFormat() const { return FFloatFormat; }
  void SetFloatFormat(const std::string& v) { SetAndRepaint(FFloatFormat, v); }
  std::string XMLEncoding = "ISO-8859-1", FilterDropDownClear = "(All)";
  bool FilterDropDownAuto = false, FilterIncremental = false, FilterNormalCellsOnly = true, AutoFilterUpdate = true;
  bool FilterAllColumns = false;
  TGridCoord XYOffset() const { return FXYOffset; }
  bool SaveFixedCells = true, SaveFixedRows = false, SaveFixedCols = false, SaveHiddenCells = false,
       SaveVirtCells = true, SaveWithHTML = true, LoadFirstRow = true, ClearTextOnly = false,
       ExcelClipboardFormat = false;
  bool EnhRowColMove = true, SizeGrowOnly = false, IntelliZoom = true;
  int MinRowHeight = 0, MaxRowHeight = 0, MinColWidth = 0, MaxColWidth = 0, GroupColumn = -1;
  bool AutoNumAlign = false, AutoSize = false;
  bool AutoThemeAdapt() const { return FAutoThemeAdapt; }
  // Follows the desktop's theme: adapts at once when switched on and
  // registers the grid with the theme notifier (unregisters when off).
  void SetAutoThemeAdapt(bool v);
  int MaxEditLength = 0;
  std::string EditMask;
  // The edit mask of a cell (edMaskEditBtn): EditMask as OnGetEditMask changes it.
  virtual std::string GetCellEditMask(int ACol, int ARow);
  std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)> OnGetEditMask;

  // --- sizing to contents (TGridSizer, grid_sizer.cpp), numbering and swapping ---
  // Size of a cell's displayed text (ACol real; VS: at the cell's width,
  // SB: room for an in-cell control). The one measure auto-sizing uses.
  TSize GetCellTextSize(int ACol, int ARow, bool VS = false, bool SB = false);
  virtual TSize CalcCellTextSize(int ACol, int DCol, int ARow, bool VS, bool SB);
  void AutoSizeCol(int ACol, int Padding = 0);
  virtual void DoAutoSizeCol(int ACol, bool GrowOnly);
  void AutoSizeColumns(bool DoFixedCols, int Padding = 0);
  void AutoSizeRow(int ARow, int Padding = 0);
  virtual void DoAutoSizeRow(int ARow, bool GrowOnly, int Padding);
  void AutoSizeRows(bool DoFixedRows, int Padding = 0);
  void SetRowHeightForLines(int ARow, int Lines, int Extra);
  void AutoSizeCells(bool DoFixedCells, int PaddingX, int PaddingY);
  void AutoFitColumns(bool DoFixedCells);
  void SizeToCols();
  void SizeToRows();
  void SizeToCells();
  bool GetAutoSize() const { return AutoSize; }
  void SetAutoSize(bool v);
  int AutoNumberStart = 0, AutoNumberOffset = 0, FilterDropDownRow = 0;
  TSortDirection AutoNumberDirection = sdAscending;
  void AutoNumberCol(int ACol);
  void AutoNumberRow(int ARow);
  void SwapColumns(int ACol1, int ACol2);
  void SwapRows(int ARow1, int ARow2);
  virtual void SortSwapRows(int ARow1, int ARow2);
  int Swaps = 0, SortRow = -1;
  // Progress of long operations: state 0 start, 5 per row, 2 end.
  virtual void ExportNotification(int, int) {}

  // --- stretching and size changes (TGridResizer, grid_resizer.cpp) ---
  void StretchColumnToClient(int Index);
  void StretchRightColumn() { StretchColumnToClient(ColCount() - 1); }
  virtual void DoUpdateColumnSize(int ACol, int& AWidth);
  virtual void DoUpdateAutoColumnSize(int ACol, int& AWidth);
  int AllColWidths(int i) const;
  void SetAllColWidths(int i, int Value);
  void InitOrigColSizes();
  int FOldSize = 0;
  // The user sizing a column or row with the mouse (-1: none).
  int FSizingCol = -1, FSizingColWidth = 0, FSizingRow = -1, FSizingRowHeight = 0;
  bool FMouseResize = false;
  friend class TGridResizer;  // the mouse-sizing state above
  std::function<void(TObject*, int, bool&)> OnColumnSize, OnRowSize;
  std::function<void(TObject*, int)> OnEndColumnSize, OnEndRowSize;
  std::function<void(TObject*, int, int&)> OnUpdateColumnSize;

  // --- content queries (TGridGraphicPlaces, TGridDisplayText) ---
  TPoint GetCellGraphicSize(int ACol, int ARow);
  virtual void CalcCellGraphicSize(int ACol, int ARow, TPoint& Size, int ExtraHeight);
  virtual TPoint CalcCellGraphicPrintSize(int ACol, int ARow, int CellWidth, int CellHeight,
                                          double ScaleFactor);
  TRect GetCellGraphicRect(int ACol, int ARow);
  TRect GetExpandButtonRect(int ACol, int ARow);
  TIntList* GetCellImages(int ACol, int ARow) { return CellImages(ACol, ARow); }
  intptr_t GetCellImageRef(int ACol, int ARow);
  virtual TCustomImageList* GetGridImageList() { return static_cast<TCustomImageList*>(GridImages); }
  bool IsSortIndicatorCell(int ACol, int ARow);
  int GetNodeIndent(int ARow) override;
  bool HasNodes() override;
  bool IsNode(int ARow);
  bool IsSummary(int ARow);
  void GetDisplText(int ACol, int ARow, std::string& Value) const override;
  void RepaintActiveHeaders(int OldCol, int OldRow, int NewCol, int NewRow);
  virtual void DoCanAddRow(bool& CanAdd);
  virtual void DoCanInsertRow(int ARow, bool& CanInsert);
  virtual void DoColorSelect(TColor Color, const std::string& Value);
  virtual void DoImageSelect(int Index);
  void DoUnitChanged(TObject* Sender, const std::string& Text);
  std::function<void(TObject*, bool&)> OnCanAddRow;
  std::function<void(TObject*, int, bool&)> OnCanInsertRow;
  std::function<void(TObject*, int, int, TColor, const std::string&)> OnColorSelect;
  std::function<void(TObject*, int, int, int)> OnImageSelect;
  std::function<void(TObject*, int, int, const std::string&)> OnUnitChanged;
  bool URLShow() const { return FURLShow; }
  void SetURLShow(bool v) { SetAndRepaint(FURLShow, v); }
  bool URLShowInText() const { return FURLShowInText; }
  void SetURLShowInText(bool v) { SetAndRepaint(FURLShowInText, v); }
  bool URLFull() const { return FURLFull; }
  void SetURLFull(bool v);
  void SetURLColor(TColor v);

  // --- selection test and selected text (TGridSelectionQuery) ---
  void SelectCells(int FromCol, int FromRow, int ToCol, int ToRow) {
    SetSelection({FromCol, FromRow, ToCol, ToRow});
  }
  bool IsSelected(int ACol, int ARow);
  std::string SelectedText();

  // --- properties and notifications ---
  void SetSelectionColorMixerFactor(int v);
  bool SelectionColorMixer() const { return FSelectionColorMixer; }
  void SetSelectionColorMixer(bool v) { SetAndRepaint(FSelectionColorMixer, v); }
  bool SelectionRectangle() const { return FSelectionRectangle; }
  void SetSelectionRectangle(bool v) { SetAndRepaint(FSelectionRectangle, v); }
  bool SelectionResizer() const { return FSelectionResizer; }
  void SetSelectionResizer(bool v) { SetAndRepaint(FSelectionResizer, v); }
  void SetShowDesignHelper(bool v) { SetAndRepaint(FShowDesignHelper, v); }
  void SetVAlignment(TVAlignment v);
  void SetFixedFont(const TFont& v);
  void SetActiveCellFont(const TFont& v);
  // With the active cell or row shown, the headers and the row the selection leaves repaint.
  void SetGridSelection(const TGridRect& r);
  // A change of the merged-columns list merges those columns anew.
  void MergedColumnsChanged();
  void SetHighlightColor(TColor v);
  void SetHighlightTextColor(TColor v);
  void SetXYOffset(TGridCoord v);
  void UpdateXYOffset(int X, int Y) { FXYOffset = {X, Y}; }
  bool SpreadSheet() const { return FSpreadSheet; }
  void SetSpreadSheet(bool v);
  void SetMaxEditLength(int v) { MaxEditLength = v; }
  std::string Version() const;
  int PrintColWidth(int ACol) const;
  int PrintColOffset(int ACol) const;
  static constexpr int kPrintColumns = 512;
  std::vector<int> MaxWidths = std::vector<int>(kPrintColumns), Indents = std::vector<int>(kPrintColumns);
  void RegisterSelListener(ITExStringGridSelect* AListener) { FISelect = AListener; }
  void UnRegisterSelListener(ITExStringGridSelect*) { FISelect = nullptr; }
  void RegisterNotifier(TGridChangeNotifier* ANotifier);
  void UnRegisterNotifier(TGridChangeNotifier* ANotifier);
  // The selection listener hears of the new current cell.
  void NotifySelListener(int ACol, int ARow);
  void AddComboStringObject(const std::string& S, TObject* AObject);
  bool RemoveComboString(const std::string& S);
  int GetComboCount() const { return int(FEdit.ComboItems.size()); }
  int ComboIndex(int ACol, int ARow);
  void SetComboIndex(int ACol, int ARow, int Index);
  virtual void DoCalcFooter(int ACol);
  std::function<void(TObject*, int, int, std::string&)> OnCalcFooter;
  void CalcFooterCell(int ACol, int FooterRow, int Hidden);
  void AppendRow() { SetRowCount(RowCount() + 1); }

  // --- column and row calculations (ACol real; TGridStatistics) ---
  double ColumnSum(int ACol, int FromRow, int ToRow);
  double ColumnAvg(int ACol, int FromRow, int ToRow);
  double ColumnMin(int ACol, int FromRow, int ToRow);
  double ColumnMax(int ACol, int FromRow, int ToRow);
  double ColumnStdDev(int ACol, int FromRow, int ToRow);
  double ColumnDistinct(int ACol, int FromRow, int ToRow);
  double ColumnCustomCalc(int ACol, int FromRow, int ToRow);
  double RowSum(int ARow, int FromCol, int ToCol);
  double RowAvg(int ARow, int FromCol, int ToCol);
  double RowMin(int ARow, int FromCol, int ToCol);
  double RowMax(int ARow, int FromCol, int ToCol);
  std::function<void(TObject*, int, int, int, double&)> OnColumnCalc;

  // --- highlighting, checking, filling, headers, column order ---
  static std::string HilightText(bool DoCase, const std::string& S, const std::string& Text);
  static std::string MarkText(bool DoCase, const std::string& S, const std::string& Text);
  static std::string UnHilightText(const std::string& S);
  static std::string UnMarkText(const std::string& S);
  void HilightInCell(bool DoCase, int Col, int Row, const std::string& HiText);
  void MarkInCell(bool DoCase, int Col, int Row, const std::string& HiText);
  void UnHilightInCell(int Col, int Row);
  void UnMarkInCell(int Col, int Row);
  void HilightInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
  void MarkInCol(bool DoFixed, bool DoCase, int Col, const std::string& HiText);
  void UnHilightInCol(bool DoFixed, int Col);
  void UnMarkInCol(bool DoFixed, int Col);
  void HilightInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
  void MarkInRow(bool DoFixed, bool DoCase, int Row, const std::string& HiText);
  void UnHilightInRow(bool DoFixed, int Row);
  void UnMarkInRow(bool DoFixed, int Row);
  void HilightInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
  void MarkInGrid(bool DoFixed, bool DoCase, const std::string& HiText);
  void UnHilightInGrid(bool DoFixed);
  void UnMarkInGrid(bool DoFixed);
  TExStringGridCheck* CellChecker = nullptr;
  // Checks one cell with CellChecker (the index check of the base grid is TBaseGrid::CheckCell).
  bool CheckCell(int Col, int Row);
  bool CheckCells(int FromCol, int FromRow, int ToCol, int ToRow);
  bool CheckCol(bool DoFixed, int Col);
  bool CheckRow(bool DoFixed, int Row);
  bool CheckGrid(bool DoFixed);
  void TextFill(bool DoFixed, const std::string& Txt);
  void FormatFill(bool DoFixed, const std::string& Fmt);
  void RandomFill(bool DoFixed, int Rnd);
  void LinearFill(bool DoFixed);
  void ClearColumnHeaders();
  void ShowColumnHeaders();
  void ClearRowHeaders();
  void ShowRowHeaders();
  void SetRowHeaders(const std::vector<std::string>& v);
  void SetColumnOrder();
  int ColumnAtPosition(int APos);
  void ResetColumnOrder();
  int ColumnByHeader(const std::string& AValue);

  // --- scroll bars (ex_string_grid_scroll.cpp) ---
  TScrollType ScrollType() const { return FScroller.ScrollType(); }
  // ssFlat and ssEncarta give the window's bars the flat look, ssMetro thin
  // bars inside the grid instead of them.
  void SetScrollType(TScrollType Value);
  TColor ScrollColor() const { return FScroller.ScrollColor(); }
  void SetScrollColor(TColor Value);
  int ScrollWidth() const { return FScroller.ScrollWidth(); }
  void SetScrollWidth(int Value);
  bool ScrollProportional() const { return FScroller.ScrollProportional(); }
  void SetScrollProportional(bool Value);
  TScrollBarAlways ScrollBarAlways() const { return FScroller.ScrollBarAlways(); }
  void SetScrollBarAlways(TScrollBarAlways Value);
  // A bar whose rows (columns) all fit shows, disabled, when the setting
  // names it; Force with saNone hides such bars.
  void ApplyScrollBarAlways(bool Force);
  TScrollHintType ScrollHints = shNone;
  // Scroll while a thumb is dragged.
  bool ScrollSynch = false;
  TScrollHintEvent OnScrollHint;
  bool ScrollHintShowing() const { return FScrollHintShow; }
  const std::string& ScrollHintText() const { return FScroller.HintText(); }
  // The flat bars' primitives.
  void InitFlatScrollBars();
  void DoneFlatScrollBars();
  bool FlatScrollBars() const { return FScroller.FlatScrollBars(); }
  void ApplyFlatScrollStyle();
  void ApplyFlatScrollColor();
  void ApplyFlatScrollWidth();
  void UpdateFlatScrollBars();
  // The window bars' range and page for a thumb that shows the visible share.
  void UpdateVertScrollProportional();
  void UpdateHorzScrollProportional();
  // The thin bars of ssMetro (null while absent).
  void CreateThinScrollBars();
  TScrollControl* VertThinScrollBar() const { return FScroller.VertThinScrollBar(); }
  TScrollControl* HorzThinScrollBar() const { return FScroller.HorzThinScrollBar(); }
  void ScrollMessage(bool Vertical, TScrollCode Code, int Pos) override;

  // --- sorting (TGridSorter, grid_sorter.cpp) ---
  int CompareCells(int ACol, int ARow1, int ARow2, TSortDirection Direction = sdAscending);
  int CompareRows(int ACol, int ARow1, int ARow2);
  int CompareRowsIndexed(int Index, int ARow1, int ARow2);
  virtual void QSort();
  virtual void QSortIndexed();
  virtual void QUnSort();
  void Sort(int Column, TSortDirection Direction);
  void SortByColumn(int Col);
  void QuickSort(int Col, int Left, int Right);
  void QuickSortIndexed(int Left, int Right);
  bool SortLine(int Col, int ARow1, int ARow2);
  void InitSortXRef();
  // The click on a header cell of the sort row (ACol displayed).
  void HeaderClickSort(int ACol, TShiftState Shift);
  int SortDir = 1;
  TCustomCompareEvent OnCustomCompare;
  TRawCompareEvent OnRawCompare;
  TClickSortEvent OnClickSort;
  TCanSortEvent OnCanSort;

 protected:
  void SortRange(int Col, int Lo, int Hi);
  void SortRangeIndexed(int Lo, int Hi);
  friend class TGridSorter;  // the sort's row cross-references and node count
  // Runs a sort with the spare rows in place and puts the grid back after it,
  // also when a comparison raises.
  void WithSpareRows(bool KeepRow, const std::function<void()>& Body);

 public:

  // --- filtering (ex_string_grid_filter.cpp) ---
  TFilter Filter;
  bool FilterActive() const { return FFilterRun.FilterActive(); }
  void SetFilterActive(bool Value);
  virtual bool MatchFilter(int ARow);
  virtual std::string GetCalculatedCellText(int ACol, int ARow) { return Cells(ACol, ARow); }
  void FilterRow(int ARow);
  void ApplyFilter();
  bool RemoveLastFilter();
  void RemoveAllFilters();
  void NarrowDown(const std::string& ACondition, int AColumn);
  void SetFilterDropDownRow(int Value);
  void SetFilterDropDownAuto(bool Value);
  int FilterFixedRows = 0;
  std::string LastFilter;
  std::function<void(TObject*, int, bool&)> OnCustomFilter;
  std::function<void(TObject*, int)> OnFilterProgress;
  TNotifyEvent OnFilterDone;

  // --- find and replace (TGridFind, grid_find.cpp) ---
  TPoint Find(TPoint StartCell, const std::string& s, TFindParams FindParams);
  TPoint FindWide(TPoint StartCell, const std::u16string& s, TFindParams FindParams);
  TPoint FindFirst(const std::string& s, TFindParams FindParams);
  TPoint FindNext();
  int Replace(const std::string& OrigStr, const std::string& NewStr, TFindParams FindParams);
  // Type-ahead: the first row whose sort column starts with s (upper-cased).
  int Search(const std::string& s);
  TFindParams FindParams;
  std::string SearchCache;
  std::u16string SearchCacheWide;
  TPoint SearchCell{-1, -1};
  int FindCol = 0, FindRow = 0;
  bool FindBusy = false;

 public:
  // --- search footer (TGridSearchFooter, grid_search_footer.cpp) ---
  enum TSearchAction { saFindFirst, saFindPrevious, saFindNext };
  using TSearchFooterActionEvent =
      std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value, TSearchAction Action)>;
  // The panel along the bottom edge; made the first time it is asked for.
  TSearchPanel* SearchPanel();
  // Search as you type: the edit's text changed.
  void SearchFooterEditChange();
  void SearchFooterFindNext();
  void SearchFooterFindPrevious();
  // The panel's close and highlight buttons.
  void SearchFooterClose();
  void SearchFooterHighlight();
  virtual void DoSearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction SearchAction);
  // A translucent stay-on-top picture of the cell range that never takes the
  // focus (shown while a selection is dragged); the caller shows, moves and
  // deletes it.
  TNoActiveForm* SelectionToForm(const TGridRect& ARect);
  TSearchFooterActionEvent OnSearchFooterAction;
  TSearchEditChangeEvent OnSearchEditChange;
  TNotifyEvent OnSearchFooterClose, OnCreatedSearchFooter;

 protected:
  // Alt+the accelerator of a footer button's caption runs that button's search
  // or highlight while the footer is shown.
  bool DialogChar(TKeyChar Ch, TShiftState Shift) override;
  TGridSearchFooter FSearchFooterPart{*this};

 public:
  // --- header filter drop-down (TGridFilterDropDown, grid_filter_drop_down.cpp) ---
  using TFilterSelectEvent = std::function<void(TObject* Sender, int Column, int ItemIndex,
                                                const std::string& FriendlyName, std::string& FilterCondition)>;
  using TFilterCheckEvent =
      std::function<void(TObject* Sender, int Column, int ItemIndex, const std::string& FriendlyName,
                         std::string& FilterCondition, TDropCheckList* CheckList)>;
  TFilterDropDown& FilterDropDown() { return FFilterDropDown; }
  // A check list where every checked entry is an or-condition.
  bool FilterDropDownCheck = false;
  // The column (real) whose list is open; -1: none.
  int FilterCol() const { return FFilterCol; }
  // Opens the list of displayed column ACol under its filter button; false
  // when the column has no entries.
  bool OpenFilterDropDown(int ACol);
  // The mouse release as the grid's mouse handling passes it on: on a filter
  // button of a column whose list is not open it opens that list (true);
  // any other release hides an open list.
  bool FilterDropDownMouseUp(int X, int Y);
  void HideFilterDropDown();
  // The two lists (made on first use).
  TDropList* FilterDropList();
  TDropCheckList* FilterCheckList();
  virtual void DoFilterDropListSelect(TObject* Sender, int ItemIndex);
  virtual void DoFilterCheckListSelect(TObject* Sender, int ItemIndex);
  TFilterSelectEvent OnFilterSelect;
  TFilterCheckEvent OnFilterCheck;

 protected:
  TFilterDropDown FFilterDropDown;
  int FFilterCol = -1;
  friend class TGridFilterDropDown;  // the filtered column and its filter list
  TGridFilterDropDown FFilterLists{*this};

 public:
  // --- column settings (TGridColumnStates, grid_column_states.cpp) ---
  // The column order under "Pos<n>" keys beside the widths.
  virtual bool SaveColPositions();
  virtual void LoadColPositions();
  std::string ColumnStatesToString();
  void StringToColumnStates(const std::string& Value);

  // --- undo list, outline nodes, grouping ---
  // Outline nodes in column 0; ARow is real where the name says so (Add,
  // Remove, Expand, Contract, MarkSummaryRow), displayed otherwise.
  void AddNode(int ARow, int Span);
  void MarkSummaryRow(int ARow);
  void RemoveNode(int ARow);
  void RemoveAllNodes();
  bool NodeState(int ARow);
  void SetNodeState(int ARow, bool Value);
  int GetNodeLevel(int ARow);
  int GetNodeSpan(int ARow);
  void SetNodeSpan(int ARow, int Span);
  void UpdateNodeSpan(int ARow, int Delta);
  int GetSubNodeCount(int ARow);
  void UpdateSubNodeCount(int ARow, int Delta);
  void ExpandNode(int ARow);
  void ContractNode(int ARow);
  void DoExpandNode(int ARow);
  void ExpandAll();
  void ContractAll();
  int GetParentRow(int ARow);
  int GetNodeSpanType(int ARow);
  bool IsNodeGlyphClick(int ARow, int X);
  int NumNodes() const { return FNumNodes; }
  // The node count taken anew from the rows' node cells (after cells were
  // loaded); column 0 repaints when there are nodes.
  void RecountNodes();
  // Rows inserted and removed by the insert and delete keys: a row without a
  // parent node as a normal row, a row inside a node as a child row that
  // widens (narrows) the node and its ancestors.
  void InsertNormalRow(int ARow);
  void InsertChildRow(int ARow, int InsertAt);
  void RemoveNormalRow(int ARow);
  void RemoveChildRow(int ARow);
  // Places every listed cell control on its cell and shows it, or hides it
  // while its row or column is hidden or scrolled out of view.
  void CellControlsUpdate(bool rebuildlist = false);

  // Grouping by a column's values (TGridGrouper, grid_grouper.cpp): a header
  // row, an outline node, before every run of equal values.
  TGrouping& Grouping() { return *FGrouping; }
  const TGrouping& Grouping() const { return *FGrouping; }
  virtual void Group(int Colindex);
  virtual void UnGroup();
  virtual void SubGroup(int Colindex);
  virtual void SubUnGroup(int Colindex);
  // -1 ungroups, a column above 0 groups by it; other values change nothing.
  void SetGroupColumn(int Value);
  bool IsGrouping() const { return FGrouper.IsGrouping(); }
  // Per-group statistic (TGroupCalcMethod) into each expanded group's header,
  // or its summary row with Grouping().Summary.
  void GroupCalc(int Colindex, int method);
  void GroupSum(int Colindex) { FGrouper.GroupCalcWithFooter(Colindex, gcSum); }
  void GroupAvg(int Colindex) { FGrouper.GroupCalcWithFooter(Colindex, gcAvg); }
  void GroupMin(int Colindex) { FGrouper.GroupCalcWithFooter(Colindex, gcMin); }
  void GroupMax(int Colindex) { FGrouper.GroupCalcWithFooter(Colindex, gcMax); }
  void GroupCount(int Colindex) { FGrouper.GroupCalcWithFooter(Colindex, gcCount); }
  void GroupCustomCalc(int Colindex) { GroupCalc(Colindex, gcCustom); }
  void GroupDistinct(int Colindex) { GroupCalc(Colindex, gcDistinct); }
  void GroupStdDev(int Colindex) { GroupCalc(Colindex, gcStdDev); }
  virtual double DoGroupCalc(int ACol, int FromRow, int ToRow);
  std::function<void(TObject* Sender, int ACol, int FromRow, int ToRow, double& Res)> OnGroupCalc;
  // Sorts the rows of every expanded group of the deepest level on
  // SortSettings.Column (or SortIndexes); node rows stay where they are.
  virtual void QSortGroup() { FGrouper.SortGroups(false); }
  virtual void QSortGroupIndexed() { FGrouper.SortGroups(true); }

  // --- edit links, form controls in cell text, floating footer ---
  // (TGridEditLink, grid_edit_link.cpp; TGridFormControls, grid_form_controls.cpp;
  // TGridCellControls, grid_cell_controls.cpp; floating_footer.cpp)
  // The application's editor of edCustom cells; a column grid copies its column's link here.
  TEditLink* EditLink = nullptr;
  // Opens the editor over form control CtrlID (type CtrlType, value CtrlValue)
  // drawn at R (client coordinates) in cell (CellCol real, CellRow); ACol is
  // the displayed column OnControlComboList gets. Types other than EDIT,
  // PASSWORD, MASK and COMBO open nothing.
  void ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType, const std::string& CtrlID,
                             const std::string& CtrlValue, const TRect& R, int ACol, int CellCol, int CellRow);
  // Writes the open form-control editor's text into its tag and closes it.
  void EndCellControlEdit();
  void HandleControlComboSelect(TObject* Sender);
  // Opens the editor of the next editable form control after Current (empty:
  // the first) in the cell's text (ACol displayed); the grid takes the focus when there is none.
  void FocusNextCellControl(int ACol, int ARow, const std::string& Current);
  // The form control CtrlID of the cell's text (ACol displayed): its type,
  // value and rectangle (client coordinates); false when absent.
  bool FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                       std::string& CtrlValue, TRect& R);
  bool CellControlEditing() const { return FCtrlEditing; }
  TGridCoord CellControlCell() const { return FCtrlXY; }
  const std::string& CellControlID() const { return FCtrlID; }
  TControlEdit* ControlEdit();
  TControlCombo* ControlCombo();
  friend class TGridFormControls;  // the edited form control: place, id, editing flag
  // The BUTTON form control held down (drawn pressed until the release).
  bool CellControlDown() const { return FCtrlDown; }
  std::function<void(TObject*, int ARow, int ACol, const std::string& CtrlID, const std::string& CtrlType,
                     const std::string& CtrlVal, std::vector<std::string>& Values, bool& Edit, int& DropCount)>
      OnControlComboList;
  std::function<void(TObject*, int ARow, int ACol, int ItemIndex, const std::string& CtrlID,
                     const std::string& CtrlValue)>
      OnControlComboSelect;
  std::function<void(TObject*, int ARow, int ACol, const std::string& CtrlID, const std::string& CtrlType,
                     const std::string& CtrlVal)>
      OnControlEditDone, OnControlClick;
  // The floating footer's panel events (Sender: the panel) and its creation.
  TPaintFooterEvent OnPaintFooter;
  TNotifyEvent OnCreatedFloatingFooter;
  // Places the footer panel along the bottom edge (also while hidden: 0 high).
  void PlaceFooterPanel();
  // The grid leaves its last row to the footer (footer shown with fsFixedLastRow).
  bool LastRowHidden() const { return FHideLastRow; }
  // The in-cell scroll bar laid over the current cell (nil: none).
  TControl* FScrollBar = nullptr;

  // --- events ---
  TRowChangedEvent OnRowChanged;
  TRowDisjunctSelectEvent OnRowDisjunctSelect;
  TAutoInsertRowEvent OnRowDisjunctSelected;
  TCanEditCellEvent OnCanEditCell;
  TButtonClickEvent OnButtonClick;
  TExpandClickEvent OnExpandClick;
  TGridHintEvent OnGridHint;
  TGridWideHintEvent OnGridWideHint;
  TGridColorEvent OnGetCellColor;
  TGridBorderEvent OnGetCellBorder;
  // One pen per side, each a copy of the border's pen to start with.
  TGridBorderPropEvent OnGetCellBorderProp;
  // Before the cell body, and after the cell is drawn (ACol is the real column).
  TCustomCellDrawEvent OnCustomCellBkgDraw, OnCustomCellDraw;
  TGridAlignEvent OnGetAlignment;
  TGridFormatEvent OnGetFormat;
  TGetEditorTypeEvent OnGetEditorType;
  TIsFixedCellEvent OnIsFixedCell;
  TIsPasswordCellEvent OnIsPasswordCell;
  TGetWordWrapEvent OnGetWordWrap;
  THasComboBoxEvent OnHasComboBox, OnHasSpinEdit;
  TGetCheckTextEvent OnGetCheckTrue, OnGetCheckFalse;
  TGetColumnFilterEvent OnGetColumnFilter;
  TCellsChangedEvent OnCellsChanged;
  TSelectionChangedEvent OnSelectionChanged;
  // A resize that the stretch column filled without scroll bars.
  TNotifyEvent OnGridResize;
  TGetEditorPropEvent OnGetEditorProp;
  // After OnGetEditorProp; the column comes first, the row second (in the
  // click-cell event's ARow and ACol).
  TClickCellEvent OnGetEditorPropInt;
  // The in-cell date or date-and-time editor's value changed by the user.
  std::function<void(TObject* Sender, int ACol, int ARow, double ADateTime)> OnDateTimeChange;
  // The date editors' change: OnDateTimeChange with the current cell.
  void DateTimePickerChanged(double ADateTime);
  // A component the grid holds (GridImages, PictureContainer, CellChecker,
  // FixedDropDownMenu, the synchronised grid) ended elsewhere: the grid forgets it.
  virtual void ComponentNotify(const TFreeNotifier* AComponent);
  // Stands in front of a custom in-cell editor's answer to which keys it
  // keeps: with goTabs the control also keeps characters, Tab and arrows, so
  // they reach its key handling and the edit link gives them to the grid.
  unsigned EditControlWindowProc(unsigned OwnCode) const;
  TCheckBoxClickEvent OnCheckBoxClick, OnCheckBoxChange;
  TRowMovedEvent OnRowMovedEx;

 protected:
  // Editing goes through the real column.
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  // The current-cell step: a cell that can be edited switches editing on,
  // one that cannot switches it off (so column grids edit by their items).
  bool SelectCell(int ACol, int ARow) override;
  bool CanEditShow() override;
  int GetEditLimit() override { return ColEditLimit(Col()); }
  // The text editor leaves the cell's right (mirrored: left) and bottom grid line showing.
  TRect EditorRect(const TRect& r) const override {
    return UseRightToLeftAlignment() ? TRect{r.Left + 1, r.Top, r.Right, r.Bottom - 1}
                                     : TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
  }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
 public:
  int RealColForPaint(int ACol) const override { return DisplToRealCol(ACol); }
  void DrawCellContents(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  // Returns the size of the drawn text; a canvas without a device only measures.
  TSize DrawHTMLCell(TCanvas& ACanvas, const std::string& Text, const TRect& R, const TCellLook& Look,
                     bool Selected, int HoverAnchor = -1);
  // A rich-text cell (ACol real) in R, in the selection's text colour while
  // selected unless SelectionRTFKeep (ex_string_grid_rich.cpp).
  void DrawRichTextCell(int ACol, int ARow, const TRect& ARect, TCanvas& ACanvas);
  // Only the link under the mouse is underlined.
  bool URLUnderlineOnHover = false;
  bool SelectionRTFKeep = false;
  // The cell (displayed) and link (from 1) under the mouse; -1 none.
  TGridCoord HoverCell() const;
  int HoverLink() const;

 protected:
  // The background picture or gradient in one cell (ex_string_grid_background.cpp).
  void PaintCellBackGround(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState,
                           bool Fixed, bool Selected, const TCellGraphic* Graphic);
  // The background beyond the last column and row.
  void PaintEmptyArea(TCanvas& ACanvas);
  // Height of the rows above a cell, kept across the cells of one paint.
  TRowsAboveCache FRowsAbove;

  // Raw cell moves over all real columns (text and property object): the
  // cells change hands without copying and the source row is left empty.
  void MoveStoreRow(int from, int to);
  // Puts a hidden row's cells back at a row.
  void PutStoreRow(int r, std::vector<THiddenCell> cells);
  // After cells arrived at a row: their property objects learn the place,
  // the row repaints and the open editor shows its cell's new text.
  void StoreRowPlaced(int r);
  void ClearStoreRow(int r);
  void EnsureColTables(int n) const;
  // Frees a property object that a hidden row's cell owns.
  void FreeHiddenCell(TCellProperties* p);
  THiddenRows::TFreeCell HiddenCellFreer() {
    return [this](TCellProperties* p) { FreeHiddenCell(p); };
  }

  std::unique_ptr<TSearchFooter> FSearchFooter;
  std::unique_ptr<TNavigation> FNavigation;
  std::unique_ptr<TMouseActions> FMouseActions;
  std::unique_ptr<TBands> FBands;
  std::unique_ptr<TSyncGrid> FSyncGrid;
  std::unique_ptr<TFocusHelper> FFocusHelper;
  TGridFocusWindow* FFocusWindow = nullptr;  // owned as a child control
  std::unique_ptr<TCellNode> FCellNode;
  int FNumNodes = 0;
  // The node graphic of a displayed row, nil for other rows.
  TCellGraphic* NodeGraphic(int ARow);
  int NodeRowLevel(int ARow);
  friend class TGridOutline;  // the node count, node look and row limits
  std::unique_ptr<TGrouping> FGrouping;
  TGridGrouper FGrouper{*this, *this};
  TCellGraphic* GrouperNodeGraphic(int ARow) override { return NodeGraphic(ARow); }
  void GrouperWithSpareRows(const std::function<void()>& Body) override { WithSpareRows(true, Body); }
  void GrouperSortRange(int Lo, int Hi, bool Indexed) override;
  TSizeWhileTyping FSizeWhileTyping;
  std::unique_ptr<TColumnSize> FColumnSize;
  std::unique_ptr<THTMLSettings> FHTMLSettings;
  std::unique_ptr<TPrintSettings> FPrintSettings;
  std::unique_ptr<TShowModified> FShowModified;
  std::vector<std::string> FColumnHeaders;
  std::vector<std::string> FFilterList;

  // Hidden columns keep their cells in place; hidden rows' cells wait in
  // FHiddenRows.
  TIndexMap FColMap;
  mutable std::vector<int> FAllColWidths;
  THiddenRows FHiddenRows;
  int FFilterLevel = 0;
  TGridFilterRun FFilterRun{*this, *this};
  bool FilterRunSelectionHidden() const override { return FSelHidden; }
  void FilterRunForgetHiddenSelection() override { FSelHidden = false; }

  TLineSelection FRowSel, FColSel;  // disjunct row and column selections
  TCellSelection FCellSel;          // disjunct cell selection
  bool FUseEnabledRows = false;
  TGridRect FOldSelection;
  bool FSelHidden = false;
  bool FSelChange = false;

  int FFixedRowsMin = 1, FFixedColsMin = 1, FMaxRowCount = 0, FMaxColCount = 0;
  int FFixedFooters = 0, FFixedRightCols = 0, FFixedRowHeight = 22;
  TAlignment FDefaultAlignment = taLeftJustify;
  bool FWordWrapEx = true;
  int FOldRowSel = -1;
  bool FNilObjects = false;
  bool FLoaded = false;
  bool FEditDisable = false;
  int FUpdateCount = 0;
  std::unique_ptr<TCellGraphic> FCellGraphic;
  TFont FCellFont;
  int FNumCellControls = 0;
  // The form control being edited in a cell's text.
  TGridCoord FCtrlXY{-1, -1};
  std::string FCtrlID;
  bool FCtrlEditing = false, FCtrlDown = false;
  TGridFormControls FFormControls{*this};
  TGridPaintRun FPaintRun{*this};
  // A press on a form control in the cell's text (ACol displayed); true: the press ends there.
  bool FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                        const std::string& CtrlID, const std::string& CtrlType, const std::string& CtrlValue,
                        const TRect& CtrlRect);
  // The edCustom kind's opening and write-back (the frame is ShowSpecialEditor's).
  void ShowEditLink(int ACol, int ARow, const TRect& R, TColor Color, const TFont& Font);
  void HideEditLink(int ACol, int ARow);
  bool EditLinkHasFocus() const;
  // Lays the cell's HTML text out as the press tests it (ACol displayed) and
  // hit-tests (X, Y); with Out.ControlID set and X -1 it finds that control.
  bool HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out);
  friend class TFloatingFooter;  // the footer's look: fonts, colours, picture cache
  friend class TFooterPanel;  // the footer's look: fonts, colours, picture cache
  // After anything that moves cells on the screen: the cell controls follow.
  void PlaceCellControls() {
    if (FNumCellControls > 0 || FScrollBar) CellControlsUpdate(false);
  }
  bool FIntegralHeight = false;

 public:
  // --- painting ---
  // The job classes of painting, looks and cell graphics.
  friend class TGridStyler;  // the look colours, style and flat flag it sets
  friend class TGridCellPaint;  // the hover, tones and colours of the paint
  friend class TGridPaintRun;  // the hover cell, update count and mouse-down state
  // Font, brush, gradient colours, alignment and word wrap of a cell (ACol
  // displayed; Remap maps it to the real column); Select applies the selection.
  void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                           TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                           TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                           TCellGradientDirection& GD) override;
  // The brush and font part alone (ACol displayed).
  void GetCellBrushAndFont(int ACol, int ARow, TGridDrawState& AState, bool Select, TBrush& ABrush, TFont& AFont);
  void GetCellAlignment(int ACol, int ARow, TAlignment& HA, TVAlignment& VA);
  // The font part alone (ACol displayed, RCol real), as text is measured.
  void GetFontProperties(int ACol, int RCol, int ARow, TGridDrawState& AState, TFont& AFont, TBrush& ABrush);
  void DrawCheckBox(TCanvas& ACanvas, TRect R, bool Checked, TCheckBoxState State, bool IsTriState,
                    TControlStyle Style, bool Grayed, bool Enabled);
  void DrawRadioButton(TCanvas& ACanvas, const TRect& R, bool Checked, bool Enabled);
  void DrawRadioGroup(TCanvas& ACanvas, const TRadioGroup& Group) { TGlyphPainter(ACanvas, ControlLook).RadioGroup(Group); }
  // The sort indicator of real column ACol centred at (X, Y).
  void DrawSortIndicator(TCanvas& ACanvas, int ACol, int Y, int X);
  // The cell's graphic (ACol real) and its size and place; nil for none.
  TCellGraphic* GetCellGraphicLayout(int ACol, int ARow, TGraphicLayout& Layout);
  // Restyling the whole grid.
  virtual void SetStyle(TExGridStyle AStyle);
  void SetComponentStyle(TSuiteStyle AStyle);
  // The style for the in-cell drop-down editors made so far.
  void SetEditorsComponentStyle(TSuiteStyle AStyle);
  void SetTheme(TXPColorScheme Scheme);
  // The office theme the system reports; a probe may stand in for it.
  void AdaptToOfficeTheme();
  void SetColorTones(const TColorTones& ATones);
  // Fixed cells under the pointer drawn hot.
  enum THoverFixedCells { hfNone, hfAll, hfFixedRows, hfFixedColumns };
  THoverFixedCells HoverFixedCells() const { return FHoverFixedCells; }
  void SetHoverFixedCells(THoverFixedCells v) { SetAndRepaint(FHoverFixedCells, v); }
  bool IsHoverFixedCell(int ACol, int ARow) const;
  // The fixed cell drawn hot (-1, -1: none) and whether it is held down.
  void SetHoverFixedCell(int ACol, int ARow, bool Down);
  TGridCoord HoverFixedCell() const { return TGridCoord{FHoverFixedX, FHoverFixedY}; }
  // The dotted guide lines while a column or row is sized; twice removes them.
  void DrawColumnSizingLine(int X);
  void DrawRowSizingLine(int Y);
  // Drawn in the first column of the current row; empty: none.
  const TBitmap& RowIndicator() const { return FRowIndicator; }
  void SetRowIndicator(const TBitmap& v);
  // The colour of the four arrows that mark where a moved column or row lands.
  TColor ArrowColor() const;
  void SetArrowColor(TColor v);
  TColor SelectionRectangleColor() const { return FSelectionRectangleColor; }
  void SetSelectionRectangleColor(TColor v) { SetAndRepaint(FSelectionRectangleColor, v); }
  bool NoDefaultDraw() const { return FNoDefaultDraw; }
  void SetNoDefaultDraw(bool v) { SetAndRepaint(FNoDefaultDraw, v); }
  bool NoImageAndText() const { return FNoImageAndText; }
  void SetNoImageAndText(bool v) { SetAndRepaint(FNoImageAndText, v); }
  bool EnhTextSize() const { return FEnhTextSize; }
  void SetEnhTextSize(bool v) { SetAndRepaint(FEnhTextSize, v); }
  TNotifyEvent OnPainted;
  TGridGradientEvent OnGetCellGradient;
  TFloatFormatEvent OnGetFloatFormat;
  // Repaints the grid on every change.
  TGridProgressAppearance ProgressAppearance;
  void SetProgressAppearance(const TGridProgressAppearance& v) { ProgressAppearance.Assign(v); }
  // The picture or gradient behind the cells.
  TBackGround BackGround;
  bool IsSelectedCell(int ACol, int ARow) const;
  void Paint() override;
  void PaintGrid();
  void DoEnter() override;
  void DoExit() override;

  // --- hooks of loading, saving, inserting, deleting and filtering ---
  enum TGridExportState { esExportStart, esExportNewRow, esExportDone, esExportSelRow, esExportFail, esExportNextRow };
  enum TGridImportState { isImportStart, isImportNewRow, isImportDone, isImportSelRow };
  virtual void ExportNotification(TGridExportState, int) {}
  virtual void ImportNotification(TGridImportState, int) {}
  virtual void InplaceEditCaretMove(const std::string&, int, int) {}
  virtual void GetCalculatedCellText(int ACol, int ARow, std::string& S) { S = GetCellEx(ACol, ARow); }
  void AutoInsertRow(int ARow);
  void AutoDeleteRow(int ARow);
  void DoFilterDone();
  void DoFixedEdit(int ACol, int ARow, TEditorType& AEditor, std::vector<std::string>& Values);
  TAutoDeleteRowEvent OnAutoDeleteRow;
  std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor, std::vector<std::string>& Values)>
      OnFixedEdit;
  // The balloon of a cell (ACol real): the tooltip's title, text and icon
  // as the cell and OnCellBalloon give them; false outside any cell.
  bool CellBalloon(int ACol, int ARow, std::string& Title, std::string& Text, int& Icon);
  TGridBalloonEvent OnCellBalloon;

  // --- in-place editing (TGridEditor, grid_editor.cpp) ---
  bool IsCellEditAllowed(int ACol, int ARow);
  friend class TGridEditor;  // the edit state and the combo it opens
  // The framework's show test: resolves the editor kind and opens a special
  // editor itself (then answers false).
  bool CanShowInplaceEdit();
  void ShowInplaceEdit();
  // Focuses the grid, goes to the cell and opens its editor.
  void EditCell(int ACol, int ARow);
  void HideInplaceEdit();
  void HideCellEdit();
  // As F2 pressed on the grid.
  void ShowCellEdit();
  // An editor ended the edit with a key; Tab and arrows then move the cell.
  void DoneInplaceEdit(uint16_t Key, TShiftState Shift);
  virtual void StoreEditValue(int ACol, int ARow, const std::string& Value);
  virtual void RestoreCellText();
  void NotifyEditingDone(int ACol, int ARow);
  // Commits an edited text of the cell remembered by StoreOldCellValue.
  virtual bool ValidateCell(const std::string& NewValue);
  virtual void StoreOldCellValue(int ACol, int ARow);
  const std::string& NewCellText() const { return FEdit.FNewCellText; }
  bool WantsTabInEditor() const;
  TEditorType CurrentEditor() const { return FEdit.EditControl; }
  bool EditCycleOpen() const { return FEdit.EditMode; }
  // The text an open in-cell editor (the text editor or the combo) would
  // write into its cell (ACol real) when it closes now: false while none is
  // open or it holds no value for the cell (a pick list with nothing chosen).
  bool OpenEditorText(int& ACol, int& ARow, std::string& Text);
  const TGridEditCycle& EditState() const { return FEdit; }
  TGridEditCycle& EditCycle() { return FEdit; }
  TGridCombo* Combobox();
  // The editors of the special kinds; made on first use by SpecialEditorFactory
  // (a library above the grid sets it). Without them those kinds open nothing.
  TSpecialEditors* SpecialEditors();
  void SetSpecialEditors(std::unique_ptr<TSpecialEditors> Editors);
  static std::function<std::unique_ptr<TSpecialEditors>(TExStringGrid&)> SpecialEditorFactory;
  // A key an in-cell editor hands on to the grid's own key handling.
  void EditorKeyToGrid(uint16_t& Key, TShiftState Shift) { KeyDown(Key, Shift); }
  // Set while the grid moves the focus itself (an in-cell rich edit keeps its edit open).
  bool InvokedFocusChange = false;
  bool Destroying() const { return FDestroying; }
  // The grid's edit-text view of a cell (displayed column): base cell, tags as EditWithTags says.
  std::string EditTextOf(int ACol, int ARow) { return GetEditText(ACol, ARow); }
  // The length limit of the current cell's editor (0: none).
  int EditLimit() { return GetEditLimit(); }
  // The limit of characters of a (displayed) column's text editor (0: none):
  // what typing or a paste may give its cells.
  virtual int ColEditLimit(int) { return MaxEditLength; }
  // Events of the special in-cell editors (columns as each editor reports them).
  std::function<void(TObject*, int ACol, int ARow, int AValue, bool UpDown)> OnSpinClick;
  std::function<void(TObject*, int ACol, int ARow, double AValue, bool UpDown)> OnFloatSpinClick,
      OnDateSpinClick, OnTimeSpinClick;
  std::function<void(TObject*, bool& Allow)> OnClipboardPaste;
  std::function<void(TObject*, int ACol, int ARow, std::string& Value, bool& Allow)> OnClipboardBeforePasteCell;
  std::function<void(TObject*, int ACol, int ARow, const std::string& Value)> OnClipboardAfterPasteCell;
  std::function<void(TObject*, int ACol, int ARow, TColor& Color, std::string& Value)> OnColorSelected;
  std::function<void(TObject*, int ACol, int ARow, int& Index)> OnImageSelected;
  std::function<void(TObject*, int ACol, int ARow, int ButtonIndex)> OnDropDownHeaderButtonClick,
      OnDropDownFooterButtonClick;
  std::function<void(TObject*, const std::string& Value, double& ADate)> OnCustomStrToDate;
  // Rich text of a cell into a rich edit, and the edit's content as cell text.
  void CellToRich(int ACol, int ARow, TRichTextEdit& Richeditor);
  std::string RichToString(TRichTextEdit& Richeditor);
  // The list the combo editor offers for the cell being opened.
  void SetComboItems(const std::vector<std::string>& Items) { FEdit.SetComboItems(Items); }
  void ClearComboString() { FEdit.ClearComboItems(); }
  void AddComboString(const std::string& S) { FEdit.AddComboItem(S); }
  void SetComboSelection(int Index) { FEdit.FComboIdx = Index; }
  void SetComboSelectionString(const std::string& S) { FEdit.SelectComboString(S); }
  int MaxComboLength = 0;
  bool AlwaysValidate = false;
  // The in-cell editors show the stored text, tags included, unless a grid
  // switches this off to edit HTML cells as plain text.
  bool EditWithTags = true;
  bool Modified() const { return FModified; }
  void SetModified(bool v) { FModified = v; }
  TExGridUndoRedo* UndoRedo() const { return FUndoRedo; }
  void SetUndoRedo(TExGridUndoRedo* v);
  std::string InvalidEntryTitle, InvalidEntryText;
  TInvalidEntryIcon InvalidEntryIcon = ieWarning;
  // Type-ahead in the text and combo editors.
  bool Lookup = false, LookupCaseSensitive = false, LookupHistory = false;
  std::string ValidChars;
  std::bitset<256> ValidCharSet;  // used while ValidChars is empty
  bool ExcelStyleDecimalSeparator = false;
  virtual void DoCellChanging(int ACol, int ARow, bool& Allow);
  virtual void DoComboCloseUp(int ARow, int ACol);
  virtual void DoComboDropDown(int ARow, int ACol);
  TRowChangingEvent OnRowChanging, OnColChanging;
  TCellChangingEvent OnCellChanging;
  TRowChangedEvent OnRowUpdate;
  TComboObjectChangeEvent OnComboObjectChange;
  TClickCellEvent OnComboCloseUp, OnComboDropDown;
  TCellValidateEvent OnCellValidate;
  TNotifyEvent OnEditingDone;
  TEditCellDoneEvent OnEditCellDone;
  TEditChangeEvent OnEditChange;
  TComboChangeEvent OnComboChange;
  TDblClickCellEvent OnDblClickCell;

  // --- keys, presses and moving between cells (ex_string_grid_keys.cpp, _mouse.cpp) ---
  // One Tab (Shift+Tab when Backward); false when the focus went on to the
  // next control of the parent.
  bool TabToNextCell(bool Backward);
  bool CanTabToCell(int ACol, int ARow);
  int FirstTabStopCol(int ARow);  // -1 when none
  int LastTabStopCol(int ARow);
  int FirstNavigableCol();
  int VisibleFixedRightCols() const;
  virtual void GotoFirstRow();
  bool IsOnLastNormalRow() const;
  void AppendEmptyRow();
  // Moves on from (ACol, ARow) as Enter and Tab do (displayed indices).
  void AdvanceToNextCell(int ACol, int ARow, bool Force, bool AutoEdit, bool Forward, bool Resumed,
                         bool ShowEdit);
  // Selects the item of a radio group cell (ACol real) under a point relative to the cell.
  void ClickRadioGroup(int ACol, int ARow, int X, int Y);
  // The framework's own press and release at a cell, as a click there would.
  void SimulateCellClick(int ACol, int ARow);
  virtual void AdjustSelectAll(const TGridRect&) {}
  virtual void DoEditorKeyDown(uint16_t&, TShiftState) {}
  bool GridModified() const { return FEdit.FGridModified; }
  // The wide-text form of ValidateCell; OnCellValidateWide may correct or refuse.
  virtual bool ValidateCellWide(const std::u16string& NewValue);
  std::function<void(TObject*, int, int, std::u16string&, bool&)> OnCellValidateWide;  // ACol, ARow, Value, Valid
  std::function<void(TObject*, int, int, int&, int&, bool&)> OnAutoAdvance;  // OldRow, OldCol, NewRow, NewCol
  std::function<void(TObject*, int, int, bool&)> OnCanClickCell;             // ARow, ACol
  TClickCellEvent OnClickCell;
  TAnchorClickEvent OnAnchorClick;
  std::function<void(TObject*, int, int, int)> OnRadioClick;  // ACol, ARow, item index
  TButtonClickEvent OnRadioButtonClick;
  TAutoInsertRowEvent OnAutoInsertRow;
  TAutoAddRowEvent OnAutoAddRow;
  TCanDeleteRowEvent OnCanDeleteRow;
  TAutoInsertColEvent OnAutoInsertCol;

 protected:
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  // The framework's key handling and what follows it: wrap, row moves, disabled rows.
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  bool HandleKeyPress(TKeyChar& Key);
  friend class TGridKeys;  // the mouse actions, cell selection and edit state keys change
  friend class TGridAdvance;  // the advance record and the forced selection
  // A linked grid follows the current column and row.
  void FollowInSyncGrid();

 public:
  // The value of the current cell's ellipsis-button editor, through OnEllipsClick.
  virtual std::string DoEllipsClick(const std::string& Value);
  bool CellIsPassword(int ACol, int ARow);
  TEllipsClickEvent OnEllipsClick;
 protected:
  void MouseUpSizing(TMouseButton Button, TShiftState Shift, int X, int Y);
  bool FKeypadDecimal = false;  // the key being typed is the keypad's decimal key
  TGridRect FMoveSelection{};
  TGridAdvanceState FAdvance;
  bool FForceSel = false;
  std::unique_ptr<TGridMousePress> FMousePress;
  std::unique_ptr<TGridMouseRelease> FMouseRelease;
  // What the press asks of the grid.
  TGridPress& PressRecord() override;
  void PressPanning(TMouseButton Button, int X, int Y) override;
  void PressDoubleClick(TShiftState Shift, int X, int Y) override;
  void PressRightButton(TShiftState Shift, int X, int Y) override;
  void PressSizing(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    MouseDownSizing(Button, Shift, X, Y);
  }
  void PressSyncEditMode() override { SyncEditMode(); }
  void PressFollowSyncGrid() override { FollowInSyncGrid(); }
  TGridEditCycle& PressEditCycle() override { return FEdit; }
  void PressClearCells() override { FCellSel.Clear(); }
  void PressForceSelection(bool Force) override { FForceSel = Force; }
  void PressSelectCell(int ACol, int ARow) override { SelectCell(ACol, ARow); }
  bool PressHitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) override {
    return HitCellHTML(ACol, ARow, X, Y, Out);
  }
  bool PressFormControl(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                        const std::string& CtrlID, const std::string& CtrlType, const std::string& CtrlValue,
                        const TRect& CtrlRect) override {
    return FormControlPress(ACol, ARow, OrigCol, OrigRow, Text, CtrlID, CtrlType, CtrlValue, CtrlRect);
  }
  // What the release asks of the grid.
  TGridPress& ReleaseRecord() override { return PressRecord(); }
  void ReleaseFormControlButton() override;
  void ReleaseResetColMoved() override { ColMoveFlg = false; }
  bool ReleaseColMoved() const override { return ColMoveFlg; }
  bool ReleaseTakeBorderDblClick() override;
  TCellSelection& ReleaseCellSelection() override { return FCellSel; }
  void ReleaseSizing(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    MouseUpSizing(Button, Shift, X, Y);
  }
  void ReleaseNoSelectionChange() override { FSelChange = false; }
 public:

 protected:
  void KeyPress(TKeyChar& Key) override;
  void TopLeftChanged() override;
  TInplaceEdit* CreateEditor() override;
  // The edit cycle of the current cell ends before the cell moves.
  void PrepareCellSelect(int ACol, int ARow);
  friend class TGridCellEntry;  // the edit state and the old row selection
  TGridCellEntry FCellEntry{*this};
  // The framework closed its text editor (Enter, Escape, a move): end the cycle.
  void SyncEditMode();
  // The choices a combo editor offers when the application gives none.
  virtual void DefaultComboItems(std::vector<std::string>&) {}
  TGridEditCycle FEdit;
  std::unique_ptr<TGridCombo> FCombo;
  std::unique_ptr<TSpecialEditors> FSpecialEditors;
  bool FModified = false;
  bool FDisableChange = false;  // the grid's own advance reports the change itself
  int FTimerTicks = 0;
  bool FGridBlink = false;
  bool FUseVCLStyles = false;
  TExGridUndoRedo* FUndoRedo = nullptr;
  // What the edit cycle asks of the grid.
  int CycleRealCol(int DisplCol) const override;
  std::string CycleCellText(int ACol, int ARow) const override;
  void CycleWriteCell(int ACol, int ARow, const std::string& Value) override;
  void CycleValidateEvent(int ACol, int ARow, std::string& Value, bool& Valid) override;
  bool CycleAutoCorrect(int ACol, int ARow, std::string& Value) override;
  bool CycleAutoMarkError(int ACol, int ARow, std::string& Value) override;
  void CycleRowModified(int ARow) override;
  void CycleFooterChanged(int ACol) override { UpdateColumnFooter(ACol); }
  void CycleRegisterUndo(int ACol, int ARow, const std::string& OldValue,
                         const std::string& NewValue) override;
  void CycleCellsChanged(int ACol, int ARow) override { DoCellsChanged(TGridRect{ACol, ARow, ACol, ARow}); }
  void CycleReopenEditor(int ADisplCol, int ARow, const std::string& Value) override;
  void CycleShowInvalidEntry() override;
  int CycleCol() const override { return Col(); }
  int CycleRow() const override { return Row(); }
  bool CycleSuspendAdvance() override;
  void CycleRestoreAdvance(bool Was) override;
  bool CycleModified() const override { return FModified; }
  void CycleSetModified(bool Value) override { FModified = Value; }
  template <class T>
  void SetAndRepaint(T& field, T v) {
    if (field == v) return;
    field = v;
    Invalidate();
  }
  // Look settings behind their property pairs (defaults as a new grid has them).
  bool FEnableBlink = false, FXYOffsetTopLeftOnly = false;
  bool FMultilinecells = false, FFixedAsButtons = false, FShowNullDates = true, FEnhTextSize = false;
  bool FAutoThemeAdapt = false;
  TVAlignment FVAlignment = vtaTop;
  TGridCoord FXYOffset{2, 2};
  std::string FFloatFormat = "%.2f";
  TColor FHighlightColor = clHighlight, FHighlightTextColor = clHighlightText;
  int FSelectionColorMixerFactor = 50;
  bool FShowDesignHelper = true, FUseDisabledFont = true, FEnableHTML = true;
  bool FSpreadSheet = false, FSelectionRectangle = false, FSelectionResizer = false, FSelectionColorMixer = false;
  TColor FSelectionRectangleColor = clBlack;
  bool FNoDefaultDraw = false, FNoImageAndText = false;
  // The framework's press with the sizing permission; a sizing that starts
  // is remembered, and its end runs the size-change steps once.
  void MouseDownSizing(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void ColWidthsChanged() override;
  void RowHeightsChanged() override;
  void Resize() override;
  TGridResizer FResizer{*this};
  bool FURLShow = false, FURLShowInText = false, FURLFull = false;
  ITExStringGridSelect* FISelect = nullptr;
  std::vector<TGridChangeNotifier*> FNotifierList;
  void SizeChanged(int OldColCount, int OldRowCount) override;
  // The scroll bars: settings and state are the scroller's; the hint's shown
  // flag is shared with the sizing hint.
  TGridScroller FScroller{*this, *this};
  bool FScrollHintShow = false;
  void ScrollerDefaultScroll(bool Vertical, TScrollCode Code, int Pos) override {
    DefaultScroll(Vertical, Code, Pos);
  }
  TGridScroller& ScrollerOf(TExStringGrid& Grid) override { return Grid.FScroller; }
  void ScrollerHintShown(bool Shown) override { FScrollHintShow = Shown; }
  TGridColors FColors;
  TColorTones FTones;
  TGridStyler FStyler{*this};
  THoverFixedCells FHoverFixedCells = hfNone;
  int FHoverFixedX = -1, FHoverFixedY = -1;
  bool FMouseDownMove = false;
  TColor FSelectionColor = 15387318, FSelectionTextColor = 0;
  bool FShowSelection = true, FHideFocusRect = false, FFlat = false, FActiveCellShow = false;
  TGridLook FLook = glXP;
  TFormBorderStyle FBorderStyle = bsNone;
  TSuiteStyle FStyle = tsWindowsXP;
  bool FLoading = false;
  int FZoomFactor = 0;
  friend class TExInplaceEdit;  // the edit state, the mouse selection and the keypad flag
  static std::u16string DecodeWideTextOf(const std::string& s);

 public:
  // --- release, double-click and right button (TGridClicks, grid_clicks.cpp) ---
  // Opens the configured editor on a fixed cell (displayed column).
  void ShowFixedCellEditor(int ACol, int ARow);
  TClickCellEvent OnRightClickCell;
  std::function<void(TObject*, int ACol, int ARow, bool State)> OnCheckBoxMouseUp;
  std::function<void(TObject*, int ACol, int ARow, int AIdx)> OnRadioMouseUp;
  std::function<void(TObject*, const TGridRect&OrigSelection, const TGridRect&NewSelection)>
      OnSelectionResize, OnSelectionResized;
  TNotifyEvent OnEndBlockFocus, OnStartBlockFocus;
  bool DoubleClickSized() const { return FDblClk; }
  // The popup menu the application gives the grid (the right button keeps a
  // row selection for it).
  TObject* PopupMenu = nullptr;

 protected:
  friend class TGridClicks;  // the double-click flag, forced selection and fixed mouse
  bool FDblClk = false;
  int FFixedColEdit = -1, FFixedRowEdit = -1;

 public:
  // --- mouse move, hover and sizing feedback (TGridMouseMove, grid_mouse_move.cpp) ---
  enum TMouseSelectMode { msNormal, msColumn, msRow, msAll, msURL, msResize };
  TMouseSelectMode MouseSelectMode() const;
  bool HintShowSizing = false;
  std::function<void(TObject*, int ACol, int ColumnSize)> OnColumnSizing;
  std::function<void(TObject*, int ARow, int RowSize)> OnRowSizing;
  std::function<void(TObject*, int Index, bool&Allow)> OnColumnMove, OnRowMove, OnColumnMoving, OnRowMoving;
  TAnchorEvent OnAnchorEnter, OnAnchorExit;
  TGridCoord HoverButton() const;
  // The sizing hint shown while a column or row is sized (null when none).
  THintWindow* SizingHintWindow() const;

 protected:
  std::unique_ptr<TGridMouseMove> FMouseMove;
  bool FCellSelectorMode = false;
  int FSizingPressX = 0, FSizingPressY = 0;
  // What the mouse move asks of the grid.
  const TGridPress& MovePress() const override;
  TGridMouseSelect& MoveSelectPart() override { return *FMouseSelect; }
  TGridFixedMouse& MoveFixedPart() override { return *FFixedMouse; }
  TGridEnhancedMove& MoveEnhancedPart() override { return *FEnhMove; }
  void MovePanPointer(TPoint At) override;
  bool MoveHotCellDown() const override { return FMouseDownMove; }
  bool MoveAnchorAt(int ACol, int ARow, int X, int Y, THTMLDrawOut& Hit) override;
  std::string& MoveLastAnchorHint() override { return FLastAnchorHint; }
  void MoveHideHintsBesides(TGridCoord Base) override;
  void MoveFollowDraggedSelection() override;
  TPoint MoveSizingPress() const override { return TPoint{FSizingPressX, FSizingPressY}; }
  void MoveSizingHintShown(bool Shown) override { FScrollHintShow = Shown; }
  void MoveRepaintCell(int ACol, int ARow) override { RepaintDisplCell(ACol, ARow); }

 public:
  // --- cell hints (ex_string_grid_hints.cpp) ---
  enum THintPosition { hpCell, hpCursor };
  bool HintShowCells = false, HintShowLargeText = false, HTMLHint = false, AnchorHint = false;
  THintPosition HintShowLargeTextPos = hpCell;
  TAnchorHintEvent OnAnchorHint;
  // The hint text and its information for the point under the mouse.
  void BuildCellHint(std::string& HintStr, THintInfo& HintInfo);
  bool HintShow(std::string& HintStr, THintInfo& Info) override;
  // The grid's hint window becomes the application's (on) or the standard one again.
  bool UseHTMLHints() const { return FUseHTMLHints; }
  void SetUseHTMLHints(bool Value);
  TGridCoord LastHintPos() const { return FLastHintPos; }

 protected:
  // The anchor of HTML cell text at a client point (ACol displayed); false when none.
  bool AnchorAt(int ACol, int ARow, int X, int Y, THTMLDrawOut& Hit);
  TGridCoord FLastHintPos{-1, -1};
  std::string FLastAnchorHint;
  bool FUseHTMLHints = false;

 public:
  // --- balloons (ex_string_grid_balloon.cpp) ---
  TBalloonSettings& BalloonSettings() { return Balloon; }
  void AddBalloon(int ACol, int ARow, const std::string& Title, const std::string& Text, TBalloonIcon Icon);
  void RemoveBalloon(int ACol, int ARow);
  bool HasBalloon(int ACol, int ARow);
  bool IsBalloon(int ACol, int ARow, std::string& Title, std::string& Text, TBalloonIcon& Icon);
  void BalloonInit();
  void BalloonDone();
  void BalloonEnableChanged();
  bool BalloonActive() const { return FBalloonTip != nullptr; }
  const plat::TBalloonTipWindow* BalloonTip() const { return FBalloonTip.get(); }

 protected:
  // Shows the balloon of the cell under a client point (the tooltip's text request).
  void ShowCellBalloon(int X, int Y);
  std::unique_ptr<plat::TBalloonTipWindow> FBalloonTip;
  TGridCoord FLastBalloonPos{-1, -1};

 public:
  // --- fixed cells under the mouse (TGridFixedMouse, grid_fixed_mouse.cpp) ---
  // The menu a title's drop-down button opens (its Tag gets the column).
  TPopupMenu* FixedDropDownMenu = nullptr;
  std::function<void(TObject*, int ACol, int ARow, TPopupMenu*& AMenu, bool& KeepFixedCellHighlighted)>
      OnFixedDropDownClick;
  std::function<void(TObject*, int ACol, bool& CanShow)> OnCanShowFixedDropDown;
  std::function<void(TObject*, int ACol, int ARow, double& NewRate, bool& Allow)> OnRatingChange;
  std::function<void(TObject*, int ACol, int ARow, int X, int Y, TCursor& ACursor)> OnGetCellCursor;
  // Whether real column ACol shows the title drop-down button.
  virtual bool DoCanShowFixedDropDown(int ACol);
  // Before a rating changes (ACol displayed): false when refused.
  virtual bool DoRatingChange(int ACol, int ARow, double& NewRate);
  virtual void DoGetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor);
  // The pointer's cursor for a client point (after every move).
  void HandleSetCursorMessage(int X, int Y);
  // The number of the cursor a select mode or the cell-selector mode shows
  // (8010 to 8014), 0 for none.
  int SelectModeCursor() const;
  // The window steps: a cancelled mouse mode ends an enhanced move; a theme
  // change adapts to the office theme.
  void HandleCancelMode();
  void HandleThemeChanged();
  void CancelMode() override { HandleCancelMode(); }
  void ThemeChanged() override { HandleThemeChanged(); }
  // The text of a fixed-cell editor changed.
  void FixedEditorChanged(const std::string& Text);
  bool SizingFixedColumn() const;
  bool SizingFixedRow() const;
  // Where the sizing line of a fixed column (row) is drawn.
  int FixedSizingLineX() const;
  int FixedSizingLineY() const;
  bool FixedCellPushed() const;
  bool TitleDropDownDown() const;
  void Click() override;

 protected:
  std::unique_ptr<TGridFixedMouse> FFixedMouse;
  // What the fixed-cell mouse asks of the grid.
  TGridPress& FixedPress() override { return PressRecord(); }
  void FixedKeepHoverOnLeave(bool Keep) override { FNoMouseLeave = Keep; }
  void FixedMenuHover(int ACol, int ARow) override;
  void FixedReenters() override { FEdit.FEntered = false; }
  // Expires with the grid (calls queued for later).
  std::shared_ptr<TExStringGrid*> FLifeToken = std::make_shared<TExStringGrid*>(this);

 public:
  // Expires when the grid is destroyed: a routine that lets pending events
  // run checks it before it goes on with the grid.
  std::weak_ptr<TExStringGrid*> LifeToken() const { return FLifeToken; }

 public:
  // --- wheel, zoom and panning (ex_string_grid_wheel.cpp) ---
  enum TIntelliPan { ipVertical, ipHorizontal, ipBoth, ipNone };
  TIntelliPan IntelliPan = ipVertical;
  // Lines per wheel notch, taken from the system when the grid is made.
  int WheelLines() const { return FWheel.Lines(); }
  void SetWheelLines(int v) { FWheel.SetLines(v); }
  void Zoom(int x);
  void Select();
  bool Panning() const { return wheelpan; }
  TMouseWheelUpDownEvent OnMouseWheelDown, OnMouseWheelUp;
  bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
  // The cursor a pan step shows (8000 to 8008, grid_cursors.h).
  int PanCursor() const { return FWheel.PanCursor(); }
  static constexpr int kPanTimerID = 999;

 protected:
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  virtual void DoWheelScrolled(int, bool&) {}
  void StartPanning(int X, int Y);
  void StopPanning();
  void PanStep();
  bool wheelpan = false;
  TPoint FPanPointer{};  // the pointer at the last move while panning
  TGridWheel FWheel{*this, *this};
  bool WheelDefaultStep(bool Down, TShiftState Shift, TPoint MousePos) override {
    return Down ? TBaseGrid::DoMouseWheelDown(Shift, MousePos) : TBaseGrid::DoMouseWheelUp(Shift, MousePos);
  }
  void WheelScrolled(int Moved, bool& Handled) override { DoWheelScrolled(Moved, Handled); }
  void WheelSetPanning(bool On) override { wheelpan = On; }
  TPoint& WheelPanPointer() override { return FPanPointer; }

 public:
  // --- column and row moves (TGridMover, grid_mover.cpp), following the form
  // (TGridFormFollow, grid_form_follow.cpp) ---
  bool SizeWithForm = false;
  // Real column indices when columns are hidden (rows: OnRowMovedEx).
  TRowMovedEvent OnColumnMovedEx;
  // The owner form's resize handler.
  void HandleFormResize(TObject* Sender);

 protected:
  friend class TGridMover;  // the synchronised grid, column map and row selection
  // Installs HandleFormResize on the form that holds the grid (once).
  void FollowParentForm();
  bool ColMoveFlg = false;
  TGridMover FMover{*this};
  TGridFormFollow FFormFollow{*this};

 public:
  // --- selection by mouse: titles, disjunct rows and columns, the selection
  // resize (TGridMouseSelect, grid_mouse_select.cpp); the enhanced column and row move
  // (TGridEnhancedMove, grid_enh_move.cpp) ---
  // The clipboard's copy of the selection and its paste into the selection
  // (with the smart fill), hooked in by the exchange library; the selection
  // resize copies at the press and pastes at the release.
  std::function<void()> CopySelectionHook, PasteSelectionHook;
  // The drag and drop settings and the drag out of the grid, hooked in by the
  // exchange library (the grid cannot reach it). StartDrag runs the drag from
  // cell (ACol real, ARow) and answers false when it was refused.
  struct TOleDragHooks {
    std::function<bool()> DropSource, ShowCells;
    std::function<bool(int ARow, int ACol)> StartDrag;
  };
  TOleDragHooks OleDrag;
  bool SelectionResizing() const;
  // The drag picture and the drop arrows of a running enhanced move (tests).
  const TNoActiveForm* MovePicture() const;
  const TControl* MoveTitleButton() const;
  const TControl* MoveArrow(int Index) const;
  const TControl* CellScrollBar() const { return FScrollBar; }

 protected:
  std::unique_ptr<TGridMouseSelect> FMouseSelect;
  std::unique_ptr<TGridEnhancedMove> FEnhMove;
  TBitmap FRowIndicator;
  // What the mouse selection asks of the grid.
  void SelectSetGridState(TGridState State) override { SetGridState(State); }
  void SelectPressSizing(TShiftState Shift, int X, int Y) override { MouseDownSizing(mbLeft, Shift, X, Y); }
  void SelectClearCells() override { FCellSel.Clear(); }
  void SelectShowSelection() override { FSelHidden = false; }
  void SelectPasteUnchecked() override;
  void SelectFollowPointer(int X, int Y) override { MouseMove(0, X, Y); }
  // What the enhanced move asks of the grid.
  const TGridPress& EnhPress() const override { return MovePress(); }
  void EnhSetGridState(TGridState State) override { SetGridState(State); }
};
