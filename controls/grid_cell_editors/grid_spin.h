#pragma once
// TGridSpin: the spin editor over the spin kinds' cells (integer, float,
// time, date). Page Up, Page Down, Home and End step or set the value within
// its limits; Tab, Enter, Escape, Up and Down end the edit; the spin buttons
// raise the grid's spin events.
#include <cstdint>

#include "controls/editors/esg_spin_edit.h"

class TExStringGrid;

class TGridSpin : public TEsgSpinEdit {
 public:
  explicit TGridSpin(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}

  void UpClick(TObject* Sender) override;
  void DownClick(TObject* Sender) override;
  void DoSpinClick(bool UpDown);
  void HandleExit();
  void HandleChange();
  // Whether the editor keeps Tab (only with goTabs).
  bool HandleWantSpecialKey(uint16_t Key) const;
  void HandleCharMessage(TKeyChar& Key) override;
  void HandleKeyPress(TKeyChar& Key) override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  // The character that opened the editor, through the filters, over the whole text.
  void TypeStartChar(TKeyChar Ch);

 protected:
  // The grid's key handling comes before the spin edit's own.
  void EditKeyDown(uint16_t& Key, TShiftState Shift) override;
  void EditExit() override;

 private:
  // Runs the spin edit's own key-down (with its stepping keys, unless Stepped).
  void BaseKeyDown(uint16_t& Key, TShiftState Shift, bool Stepped);
  TExStringGrid* FGrid;
  bool FInBase = false;
};
