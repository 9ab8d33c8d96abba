/*
 * Tracks whether the current cell's edit cycle is open, along with the combo editor's item list.
 * Every list change sets ComboTouched so that the column's own list is not taken in place of the
 * application's.
 */
#include "controls/grid/painting/edit_cycle.h"

bool TGridEditCycle::IsTextEditor(TEditorType kind) {
  switch (kind) {
    case edNormal:
    case edNumeric:
    case edPositiveNumeric:
    case edFloat:
    case edCapital:
    case edMixedCase:
    case edPassword:
    case edLowerCase:
    case edUpperCase:
    case edValidChars:
    case edPositiveFloat: return true;
    default: return false;
  }
}

void TGridEditCycle::Open(TEditorType kind) {
  EditControl = kind;
  EditMode = true;
  FEditing = true;
}

// Both flags are cleared whatever their state; the return value tells whether an end is due to be
// reported.
bool TGridEditCycle::Close() {
  const bool was = EditMode;
  EditMode = false;
  FEditing = false;
  return was;
}

void TGridEditCycle::SetComboItems(const std::vector<std::string>& Items) {
  ComboItems = Items;
  ComboTouched = true;
}

void TGridEditCycle::ClearComboItems() {
  ComboItems.clear();
  ComboTouched = true;
}

void TGridEditCycle::AddComboItem(const std::string& S) {
  ComboItems.push_back(S);
  ComboTouched = true;
}

void TGridEditCycle::SelectComboString(const std::string& S) {
  // With duplicate items, the last match wins; a text not in the list leaves -1.
  FComboIdx = -1;
  for (size_t i = 0; i < ComboItems.size(); ++i)
    if (ComboItems[i] == S) FComboIdx = int(i);
}
