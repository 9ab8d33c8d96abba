/*
 * Puts a control over the drop-down editor's edit, at the edit's bounds, that fills itself with
 * the editor's colour (clWindow when that is clNone). The value is painted into a bitmap the size
 * of the whole editor, so the paint callback works in editor coordinates, and only the slice under
 * this view is copied. A press focuses the edit first; each mouse event then goes to the editor's
 * handlers with this view's own coordinates.
 */
#include "controls/editors/dropdown_value_view.h"

#include "controls/editors/ex_custom_dropdown.h"

TDropDownValueView::TDropDownValueView(TExCustomDropDown* Editor) : TCustomControl(Editor), editor_(Editor) {
  Follow();
}

void TDropDownValueView::Follow() {
  const TEdit* e = editor_->Edit();
  SetBounds(e->Left(), e->Top(), e->Width(), e->Height());
  Invalidate();
}

void TDropDownValueView::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = editor_->Color() == clNone ? clWindow : editor_->Color();
  c.FillRect(ClientRect());
  if (!OnPaintValue) return;
  // The value is laid out in the editor's coordinates.
  TBitmap whole(editor_->Width(), editor_->Height());
  whole.Canvas().Brush.Color = c.Brush.Color;
  whole.Canvas().FillRect(Rect(0, 0, editor_->Width(), editor_->Height()));
  OnPaintValue(whole.Canvas());
  // Left and Top are this view's place in the editor, so a view at (2,3) sized 100×17 takes source
  // rect (2,3,102,20) from the full-size bitmap.
  c.CopyRect(ClientRect(), whole.Canvas(), Rect(Left(), Top(), Left() + Width(), Top() + Height()));
}

void TDropDownValueView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  TEdit* e = editor_->Edit();
  if (e->CanFocus() && !e->Focused()) e->SetFocus();
  bool handled = false;
  editor_->HandleMouseDown(button, shift, x, y, handled);
}

void TDropDownValueView::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  editor_->HandleMouseMove(shift, x, y);
}

void TDropDownValueView::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  bool handled = false;
  editor_->HandleMouseUp(button, shift, x, y, handled);
}
