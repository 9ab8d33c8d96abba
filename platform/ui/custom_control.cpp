/*
 * Bridges Qt to self-painting controls: CustomControlWidget receives the window system's paint,
 * mouse, key, focus and resize events and calls the matching stages of its TCustomControl, running
 * them through Guarded so that an exception becomes an error box. Keys are translated between Qt
 * key values and virtual-key codes. Dialog keys the control does not want are offered first to the
 * window's self-painting controls, then to the windows above, and only then move the focus. The
 * widget holds a back pointer to its control that the control's destructor clears, and its
 * handlers test it first. Painting binds the control's canvas to a painter whose origin is the
 * client area's top-left.
 */
#include "platform/ui/custom_control.h"

#include <exception>

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/hint_pause.h"
#include "platform/ui/hint_window.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "platform/ui/wanted_keys.h"

namespace {
// Any button other than right and middle, extra buttons included, maps to mbLeft.
TMouseButton ButtonFromQt(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mbRight;
  if (b == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// The character is the first UTF-16 unit of the event's text, and keys without text (arrows,
// function keys) give 0.
TKeyChar CharFromEvent(const QKeyEvent* e) {
  QString t = e->text();
  if (t.isEmpty()) return 0;
  TKeyChar ch = t.at(0).unicode();
  if (ch == 0x7F) return 0;  // Delete gives no character
  return ch;
}

// Walks depth first and collects self-painting controls in child order. A nested window is
// collected itself, but its children are not, so an offer stays inside one window.
void CollectControls(QWidget* root, std::vector<TCustomControl*>& out) {
  for (QObject* o : root->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (auto* c = dynamic_cast<TCustomControl*>(TControl::FromHandle(w))) out.push_back(c);
    if (!w->isWindow()) CollectControls(w, out);
  }
}
}  // namespace

// Returns 0 for keys without a mapping, and callers then skip the key stages. Keypad keys differ
// from the main keyboard's only by KeypadModifier: keypad 3 gives VK_NUMPAD0 + 3, while the main 3
// gives '3'.
uint16_t KeyCodeFromQt(int k, Qt::KeyboardModifiers mods) {
  if (mods & Qt::KeypadModifier) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint16_t(VK_NUMPAD0 + (k - Qt::Key_0));
    if (k == Qt::Key_Asterisk) return VK_MULTIPLY;
    if (k == Qt::Key_Plus) return VK_ADD;
    if (k == Qt::Key_Minus) return VK_SUBTRACT;
    if (k == Qt::Key_Slash) return VK_DIVIDE;
    if (k == Qt::Key_Period || k == Qt::Key_Comma) return VK_DECIMAL;
  }
  // The main keyboard's signs ('*' is shifted 8 there).
  if (k == Qt::Key_Plus) return VK_OEM_PLUS;
  if (k == Qt::Key_Minus) return VK_OEM_MINUS;
  if (k == Qt::Key_Slash) return VK_OEM_2;
  if (k == Qt::Key_Asterisk) return uint16_t('8');
  // Qt's letter and digit key values equal their ASCII codes, so they pass through unchanged.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint16_t(k);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint16_t(k);
  // F13 and above fall through to the switch and give 0.
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return uint16_t(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
  }
}

// This is the reverse mapping, but a keypad sign and the main keyboard's sign both give the same
// Qt key. Keypad digits and VK_DECIMAL have no entry and give Key_unknown.
int QtKeyFromCode(uint16_t vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_SHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_APPS: return Qt::Key_Menu;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD:
    case VK_OEM_PLUS: return Qt::Key_Plus;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: return Qt::Key_Minus;
    case VK_DIVIDE:
    case VK_OEM_2: return Qt::Key_Slash;
    default: return Qt::Key_unknown;
  }
}

// Modifier and held-button masks are merged into one state. Key handlers pass Qt::NoButton, so
// only the modifiers count there.
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ssShift;
  if (mods & Qt::ControlModifier) s |= ssCtrl;
  if (mods & Qt::AltModifier) s |= ssAlt;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}

