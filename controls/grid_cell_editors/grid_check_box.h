#pragma once
// TGridCheckBox: the check box over an edCheckBox cell. Its state is never
// written into the cell; a leave key or the focus going elsewhere ends the edit.
#include <cstdint>

#include "controls/grid/parts/check_box.h"

class TExStringGrid;

class TGridCheckBox : public TExCheckBox {
 public:
  explicit TGridCheckBox(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  // Our controls keep their window; the set-up only resets position and state.
  void ReCreate() {}

  void HandleExit();
  void HandleLeftButtonDownMessage(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    HandleLeftButtonDownMessage(Button, Shift, X, Y);
  }
  void KeyDown(uint16_t& Key, TShiftState Shift) override { HandleKeyDown(Key, Shift); }
  void DoExit() override;
  unsigned WantedKeys() const override { return dlgcWantArrows | dlgcWantReturn | dlgcWantEscape; }

 private:
  TExStringGrid* FGrid;
};
