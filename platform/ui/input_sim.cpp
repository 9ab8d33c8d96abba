/*
 * Builds synthetic mouse, key, wheel, drag-and-drop and desktop-change events for tests and
 * delivers them at once with QApplication::sendEvent. The one exception is the queued click, which
 * is posted instead. Mouse events pass through SendMouse, which sends through the top-level
 * QWindow while it is shown so that Qt's window-level dispatch applies; otherwise they go straight
 * to the widget. Key events go to the window's focus widget through KeyTarget. TShiftState bits
 * become Qt buttons and modifiers through QtButtons and QtMods. WaitUntil runs the event loop
 * until a condition holds or a time limit passes, and WaitActive and WaitExposed are built on it.
 */
#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/ui/qt_glue.h"

namespace {
// Any button other than mbRight or mbMiddle maps to the left button.
Qt::MouseButton QtButton(TMouseButton b) {
  return b == mbRight ? Qt::RightButton : b == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
}
// Only the three button bits count here; ssDouble and the modifier bits are ignored.
Qt::MouseButtons QtButtons(TShiftState s) {
  Qt::MouseButtons b;
  if (s & ssLeft) b |= Qt::LeftButton;
  if (s & ssRight) b |= Qt::RightButton;
  if (s & ssMiddle) b |= Qt::MiddleButton;
  return b;
}
// Only Shift, Ctrl and Alt are mapped, so the result never carries a keypad or meta modifier.
Qt::KeyboardModifiers QtMods(TShiftState s) {
  Qt::KeyboardModifiers m;
  if (s & ssShift) m |= Qt::ShiftModifier;
  if (s & ssCtrl) m |= Qt::ControlModifier;
  if (s & ssAlt) m |= Qt::AltModifier;
  return m;
}

// Sends through the window when it is shown, so that Qt routes the event
// (mouse capture, enter and leave) as it does for real input.
void SendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y,
               TShiftState shift) {
  // The window path needs the point relative to the top-level widget. For example, a widget placed
  // at (10, 20) in its window with x, y = (5, 5) gives local (15, 25), and the global point is the
  // same screen point either way.
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  QPointF global = QPointF(w->mapToGlobal(QPoint(x, y)));
  if (handle && top->isVisible()) {
    QPointF local = QPointF(w->mapTo(top, QPoint(x, y)));
    QMouseEvent e(type, local, local, global, button, buttons, QtMods(shift));
    QApplication::sendEvent(handle, &e);
  } else {
    // Without a shown window the event goes to w itself, so the point stays in w's own
    // coordinates.
    QMouseEvent e(type, QPointF(x, y), QPointF(x, y), global, button, buttons, QtMods(shift));
    QApplication::sendEvent(w, &e);
  }
}

// A press that Qt's window-system layer marked as a double click's second.
class SecondPress : public QMouseEvent {
 public:
  using QMouseEvent::QMouseEvent;
  // The double-click flag belongs to the QMouseEvent base, and this derived class is how it gets
  // set.
  void MarkDouble() { m_doubleClick = true; }
};

// The focus widget may be another widget in w's window than w; w is used only when the window has
// no focus widget.
QWidget* KeyTarget(QWidget* w) {
  QWidget* f = w->window()->focusWidget();
  return f ? f : w;
}

// A zero character gives empty text, so the key event types nothing; any other code point becomes
// one character.
QString Text(char32_t ch) { return ch ? QString::fromUcs4(&ch, 1) : QString(); }
}  // namespace

