/*
 * An edit with a drop-down button that opens a separate form holding a header strip, a user
 * control and a footer strip. The inner TEdit's events are routed into the Handle* methods.
 * SetText normalises the text for the edit type (numeric, float, money, hex), wraps it in Prefix
 * and Suffix and remembers the bare value as FOldText, which DoHideDropDown restores on cancel.
 * DoShowDropDown sizes the form, reparents and hooks the control, and puts the form below or above
 * the editor. Hiding records the form's size for the next opening. A caption label on the parent
 * is repositioned by UpdateLabel after bounds changes, and the shared alive_ flag lets queued
 * calls and the label binding see that the editor is gone.
 */
#include "controls/editors/ex_custom_dropdown.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "controls/editors/dropdown_drawing.h"
#include "controls/editors/number_format.h"
#include "platform/core/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

using namespace dropdown;

TExCustomDropDown::TExCustomDropDown(TWinControl* AParent)
    : TCustomControl(AParent), FDropDownHeader(this), FDropDownFooter(this) {
  edit_ = new TEdit(this);
  edit_->OnChange = [this](TObject*) {
    // settingText_ separates text set by code from typing, so only typing marks the value
    // modified.
    if (!settingText_) FIsModified = true;
    // A change swallowed once (typing over the whole value).
    if (FBlockChange) {
      FBlockChange = false;
      return;
    }
    HandleChange();
  };
  edit_->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { HandleKeyDown(key, shift); };
  edit_->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) { HandleKeyUp(key, shift); };
  edit_->OnKeyPress = [this](TObject*, TKeyChar& key) { HandleCharMessage(key); };
  edit_->OnEnter = [this](TObject*) { HandleEnter(); };
  edit_->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState s, int x, int y, bool& handled) {
    HandleMouseDown(b, s, x, y, handled);
  };
  edit_->OnMouseMove = [this](TObject*, TShiftState s, int x, int y) { HandleMouseMove(s, x, y); };
  edit_->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState s, int x, int y, bool& handled) {
    HandleMouseUp(b, s, x, y, handled);
  };
  // Cut, copy and paste go through the editor's own clipboard methods; handled stops the edit's
  // default action.
  edit_->OnClipboard = [this](TObject*, TEdit::TClipboardAction a, bool& handled) {
    if (a == TEdit::caCut) CutToClipboard();
    else if (a == TEdit::caCopy) CopyToClipboard();
    else PasteFromClipboard();
    handled = true;
  };
  edit_->OnExit = [this](TObject*) { HandleKillFocus(); };
  // The default size is 200 by 21.
  SetBounds(Left(), Top(), 200, 21);
  CreateDropDownForm();
  FButton = new TDropDownEditButton(this);
  FButton->Editor = this;
  FButton->SetBWidth(FButtonWidth);
  FButton->OnClick = [this](TObject*) { DropDownButtonClick(); };
  SetText("");
  // Header and footer changes rebuild the form only while it is open.
  auto reinit = [this](TObject*) {
    if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
  };
  FDropDownHeader.FOnChange = reinit;
  FDropDownHeader.FOnButtonsChanged = reinit;
  FDropDownFooter.FOnChange = reinit;
  FDropDownFooter.FOnButtonsChanged = reinit;
  SetSelectionColorStyle(scOffice2007);
  SetComponentStyle(tsOffice2007Luna);
  FLabelFont.OnChange = [this] { UpdateLabel(); };
  // Lays out the button and the edit for the starting size.
  UpdateButtonBounds();
}

TExCustomDropDown::~TExCustomDropDown() {
  // The label belongs to the parent and may outlive the editor.
  *alive_ = false;
  OnDropUp = nullptr;
  OnChange = nullptr;
  edit_->OnChange = nullptr;
  edit_->OnKeyUp = nullptr;
  delete FDropDownForm;
  FDropDownForm = nullptr;
}

std::string TExCustomDropDown::Version() const {
  const uint32_t v = GetVersionNr();
  return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 255) + "." + std::to_string((v >> 8) & 255) +
         "." + std::to_string(v & 255);
}

// ---- form ---------------------------------------------------------------------

