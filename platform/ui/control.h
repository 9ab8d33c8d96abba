#pragma once
// Components with owners, and controls: a thin, framework-like face over a
// Qt widget. Controls are created with `new` and an owner; the owner frees
// them. Containers (TWinControl) lay out their aligned and anchored children.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/free_notice.h"
#include "platform/ui/types.h"

class QWidget;
class TWinControl;
class TForm;

// A component is freed with a notice to those who asked (FreeNotification,
// FreeNotificationOfAll).
class TComponent : public TObject, public TFreeNotifier {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  // Frees the owned components now, last first.
  void DestroyComponents();
  int ComponentCount() const { return int(components_.size()); }
  TComponent* Components(int i) const { return components_.at(size_t(i)); }

  std::string Name;
  int Tag = 0;
  // The help topic of the component (0: ask the parent).
  int HelpContext = 0;

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  bool destroying_ = false;
};

class TControl : public TComponent {
 public:
  // Wraps `widget` (taken over; freed with the control). With a parent the
  // widget is placed in it at once.
  TControl(TComponent* AOwner, QWidget* widget);
  ~TControl() override;

  // The Qt widget behind the control (platform internal, and for controls of
  // other libraries that need to be placed inside this one).
  QWidget* Handle() const;
  // The control behind a widget, or null.
  static TControl* FromHandle(const QWidget* w);

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* p);
  // The form that holds this control (itself for a form), or null.
  TForm* ParentForm() const;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetLeft(int v);
  void SetTop(int v);
  virtual void SetWidth(int v);
  virtual void SetHeight(int v);
  virtual void SetBounds(int l, int t, int w, int h);
  TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
  virtual int ClientWidth() const;
  virtual int ClientHeight() const;
  virtual void SetClientWidth(int v);
  virtual void SetClientHeight(int v);
  TPoint ClientToScreen(const TPoint& p) const;
  TPoint ScreenToClient(const TPoint& p) const;
  // Where the client area's top-left lies in the control's window (a band
  // outside the client area moves it).
  virtual TPoint ClientOrigin() const { return TPoint{0, 0}; }

  // The control's own visibility flag (it may still be off screen when a
  // parent is hidden); Showing() is whether it is on screen.
  bool Visible() const;
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;

  bool Enabled() const;
  virtual void SetEnabled(bool v);

  // Caption and Text are the same property, as in the framework.
  virtual std::string Caption() const;
  virtual void SetCaption(const std::string& s);
  std::string Text() const { return Caption(); }
  void SetText(const std::string& s) { SetCaption(s); }

  std::string Hint() const { return hint_; }
  void SetHint(const std::string& h);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);

  // The control's font. Until it is changed the control follows its parent's
  // font; the first change starts from a copy of the parent's.
  TFont& Font();
  bool ParentFont() const { return parentFont_; }
  // The font in effect (its own, or the parent's).
  TFont EffectiveFont() const;

  // The reading direction. Until it is set the control follows its parent's
  // (ParentBiDiMode); setting it stops that, and children that follow take it.
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode v);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool v);
  bool UseRightToLeftAlignment() const { return biDiMode_ == bdRightToLeft; }
  bool UseRightToLeftReading() const { return biDiMode_ != bdLeftToRight; }
  bool UseRightToLeftScrollBar() const {
    return biDiMode_ == bdRightToLeft || biDiMode_ == bdRightToLeftNoAlign;
  }

  TColor Color() const { return color_; }
  virtual void SetColor(TColor c);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

  TAlign Align() const;
  void SetAlign(TAlign a);
  TAnchors Anchors() const;
  void SetAnchors(TAnchors a);

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int v);
  bool TabStop() const;
  virtual void SetTabStop(bool v);

  bool CanFocus() const;
  void SetFocus();
  bool Focused() const;
  // The control that has the focus in this control's window, or null.
  TControl* WindowFocusedControl() const;

  // A key-down handled later by the focused part of this control, as if the
  // user had pressed the key then (Tab moves the focus on).
  void PostKeyDown(uint16_t key, TShiftState shift = 0);
  // Hides the control now and frees it once the event being handled is done
  // (unless its owner freed it first): Qt still reaches a window after a
  // handler of the window system's event about it (its activation) returns.
  void ReleaseLater();

  void BringToFront();
  void SendToBack();
  void Invalidate();
  // Where the mouse pointer is, in client coordinates; false when the
  // pointer is not over this control.
  bool MouseInClient(TPoint& ClientPos) const;
  // Switches the window's drawing off and on again (nothing paints while off).
  void SetRedraw(bool On);
  bool Redraw() const;
  void Repaint();

  // Runs the click: OnClick (and what the control adds to it).
  virtual void Click();
  // Runs a handler of the user's doing (click, key): an exception becomes an
  // error box here and never crosses Qt's event dispatch.
  void Guarded(const std::function<void()>& fn);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  // Whether a left-button release inside the control counts as a click
  // (labels, images, panels); buttons have their own signal.
  virtual bool ClicksOnMouseUp() const { return false; }
  virtual void ApplyColor();
  // After the control's own font was applied.
  virtual void FontApplied() {}
  // After a change of the control's own font (once per change).
  virtual void FontChanged() {}
  // After the reading direction changed (set, or taken from the parent).
  virtual void BiDiModeChanged() {}
  // The alignment changed from `from`; the parent lays it out next.
  virtual void AlignChanged(TAlign /*from*/) {}
  // Self-painting controls turn the window system's input into their own stages.
  virtual bool PaintsItself() const { return false; }
  // A size that waits until someone looks: a control whose size follows its
  // text leaves the measuring to ApplyPendingBounds while it is not on screen,
  // as a window's controls change font and text many times before it shows.
  bool boundsPending_ = false;
  virtual void ApplyPendingBounds() {}

 public:
  // Applies a waiting size (before the bounds are read or set, laid out or shown).
  void SettleBounds() const {
    if (boundsPending_) const_cast<TControl*>(this)->ApplyPendingBounds();
  }

 protected:
  // Set while code (not the user) changes the control's state.
  bool inCodeChange_ = false;
  struct CodeChange {
    explicit CodeChange(TControl* c) : c_(c), was_(c->inCodeChange_) { c->inCodeChange_ = true; }
    ~CodeChange() { c_->inCodeChange_ = was_; }
    TControl* c_;
    bool was_;
  };
  // Runs an event: directly during a code change (the caller sees an
  // exception), else guarded as for the user's doing.
  void Fire(const TNotifyEvent& e);
  // For containers that place the widget themselves: the parent link only.
  void SetParentLink(TWinControl* p) { parent_ = p; }

 private:
  friend class ControlEventFilter;
  friend class TWinControl;
  void FontPropertyChanged();
  void ApplyBiDiMode(TBiDiMode v);
  struct Impl;
  std::unique_ptr<Impl> d_;
  TWinControl* parent_ = nullptr;
  std::string hint_;
  bool showHint_ = true;
  TFont font_;
  bool parentFont_ = true;
  bool applyingParentFont_ = false;
  TColor color_ = clDefault;
  TBiDiMode biDiMode_ = bdLeftToRight;
  bool parentBiDiMode_ = true;
  TCursor cursor_ = crDefault;
  int tabOrder_ = -1;
  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;

 protected:
  bool visible_ = true;
};

