#pragma once
// The standard controls: labels, link labels, buttons, edits, memos, combo
// boxes, check boxes, radio buttons, list boxes and group boxes. Each is
// created inside its parent, which also owns it.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/control.h"
#include "platform/ui/strings.h"

class TPopupMenu;

// Whether Ch (in any case) is the caption's accelerator: the character after
// a single "&" ("&&" shows one ampersand).
bool IsAccel(TKeyChar Ch, const std::string& Caption);

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TControl {
 public:
  explicit TLabel(TWinControl* AParent);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  // Recomputes the size from the text when AutoSize is on.
  void AdjustBounds();
  // The control that Alt with the caption's "&" letter focuses; forgotten
  // when that control is destroyed.
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);
  // Alt+ch: true when ch is the caption's accelerator and the focus control took the focus.
  bool DialogChar(TKeyChar ch);
  // On: "&x" shows x underlined and "&&" one "&". Off for a label that shows
  // data (a name, a path, a value): its caption shows as it is.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  // On: a caption wider than the label ends in "…" where it is cut (a label
  // of a fixed width; AutoSize off).
  bool EndEllipsis() const { return endEllipsis_; }
  void SetEndEllipsis(bool v);

 protected:
  bool ClicksOnMouseUp() const override { return true; }
  void ApplyColor() override;
  void FontApplied() override { AdjustBounds(); }
  void ApplyPendingBounds() override;

 private:
  void ApplyAlignment();
  void Measure();
  std::string caption_;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  TWinControl* focusControl_ = nullptr;
  bool showAccelChar_ = true;
  bool endEllipsis_ = false;
};

enum TSysLinkType { sltURL, sltID };
using TSysLinkEvent = std::function<void(TObject* Sender, const std::string& Link, TSysLinkType LinkType)>;

// A label whose caption may hold links written <a href="target">text</a>;
// clicking one runs OnLinkClick with the target (or the text without one).
class TLinkLabel : public TControl {
 public:
  explicit TLinkLabel(TWinControl* AParent);
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  // Runs OnLinkClick as a click on the n-th link (0-based) would.
  void ClickLink(int n = 0);
  TSysLinkEvent OnLinkClick;

