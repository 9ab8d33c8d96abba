/*
 * Adapts a single-column QTreeWidget to the tree-view API. Each QTreeWidgetItem is paired with a
 * TTreeNode that the tree owns in nodes_, and NodeOf looks the node up from its item. Node methods
 * forward to their item; AddChild creates and wraps items, while DeleteNode and ClearItems drop
 * items and nodes together. The widget subclass keeps right clicks from moving the selection and
 * routes the context menu, the delegate lets OnCustomDrawItem recolour text, and
 * currentItemChanged becomes OnChange unless inCodeChange_ is set.
 */
#include "platform/ui/treeview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/ui/qt_glue.h"

// The Qt tree with the system tree-view's manners: a right click does not move
// the selection, and the context menu is the control's own.
class TreeViewWidget : public QTreeWidget {
 public:
  explicit TreeViewWidget(TTreeView* owner) : owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // The right press is dropped entirely, so the current item and the selection stay as they
    // were; the menu still arrives through contextMenuEvent.
    if (e->button() == Qt::RightButton) return;
    QTreeWidget::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    QTreeWidget::mouseReleaseEvent(e);
    // OnClick runs only after Qt has handled the release.
    if (e->button() == Qt::LeftButton && owner_->OnClick) owner_->Guarded([this] { owner_->OnClick(owner_); });
  }
  // Taking the focus selects nothing (Qt would make the first item current).
  void focusInEvent(QFocusEvent* e) override {
    // Calling the scroll area's handler skips the item view's handler, which would pick a current
    // item; the viewport is repainted so the focus drawing updates.
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    const QPoint p = viewport()->mapToParent(e->pos());  // the event comes in viewport coordinates
    owner_->Guarded([this, p] { owner_->ContextMenu(p.x(), p.y()); });
    e->accept();
  }

 private:
  TTreeView* owner_;
};

// Lets the owner colour each item's text as it is drawn.
class TreeViewDelegate : public QStyledItemDelegate {
 public:
  TreeViewDelegate(TTreeView* owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

 protected:
  // The text colour is offered to OnCustomDrawItem by reference and then written back, so a
  // handler that leaves it alone draws the normal colour.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!owner_->OnCustomDrawItem) return;
    auto* w = static_cast<QTreeWidget*>(owner_->Handle());
    TTreeNode* node = owner_->NodeOf(w->itemFromIndex(index));
    // Items that are not in nodes_ are drawn without asking the handler.
    if (!node) return;
    TColor color = FromQColor(option->palette.color(QPalette::Text));
    owner_->OnCustomDrawItem(owner_, node, color);
    option->palette.setColor(QPalette::Text, ToQColor(color));
  }

 private:
  TTreeView* owner_;
};

namespace {
QTreeWidget* Q(const TTreeView* t) { return static_cast<QTreeWidget*>(t->Handle()); }
}  // namespace

// ---- TTreeNode ----------------------------------------------------------------

std::string TTreeNode::Text() const { return FromQ(item_->text(0)); }
void TTreeNode::SetText(const std::string& s) { item_->setText(0, ToQ(s)); }
TTreeNode* TTreeNode::Parent() const { return tree_->NodeOf(item_->parent()); }
int TTreeNode::Count() const { return item_->childCount(); }
TTreeNode* TTreeNode::Item(int i) const {
  // An index out of range gives null instead of throwing.
  return i >= 0 && i < item_->childCount() ? tree_->NodeOf(item_->child(i)) : nullptr;
}
int TTreeNode::Index() const {
  QTreeWidgetItem* p = item_->parent();
  // A top-level item has no parent item, so its position comes from the tree's top-level list.
  return p ? p->indexOfChild(item_) : Q(tree_)->indexOfTopLevelItem(item_);
}
bool TTreeNode::Expanded() const { return item_->isExpanded(); }

