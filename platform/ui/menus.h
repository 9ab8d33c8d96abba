#pragma once
// A pop-up menu of plain entries, shown at a screen point until the user
// chooses an entry or closes it. Tests answer it through a hook.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"

namespace plat {

struct PopupMenuCall {
  std::vector<std::string> Items;  // "-" is a separator line
  TPoint Pos;
  std::vector<bool> Enabled;  // per entry; empty when all are enabled
  std::vector<bool> Checked;  // per entry; empty when none shows a check mark
};
// Answers a pop-up menu: the chosen entry's number from 1, or 0 for none.
using PopupMenuHandler = std::function<int(const PopupMenuCall&)>;

// Shows the entries at the screen point and answers the chosen entry's
// number from 1, or 0 when the menu closed without a choice.
int TrackPopupMenu(const std::vector<std::string>& items, const TPoint& screenPos, TControl* owner);
// The same with entries that can be disabled ("-" entries are separators); a
// disabled entry or a separator is never answered.
int TrackPopupMenu(const std::vector<std::string>& items, const std::vector<bool>& enabled,
                   const TPoint& screenPos, TControl* owner);
// The same with a check mark on the entries whose `checked` is true.
int TrackPopupMenu(const std::vector<std::string>& items, const std::vector<bool>& enabled,
                   const std::vector<bool>& checked, const TPoint& screenPos, TControl* owner);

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
  friend int TrackPopupMenu(const std::vector<std::string>&, const std::vector<bool>&,
                            const std::vector<bool>&, const TPoint&, TControl*);
};

// Shows the help topic of a help context; a test sees the contexts through
// the hook instead (hooks nest). Without a hook the request is dropped: the
// program has no help file.
void ShowHelpContext(int Context);
class HelpHook {
 public:
  explicit HelpHook(std::function<void(int)> handler);
  ~HelpHook();
  HelpHook(const HelpHook&) = delete;
  HelpHook& operator=(const HelpHook&) = delete;

 private:
  std::function<void(int)> handler_;
  HelpHook* outer_;
  friend void ShowHelpContext(int);
};

}  // namespace plat

// A context menu of items, shown by the control it is attached to.
class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}
  std::string Caption;  // "-" for a separator line
  bool Enabled = true;
  bool Visible = true;
  bool Checked = false;
  std::string Hint;
  int ImageIndex = -1;
  TNotifyEvent OnClick;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}
  // A new item at the end (owned by the menu).
  TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = nullptr);
  int Count() const { return int(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(size_t(i)); }
  // Frees every item.
  void Clear();
  // Shows the visible items at the screen point and runs the chosen one's click.
  void Popup(int X, int Y);
  TControl* PopupComponent = nullptr;  // the control it was shown for
  TNotifyEvent OnPopup;                // before it is shown

 private:
  std::vector<TMenuItem*> items_;
};
