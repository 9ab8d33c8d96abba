#include "platform/ui/qt_application.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include "platform/core/http.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_glue.h"

namespace plat {

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) { StartQueuedCalls(this); }

// Threads that deliver events through this object end before it goes.
QtApplication::~QtApplication() {
  EndQueuedCalls();
  EndBackgroundHttp();
}

// A dialog closed by a key's press must not pass the rest of that key (its
// auto-repeat, its release) to the window below, where it would act again.
bool QtApplication::KeyBelongsHere(QObject* receiver, QEvent* event) {
  if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !receiver->isWidgetType())
    return true;
  auto* k = static_cast<QKeyEvent*>(event);
  QWidget* window = static_cast<QWidget*>(receiver)->window();
  if (event->type() == QEvent::KeyPress && !k->isAutoRepeat()) {
    keyWindows_[k->key()] = window;
    return true;
  }
  auto it = keyWindows_.find(k->key());
  const bool here = it != keyWindows_.end() && it->second == window;
  if (event->type() == QEvent::KeyRelease && !k->isAutoRepeat() && it != keyWindows_.end())
    keyWindows_.erase(it);
  return here;
}

// A control hidden while it holds the focus of a window that is not the active
// one (an in-cell editor that ended as another program or a message box took
// the keyboard) hands that focus to the nearest control around it that takes
// the focus, the one it belongs to: Qt would keep the hidden control as the
// window's focus and give the keyboard to the next control in its chain when
// the window is active again. In the active window Qt moves the focus itself.
void QtApplication::HandOnFocusOfHidden(QWidget* hidden) {
  if (hidden->isWindow() || !hidden->isHidden()) return;
  QWidget* window = hidden->window();
  if (window == QApplication::activeWindow()) return;
  QWidget* focus = window->focusWidget();
  if (!focus || (focus != hidden && !hidden->isAncestorOf(focus))) return;
  for (QWidget* p = hidden->parentWidget(); p && p != window; p = p->parentWidget())
    if (p->isVisible() && p->isEnabled() && p->focusPolicy() != Qt::NoFocus) {
      p->setFocus(Qt::OtherFocusReason);
      return;
    }
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (!KeyBelongsHere(receiver, event)) return true;
    if (event->type() == QEvent::Hide && receiver->isWidgetType()) {
      const bool handled = QApplication::notify(receiver, event);
      HandOnFocusOfHidden(static_cast<QWidget*>(receiver));
      return handled;
    }
    // A form's wheel hook sees the wheel before the control under the mouse.
    if (event->type() == QEvent::Wheel && receiver->isWidgetType()) {
      auto* w = static_cast<QWidget*>(receiver);
      if (auto* form = dynamic_cast<TForm*>(TControl::FromHandle(w->window()))) {
        auto* we = static_cast<QWheelEvent*>(event);
        if (form->OnMouseWheel) {
          TShiftState shift = ShiftFromQt(we->modifiers(), we->buttons());
          QPoint g = we->globalPosition().toPoint();
          if (form->HandleWheel(shift, we->angleDelta().y(), TPoint{g.x(), g.y()})) return true;
        }
      }
    }
    // A form that previews keys hears them before the focused control.
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
      auto* w = static_cast<QWidget*>(receiver);
      auto* form = dynamic_cast<TForm*>(TControl::FromHandle(w->window()));
      if (form && form->KeyPreview && w != w->window()) {
        auto* ke = static_cast<QKeyEvent*>(event);
        uint16_t k = KeyCodeFromQt(ke->key(), ke->modifiers());
        if (form->PreviewKey(k, ShiftFromQt(ke->modifiers(), Qt::NoButton))) return true;
        form->previewing_ = true;
        // The key may close and free the form.
        plat::TScopeGuard reset([window = QPointer<QWidget>(w->window())] {
          if (auto* f = window ? dynamic_cast<TForm*>(TControl::FromHandle(window)) : nullptr)
            f->previewing_ = false;
        });
        return QApplication::notify(receiver, event);
      }
    }
    return QApplication::notify(receiver, event);
  } catch (...) {
    Application->HandleException();
    return true;
  }
}

}  // namespace plat
