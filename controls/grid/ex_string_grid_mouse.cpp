// The grid's left-button press and release: what the grid's own steps claim
// (check boxes, radio cells, cell buttons, node glyphs, anchors) before the
// framework sees the press, what follows the framework's selection (the cell
// click, direct editing), and the sort on a release in the sort row.
#include <algorithm>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/grid_mouse_move.h"
#include "controls/grid/grid_mouse_select.h"
#include "controls/grid/grid_fixed_mouse.h"
#include "controls/grid/grid_clicks.h"
#include "controls/grid/grid_enh_move.h"
#include "controls/grid/model/cell_text.h"
#include "controls/grid/painting/html_render.h"
#include "platform/core/text.h"
#include "platform/ui/shell.h"

namespace {

bool IsCheckType(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}

// Only web and mail targets leave the program: a project file may name any
// other target, and following it would start a program or open a local file.
bool MayOpenAnchor(const std::string& anchor) {
  const std::string u = UpperCase(anchor);
  return u.rfind("HTTP:", 0) == 0 || u.rfind("HTTPS:", 0) == 0 || u.rfind("MAILTO:", 0) == 0;
}

}  // namespace

void TExStringGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Any press ends panning; a middle press starts it (the press still goes on).
  if (wheelpan) StopPanning();
  else if (Button == mbMiddle && IntelliPan != ipNone && RowCount() > FixedRows()) StartPanning(X, Y);
  FDoOnClick = true;
  if (Button == mbLeft) UpdateHoverFixedCell(X, Y, true);
  if (Button == mbLeft && (Shift & ssDouble) != 0) {
    HandleLeftDoubleClick(Shift, X, Y);
    return;
  }
  if (Button == mbRight) {
    HandleRightButtonDown(Shift, X, Y);
    return;
  }
  const TGridRect before = Selection();
  if (Button == mbLeft) {
    FPressSelection = before;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    FPressRow = r;
    if (LeftPressClaimed(Shift, X, Y)) return;
  }
  // A press on the current cell in range-select-and-edit mode opens its editor.
  if (Button == mbLeft && FMouseActions->RangeSelectAndEdit() && !FMouseActions->EditOnDblClickOnly()) {
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c == Col() && r == Row() && !Options().Contains(goEditing) && IsEditable(DisplToRealCol(c), r)) {
      SetOptions(Options() + goEditing);
      MouseDownSizing(Button, Shift, X, Y);
      ShowInplaceEdit();
      return;
    }
    if ((c != Col() || r != Row()) && Options().Contains(goEditing) && (Shift & ssShift)) {
      SetOptions(Options() - goEditing);
      MouseDownSizing(Button, Shift, X, Y);
      return;
    }
  }
  // A title's drop-down button claims the press; a title drawn pressed repaints.
  if (TGridFixedMouse(*this).FixedDropDownPress(X, Y)) return;
  TGridFixedMouse(*this).RepaintPressedTitle(X, Y);
  if (Button == mbLeft) TGridMouseSelect(*this).PassOnRangePress(Shift, X, Y);
  else MouseDownSizing(Button, Shift, X, Y);
  SyncEditMode();
  TGridFixedMouse(*this).FixedEditorOnClick(Button, X, Y);
  FollowInSyncGrid();
  if (Button == mbLeft && (Shift & ssDouble) == 0) {
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return;
    const TGridCoord b = BaseCell(c, r);
    const TRect cr = CellRect(b.X, b.Y);
    const bool titleBorder =
        r < FixedRows() && Options().Contains(goColSizing) && (X - cr.Left < 4 || cr.Right - X < 4);
    if (!titleBorder && OnClickCell) OnClickCell(this, r, c);
    if (OnCellValidate) {
      FEdit.FEntered = false;
      StoreOldCellValue(Col(), Row());
    }
    if (X - cr.Left < 4 || cr.Right - X < 4) return;
    // Direct editing opens the editor on the first press.
    const int rc = DisplToRealCol(b.X);
    bool can = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
    CanEditCell(rc, b.Y, can);
    if (FMouseActions->DirectEdit() && can && b.X >= FixedCols() && b.Y >= FixedRows() &&
        !IsControlCell(rc, b.Y) && Col() == b.X && Row() == b.Y) {
      StoreOldCellValue(Col(), Row());
      ShowInplaceEdit();
    }
  }
}

