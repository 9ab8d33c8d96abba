// The grid's left-button press: what the grid's own steps claim (check
// boxes, radio cells, cell buttons, node glyphs, anchors) before the
// framework sees the press, and what follows the framework's selection (the
// cell click, direct editing).
#include "controls/grid/input/grid_mouse_press.h"

#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/input/grid_enh_move.h"
#include "controls/grid/input/grid_fixed_mouse.h"
#include "controls/grid/input/grid_mouse_select.h"
#include "controls/grid/model/cell_kinds.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_render.h"
#include "platform/core/text.h"
#include "platform/ui/shell.h"

namespace {

// Only web and mail targets leave the program: a project file may name any
// other target, and following it would start a program or open a local file.
bool MayOpenAnchor(const std::string& anchor) {
  const std::string u = UpperCase(anchor);
  return u.rfind("HTTP:", 0) == 0 || u.rfind("HTTPS:", 0) == 0 || u.rfind("MAILTO:", 0) == 0;
}

}  // namespace

// Double and right presses go to the host and stop. A left press may be claimed by
// LeftPressClaimed; otherwise the framework's press follows, then the cell click and direct
// editing.
void TGridMousePress::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Any press ends panning; a middle press starts it (the press still goes on).
  H.PressPanning(Button, X, Y);
  // Set on every press; the release clears it.
  H.PressRecord().DoOnClick = true;
  if (Button == mbLeft) Fixed.UpdateHoverFixedCell(X, Y, true);
  if (Button == mbLeft && (Shift & ssDouble) != 0) {
    H.PressDoubleClick(Shift, X, Y);
    return;
  }
  if (Button == mbRight) {
    H.PressRightButton(Shift, X, Y);
    return;
  }
  const TGridRect before = G.Selection();
  if (Button == mbLeft) {
    // The release compares its selection against this to report a change the press made.
    H.PressRecord().PressSelection = before;
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    // The release sorts only when the press and the release fall in the same sort row.
    H.PressRecord().PressRow = r;
    if (LeftPressClaimed(Shift, X, Y)) return;
  }
  // A press on the current cell in range-select-and-edit mode opens its editor.
  if (Button == mbLeft && G.MouseActions().RangeSelectAndEdit() && !G.MouseActions().EditOnDblClickOnly()) {
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    // A press on the current cell while editing is off turns goEditing on and opens the editor; a
    // shifted press elsewhere turns it off so that the shift extends the range.
    if (c == G.Col() && r == G.Row() && !G.Options().Contains(goEditing) &&
        G.IsEditable(G.DisplToRealCol(c), r)) {
      G.SetOptions(G.Options() + goEditing);
      H.PressSizing(Button, Shift, X, Y);
      G.ShowInplaceEdit();
      return;
    }
    if ((c != G.Col() || r != G.Row()) && G.Options().Contains(goEditing) && (Shift & ssShift)) {
      G.SetOptions(G.Options() - goEditing);
      H.PressSizing(Button, Shift, X, Y);
      return;
    }
  }
  // A title's drop-down button claims the press; a title drawn pressed repaints.
  if (Fixed.FixedDropDownPress(X, Y)) return;
  Fixed.RepaintPressedTitle(X, Y);
  // With no OnMouseDown handler, the point is moved 2 pixels inside the merged range's base cell:
  // a base cell at left 100, top 40 gives X 102, Y 42.
  if (Button == mbLeft && !G.OnMouseDown) {
    // A press anywhere in a merged range selects from its base cell (mirrored:
    // the base column is the range's right end).
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    if (c >= 0 && r >= 0 && !G.IsFixed(c, r) && G.IsMergedCell(c, r)) {
      const TGridCoord b = G.BaseCell(c, r);
      const TRect cr = G.CellRect(b.X, b.Y);
      X = G.UseRightToLeftAlignment() ? cr.Right - 3 : cr.Left + 2;
      Y = cr.Top + 2;
    }
  }
  // Left presses go through the selection part; other buttons go straight to the host's sizing
  // press.
  if (Button == mbLeft) Select.PassOnRangePress(Shift, X, Y);
  else H.PressSizing(Button, Shift, X, Y);
  H.PressSyncEditMode();
  Fixed.FixedEditorOnClick(Button, X, Y);
  H.PressFollowSyncGrid();
  if (Button == mbLeft && (Shift & ssDouble) == 0) {
    int c = -1, r = -1;
    G.MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return;
    const TGridCoord b = G.BaseCell(c, r);
    const TRect cr = G.CellRect(b.X, b.Y);
    // A press within 4 pixels of either edge of a title cell, while columns can be sized, is a
    // border press and fires no OnClickCell: for a cell from 100 to 180, X 177 counts.
    const bool titleBorder =
        r < G.FixedRows() && G.Options().Contains(goColSizing) && (X - cr.Left < 4 || cr.Right - X < 4);
    if (!titleBorder && G.OnClickCell) G.OnClickCell(&G, r, c);
    if (G.OnCellValidate) {
      H.PressEditCycle().FEntered = false;
      G.StoreOldCellValue(G.Col(), G.Row());
    }
    // Direct editing never starts within 4 pixels of a cell edge.
    if (X - cr.Left < 4 || cr.Right - X < 4) return;
    // Direct editing opens the editor on the first press.
    const int rc = G.DisplToRealCol(b.X);
    // CanEditCell may change the starting answer, which is editing on or range-select-and-edit.
    bool can = G.Options().Contains(goEditing) || G.MouseActions().RangeSelectAndEdit();
    G.CanEditCell(rc, b.Y, can);
    // The editor opens only when the framework's press has already made the pressed cell current.
    if (G.MouseActions().DirectEdit() && can && b.X >= G.FixedCols() && b.Y >= G.FixedRows() &&
        !G.IsControlCell(rc, b.Y) && G.Col() == b.X && G.Row() == b.Y) {
      G.StoreOldCellValue(G.Col(), G.Row());
      G.ShowInplaceEdit();
    }
  }
}

