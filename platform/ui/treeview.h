#pragma once
// The system's own tree-view control: items with a text, children in order,
// one selected item, expanding, and a context menu. Item objects belong to
// the tree and live until they or their parent are deleted or the tree is
// cleared.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/image_list.h"
#include "platform/ui/control.h"
#include "platform/ui/menus.h"

class QTreeWidgetItem;
class TTreeView;

class TTreeNode {
 public:
  std::string Text() const;
  void SetText(const std::string& s);
  TTreeNode* Parent() const;
  int Count() const;  // children
  TTreeNode* Item(int i) const;
  int Index() const;  // position among its siblings
  bool Expanded() const;
  // Opens the item one level (or its whole subtree with Recurse).
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  // The item's row (or only its text with TextOnly) in the tree's client
  // coordinates; empty when the item is not shown.
  TRect DisplayRect(bool TextOnly) const;
  // Deletes the item with its children.
  void Delete();
  // The picture of the tree's Images drawn before the text (-1: none).
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int i);

 private:
  friend class TTreeView;
  TTreeNode(TTreeView* tree, QTreeWidgetItem* item) : tree_(tree), item_(item) {}
  TTreeView* tree_;
  QTreeWidgetItem* item_;
  int imageIndex_ = -1;
};

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TWinControl* AParent);
  ~TTreeView() override;

  // The items (the VCL's Items.Clear, Items.Add, Items.AddChild ...).
  void ClearItems();
  // A new item at the end of the top level.
  TTreeNode* AddItem(const std::string& text);
  // A new last child of `parent` (top level when null).
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  TTreeNode* GetFirstNode() const;
  int TopCount() const;
  TTreeNode* TopItem(int i) const;
  // Every item, depth first.
  int ItemCount() const;

  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  bool RowSelect() const { return rowSelect_; }
  void SetRowSelect(bool v);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  // Expand buttons and lines at the top level.
  bool ShowRoot() const { return showRoot_; }
  void SetShowRoot(bool v);
  int Indent() const;
  void SetIndent(int v);

  // Shown by a right click (or the menu key) over the tree; the selection does
  // not follow the right click.
  TPopupMenu* PopupMenu = nullptr;

  // The item pictures (not owned); set before items get their ImageIndex.
  TCustomImageList* Images = nullptr;
  // Asked for each item as it is drawn; may change the colour of its text.
  std::function<void(TObject* Sender, TTreeNode* Node, TColor& TextColor)> OnCustomDrawItem;

  // What the tree shows now (tests).
  void PaintTo(TBitmap& bmp);

  // The selected item changed (not when code set it).
  std::function<void(TObject* Sender, TTreeNode* Node)> OnChange;

 private:
  friend class TTreeNode;
  friend class TreeViewWidget;
  friend class TreeViewDelegate;
  TTreeNode* NodeOf(QTreeWidgetItem* it) const;
  TTreeNode* Wrap(QTreeWidgetItem* it);
  void Forget(QTreeWidgetItem* it);
  void DeleteNode(TTreeNode* node);
  void ContextMenu(int x, int y);
  std::unordered_map<QTreeWidgetItem*, std::unique_ptr<TTreeNode>> nodes_;
  bool readOnly_ = false;
  bool rowSelect_ = false;
  bool hideSelection_ = true;
  bool showRoot_ = true;
};