void TExCustomDropDown::CreateDropDownForm() {
  // The form is created only once.
  if (FDropDownForm) return;
  // The form is a window of its own: the editor frees it.
  FDropDownForm = new TDropDownForm(nullptr);
  FDropDownForm->SetExDropDown(this);
  FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
  // Any hide of the form, whether from DoHideDropDown or otherwise, resets FDroppedDown through
  // DropDownClosed.
  FDropDownForm->OnHide = [this](TObject*) { DropDownClosed(); };
  FDropDownForm->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { ForwardFormKeyDown(key, shift); };
  // Over the form, a negative wheel delta steps down and any other delta steps up.
  FDropDownForm->OnMouseWheel = [this](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    if (delta < 0) DoWheelDown();
    else DoWheelUp();
    handled = true;
  };
  FDropDownForm->OnSizing = [this](TObject*) { DropDownResizing(); };
}

void TExCustomDropDown::BeforeDropDown() {
  if (OnBeforeDropDown) OnBeforeDropDown(this);
}

void TExCustomDropDown::FocusFocusControl() {
  // Focus moves only to a focus control that is a tab stop, can take focus and does not already
  // have it.
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
    FFocusControl->SetFocus();
}

void TExCustomDropDown::UpdateDropDownSize() {
  if (!FDropDownForm) return;
  // A width of 0 or less falls back to the visible control's width, or else the editor's. A height
  // of 0 or less is summed: border 1 twice, a visible header of 20, a hidden footer and a control
  // of 150 give 172.
  int w = FDropDownWidth;
  if (w <= 0) w = FControl && FControl->Visible() ? FControl->Width() : Width();
  int h = FDropDownHeight;
  if (h <= 0) {
    h = 2 * DropDownBorderWidth;
    if (FDropDownHeader.Visible()) h += FDropDownHeader.Height;
    if (FDropDownFooter.Visible()) h += FDropDownFooter.Height;
    if (FControl && FControl->Visible()) h += FControl->Height();
  }
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), w, h);
}

void TExCustomDropDown::PlaceDropDownControl() {
  if (!FDropDownForm || !FControl) return;
  // Between the strips, inside the form's border.
  FControl->SetParent(FDropDownForm->Client());
  // The client is laid out before the control is aligned to fill it.
  FDropDownForm->LayoutClient();
  FControl->SetAlign(alClient);
}

void TExCustomDropDown::HookControlKeys() {
  auto* c = dynamic_cast<TCustomControl*>(FControl);
  if (!c) return;
  // These handlers replace any key handlers the control had and feed its keys into the editor's
  // own handling; controls that are not custom controls get no hooks.
  c->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { ForwardFormKeyDown(key, shift); };
  c->OnKeyPress = [this](TObject*, TKeyChar& key) { ForwardChar(key); };
}

void TExCustomDropDown::DoShowDropDown() {
  // Does nothing when the form is already open, or the editor is disabled or read-only.
  if (!FDropDownForm || FDropDownForm->Visible() || !Enabled() || ReadOnly()) return;
  TDropDownForm& f = *FDropDownForm;
  // OnBeforeDropDown runs before the form is initialised and sized, so changes it makes to the
  // control are measured.
  BeforeDropDown();
  f.Shadow = DropDownShadow;
  f.InitializeAndUpdate();
  f.SetBounds(Left(), Top(), f.Width(), f.Height());
  UpdateDropDownSize();
  PlaceDropDownControl();
  HookControlKeys();
  // This is the editor's top-left corner in screen coordinates.
  const TPoint P = Parent() ? Parent()->ClientToScreen(Point(Left(), Top())) : ClientToScreen(Point(0, 0));
  int w = f.Width(), h = f.Height();
  // By default the form opens below the editor, overlapping its bottom pixel. With dpAuto it flips
  // above when P.Y + h reaches the primary screen height: P.Y 900, h 200 and a screen 1080 high
  // give 1100 >= 1080, so top = 700.
  int top = P.Y + Height() - 1;
  if (DropPosition == dpUp || (DropPosition == dpAuto && h + P.Y >= plat::PrimaryScreenRect().Height()))
    top = P.Y - h;
  bool accept = true;
  // OnDropDown can still veto after the layout is done, before the form is shown.
  if (OnDropDown) OnDropDown(this, accept);
  if (!accept) return;
  int left = P.X;
  const TRect R = plat::WorkAreaNear(P);
  // The form is shifted left so it ends at the work area's right edge: with Right 1920, left 1800
  // and w 300, left becomes 1620.
  if (R.Left >= 0 && left + w > R.Right && left < R.Right) left = R.Right - w;
  // A size kept from the last closing overrides the computed one; -1 means none, and
  // SetDropDownWidth/Height reset it to -1.
  if (FUserDropDownWidth != -1) w = FUserDropDownWidth;
  if (FUserDropDownHeight != -1) h = FUserDropDownHeight;
  f.Sizeable = DropDownSizeable;
  f.SetBounds(left, top, w, h);
  f.Show();
  AdjustDropDownHeight(h);
  FDroppedDown = true;
  // Bounds are set again after Show and AdjustDropDownHeight.
  f.SetBounds(left, top, w, h);
  FocusFocusControl();
}