// Returns true when the grid's own step consumed the press, so MouseDown stops there.
bool TGridMousePress::LeftPressClaimed(TShiftState Shift, int X, int Y) {
  const TGridRect sel0 = G.Selection();
  // Lets the move step keep the horizontal scroll while the button is held.
  H.PressRecord().MouseKeepDown = true;
  // Spin clicks are cleared on every press and set again only by a press on the spin buttons.
  H.PressEditCycle().FSpinUpClick = H.PressEditCycle().FSpinDnClick = false;
  if (Select.SelectionGripAt(X, Y)) return Select.SelectionGripPress(X, Y, false);
  int c = -1, r = -1;
  G.MouseToCell(X, Y, c, r);
  // In range-select-and-edit mode, a press outside the current selection turns editing off.
  if (G.Options().Contains(goEditing) && G.MouseActions().RangeSelectAndEdit() &&
      !(c >= sel0.Left && c <= sel0.Right && r >= sel0.Top && r <= sel0.Bottom))
    G.SetOptions(G.Options() - goEditing);
  bool allow = true;
  if (G.OnCanClickCell) G.OnCanClickCell(&G, r, c, allow);
  // A veto from OnCanClickCell claims the press, so nothing else reacts to it.
  if (!allow) return true;
  // In cell-selector mode a press picks its cell and nothing more.
  if (G.CellSelectorMode()) {
    G.DoCellSelectorClick(c, r);
    return true;
  }
  if (G.MouseSelectMode() == TExStringGrid::msResize)
    return Select.SelectionGripPress(X, Y, true);
  if (G.MouseActions().DisjunctCellSelect() && !(Shift & ssCtrl) && c >= 0 && r >= 0 && !G.IsFixed(c, r)) {
    H.PressClearCells();
    G.Invalidate();
  }
  G.SearchInc.clear();
  Enhanced.ForgetDropPlace();
  TGridPress& press = H.PressRecord();
  press.SelectionClick = false;
  // The move step restores this left column while the button is held.
  press.OldKeepLeftCol = G.LeftCol();
  press.Clickposx = X;
  press.Clickposy = Y;
  if (G.MouseActions().CaretPositioning()) press.LButFlg = true;
  if (c < 0 || r < 0) {
    G.HideInplaceEdit();
    // Off the cells the editor hides, and the press is claimed only when FixedRowAlways is set.
    return G.FixedRowAlways;
  }
  // The pressed cell is kept for anchor and form-control handling; c and r become the merged base
  // cell.
  const int origCol = c, origRow = r;
  const TGridCoord b = G.BaseCell(c, r);
  c = b.X;
  r = b.Y;
  if (c >= G.ColCount() || r >= G.RowCount()) return false;
  const TRect cr = G.CellRect(c, r);
  const int rc = G.DisplToRealCol(c);
  if (Fixed.FixedSizingPress(X, Y)) return true;
  // The spin buttons drawn in the cell: the spin editor that opens steps once.
  // Mirrored columns draw them at the cell's left side.
  const int spinX = G.UseRightToLeftAlignment() ? cr.Left + cr.Right - 1 - X : X;
  if (G.ControlLook.SpinButtonsAlwaysVisible() && spinX > cr.Right - 18 && G.DoHasSpinEdit(rc, r)) {
    // The lower half of the cell is the down button: with top 40 and bottom 60, Y 51 sets
    // FSpinDnClick.
    if (Y > cr.Top + (cr.Bottom - cr.Top) / 2) H.PressEditCycle().FSpinDnClick = true;
    else H.PressEditCycle().FSpinUpClick = true;
  }
  if (c < G.FixedCols() || r < G.FixedRows() || G.IsFixed(c, r)) G.HideInplaceEdit();
  Fixed.FixedCellPushPress(c, r, cr, X);

  // Node glyph in a normal row.
  if (c == 0 && r >= G.FixedRows() && G.IsNode(r) && G.IsNodeGlyphClick(r, X)) {
    if (G.OnMouseDown) G.OnMouseDown(&G, mbLeft, Shift, X, Y);
    if (G.OnClickCell) G.OnClickCell(&G, r, c);
    const int real = G.RealRowIndex(r);
    if (G.NodeState(r)) G.ExpandNode(real);
    else G.ContractNode(real);
    if (G.MouseActions().MoveRowOnNodeClick()) G.SetRow(r);
    return true;
  }
  // Radio group: the item under the pointer.
  if (G.IsRadio(rc, r) && (G.IsEditable(rc, r) || G.ControlLook.RadioAlwaysActive)) {
    G.HideInplaceEdit();
    // The point is passed relative to the cell's top-left corner.
    ClickRadioGroup(rc, r, X - cr.Left, Y - cr.Top);
    if (G.CanFocus()) G.SetFocus();
    return true;
  }
  if (Select.OleDragPress(c, r, Shift, X, Y, cr)) return true;
  if (Fixed.RatingPress(c, r, cr, X)) return true;
  // Cell and expand buttons: pushed now, clicked by the release over them.
  if (G.HasButton(rc, r) || G.HasExpand(rc, r)) {
    G.HideInplaceEdit();
    // A normal cell is made current before its button is pushed.
    if (c >= G.FixedCols() && r >= G.FixedRows()) {
      H.PressForceSelection(true);
      H.PressSelectCell(c, r);
      H.PressForceSelection(false);
    }
    const TRect br = G.HasButton(rc, r) ? G.GetCellGraphicRect(c, r) : G.GetExpandButtonRect(c, r);
    // The button is pushed and the mouse captured only when the point is on it; the release clicks
    // it. A press beside the button falls through to the later steps.
    if (X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom) {
      G.PushButton(c, r, true);
      H.PressRecord().PushedCellButton = TGridCoord{c, r};
      G.SetMouseCapture(true);
      if (G.OnClickCell) G.OnClickCell(&G, r, c);
      return true;
    }
  }
  if (Select.DisjunctLinePress(c, r, Shift, X, Y, sel0)) return true;
  if (AnchorPress(c, r, origCol, origRow, X, Y)) return true;
  Select.TitleSelectPress(c, r, Shift, X, Y, sel0, cr);

  // Check boxes and radio buttons.
  TCellGraphic* g = G.GetCellGraphic(rc, r);
  bool can = G.Options().Contains(goEditing) || G.MouseActions().RangeSelectAndEdit();
  G.CanEditCell(rc, r, can);
  // Hotmail row selection works from check boxes in column 0.
  const bool hotmail = c == 0 && G.MouseActions().HotmailRowSelect();
  if (g && IsBoxKind(g->CellType) &&
      (can || G.ControlLook.CheckAlwaysActive || hotmail) && G.IsInCheckBox(rc, r, X, Y)) {
    G.HideInplaceEdit();
    if (!G.IsActiveControl() && G.CanFocus()) G.SetFocus();
    const int realRow = G.RealRowIndex(r);
    if (g->CellType == ctRadioButton) {
      G.DoSelectRadioButton(rc, r, true);
      if (G.OnRadioButtonClick) G.OnRadioButtonClick(&G, rc, r);
    } else {
      G.DoToggleCheckBox(rc, r, true);
    }
    if (G.ShowModified().Enabled()) {
      G.SetRowModified(r, true);
      G.InvalidateCell(0, r);
    }
    // Selects the whole row and flips the row's select mark.
    if (hotmail) {
      G.SetSelection({G.FixedCols(), r, G.ColCount() - 1, r});
      G.SetRowSelect(realRow, !G.RowSelect(realRow));
    }
    // Read after the toggle, so state is the box's new value.
    bool state = false;
    if (g->CellType == ctRadioButton) state = g->CellBoolean;
    else G.GetCheckBoxState(rc, realRow, state);
    if (!G.Navigation().AlwaysEdit() && c >= G.FixedCols() && r >= G.FixedRows() &&
        (c != G.Col() || r != G.Row()))
      G.TBaseGrid::FocusCell(c, r, true);
    if (G.OnCheckBoxClick && g->CellType != ctRadioButton) G.OnCheckBoxClick(&G, c, r, state);
    if (G.HideFocusRect()) G.InvalidateCell(c, r);
    // A check box in a title row with CheckAllCheck gives its new state to every normal row, or to
    // every row's select mark in hotmail mode.
    if (r < G.FixedRows() && G.MouseActions().CheckAllCheck() && g->CellType != ctRadioButton) {
      for (int i = G.FixedRows(); i < G.RowCount(); ++i) {
        if (hotmail) G.SetRowSelect(G.RealRowIndex(i), state);
        else G.SetCheckBoxState(rc, G.RealRowIndex(i), state);
      }
      G.Invalidate();
    }
    // Fired here because the framework never sees a press claimed by a check box.
    if (G.OnMouseDown) G.OnMouseDown(&G, mbLeft, Shift, X, Y);
    return true;
  }
  if (g && g->CellType == ctRadio && can) {
    // A radio cell without an item layout steps on to its next value.
    G.TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
    G.CycleRadioCell(rc, r, true);
    return true;
  }
  return false;
}

