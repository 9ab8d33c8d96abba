/*
 * Builds the host around one TEdit it creates and wires each edit event back to itself: changes
 * pass on as OnChange with the host as sender, key-down and key-press go through the virtual
 * EditKeyDown and EditKeyPress stages, and the edit's menu clipboard actions are vetted by
 * CutPasteAllowed and MenuClipboardAllowed. Border, size and font changes all end in LayoutEdit,
 * which descendants implement and which places the edit through SetEditRect inside the frame that
 * Paint draws.
 */
#include "controls/editors/esg_edit_host.h"

#include <algorithm>

TEsgEditHost::TEsgEditHost(TWinControl* AParent) : TCustomControl(AParent) {
  edit_ = new TEdit(this);
  edit_->OnChange = [this](TObject*) {
    if (OnChange) OnChange(this);
  };
  edit_->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
    // Cut and paste by key reach the edit only while they may.
    const bool cut = (key == 'X' && shift == ssCtrl) || (key == VK_DELETE && shift == ssShift);
    const bool paste = (key == 'V' && shift == ssCtrl) || (key == VK_INSERT && shift == ssShift);
    // Ctrl+X or Shift+Delete counts as cut and Ctrl+V or Shift+Insert as paste; zeroing the key
    // stops the edit acting on it and skips EditKeyDown.
    if ((cut || paste) && !CutPasteAllowed()) {
      key = 0;
      return;
    }
    EditKeyDown(key, shift);
  };
  edit_->OnKeyPress = [this](TObject*, TKeyChar& key) { EditKeyPress(key); };
  edit_->OnClipboard = [this](TObject*, TEdit::TClipboardAction a, bool& handled) {
    // The menu's entries obey the rules of their keys.
    const TKeyChar ch = a == TEdit::caCut ? 24 : a == TEdit::caCopy ? 3 : 22;
    // Cut and paste are blocked when CutPasteAllowed is false, copy never by that test; every
    // action is also put to MenuClipboardAllowed as 24 for cut, 3 for copy and 22 for paste.
    // Setting handled stops the edit's own action.
    handled = (a != TEdit::caCopy && !CutPasteAllowed()) || !MenuClipboardAllowed(ch);
  };
  edit_->OnEnter = [this](TObject*) { EditEnter(); };
  edit_->OnExit = [this](TObject*) { EditExit(); };
  edit_->SetCaption("0");
}

// Clears the handlers whose lambdas call back into the host; the key handlers stay set.
TEsgEditHost::~TEsgEditHost() {
  edit_->OnChange = nullptr;
  edit_->OnClipboard = nullptr;
  edit_->OnExit = nullptr;
  edit_->OnEnter = nullptr;
}

std::string TEsgEditHost::Caption() const { return edit_->Caption(); }
void TEsgEditHost::SetCaption(const std::string& s) { edit_->SetCaption(s); }

void TEsgEditHost::SetBorderStyle(TFormBorderStyle b) {
  if (b == FBorderStyle) return;
  FBorderStyle = b;
  LayoutEdit();
  Invalidate();
}

int TEsgEditHost::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }
int TEsgEditHost::ClientHeight() const { return std::max(0, Height() - 2 * FrameWidth()); }

int TEsgEditHost::MinimumHeight(int extra) const {
  TBitmap probe(1, 1);
  probe.Canvas().Font.Assign(EffectiveFont());
  const int h = probe.Canvas().TextHeight("0");
  probe.Canvas().Font.Assign(TFont());
  const int s = probe.Canvas().TextHeight("0");
  // Example: 16 pixels for the control's font and 13 for a default font give 16 + 13 / 4 = 19,
  // plus extra; integer division drops the remainder.
  return h + std::min(h, s) / 4 + extra;
}

void TEsgEditHost::SetEditRect(const TRect& r) {
  FEditRect = r;
  const int f = FrameWidth();
  // The edit window cannot reach below the frame.
  const int bottom = std::min(r.Bottom, ClientHeight());
  edit_->SetBounds(f + r.Left, f + r.Top, std::max(0, r.Width()), std::max(0, bottom - r.Top));
}

void TEsgEditHost::EditKeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TEsgEditHost::EditKeyPress(TKeyChar& Key) {
  if (Key != 0 && OnKeyPress) OnKeyPress(this, Key);
}

void TEsgEditHost::EditEnter() {
  if (OnEnter) OnEnter(this);
}

void TEsgEditHost::SetBounds(int l, int t, int w, int h) {
  TCustomControl::SetBounds(l, t, w, h);
  LayoutEdit();
}

void TEsgEditHost::Resize() {
  TCustomControl::Resize();
  LayoutEdit();
}

void TEsgEditHost::FontChanged() {
  TCustomControl::FontChanged();
  edit_->Font().Assign(EffectiveFont());
  LayoutEdit();
}

void TEsgEditHost::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color() == clDefault ? clWindow : Color();
  c.FillRect(r);
  if (FBorderStyle != bsNone) c.DrawEdge(r, EDGE_SUNKEN, BF_RECT);
}