void TExCustomDropDown::DoHideDropDown(bool CancelChanges) {
  // hiding_ stops a nested call while the form is being hidden.
  if (!FDropDownForm || !FDropDownForm->Visible() || hiding_) return;
  hiding_ = true;
  if (OnBeforeDropUp) OnBeforeDropUp(this);
  // The form's current size, possibly resized by the user, is reused by the next DoShowDropDown.
  FUserDropDownWidth = FDropDownForm->Width();
  FUserDropDownHeight = FDropDownForm->Height();
  FDropDownForm->Hide();
  CancelHint();
  hiding_ = false;
  // The value saved by the last SetText goes back through SetText, so it is reformatted and the
  // modified flag is cleared.
  if (CancelChanges) SetText(FOldText);
  if (OnDropUp) OnDropUp(this, CancelChanges);
}

void TExCustomDropDown::DropDownClosed() {
  FDroppedDown = false;
  // Focus returns to the edit only when the editor is a tab stop.
  if (TabStop() && edit_->CanFocus() && !edit_->Focused()) edit_->SetFocus();
}

void TExCustomDropDown::DropDownButtonClick() {
  if (!FDropDownForm || FDropDownForm->Visible()) return;
  // A click on the button of an open drop-down first takes the activation
  // from the form, which closes it; that click must not open it again.
  if (FDropDownForm->WasDeactivated() && uint32_t(plat::TickCount() - FDropDownForm->DeActivateTime()) <= 250)
    return;
  DoShowDropDown();
}

void TExCustomDropDown::SetControl(TControl* Control) {
  // Setting the same control again does nothing.
  if (Control == FControl) return;
  FControl = Control;
  // Only into the form for now: aligned at the first opening, after the form
  // has taken its size from the control's.
  if (FDropDownForm && FControl) FControl->SetParent(FDropDownForm->Client());
}

void TExCustomDropDown::SetDropDownWidth(int v) {
  if (v == FDropDownWidth) return;
  FDropDownWidth = v;
  // An explicit size drops the size kept from the last closing; the same holds for the height
  // below.
  FUserDropDownWidth = -1;
}

void TExCustomDropDown::SetDropDownHeight(int v) {
  if (v == FDropDownHeight) return;
  FDropDownHeight = v;
  FUserDropDownHeight = -1;
}

// ---- text and numbers -----------------------------------------------------------

std::string TExCustomDropDown::GetText() const {
  // Prefix is removed only when the text starts with it, while Suffix is cut by length alone. With
  // Prefix "$" and Suffix " kg", "$12 kg" gives "12", but "12" gives "".
  std::string t = edit_->Caption();
  if (!Prefix.empty() && t.compare(0, Prefix.size(), Prefix) == 0) t.erase(0, Prefix.size());
  if (!Suffix.empty()) t.erase(t.size() - std::min(t.size(), Suffix.size()));
  return t;
}

void TExCustomDropDown::SetEditText(const std::string& Value) {
  // Set during the write so the edit's OnChange does not mark the value modified.
  settingText_ = true;
  edit_->SetCaption(Value);
  // A new text puts the caret in front, as the window system's edit does.
  edit_->SetSelStart(0);
  settingText_ = false;
}

