/*
 * Builds the self-painting controls on QWidget. Each Qt event handler turns its event into one of
 * the overridable stages, and the base stages call the On... functions when they are set. Mouse
 * presses run their own double-click timing and arm a click, which the matching left release
 * inside the control completes. Key presses go through the dialog key offers, using a depth-first
 * collection of the controls under the window and the free functions that turn Qt keys and
 * modifiers into key codes and shift states. Timers live in a map from the caller's id to Qt's
 * timer id, and own cursors in a shared map from number to QCursor.
 */
#include "platform/gfx/custom_control.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/gfx/qt_bridge.h"

namespace {
// Holds the cursors added by RegisterCursor, shared by every control. ToQCursor looks here first,
// so a registered number replaces even a built-in mapping.
std::map<int, QCursor>& OwnCursors() {
  static std::map<int, QCursor> m;
  return m;
}

QCursor ToQCursor(int c) {
  auto it = OwnCursors().find(c);
  if (it != OwnCursors().end()) return it->second;
  // A number with no mapping, own or built in, gets the arrow. 0 never arrives from SetCursor,
  // which unsets the cursor instead.
  switch (c) {
    case 2: return QCursor(Qt::PointingHandCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::WaitCursor);
    case 5: return QCursor(Qt::SizeVerCursor);
    case 6: return QCursor(Qt::SizeHorCursor);
    case 7:
    case kCursorNoDrop: return QCursor(Qt::ForbiddenCursor);
    case kCursorCross: return QCursor(Qt::CrossCursor);
    case kCursorSizeAll: return QCursor(Qt::SizeAllCursor);
    case kCursorDrag: return QCursor(Qt::DragCopyCursor);
    case kCursorHSplit: return QCursor(Qt::SplitHCursor);
    case kCursorVSplit: return QCursor(Qt::SplitVCursor);
    case kCursorSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case kCursorSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case kCursorHelp: return QCursor(Qt::WhatsThisCursor);
    case kCursorUpArrow: return QCursor(Qt::UpArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

TMouseButton ButtonFromQt(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mbRight;
  if (b == Qt::MiddleButton) return mbMiddle;
  // Every other button, including any extra ones, counts as the left button.
  return mbLeft;
}

TKeyChar CharFromEvent(const QKeyEvent* e) {
  QString t = e->text();
  // Keys with no text, such as arrows and modifiers, give 0, which keyPressEvent reads as no
  // character. Only the first UTF-16 unit of the text is kept.
  if (t.isEmpty()) return 0;
  TKeyChar ch = t.at(0).unicode();
  if (ch == 0x7F) return 0;  // Delete gives no character
  return ch;
}

void CollectControls(QWidget* root, std::vector<TCustomControl*>& out) {
  // The search is depth first in children() order. A control is both collected and searched, but a
  // child that is its own window is not searched, so its controls never see this window's keys.
  // root itself is never collected.
  for (QObject* o : root->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (auto* c = dynamic_cast<TCustomControl*>(w)) out.push_back(c);
    if (!w->isWindow()) CollectControls(w, out);
  }
}
}  // namespace

uint16_t KeyCodeFromQt(int k, Qt::KeyboardModifiers mods) {
  // Keypad keys are told apart only by the keypad modifier, so they are mapped before the plain
  // cases below. Example: keypad 5 gives VK_NUMPAD0 + 5, while the ordinary 5 key gives Qt::Key_5
  // unchanged. Keypad Enter falls through to VK_RETURN.
  if (mods & Qt::KeypadModifier) {
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint16_t(VK_NUMPAD0 + (k - Qt::Key_0));
    if (k == Qt::Key_Asterisk) return VK_MULTIPLY;
    if (k == Qt::Key_Plus) return VK_ADD;
    if (k == Qt::Key_Minus) return VK_SUBTRACT;
    if (k == Qt::Key_Slash) return VK_DIVIDE;
    if (k == Qt::Key_Period || k == Qt::Key_Comma) return VK_DECIMAL;
  }
  // Qt's codes for A to Z and 0 to 9 are their upper-case ASCII values, which are returned
  // unchanged.
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return uint16_t(k);
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return uint16_t(k);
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
    // A key with no code gives 0; keyPressEvent then skips KeyDown, and keyReleaseEvent skips
    // KeyUp.
    default: return 0;
  }
}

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
  // All controls are collected before any is asked, and the first one that returns true ends the
  // search. A null root takes nothing.
  std::vector<TCustomControl*> all;
  CollectControls(root, all);
  for (TCustomControl* c : all)
    if (offer(c)) return true;
  return false;
}
}  // namespace