namespace {
// Offers something to every self-painting control under root until one takes it.
template <class Offer>
bool OfferToControls(QWidget* root, Offer offer) {
  if (!root) return false;
  std::vector<TCustomControl*> all;
  // The first control in tree order that returns true ends the offer, and the controls after it
  // never see it.
  CollectControls(root, all);
  for (TCustomControl* c : all)
    if (offer(c)) return true;
  return false;
}
}  // namespace

// Dialog keys (Tab, arrows, Enter, Escape) reach each self-painting control of the window through
// its DialogKey.
bool BroadcastDialogKey(QWidget* root, uint16_t key, TShiftState shift) {
  return OfferToControls(root, [&](TCustomControl* c) { return c->DialogKey(key, shift); });
}

// Accelerator characters go first to self-painting controls and then to visible labels. The result
// is true once any of them took the character.
bool BroadcastDialogChar(QWidget* root, TKeyChar ch, TShiftState shift) {
  if (OfferToControls(root, [&](TCustomControl* c) { return c->DialogChar(ch, shift); })) return true;
  // Then the labels: their accelerator focuses their focus control.
  if (!root) return false;
  // findChildren searches all descendants, nested windows included, unlike CollectControls.
  for (QLabel* w : root->findChildren<QLabel*>())
    if (auto* l = dynamic_cast<TLabel*>(TControl::FromHandle(w)); l && w->isVisible() && l->DialogChar(ch))
      return true;
  return false;
}

namespace {
// A setting made by the program (or a test) wins over the system's.
int wheelLinesSet = 0;
// Records that SetWheelScrollLines was called, so that a value of 0 set by the program still wins
// over the system's.
bool wheelLinesOwn = false;
}  // namespace

int WheelScrollLines() { return wheelLinesOwn ? wheelLinesSet : QApplication::wheelScrollLines(); }
void SetWheelScrollLines(int Lines) {
  wheelLinesSet = Lines;
  wheelLinesOwn = true;
}
// The distance the pointer must travel with a button held before a drag starts, as Qt's platform
// settings give it.
int MouseDragThreshold() { return QApplication::startDragDistance(); }

void ActivateHint(const TPoint& screenPos, const std::string& text) {
  QToolTip::showText(ToQPoint(screenPos), QString::fromStdString(text));
}
// Hides both the Qt tooltip that ActivateHint shows and the platform's hint window.
void CancelHint() {
  QToolTip::hideText();
  plat::HideHint();
}

// ---- the widget behind a self-painting control ------------------------------

// Turns the window system's paint and input events into the control's stages.
class CustomControlWidget : public QWidget {
 public:
  // Set by the TCustomControl constructor and cleared by its destructor; the handlers do nothing
  // while it is null.
  TCustomControl* control = nullptr;

  // Mouse tracking delivers moves with no button held, for MouseMove and the hints. The widget
  // takes no focus until SetTabStop gives it TabFocus.
  CustomControlWidget() {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, false);
  }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  // Qt hands the second press of a double click over as this event alone.
  void mouseDoubleClickEvent(QMouseEvent* e) override { Press(e, true); }
  void enterEvent(QEnterEvent*) override {
    // mouseInside_ lets hideEvent send the leave that Qt does not deliver.
    mouseInside_ = true;
    GuardMouse([this] { control->MouseEnter(); });
  }
  void leaveEvent(QEvent*) override {
    mouseInside_ = false;
    if (!control) return;
    // Removes this control's hint as the pointer leaves.
    plat::HideHint(control);
    GuardMouse([this] { control->MouseLeave(); });
  }
  // Hidden with the pointer over it (its window closed by a click on it):
  // the pointer has left, though no leave arrives.
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // leaveEvent reads nothing from its event, so the hide event stands in for it. Because
    // leaveEvent clears mouseInside_, the leave runs once.
    if (mouseInside_) leaveEvent(e);
  }
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent*) override {
    if (control) control->Guarded([this] { control->DoEnter(); });
  }
  void focusOutEvent(QFocusEvent*) override {
    if (control) control->Guarded([this] { control->DoExit(); });
  }
  void resizeEvent(QResizeEvent*) override {
    if (control) control->Guarded([this] { control->Resize(); });
  }
  void changeEvent(QEvent* e) override {
    if (control && e->type() == QEvent::EnabledChange) control->Guarded([this] { control->EnabledChanged(); });
    QWidget::changeEvent(e);
  }
  bool event(QEvent* e) override;

 public:
  // The control's numbered timers by id; a killed one is kept stopped, since
  // a timer may be killed from its own tick.
  std::map<int, std::unique_ptr<TTimer>> timers;

 private:
  bool OfferDialogKey(uint16_t key, TShiftState shift, QKeyEvent* e);
  bool mouseInside_ = false;
  // A mouse stage that raises is shown in an error box; the control's mouse
  // modes end so that it answers the next press as usual.
  void GuardMouse(const std::function<void()>& fn);
  void PaintGuarded(const std::function<void()>& fn);
  void Press(QMouseEvent* e, bool second);
  // Set by a left press when the control has csClickEvents; the next left release inside the
  // client area then runs Click.
  bool clicked_ = false;
  bool paintFailed_ = false;
};

