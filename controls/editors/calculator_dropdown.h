#pragma once
// TExCalculatorDropdown: a drop-down editor for a floating-point number whose
// form holds a calculator keypad. Keypad keys and keys typed while the form is
// open enter digits, apply the four basic operations, percent, square root,
// reciprocal and a memory, executing strictly from left to right (2 + 3 * 4 =
// gives 20); each intermediate result is shown in the edit.
#include "controls/editors/calculator_keypad.h"
#include "controls/editors/ex_custom_dropdown.h"

class TExCalculatorDropdown : public TExCustomDropDown {
 public:
  explicit TExCalculatorDropdown(TWinControl* AParent = nullptr);

  TButtonAppearance& CalcButtonAppearance() { return FCalcButtonAppearance; }
  void SetCalcButtonAppearance(const TButtonAppearance& v) { FCalcButtonAppearance.Assign(v); }
  bool ShowThousandSeparator() const { return FShowThousandSeparator; }
  void SetShowThousandSeparator(bool v);
  // The shown number; a text that is no number reads as 0.
  double Value();
  void SetValue(double v);
  // Finishes the pending operation ("=").
  void CalcResult() { EqualsOperation(); }
  TCustomButtonPanel* Keypad() const { return FExButtonPanel; }
  double Memory() const { return FMVal; }

  void CreateDropDownForm() override;
  void BeforeDropDown() override;
  void ForwardChar(TKeyChar& Key) override;
  void ForwardFormKeyDown(uint16_t& Key, TShiftState Shift) override;
  void SetComponentStyle(TSuiteStyle AStyle) override;
  void HandleKeyPress(TKeyChar& Key) override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  // Called before each keypad click and each character typed into the open form.
  virtual void BeforeInput() {}
  // A keypad key was clicked.
  void ButtonClick(int Index);

 private:
  bool CalcClosed() const;
  double Converted(const std::string& S) const;
  void ApplyPendingOperation();
  void Operation(int Op);
  void EqualsOperation();
  void PercentOperation();
  void Clear(bool NewValue);
  void HandleCalcChar(TKeyChar Key);
  TCustomButtonPanel* FExButtonPanel = nullptr;
  int FDecim = 0;
  bool FNewval = false;
  long double FPrevval = 0;
  int FPrevop = -1;  // -1 none, 0 add, 1 multiply, 2 subtract, 3 divide
  bool FCalcClosed = true;
  TButtonAppearance FCalcButtonAppearance;
  long double FMVal = 0;
  bool FShowThousandSeparator = false;
};