bool BroadcastDialogKey(QWidget* root, uint16_t key, TShiftState shift) {
  return OfferToControls(root, [&](TCustomControl* c) { return c->DialogKey(key, shift); });
}

bool BroadcastDialogChar(QWidget* root, TKeyChar ch, TShiftState shift) {
  return OfferToControls(root, [&](TCustomControl* c) { return c->DialogChar(ch, shift); });
}

int WheelScrollLines() { return QApplication::wheelScrollLines(); }

void RegisterCursor(int id, const TBitmap& image, int hotX, int hotY) {
  // Controls read the image only in SetCursor, so a control already showing this number keeps its
  // earlier cursor until SetCursor is called again.
  OwnCursors()[id] = QCursor(QPixmap::fromImage(image.QtImage()), hotX, hotY);
}

void ActivateHint(const TPoint& screenPos, const std::string& text) {
  QToolTip::showText(ToQPoint(screenPos), QString::fromStdString(text));
}
void CancelHint() { QToolTip::hideText(); }

// ---- TCustomControl ---------------------------------------------------------

TCustomControl::TCustomControl(QWidget* parent) : QWidget(parent) {
  // Mouse tracking lets MouseMove run while no button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover, false);
  // The font's OnChange runs FontChanged, which repaints by default.
  font_.OnChange = [this] { FontChanged(); };
}

TCustomControl::~TCustomControl() {
  // OnChange is cleared first so the font, which outlives this body, cannot call back into a
  // control being destroyed. Every Qt timer still running is then killed.
  font_.OnChange = nullptr;
  for (auto& [id, qid] : timers_) killTimer(qid);
}

void TCustomControl::SetBounds(int l, int t, int w, int h) {
  setGeometry(l, t, std::max(0, w), std::max(0, h));
}

TPoint TCustomControl::ClientToScreen(const TPoint& p) const { return FromQPoint(mapToGlobal(ToQPoint(p))); }
TPoint TCustomControl::ScreenToClient(const TPoint& p) const { return FromQPoint(mapFromGlobal(ToQPoint(p))); }

void TCustomControl::SetEnabled(bool e) {
  // Enabled() reads only the control's own mark, so the comparison is with what was set, not with
  // a parent's state.
  if (e == Enabled()) return;
  setEnabled(e);  // changeEvent calls EnabledChanged
}

void TCustomControl::setVisible(bool v) {
  // VisibleChanged fires only when the control's own hidden mark actually flips. Because this is
  // an override, Qt's show() and hide() come through here too.
  bool was = !isHidden();
  QWidget::setVisible(v);
  if (was != v) VisibleChanged();
}

void TCustomControl::SetColor(TColor c) {
  // An equal value changes nothing and fires no ColorChanged; SetCaption follows the same rule for
  // TextChanged.
  if (c == color_) return;
  color_ = c;
  ColorChanged();
}

void TCustomControl::SetCaption(const std::string& s) {
  if (s == caption_) return;
  caption_ = s;
  TextChanged();
}

void TCustomControl::SetHint(const std::string& s) {
  hint_ = s;
  // The tooltip carries the hint only while ShowHint is on. SetHint and SetShowHint both reapply
  // it, so they may be called in either order.
  setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TCustomControl::SetShowHint(bool v) {
  showHint_ = v;
  setToolTip(showHint_ ? QString::fromStdString(hint_) : QString());
}

void TCustomControl::SetTabStop(bool v) {
  tabStop_ = v;
  setFocusPolicy(v ? Qt::TabFocus : Qt::NoFocus);
}

std::string TCustomControl::Name() const { return objectName().toStdString(); }
void TCustomControl::SetName(const std::string& n) { setObjectName(QString::fromStdString(n)); }

void TCustomControl::SetCursor(int c) {
  cursor_ = c;
  // 0 means no own cursor, so the control goes back to showing its parent's.
  if (c == 0)
    unsetCursor();
  else
    setCursor(ToQCursor(c));
}

void TCustomControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

bool TCustomControl::MouseCapture() const { return QWidget::mouseGrabber() == this; }

void TCustomControl::SetMouseCapture(bool on) {
  // Qt grabs the mouse only for a visible widget, so no capture is taken while hidden. Release
  // happens only when this control holds the grab, which leaves another widget's grab alone.
  if (on && QWidget::mouseGrabber() != this && isVisible())
    grabMouse();
  else if (!on && QWidget::mouseGrabber() == this)
    releaseMouse();
}

void TCustomControl::InvalidateRect(const TRect& r) { update(ToQRect(r)); }

void TCustomControl::PaintTo(TBitmap& bmp) {
  // The image is at least 1 by 1 so the painter has a valid target even for a zero-size control.
  // The white fill shows wherever Paint draws nothing.
  QImage img(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(255, 255, 255));
  {
    QPainter p(&img);
    canvas_.Bind(&p, &img, img.width(), img.height());
    Paint();
    canvas_.Unbind();
  }
  bmp.SetQtImage(img);
}

void TCustomControl::SetTimer(int id, int ms) {
  // Setting an id that is already running restarts it with the new interval instead of leaving two
  // Qt timers. Intervals below 1 ms become 1, because Qt treats 0 as a timer that fires whenever
  // the event queue is empty.
  KillTimer(id);
  timers_[id] = startTimer(std::max(1, ms));
}

void TCustomControl::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  killTimer(it->second);
  timers_.erase(it);
}