bool TExStringGrid::LeftPressClaimed(TShiftState Shift, int X, int Y) {
  const TGridRect sel0 = Selection();
  FMouseKeepDown = true;
  if (TGridMouseSelect(*this).SelectionGripAt(X, Y)) return TGridMouseSelect(*this).SelectionGripPress(X, Y, false);
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (Options().Contains(goEditing) && FMouseActions->RangeSelectAndEdit() &&
      !(c >= sel0.Left && c <= sel0.Right && r >= sel0.Top && r <= sel0.Bottom))
    SetOptions(Options() - goEditing);
  bool allow = true;
  if (OnCanClickCell) OnCanClickCell(this, r, c, allow);
  if (!allow) return true;
  if (FMouseSelectMode == msResize) return TGridMouseSelect(*this).SelectionGripPress(X, Y, true);
  if (FMouseActions->DisjunctCellSelect() && !(Shift & ssCtrl) && c >= 0 && r >= 0 && !IsFixed(c, r)) {
    FCellSel.Clear();
    Invalidate();
  }
  SearchInc.clear();
  FMoveColInd = FMoveRowInd = -1;
  FSelectionClick = false;
  FOldKeepLeftCol = LeftCol();
  Clickposx = X;
  Clickposy = Y;
  if (c < 0 || r < 0) {
    HideInplaceEdit();
    return FixedRowAlways;
  }
  const int origCol = c, origRow = r;
  const TGridCoord b = BaseCell(c, r);
  c = b.X;
  r = b.Y;
  if (c >= ColCount() || r >= RowCount()) return false;
  const TRect cr = CellRect(c, r);
  const int rc = DisplToRealCol(c);
  if (TGridFixedMouse(*this).FixedSizingPress(X, Y)) return true;
  if (c < FixedCols() || r < FixedRows() || IsFixed(c, r)) HideInplaceEdit();
  TGridFixedMouse(*this).FixedCellPushPress(c, r, cr, X);

  // Node glyph in a normal row.
  if (c == 0 && r >= FixedRows() && IsNode(r) && IsNodeGlyphClick(r, X)) {
    if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
    if (OnClickCell) OnClickCell(this, r, c);
    const int real = RealRowIndex(r);
    if (NodeState(r)) ExpandNode(real);
    else ContractNode(real);
    if (FMouseActions->MoveRowOnNodeClick()) SetRow(r);
    return true;
  }
  // Radio group: the item under the pointer.
  if (IsRadio(rc, r) && (IsEditable(rc, r) || ControlLook.RadioAlwaysActive)) {
    HideInplaceEdit();
    ClickRadioGroup(rc, r, X - cr.Left, Y - cr.Top);
    if (CanFocus()) SetFocus();
    return true;
  }
  if (TGridMouseSelect(*this).OleDragPress(c, r, Shift, X, Y, cr)) return true;
  if (TGridFixedMouse(*this).RatingPress(c, r, cr, X)) return true;
  // Cell and expand buttons: pushed now, clicked by the release over them.
  if (HasButton(rc, r) || HasExpand(rc, r)) {
    HideInplaceEdit();
    if (c >= FixedCols() && r >= FixedRows()) {
      FForceSel = true;
      SelectCell(c, r);
      FForceSel = false;
    }
    const TRect br = HasButton(rc, r) ? GetCellGraphicRect(c, r) : GetExpandButtonRect(c, r);
    if (X >= br.Left && X < br.Right && Y >= br.Top && Y < br.Bottom) {
      PushButton(c, r, true);
      FPushedCellButton = TGridCoord{c, r};
      SetMouseCapture(true);
      if (OnClickCell) OnClickCell(this, r, c);
      return true;
    }
  }
  if (TGridMouseSelect(*this).DisjunctLinePress(c, r, Shift, X, Y, sel0)) return true;
  if (AnchorPress(c, r, origCol, origRow, X, Y)) return true;
  TGridMouseSelect(*this).TitleSelectPress(c, r, Shift, X, Y, sel0, cr);

  // Check boxes and radio buttons.
  TCellGraphic* g = GetCellGraphic(rc, r);
  bool can = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit();
  CanEditCell(rc, r, can);
  const bool hotmail = c == 0 && FMouseActions->HotmailRowSelect();
  if (g && (IsCheckType(g->CellType) || g->CellType == ctRadioButton) &&
      (can || ControlLook.CheckAlwaysActive || hotmail) && IsInCheckBox(rc, r, X, Y)) {
    HideInplaceEdit();
    if (!IsActiveControl() && CanFocus()) SetFocus();
    const int realRow = RealRowIndex(r);
    if (g->CellType == ctRadioButton) {
      DoSelectRadioButton(rc, r, true);
      if (OnRadioButtonClick) OnRadioButtonClick(this, rc, r);
    } else {
      DoToggleCheckBox(rc, r, true);
    }
    if (ShowModified().Enabled()) {
      SetRowModified(r, true);
      InvalidateCell(0, r);
    }
    if (hotmail) {
      SetSelection({FixedCols(), r, ColCount() - 1, r});
      SetRowSelect(realRow, !RowSelect(realRow));
    }
    bool state = false;
    if (g->CellType == ctRadioButton) state = g->CellBoolean;
    else GetCheckBoxState(rc, realRow, state);
    if (!Navigation().AlwaysEdit() && c >= FixedCols() && r >= FixedRows() && (c != Col() || r != Row()))
      TBaseGrid::FocusCell(c, r, true);
    if (OnCheckBoxClick && g->CellType != ctRadioButton) OnCheckBoxClick(this, c, r, state);
    if (HideFocusRect()) InvalidateCell(c, r);
    if (r < FixedRows() && FMouseActions->CheckAllCheck() && g->CellType != ctRadioButton) {
      for (int i = FixedRows(); i < RowCount(); ++i) {
        if (hotmail) SetRowSelect(RealRowIndex(i), state);
        else SetCheckBoxState(rc, RealRowIndex(i), state);
      }
      Invalidate();
    }
    if (OnMouseDown) OnMouseDown(this, mbLeft, Shift, X, Y);
    return true;
  }
  if (g && g->CellType == ctRadio && can) {
    // A radio cell without an item layout steps on to its next value.
    TBaseGrid::MouseDown(mbLeft, Shift, X, Y);
    CycleRadioCell(rc, r, true);
    return true;
  }
  return false;
}

