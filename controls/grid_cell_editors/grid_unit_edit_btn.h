#pragma once
// TGridUnitEditBtn: a value with a unit over the unit kinds' cells. The cell
// text is the value followed by the unit; the button asks OnEllipsClick
// first and then offers the units.
#include <cstdint>

#include "controls/editors/esg_unit_edit_btn.h"

class TExStringGrid;

class TGridUnitEditBtn : public TEsgUnitEditBtn {
 public:
  explicit TGridUnitEditBtn(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}

  void GridButtonClick(TObject* Sender);
  void HandleExit();
  bool HandleWantSpecialKey(uint16_t Key) const;
  void HandleCharMessage(TKeyChar& Key) override;
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void TypeStartChar(TKeyChar Ch);

 protected:
  void EditExit() override;

 private:
  TExStringGrid* FGrid;
};