// ---- default stages -----------------------------------------------------------

void TCustomControl::Paint() {
  // The default look fills the whole client area with Color().
  canvas_.Brush.Color = color_;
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
void TCustomControl::Click() {
  if (OnClick) OnClick(this);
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
  // With no handler the wheel counts as not handled, so wheelEvent ignores the event and Qt passes
  // it on to the parent.
  return OnMouseWheel ? OnMouseWheel(this, s, delta, pos) : false;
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
void TCustomControl::Resize() {
  if (OnResize) OnResize(this);
}
void TCustomControl::EnabledChanged() { Invalidate(); }
void TCustomControl::VisibleChanged() {}
void TCustomControl::FontChanged() { Invalidate(); }
void TCustomControl::ColorChanged() { Invalidate(); }
void TCustomControl::TextChanged() { Invalidate(); }
void TCustomControl::Timer(int id) {
  if (OnTimer) OnTimer(this, id);
}

// ---- Qt events to stages ------------------------------------------------------

void TCustomControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The canvas is bound to the widget's painter with no image, and Unbind follows Paint so the
  // canvas does not keep a painter that ends with this function.
  canvas_.Bind(&p, nullptr, width(), height());
  Paint();
  canvas_.Unbind();
}

void TCustomControl::mousePressEvent(QMouseEvent* e) {
  TMouseButton b = ButtonFromQt(e->button());
  QPoint p = e->position().toPoint();
  TShiftState s = ShiftFromQt(e->modifiers(), e->buttons());
  // The second press of a double click: DblClick, then the press marked
  // ssDouble (and no click on its release). Qt's own double-click event that
  // follows the press is not needed then.
  static QElapsedTimer clock;
  // One clock serves all controls, while each control keeps the time, place and button of its own
  // last press.
  if (!clock.isValid()) clock.start();
  qint64 now = clock.elapsed();
  // A press is double when double clicks are on, the last press was not itself double, the button
  // matches, and the press falls within the system interval and drag distance of the last one.
  // Example: with a 400 ms interval, presses at 0, 300 and 500 ms give single, double, single,
  // because the third follows a double. lastPressMs_ starts far in the past, so a first press is
  // never double.
  bool isDouble = (ControlStyle & csDoubleClicks) && !lastWasDouble_ && lastPressButton_ == int(b) &&
                  now - lastPressMs_ <= QApplication::doubleClickInterval() &&
                  (p - lastPressPos_).manhattanLength() <= QApplication::startDragDistance();
  lastPressMs_ = now;
  lastPressPos_ = p;
  lastPressButton_ = int(b);
  lastWasDouble_ = isDouble;
  if (isDouble) {
    // Only a left double press runs DblClick, but a double press of any button carries ssDouble.
    if (b == mbLeft) DblClick();
    s |= ssDouble;
  } else if (b == mbLeft && (ControlStyle & csClickEvents)) {
    // Only a single left press, on a control with click events, arms the click.
    clicked_ = true;
  }
  MouseDown(b, s, p.x(), p.y());
  e->accept();
}

void TCustomControl::mouseReleaseEvent(QMouseEvent* e) {
  TMouseButton b = ButtonFromQt(e->button());
  QPoint p = e->position().toPoint();
  // Any left release clears the armed click. Click runs only when the release is inside the client
  // area, and it runs before MouseUp.
  if (b == mbLeft && clicked_) {
    clicked_ = false;
    if (PtInRect(ClientRect(), FromQPoint(p))) Click();
  }
  MouseUp(b, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
  e->accept();
}

void TCustomControl::mouseMoveEvent(QMouseEvent* e) {
  QPoint p = e->position().toPoint();
  MouseMove(ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y());
  e->accept();
}

// The event is accepted without calling the base, whose default would hand it on as another press;
// the double press was already handled in mousePressEvent.
void TCustomControl::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void TCustomControl::enterEvent(QEnterEvent*) { MouseEnter(); }
void TCustomControl::leaveEvent(QEvent*) { MouseLeave(); }

void TCustomControl::wheelEvent(QWheelEvent* e) {
  int delta = e->angleDelta().y();
  // A purely horizontal wheel falls back to its x delta, so DoMouseWheel always gets a single
  // value.
  if (delta == 0) delta = e->angleDelta().x();
  QPoint p = e->position().toPoint();
  if (DoMouseWheel(ShiftFromQt(e->modifiers(), e->buttons()), delta, FromQPoint(p)))
    e->accept();
  else
    e->ignore();
}

bool TCustomControl::event(QEvent* e) {
  // Tab reaches the key stages here instead of Qt's own focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      // Returning true marks the Tab as handled, so QWidget::event does not also move the focus.
      return true;
    }
  }
  return QWidget::event(e);
}

