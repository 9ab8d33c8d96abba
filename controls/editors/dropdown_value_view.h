#pragma once
// The face of a drop-down editor whose value is not typed (a colour, a
// picture): it lies over the edit, which keeps the focus and the keys, and
// paints the value through its editor. A click reaches the editor as a click
// into the edit.
#include <functional>

#include "platform/ui/custom_control.h"

class TExCustomDropDown;

class TDropDownValueView : public TCustomControl {
 public:
  // Placed over the editor's edit and kept there.
  explicit TDropDownValueView(TExCustomDropDown* Editor);
  // Paints the value into the editor's coordinates (the whole control).
  std::function<void(TCanvas& Canvas)> OnPaintValue;
  void Follow();

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  TExCustomDropDown* editor_;
};