// Paints in two passes. The first, the non-client frame, runs only when the dirty rectangle
// reaches outside the client and is clipped to the widget minus the client. The second paints the
// client part, translated so that the client's top-left is (0, 0). For example, with the client at
// (2, 20)-(98, 78) in the widget and a dirty (0, 0)-(50, 50), both passes run, and Paint sees
// paintRect_ (0, 0)-(48, 30).
void CustomControlWidget::paintEvent(QPaintEvent* e) {
  if (!control) return;
  QPainter p(this);
  const QRect client = ToQRect(control->ClientRect()).translated(ToQPoint(control->ClientOrigin()));
  if (!client.contains(e->rect())) {
    p.save();
    p.setClipRegion(QRegion(rect()).subtracted(QRegion(client)));
    // The frame pass binds the canvas to the whole widget size.
    control->canvas_.Bind(&p, nullptr, width(), height());
    PaintGuarded([this] { control->PaintNonClient(); });
    p.restore();
  }
  const QRect part = e->rect().intersected(client);
  if (part.isEmpty()) return;
  // The client area's own origin and clip: its painting knows nothing of the frame.
  p.setClipRect(part);
  p.translate(client.topLeft());
  control->paintRect_ = FromQRect(part.translated(-client.topLeft()));
  control->canvas_.Bind(&p, nullptr, client.width(), client.height());
  PaintGuarded([this] { control->Paint(); });
  // paintRect_ is emptied again, so it means something only inside Paint.
  control->paintRect_ = TRect{};
}

// The canvas is unbound on both paths, so it never keeps this paint's stack painter once
// paintEvent is done.
void CustomControlWidget::PaintGuarded(const std::function<void()>& fn) {
  try {
    fn();
    control->canvas_.Unbind();
    paintFailed_ = false;
  } catch (...) {
    control->canvas_.Unbind();
    // A box inside the paint would paint again and raise again: it is shown
    // once, after the paint, until a paint succeeds.
    if (!paintFailed_) {
      paintFailed_ = true;
      plat::QueueCall([error = std::current_exception()] { std::rethrow_exception(error); });
    }
  }
}

// failed stays true when Guarded caught an exception from fn. CancelMode then runs only if both
// the widget and its control still exist, since the handler may have freed them.
void CustomControlWidget::GuardMouse(const std::function<void()>& fn) {
  if (!control) return;
  QPointer<CustomControlWidget> self(this);
  bool failed = true;
  control->Guarded([&] {
    fn();
    failed = false;
  });
  if (failed && self && control) control->Guarded([this] { control->CancelMode(); });
}

void CustomControlWidget::mousePressEvent(QMouseEvent* e) { Press(e, false); }

