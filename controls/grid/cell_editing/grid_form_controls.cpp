// Form controls in HTML cell text and their editors.
#include "controls/grid/cell_editing/grid_form_controls.h"

#include <algorithm>

#include "controls/grid/cell_editing/cell_control_editors.h"
#include "controls/grid/ex_string_grid.h"
#include "controls/grid/painting/html_render.h"
#include "controls/grid/painting/html_text.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_mask.h"

TControlEdit* TGridFormControls::ControlEdit() {
  // Made on first use with the grid as owner; later calls return the same edit.
  if (!FEditControl) FEditControl = new TControlEdit(&G);
  return FEditControl;
}

TControlCombo* TGridFormControls::ControlCombo() {
  if (!FComboControl) FComboControl = new TControlCombo(&G);
  return FComboControl;
}

void TGridFormControls::ShowCellControlEditor(const std::string& CellText, const std::string& CtrlType,
                                              const std::string& CtrlID, const std::string& CtrlValue,
                                              const TRect& R, int ACol, int CellCol, int CellRow) {
  // Only EDIT, PASSWORD and MASK get the edit and COMBO the combo; any other type returns with
  // nothing changed.
  const bool edit = CtrlType == "EDIT" || CtrlType == "PASSWORD" || CtrlType == "MASK";
  if (!edit && CtrlType != "COMBO") return;
  // A control editor already open is ended first, which writes its value into its cell.
  if (G.FCtrlEditing) G.EndCellControlEdit();
  G.FCtrlXY = TGridCoord{CellCol, CellRow};
  G.FCtrlID = CtrlID;
  FCtrlType = CtrlType;
  G.FCtrlEditing = true;
  if (edit) {
    TControlEdit* e = G.ControlEdit();
    e->SetWidth(0);
    e->SetPasswordChar(CtrlType == "PASSWORD" ? '*' : '\0');
    // Only MASK takes a mask, read from the control's properties in the cell text; other types get
    // an empty mask.
    e->EditMask = CtrlType == "MASK" ? GetControlProp(CellText, CtrlID) : std::string();
    SetEditMask(e, e->EditMask);
    TExStringGrid* g = &G;
    // Leaving the edit ends the control edit and writes the value into the cell.
    e->OnExit = [g](TObject*) { g->EndCellControlEdit(); };
    e->SetText(CtrlValue);
    // The edit sits 1 pixel in and 8 down, 4 narrower than the control's rectangle and 14 high.
    e->SetBounds(R.Left + 1, R.Top + 8, R.Right - R.Left - 4, 14);
    e->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
    e->SetVisible(true);
    e->BringToFront();
    e->SetFocus();
    return;
  }
  TControlCombo* cb = G.ControlCombo();
  cb->IsWinXP = G.Look() == glXP;
  cb->SetWidth(0);
  bool editable = true;
  // The defaults (editable, 8 rows) hold unless OnControlComboList changes them.
  int dropCount = 8;
  cb->SetFlat(false);
  std::vector<std::string> values;
  if (G.OnControlComboList)
    G.OnControlComboList(&G, CellRow, ACol, CtrlID, CtrlType, CtrlValue, values, editable, dropCount);
  cb->Items().Clear();
  cb->Items().AddStrings(values);
  cb->SetStyle(editable ? csDropDown : csDropDownList);
  const auto hit = std::find(values.begin(), values.end(), CtrlValue);
  // Only an exact, case-sensitive match is chosen; an unlisted value leaves no item chosen.
  cb->SetItemIndex(hit == values.end() ? -1 : int(hit - values.begin()));
  // An editable combo shows CtrlValue as its text even when it is not listed.
  if (editable) cb->SetEditText(CtrlValue);
  cb->SetDropDownCount(dropCount);
  cb->OnExit = nullptr;
  // The height holds dropCount plus two item heights; 8 rows of 16 pixels give 160.
  cb->SetBounds(R.Left - 1, R.Top + 4, R.Right - R.Left, cb->ItemHeight() * (dropCount + 2));
  cb->SetMaxLength(GetControlMaxLen(CellText, CtrlID));
  cb->SetVisible(true);
  cb->BringToFront();
  cb->SetFocus();
  // The list drops down once the press that opened the editor is over.
  std::weak_ptr<int> alive = G.FEdit.Alive;
  TExStringGrid* g = &G;
  plat::QueueCall([g, alive, cb] {
    // The queued drop does nothing once the grid is gone, the control edit has ended, another
    // control type is being edited or the combo is hidden.
    if (alive.expired() || !g->FCtrlEditing || g->FFormControls.FCtrlType != "COMBO" || !cb->Visible()) return;
    cb->Dropping = true;
    cb->SetDroppedDown(true);
    cb->Dropping = false;
  });
}

