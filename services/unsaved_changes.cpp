/*
 * Builds a text snapshot of a window's editable data and compares it at show and at close, to
 * decide whether a close without OK must ask the user first. AddControls walks the control tree
 * depth first, tagging each value by kind and length through AddValue, and passes each
 * TExStringGrid to AddGrid, which puts an open in-cell editor's text in place of its cell's.
 * Ask_Before_Discarding installs two handlers that share one stored snapshot: the show handler
 * records it, and the close-query handler rebuilds it and compares.
 */
#include "services/unsaved_changes.h"

#include <memory>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/datetime_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/trackbar.h"
#include "services/table_rows.h"

namespace {

// Each value with its length first, so no two states read alike.
void AddValue(std::string& out, char kind, const std::string& value) {
  out += kind;
  // The length prefix keeps values apart: "ab" then "c" gives t2:abt1:c, while "a" then "bc" gives
  // t1:at2:bc.
  out += std::to_string(value.size());
  out += ':';
  out += value;
}

void AddGrid(std::string& out, TExStringGrid* g) {
  // Hidden columns are counted on top of ColCount, so their cells join the snapshot too; for
  // example, 3 shown plus 2 hidden gives 5 cells per row.
  const int cols = g->ColCount() + g->NumHiddenColumns();
  const int rows = g->RowCount();
  int editCol = -1, editRow = -1;
  std::string editText;
  const bool editing = g->OpenEditorText(editCol, editRow, editText);
  // The size goes first, so adding an empty row is a change: "2x3" differs from "2x4" even when
  // every cell is blank.
  AddValue(out, 'G', std::to_string(cols) + "x" + std::to_string(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      bool state = false;
      // Text typed into the editor but not yet committed to the cell therefore already counts as a
      // change.
      if (editing && c == editCol && r == editRow) AddValue(out, 'c', editText);
      else if (g->GetCheckBoxState(c, r, state)) AddValue(out, 'b', state ? "1" : "0");
      else AddValue(out, 'c', g->Cells(c, r));
    }
}

void AddControls(std::string& out, TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    // A table's in-cell editors are its own: their text counts as the cell's.
    if (auto* g = dynamic_cast<TExStringGrid*>(c)) {
      AddGrid(out, g);
      // Skipping the generic recursion below keeps the grid's in-cell editor children from being
      // added a second time.
      continue;
    }
    // Controls of other kinds add no value of their own, but their children are still walked
    // below.
    if (dynamic_cast<TEdit*>(c) || dynamic_cast<TMemo*>(c) || dynamic_cast<TComboBox*>(c))
      AddValue(out, 't', c->Text());
    else if (auto* m = dynamic_cast<TMarkButton*>(c)) AddValue(out, 'm', m->Checked() ? "1" : "0");
    else if (auto* d = dynamic_cast<TDateTimePicker*>(c)) AddValue(out, 'd', std::to_string(d->DateTime()));
    else if (auto* t = dynamic_cast<TTrackBar*>(c)) AddValue(out, 'p', std::to_string(t->Position()));
    // A page control's sheets are not among its children.
    if (auto* pc = dynamic_cast<TPageControl*>(c))
      for (int p = 0; p < pc->PageCount(); ++p) AddControls(out, pc->Pages(p));
    else if (auto* w = dynamic_cast<TWinControl*>(c)) AddControls(out, w);
  }
}

}  // namespace

void Add_State_Value(std::string& out, const std::string& value) { AddValue(out, 's', value); }

std::string Form_Data_Snapshot(TWinControl* root) {
  std::string out;
  if (root) AddControls(out, root);
  return out;
}

std::string Shown_Cell_Text(TExStringGrid* g, int col, int row) {
  int editCol = -1, editRow = -1;
  std::string editText;
  // Only an editor open on exactly this cell overrides it; an editor on another cell leaves the
  // stored text.
  if (g->OpenEditorText(editCol, editRow, editText) && editCol == col && editRow == row) return editText;
  return g->Cells(col, row);
}

void Ask_Before_Discarding(TForm* form, std::function<std::string()> state) {
  auto opened = std::make_shared<std::string>();
  // A given state replaces the field walk entirely; an empty std::function falls back to walking
  // the window itself.
  auto now = [state](TForm* f) { return state ? state() : Form_Data_Snapshot(f); };
  // The snapshot is retaken on every show, so a window shown again compares against what it held
  // at that later show.
  form->WatchShown = [opened, now](TObject* sender) { *opened = now(static_cast<TForm*>(sender)); };
  form->WatchCloseQuery = [opened, now](TObject* sender, bool& CanClose) {
    auto* f = static_cast<TForm*>(sender);
    // An OK close, or unchanged data, leaves CanClose as the caller set it; otherwise the user's
    // answer decides.
    if (f->ModalResult() == mrOk || now(f) == *opened) return;
    CanClose = Ask_Discard_Changes();
  };
}
