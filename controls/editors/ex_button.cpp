/*
 * A small push button painted from a shared TExButtonAppearance. FState is a draw state that
 * mouse, keyboard and SetDown move between up, down, exclusive and disabled. In check style each
 * click toggles Down. A nonzero GroupIndex makes buttons on the same parent act as a radio group
 * through NotifyGroup and GroupPressed. Click sets the parent form's modal result and, for the
 * closing results, hides the linked drop-down, cancelling it for the negative ones. Nothing is
 * drawn until an appearance is set.
 */
#include "controls/editors/ex_button.h"

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/ex_custom_dropdown.h"
#include "platform/ui/form.h"
#include "platform/ui/stdctrls.h"

TExButton::TExButton(TWinControl* AParent) : TCustomControl(AParent) {
  // The default size is 22 by 23 pixels.
  SetBounds(0, 0, 22, 23);
  ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
  SetShowHint(false);
}

void TExButton::SetAppearance(TExButtonAppearance* a) {
  FAppearance = a;
  Invalidate();
}

void TExButton::SetImages(TCustomImageList* List) {
  FImages = List;
  Invalidate();
}

void TExButton::SetImageIndex(int i) {
  FImageIndex = i;
  Invalidate();
}

void TExButton::SetStyle(TExButtonStyle s) {
  FStyle = s;
  Invalidate();
}

void TExButton::Paint() {
  // Paint brings FState in line with Enabled. Disabling forces absDisabled and ends any drag;
  // re-enabling restores exclusive for a pressed group member, or up otherwise.
  if (!Enabled()) {
    FState = absDisabled;
    FDragging = false;
  } else if (FState == absDisabled) {
    FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
  }
  // A check-style button that is Down always draws pressed.
  if (FStyle == tasCheck && FDown) FState = absDown;
  // The parent's background shows through: the button's widget is not opaque.
  DrawButton(Canvas());
}

void TExButton::DrawButton(TCanvas& canvas) {
  if (!FAppearance) return;
  const TExButtonAppearance& a = *FAppearance;
  TColor from, to, border;
  // Colours are chosen in this order: disabled, pressed with the pointer still inside, checked
  // (Down), hot (hover or focus), then normal with its gradient.
  if (!Enabled()) {
    from = a.ColorDisabled(), to = a.ColorDisabledTo(), border = a.BorderColorDisabled();
  } else if (FMouseDownInControl && FMouseInControl) {
    from = to = a.ColorDown(), border = a.BorderColorDown();
  } else if (FDown) {
    from = to = a.ColorChecked(), border = a.BorderColorChecked();
  } else if (FMouseInControl || Focused()) {
    from = to = a.ColorHot(), border = a.BorderColorHot();
  } else {
    from = a.Color(), to = a.ColorTo(), border = a.BorderColor();
  }
  // A solid face: the end colour equals the start, drawn as a fill.
  dropdown::DrawGradientFrame(&canvas, ClientRect(), from, to == from ? clNone : to, border, 1,
                              a.Gradient() == gdVertical);
  // A clear brush keeps the caption from painting a box over the face.
  canvas.Brush.Style = bsClear;
  canvas.Font.Assign(FAppearance->Font());
  dropdown::DrawImageText(&canvas, ClientRect(), Caption(), FImageIndex, FImages);
}

void TExButton::SizeToContent() {
  if (!FAppearance) return;
  // The font is put on the canvas first because the caption is measured with the canvas font.
  Canvas().Font.Assign(FAppearance->Font());
  // The padding is 8 wide and 4 high. A 40x13 caption with a 16x16 image gives 48x20; the image
  // counts only when ImageIndex is 0 or more.
  TSize s = dropdown::GetTextSize(Canvas(), Caption());
  if (FImages && FImageIndex >= 0) {
    s.cx = std::max(s.cx, FImages->Width());
    s.cy = std::max(s.cy, FImages->Height());
  }
  SetHeight(s.cy + 4);
  SetWidth(s.cx + 8);
}

void TExButton::SetDown(bool Value) {
  // A plain button outside any group can never stay down.
  if (FGroupIndex == 0 && FStyle == tasButton) Value = false;
  // Check style sets Down directly and skips the group and AllowAllUp rules.
  if (FStyle == tasCheck) {
    FDown = Value;
    FState = Value ? absDown : absUp;
    Repaint();
    return;
  }
  // In a group, a pressed button can be released only when AllowAllUp is set; setting the same
  // value does nothing.
  if (Value == FDown || (FDown && !FAllowAllUp)) return;
  FDown = Value;
  if (Value) {
    if (FState == absUp) Invalidate();
    FState = absExclusive;
    // Pressing a group member releases the pressed siblings in the same group.
    NotifyGroup();
  } else {
    FState = absUp;
    Repaint();
  }
}

void TExButton::NotifyGroup() {
  // A group is the TExButton siblings under one parent that share a GroupIndex; index 0 means no
  // group.
  if (FGroupIndex == 0 || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i)
    if (auto* b = dynamic_cast<TExButton*>(Parent()->Controls(i)); b && b != this) b->GroupPressed(this);
}