void TExCustomDropDown::SetText(const std::string& Value) {
  std::string v = Value;
  // The numeric types turn an empty value into "0".
  if (v.empty() && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney || FEditType == etHex))
    v = "0";
  // With a Precision above 0, float and money text is reformatted to that many decimals; the text
  // "Error" is left as it is.
  if (FPrecision > 0 && !v.empty() && v != "Error") {
    if (FEditType == etMoney) v = FormatNumber(TextToFloat(v), FPrecision, true);
    else if (FEditType == etFloat) v = FormatNumber(TextToFloat(v), FPrecision, false);
  }
  if (FEditType == etHex) v = MatchCaseText(v, false);
  SetEditText(Prefix + v + Suffix);
  // FOldText holds the value without Prefix and Suffix.
  FOldText = v;
  SetIsModified(false);
}

void TExCustomDropDown::SetIsModified(bool Value) {
  // The modified flag cannot change while the editor is disabled or read-only.
  if (!FEditorEnabled || ReadOnly()) return;
  FIsModified = Value;
}

double TExCustomDropDown::TextToFloat(const std::string& S) const { return ParseLocaleNumber(S); }

double TExCustomDropDown::GetFloatValue() const {
  const std::string t = GetText();
  switch (FEditType) {
    case etString: {
      char* end = nullptr;
      // In string mode a number is returned only when strtod consumes the whole non-empty text:
      // "12abc" gives 0.
      const double v = std::strtod(t.c_str(), &end);
      return end && *end == 0 && !t.empty() ? v : 0;
    }
    case etNumeric:
    case etFloat:
      // Empty text, "Error" and a lone "-" read as 0.
      return t.empty() || t == "Error" || t == "-" ? 0 : TextToFloat(t);
    case etMoney: {
      if (t.empty()) return 0;
      // Separators are removed and a trailing decimal separator is dropped before parsing. With
      // "," grouping and "." decimals, "1,234." parses as 1234.
      std::string s = RemoveThousandSeparators(t);
      const std::string dec = DropDownDecimalSeparator();
      if (!dec.empty() && s.size() >= dec.size() && s.compare(s.size() - dec.size(), dec.size(), dec) == 0)
        s.erase(s.size() - dec.size());
      return s.empty() || s == "-" ? 0 : TextToFloat(s);
    }
    case etHex:
      return t.empty() ? 0 : HexToInt(t);
    default:
      return 0;
  }
}

void TExCustomDropDown::SetFloatValue(double Value) {
  switch (FEditType) {
    case etString:
    case etFloat:
      // A negative Precision uses general formatting instead of fixed decimals.
      SetText(FPrecision < 0 ? FormatGeneral(Value) : FormatNumber(Value, FPrecision, false));
      break;
    case etNumeric:
      SetText(FPrecision < 0 ? FormatGeneral(Value) : FormatNumber(Value, FPrecision, true));
      break;
    case etMoney:
      SetText(FPrecision < 0 ? FormatGeneral(Value) : FormatNumber(Value, FPrecision, false));
      // Money text is regrouped after SetText has written it.
      ApplyThousandSeparators();
      break;
    case etHex: {
      char buf[32];
      // The value is truncated to a 64-bit integer and then cut to unsigned, so -1 shows as
      // "FFFFFFFF".
      std::snprintf(buf, sizeof buf, "%X", unsigned(int64_t(std::trunc(Value))));
      SetText(buf);
      break;
    }
    default:
      break;
  }
  // This comes after SetText cleared the flag, so a value set in code counts as modified unless
  // the editor is disabled or read-only.
  SetIsModified(true);
}

void TExCustomDropDown::SetIntValue(int Value) {
  switch (FEditType) {
    case etNumeric:
    case etFloat:
      // String and other types keep their text here but still get the modified flag.
      SetText(std::to_string(Value));
      break;
    case etMoney:
      SetText(std::to_string(Value));
      ApplyThousandSeparators();
      break;
    case etHex: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "%X", unsigned(Value));
      SetText(buf);
      break;
    }
    default:
      break;
  }
  SetIsModified(true);
}

