#pragma once
// A pop-up menu of plain entries, shown at a screen point until the user
// chooses an entry or closes it. Tests answer it through a hook.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace plat {

struct PopupMenuCall {
  std::vector<std::string> Items;
  TPoint Pos;
};
// Answers a pop-up menu: the chosen entry's number from 1, or 0 for none.
using PopupMenuHandler = std::function<int(const PopupMenuCall&)>;

// Shows the entries at the screen point and answers the chosen entry's
// number from 1, or 0 when the menu closed without a choice.
int TrackPopupMenu(const std::vector<std::string>& items, const TPoint& screenPos, TControl* owner);

// Makes `handler` the one in force for its scope (hooks nest).
class PopupMenuHook {
 public:
  explicit PopupMenuHook(PopupMenuHandler handler);
  ~PopupMenuHook();
  PopupMenuHook(const PopupMenuHook&) = delete;
  PopupMenuHook& operator=(const PopupMenuHook&) = delete;

 private:
  PopupMenuHandler handler_;
  PopupMenuHook* outer_;
  friend int TrackPopupMenu(const std::vector<std::string>&, const TPoint&, TControl*);
};

}  // namespace plat
