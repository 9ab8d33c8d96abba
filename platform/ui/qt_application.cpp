#include "platform/ui/qt_application.h"

#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/qt_glue.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace plat {

QtApplication::QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
  try {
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
    return QApplication::notify(receiver, event);
  } catch (...) {
    Application->HandleException();
    return true;
  }
}

}  // namespace plat
