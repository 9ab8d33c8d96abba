#pragma once
// The extended grid's text editor: validates before a key leaves the cell
// and filters the characters of the numeric and case kinds.
#include "platform/grid/grid.h"

class TExStringGrid;

class TExInplaceEdit : public TInplaceEdit {
 public:
  explicit TExInplaceEdit(TExStringGrid* grid);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DblClick() override;

 private:
  bool Validate();
  TExStringGrid* FGrid;
};
