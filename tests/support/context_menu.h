#pragma once
// Opens a widget's context menu as a right click does and chooses the entry
// whose text starts so; false when no menu opened.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

inline bool ChooseFromContextMenu(QWidget* Widget, const char* Entry) {
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), Widget->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Widget, &menuEvent);
  QMenu* menu = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  if (!menu) return false;
  for (QAction* a : menu->actions())
    if (a->text().startsWith(Entry)) a->trigger();
  menu->close();
  return true;
}
