#pragma once
// TExMultiColumnDropDown: a drop-down editor whose list shows its items as a
// table of its columns. The edit shows the chosen item's text in the lookup
// column; typing completes it, and characters typed into the open list
// search it.
#include "controls/editors/columns_dropdown.h"
#include "controls/editors/multi_column_list.h"

class TExMultiColumnDropDown : public TExColumnsDropDown {
 public:
  explicit TExMultiColumnDropDown(TWinControl* AParent = nullptr);

  TExColGrid* List() const { return FExColGrid; }

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void DoShowDropDown() override;
  void DoHideDropDown(bool CancelChanges) override;
  // The list's keys: paging and arrows stay with the list, the rest go to the edit.
  void ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  void ForwardKeyUp(uint16_t& Key, TShiftState Shift);
  // A character typed into the list searches it.
  void ForwardChar(TKeyChar& Key) override;
  void ListSelectCell(int ARow);
  void ListSelect();

 protected:
  TStringGrid* ListGrid() const override { return FExColGrid; }
  int ListColumnsWidth() const override { return FExColGrid->GetColumnsWidth(); }
  TColListInput* ListInput() const override { return FExColGrid ? &FExColGrid->Input : nullptr; }

 private:
  TExColGrid* FExColGrid = nullptr;
};