void TExButton::GroupPressed(TExButton* Sender) {
  // Buttons of other groups ignore the notice.
  if (Sender->FGroupIndex != FGroupIndex) return;
  if (Sender->FDown && FDown) {
    FDown = false;
    FState = absUp;
    Invalidate();
  }
  // Each sibling takes the pressed button's AllowAllUp, so the whole group shares one setting.
  FAllowAllUp = Sender->FAllowAllUp;
}

void TExButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  FMouseDownInControl = true;
  // A button already down keeps its exclusive look instead of showing pressed.
  if (!FDown) {
    FState = absDown;
    Invalidate();
  }
  if (FStyle == tasCheck) {
    FState = absDown;
    Repaint();
  }
  // FDragging marks a press that began on this button; MouseMove and MouseUp act on it only while
  // it is set.
  FDragging = true;
}

void TExButton::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  // Without a press, a move only detects the pointer entering the button.
  if (!FDragging) {
    if (!FMouseInControl && Enabled() && Inside(x, y)) MouseEnter();
    return;
  }
  // While dragging, the look follows the pointer. Outside, the button shows up, or exclusive if
  // Down. Inside, it shows pressed unless already Down.
  TExButtonState s = FDown ? absExclusive : absUp;
  if (Inside(x, y)) s = FDown ? absExclusive : absDown;
  if (FStyle == tasCheck && FDown) s = absDown;
  if (s != FState) {
    FState = s;
    Invalidate();
  }
}

void TExButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // Cleared before the FDragging check, so the pressed colour ends even for a release that did not
  // start here.
  FMouseDownInControl = false;
  Invalidate();
  if (!FDragging) return;
  FDragging = false;
  const bool inside = Inside(x, y);
  // In a group, a release inside toggles through SetDown, which may refuse to release without
  // AllowAllUp. A release outside restores the exclusive look.
  if (FGroupIndex != 0) {
    if (inside) {
      SetDown(!FDown);
      if (FDown) Repaint();
    } else {
      if (FDown) FState = absExclusive;
      Repaint();
    }
  } else {
    FState = absUp;
    FMouseInControl = false;
    // Check style toggles Down and then draws up; the checked colour comes from FDown.
    if (FStyle == tasCheck) {
      SetDown(!FDown);
      FState = absUp;
    }
    if (inside) Invalidate();
  }
  // FMouseInControl was cleared above; re-entering brings back the hover colour while the pointer
  // is still over the button.
  if (inside && Enabled()) MouseEnter();
}

void TExButton::MouseEnter() {
  FMouseInControl = true;
  if (Enabled()) Invalidate();
  TCustomControl::MouseEnter();
}

void TExButton::MouseLeave() {
  FMouseInControl = false;
  if (Enabled()) Invalidate();
  TCustomControl::MouseLeave();
}

void TExButton::Click() {
  // The form's result is set even when it is mrNone.
  if (TForm* f = ParentForm()) f->SetModalResult(FModalResult);
  const TModalResult r = FModalResult;
  // The cancelling results are a subset of the closing ones. mrNo closes the drop-down and
  // restores its old text, mrOk closes it and keeps the text, and mrNone leaves it open.
  const bool cancel = r == mrCancel || r == mrAbort || r == mrIgnore || r == mrNo || r == mrNoToAll;
  const bool closes = r == mrOk || r == mrCancel || r == mrAbort || r == mrIgnore || r == mrYes || r == mrNo ||
                      r == mrAll || r == mrNoToAll || r == mrYesToAll;
  if (FExDropDown && closes) FExDropDown->DoHideDropDown(cancel);
  // A click started from KeyDown skips the inherited Click.
  if (!FInternalClick) TCustomControl::Click();
}

void TExButton::KeyDown(uint16_t& key, TShiftState shift) {
  // Return and Space show the press and click at once. The key is then still passed to the
  // inherited handler.
  if (key == VK_RETURN || key == VK_SPACE) {
    if (!FDown) {
      FState = absDown;
      Invalidate();
    }
    if (FStyle == tasCheck) Repaint();
    FInternalClick = true;
    Click();
    FInternalClick = false;
  }
  TCustomControl::KeyDown(key, shift);
}

bool TExButton::DialogChar(TKeyChar ch, TShiftState /*shift*/) {
  // A disabled button and a character that is not the caption's accelerator are not consumed.
  if (!Enabled() || !IsAccel(ch, Caption())) return false;
  Click();
  return true;
}

void TExButton::EnabledChanged() {
  TCustomControl::EnabledChanged();
  // Enabling and focus change the chosen colours, so each of these repaints.
  Invalidate();
}

void TExButton::DoEnter() {
  TCustomControl::DoEnter();
  Invalidate();
}

void TExButton::DoExit() {
  TCustomControl::DoExit();
  Invalidate();
}