// Serves both single presses and Qt's double-click event (second is true). Any press hides the
// hint, and positions become client-relative by subtracting ClientOrigin.
void CustomControlWidget::Press(QMouseEvent* e, bool second) {
  e->accept();
  if (!control) return;
  plat::HideHint();
  TMouseButton b = ButtonFromQt(e->button());
  QPoint p = e->position().toPoint() - ToQPoint(control->ClientOrigin());
  TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
  // The window system decided that this press makes a double click (its
  // interval and distance): DblClick, then the press marked ssDouble, and no
  // click on its release. Without csDoubleClicks it is a press like any other.
  const bool isDouble = second && (control->ControlStyle & csDoubleClicks);
  // self shows whether a handler freed the widget, so that nothing of it is touched afterward.
  QPointer<CustomControlWidget> self(this);
  if (isDouble) {
    // Only the left button runs DblClick, but a second press of any button still reaches MouseDown
    // marked ssDouble.
    if (b == mbLeft) GuardMouse([this] { control->DblClick(); });
    if (!self) return;
    s |= ssDouble;
  } else if (b == mbLeft && (control->ControlStyle & csClickEvents)) {
    clicked_ = true;
  }
  GuardMouse([&] { control->MouseDown(b, s, p.x(), p.y()); });
}

// A click needs a left press that set clicked_ and a release inside the client rectangle. The flag
// is cleared either way, so a press dragged out and released outside gives no click. Click runs
// before MouseUp.
void CustomControlWidget::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (!control) return;
  TMouseButton b = ButtonFromQt(e->button());
  QPoint p = e->position().toPoint() - ToQPoint(control->ClientOrigin());
  QPointer<CustomControlWidget> self(this);
  if (b == mbLeft && clicked_) {
    clicked_ = false;
    if (PtInRect(control->ClientRect(), FromQPoint(p))) GuardMouse([this] { control->Click(); });
    if (!self) return;
  }
  // At a release, Qt's buttons() no longer holds the button just released.
  const TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
  GuardMouse([&] { control->MouseUp(b, s, p.x(), p.y()); });
}

// The hint tracker sees every move. A hint is armed only when ShowHint is on and no button is
// held: with a wake-up delay of 0 it shows at once, and otherwise the delay is handed to
// HintShowPauseOf.
void CustomControlWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (!control) return;
  QPoint p = e->position().toPoint() - ToQPoint(control->ClientOrigin());
  plat::HintPointerMoved(control, Point(p.x(), p.y()));
  const TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
  GuardMouse([&] { control->MouseMove(s, p.x(), p.y()); });
  if (!control || !control->ShowHint() || e->buttons() != Qt::NoButton) return;
  int pause = style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this);
  control->Guarded([&] {
    plat::HintShowPauseOf(control, pause);
    if (pause == 0) plat::ShowControlHint(control, Point(p.x(), p.y()));
  });
}

// The vertical delta comes first, and a purely horizontal turn passes its x delta instead (one
// notch of a common wheel gives 120). The event is accepted only when DoMouseWheel reports it
// handled. An ignored wheel event goes on to the parent widget, and so does one that arrives while
// control is null.
void CustomControlWidget::wheelEvent(QWheelEvent* e) {
  int delta = e->angleDelta().y();
  if (delta == 0) delta = e->angleDelta().x();
  QPoint p = e->position().toPoint() - (control ? ToQPoint(control->ClientOrigin()) : QPoint());
  bool taken = false;
  const TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
  GuardMouse([&] { taken = control->DoMouseWheel(s, delta, FromQPoint(p)); });
  if (taken) e->accept();
  else e->ignore();
}

// Returning true for ToolTip keeps Qt's own tooltip from showing. The position is made
// client-relative: pos (10, 30) with origin (0, 20) gives (10, 10).
bool CustomControlWidget::event(QEvent* e) {
  // The mouse rests: the control's own hint in the hint window.
  if (e->type() == QEvent::ToolTip) {
    if (control) {
      const QPoint p = static_cast<QHelpEvent*>(e)->pos();
      const TPoint o = control->ClientOrigin();
      control->Guarded([&] { plat::ShowControlHint(control, Point(p.x() - o.X, p.y() - o.Y)); });
    }
    return true;
  }
  // The window stopped being the active one: mouse modes end (a dialog took over).
  if (e->type() == QEvent::WindowDeactivate && control) control->Guarded([&] { control->CancelMode(); });
  if (e->type() == QEvent::ThemeChange && control)
    control->Guarded([&] { control->ThemeChanged(); });
  // Tab reaches the key stages here instead of Qt's own focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QWidget::event(e);
}

