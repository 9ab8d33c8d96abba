#pragma once
// TCustomExGridDropDown: a drop-down editor whose list is a full table
// control, so the list sorts, narrows down while typing, edits cells and
// raises the table's events as the drop-down's OnGrid events. With UseItems
// the rows come from Items and Columns; without, the owner fills the list
// (GetGridControl) and ItemIndex counts its data rows.
#include <memory>
#include <string>

#include "controls/editors/column_list.h"
#include "controls/editors/columns_dropdown.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/grid_settings.h"

class TCustomExGridDropDown;

enum TLookupMethod { lmLookup, lmNarrowDown, lmNone };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

namespace exgrid {

// The grid drop-down's list, on the table control; each data row's column-0
// object names its item, so rows keep their items through sorting and filtering.
class TExColGrid : public TColumnList<TExStringGrid> {
 public:
  explicit TExColGrid(TWinControl* AParent = nullptr);

  void SetDropDown(TCustomExGridDropDown* ADropDown);
  TCustomExGridDropDown* DropDown() const { return FExDropDown; }
  void UpdateFromDropDown(TCustomExGridDropDown* ADropDown);
  // Headers, then one row per item with its lines and its index as object.
  void FillFromItems();

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  TCustomExGridDropDown* FExDropDown = nullptr;
};

}  // namespace exgrid

class TCustomExGridDropDown : public TExColumnsDropDown {
 public:
  explicit TCustomExGridDropDown(TWinControl* AParent = nullptr);
  ~TCustomExGridDropDown() override;

  exgrid::TExColGrid* GetGridControl() const { return FExColGrid; }
  uint32_t GetVersionNr() const override { return (6u << 24) | (0u << 16) | (1u << 8) | 1u; }

  bool UseItems() const { return FUseItems; }
  void SetUseItems(bool v) { FUseItems = v; }
  TDropDownStyle Style() const { return FStyle; }
  void SetStyle(TDropDownStyle v);
  TLookupMethod LookupMethod = lmLookup;
  bool ColumnMoving = false;
  bool RowSelect = true;
  bool HoverRow = false;
  TColor HoverRowColor = clInfoBk;
  TColor HoverRowColorTo = clNone;
  TGridSorting Sorting = gsNone;
  bool GridEditable = false;
  TCustomImageList* GridImages() const { return FGridImages; }
  void SetGridImages(TCustomImageList* v);
  bool RowMoving = false;
  bool RowSizing = false;
  bool AutoShowDropDown = false;
  bool AutoSizeColumns = true;
  TSearchFooter& SearchFooter() { return FSearchFooter; }
  TBands& Bands() { return FBands; }
  TNavigation& Navigation() { return FNavigation; }
  TMouseActions& MouseActions() { return FMouseActions; }

  // ---- rows and items
  int GetItemCount() const override;
  // The item a list row shows (ARow itself beyond the rows or without a list).
  int ItemOfRow(int ARow) const;
  // The first data row showing AItem; -1 when no row does.
  int RowOfItem(int AItem) const;
  void SetItemIndex(int Value) override;
  bool LookupText(const std::string& AText, std::string& FoundText, int& Row) override;
  int SearchInList(TKeyChar Ch) override;
  void Loaded() override;

  // ---- stages
  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoShowDropDown() override;
  void DoHideDropDown(bool CancelChanges) override;
  void ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  void ForwardKeyUp(uint16_t& Key, TShiftState Shift);
  void ForwardChar(TKeyChar& Key) override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleEnter() override;
  void ListSelectCell(int ARow);
  void ListSelect();
  void ListCanSort() { FTempItemIndex = FItemIndex; }
  void ListClickSort();
  // Enter in the list's cell editor: the cell is written and its row chosen;
  // in the lookup column the list closes.
  void ListEditedEnter();