void TTreeNode::Expand(bool Recurse) {
  item_->setExpanded(true);
  if (Recurse)
    for (int i = 0; i < Count(); ++i) Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
  item_->setExpanded(false);
  if (Recurse)
    for (int i = 0; i < Count(); ++i) Item(i)->Collapse(true);
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
  QTreeWidget* w = Q(tree_);
  QRect r = w->visualItemRect(item_);
  if (r.isEmpty()) return TRect{};
  if (!TextOnly) {
    // For the full row, the rectangle spans the whole viewport width instead of only the text.
    r.setLeft(0);
    r.setRight(w->viewport()->width() - 1);
  }
  // The rectangle is in viewport coordinates, and the viewport's offset converts it to the
  // widget's. The +1 turns QRect's inclusive edges into exclusive ones: left 0 with width 100 has
  // right 99 and gives Right 100.
  r.translate(w->viewport()->pos());
  return TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void TTreeNode::Delete() { tree_->DeleteNode(this); }

void TTreeNode::SetImageIndex(int i) {
  imageIndex_ = i;
  const TCustomImageList* images = tree_->Images;
  // With no image list, or an index outside it, the icon is cleared but imageIndex_ still keeps i;
  // nothing redraws it later, so Images has to be set first.
  if (!images || i < 0 || i >= images->Count()) {
    item_->setIcon(0, QIcon());
    return;
  }
  TBitmap bmp;
  // The picture is drawn into a 32-bit bitmap of the list's size and then converted to a Qt icon.
  bmp.SetPixelFormat(pf32bit);
  bmp.SetSize(images->Width(), images->Height());
  images->Draw(bmp.Canvas(), 0, 0, i);
  item_->setIcon(0, QIcon(QPixmap::fromImage(bmp.QtImage())));
}

// ---- TTreeView ----------------------------------------------------------------

TTreeView::TTreeView(TWinControl* AParent) : TWinControl(AParent, new TreeViewWidget(this)) {
  QTreeWidget* w = Q(this);
  w->setColumnCount(1);
  w->header()->hide();
  w->setSelectionMode(QAbstractItemView::SingleSelection);
  w->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w->setExpandsOnDoubleClick(true);
  w->setItemDelegate(new TreeViewDelegate(this, w));
  QObject::connect(w, &QTreeWidget::currentItemChanged, SignalContext(this), [this, w](QTreeWidgetItem* cur, QTreeWidgetItem*) {
    // Changes made by code are not reported here.
    if (inCodeChange_) return;
    // A click makes the item current before Qt selects it; select it now, so
    // that the handler's Selected() is the item it was told about.
    if (cur && !cur->isSelected()) {
      CodeChange guard(this);
      // ClearAndSelect with Rows leaves only the current row selected.
      w->selectionModel()->select(w->currentIndex(),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    Guarded([this, cur] {
      // NodeOf(cur) is null when no item is current.
      if (OnChange) OnChange(this, NodeOf(cur));
    });
  });
  SetWidth(121);
  SetHeight(97);
  SetParent(AParent);
}

TTreeView::~TTreeView() = default;

TTreeNode* TTreeView::NodeOf(QTreeWidgetItem* it) const {
  if (!it) return nullptr;
  auto f = nodes_.find(it);
  // Null for items that were never wrapped or have already been forgotten.
  return f == nodes_.end() ? nullptr : f->second.get();
}

TTreeNode* TTreeView::Wrap(QTreeWidgetItem* it) {
  // The TTreeNode constructor is private, so make_unique cannot reach it; this tree calls new as a
  // friend.
  auto node = std::unique_ptr<TTreeNode>(new TTreeNode(this, it));
  TTreeNode* raw = node.get();
  nodes_[it] = std::move(node);
  return raw;
}

void TTreeView::Forget(QTreeWidgetItem* it) {
  // Children go first, so every node of the subtree leaves nodes_ while its Qt items still exist.
  for (int i = 0; i < it->childCount(); ++i) Forget(it->child(i));
  nodes_.erase(it);
}

void TTreeView::DeleteNode(TTreeNode* node) {
  QTreeWidget* w = Q(this);
  QTreeWidgetItem* it = node->item_;
  // Remembered so that a move of the current item can be detected once the items are gone.
  QTreeWidgetItem* before = w->currentItem();
  {
    // Qt moves the current item while the items go; the change is reported
    // once they are gone, not about half-deleted items.
    CodeChange guard(this);
    Forget(it);  // frees `node`
    // Deleting a QTreeWidgetItem also deletes its children.
    delete it;
  }
  QTreeWidgetItem* after = w->currentItem();
  // OnChange fires only when the deletion moved the current item; after is null when no item is
  // left current.
  if (after != before && OnChange) Guarded([this, after] { OnChange(this, NodeOf(after)); });
}

void TTreeView::ClearItems() {
  CodeChange guard(this);
  Q(this)->clear();
  // QTreeWidget::clear deletes every item, so all nodes are dropped with them; the guard keeps
  // this out of OnChange.
  nodes_.clear();
}

TTreeNode* TTreeView::AddItem(const std::string& text) { return AddChild(nullptr, text); }

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const std::string& text) {
  CodeChange guard(this);
  // The item is built detached and then appended, so it becomes the last child or the last
  // top-level item.
  auto* it = new QTreeWidgetItem(QStringList{ToQ(text)});
  if (parent)
    parent->item_->addChild(it);
  else
    Q(this)->addTopLevelItem(it);
  return Wrap(it);
}

TTreeNode* TTreeView::GetFirstNode() const { return TopItem(0); }
int TTreeView::TopCount() const { return Q(this)->topLevelItemCount(); }
TTreeNode* TTreeView::TopItem(int i) const { return NodeOf(Q(this)->topLevelItem(i)); }
// nodes_ holds one entry for each item at every depth.
int TTreeView::ItemCount() const { return int(nodes_.size()); }

TTreeNode* TTreeView::Selected() const {
  QTreeWidget* w = Q(this);
  const auto sel = w->selectedItems();
  // In single selection there is at most one selected item, so the front of the list is it.
  return sel.isEmpty() ? nullptr : NodeOf(sel.front());
}

void TTreeView::SetSelected(TTreeNode* node) {
  CodeChange guard(this);
  QTreeWidget* w = Q(this);
  if (node) {
    // In single-selection mode, setCurrentItem also selects the item; the guard keeps this out of
    // OnChange.
    w->setCurrentItem(node->item_);
  } else {
    w->clearSelection();
    w->setCurrentItem(nullptr);
  }
}

void TTreeView::SetReadOnly(bool v) { readOnly_ = v; }  // items are never edited in place here

void TTreeView::SetRowSelect(bool v) {
  rowSelect_ = v;
  Q(this)->setAllColumnsShowFocus(v);
}

void TTreeView::SetHideSelection(bool v) {
  hideSelection_ = v;
  QTreeWidget* w = Q(this);
  QPalette pal = w->palette();
  if (!v) {
    // The selection keeps its active colours while the tree has no focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
  } else {
    // The application's palette for this widget supplies the default inactive colours.
    const QPalette def = QApplication::palette(w);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, def.color(QPalette::Inactive, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, def.color(QPalette::Inactive, QPalette::HighlightedText));
  }
  w->setPalette(pal);
}

void TTreeView::SetShowRoot(bool v) {
  showRoot_ = v;
  Q(this)->setRootIsDecorated(v);
}

int TTreeView::Indent() const { return Q(this)->indentation(); }
void TTreeView::SetIndent(int v) { Q(this)->setIndentation(v); }

void TTreeView::ContextMenu(int x, int y) {
  // Without a PopupMenu, the right click does nothing.
  if (!PopupMenu) return;
  PopupMenu->PopupComponent = this;
  // x and y are widget coordinates; the menu opens at the matching screen point, with
  // PopupComponent naming this tree.
  const TPoint p = ClientToScreen(TPoint{x, y});
  PopupMenu->Popup(p.X, p.Y);
}

void TTreeView::PaintTo(TBitmap& bmp) {
  // The image is at least 1 by 1, so a zero-sized control still renders into a valid image; the
  // white fill shows wherever the widget draws nothing.
  QImage img(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  Handle()->render(&img);
  bmp.SetQtImage(img);
}