void TExCustomDropDown::ApplyThousandSeparators() {
  std::string value = GetText();
  if (value.empty()) return;
  const size_t oldLength = value.size();
  const int caret = edit_->SelStart();
  std::string sign;
  // The sign is kept apart so the regrouped integer part is always non-negative.
  if (value[0] == '-') {
    sign = "-";
    value.erase(0, 1);
  }
  const std::string dec = DropDownDecimalSeparator();
  const size_t at = dec.empty() ? std::string::npos : value.find(dec);
  // The fraction keeps its separator and digits exactly as typed.
  const std::string fraction = at == std::string::npos ? "" : value.substr(at, 255);
  const int16_t precision = FPrecision;
  FPrecision = 0;
  // The integer part is the truncated absolute value: "-1234.5" gives "1234", rebuilt as
  // "-1,234.5" when AutoThousandSeparator groups it.
  const std::string integer =
      FormatNumber(std::trunc(std::fabs(GetFloatValue())), 0, AutoThousandSeparator);
  const std::string newText = Prefix + sign + integer + fraction + Suffix;
  SetEditText(newText);
  FPrecision = precision;
  // The caret moves by the text's growth: "1234" with the caret at 4 becomes "1,234" with the
  // caret at 5, given no Prefix or Suffix.
  edit_->SetSelStart(std::max(0, caret + int(newText.size()) - int(oldLength) - int(Prefix.size() + Suffix.size())));
}

void TExCustomDropDown::SetEditType(TDropDownEditType Value) {
  if (Value == FEditType) return;
  FEditType = Value;
  edit_->SetPasswordChar(Value == etPassword ? '*' : 0);
  // A password editor shows '*' and cannot undo.
  if (Value == etPassword) CanUndo = false;
  // Depending on the class ClassifyEditText gives the current text, the text is reset to zero in
  // the new type.
  const int kind = ClassifyEditText(GetText());
  if (Value == etNumeric && kind != 0) SetIntValue(0);
  else if ((Value == etFloat || Value == etMoney) && kind > 1) SetFloatValue(0);
  else if (Value == etHex && kind != 0 && kind != 5) SetIntValue(0);
}

void TExCustomDropDown::SetPrecision(int Value) {
  if (Value == FPrecision) return;
  // Only string, float and money editors take a precision; the other types ignore it.
  if (FEditType != etString && FEditType != etFloat && FEditType != etMoney) return;
  FPrecision = int16_t(Value);
  // The current value is reformatted with the new precision, or the text becomes zero when its
  // class does not allow that.
  if (ClassifyEditText(GetText()) > 1) SetFloatValue(0);
  else SetFloatValue(GetFloatValue());
}

void TExCustomDropDown::SelectAll() { edit_->SelectAll(); }

void TExCustomDropDown::SelectBeforeDecimal() {
  const std::string t = GetText(), dec = DropDownDecimalSeparator();
  const size_t at = dec.empty() ? std::string::npos : t.find(dec);
  // The caret goes before the decimal separator, or to the start of the value when there is none;
  // Prefix.size() turns the value position into a caption position.
  edit_->SetSelStart(int(Prefix.size() + (at == std::string::npos ? 0 : at)));
}

void TExCustomDropDown::SelectAfterDecimal() {
  const std::string t = GetText(), dec = DropDownDecimalSeparator();
  const size_t at = dec.empty() ? std::string::npos : t.find(dec);
  // The caret goes just after the separator, or to the start of the value when there is none.
  edit_->SetSelStart(int(Prefix.size() + (at == std::string::npos ? 0 : at + dec.size())));
}

void TExCustomDropDown::HandleSetFocus() {
  // A disabled editor only repaints on focus.
  if (!FEditorEnabled) {
    Invalidate();
    return;
  }
  // FOldString keeps the text as it was on entering.
  FOldString = GetText();
  if (AutoSelect) {
    SelectAll();
    return;
  }
  auto place = [this] {
    if (FEditType == etFloat || FEditType == etMoney) SelectBeforeDecimal();
    else edit_->SetSelStart(Units(edit_->Caption()));
  };
  place();
  // The edit selects everything by itself when tabbed into: the caret is put again afterwards.
  plat::QueueCall([alive = std::weak_ptr<bool>(alive_), place] {
    if (auto a = alive.lock(); a && *a) place();
  });
}

