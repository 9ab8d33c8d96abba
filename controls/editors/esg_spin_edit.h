#pragma once
// TEsgSpinEdit: a one-line edit with a pair of arrows at its right edge that
// steps an integer, a float, a date or a time. The arrows, the arrow keys and
// Page Up / Page Down step the value; the date and time kinds step the part
// of the text under the caret. Typed characters pass a filter of the kind.
#include <cstdint>
#include <string>

#include "controls/editors/esg_edit_host.h"
#include "controls/editors/esg_spin_button.h"

enum TEsgSpinType { sptNormal, sptFloat, sptDate, sptTime };
enum TEditAlign { eaLeft, eaRight, eaCenter };

class TEsgSpinEdit : public TEsgEditHost {
 public:
  explicit TEsgSpinEdit(TWinControl* AParent = nullptr);
  ~TEsgSpinEdit() override;

  int MinValue = 0, MaxValue = 100;
  double MinFloatValue = 0.0, MaxFloatValue = 100.0;
  double MinDateValue = 0, MaxDateValue = 0;
  int Increment = 1;
  double IncrementFloat = 0.1;
  double IncrementFloatPage = 1.0;
  int IncrementSeconds = 1, IncrementMinutes = 1, IncrementHours = 1;
  bool ReturnIsTab = false;
  bool ExcelStyleDecimalSeparator = false;
  bool AllowEmptyValue = false;
  // Set at each date step: the short date format has its month before its day.
  bool UsDates = false;

  TEsgSpinButton* Button() const { return FButton; }
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool v) { FEditorEnabled = v; }
  TSpinDirection Direction() const { return FDirection; }
  void SetDirection(TSpinDirection d);
  TEsgSpinType SpinType() const { return FSpinType; }
  void SetSpinType(TEsgSpinType t);
  int Precision() const { return FPrecision; }
  void SetPrecision(int p);
  bool ShowSeconds() const { return FShowSeconds; }
  void SetShowSeconds(bool v) { FShowSeconds = v; }
  TEditAlign EditAlign() const { return FEditAlign; }
  void SetEditAlign(TEditAlign a);
  bool SpinFlat() const { return FSpinFlat; }
  void SetSpinFlat(bool v);
  bool SpinTransparent() const { return FSpinTransparent; }
  void SetSpinTransparent(bool v);
  bool IsWinXP() const { return FIsWinXP; }
  void SetIsWinXP(bool v);

  int Value() const;
  void SetValue(int v);
  double FloatValue() const;
  void SetFloatValue(double v);
  double DateValue() const;
  void SetDateValue(double v);
  double TimeValue() const;
  void SetTimeValue(double v);

  virtual void IncrementValue(bool Page);
  virtual void DecrementValue(bool Page);
  virtual bool AcceptsChar(TKeyChar& Key);
  virtual void UpClick(TObject* Sender);
  virtual void DownClick(TObject* Sender);

  // The key stages a descendant chains to.
  virtual void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  virtual void HandleKeyPress(TKeyChar& Key);
  virtual void HandleCharMessage(TKeyChar& Key);

  void Loaded() override;

 protected:
  void EditKeyDown(uint16_t& Key, TShiftState Shift) override;
  void EditKeyPress(TKeyChar& Key) override;
  void EditEnter() override;
  void EditExit() override;
  bool CutPasteAllowed() const override { return FEditorEnabled && !ReadOnly(); }
  bool MenuClipboardAllowed(TKeyChar Ch) override;
  void LayoutEdit() override;

 private:
  void Step(int direction, bool Page);
  void StepDate(int direction);
  void StepTime(int direction);
  void RedoLayout();
  std::string TimeText(double v) const;
  double ClampDate(double v) const;
  TEsgSpinButton* FButton = nullptr;
  bool FEditorEnabled = true;
  TSpinDirection FDirection = spVertical;
  TEsgSpinType FSpinType = sptNormal;
  int FPrecision = 0;
  bool FShowSeconds = true;
  TEditAlign FEditAlign = eaLeft;
  bool FSpinFlat = false, FSpinTransparent = false;
  bool FIsWinXP = false;
  double FDateValue = 0, FTimeValue = 0;
};
