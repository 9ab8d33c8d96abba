#include "platform/ui/free_notification.h"

#include <QObject>
#include <QWidget>

void FreeNotification(TControl* Target, TControl* Receiver, std::function<void()> Notify) {
  if (!Target || !Receiver || !Target->Handle() || !Receiver->Handle()) return;
  // The receiver's window as context: the link goes with the receiver.
  QObject::connect(Target->Handle(), &QObject::destroyed, Receiver->Handle(),
                   [Notify = std::move(Notify)] { Notify(); });
}
