#pragma once
// The cell kinds, decided here once. The sets differ on purpose: a
// three-state box does not sort by its check, and RemoveCheckBox takes off
// only the boxes a cell's graphic holds as its own kind.
#include "controls/grid/model/cell_graphic.h"

// A check box of any kind: a click or the space key toggles it.
inline bool IsCheckBoxKind(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}
// A box the user ticks, the single radio button included: placed by the
// cell's alignment, hit by its box rectangle, given the room of a box
// before the text when printed.
inline bool IsBoxKind(TCellType t) { return IsCheckBoxKind(t) || t == ctRadioButton; }
// The check boxes that sort by their check state (not the three-state one).
inline bool IsSortedCheckBoxKind(TCellType t) { return IsCheckBoxKind(t) && t != ctTriStateCheckBox; }
// The check boxes a cell's graphic holds as its own kind (not the virtual
// and row boxes of a column grid's data columns).
inline bool IsOwnCheckBoxKind(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctTriStateCheckBox;
}
// The cells that hold a control, for the keys and the editor.
inline bool IsControlKind(TCellType t) { return IsBoxKind(t) || t == ctRadio || t == ctButton; }
// The kinds that keep their kind when a balloon is attached (CellAngle 1).
inline bool TakesAttachedBalloon(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctRadioButton;
}
