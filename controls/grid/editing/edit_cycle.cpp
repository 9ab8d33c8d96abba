/*
 * Runs the edit cycle's state changes: opening and closing a cycle, recording the current cell's
 * text before an edit, and validating an edited text against that record through the grid host.
 * Validate calls the host's auto-correction, validate event, error marking, undo registration and
 * change reports in that order. It then either writes the accepted text or reopens the editor with
 * the old or corrected text. A scope guard records the old value again for the then current cell
 * on every exit. The combo list helpers keep ComboItems and ComboObjects the same length and set
 * ComboTouched.
 */
#include "controls/grid/editing/edit_cycle.h"

#include "platform/core/scope_guard.h"
#include "platform/core/text.h"

// Returns true for the kinds listed here; every other kind returns false and is treated as a
// special editor.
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
    case edPositiveFloat:
      return true;
    default:
      return false;
  }
}

// Both flags are set, and FEditing is the one Validate checks, so a cycle opened here has an edit
// waiting to be validated.
void TGridEditCycle::Open(TEditorType kind) {
  EditControl = kind;
  EditMode = true;
  FEditing = true;
}

// Clears both flags whatever their state, so a second Close in a row returns false and the end of
// a cycle is reported once.
bool TGridEditCycle::Close() {
  const bool was = EditMode;
  EditMode = false;
  FEditing = false;
  return was;
}

// A negative column or row records an empty old text without asking the host. FOldCol keeps the
// displayed column, and only the text lookup converts it to a real one.
void TGridEditCycle::StoreOldValue(TEditCycleHost& Host, int ACol, int ARow) {
  FOldCol = ACol;
  FOldRow = ARow;
  FOldCellText = ACol >= 0 && ARow >= 0 ? Host.CycleCellText(Host.CycleRealCol(ACol), ARow) : "";
  FOldModifiedValue = Host.CycleModified();
}

bool TGridEditCycle::Validate(TEditCycleHost& Host, const std::string& NewValue, bool AlwaysValidate) {
  // A call with no open edit, or one made from inside the host calls below, is accepted without
  // work. FEditing is cleared before any host call so the same edit is not validated twice.
  if (!FEditing || FValidating) return true;
  FEditing = false;
  FValidating = true;
  // The old-value record follows the current cell whatever happens below.
  plat::TScopeGuard finally([this, &Host] {
    StoreOldValue(Host, Host.CycleCol(), Host.CycleRow());
    FValidating = false;
  });
  const int ac = Host.CycleRealCol(FOldCol), ar = FOldRow;
  FNewCellText = NewValue;
  // Unchanged text is accepted at once unless AlwaysValidate is set; the guard still records the
  // old value again.
  if (NewValue == FOldCellText && !AlwaysValidate) return true;
  // Taken before auto-correction can alter value: the cells-changed report uses the typed text,
  // while the modified marking below uses the corrected one.
  const bool changed = NewValue != FOldCellText;
  bool valid = true;
  std::string value = NewValue;
  {
    const bool advance = Host.CycleSuspendAdvance();
    plat::TScopeGuard restore([&Host, advance] { Host.CycleRestoreAdvance(advance); });
    Host.CycleAutoCorrect(ac, ar, value);
    Host.CycleValidateEvent(ac, ar, value, valid);
    // Compares the corrected value, so a correction that turns unchanged typing into new text
    // still marks the grid and the row modified.
    if (value != FOldCellText) {
      FGridModified = true;
      Host.CycleRowModified(ar);
    }
    if (valid) Host.CycleFooterChanged(ac);
    Host.CycleAutoMarkError(ac, ar, value);
    // The undo list gets the text before the edit as the old value.
    if (valid) Host.CycleRegisterUndo(ac, ar, FOldCellText, value);
    if (valid && changed) Host.CycleCellsChanged(ac, ar);
  }
  FNewCellText = value;
  if (valid) {
    Host.CycleWriteCell(ac, ar, value);
  } else {
    FLastValidation = false;
    // A handler's correction goes into the cell; otherwise the old text comes back.
    if (value == NewValue) FNewCellText = FOldCellText;
    const int oldCol = FOldCol, oldRow = FOldRow;
    const bool wasModified = FOldModifiedValue;
    // FValidating is dropped and FEditing set again so the reopened editor is an open, unvalidated
    // edit. FValidating is raised again afterwards because the guard clears it on exit.
    FValidating = false;
    FEditing = true;
    Host.CycleReopenEditor(oldCol, oldRow, FNewCellText);
    FValidating = true;
    Host.CycleSetModified(wasModified);
    Host.CycleShowInvalidEntry();
  }
  FOldCellText = Host.CycleCellText(ac, ar);
  return valid;
}

// Each item gets a null object so the two lists stay index-aligned.
void TGridEditCycle::SetComboItems(const std::vector<std::string>& Items) {
  ComboItems = Items;
  ComboObjects.assign(Items.size(), nullptr);
  ComboTouched = true;
}

void TGridEditCycle::ClearComboItems() {
  ComboItems.clear();
  ComboObjects.clear();
  ComboTouched = true;
}

void TGridEditCycle::AddComboItem(const std::string& S) {
  ComboItems.push_back(S);
  ComboObjects.push_back(nullptr);
  ComboTouched = true;
}

// The match ignores case because both sides are upper-cased, and the first match wins. With no
// match, FComboIdx keeps its earlier value.
void TGridEditCycle::SelectComboString(const std::string& S) {
  for (size_t i = 0; i < ComboItems.size(); ++i)
    if (UpperCase(ComboItems[i]) == UpperCase(S)) {
      FComboIdx = int(i);
      return;
    }
}