 private:
  std::string caption_;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TWinControl* AParent);
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  // Sets the form's modal result (when non-zero), then runs OnClick.
  void Click() override;

 private:
  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl {
 public:
  explicit TEdit(TWinControl* AParent);
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  // The limit of characters (0: none) for what the user types, pastes or
  // commits by an input method; a longer text set by code shows whole, and
  // the user may shorten it only.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase c);
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  void SetPasswordChar(char c);
  void SetColor(TColor c) override;
  void SelectAll();
  // Where the selection starts (the caret when nothing is selected).
  int SelStart() const;
  void SetSelStart(int pos);
  int SelLength() const;
  std::string SelText() const;
  // Selects length characters from start (0: the caret at start).
  void SetSelection(int start, int length);
  TAlignment Alignment() const;
  void SetAlignment(TAlignment a);
  // Room between the edit's frame and its text, in pixels.
  void SetTextMargins(int left, int top, int right, int bottom);

  // Every change of the text, by the user or by code.
  TNotifyEvent OnChange;
  // Each typed character before it reaches the text (13 Enter, 8 Backspace,
  // 27 Escape, control codes for Ctrl+letter); set Key to 0 to drop it, or to
  // another character to type that one instead.
  TKeyPressEvent OnKeyPress;
  // Each key pressed in the edit, before anything else sees it; set Key to 0
  // to take it.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyDown;
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyUp;
  // Asked for Tab: true lets it reach OnKeyDown instead of moving the focus.
  std::function<bool(TObject* Sender)> OnWantsTab;

  // Platform internal: types `s` at the cursor as the user would.
  void TypeText(const std::string& s);

  // Removes the selection, or the character before the caret, as Backspace does.
  void Backspace();
  // The index of the character boundary nearest to x (client coordinates).
  int CharFromPos(int x) const;
  // Whether the key that typed the character now being handled lies on the numeric keypad.
  bool KeyFromKeypad() const { return keypad_; }
  void SetKeyFromKeypad(bool v) { keypad_ = v; }  // platform internal
  // The window system's own cut, copy and paste.
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();

  // Mouse in the edit before the edit's own handling; Handled skips it.
  std::function<void(TObject*Sender, TMouseButton Button, TShiftState Shift, int X, int Y, bool&Handled)>
      OnMouseDown, OnMouseUp;
  std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)> OnMouseMove;
  // A cut, copy or paste the user asks for by key; Handled skips the edit's own.
  enum TClipboardAction { caCut, caCopy, caPaste };
  std::function<void(TObject* Sender, TClipboardAction Action, bool& Handled)> OnClipboard;

 private:
  int maxLength_ = 0;
  TEditCharCase charCase_ = ecNormal;
  bool keypad_ = false;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Multi-line plain text.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TWinControl* AParent);
  ~TMemo() override;
  // Text with "\n" between lines.
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  TStrings& Lines();
  bool ReadOnly() const;
  void SetReadOnly(bool v);
  void SetWordWrap(bool v);
  void SetScrollBars(TScrollStyle s);
  void SetColor(TColor c) override;
  void SelectAll();
  // Room between the memo's frame and its text, in pixels.
  void SetTextMargins(int left, int top, int right, int bottom);
  // The most characters typing or pasting leaves in the memo (a line break
  // counts one); 0: no limit. The program's own text is not cut.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // The menu a right click shows in place of the memo's own.
  TPopupMenu* PopupMenu = nullptr;
  TNotifyEvent OnChange;
  TKeyPressEvent OnKeyPress;
  // Each key pressed in the memo, before the memo sees it; set Key to 0 to take it.
  std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)> OnKeyDown;

 private:
  class LinesImpl;
  std::unique_ptr<LinesImpl> lines_;
  int maxLength_ = 0;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TComboBox : public TWinControl {
 public:
  // Made with its style, so that a list-only combo never makes a typing field.
  explicit TComboBox(TWinControl* AParent, TComboBoxStyle Style = csDropDown);
  ~TComboBox() override;
  TComboBoxStyle Style() const { return style_; }
  // csDropDown is editable; the list-only styles offer the items alone.
  void SetStyle(TComboBoxStyle s);
  TStrings& Items();
  int ItemIndex() const;
  // Selects by code: OnChange does not run.
  void SetItemIndex(int i);
  // For list-only styles: the selected item's text; setting selects the
  // item equal to it without regard to case (or none).
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  void SetDropDownCount(int n);
  int DropDownCount() const;
  // The typing field's limit of characters (0: none), as the edit field's.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int n);
  // The most characters a text dropped on the typing field, pasted into it by
  // a middle click or committed there by an input method may have (0: any); a
  // longer one is refused with a beep. A paste by key or from the menu goes
  // through Pasting.
  int PasteBound() const { return pasteBound_; }
  void SetPasteBound(int n) { pasteBound_ = n; }
  void SetColor(TColor c) override;

  // Runs only for changes the user makes (a choice in the list, typing).
  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TKeyPressEvent OnKeyPress;

  // A choice of item i as the user makes it in the list (runs Picked, OnChange).
  void UserSelect(int i);

  // --- the typing field ---
  // Its text alone; the chosen item stays (a list-only combo selects the item
  // equal to s without regard to case, or none).
  void SetEditText(const std::string& s);
  void SelectAll();
  int SelStart() const;
  int SelLength() const;
  // Selects Length characters from Start (the caret after them).
  void SetSelection(int Start, int Length);
  // Width of a text in the control's font.
  int TextWidth(const std::string& s) const;
  int ItemHeight() const;
  // The width item i takes in the dropped-down list: its text drawn as the
  // closed combo draws it (a tab is a column), with the item's margins. The
  // open list is as wide as its widest item, up to the screen's width.
  int ItemWidth(int i) const;

  // --- an editor inside another control (a grid cell) ---
  // Enter, Escape and Tab reach the key stages instead of the form's default
  // and cancel buttons and the focus chain; the control never passes them on.
  bool ClaimsEditorKeys() const { return claimsEditorKeys_; }
  void SetClaimsEditorKeys(bool v) { claimsEditorKeys_ = v; }
  // Key stages: Key 0 drops the key before the combo's own handling. The
  // typed character then goes through OnKeyPress.
  virtual void KeyDown(uint16_t&, TShiftState) {}
  virtual void KeyUp(uint16_t&, TShiftState) {}
  // A wheel turn over the control (Delta < 0: towards the user); true when
  // handled, so the combo's own stepping does not run.
  virtual bool Wheel(int /*Delta*/) { return false; }
  // The user chose item i (in the open list or by key).
  virtual void Picked(int) {}
  // The user typed into the typing field.
  virtual void Edited() {}
  // The user pastes Text into the typing field (by key or from its menu) over
  // the selection; Text may be changed, and false pastes nothing.
  virtual bool Pasting(std::string& /*Text*/) { return true; }
  // A double-click on the control or its typing field (after the system's own handling).
  virtual void DblClick() {}

  // --- what a self-drawn combo box builds on ---
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  // Width of the dropped list in pixels; 0: as wide as the control.
  void SetDroppedWidth(int px);
  int DroppedWidth() const { return droppedWidth_; }
  // The dropped-down list's right edge meets the combo box's right edge (a list
  // wider than the box then opens to the left).
  bool DropDownRightAligned() const { return rightAligned_; }
  void SetDropDownRightAligned(bool v) { rightAligned_ = v; }
  // The dropped-down list's window in screen coordinates (empty when closed).
  TRect DroppedRect() const;
  // The system's sunken 3-D frame.
  bool Ctl3D() const;
  void SetCtl3D(bool v);
  TCanvas& Canvas() { return *canvas_; }
  // Paints the control as the screen shows it (its text included) into a bitmap.
  void PaintTo(TBitmap& bmp);
  // Whether the left or the right mouse button is held down now.
  static bool IsMouseButtonDown();

  // While SelfPainted() answers true, PaintCombo draws the control in place
  // of the system's look (the typing field of an editable combo shows above it).
  virtual bool SelfPainted() const { return false; }
  virtual void PaintCombo(TCanvas&) {}
  // Stages of the pointer, the focus and the list.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseMove(TShiftState, int, int) {}
  // The focus came from, or went to, a window other than the combo's own list.
  virtual void FocusEnter() {}
  virtual void FocusExit() {}
  virtual void DropDown() {}
  virtual void CloseUp() {}
  virtual void EnabledChanged() {}

 protected:
  // The shown text of a list-only combo as the system draws it (in PaintCombo).
  void DrawSystemText(TCanvas& canvas, const TRect& r);

 private:
  // Double-clicks on the widget and its typing field reach DblClick; the
  // field's limit holds for what it takes itself.
  void WatchDblClicks();
  class ItemsImpl;
  std::unique_ptr<ItemsImpl> items_;
  std::unique_ptr<TCanvas> canvas_;
  // The typing field's limit (one made later gets it too), never below its
  // text nor below one of `coming` characters about to be set.
  void ApplyMaxLength(int coming = 0);
  TComboBoxStyle style_ = csDropDown;
  int maxLength_ = 0, pasteBound_ = 0;
  bool claimsEditorKeys_ = false;
  int droppedWidth_ = 0;
  bool rightAligned_ = false;
};

