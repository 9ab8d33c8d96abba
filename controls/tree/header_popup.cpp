// The column show/hide menu of the header.
#include "controls/tree/header_popup.h"

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

// Null when the menu pops up for a component that is not a tree.
TBaseLazyTree* TLTHeaderPopupMenu::Tree() const { return dynamic_cast<TBaseLazyTree*>(PopupComponent); }

// A column's entry is normal unless the handler changes it.
TAddPopupItemType TLTHeaderPopupMenu::DoAddHeaderPopupItem(TColumnIndex Column) {
  TAddPopupItemType cmd = apNormal;
  if (OnAddHeaderPopupItem) OnAddHeaderPopupItem(Tree(), Column, cmd);
  return cmd;
}

void TLTHeaderPopupMenu::DoColumnChange(TColumnIndex Column, bool Visible) {
  if (OnColumnChange) OnColumnChange(Tree(), Column, Visible);
}

// Builds one entry per column in display order, or in index order with poOriginalOrder, with an
// optional resize item and separator before them.
void TLTHeaderPopupMenu::RebuildItems() {
  TBaseLazyTree* tree = Tree();
  if (!tree) return;
  Clear();
  auto click = [this](TObject* sender) { HandleMenuItemClick(sender); };
  if (Options.Contains(poResizeToFitItem)) {
    TMenuItem* fit = Add("&Resize All Columns To Fit", click);
    fit->Name = kResizeToFitName;
    Add("-");
  }
  const TLazyTreeColumns& columns = tree->Header().Columns();
  // Visible columns are counted even when their entry is hidden.
  int visibleCount = 0;
  TMenuItem* lastVisible = nullptr;
  for (int p = 0; p < columns.Count(); ++p) {
    const TColumnIndex index =
        Options.Contains(poOriginalOrder) ? p : columns.ColumnFromPosition(TColumnPosition(p));
    const TLazyTreeColumn* column = columns[index];
    const bool visible = column->Options().Contains(coVisible);
    if (visible) ++visibleCount;
    const TAddPopupItemType cmd = DoAddHeaderPopupItem(index);
    if (cmd == apHidden) continue;
    TMenuItem* item = Add(column->Text(), click);
    // The column index is kept in Tag, and the click handler reads it back from there.
    item->Tag = index;
    item->Hint = column->Hint();
    item->ImageIndex = column->ImageIndex();
    item->Checked = visible;
    item->Enabled = cmd != apDisabled;
    if (item->Enabled && visible) lastVisible = item;
  }
  // The last visible column cannot be hidden.
  if (visibleCount == 1 && lastVisible && !Options.Contains(poAllowHideAll)) lastVisible->Enabled = false;
}

void TLTHeaderPopupMenu::Popup(int X, int Y) {
  // Entries are rebuilt each time, so they follow the current columns.
  RebuildItems();
  TPopupMenu::Popup(X, Y);
}

void TLTHeaderPopupMenu::HandleMenuItemClick(TObject* Sender) {
  TBaseLazyTree* tree = Tree();
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  if (!tree || !item) return;
  // The resize entry is recognised by its name, not by its Tag.
  if (item->Name == kResizeToFitName) {
    tree->Header().AutoFitColumns(true, smaUseColumnOption, NoColumn, NoColumn);
    return;
  }
  TLazyTreeColumns& columns = tree->Header().Columns();
  if (!columns.IsValidColumn(item->Tag)) return;
  TLazyTreeColumn* column = columns[item->Tag];
  TLTColumnOptions options = column->Options();
  // A checked entry hides its column and an unchecked one shows it; the handler then gets the new
  // visibility.
  if (item->Checked) options.Exclude(coVisible);
  else options.Include(coVisible);
  column->SetOptions(options);
  DoColumnChange(item->Tag, !item->Checked);
}