bool TExStringGrid::AnchorPress(int ACol, int ARow, int OrigCol, int OrigRow, int X, int Y) {
  const int rc = DisplToRealCol(ACol);
  const std::string text = Cells(rc, ARow);
  const bool html = FEnableHTML && ClassifyCellText(text, true) == ctkHTML;
  if (!URLShow() && !html) return false;
  std::string anchor;
  if (!html) {
    if (IsURLText(text)) anchor = text;
  } else {
    THTMLDrawOut out;
    if (HitCellHTML(ACol, ARow, X, Y, out) && out.ControlID.empty()) anchor = out.AnchorValue;
    if (!out.ControlID.empty())
      return FormControlPress(ACol, ARow, OrigCol, OrigRow, text, out.ControlID, out.ControlType, out.ControlValue,
                              out.ControlRect);
  }
  if (anchor.empty()) {
    if (html && PosInUpperCase("<CONTROL", text) > 0) {
      if (OnClickCell) OnClickCell(this, OrigRow, OrigCol);
      HideInplaceEdit();
      SetSelection({ACol, ARow, ACol, ARow});
      return true;
    }
    return false;
  }
  bool handled = true;
  if (OnAnchorClick) OnAnchorClick(this, ARow, ACol, anchor, handled);
  if (!handled) return true;
  if (PosInUpperCase("CELL://", anchor) > 0) {
    TGridCoord cell;
    if (anchor.size() > 7 && ParseCellReference(anchor.substr(7), cell) && cell.X < ColCount() &&
        cell.Y < RowCount()) {
      SetRow(cell.Y);
      SetCol(cell.X);
      ScrollInView(cell.X, cell.Y);
    }
    return true;
  }
  if (MayOpenAnchor(anchor)) plat::ShellOpen(anchor);
  return true;
}

