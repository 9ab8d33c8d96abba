/*
 * Shows pop-up menus and forwards help requests, each with a scoped hook that lets a test answer
 * instead of the real UI. Each hook kind keeps a stack through a file-level pointer: constructing
 * a hook pushes it, and destroying it restores the one before. Hooks must therefore end in reverse
 * order of creation. The TrackPopupMenu overloads all lead to the three-list one, which asks the
 * innermost hook or else runs a modal QMenu. TPopupMenu::Popup builds those lists from its visible
 * items and runs the chosen item's OnClick.
 */
#include "platform/ui/menus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "platform/gfx/qt_bridge.h"

namespace plat {

namespace {
// Points to the innermost live hook; null when none is in force.
PopupMenuHook* hook = nullptr;
}

PopupMenuHook::PopupMenuHook(PopupMenuHandler handler) : handler_(std::move(handler)), outer_(hook) {
  hook = this;
}
PopupMenuHook::~PopupMenuHook() { hook = outer_; }

int TrackPopupMenu(const std::vector<std::string>& items, const TPoint& screenPos, TControl* owner) {
  return TrackPopupMenu(items, {}, screenPos, owner);
}

int TrackPopupMenu(const std::vector<std::string>& items, const std::vector<bool>& enabled,
                   const TPoint& screenPos, TControl* owner) {
  return TrackPopupMenu(items, enabled, {}, screenPos, owner);
}

int TrackPopupMenu(const std::vector<std::string>& items, const std::vector<bool>& enabled,
                   const std::vector<bool>& checked, const TPoint& screenPos, TControl* owner) {
  // An entry number counts from 1 and must name an entry that is neither a separator nor disabled.
  // An enabled list shorter than items disables the entries past its end. For example, with 3
  // items and enabled {true, false}, only 1 is usable.
  auto usable = [&](int n) {
    return n >= 1 && size_t(n) <= items.size() && items[size_t(n - 1)] != "-" &&
           (enabled.empty() || (size_t(n - 1) < enabled.size() && enabled[size_t(n - 1)]));
  };
  if (hook) {
    const int n = hook->handler_(PopupMenuCall{items, screenPos, enabled, checked});
    // A hook's answer is checked the same way, so an out-of-range or disabled choice becomes 0.
    return usable(n) ? n : 0;
  }
  QMenu menu(owner ? owner->Handle() : nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == "-") {
      menu.addSeparator();
      continue;
    }
    QAction* a = menu.addAction(QString::fromStdString(items[i]));
    // Each action keeps its 1-based position in items, so separators do not shift the number that
    // exec answers with.
    a->setData(int(i + 1));
    a->setEnabled(usable(int(i + 1)));
    // A checked list shorter than items leaves the remaining entries without a check mark.
    if (i < checked.size() && checked[i]) {
      a->setCheckable(true);
      a->setChecked(true);
    }
  }
  QAction* chosen = menu.exec(ToQPoint(screenPos));
  return chosen ? chosen->data().toInt() : 0;
}

namespace {
HelpHook* helpHook = nullptr;
}

HelpHook::HelpHook(std::function<void(int)> handler) : handler_(std::move(handler)), outer_(helpHook) {
  helpHook = this;
}
HelpHook::~HelpHook() { helpHook = outer_; }

void ShowHelpContext(int Context) {
  if (helpHook) helpHook->handler_(Context);
}

}  // namespace plat

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick) {
  TMenuItem* item = new TMenuItem(this);
  item->Caption = caption;
  item->OnClick = std::move(onClick);
  items_.push_back(item);
  return item;
}

void TPopupMenu::Clear() {
  std::vector<TMenuItem*> items;
  // Swapping first leaves items_ empty while the old items are deleted.
  items.swap(items_);
  for (TMenuItem* item : items) delete item;
}

void TPopupMenu::Popup(int X, int Y) {
  if (OnPopup) OnPopup(this);
  std::vector<std::string> captions;
  std::vector<bool> enabled, checked;
  std::vector<TMenuItem*> shown;
  for (TMenuItem* item : items_) {
    if (!item->Visible) continue;
    captions.push_back(item->Caption);
    enabled.push_back(item->Enabled);
    checked.push_back(item->Checked);
    shown.push_back(item);
  }
  const int n = plat::TrackPopupMenu(captions, enabled, checked, TPoint{X, Y}, PopupComponent);
  // n indexes the visible items only. For example, if item 2 of 3 is hidden, choice 2 runs item
  // 3's OnClick.
  if (n >= 1 && shown[size_t(n - 1)]->OnClick) shown[size_t(n - 1)]->OnClick(shown[size_t(n - 1)]);
}
