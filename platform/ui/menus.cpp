#include "platform/ui/menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/gfx/qt_bridge.h"

namespace plat {

namespace {
PopupMenuHook* hook = nullptr;
}

PopupMenuHook::PopupMenuHook(PopupMenuHandler handler) : handler_(std::move(handler)), outer_(hook) {
  hook = this;
}
PopupMenuHook::~PopupMenuHook() { hook = outer_; }

int TrackPopupMenu(const std::vector<std::string>& items, const TPoint& screenPos, TControl* owner) {
  if (hook) return hook->handler_(PopupMenuCall{items, screenPos});
  QMenu menu(owner ? owner->Handle() : nullptr);
  for (size_t i = 0; i < items.size(); ++i)
    menu.addAction(QString::fromStdString(items[i]))->setData(int(i + 1));
  QAction* chosen = menu.exec(ToQPoint(screenPos));
  return chosen ? chosen->data().toInt() : 0;
}

}  // namespace plat