void TGridFormControls::HandleControlComboSelect(TObject* Sender) {
  // Nothing is reported without a handler or combo, or when no valid item is chosen.
  if (!G.OnControlComboSelect || !FComboControl) return;
  const int i = FComboControl->ItemIndex();
  if (i < 0 || i >= FComboControl->Items().Count()) return;
  // The event gets the row before the column.
  G.OnControlComboSelect(Sender, G.FCtrlXY.Y, G.FCtrlXY.X, i, G.FCtrlID, FComboControl->Items()[i]);
}

void TGridFormControls::EndCellControlEdit() {
  // The flag is cleared first, so a second call, e.g. from the edit's exit, does nothing.
  if (!G.FCtrlEditing) return;
  G.FCtrlEditing = false;
  const bool combo = FCtrlType == "COMBO";
  TWinControl* editor = combo ? static_cast<TWinControl*>(FComboControl) : FEditControl;
  // The value comes from the combo or the edit, whichever matches the type; with no editor it is
  // empty.
  const std::string value = editor ? editor->Text() : std::string();
  std::string text = G.Cells(G.FCtrlXY.X, G.FCtrlXY.Y);
  // The value is put into the control's markup in the cell's text and the whole text is stored
  // back.
  SetControlValue(text, G.FCtrlID, value);
  G.SetCellEx(G.FCtrlXY.X, G.FCtrlXY.Y, text);
  if (editor) {
    if (combo && FComboControl->DroppedDown()) FComboControl->SetDroppedDown(false);
    // The focus leaves the editor before it hides, so its exit does not come again.
    if (editor->Focused() && G.CanFocus()) G.SetFocus();
    editor->SetVisible(false);
  }
  if (G.OnControlEditDone) G.OnControlEditDone(&G, G.FCtrlXY.Y, G.FCtrlXY.X, G.FCtrlID, FCtrlType, value);
  // The type is cleared, so a queued combo drop for this edit does nothing.
  FCtrlType.clear();
}

bool TGridFormControls::HitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) {
  const int rc = G.DisplToRealCol(ACol);
  const TRect cr = G.CellRect(ACol, ARow);
  THTMLDrawIn in;
  // The hit test runs without painting on the cell's text area: inset by one pixel and the grid's
  // XYOffset, past the check box when the cell has one.
  in.Rect =
      TRect{cr.Left + 1 + G.XYOffset().X, cr.Top + 1 + G.XYOffset().Y, cr.Right - G.XYOffset().X, cr.Bottom};
  if (G.HasCheckBox(rc, ARow)) in.Rect.Left += G.ControlLook.CheckSize();
  in.HitX = X;
  in.HitY = Y;
  in.NoPainting = true;
  in.ReadingOrder = G.BiDiMode();
  in.PictureCache = &G.FImageCache;
  in.PictureContainer = G.PictureContainer;
  TCanvas measure;
  TGridDrawState st;
  TBrush brush;
  TFont font;
  // The cell's own font measures the text, so hit positions match the drawn cell.
  G.GetCellBrushAndFont(ACol, ARow, st, false, brush, font);
  measure.Font = font;
  return DrawHTMLText(measure, G.Cells(rc, ARow), in, Out);
}

