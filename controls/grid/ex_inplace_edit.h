#pragma once
// The extended grid's text editor: validates before a key leaves the cell
// and filters the characters of the numeric and case kinds.
#include <string>

#include "controls/grid/model/grid_types.h"
#include "platform/grid/grid.h"

class TExStringGrid;

// The character a text editor of the kind takes for ch typed at selStart in
// text (0: refused).
TKeyChar FilterTypedChar(TEditorType kind, TKeyChar ch, const std::string& text, int selStart);

class TExInplaceEdit : public TInplaceEdit {
 public:
  explicit TExInplaceEdit(TExStringGrid* grid);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void DblClick() override;
  void FocusLost(bool toGrid) override;

 private:
  bool Validate();
  TExStringGrid* FGrid;
};