void TExCustomDropDown::HandleKillFocus() {
  const bool empty = GetText().empty();
  // On leaving, float and money text is reformatted to the precision; the saved flag undoes the
  // modified mark that SetFloatValue sets. This is skipped for empty text when a null value is
  // allowed.
  if (FPrecision > 0 && (FEditType == etFloat || FEditType == etMoney) && !(empty && AllowNumericNullValue)) {
    const bool modified = FIsModified;
    SetFloatValue(GetFloatValue());
    FIsModified = modified;
  }
  // When a null value is not allowed, empty numeric text becomes "0", and float or money becomes a
  // formatted zero.
  if (empty && !AllowNumericNullValue) {
    if (FEditType == etNumeric) SetText("0");
    else if (FEditType == etFloat || FEditType == etMoney) SetFloatValue(0);
  }
  if (!FEditorEnabled) Invalidate();
}

bool TExCustomDropDown::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
  // A wheel delta of 0 steps neither way; the wheel event still goes to the inherited handler.
  if (wheelDelta < 0) DoWheelDown();
  else if (wheelDelta > 0) DoWheelUp();
  return TCustomControl::DoMouseWheel(shift, wheelDelta, mousePos);
}

// ---- label ----------------------------------------------------------------------

void TExCustomDropDown::SetLabelCaption(const std::string& c) {
  if (!FLabel) {
    // The label lives on the parent, so without a parent the caption is dropped.
    if (!Parent()) return;
    FLabel = new TLabel(Parent());
    BindCaptionLabel(*FLabel, this, edit_, FLabelFont, &OnLabelClick, &OnLabelDblClick, alive_);
  }
  FLabel->SetCaption(c);
  UpdateLabel();
}

void TExCustomDropDown::SetLabelPosition(TLabelPosition p) {
  FLabelPosition = p;
  UpdateLabel();
}

void TExCustomDropDown::SetLabelMargin(int m) {
  FLabelMargin = m;
  UpdateLabel();
}

void TExCustomDropDown::SetLabelTransparent(bool v) {
  FLabelTransparent = v;
  UpdateLabel();
}