void CustomControlWidget::keyPressEvent(QKeyEvent* e) {
  if (!control) return;
  plat::HideHintOn(hmsgKey);
  uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
  TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
  // Qt reports Shift+Tab as Backtab, which maps to VK_TAB; adding ssShift makes sure the focus
  // then moves back.
  if (e->key() == Qt::Key_Backtab) shift |= ssShift;
  unsigned mask = 0;
  switch (key) {
    case VK_TAB: mask = dlgcWantTab; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = dlgcWantArrows; break;
    case VK_RETURN: mask = dlgcWantReturn; break;
    case VK_ESCAPE: mask = dlgcWantEscape; break;
    default: break;
  }
  // Keys that the control's wanted-keys mask leaves out are dialog keys: the window's takers get
  // them first, then they move the focus.
  if (mask && !(FilterWantedKeys(control, control->WantedKeys()) & mask)) {
    if (OfferDialogKey(key, shift, e)) {
      e->accept();
      return;
    }
    // Ctrl+Tab and Alt+Tab do not move the focus here; they fall through to KeyDown.
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
      focusNextPrevChild(!(shift & ssShift));
      e->accept();
      return;
    }
    // Unwanted arrows move the focus as Tab does, with Right and Down going forward and Left and
    // Up going back.
    if (mask == dlgcWantArrows && !(shift & (ssCtrl | ssAlt))) {
      focusNextPrevChild(key == VK_RIGHT || key == VK_DOWN);
      e->accept();
      return;
    }
  }
  QPointer<CustomControlWidget> self(this);
  // A key stage that raises is shown and ends the key there, as a click handler's error does.
  bool returned = false;
  // Keys that map to 0 skip KeyDown but can still give KeyPress.
  if (key != 0) {
    // keyDownChar_ holds the character the key would type only while KeyDown runs.
    control->keyDownChar_ = CharFromEvent(e);
    control->Guarded([&] {
      control->KeyDown(key, shift);
      returned = true;
    });
    // KeyDown may have freed the control or its widget, and nothing of them is touched then.
    if (!self || !control) return;
    control->keyDownChar_ = 0;
    if (!returned) {
      e->accept();
      return;
    }
  }
  // The character is read from the event again, so a KeyDown that changed key does not stop
  // KeyPress.
  TKeyChar ch = CharFromEvent(e);
  if (ch != 0) {
    bool alt = shift & ssAlt;
    // A character goes to accelerators when Alt is held or the control does not want characters,
    // and control characters below 32 never do. With Alt held, a character that nothing took is
    // dropped instead of reaching KeyPress.
    if ((alt || !(FilterWantedKeys(control, control->WantedKeys()) & dlgcWantChars)) && ch >= 32 &&
        BroadcastDialogChar(window(), ch, shift)) {
      e->accept();
      return;
    }
    if (!self || !control) return;
    if (!alt) control->Guarded([&] { control->KeyPress(ch); });
  }
  e->accept();
}

// Only Enter and Escape go up, and only from a widget that is not a window itself. The copy starts
// ignored, and Qt passes an ignored key event up the parent chain, so isAccepted is true only if
// some window above handled it.
bool CustomControlWidget::OfferDialogKey(uint16_t key, TShiftState shift, QKeyEvent* e) {
  if (BroadcastDialogKey(window(), key, shift)) return true;
  // The windows above may have their own takers (buttons of the window layer):
  // they see the key as one that came up to them unhandled.
  if (!parentWidget() || isWindow() || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
  copy.ignore();
  QApplication::sendEvent(parentWidget(), &copy);
  return copy.isAccepted();
}

// Auto-repeat releases are dropped, so a held key gives one KeyUp while its presses keep
// repeating.
void CustomControlWidget::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat() || !control) return;
  uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
  if (key != 0) control->Guarded([&] { control->KeyUp(key, ShiftFromQt(e->modifiers(), Qt::NoButton)); });
  e->accept();
}

