/*
 * Hooks up the rich edit. Tab is always wanted, and key down, focus loss and resize requests go to
 * handlers. Key down gives Tab (with goTabs) and, for single-line cells, Up and Down to the grid
 * after refocusing it. A resize request is only recorded by the measuring instance, but grows the
 * current row for the in-cell one.
 */
#include "controls/grid_cell_editors/grid_rich_edit.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid_cell_editors/cell_editor_steps.h"

TExRichEdit::TExRichEdit(TExStringGrid* AOwner, bool Inplace)
    : TRichTextEdit(AOwner), FGrid(AOwner), FInplace(Inplace) {
  SetVisible(false);
  SetEnabled(false);
  SetTabStop(false);
  OnWantsTab = [this](TObject*) { return HandleGetDialogCode(); };
  OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState Shift) { HandleKeyDown(Key, Shift); };
  OnKillFocus = [this](TObject*, TControl* Next) { HandleKillFocus(Next); };
  OnRequestResize = [this](TObject*, const TRect& R) { HandleNotify(R); };
}

void TExRichEdit::HandleKeyDown(uint16_t& Key, TShiftState Shift) {
  // The editor's own event runs first and may change the key before the grid's checks.
  if (OnEditorKeyDown) OnEditorKeyDown(this, Key, Shift);
  TExStringGrid& g = *FGrid;
  if (Key == VK_TAB && g.Options().Contains(goTabs)) {
    uint16_t k = Key;
    if (g.CanFocus()) g.SetFocus();
    g.EditorKeyToGrid(k, Shift);
    // After the grid's Tab move, the in-place editor is shown again.
    g.ShowInplaceEdit();
    Key = 0;
    return;
  }
  if ((Key == VK_UP || Key == VK_DOWN) && !g.WordWrap() && !g.Multilinecells()) {
    uint16_t k = Key;
    if (g.CanFocus()) g.SetFocus();
    g.EditorKeyToGrid(k, Shift);
    Key = 0;
  }
}

void TExRichEdit::HandleKillFocus(TControl* Next) {
  // No action while the grid itself is changing the focus.
  if (FGrid->InvokedFocusChange) return;
  // Only the grid taking the focus back ends the edit.
  if (Next == FGrid && cell_editors::ExitEndsEdit(*FGrid, *this)) FGrid->HideInplaceEdit();
}

void TExRichEdit::HandleNotify(const TRect& Requested) {
  if (!FInplace) {
    FReqWidth = Requested.Right - Requested.Left;
    FReqHeight = Requested.Bottom - Requested.Top;
    return;
  }
  TExStringGrid& g = *FGrid;
  // Growth needs SizeWhileTyping's Height and a visible, unlocked editor.
  if (!g.SizeWhileTyping().Height || FLocked || !Visible()) return;
  const int h = Requested.Bottom - Requested.Top;
  const int row = g.Row();
  // Example: content 30, row 20, cell top 100, grid 400. Since 20 < 35 and 135 < 400, the editor
  // becomes 39 and the row 40.
  if (g.RowHeights(row) < h + 5 && g.CellRect(g.Col(), row).Top + h + 5 < g.Height()) {
    SetHeight(h + 9);
    g.SetRowHeights(row, h + 10);
    if (g.OnEndRowSize) g.OnEndRowSize(&g, row);
  }
}