void TExStringGrid::ClickRadioGroup(int ACol, int ARow, int X, int Y) {
  const TGridCoord b = BaseCell(RealToDisplCol(ACol), ARow);
  const int bcol = DisplToRealCol(b.X);
  TCellGraphic* g = GetCellGraphic(bcol, b.Y);
  if (!g || g->CellType != ctRadio || !g->RadioItems) return;
  if (!IsFixed(b.X, b.Y) && b.X >= FixedCols() && b.Y >= FixedRows()) TBaseGrid::FocusCell(b.X, b.Y, true);
  const TControlStyle cs = ControlLook.ControlStyle();
  const int spacing = cs == csClassic || cs == csFlat ? ControlLook.RadioSize() : 16;
  TCanvas measure;
  measure.Font = GetCellFont(ACol, ARow);
  const auto& items = *g->RadioItems;
  int hit = -1, start = 0;
  for (size_t k = 0; k < items.size() && hit < 0; ++k) {
    // The direction flag lays the items out side by side.
    const int end = g->CellBoolean ? start + measure.TextWidth(items[k]) + spacing
                                   : start + std::max(spacing, measure.TextHeight("gh"));
    const int at = g->CellBoolean ? X : Y;
    if (start < at && at < end) hit = int(k);
    start = end;
  }
  if (hit < 0) return;
  if (g->CellIndex == -1) SetCellEx(bcol, b.Y, items[size_t(hit)]);
  else g->CellIndex = hit;
  g->CellVar = hit;
  // Written back so that the change is reported and the cell repaints.
  SetCellEx(bcol, b.Y, GetCellEx(bcol, b.Y));
  SetRadioIdx(bcol, b.Y, hit);
  if (OnRadioClick) OnRadioClick(this, b.X, b.Y, hit);
}

void TExStringGrid::SimulateCellClick(int ACol, int ARow) {
  const TRect r = CellRect(ACol, ARow);
  FForceSel = true;
  TMouseEvent down = std::move(OnMouseDown), up = std::move(OnMouseUp);
  OnMouseDown = nullptr;
  OnMouseUp = nullptr;
  TBaseGrid::MouseDown(mbLeft, 0, r.Left + 2, r.Top + 2);
  TBaseGrid::MouseUp(mbLeft, 0, r.Left + 2, r.Top + 2);
  OnMouseDown = std::move(down);
  OnMouseUp = std::move(up);
  FForceSel = false;
}

void TExStringGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridRect old = Selection();
  const TGridState state = GridState();
  const int pressRow = FPressRow;
  FPressRow = -1;
  if (FCtrlDown) {
    // A form-control button drawn pressed comes up again.
    FCtrlDown = false;
    InvalidateCell(RealToDisplCol(FCtrlXY.X), FCtrlXY.Y);
  }
  ColMoveFlg = false;
  FMouseSelectMode = msNormal;
  const bool fixedSized = TGridFixedMouse(*this).FixedRelease(X, Y);
  if (HintShowSizing) TGridMouseMove(*this).CloseSizingHint();
  // The release after a title border double-click ends there: no click, no sort.
  const bool afterBorderDblClick = Button == mbLeft && FDblClk;
  if (afterBorderDblClick) FDblClk = false;
  if (FPushedCellButton.X >= 0) {
    // The button clicks when the release is over the cell it was pushed in.
    const TGridCoord p = FPushedCellButton;
    FPushedCellButton = TGridCoord{-1, -1};
    PushButton(p.X, p.Y, false);
    SetMouseCapture(false);
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    // A fixed cell pushed as a button clicks wherever over the cells it is released.
    const bool fixedPushed = (FixedAsButtons && p.X < FixedCols()) || p.Y < FixedRows();
    if (c >= 0 && r >= 0) {
      const TGridCoord b = BaseCell(c, r);
      const int brc = DisplToRealCol(b.X);
      if (HasExpand(brc, b.Y)) {
        const TRect er = GetExpandButtonRect(b.X, b.Y);
        const bool inside = X >= er.Left && X < er.Right && Y >= er.Top && Y < er.Bottom;
        if (inside || fixedPushed) {
          const int prc = DisplToRealCol(p.X);
          DoExpandClick(prc, p.Y, ToggleExpand(prc, p.Y));
        }
      } else if ((c == p.X && r == p.Y) || fixedPushed) {
        DoButtonClick(DisplToRealCol(p.X), p.Y);
      }
    }
  }
  if (Button == mbLeft && EndsOnCellButton(X, Y)) {
    FDoOnClick = false;
    return;
  }
  if (Button == mbLeft) TGridClicks(*this).ReleaseClick(X, Y, state, fixedSized);
  FDoOnClick = false;
  bool deselected = false, moved = false;
  if (Button == mbLeft) {
    if (!TGridMouseSelect(*this).SelectionReleaseBefore(Shift, X, Y, deselected)) return;
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    moved = TGridEnhancedMove(*this).Drop(c, r);
  } else if (Button == mbRight && TGridEnhancedMove(*this).Running()) {
    // No popup menu over a running move.
    return;
  }
  if (Button == mbLeft && FMouseActions->DisjunctCellSelect() && !DisjunctCellRelease(Shift, X, Y)) return;
  MouseUpSizing(Button, Shift, X, Y);
  if (deselected) FSelChange = false;
  if (Button == mbLeft) TGridMouseSelect(*this).SelectionResizeRelease();
  TGridFixedMouse(*this).RepaintPressedTitle(X, Y);
  if (Button == mbLeft) FilterDropDownMouseUp(X, Y);
  if (Button == mbLeft) TGridClicks(*this).CheckMouseUpEvents(X, Y);
  if (Button == mbLeft && !afterBorderDblClick && state != gsColSizing && state != gsRowSizing && !moved &&
      !((state == gsColMoving || state == gsRowMoving) && !EnhRowColMove) && pressRow >= 0 && !ColMoveFlg &&
      !fixedSized && !TGridFixedMouse(*this).OnFixedDropDownButton(X, Y))
    SortOnRelease(X, Y, Shift, pressRow);
  const TGridRect s = Selection();
  // A change the press made is reported with the release, as one the release made.
  if (!(s == old) || (Button == mbLeft && !(s == FPressSelection))) {
    FPressSelection = s;
    DoSelectionChanged(s.Left, s.Top, s.Right, s.Bottom);
  }
}