// ---- TCustomControl ---------------------------------------------------------

TCustomControl::TCustomControl(TWinControl* AParent) : TWinControl(AParent, new CustomControlWidget()) {
  // Set first, since the widget's handlers do nothing until the back pointer exists.
  W()->control = this;
  // The face of a self-painting control until it says otherwise.
  TControl::SetColor(clBtnFace);
  SetParent(AParent);
}

// The timers, whose callbacks hold this, are freed first. Clearing control then makes the widget's
// handlers return for any event that arrives while the base destructors run.
TCustomControl::~TCustomControl() {
  plat::HideHint(this);
  if (CustomControlWidget* w = W()) {
    w->timers.clear();
    w->control = nullptr;
  }
}

CustomControlWidget* TCustomControl::W() const { return static_cast<CustomControlWidget*>(Handle()); }

// True when the widget's parent widget is visible, and false for a control that is a window of its
// own.
bool TCustomControl::ParentShowing() const {
  QWidget* w = Handle();
  return w && w->parentWidget() && w->parentWidget()->isVisible();
}

// A window is shown or hidden directly only when its state must change. VisibleChanged follows a
// change of the Visible flag, not of whether the control is on screen.
void TCustomControl::SetVisible(bool v) {
  QWidget* w = Handle();
  if (!w) return;
  bool was = Visible();
  // A control without a parent is a window of its own: it shows only when asked.
  if (w->isWindow() && w->isHidden() == v) {
    visible_ = v;
    w->setVisible(v);
  } else {
    TWinControl::SetVisible(v);
  }
  if (was != v) VisibleChanged();
}

void TCustomControl::SetCaption(const std::string& s) {
  // An equal caption does nothing, so TextChanged and its repaint run only on a real change.
  if (s == caption_) return;
  caption_ = s;
  TextChanged();
}

// The tab stop is kept in the widget's focus policy, and TabFocus takes the focus by keyboard
// only, never by a click.
void TCustomControl::SetTabStop(bool v) {
  if (W()) W()->setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
}

// Capture is Qt's mouse grab: true only while this widget is the grabber.
bool TCustomControl::MouseCapture() const { return Handle() && QWidget::mouseGrabber() == Handle(); }

// Grabs only a visible widget that is not already the grabber, and releases only its own grab, so
// another widget's capture is never taken away.
void TCustomControl::SetMouseCapture(bool on) {
  QWidget* w = Handle();
  if (!w) return;
  if (on && QWidget::mouseGrabber() != w && w->isVisible())
    w->grabMouse();
  else if (!on && QWidget::mouseGrabber() == w)
    w->releaseMouse();
}

// crDefault clears the widget's own cursor so that the parent's shows, and shownCursor_ keeps the
// last cursor asked for.
void TCustomControl::ShowCursor(TCursor c) {
  shownCursor_ = c;
  if (QWidget* w = Handle()) {
    if (c == crDefault) w->unsetCursor();
    else w->setCursor(ToQCursor(c));
  }
}

// The client size is the widget size less the frame's widths, never below 0: width 100 with a
// frame of Left 2 and Right 3 gives 95.
int TCustomControl::ClientWidth() const { return std::max(0, Width() - ncFrame_.Left - ncFrame_.Right); }

int TCustomControl::ClientHeight() const { return std::max(0, Height() - ncFrame_.Top - ncFrame_.Bottom); }

// The inverse: with that frame, SetClientWidth(95) sets the width to 100.
void TCustomControl::SetClientWidth(int v) { SetWidth(v + ncFrame_.Left + ncFrame_.Right); }

void TCustomControl::SetClientHeight(int v) { SetHeight(v + ncFrame_.Top + ncFrame_.Bottom); }

