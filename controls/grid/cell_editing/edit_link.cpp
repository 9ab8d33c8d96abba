// The grid's side of an edit link: value exchange, focus with the grid's key
// filter, and the keys that end editing.
#include "controls/grid/cell_editing/edit_link.h"

#include <algorithm>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/wanted_keys.h"

namespace {
// Holds every link that is constructed and not yet destroyed, so that FormGone can clear a
// vanished popup form from all of them. The function-local static is built on first use.
std::vector<TEditLink*>& LiveLinks() {
  static std::vector<TEditLink*> links;
  return links;
}

// The range test works because the four arrow codes are consecutive: Left, Up, Right, Down.
bool IsArrowKey(uint16_t k) { return k >= VK_LEFT && k <= VK_DOWN; }
}  // namespace

TEditLink::TEditLink(TComponent* AOwner) : TComponent(AOwner) { LiveLinks().push_back(this); }

TEditLink::~TEditLink() {
  std::erase(LiveLinks(), this);
  // The grid's pointer to this link is cleared, so the grid is never left pointing at a destroyed
  // link.
  if (FOwner && FOwner->EditLink == this) FOwner->EditLink = nullptr;
}

void TEditLink::FormGone(TForm* Form) {
  for (TEditLink* l : LiveLinks())
    if (l->FPopupForm == Form) l->FPopupForm = nullptr;
}

TWinControl* TEditLink::GetParent() {
  // Null until the grid has made the popup form, or after FormGone has cleared it.
  if (EditStyle == esPopup) return FPopupForm;
  return FOwner;
}

std::string TEditLink::GetCellValue() {
  if (!FOwner) return {};
  return FOwner->Cells(FOwner->RealColIndex(FOwner->Col()), FOwner->Row());
}

void TEditLink::SetCellValue(const std::string& s) {
  if (FOwner) FOwner->StoreEditValue(FOwner->RealColIndex(FOwner->Col()), FOwner->Row(), s);
}

void TEditLink::SetRect(TRect r) {
  TWinControl* c = GetEditControl();
  if (!c) return;
  const int line = FOwner ? FOwner->GridLineWidthEx() : 1;
  // The control is one grid line narrower and shorter than the cell rectangle, which keeps the
  // grid lines visible. For example, a 100×20 cell with a 1-pixel line gives a 99×19 control.
  // Without a grid, the line counts as 1.
  c->SetBounds(r.Left, r.Top, r.Right - r.Left - line, r.Bottom - r.Top - line);
}

void TEditLink::SetVisible(bool Value) {
  if (TWinControl* c = GetEditControl()) c->SetVisible(Value);
}

void TEditLink::SetFocus(bool Value) {
  TWinControl* c = GetEditControl();
  if (!c) return;
  if (Value) {
    c->SetVisible(true);
    c->SetEnabled(true);
  }
  // The filter is installed once per opening. FSubClassed stops a second install on later SetFocus
  // calls, and RestoreWinProc clears it.
  if (EditStyle == esInplace && !FSubClassed && FOwner) {
    // The grid stands in front of the control's answer to which keys it
    // keeps (EditControlWindowProc); RestoreWinProc takes it away.
    std::weak_ptr<int> alive = FOwner->EditCycle().Alive;
    TExStringGrid* grid = FOwner;
    SetWantedKeysFilter(
        c, [grid, alive](unsigned own) { return alive.expired() ? own : grid->EditControlWindowProc(own); });
    FSubClassed = true;
  }
  if (Value) {
    if (c->CanFocus()) c->SetFocus();
  } else if (FOwner && FOwner->CanFocus()) {
    FOwner->SetFocus();
  }
}

void TEditLink::RestoreWinProc() {
  if (EditStyle != esInplace) return;
  TWinControl* c = GetEditControl();
  if (!c) return;
  // The filter is removed only if SetFocus installed it. The control is hidden either way.
  if (FSubClassed) SetWantedKeysFilter(c, nullptr);
  FSubClassed = false;
  c->SetVisible(false);
}

void TEditLink::HideEditor() {
  // The editor's value is written into the cell before the grid hides its editor; the key filter
  // goes last.
  SetCellValue(GetEditorValue());
  if (FOwner) FOwner->HideInplaceEdit();
  RestoreWinProc();
}

void TEditLink::EditExit(TObject*) {
  HideEditor();
  // A popup's editor is destroyed and its form hidden, so the next popup opening creates the
  // control again.
  if (EditStyle == esPopup && FPopupForm) {
    DestroyEditor();
    FPopupForm->Hide();
  }
}