// Returns true when an anchor, a form control or an HTML control cell consumed the press.
bool TGridMousePress::AnchorPress(int ACol, int ARow, int OrigCol, int OrigRow, int X, int Y) {
  const int rc = G.DisplToRealCol(ACol);
  const std::string text = G.Cells(rc, ARow);
  const bool html = G.EnableHTML() && ClassifyCellText(text, true) == ctkHTML;
  if (!G.URLShow() && !html) return false;
  std::string anchor;
  if (!html) {
    // In a plain cell the whole text is the anchor when it reads as a URL.
    if (IsURLText(text)) anchor = text;
  } else {
    THTMLDrawOut out;
    if (H.PressHitCellHTML(ACol, ARow, X, Y, out) && out.ControlID.empty()) anchor = out.AnchorValue;
    // A form control under the point goes to the host, which decides whether the press is claimed.
    if (!out.ControlID.empty())
      return H.PressFormControl(ACol, ARow, OrigCol, OrigRow, text, out.ControlID, out.ControlType,
                                out.ControlValue, out.ControlRect);
  }
  if (anchor.empty()) {
    // An HTML cell that contains a control tag but no anchor under the point still claims the
    // press and becomes the only selected cell.
    if (html && PosInUpperCase("<CONTROL", text) > 0) {
      if (G.OnClickCell) G.OnClickCell(&G, OrigRow, OrigCol);
      G.HideInplaceEdit();
      G.SetSelection({ACol, ARow, ACol, ARow});
      return true;
    }
    return false;
  }
  bool handled = true;
  if (G.OnAnchorClick) G.OnAnchorClick(&G, ARow, ACol, anchor, handled);
  // OnAnchorClick may set handled to false; the press is still claimed, but the anchor is not
  // followed.
  if (!handled) return true;
  if (PosInUpperCase("CELL://", anchor) > 0) {
    TGridCoord cell;
    // The text after the 7-character prefix is parsed as a cell reference, and a cell inside the
    // grid becomes current and is scrolled into view.
    if (anchor.size() > 7 && ParseCellReference(anchor.substr(7), cell) && cell.X < G.ColCount() &&
        cell.Y < G.RowCount()) {
      G.SetRow(cell.Y);
      G.SetCol(cell.X);
      G.ScrollInView(cell.X, cell.Y);
    }
    return true;
  }
  // Every other anchor opens through the shell only when MayOpenAnchor allows it.
  if (MayOpenAnchor(anchor)) plat::ShellOpen(anchor);
  return true;
}