void TCustomControl::keyPressEvent(QKeyEvent* e) {
  uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
  TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
  // Backtab counts as Shift+Tab, which reverses the focus step below.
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
  // Only Tab, the arrows, Enter and Escape get a mask, and those that WantedKeys leaves out are
  // first offered as dialog keys. An unwanted Enter or Escape that nobody takes, and a Tab or
  // arrow held with Ctrl or Alt, go on to KeyDown like any other key.
  if (mask && !(WantedKeys() & mask)) {
    if (OfferDialogKey(key, shift, e)) {
      e->accept();
      return;
    }
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
      focusNextPrevChild(!(shift & ssShift));
      e->accept();
      return;
    }
    if (mask == dlgcWantArrows && !(shift & (ssCtrl | ssAlt))) {
      // Right and Down move the focus forward, Left and Up move it back.
      focusNextPrevChild(key == VK_RIGHT || key == VK_DOWN);
      e->accept();
      return;
    }
  }
  // KeyDown or an offered character may delete this control. self then turns null, and the handler
  // returns before touching any member.
  QPointer<TCustomControl> self(this);
  if (key != 0) {
    // KeyDown may change key, but nothing below reads it again, so the change does not affect the
    // character stage.
    KeyDown(key, shift);
    if (!self) return;
  }
  TKeyChar ch = CharFromEvent(e);
  if (ch != 0) {
    bool alt = shift & ssAlt;
    // Only characters from 32 up are offered. With Alt held any control offers the character;
    // without Alt, only a control that does not want characters offers it.
    if ((alt || !(WantedKeys() & dlgcWantChars)) && ch >= 32 &&
        BroadcastDialogChar(window(), ch, shift)) {
      e->accept();
      return;
    }
    if (!self) return;
    // With Alt held, a character that nobody takes is dropped instead of reaching KeyPress.
    if (!alt) KeyPress(ch);
  }
  e->accept();
}

bool TCustomControl::OfferDialogKey(uint16_t key, TShiftState shift, QKeyEvent* e) {
  // This control's own DialogKey is asked too, since the control lies under its own window.
  if (BroadcastDialogKey(window(), key, shift)) return true;
  // The windows above may have their own takers (buttons of the window layer):
  // they see the key as one that came up to them unhandled.
  if (!parentWidget() || isWindow() || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  // A copy is sent and marked ignored, so the parent's answer can be read from it while the
  // original event stays unchanged.
  QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
  copy.ignore();
  QApplication::sendEvent(parentWidget(), &copy);
  return copy.isAccepted();
}

void TCustomControl::keyReleaseEvent(QKeyEvent* e) {
  // Auto-repeat releases are skipped, so KeyUp runs once per physical release even while KeyDown
  // repeats.
  if (e->isAutoRepeat()) return;
  uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
  if (key != 0) KeyUp(key, ShiftFromQt(e->modifiers(), Qt::NoButton));
  e->accept();
}

void TCustomControl::focusInEvent(QFocusEvent*) { DoEnter(); }
void TCustomControl::focusOutEvent(QFocusEvent*) { DoExit(); }
void TCustomControl::resizeEvent(QResizeEvent*) { Resize(); }

void TCustomControl::changeEvent(QEvent* e) {
  // EnabledChanged runs for every enabled change Qt reports, including those that come from a
  // parent.
  if (e->type() == QEvent::EnabledChange) EnabledChanged();
  QWidget::changeEvent(e);
}

void TCustomControl::timerEvent(QTimerEvent* e) {
  // Qt's timer id is looked up among this control's timers, and an id not started through SetTimer
  // goes to the base.
  for (auto& [id, qid] : timers_) {
    if (qid == e->timerId()) {
      Timer(id);
      return;
    }
  }
  QWidget::timerEvent(e);
}