void TEditLink::FormExit(TObject* Sender) {
  if (!FOwner) return;
  // The grid's own text editor is kept in step with the link's value first.
  if (TInplaceEdit* ed = FOwner->InplaceEditor()) ed->SetText(GetEditorValue());
  // During a forced exit, the grid is taking the focus on purpose and its caller hides the editor
  // itself, so only the value is written back.
  if (FForcedExit) {
    SetCellValue(GetEditorValue());
    return;
  }
  EditExit(Sender);
}

void TEditLink::GridTakesFocus() {
  // FForcedExit is set around the focus change so that the FormExit it may trigger only writes the
  // value back.
  FForcedExit = true;
  if (FOwner && FOwner->CanFocus()) FOwner->SetFocus();
  FForcedExit = false;
}

void TEditLink::EditKeyDown(TObject*, uint16_t& Key, TShiftState Shift) {
  TExStringGrid* g = FOwner;
  if (!g) return;
  // These are the keys the grid takes from the control: Tab, Enter, Escape, Page Up/Down, End, the
  // arrows and any key with Alt. The Want flags below hand single keys back to the control.
  bool handled = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT ||
                 Key == VK_END || IsArrowKey(Key) || (Shift & ssAlt);
  if ((Key == VK_UP || Key == VK_DOWN) && WantKeyUpDown) handled = false;
  if ((Key == VK_LEFT || Key == VK_RIGHT) && WantKeyLeftRight) handled = false;
  if ((Key == VK_END || Key == VK_HOME) && WantKeyHomeEnd) handled = false;
  if ((Key == VK_PRIOR || Key == VK_NEXT) && WantKeyPriorNext) handled = false;
  if (Key == VK_RETURN && WantKeyReturn) handled = false;
  if (Key == VK_ESCAPE && WantKeyEscape) handled = false;
  if (Key == VK_TAB && WantTabs) handled = false;
  if (!handled) return;

  if (Key == VK_TAB) {
    // With TabToNextAtEnd, Tab closes the editor and moves to the next cell (Shift: the previous
    // one). F2 is then posted to open the editor there, unless that cell holds a form control.
    if (g->Navigation().TabToNextAtEnd()) {
      FForcedExit = true;
      if (g->CanFocus()) g->SetFocus();
      g->HideSpecialEditor(g->Col(), g->Row());
      FForcedExit = false;
      if (g->TabToNextCell(Shift & ssShift) && !g->IsControlCell(g->RealColIndex(g->Col()), g->Row()))
        g->PostKeyDown(VK_F2);
      Key = 0;
      return;
    }
    // Otherwise Tab is spent and ends the edit like the other keys below.
    Key = 0;
  }
  // Escape puts back the cached text, so the write-back during hiding stores the value from before
  // the edit.
  if (Key == VK_ESCAPE) SetEditorValue(g->EditCycle().FCellCache);

  // The text before the edit, for the validation below (the grid's focus gain
  // notes the stored text as the old one).
  TGridEditCycle& cycle = g->EditCycle();
  const int oldCol = cycle.FOldCol, oldRow = cycle.FOldRow;
  const std::string oldText = cycle.FOldCellText;
  const bool oldModified = cycle.FOldModifiedValue;
  FForcedExit = true;
  if (g->CanFocus()) g->SetFocus();
  g->HideSpecialEditor(g->Col(), g->Row());
  FForcedExit = false;
  if (EditStyle == esPopup) EditExit(this);

  cycle.EditMode = false;
  g->UpdateEditMode();
  cycle.FOldCol = oldCol;
  cycle.FOldRow = oldRow;
  cycle.FOldCellText = oldText;
  cycle.FOldModifiedValue = oldModified;
  // Validation runs with FEditing set, as it would during an edit, and FEditing is cleared again
  // afterwards.
  cycle.FEditing = true;
  const int rc = g->RealColIndex(g->Col());
  g->ValidateCell(g->Cells(rc, g->Row()));
  cycle.FEditing = false;

  // An accepted Enter advances from the cell. Shift turns off the fifth flag passed to
  // AdvanceToNextCell.
  if (Key == VK_RETURN && g->EditCycle().FLastValidation) {
    g->AdvanceToNextCell(g->Col(), g->Row(), true, false, !(Shift & ssShift), false, false);
    Key = 0;
  } else if (!g->EditCycle().FLastValidation) {
    g->EditCycle().FLastValidation = true;
    g->EditCycle().Open(edCustom);
    g->ShowSpecialEditor(g->Col(), g->Row());
  } else {
    if (Key == VK_ESCAPE) {
      Key = 0;
    } else if (IsArrowKey(Key)) {
      uint16_t k = Key;
      g->EditorKeyToGrid(k, Shift);
      Key = 0;
    }
    // For the other keys, the control is disabled and the grid takes the focus. Arrows are
    // replayed to the grid so it moves; Escape is only spent.
    if (TWinControl* c = GetEditControl()) c->SetEnabled(false);
    GridTakesFocus();
  }
}