bool TExStringGrid::EndsOnCellButton(int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return false;
  const int rc = DisplToRealCol(c);
  const auto inside = [&](const TRect& R) {
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
  };
  return (HasButton(rc, r) && inside(GetCellGraphicRect(c, r))) ||
         (HasExpand(rc, r) && inside(GetExpandButtonRect(c, r)));
}

bool TExStringGrid::DisjunctCellRelease(TShiftState Shift, int X, int Y) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return true;
  const TGridCoord b = BaseCell(c, r);
  const bool fixed = b.X < FixedCols() || b.Y < FixedRows() || IsFixed(b.X, b.Y);
  if (!fixed) {
    bool allow = true;
    if (OnSelectCell) OnSelectCell(this, b.X, b.Y, allow);
    if (!allow) return false;
    if (Shift & ssShift) {
      FCellSel.Set(c, r, true);
    } else if (Shift & ssCtrl) {
      FCellSel.Set(b.X, b.Y, !FCellSel.Has(b.X, b.Y));
    } else {
      FCellSel.Clear();
      FCellSel.Set(b.X, b.Y, true);
    }
  } else if (!(Shift & ssCtrl)) {
    FCellSel.Clear();
  }
  // A dragged range joins the list.
  const TGridRect s = Selection();
  if (s.Left != s.Right || s.Top != s.Bottom)
    for (int y = std::min(s.Top, s.Bottom); y <= std::max(s.Top, s.Bottom); ++y)
      for (int x = std::min(s.Left, s.Right); x <= std::max(s.Left, s.Right); ++x)
        if ((x != b.X || y != b.Y) && !FCellSel.Has(x, y)) FCellSel.Set(x, y, true);
  Invalidate();
  return true;
}

void TExStringGrid::SortOnRelease(int X, int Y, TShiftState Shift, int PressRow) {
  int c = -1, r = -1;
  MouseToCell(X, Y, c, r);
  if (c < 0 || r < 0) return;
  if (c < FixedCols() && !SortSettings.FixedCols) return;
  const TSortSettings& ss = SortSettings;
  if (ss.Row() != r || ss.Row() != PressRow || FixedRows() == 0 || !ss.Show || RowCount() <= 2) return;
  if (IsInCheckBox(DisplToRealCol(c), r, X, Y)) return;
  HeaderClickSort(c, Shift);
}
