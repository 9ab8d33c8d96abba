#pragma once
// A pop-up menu listing a tree's columns with a check mark on each visible
// one; choosing an entry shows or hides that column.
#include <cstdint>
#include <functional>

#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"
#include "platform/ui/menus.h"

class TBaseLazyTree;

enum TLTHeaderPopupOption : uint8_t { poOriginalOrder, poAllowHideAll, poResizeToFitItem };
using TLTHeaderPopupOptions = TEnumSet<TLTHeaderPopupOption, uint8_t>;
enum TAddPopupItemType : uint8_t { apNormal, apDisabled, apHidden };

using TAddHeaderPopupItemEvent =
    std::function<void(TBaseLazyTree* Sender, TColumnIndex Column, TAddPopupItemType& Cmd)>;
using TColumnChangeEvent = std::function<void(TBaseLazyTree* Sender, TColumnIndex Column, bool Visible)>;

class TLTHeaderPopupMenu : public TPopupMenu {
 public:
  explicit TLTHeaderPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}
  // Rebuilds the entries for the tree it pops up for, then shows them.
  void Popup(int X, int Y);
  // The entries as they are built for the tree (also without showing them).
  void RebuildItems();
  TLTHeaderPopupOptions Options;
  TAddHeaderPopupItemEvent OnAddHeaderPopupItem;
  TColumnChangeEvent OnColumnChange;
  static constexpr const char* kResizeToFitName = "LT_ResizeToFitMenuItem";

 protected:
  virtual TAddPopupItemType DoAddHeaderPopupItem(TColumnIndex Column);
  virtual void DoColumnChange(TColumnIndex Column, bool Visible);

 private:
  TBaseLazyTree* Tree() const;
  void HandleMenuItemClick(TObject* Sender);
};
