#pragma once
// The two editors the grid lays over a form control inside a cell's HTML
// text: an edit for EDIT, PASSWORD and MASK controls and a combo for COMBO
// controls. Enter ends the edit; Tab ends it and moves on to the next form
// control of the cell (or, with the grid's auto advance, to the next cell).
#include <string>

#include "controls/grid/parts/esg_combo.h"
#include "platform/ui/stdctrls.h"

class TExStringGrid;

class TControlEdit : public TEdit {
 public:
  explicit TControlEdit(TExStringGrid* AGrid);
  // The edit mask of a MASK control (empty: none).
  std::string EditMask;
  void HandleKeyPress(uint16_t& Key, TShiftState Shift);

 private:
  TExStringGrid* FGrid;
};

class TControlCombo : public TEsgComboBox {
 public:
  explicit TControlCombo(TExStringGrid* AGrid);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void FocusExit() override;
  void Picked(int Index) override;
  void HandleKeyPress(uint16_t& Key, TShiftState Shift);
  // Set while the grid drops the list down.
  bool Dropping = false;

 private:
  TExStringGrid* FGrid;
};

// What both editors do with Enter and Tab (true: the key was theirs).
bool CellControlEditorKey(TExStringGrid& Grid, uint16_t& Key, TShiftState Shift);
