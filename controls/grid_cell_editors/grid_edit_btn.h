#pragma once
// TGridEditBtn: the edit with an ellipsis button over the edit-button kinds'
// cells (plain, numeric, float, masked). The button and F4 ask OnEllipsClick
// for a new text; typed characters pass the kind's filter; paste, type-ahead,
// the cursor walk out of the cell and the leave keys go through the grid.
#include <cstdint>
#include <string>

#include "controls/editors/esg_edit_btn.h"

class TExStringGrid;

class TGridEditBtn : public TEsgEditBtn {
 public:
  explicit TGridEditBtn(TExStringGrid* AOwner);
  TExStringGrid* Grid() const { return FGrid; }
  void ReCreate() {}
  bool StopEditAfterClick = false;
  bool WorkMode = true;

  void ButtonClick(TObject* Sender) override;
  void DoLookup();
  void HandleExit();
  void HandleChange();
  bool HandleWantSpecialKey(uint16_t Key) const;
  void HandleCharMessage(TKeyChar& Key) override;
  void HandlePasteMessage();
  void HandleDoubleClickMessage();
  void HandleKeyDown(uint16_t& Key, TShiftState Shift) override;
  void HandleKeyPress(TKeyChar& Key) override;
  void HandleKeyUp(uint16_t& Key, TShiftState Shift);
  void TypeStartChar(TKeyChar Ch);
  // The text with S put in place of the selection (or at the caret); S is
  // then selected (or the caret stands after it).
  static std::string ComposePastedText(const std::u16string& Text, int SelStart, int SelLength,
                                       const std::u16string& S, int& NewSelStart, int& NewSelLength);

 protected:
  void EditExit() override;

 private:
  TExStringGrid* FGrid;
  int FSelKeyDown = 0;
};

// The numeric and float filters the unit editor shares; Key 0 when refused.
void GridNumericCharFilter(TEsgEditBtn& Editor, TKeyChar& Key);
void GridFloatCharFilter(TEsgEditBtn& Editor, TExStringGrid& Grid, TKeyChar& Key);
// The filter of the kind being edited (none for the plain kinds).
void GridKindCharFilter(TEsgEditBtn& Editor, TExStringGrid& Grid, TKeyChar& Key);
// One cursor walk of an editor out of its cell (Forward: to the right).
void GridCursorWalk(TExStringGrid& Grid, const std::string& Text, bool Forward);
