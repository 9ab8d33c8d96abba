/*
 * Maps mouse pass-through onto the widget's WA_TransparentForMouseEvents attribute; a control
 * without a widget reads false and ignores setting.
 */
#include "platform/ui/mouse_transparency.h"

#include <QWidget>

void SetMouseTransparent(TControl& Control, bool On) {
  if (QWidget* w = Control.Handle()) w->setAttribute(Qt::WA_TransparentForMouseEvents, On);
}

bool MouseTransparent(const TControl& Control) {
  const QWidget* w = Control.Handle();
  return w && w->testAttribute(Qt::WA_TransparentForMouseEvents);
}
