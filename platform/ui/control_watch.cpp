/*
 * WatchControl hangs an event filter on Target's widget that turns Qt's title-change events into
 * cnCaption and its show and hide-to-parent events into cnVisible for Notify. The filter is a
 * child of Receiver's signal context, so Qt deletes it, and so ends the watch, when that context
 * goes.
 */
#include "platform/ui/control_watch.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/qt_glue.h"

namespace {
// A child of the receiver's signal context: the watch goes first as the receiver goes.
class ControlWatch : public QObject {
 public:
  ControlWatch(QObject* parent, std::function<void(TControlNotice)> notify)
      : QObject(parent), notify_(std::move(notify)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowTitleChange) notify_(cnCaption);
    else if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) notify_(cnVisible);
    // Returning false lets every event go on to Target's widget unchanged.
    return false;
  }

 private:
  std::function<void(TControlNotice)> notify_;
};
}  // namespace

void WatchControl(TControl* Target, TControl* Receiver, std::function<void(TControlNotice)> Notify) {
  if (!Target || !Receiver || !Target->Handle() || !Receiver->Handle()) return;
  Target->Handle()->installEventFilter(new ControlWatch(SignalContext(Receiver), std::move(Notify)));
}
