// The tree among the platform's controls: copying another tree's settings,
// focus eligibility, the font-driven default row height and the style refresh.
#include <stdexcept>
#include <string>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/text_builders.h"

// Copies the source's settings through the setters, one property after another; the source's nodes
// and their data are never copied. Assigning a tree to itself returns before anything else, even
// on a read-only tree.
void TBaseLazyTree::Assign(const TBaseLazyTree& Source) {
  if (&Source == this) return;
  // A read-only tree refuses as an assignment from an unknown kind of source does.
  if (IsReadOnly())
    throw std::invalid_argument(std::string("Cannot assign a ") + Source.ClassName() + " to a " +
                                ClassName());
  TBaseLazyTree& s = const_cast<TBaseLazyTree&>(Source);
  SetAlign(s.Align());
  SetAnchors(s.Anchors());
  AutoScrollDelay = s.AutoScrollDelay;
  AutoScrollInterval = s.AutoScrollInterval;
  SetBackground(s.Background());
  SetBevelEdges(s.BevelEdges());
  SetBevelInner(s.BevelInner());
  SetBevelKind(s.BevelKind());
  SetBevelOuter(s.BevelOuter());
  SetBevelWidth(s.BevelWidth());
  SetBiDiMode(s.BiDiMode());
  SetBorderStyle(s.BorderStyle());
  SetBorderWidth(s.BorderWidth());
  ChangeDelay = s.ChangeDelay;
  SetCheckImageKind(s.CheckImageKind());
  SetColor(s.Color());
  SetColors(s.Colors());
  Ctl3D = s.Ctl3D;
  SetDefaultNodeHeight(s.DefaultNodeHeight());
  DefaultPasteMode = s.DefaultPasteMode;
  DragImageKind = s.DragImageKind;
  DragKind = s.DragKind;
  DragMode = s.DragMode;
  SetEnabled(s.Enabled());
  // Takes the source's effective font, not its own Font property, so the copy looks the way the
  // source is drawn.
  Font().Assign(s.EffectiveFont());
  SetHeader(s.Header());
  HintAnimation = s.HintAnimation;
  HintMode = s.HintMode;
  HotCursor = s.HotCursor;
  SetImages(s.Images());
  SetIndent(s.Indent());
  SetMargin(s.Margin());
  SetNodeAlignment(s.NodeAlignment());
  // Clears the tree first.
  SetNodeDataSize(s.NodeDataSize());
  TreeOptions().Assign(s.TreeOptions());
  SetParentBiDiMode(s.ParentBiDiMode());
  PopupMenu = s.PopupMenu;
  // Only as many empty root nodes: the nodes and their data stay with the source.
  SetRootNodeCount(s.RootNodeCount());
  SetScrollBarOptions(s.ScrollBarOptions());
  SetShowHint(s.ShowHint());
  SetStateImages(s.StateImages());
  SetTabOrder(s.TabOrder());
  SetTabStop(s.TabStop());
  SetVisible(s.Visible());
  SetSelectionCurveRadius(s.SelectionCurveRadius());
  SelectionBlendFactor = s.SelectionBlendFactor;
  SetEmptyListMessage(s.EmptyListMessage());
}

// The tree is focusable only if the inherited check passes and its topmost parent is enabled and
// visible.
bool TBaseLazyTree::CanFocus() const {
  if (!TCustomControl::CanFocus()) return false;
  // The form the tree is on (its topmost parent).
  const TControl* form = this;
  while (form->Parent()) form = form->Parent();
  // A tree with no parent is its own topmost parent, so only the inherited check applies to it.
  return form == this || (form->Enabled() && form->Visible());
}

void TBaseLazyTree::RefreshStyleElements() {
  // The header rectangle is recomputed before the repaint, so the repaint uses the new bounds.
  UpdateHeaderRect();
  Invalidate();
}

// The default row height only ever grows here. For example, with a default of 18 and a text height
// of 21 it becomes 21, while a text height of 15 leaves it at 18.
void TBaseLazyTree::AdjustDefaultNodeHeightToFont() {
  if (!TreeOptions().AutoOptions().Contains(toAutoChangeScale)) return;
  // The canvas takes the effective font first, so that TextHeight measures with the font the rows
  // are drawn in.
  Canvas().Font.Assign(EffectiveFont());
  const int height = Canvas().TextHeight("Tg");
  if (height > int(FDefaultNodeHeight)) SetDefaultNodeHeight(uint32_t(height));
}

void TBaseLazyTree::HandleGetObjectMessage(TMessage& Message) {
  if (!TLTAccessibilityFactory::AccessibilityAvailable()) {
    InheritedMessage(Message);
    return;
  }
  TLTAccessibilityFactory& factory = TLTAccessibilityFactory::GetAccessibilityFactory();
  // Each accessible object is created once, on the first request, and kept for later ones.
  if (!Accessible) Accessible = factory.CreateIAccessible(this);
  if (!AccessibleItem) AccessibleItem = factory.CreateIAccessible(this);
  // Only client-object requests are answered here, and only once an accessible object exists;
  // every other request goes to the inherited handler.
  if (Message.LParam == OBJID_CLIENT && Accessible) Message.Result = reinterpret_cast<intptr_t>(Accessible);
  else InheritedMessage(Message);
}
