// Form controls in HTML cell text: the press on one (a check box or radio
// button changes its VALUE at once; an edit or combo gets an editor laid over
// it), the editors' opening and closing with the value written back into the
// control's tag, and moving from one control of a cell to the next.
#include <algorithm>

#include "controls/grid/cell_control_editors.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_mask.h"

TControlEdit* TExStringGrid::ControlEdit() {
  if (!FEditControl) FEditControl = new TControlEdit(this);
  return FEditControl;
}

TControlCombo* TExStringGrid::ControlCombo() {
  if (!FComboControl) FComboControl = new TControlCombo(this);
  return FComboControl;
}

void TExStringGrid::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType,
                                          const std::string& CtrlID, const std::string& CtrlValue,
                                          const TRect& R, int ACol, int CellCol, int CellRow) {
  const bool edit = CtrlType == "EDIT" || CtrlType == "PASSWORD" || CtrlType == "MASK";
  if (!edit && CtrlType != "COMBO") return;
  if (FCtrlEditing) EndCellControlEdit();
  FCtrlXY = TGridCoord{CellCol, CellRow};
  FCtrlID = CtrlID;
  FCtrlType = CtrlType;
  FCtrlEditing = true;
  if (edit) {
    TControlEdit* e = ControlEdit();
    e->SetWidth(0);
    e->SetPasswordChar(CtrlType == "PASSWORD" ? '*' : '\0');
    e->EditMask = CtrlType == "MASK" ? GetControlProp(CellText, CtrlID) : std::string();
    SetEditMask(e, e->EditMask);
    e->OnExit = [this](TObject*) { EndCellControlEdit(); };
    e->SetText(CtrlValue);
    e->SetBounds(R.Left + 1, R.Top + 8, R.Right - R.Left - 4, 14);
    e->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
    e->SetVisible(true);
    e->BringToFront();
    e->SetFocus();
    return;
  }
  TControlCombo* cb = ControlCombo();
  cb->IsWinXP = Look() == glXP;
  cb->SetWidth(0);
  bool editable = true;
  int dropCount = 8;
  cb->SetFlat(false);
  std::vector<std::string> values;
  if (OnControlComboList)
    OnControlComboList(this, CellRow, ACol, CtrlID, CtrlType, CtrlValue, values, editable, dropCount);
  cb->Items().Clear();
  cb->Items().AddStrings(values);
  cb->SetStyle(editable ? csDropDown : csDropDownList);
  const auto hit = std::find(values.begin(), values.end(), CtrlValue);
  cb->SetItemIndex(hit == values.end() ? -1 : int(hit - values.begin()));
  if (editable) cb->SetEditText(CtrlValue);
  cb->SetDropDownCount(dropCount);
  cb->OnExit = nullptr;
  cb->SetBounds(R.Left - 1, R.Top + 4, R.Right - R.Left, cb->ItemHeight() * (dropCount + 2));
  cb->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
  cb->SetVisible(true);
  cb->BringToFront();
  cb->SetFocus();
  // The list drops down once the press that opened the editor is over.
  std::weak_ptr<int> alive = FEdit.Alive;
  plat::QueueCall([this, alive, cb] {
    if (alive.expired() || !FCtrlEditing || FCtrlType != "COMBO" || !cb->Visible()) return;
    cb->Dropping = true;
    cb->SetDroppedDown(true);
    cb->Dropping = false;
  });
}

void TExStringGrid::HandleControlComboSelect(TObject* Sender) {
  if (!OnControlComboSelect || !FComboControl) return;
  const int i = FComboControl->ItemIndex();
  if (i < 0 || i >= FComboControl->Items().Count()) return;
  OnControlComboSelect(Sender, FCtrlXY.Y, FCtrlXY.X, i, FCtrlID, FComboControl->Items()[i]);
}

void TExStringGrid::EndCellControlEdit() {
  if (!FCtrlEditing) return;
  FCtrlEditing = false;
  const bool combo = FCtrlType == "COMBO";
  TWinControl* editor = combo ? static_cast<TWinControl*>(FComboControl) : FEditControl;
  const std::string value = editor ? editor->Text() : std::string();
  std::string text = Cells(FCtrlXY.X, FCtrlXY.Y);
  SetControlValue(text, FCtrlID, value);
  SetCellEx(FCtrlXY.X, FCtrlXY.Y, text);
  if (editor) {
    if (combo && FComboControl->DroppedDown()) FComboControl->SetDroppedDown(false);
    // The focus leaves the editor before it hides, so its exit does not come again.
    if (editor->Focused() && CanFocus()) SetFocus();
    editor->SetVisible(false);
  }
  if (OnControlEditDone) OnControlEditDone(this, FCtrlXY.Y, FCtrlXY.X, FCtrlID, FCtrlType, value);
  FCtrlType.clear();
}

bool TExStringGrid::HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) {
  const int rc = DisplToRealCol(ACol);
  const TRect cr = CellRect(ACol, ARow);
  THTMLDrawIn in;
  in.Rect = TRect{cr.Left + 1 + XYOffset.X, cr.Top + 1 + XYOffset.Y, cr.Right - XYOffset.X, cr.Bottom};
  if (HasCheckBox(rc, ARow)) in.Rect.Left += ControlLook.CheckSize();
  in.HitX = X;
  in.HitY = Y;
  in.NoPainting = true;
  in.PictureCache = &FImageCache;
  in.PictureContainer = PictureContainer;
  TCanvas measure;
  TGridDrawState st;
  TBrush brush;
  TFont font;
  GetCellBrushAndFont(ACol, ARow, st, false, brush, font);
  measure.Font = font;
  return DrawHTMLText(measure, Cells(rc, ARow), in, Out);
}