// Negative widths become 0. Child widgets that are controls and not windows move by the change of
// the left and top widths, so their client coordinates stay; Top going from 0 to 20 moves each of
// them 20 down.
void TCustomControl::SetNonClientFrame(const TRect& Widths) {
  const TRect f{std::max(0, Widths.Left), std::max(0, Widths.Top), std::max(0, Widths.Right),
                std::max(0, Widths.Bottom)};
  if (f == ncFrame_) return;
  const QPoint moved(f.Left - ncFrame_.Left, f.Top - ncFrame_.Top);
  ncFrame_ = f;
  // Children keep their places in client coordinates.
  if (QWidget* w = Handle(); w && !moved.isNull())
    for (QObject* o : w->children())
      if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow() && FromHandle(child))
        child->move(child->pos() + moved);
  Invalidate();
}

void TCustomControl::SetNonClientTop(int Height) {
  TRect f = ncFrame_;
  f.Top = Height;
  SetNonClientFrame(f);
}

// Client rectangles become widget rectangles by adding ClientOrigin.
void TCustomControl::InvalidateRect(const TRect& r) {
  if (Handle()) Handle()->update(ToQRect(r).translated(ToQPoint(ClientOrigin())));
}

// Qt moves the pixels of Area by (Dx, Dy) and repaints the part left uncovered.
void TCustomControl::ScrollRect(int Dx, int Dy, const TRect& Area) {
  if (Handle()) Handle()->scroll(Dx, Dy, ToQRect(Area).translated(ToQPoint(ClientOrigin())));
}

// Paints into an image that is reused only when it is Width by Height (at least 1 by 1) in
// premultiplied ARGB32, and made anew otherwise. The image is filled white, the frame is painted
// over the whole image when there is one, and then the client is painted.
void TCustomControl::PaintTo(TBitmap& bmp) {
  // The bitmap's own pixels are painted over when their size fits: a picture
  // made anew each time costs more than painting it.
  QImage img = bmp.QtImage();
  // bmp is emptied so that img holds the only reference to the pixels, and img.bits() below then
  // writes in place instead of copying shared data.
  bmp.TakeQtImage(QImage());
  const QSize size(std::max(1, Width()), std::max(1, Height()));
  if (img.size() != size || img.format() != QImage::Format_ARGB32_Premultiplied)
    img = QImage(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(255, 255, 255));
  if (ncFrame_ != TRect{}) {
    QPainter p(&img);
    canvas_.Bind(&p, &img, img.width(), img.height());
    PaintNonClient();
    canvas_.Unbind();
  }
  // The client size is cut to what fits in the image past the origin: origin X 2 in a 100-wide
  // image leaves at most 98.
  const TPoint o = ClientOrigin();
  const int clientWidth = std::min(ClientWidth(), img.width() - o.X),
            clientHeight = std::min(ClientHeight(), img.height() - o.Y);
  // When no room is left, nothing of the client is painted. The view below steps o.X * 4 bytes
  // into a row, because each ARGB32 pixel takes four bytes.
  if (clientWidth > 0 && clientHeight > 0) {
    // The client area is a picture of its own over the same pixels, so that
    // its pixels start at (0, 0).
    QImage client(img.bits() + qsizetype(o.Y) * img.bytesPerLine() + o.X * 4, clientWidth,
                  clientHeight, img.bytesPerLine(), QImage::Format_ARGB32_Premultiplied);
    // The frame pass may have drawn under the client area, so that area is blanked white again.
    if (ncFrame_ != TRect{}) client.fill(QColor(255, 255, 255));
    QPainter p(&client);
    canvas_.Bind(&p, &client, client.width(), client.height());
    Paint();
    canvas_.Unbind();
  }
  bmp.TakeQtImage(std::move(img));
}