  // ---- the list's events, raised with the list as Sender
  TKeyEvent OnGridKeyDown, OnGridKeyUp;
  TKeyPressEvent OnGridKeyPress;
  TButtonClickEvent OnGridButtonClick;
  TCustomCompareEvent OnGridCustomCompare;
  TRawCompareEvent OnGridRawCompare;
  decltype(TExStringGrid::OnColumnSize) OnGridColumnSize;
  decltype(TExStringGrid::OnEndColumnSize) OnGridEndColumnSize;
  decltype(TExStringGrid::OnRowSize) OnGridRowSize;
  decltype(TExStringGrid::OnEndRowSize) OnGridEndRowSize;
  decltype(TExStringGrid::OnRowMovedEx) OnGridRowMoved;
  decltype(TExStringGrid::OnColumnMoved) OnGridColumnMoved;
  decltype(TExStringGrid::OnCellBalloon) OnGridCellBalloon;
  TGridAlignEvent OnGridGetAlignment;
  TGridColorEvent OnGridGetCellColor;
  decltype(TExStringGrid::OnGetCellGradient) OnGridGetCellGradient;
  decltype(TExStringGrid::OnGetFloatFormat) OnGridGetFloatFormat;
  decltype(TExStringGrid::OnGetEditorType) OnGridGetEditorType;
  decltype(TExStringGrid::OnGetEditorProp) OnGridGetEditorProp;
  decltype(TExStringGrid::OnCanEditCell) OnGridCanEditCell;
  decltype(TExStringGrid::OnGetDisplText) OnGridGetDiplText;
  decltype(TExStringGrid::OnGetFormat) OnGridGetFormat;
  decltype(TExStringGrid::OnGridHint) OnGridHint;
  decltype(TExStringGrid::OnMouseMove) OnGridMouseMove;
  decltype(TExStringGrid::OnMouseDown) OnGridMouseDown;
  decltype(TExStringGrid::OnMouseUp) OnGridMouseUp;
  decltype(TExStringGrid::OnScrollHint) OnGridScrollHint;
  decltype(TExStringGrid::OnTopLeftChanged) OnGridTopLeftChanged;
  decltype(TExStringGrid::OnAutoDeleteRow) OnGridDeleteRow;
  decltype(TExStringGrid::OnCanAddRow) OnGridCanAddRow;
  decltype(TExStringGrid::OnCanInsertRow) OnGridCanInsertRow;
  decltype(TExStringGrid::OnCheckBoxClick) OnGridCheckBoxClick;
  decltype(TExStringGrid::OnAnchorClick) OnGridAnchorClick;
  decltype(TExStringGrid::OnAnchorEnter) OnGridAnchorEnter, OnGridAnchorExit;
  decltype(TExStringGrid::OnAnchorHint) OnGridAnchorHint;
  decltype(TExStringGrid::OnColumnSizing) OnGridColumnSizing;
  decltype(TExStringGrid::OnRowSizing) OnGridRowSizing;
  decltype(TExStringGrid::OnRowMove) OnGridRowMove, OnGridRowMoving, OnGridColumnMove, OnGridColumnMoving;
  decltype(TExStringGrid::OnCustomCellDraw) OnGridCustomCellDraw, OnGridCustomCellBkgDraw;
  decltype(TExStringGrid::OnEllipsClick) OnGridEllipsClick;
  decltype(TExStringGrid::OnRightClickCell) OnGridRightClickCell;
  decltype(TExStringGrid::OnSearchEditChange) OnGridSearchEditChange;
  decltype(TExStringGrid::OnSpinClick) OnGridSpinClick;
  decltype(TExStringGrid::OnAutoAddRow) OnGridAutoAddRow;
  decltype(TExStringGrid::OnAutoInsertRow) OnGridInsertRow;
  decltype(TExStringGrid::OnAutoInsertCol) OnGridInsertCol;
  decltype(TExStringGrid::OnCanDeleteRow) OnGridCanDeleteRow;

 protected:
  TStringGrid* ListGrid() const override { return FExColGrid; }
  int ListColumnsWidth() const override { return FExColGrid->GetColumnsWidth(); }
  TColListInput* ListInput() const override { return FExColGrid ? &FExColGrid->Input : nullptr; }
  int HeightExtra() const override { return 6; }
  bool StylesOffice2010() const override { return false; }
  bool HomeEndSelects(TShiftState Shift) const override { return !(Shift & ssShift) && FStyle == dsDropDownList; }
  // Creates the item collection (descendants supply their own).
  virtual std::unique_ptr<TDropDownItems> CreateItems() { return std::make_unique<TDropDownItems>(this); }
  // Points the list's events at the drop-down's.
  void RouteGridEvents();
  // A character typed into the edit: searched, and with AutoShowDropDown the list opens.
  void EditChar(TKeyChar Ch);
  // Searches FLookupEntry; Complete writes the found text into the edit.
  int SearchEntry(bool Complete);
  // After a Backspace: the remaining text is searched without completing it.
  int SearchShortened();

 private:
  exgrid::TExColGrid* FExColGrid = nullptr;
  bool FUseItems = true;
  TDropDownStyle FStyle = dsDropDown;
  TCustomImageList* FGridImages = nullptr;
  int FSelRow = 0;
  int FTempItemIndex = -1;
  bool FBalloonInit = false;
  TSearchFooter FSearchFooter{nullptr, false};
  TBands FBands;
  TNavigation FNavigation;
  TMouseActions FMouseActions{nullptr};
};