bool TExStringGrid::FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                                    std::string& CtrlValue, TRect& R) {
  THTMLDrawOut out;
  out.ControlID = CtrlID;
  HitCellHTML(ACol, ARow, -1, -1, out);
  if (out.ControlType.empty() || out.ControlID != CtrlID) return false;
  CtrlType = out.ControlType;
  CtrlValue = out.ControlValue;
  R = out.ControlRect;
  return true;
}

void TExStringGrid::FocusNextCellControl(int ACol, int ARow, const std::string& Current) {
  const int rc = DisplToRealCol(ACol);
  const std::string text = Cells(rc, ARow);
  const std::string next = NextEditableControlID(text, Current);
  std::string type, value;
  TRect r{};
  if (next.empty() || !FindCellControl(ACol, ARow, next, type, value, r)) {
    if (CanFocus()) SetFocus();
    return;
  }
  ShowCellControlEditor(text, type, next, value, r, ACol, rc, ARow);
}

bool TExStringGrid::FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                                     const std::string& CtrlID, const std::string& CtrlType,
                                     const std::string& CtrlValue, const TRect& CtrlRect) {
  const int rc = DisplToRealCol(ACol);
  bool canEdit =
      (Options().Contains(goEditing) || FEditDisable) && !ReadOnly(DisplToRealCol(OrigCol), OrigRow);
  DoCanEditCell(OrigCol, OrigRow, canEdit);
  // A control of a cell that may not be edited does nothing (it is no link to open).
  if (!canEdit) return true;
  std::string text = Text;
  if (FCtrlEditing) {
    EndCellControlEdit();
    text = Cells(rc, ARow);
  }
  std::string value = CtrlValue;
  if (CtrlType == "BUTTON") {
    FCtrlXY = TGridCoord{rc, ARow};
    FCtrlDown = true;
    InvalidateCell(ACol, ARow);
  } else if (CtrlType == "CHECK") {
    GetControlValue(text, CtrlID, value);
    value = UpperCase(value) == "TRUE" ? "FALSE" : "TRUE";
    SetControlValue(text, CtrlID, value);
    SetCellEx(rc, ARow, text);
  } else if (CtrlType == "RADIO") {
    text = ResetRadioControls(text);
    value = "TRUE";
    SetControlValue(text, CtrlID, value);
    SetCellEx(rc, ARow, text);
  }
  if (OnControlClick) OnControlClick(this, ARow, ACol, CtrlID, CtrlType, value);
  // The cell becomes current first, so that the editor's Tab and Enter work from it;
  // the press ends here, or the grid would take the focus back from the editor.
  if (!(ACol == Col() && ARow == Row())) TBaseGrid::FocusCell(ACol, ARow, true);
  ShowCellControlEditor(text, CtrlType, CtrlID, value, CtrlRect, ACol, rc, ARow);
  return true;
}

// ---- controls placed in cells ----

void TExStringGrid::CellControlsUpdate(bool rebuildlist) {
  if (rebuildlist) {
    while (ControlList.Count() > 0) ControlList.RemoveControl(ControlList.Count() - 1);
    for (int c = 0; c < TotalColCount(); ++c)
      for (int r = 0; r < RowCount(); ++r)
        if (TControl* ctl = CellControls(c, r)) ControlList.AddControl(c, RealRowIndex(r), ctl);
  }
  if (FScrollBar && FScrollBar->Visible()) {
    if (Row() >= TopRow() && Col() >= LeftCol() && Col() < LeftCol() + VisibleColCount() &&
        Row() < TopRow() + VisibleRowCount()) {
      const TRect R = CellRect(Col(), Row());
      FScrollBar->SetBounds(R.Right - FScrollBar->Width(), R.Top, FScrollBar->Width(), R.Bottom - R.Top);
    } else {
      FScrollBar->SetHeight(0);
    }
  }
  if (FNumCellControls == 0) return;
  // The list holds stored cells; the view works in displayed ones.
  auto inside = [this](int C, int R) {
    return !(C < LeftCol() || C > LeftCol() + VisibleColCount() || R < TopRow() ||
             R > TopRow() + VisibleRowCount());
  };
  for (int i = 0; i < ControlList.Count(); ++i) {
    const TControlItem* it = ControlList.Control(i);
    auto* ctl = static_cast<TControl*>(it->FObject);
    if (!ctl) continue;
    if (IsHiddenRow(it->FY) || IsHiddenColumn(it->FX)) {
      ctl->SetVisible(false);
      continue;
    }
    const int C = RealToDisplCol(it->FX), R = RealToDisplRow(it->FY);
    if (R < FixedRows() || C < FixedCols()) continue;
    if (!inside(C, R) || C >= ColCount() || R >= RowCount()) {
      ctl->SetVisible(false);
      continue;
    }
    const TRect rc = CellRect(C, R);
    ctl->SetBounds(rc.Left - 1, rc.Top - 1, rc.Right - rc.Left + 1, rc.Bottom - rc.Top + 1);
    ctl->SetVisible(true);
  }
  // A second pass makes each shown control lay itself out and repaint on its new place.
  for (int i = 0; i < ControlList.Count(); ++i) {
    const TControlItem* it = ControlList.Control(i);
    if (IsHiddenColumn(it->FX)) continue;
    const int C = RealToDisplCol(it->FX), R = RealToDisplRow(it->FY);
    if (R < FixedRows() || C < FixedCols() || !inside(C, R)) continue;
    auto* ctl = static_cast<TControl*>(it->FObject);
    if (!ctl || !ctl->Visible()) continue;
    ctl->Invalidate();
    ctl->SetWidth(ctl->Width() + 1);
    ctl->SetWidth(ctl->Width() - 1);
  }
}