void TGridMousePress::ClickRadioGroup(int ACol, int ARow, int X, int Y) {
  // ACol is real: it is turned into a display column to find the merged base cell, then back to a
  // real column for the graphic.
  const TGridCoord b = G.BaseCell(G.RealToDisplCol(ACol), ARow);
  const int bcol = G.DisplToRealCol(b.X);
  TCellGraphic* g = G.GetCellGraphic(bcol, b.Y);
  if (!g || g->CellType != ctRadio || !g->RadioItems) return;
  if (!G.IsFixed(b.X, b.Y) && b.X >= G.FixedCols() && b.Y >= G.FixedRows())
    G.TBaseGrid::FocusCell(b.X, b.Y, true);
  const TControlStyle cs = G.ControlLook.ControlStyle();
  // Classic and flat styles space the items by the radio size, other styles by 16 pixels.
  const int spacing = cs == csClassic || cs == csFlat ? G.ControlLook.RadioSize() : 16;
  TCanvas measure;
  measure.Font = G.GetCellFont(ACol, ARow);
  const auto& items = *g->RadioItems;
  int hit = -1, start = 0;
  // Items follow one another from 0, horizontally by text width plus spacing when CellBoolean is
  // set, otherwise vertically by the larger of spacing and text height. With spacing 16 and text
  // height 14, vertical items span 0 to 16 and 16 to 32, so Y 20 hits item 1. Both bounds are
  // strict, so a point exactly on a boundary hits no item.
  for (size_t k = 0; k < items.size() && hit < 0; ++k) {
    // The direction flag lays the items out side by side.
    const int end = g->CellBoolean ? start + measure.TextWidth(items[k]) + spacing
                                   : start + std::max(spacing, measure.TextHeight("gh"));
    const int at = g->CellBoolean ? X : Y;
    if (start < at && at < end) hit = int(k);
    start = end;
  }
  if (hit < 0) return;
  // A CellIndex of -1 stores the chosen item's text in the cell; otherwise the index is stored.
  if (g->CellIndex == -1) G.SetCellEx(bcol, b.Y, items[size_t(hit)]);
  else g->CellIndex = hit;
  g->CellVar = hit;
  // Written back so that the change is reported and the cell repaints.
  G.SetCellEx(bcol, b.Y, G.GetCellEx(bcol, b.Y));
  G.SetRadioIdx(bcol, b.Y, hit);
  if (G.OnRadioClick) G.OnRadioClick(&G, b.X, b.Y, hit);
}

void TGridMousePress::SimulateCellClick(int ACol, int ARow) {
  const TRect r = G.CellRect(ACol, ARow);
  H.PressForceSelection(true);
  // The handlers are moved out and restored afterwards, so the simulated press and release fire no
  // OnMouseDown or OnMouseUp; both act at 2 pixels inside the cell's top-left corner.
  TMouseEvent down = std::move(G.OnMouseDown), up = std::move(G.OnMouseUp);
  G.OnMouseDown = nullptr;
  G.OnMouseUp = nullptr;
  G.TBaseGrid::MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
  G.TBaseGrid::MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
  G.OnMouseDown = std::move(down);
  G.OnMouseUp = std::move(up);
  H.PressForceSelection(false);
}