// The pressed button is added to the held buttons, as Qt reports during a press. For example, a
// right press with ssLeft held reports Left|Right.
void SimMouseDown(TSimTarget target, TMouseButton b, int x, int y, TShiftState shift) {
  QWidget* w = target.w;
  // Without ssDouble this is an ordinary press.
  if (!(shift & ssDouble)) {
    SendMouse(w, QEvent::MouseButtonPress, QtButton(b), QtButtons(shift) | QtButton(b), x, y, shift);
    return;
  }
  // The second press of a double click: as Qt's window-system layer makes
  // it, the press marked as such (the window notes the widget the button
  // went down on, so that the release goes there, and hands it to no
  // widget), then the double-click event in its place.
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  // When the window is not shown, the marked press is skipped and only the double-click event
  // below is sent, straight to w.
  if (handle && top->isVisible()) {
    const QPointF local = QPointF(w->mapTo(top, QPoint(x, y)));
    const QPointF global = QPointF(w->mapToGlobal(QPoint(x, y)));
    SecondPress press(QEvent::MouseButtonPress, local, local, global, QtButton(b), QtButtons(shift) | QtButton(b),
                      QtMods(shift));
    press.MarkDouble();
    QApplication::sendEvent(handle, &press);
  }
  // Sent after the marked press, so the window's record of the pressed widget is in place when the
  // double-click arrives.
  SendMouse(w, QEvent::MouseButtonDblClick, QtButton(b), QtButtons(shift) | QtButton(b), x, y, shift);
}
// The released button is removed from the held buttons. For example, releasing left with
// ssLeft|ssRight held reports Right only.
void SimMouseUp(TSimTarget target, TMouseButton b, int x, int y, TShiftState shift) {
  QWidget* w = target.w;
  SendMouse(w, QEvent::MouseButtonRelease, QtButton(b), QtButtons(shift) & ~QtButton(b), x, y, shift);
}
// A move has no changing button, so button is NoButton and only the held buttons come from shift.
void SimMouseMove(TSimTarget target, int x, int y, TShiftState shift) {
  QWidget* w = target.w;
  SendMouse(w, QEvent::MouseMove, Qt::NoButton, QtButtons(shift), x, y, shift);
}
// With the default shift of 0, the press reports Left held and the release reports nothing held,
// with no modifiers.
void SimClick(TSimTarget target, int x, int y) {
  QWidget* w = target.w;
  SimMouseDown(w, mbLeft, x, y);
  SimMouseUp(w, mbLeft, x, y);
}
// The receiver and coordinates follow the same rule as SendMouse, but they are computed now, so a
// widget moved before delivery still gets the old points. postEvent hands the events to Qt, which
// delivers them when events are next processed.
void SimQueuedClick(TSimTarget target, int x, int y) {
  QWidget* w = target.w;
  QWidget* top = w->window();
  QWindow* handle = top->windowHandle();
  const QPointF local = handle && top->isVisible() ? QPointF(w->mapTo(top, QPoint(x, y))) : QPointF(x, y);
  const QPointF global = QPointF(w->mapToGlobal(QPoint(x, y)));
  QObject* receiver = handle && top->isVisible() ? static_cast<QObject*>(handle) : w;
  QCoreApplication::postEvent(receiver, new QMouseEvent(QEvent::MouseButtonPress, local, local, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(receiver, new QMouseEvent(QEvent::MouseButtonRelease, local, local, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}
// The resulting order is press, release, marked press with double-click, then release.
void SimDblClick(TSimTarget target, int x, int y) {
  QWidget* w = target.w;
  SimClick(w, x, y);
  SimMouseDown(w, mbLeft, x, y, ssDouble);
  SimMouseUp(w, mbLeft, x, y);
}
// Goes only to the target widget, not to the application.
void SimThemeChange(TSimTarget target) {
  QEvent e(QEvent::ThemeChange);
  QApplication::sendEvent(target.w, &e);
}
// Each set bit sends one event to the application, in table order: 1 theme, 2 font, 4 palette, 8
// style. For example, kinds = 5 sends ThemeChange and then ApplicationPaletteChange. Other bits
// are ignored.
void SimDesktopChange(unsigned kinds) {
  const std::pair<unsigned, QEvent::Type> told[] = {{1, QEvent::ThemeChange},
                                                    {2, QEvent::ApplicationFontChange},
                                                    {4, QEvent::ApplicationPaletteChange},
                                                    {8, QEvent::StyleChange}};
  for (const auto& [kind, type] : told)
    if (kinds & kind) {
      QEvent e(type);
      QApplication::sendEvent(qApp, &e);
    }
}
void SimMouseEnter(TSimTarget target) {
  QWidget* w = target.w;
  // The enter point is the widget's centre; a 100×50 widget is entered at (50, 25).
  QPointF c(w->width() / 2.0, w->height() / 2.0);
  QEnterEvent e(c, c, QPointF(w->mapToGlobal(c.toPoint())));
  QApplication::sendEvent(w, &e);
}
void SimMouseLeave(TSimTarget target) {
  QWidget* w = target.w;
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}
// Sent straight to w, not through the window. The delta is a vertical angle delta with no pixel
// delta, so a positive delta is the wheel turned away from the user.
void SimWheel(TSimTarget target, int delta, int x, int y, TShiftState shift) {
  QWidget* w = target.w;
  QPointF p(x, y);
  QWheelEvent e(p, QPointF(w->mapToGlobal(QPoint(x, y))), QPoint(), QPoint(0, delta), QtButtons(shift),
                QtMods(shift), Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}
// The pointer moves first so the widget's hover state matches, then the tool-tip request comes at
// the same point without any delay.
void SimHintPause(TSimTarget target, int x, int y) {
  QWidget* w = target.w;
  SimMouseMove(w, x, y);
  QHelpEvent e(QEvent::ToolTip, QPoint(x, y), w->mapToGlobal(QPoint(x, y)));
  QApplication::sendEvent(w, &e);
}
// QtKeyFromCode gives the Qt key for the key code; the adjustments below follow how Qt itself
// reports these keys.
void SimKeyDown(TSimTarget target, uint16_t key, TShiftState shift, char32_t ch) {
  QWidget* w = target.w;
  int k = QtKeyFromCode(key);
  // Qt reports Shift+Tab as Key_Backtab, still with the Shift modifier set.
  if (k == Qt::Key_Tab && (shift & ssShift)) k = Qt::Key_Backtab;
  Qt::KeyboardModifiers mods = QtMods(shift);
  // The keypad decimal key is reported as a period carrying the keypad modifier.
  if (key == VK_DECIMAL) {
    k = Qt::Key_Period;
    mods |= Qt::KeypadModifier;
  }
  // The keypad operators keep their mapped key and only gain the keypad modifier.
  if (key == VK_MULTIPLY || key == VK_ADD || key == VK_SUBTRACT || key == VK_DIVIDE) mods |= Qt::KeypadModifier;
  QKeyEvent e(QEvent::KeyPress, k, mods, Text(ch));
  QApplication::sendEvent(KeyTarget(w), &e);
}
void SimKeyUp(TSimTarget target, uint16_t key, TShiftState shift) {
  QWidget* w = target.w;
  Qt::KeyboardModifiers mods = QtMods(shift);
  if (key == VK_MULTIPLY || key == VK_ADD || key == VK_SUBTRACT || key == VK_DIVIDE) mods |= Qt::KeypadModifier;
  // Shift+Tab is released as it was pressed: as the back-tab key.
  int k = QtKeyFromCode(key);
  if (k == Qt::Key_Tab && (shift & ssShift)) k = Qt::Key_Backtab;
  // A release carries no text.
  QKeyEvent e(QEvent::KeyRelease, k, mods);
  QApplication::sendEvent(KeyTarget(w), &e);
}
void SimKeyRepeat(TSimTarget target, uint16_t key, char32_t ch) {
  // The autorepeat flag is set, and no modifiers or shift state are passed.
  QKeyEvent e(QEvent::KeyPress, QtKeyFromCode(key), Qt::NoModifier, Text(ch), true);
  QApplication::sendEvent(KeyTarget(target.w), &e);
}
void SimKey(TSimTarget target, uint16_t key, TShiftState shift, char32_t ch) {
  QWidget* w = target.w;
  SimKeyDown(w, key, shift, ch);
  SimKeyUp(w, key, shift);
}
// The text is decoded from UTF-8 into code points, and each code point becomes one key press and
// release carrying that character.
void SimType(TSimTarget target, const std::string& text) {
  QWidget* w = target.w;
  for (char32_t ch : QString::fromStdString(text).toUcs4()) {
    uint16_t key = 0;
    // Lower-case letters use the upper-case key code, as in 'a' (97) giving key 65. Any character
    // not matched below keeps key 0 but still carries its text.
    if (ch >= 'a' && ch <= 'z') key = uint16_t(ch - 32);
    else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) key = uint16_t(ch);
    else if (ch == ' ') key = VK_SPACE;
    else if (ch == '\r' || ch == '\n') { key = VK_RETURN; ch = '\r'; }
    // Only upper-case ASCII letters are typed with Shift; 'a' and 'A' share key 65 and differ in
    // shift and text.
    TShiftState s = (ch >= 'A' && ch <= 'Z') ? ssShift : 0;
    SimKey(w, key, s, ch);
  }
}
void SimActivate(TSimTarget target) {
  QWidget* w = target.w;
  QApplication::setActiveWindow(w->window());
}
void ProcessEvents() { QApplication::processEvents(); }
// Both checks must hold: Qt's focus window must be this window's QWindow, and the active widget
// window must be this top-level.
bool WaitActive(TSimTarget target, int limitMs) {
  QWidget* top = target.w->window();
  top->activateWindow();
  return WaitUntil(
      [&] { return QGuiApplication::focusWindow() == top->windowHandle() && QApplication::activeWindow() == top; },
      limitMs);
}
// Pending events run once first. The loop then re-checks ready after every wake, and ready is
// tested again on return, so the result reflects the state at the end even when time ran out. With
// limitMs of 0 only the first round of events runs.
bool WaitUntil(const std::function<bool()>& ready, int limitMs) {
  QElapsedTimer waited;
  waited.start();
  ProcessEvents();
  // Sleeps until an event comes, or the tick for a condition no event marks
  // (another thread's work): a busy loop would take the time the X server
  // needs on a loaded machine.
  QTimer tick;
  // The timer has no slot; its repeated timeouts only wake WaitForMoreEvents at least every 5 ms.
  // The limit can therefore be overrun by about one tick or one event's handling.
  tick.start(5);
  while (!ready() && waited.elapsed() < limitMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return ready();
}
bool IsExposed(TSimTarget target) {
  const QWidget* top = target.w->window();
  // This is false while the window has no native QWindow yet.
  return top->windowHandle() && top->windowHandle()->isExposed();
}
bool WaitExposed(TSimTarget target, int limitMs) {
  const bool exposed = WaitUntil([&] { return IsExposed(target); }, limitMs);
  // One more round of events runs after the wait, whether or not the window was exposed.
  ProcessEvents();
  return exposed;
}

void SimCursorPos(int x, int y) { QCursor::setPos(x, y); }

// Returns deNone when there is no widget or no point. The QMimeData lives on this stack frame and
// outlives every event that refers to it.
int SimDragDrop(TSimTarget target, const plat::TDragData& Data, const std::vector<TPoint>& Points, TShiftState Shift,
                int OkEffects, bool Drop) {
  QWidget* w = target.w;
  if (!w || Points.empty()) return plat::deNone;
  QMimeData mime;
  for (const plat::TClipFormat& f : Data.Formats) {
    // The text format goes in as UTF-8 text; every other format is stored as raw bytes under its
    // MIME name.
    if (f.Mime == plat::kMimeText) mime.setText(QString::fromUtf8(f.Data.data(), qsizetype(f.Data.size())));
    else mime.setData(QString::fromStdString(f.Mime), QByteArray(f.Data.data(), qsizetype(f.Data.size())));
  }
  Qt::DropActions actions;
  if (OkEffects & plat::deCopy) actions |= Qt::CopyAction;
  if (OkEffects & plat::deMove) actions |= Qt::MoveAction;
  if (OkEffects & plat::deLink) actions |= Qt::LinkAction;
  Qt::MouseButtons buttons;
  // Only left and right are passed as held buttons; ssMiddle is ignored here.
  if (Shift & ssLeft) buttons |= Qt::LeftButton;
  if (Shift & ssRight) buttons |= Qt::RightButton;
  const Qt::KeyboardModifiers mods = QtMods(Shift);
  // A rejected event or an action outside copy, move and link counts as deNone.
  auto effectOf = [](const QDropEvent& e) {
    if (!e.isAccepted()) return plat::deNone;
    switch (e.dropAction()) {
      case Qt::CopyAction: return plat::deCopy;
      case Qt::MoveAction: return plat::deMove;
      case Qt::LinkAction: return plat::deLink;
      default: return plat::deNone;
    }
  };
  int effect = plat::deNone;
  QDragEnterEvent enter(QPoint(Points[0].X, Points[0].Y), actions, &mime, buttons, mods);
  QApplication::sendEvent(w, &enter);
  // Moves are sent for the points after the first, and effect keeps only the last move's answer.
  for (size_t i = 1; i < Points.size(); ++i) {
    QDragMoveEvent move(QPoint(Points[i].X, Points[i].Y), actions, &mime, buttons, mods);
    QApplication::sendEvent(w, &move);
    effect = effectOf(move);
  }
  // With a single point no move is sent, so the enter event's answer is used.
  if (Points.size() == 1) effect = effectOf(enter);
  if (!Drop) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(w, &leave);
    return effect;
  }
  const TPoint& p = Points.back();
  // The drop reports the left button as no longer held, because a drop happens on release. It
  // returns the drop's own answer, not the last move's.
  QDropEvent drop(QPointF(p.X, p.Y), actions, &mime, buttons & ~Qt::LeftButton, mods);
  QApplication::sendEvent(w, &drop);
  return effectOf(drop);
}

void SimGrab(TSimTarget w, TBitmap& bmp) {
  // A null widget leaves bmp unchanged.
  if (w.w) bmp.SetQtImage(w.w->grab().toImage().convertToFormat(QImage::Format_ARGB32));
}
