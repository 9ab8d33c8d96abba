#pragma once
// TGridButton: a push button filling an edButton cell. Its release (or
// Space) asks OnEllipsClick for the cell's new text and stores it at once;
// the arrows and Escape leave it for the grid.
#include <cstdint>
#include <string>

#include "controls/grid/parts/grid_button.h"

class TExStringGrid;

class TGridButton : public TExGridButton {
 public:
  explicit TGridButton(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}
  std::string Text() const { return Caption(); }

  void HandleExit();
  void HandleLeftButtonUpMessage(TMouseButton Button, TShiftState Shift, int X, int Y);
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  void HandleKeyUp(uint16_t& Key, TShiftState Shift);

  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    HandleLeftButtonUpMessage(Button, Shift, X, Y);
  }
  void KeyDown(uint16_t& Key, TShiftState Shift) override { HandleKeyDown(Key, Shift); }
  void KeyUp(uint16_t& Key, TShiftState Shift) override { HandleKeyUp(Key, Shift); }
  void DoExit() override;
  // Escape and the arrows; Enter and Tab keep their default handling.
  unsigned WantedKeys() const override { return dlgcWantArrows | dlgcWantEscape; }

 private:
  // The ellipsis event's answer becomes the caption and the cell's text.
  void ClickToCell();
  // Hidden and disabled, the edit cycle closed, the grid focused.
  void Leave();
  TExStringGrid* FGrid;
};
