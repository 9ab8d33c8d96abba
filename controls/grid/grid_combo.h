#pragma once
// The grid's in-cell combo editor (typing combo and pick-only list): the
// keys that end the edit, validation of the value and the change events.
#include "platform/grid/inplace_combo.h"

class TExStringGrid;

class TGridCombo : public TInplaceCombo {
 public:
  explicit TGridCombo(TExStringGrid* grid);
  TExStringGrid* Grid() const { return FGrid; }
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(TKeyChar& Key) override;
  void Change() override;
  void Picked(int Index) override;
  void Exit() override;
  // Puts the character that opened the editor into it: the typed text, or
  // the first item starting with it.
  void TypeStartChar(TKeyChar Ch);
  bool WorkMode = true;

 private:
  void RaiseComboChange();
  TExStringGrid* FGrid;
  int FKeyIndex = -1;
};
