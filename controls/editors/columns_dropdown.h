#pragma once
// TExColumnsDropDown: what the multi-column and the grid drop-down share.
// Items of several columns, one of them the lookup column whose text the edit
// shows; completion while typing in the edit, the choice steps, the search in
// the open list, the list's height in whole rows and its columns spread over
// the form. Descendants own the list (a string grid) and say how its rows map
// to the items.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/editors/dropdown_columns.h"
#include "controls/editors/edit_completion.h"
#include "controls/editors/ex_custom_dropdown.h"

class TStringGrid;

using TDropDownDrawItemEvent =
    std::function<void(TObject* Sender, int Column, int Row, TCanvas& ACanvas, const TRect& ARect)>;
using TDropDownGetItemTextEvent = std::function<void(TObject* Sender, int Column, int Row, std::string& Text)>;

// The list's input state the drop-down reads.
struct TColListInput {
  // True while a wheel step moves the current row.
  bool MouseWheelSelection = false;
  // Set by a key or mouse press in the list, cleared by a wheel step: only
  // then is the list's current row the user's choice.
  bool ConfirmSelection = false;
};

class TExColumnsDropDown : public TExCustomDropDown {
 public:
  explicit TExColumnsDropDown(TWinControl* AParent = nullptr);
  ~TExColumnsDropDown() override;

  // ---- items and columns
  TDropDownItems& Items() { return *FItems; }
  const TDropDownItems& Items() const { return *FItems; }
  void SetItems(const TDropDownItems& v) { FItems->Assign(v); }
  TDropDownColumns& Columns() { return FColumns; }
  const TDropDownColumns& Columns() const { return FColumns; }
  void SetColumns(const TDropDownColumns& v) { FColumns.Assign(v); }
  int RowCount() const { return FItems->Count(); }
  int LookupColumn() const { return FLookupColumn; }
  void SetLookupColumn(int v) { FLookupColumn = v; }
  const std::vector<std::string>& LookupItems() const { return FLookupItems; }

  // ---- choice
  int ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int Value);
  // The first item whose lookup line equals Value exactly; -1 for none.
  int GetItemIndex(const std::string& Value) const;
  // The number of choices the steps count with.
  virtual int GetItemCount() const { return FItems->Count(); }
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void SelectNextPage();
  void SelectPreviousPage();
  void BeginUpdate() {}
  void EndUpdate() { UpdateLookupList(); }
  void UpdateLookupList();
  virtual void Loaded() { UpdateLookupList(); }
  // The first item (or row) whose lookup text starts with AText.
  virtual bool LookupText(const std::string& AText, std::string& FoundText, int& Row);
  // One character typed into the open list; the found item (or row) or -1.
  virtual int SearchInList(TKeyChar Ch);
  const std::string& LookupEntry() const { return FLookupEntry; }

  // ---- looks
  bool ColumnSizing = false;
  TColor HeaderColorTo = RGB(128, 128, 128);
  TColor HeaderColor = clWhite;
  TColor LineColor = RGB(235, 237, 241);
  int HeaderHeight = 25;
  TFont& HeaderFont() { return FHeaderFont; }
  void SetHeaderFont(const TFont& f) { FHeaderFont.Assign(f); }
  TColor FixedLineColor = RGB(164, 187, 209);
  bool MatchCase = false;
  bool MatchStart = true;
  bool DropDownAutoWidth = true;
  bool ColumnSizeWithDropDown = true;
  TColor SelectionTextColor = clBlack;
  // Height of a data row in the list; below 1 it counts as 1.
  int DropDownRowHeight = 22;
  bool CaseSensitive = false;

  TNotifyEvent OnSelect;
  TDropDownDrawItemEvent OnDropDownDrawItem;
  TDropDownGetItemTextEvent OnDropDownGetItemText;

  void Assign(const TObject* Source);

  // ---- stages
  void AdjustDropDownHeight(int& Height) override;
  void PlaceDropDownControl() override;
  void UpdateDropDownSize() override;
  void DropDownResizing() override;
  void DoWheelDown() override;
  void DoWheelUp() override;
  void HandleChange() override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleKeyPress(TKeyChar& Key) override;
  void HandleEnter() override;
  void HandleKeyUp(uint16_t& Key, TShiftState Shift) override;
  void SetSelectionColorStyle(TSelectionColorStyle Style) override;
  void SetComponentStyle(TSuiteStyle AStyle) override;
  // Spreads the list's columns over the form's width.
  void FitColumns();

 protected:
  // The list and its input state (null before the form exists).
  virtual TStringGrid* ListGrid() const = 0;
  virtual TColListInput* ListInput() const = 0;
  virtual int ListColumnsWidth() const = 0;
  // What the height adjustment adds after the rows.
  virtual int HeightExtra() const { return 2; }
  // Whether Home and End step the closed editor's choice.
  virtual bool HomeEndSelects(TShiftState) const { return !EditorEnabled(); }
  // Whether the three pale Office 2010 rows of the style table apply.
  virtual bool StylesOffice2010() const { return true; }
  // The completion's last step, after the key that typed it is released.
  void FinishCompletion();
  // Selects the found text's characters after the search entry.
  void SelectAfterEntry();
  // Backspace in the open list; true when it was one.
  bool SearchBackspace(TKeyChar Ch);
  // The items' lookup search (case folded unless CaseSensitive).
  bool LookupInItems(const std::string& AText, std::string& FoundText, int& Row) const;
  std::string Fold(const std::string& s, bool KeepCase) const;

  std::unique_ptr<TDropDownItems> FItems;
  TDropDownColumns FColumns{this};
  int FLookupColumn = 0;
  int FItemIndex = -1;
  int FOldItemIndex = -1;
  TFont FHeaderFont;
  bool workmode = true;
  std::string FOldValue;
  std::vector<std::string> FLookupItems;
  dropdown::TPendingCompletion FCompletion;
  std::string FLookupEntry;
  // True from the opening's first step to the end of the showing.
  bool FShowing = false;
};