bool TGridFormControls::FindCellControl(int ACol, int ARow, const std::string& CtrlID, std::string& CtrlType,
                                        std::string& CtrlValue, TRect& R) {
  THTMLDrawOut out;
  out.ControlID = CtrlID;
  // A hit at -1, -1 looks the control up by ControlID; it counts as found only with a control type
  // and the same ID.
  G.HitCellHTML(ACol, ARow, -1, -1, out);
  if (out.ControlType.empty() || out.ControlID != CtrlID) return false;
  CtrlType = out.ControlType;
  CtrlValue = out.ControlValue;
  R = out.ControlRect;
  return true;
}

void TGridFormControls::FocusNextCellControl(int ACol, int ARow, const std::string& Current) {
  const int rc = G.DisplToRealCol(ACol);
  const std::string text = G.Cells(rc, ARow);
  const std::string next = NextEditableControlID(text, Current);
  std::string type, value;
  TRect r{};
  // With no editable control after Current, or none found, the focus goes back to the grid.
  if (next.empty() || !G.FindCellControl(ACol, ARow, next, type, value, r)) {
    if (G.CanFocus()) G.SetFocus();
    return;
  }
  G.ShowCellControlEditor(text, type, next, value, r, ACol, rc, ARow);
}

bool TGridFormControls::FormControlPress(int ACol, int ARow, int OrigCol, int OrigRow,
                                         const std::string& Text, const std::string& CtrlID,
                                         const std::string& CtrlType, const std::string& CtrlValue,
                                         const TRect& CtrlRect) {
  const int rc = G.DisplToRealCol(ACol);
  // A control may be used with goEditing or FEditDisable set and the cell not read-only;
  // DoCanEditCell may still change the answer.
  bool canEdit =
      (G.Options().Contains(goEditing) || G.FEditDisable) && !G.ReadOnly(G.DisplToRealCol(OrigCol), OrigRow);
  G.DoCanEditCell(OrigCol, OrigRow, canEdit);
  // A control of a cell that may not be edited does nothing (it is no link to open).
  if (!canEdit) return true;
  std::string text = Text;
  if (G.FCtrlEditing) {
    G.EndCellControlEdit();
    // Ending the open edit wrote into the cell, so its text is read again.
    text = G.Cells(rc, ARow);
  }
  std::string value = CtrlValue;
  if (CtrlType == "BUTTON") {
    G.FCtrlXY = TGridCoord{rc, ARow};
    // A button is drawn pressed: its cell is marked down and repainted.
    G.FCtrlDown = true;
    G.InvalidateCell(ACol, ARow);
  } else if (CtrlType == "CHECK") {
    GetControlValue(text, CtrlID, value);
    // The value toggles without regard to case: "true" becomes "FALSE", anything else "TRUE".
    value = UpperCase(value) == "TRUE" ? "FALSE" : "TRUE";
    SetControlValue(text, CtrlID, value);
    G.SetCellEx(rc, ARow, text);
  } else if (CtrlType == "RADIO") {
    // The cell's radio buttons are reset before this one is set TRUE.
    text = ResetRadioControls(text);
    value = "TRUE";
    SetControlValue(text, CtrlID, value);
    G.SetCellEx(rc, ARow, text);
  }
  if (G.OnControlClick) G.OnControlClick(&G, ARow, ACol, CtrlID, CtrlType, value);
  // The cell becomes current first, so that the editor's Tab and Enter work from it;
  // the press ends here, or the grid would take the focus back from the editor.
  if (!(ACol == G.Col() && ARow == G.Row())) G.TBaseGrid::FocusCell(ACol, ARow, true);
  // For BUTTON, CHECK and RADIO this returns at once, as only edits and combos have editors.
  G.ShowCellControlEditor(text, CtrlType, CtrlID, value, CtrlRect, ACol, rc, ARow);
  return true;
}