// A control that holds other controls.
class TWinControl : public TControl {
 public:
  TWinControl(TComponent* AOwner, QWidget* widget);

  // The widget children are placed in (the client area).
  virtual QWidget* ClientHandle() const;
  int ControlCount() const;
  TControl* Controls(int i) const;

  // Lays out aligned and anchored children again (runs by itself on resizes).
  virtual void Realign();
  // Recomputes the tab chain of the children from their TabOrder.
  void UpdateTabOrder();

  TNotifyEvent OnResize;

 private:
  friend class ControlEventFilter;
  bool aligning_ = false;
  bool alignAgain_ = false;
  int lastClientW_ = -1;
  int lastClientH_ = -1;
};

// The client of a dialog key (Enter or Escape) that no focused control took.
// A control that wants to act on such keys (a default or cancel button)
// registers a handler on its widget; the form offers the key to each in turn
// until one returns true (self-painting controls get it through their
// DialogKey). `key` is VK_RETURN or VK_ESCAPE.
using TDialogKeyHandler = std::function<bool(int key, TShiftState shift)>;
void RegisterDialogKeyHandler(QWidget* control, TDialogKeyHandler handler);

// Platform internal: the widget whose bounds are being set wins ties of the
// alignment order (null clears).
void MarkMoved(QWidget* w);
// Own cursors: an image with its hot spot under a number from kCursorFirstOwn on.
void RegisterCursor(int id, const TBitmap& image, int hotX, int hotY);
bool MovedFirst(QWidget* a, QWidget* b);
// Whether the mouse button is held down at this moment.
bool MouseButtonDown(TMouseButton b);
// The control that has the application's focus now (the nearest control
// around the focused widget), or null.
TControl* FocusedControl();
// Moves the focus from c to the next (or previous) tab stop of its window, as Tab does.
void FocusNextControl(TControl* c, bool forward);
