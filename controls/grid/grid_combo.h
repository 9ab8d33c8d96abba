#pragma once
// The grid's in-cell combo editor (typing combo and pick-only list): the
// keys that end the edit, validation of the value, type-ahead from the
// lists, wheel stepping, the list width and the change events.
#include "platform/grid/inplace_combo.h"
#include "platform/ui/types.h"

class TExStringGrid;

class TGridCombo : public TObject, public TInplaceCombo {
 public:
  explicit TGridCombo(TExStringGrid* grid);
  TExStringGrid* Grid() const { return FGrid; }
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void Change() override;
  void Picked(int Index) override;
  void Exit() override;
  void Enter() override;
  void DropDown() override;
  void CloseUp() override;
  bool Wheel(int Delta) override;
  // Widens the open list to its longest item (never narrower than the combo).
  void SizeDropDownWidth();
  // Type-ahead: completes the typed text from the items, then the grid's lookup list.
  void DoChange();
  // Puts the character that opened the editor into it: the typed text, or
  // the first item starting with it.
  void TypeStartChar(TKeyChar Ch);
  bool WorkMode = true;
  int DropWidth = 0;  // width of the open list when above 0
  int ButtonWidth = 16;
  TNotifyEvent OnReturnKey;

 private:
  bool Commit(uint16_t& Key, bool selectAll);
  void RaiseComboChange(int ACol, const std::string& Selection);
  TExStringGrid* FGrid;
  bool FPicked = false;
};