// With no painter bound, paint runs straight. Inside a paint, it draws into a client-sized image
// filled with background, which is then drawn in one piece at (0, 0) of the outer painter.
void TCustomControl::PaintBuffered(TColor background, const std::function<void()>& paint) {
  QPainter* outer = canvas_.Painter();
  QImage* outerImage = canvas_.Image();
  const TSize size = canvas_.DeviceSize();
  if (!outer) {
    paint();
    return;
  }
  QImage img(std::max(1, ClientWidth()), std::max(1, ClientHeight()), QImage::Format_ARGB32_Premultiplied);
  img.fill(ToQColor(background));
  {
    QPainter p(&img);
    canvas_.Bind(&p, &img, img.width(), img.height());
    // The outer surface comes back also when painting fails.
    plat::TScopeGuard rebind([&] {
      canvas_.Unbind();
      canvas_.Bind(outer, outerImage, size.cx, size.cy);
    });
    paint();
  }
  // When paint raised, the guard has already rebound the outer canvas, and the image is not drawn.
  outer->drawImage(0, 0, img);
}

// Keeps one TTimer per id, made on first use. Calling again with the same id restarts the
// countdown with the new interval, and an interval below 1 becomes 1. timers_ records the live
// ids, which KillTimer checks.
void TCustomControl::SetTimer(int id, int ms) {
  CustomControlWidget* w = W();
  if (!w) return;
  std::unique_ptr<TTimer>& t = w->timers[id];
  if (!t) {
    t = std::make_unique<TTimer>(nullptr);
    t->SetEnabled(false);
    // The tick runs Timer(id) through Guarded, so an exception in it becomes an error box instead
    // of leaving the tick.
    t->OnTimer = [this, id](TObject*) {
      TCustomControl* self = this;
      const int which = id;
      self->Guarded([self, which] { self->Timer(which); });
    };
  }
  // A fresh countdown, as a new start of the window system's timer.
  t->SetEnabled(false);
  t->SetInterval(std::max(1, ms));
  t->SetEnabled(true);
  timers_[id] = t->Interval();
}

// An id that is not in timers_, never set or already killed, does nothing. The TTimer is disabled
// and kept for a later SetTimer with the same id.
void TCustomControl::KillTimer(int id) {
  if (!timers_.erase(id)) return;
  if (CustomControlWidget* w = W())
    if (auto it = w->timers.find(id); it != w->timers.end()) it->second->SetEnabled(false);
}

// ---- default stages -----------------------------------------------------------

void TCustomControl::Paint() {
  // By default the client is filled with the control's colour, clBtnFace unless it was changed.
  canvas_.Brush.Color = Color();
  canvas_.Brush.Style = bsSolid;
  canvas_.FillRect(ClientRect());
}

void TCustomControl::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, b, s, x, y);
}
void TCustomControl::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, b, s, x, y);
}
void TCustomControl::MouseMove(TShiftState s, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, s, x, y);
}
void TCustomControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TCustomControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TCustomControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
bool TCustomControl::DoMouseWheel(TShiftState s, int delta, TPoint pos) {
  // handled starts false; a handler sets it to take the wheel, and false lets the event go on to
  // the parent widget.
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, s, delta, pos, handled);
  return handled;
}
void TCustomControl::KeyDown(uint16_t& key, TShiftState s) {
  if (OnKeyDown) OnKeyDown(this, key, s);
}
void TCustomControl::KeyPress(TKeyChar& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}
void TCustomControl::KeyUp(uint16_t& key, TShiftState s) {
  if (OnKeyUp) OnKeyUp(this, key, s);
}
void TCustomControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TCustomControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TCustomControl::Resize() {}
// These default reactions repaint, so a change of enabled state, font, colour or text shows.
void TCustomControl::EnabledChanged() { Invalidate(); }
void TCustomControl::VisibleChanged() {}
void TCustomControl::FontChanged() { Invalidate(); }
void TCustomControl::ColorChanged() { Invalidate(); }
void TCustomControl::TextChanged() { Invalidate(); }
void TCustomControl::Timer(int id) {
  if (OnTimer) OnTimer(this, id);
}

bool TCustomControl::HintShow(std::string&, THintInfo&) { return true; }