void TExCustomDropDown::UpdateLabel() {
  if (!FLabel) return;
  FLabel->SetTransparent(FLabelTransparent);
  if (!FLabel->Font().SameAs(FLabelFont)) FLabel->Font().Assign(FLabelFont);
  // The caption width is measured on a 1x1 bitmap in the label font; DT_CALCRECT only computes the
  // rectangle.
  TBitmap m(1, 1);
  m.Canvas().Font.Assign(FLabelFont);
  TRect r = Rect(0, 0, 1000, 255);
  m.Canvas().DrawText(FLabel->Caption(), r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  const TPoint at =
      LabelPlace(FLabelPosition, BoundsRect(), r.Width(), FLabel->Width(), FLabel->Height(), FLabelMargin);
  FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
  FLabel->SetVisible(Visible());
  // The label follows the editor's Enabled state unless LabelAlwaysEnabled is set.
  if (!LabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
}

void TExCustomDropDown::SetBounds(int l, int t, int w, int h) {
  TCustomControl::SetBounds(l, t, w, h);
  // Each bounds change moves the label with the editor.
  UpdateLabel();
}

void TExCustomDropDown::VisibleChanged() {
  TCustomControl::VisibleChanged();
  if (FLabel) FLabel->SetVisible(Visible());
}

bool TExCustomDropDown::ReadOnly() const { return edit_->ReadOnly(); }
void TExCustomDropDown::SetReadOnly(bool v) {
  edit_->SetReadOnly(v);
  // The button is repainted so it shows the read-only state.
  FButton->Repaint();
}

void TExCustomDropDown::SetEditorEnabled(bool v) { FEditorEnabled = v; }

// ---- look ---------------------------------------------------------------------

void TExCustomDropDown::SetDropDownButtonWidth(int v) {
  if (!FButton || v == FButtonWidth) return;
  FButtonWidth = v;
  FButton->SetBWidth(v);
  UpdateButtonBounds();
}

void TExCustomDropDown::SetDropDownButtonHint(const std::string& h) {
  if (h == FButtonHint) return;
  FButtonHint = h;
  FButton->SetHint(h);
  FButton->SetShowHint(!h.empty());
}

void TExCustomDropDown::SetBorderColor(TColor c) {
  if (c == FBorderColor) return;
  FBorderColor = c;
  Invalidate();
  FButton->Repaint();
  FButton->Button()->Repaint();
}

void TExCustomDropDown::UpdateButtonBounds() {
  if (!FButton) return;
  // The button sits 2 pixels in from the right, top and bottom, and the edit 3 in. With a width of
  // 200, height 21 and button 17, the button is at x 181, 17 high, and the edit is 175 wide, 15
  // high.
  FButton->SetBounds(Width() - FButtonWidth - 2, 2, FButtonWidth, Height() - 4);
  edit_->SetBounds(3, 3, std::max(0, Width() - FButtonWidth - 8), std::max(0, Height() - 6));
  Invalidate();
}

void TExCustomDropDown::Resize() {
  TCustomControl::Resize();
  UpdateButtonBounds();
}

void TExCustomDropDown::EnabledChanged() {
  TCustomControl::EnabledChanged();
  FButton->SetEnabled(Enabled());
  if (FLabel && !LabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
}

void TExCustomDropDown::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clWindow;
  c.FillRect(r);
  TColor frame = clNone;
  // Frame order: grey when disabled with DisabledBorder; then BorderColor, unless focused with a
  // focus colour set; then FocusBorderColor while focused; otherwise a sunken edge.
  if (!Enabled() && DisabledBorder) frame = RGB(192, 192, 192);
  else if (FBorderColor != clNone && !(edit_->Focused() && FocusBorderColor != clNone)) frame = FBorderColor;
  else if (FocusBorderColor != clNone && edit_->Focused()) frame = FocusBorderColor;
  if (frame != clNone) {
    c.Brush.Color = frame;
    c.FrameRect(r);
  } else {
    c.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
  }
}

void TExCustomDropDown::Assign(const TObject* Source) {
  auto* s = dynamic_cast<const TExCustomDropDown*>(Source);
  // Only another TExCustomDropDown is copied; copying from itself does nothing.
  if (!s || s == this) return;
  FocusDraw = s->FocusDraw;
  ForceShadow = s->ForceShadow;
  DropDownEnabled = s->DropDownEnabled;
  FDropDownColor = s->FDropDownColor;
  FDropDownColorTo = s->FDropDownColorTo;
  FDropDownGradient = s->FDropDownGradient;
  DropDownBorderColor = s->DropDownBorderColor;
  DropDownBorderWidth = s->DropDownBorderWidth;
  DropDownShadow = s->DropDownShadow;
  // The setters are used so the sizes kept from the last closing are reset.
  SetDropDownWidth(s->FDropDownWidth);
  SetDropDownHeight(s->FDropDownHeight);
  DropDownSizeable = s->DropDownSizeable;
  FEditType = s->FEditType;
  ReturnIsTab = s->ReturnIsTab;
  LengthLimit = s->LengthLimit;
  FPrecision = s->FPrecision;
  Prefix = s->Prefix;
  Suffix = s->Suffix;
  DefaultHandling = s->DefaultHandling;
  CanUndo = s->CanUndo;
  ExcelStyleDecimalSeparator = s->ExcelStyleDecimalSeparator;
  ValidChars = s->ValidChars;
  Signed = s->Signed;
  AutoThousandSeparator = s->AutoThousandSeparator;
  FButtonAppearance.Assign(&s->FButtonAppearance);
  FDropDownHeader.Assign(&s->FDropDownHeader);
  FDropDownFooter.Assign(&s->FDropDownFooter);
  DropPosition = s->DropPosition;
  Flat = s->Flat;
  // The setter also re-lays out the button and the edit.
  SetDropDownButtonWidth(s->FButtonWidth);
  SetDropDownButtonHint(s->FButtonHint);
  FEditorEnabled = s->FEditorEnabled;
  FButton->Button()->Glyph = s->FButton->Button()->Glyph;
  FButton->Button()->ButtonCaption = s->FButton->Button()->ButtonCaption;
  Etched = s->Etched;
  FImages = s->FImages;
  FSelectionColorStyle = s->FSelectionColorStyle;
  FSelectionColor = s->FSelectionColor;
  FSelectionColorTo = s->FSelectionColorTo;
}
