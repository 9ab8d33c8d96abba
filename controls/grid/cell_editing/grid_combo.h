#pragma once
// The grid's in-cell combo editor (typing combo and pick-only list) on the
// suite's combo box: the keys that end the edit, validation of the value,
// type-ahead from the lists, wheel stepping, the list width and the change
// events. Inside the cell it takes Enter, Escape and Tab for itself.
#include <string>
#include <vector>

#include "controls/grid/parts/esg_combo.h"

class TExStringGrid;

class TGridCombo : public TEsgComboBox {
 public:
  explicit TGridCombo(TExStringGrid* grid);
  TExStringGrid* Grid() const { return FGrid; }

  // The editor's value: the typed text, or the chosen item's text.
  std::string Text() const { return Caption(); }
  // Sets the typed text (the chosen item stays); a pick-only list chooses the
  // item equal to s without regard to case.
  void SetText(const std::string& s) { SetEditText(s); }
  bool Editable() const { return Style() == csDropDown; }
  // Whether the editor holds a value for the cell: typed text, or a chosen
  // item. A pick list left with no item chosen keeps the cell as it was.
  bool Chosen() const { return Editable() || ItemIndex() >= 0; }
  void SetEditable(bool on) { SetStyle(on ? csDropDown : csDropDownList); }
  // The items; a typed text stays and no item is chosen.
  void SetItems(const std::vector<std::string>& items);
  int Count() { return Items().Count(); }
  std::string Item(int i) { return Items().Get(i); }
  int IndexOf(const std::string& s) { return Items().IndexOf(s); }
  void SetFont(const TFont& f) { Font().Assign(f); }
  // Shows the combo on r (client coordinates of the grid), in front.
  void Place(const TRect& r);
  void SetVisible(bool v) override;

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void Picked(int Index) override;
  void Edited() override;
  bool Pasting(std::string& Text) override;
  void FocusEnter() override;
  void FocusExit() override;
  void DropDown() override;
  void CloseUp() override;
  bool Wheel(int Delta) override;
  // A double-click on the open editor ends the edit and is the cell's double-click.
  void DblClick() override;
  // Widens the open list to its longest item (never narrower than the combo).
  void SizeDropDownWidth();
  // Type-ahead: completes the typed text from the items, then the grid's lookup list.
  void DoChange();
  // Puts the character that opened the editor into it: the typed text, or
  // the first item starting with it.
  void TypeStartChar(TKeyChar Ch);
  bool WorkMode = true;
  TNotifyEvent OnReturnKey;

 private:
  // The user changed the text or the chosen item.
  void Change();
  void HandleKeyPress(TKeyChar& Key);
  void HandleKeyDown(uint16_t& Key, TShiftState Shift);
  bool Commit(uint16_t& Key, bool selectAll);
  void RaiseComboChange(int ACol, const std::string& Selection);
  TExStringGrid* FGrid;
  bool FPicked = false;
};
