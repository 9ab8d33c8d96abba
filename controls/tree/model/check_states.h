/*
 * Classifies a TCheckState and maps it to its pressed, unpressed, enabled or toggled form. Each of
 * the four tables is indexed by the state's numeric value, so it holds nine entries in the order
 * TCheckState is declared. NextCheckStateFor chooses what a click produces from the box type,
 * using the toggle table for both kinds of check box.
 */
#pragma once
// The classifications of the check states and the forms a state takes while
// a box is pressed, disabled or toggled.
#include "controls/tree/model/lazy_node.h"

inline bool IsCheckedState(TCheckState s) {
  return s == csCheckedNormal || s == csCheckedPressed || s == csCheckedDisabled;
}
// Relies on declaration order: the three disabled states are the last members (values 6 to 8), so
// one comparison covers them.
inline bool IsDisabledCheckState(TCheckState s) { return s >= csUncheckedDisabled; }

// Disabled states keep their form; for example, csCheckedNormal (index 2) becomes
// csCheckedPressed.
inline constexpr TCheckState PressedCheckState[] = {csUncheckedPressed,  csUncheckedPressed, csCheckedPressed,
                                                    csCheckedPressed,    csMixedPressed,     csMixedPressed,
                                                    csUncheckedDisabled, csCheckedDisabled,  csMixedDisabled};
inline constexpr TCheckState UnpressedCheckState[] = {
    csUncheckedNormal, csUncheckedNormal,   csCheckedNormal,   csCheckedNormal, csMixedNormal,
    csMixedNormal,     csUncheckedDisabled, csCheckedDisabled, csMixedDisabled};
// Only the disabled states change, each to its normal form; for example, csMixedDisabled (index 8)
// becomes csMixedNormal.
inline constexpr TCheckState EnabledCheckState[] = {csUncheckedNormal, csUncheckedPressed, csCheckedNormal,
                                                    csCheckedPressed,  csMixedNormal,      csMixedPressed,
                                                    csUncheckedNormal, csCheckedNormal,    csMixedNormal};
// Unchecked and checked swap and keep their pressed or normal form, mixed turns into checked, and
// disabled states stay as they are; for example, csMixedPressed (index 5) becomes
// csCheckedPressed.
inline constexpr TCheckState ToggledCheckState[] = {csCheckedNormal,     csCheckedPressed,  csUncheckedNormal,
                                                    csUncheckedPressed,  csCheckedNormal,   csCheckedPressed,
                                                    csUncheckedDisabled, csCheckedDisabled, csMixedDisabled};

// What a click makes of a box of the type in the state.
inline TCheckState NextCheckStateFor(TCheckType type, TCheckState state) {
  switch (type) {
    case ctCheckBox:
    case ctTriStateCheckBox:
      // The state indexes the table directly, so it must be one of the nine members (0 to 8).
      return ToggledCheckState[state];
    case ctRadioButton:
      return csCheckedNormal;
    case ctButton:
      return csUncheckedNormal;
    case ctNone:
      break;
  }
  // ctNone, and any value outside the enumeration, arrives here and gets csMixedNormal.
  return csMixedNormal;
}