// What check boxes and radio buttons share: a caption and a mark whose change
// runs OnClick, also when code makes it.
class TMarkButton : public TWinControl {
 public:
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
  bool Checked() const;
  void SetChecked(bool v);

 protected:
  TMarkButton(TWinControl* AParent, QWidget* w, bool fireOnUncheck);
};

class TCheckBox : public TMarkButton {
 public:
  explicit TCheckBox(TWinControl* AParent);
  TCheckBoxState State() const { return Checked() ? cbChecked : cbUnchecked; }
  // Toggles the mark as a user's click does.
  void Click() override;
};

// Becoming checked runs OnClick.
class TRadioButton : public TMarkButton {
 public:
  explicit TRadioButton(TWinControl* AParent);
  void Click() override;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };
enum TOwnerDrawStateItem : unsigned { odSelected = 1, odFocused = 2 };
using TOwnerDrawState = unsigned;
class TListBox;
// Draws item Index into Rect on the list's Canvas (filled with the item's
// background and carrying the list's font before the call).
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;

class TListBox : public TWinControl {
 public:
  explicit TListBox(TWinControl* AParent);
  ~TListBox() override;
  TStrings& Items();
  int ItemIndex() const;
  // Selects by code: OnClick does not run.
  void SetItemIndex(int i);
  void SetSorted(bool v);
  void SetColor(TColor c) override;
  // Platform internal: a click on item i as the user's.
  void UserSelect(int i);
  // lbOwnerDrawFixed: every item is drawn by OnDrawItem.
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle s);
  int ItemHeight() const;
  void SetItemHeight(int h);
  // The first item shown at the top; setting scrolls there.
  int TopIndex() const;
  void SetTopIndex(int i);
  // Item i's rectangle in client coordinates (empty when it has none).
  TRect ItemRect(int i) const;
  TCanvas& Canvas() { return *canvas_; }
  // Paints the list as the screen shows it into a bitmap.
  void PaintTo(TBitmap& bmp);
  TDrawItemEvent OnDrawItem;

 private:
  class ItemsImpl;
  class Delegate;
  std::unique_ptr<ItemsImpl> items_;
  std::unique_ptr<TCanvas> canvas_;
  TListBoxStyle style_ = lbStandard;
  int itemHeight_ = 16;
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TWinControl* AParent);
  std::string Caption() const override;
  void SetCaption(const std::string& s) override;
};
