#pragma once
// The margins of a page control's tabs. FOnMarginChange runs with the new
// value, the old value and the margin's index (0 left, 1 top, 2 right)
// before a changed value is stored.
#include <functional>

class TTabMargin {
 public:
  int LeftMargin() const { return FLeftMargin; }
  int TopMargin() const { return FTopMargin; }
  int RightMargin() const { return FRightMargin; }
  void SetLeftMargin(int v) { Set(FLeftMargin, v, 0); }
  void SetTopMargin(int v) { Set(FTopMargin, v, 1); }
  void SetRightMargin(int v) { Set(FRightMargin, v, 2); }
  // Copies the three values (through the setters, so the owner follows).
  void Assign(const TTabMargin& other);

  std::function<void(int NewValue, int OldValue, int Index)> FOnMarginChange;

 private:
  void Set(int& field, int v, int index);
  int FLeftMargin = 0, FTopMargin = 0, FRightMargin = 0;
};
