// Where rows and cells lie, which node lies at a point, and how the view
// scrolls to show a node.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

namespace {

// Narrows r to a text of the width, placed by the alignment; a left-aligned
// text ends `slack` pixels after its width.
void AlignText(TRect& r, TAlignment alignment, int width, int slack) {
  // Example: with r from 10 to 110 and width 40, right alignment gives Left 70. Center gives 40 to
  // 80. Left alignment with slack -1 gives Right 49.
  switch (alignment) {
    case taRightJustify:
      r.Left = r.Right - width;
      break;
    case taCenter:
      r.Left = (r.Left + r.Right - width) / 2;
      r.Right = r.Left + width;
      break;
    default:
      r.Right = r.Left + width + slack;
  }
}

// Reports a scroll bar that the update it watches showed or hid, and tells
// the style hook that the bars were updated.
class ShownWatch {
 public:
  // Snapshots the flag at construction and compares it in the destructor, so each return path of
  // the watching method reports the change. The referenced flag is a member of the tree and
  // outlives the watch.
  ShownWatch(TBaseLazyTree* tree, int bar, const bool& visible)
      : tree_(tree), bar_(bar), visible_(visible), was_(visible) {}
  ~ShownWatch() {
    if (visible_ != was_) tree_->ScrollBarShownChanged(bar_, visible_);
    tree_->Perform(CM_UPDATE_SCROLLBARS);
  }
  ShownWatch(const ShownWatch&) = delete;
  ShownWatch& operator=(const ShownWatch&) = delete;

 private:
  TBaseLazyTree* tree_;
  int bar_;
  const bool& visible_;
  bool was_;
};

}  // namespace

// The base tree knows no content width. Descendants such as the draw tree override this.
int TBaseLazyTree::DoGetNodeWidth(PLazyNode /*Node*/, TColumnIndex /*Column*/, TCanvas* /*Canvas*/) {
  return 0;
}

// Only the rows on screen count, so the width follows what is shown; rows
// not yet described are left as they are (their width is asked once they are).
uint32_t TBaseLazyTree::GetMaxRightExtend() {
  // The indent is (level, plus one with toShowRoot) times FIndent, plus each shown image width +
  // 2. Example: FIndent 18, level 2, showRoot and 16-pixel images give 54 + 18 = 72.
  const bool showRoot = TreeOptions().PaintOptions().Contains(toShowRoot);
  const bool checks = TreeOptions().MiscOptions().Contains(toCheckSupport) && FCheckImages;
  int widest = 0, used = 0;
  // The walk stops once the summed row heights reach the control's height.
  for (PLazyNode n = TopNode(); n && used < Height(); n = GetNextVisibleNoInit(n, true)) {
    int indent = int(GetNodeLevel(n) + (showRoot ? 1 : 0)) * int(FIndent);
    if (FStateImages) indent += FStateImages->Width() + 2;
    if (FImages) indent += FImages->Width() + 2;
    if (checks && n->CheckType != ctNone) indent += FCheckImages->Width() + 2;
    const int width = n->States.Contains(vsInitialized)
                          ? DoGetNodeWidth(n, NoColumn, nullptr) + DoGetNodeExtraWidth(n, NoColumn, nullptr)
                          : 0;
    widest = std::max(widest, indent + width);
    used += int(GetNodeHeight(n));
  }
  return uint32_t(widest + FMargin);
}

int TBaseLazyTree::NodeTop(PLazyNode Node) {
  // Starts from the cache entry and its top when the cache is ready, or else from the first
  // visible node at 0, and adds heights until Node. If Node is never reached, the result is the
  // height of everything walked.
  uint32_t top = 0;
  PLazyNode start = nullptr;
  if (CacheReady()) start = FindCacheEntryByNode(Node, top);
  if (!start) {
    start = GetFirstVisibleNoInit(nullptr, true);
    top = 0;
  }
  for (PLazyNode n = start; n && n != Node; n = GetNextVisibleNoInit(n, true)) top += GetNodeHeight(n);
  return int(top);
}

TRect TBaseLazyTree::GetDisplayRect(PLazyNode Node, TColumnIndex Column, bool TextOnly, bool Unclipped,
                                    bool /*ApplyCellContentMargin*/) {
  TreeAssert(Node, kErrNodeNil);
  TreeAssert(Node != FRoot, kErrHiddenRoot);
  // The node is initialized on demand so that its height and check type are known.
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  TRect r{0, 0, 0, 0};
  if (!FSums.EffectivelyVisible(Node)) return r;
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool treeColumn = Column == MainColumn();
  int indent = 0;
  // Without fixed indent, every ancestor must be visible, and every ancestor above the node must
  // be expanded, or the rectangle stays empty. Each such ancestor adds FIndent in the tree column.
  if (!paint.Contains(toFixedIndent)) {
    for (PLazyNode p = Node; p != FRoot; p = p->Parent) {
      if (!p->States.Contains(vsVisible)) return r;
      if (p != Node && !p->States.Contains(vsExpanded)) return r;
      if (p != Node && treeColumn) indent += int(FIndent);
    }
    if (!FRoot->States.Contains(vsExpanded)) return r;
  } else if (treeColumn) {
    indent = 0;
  }
  const int top = NodeTop(Node);
  // The row is first taken in tree coordinates and spans the wider of the client and the
  // horizontal range.
  r = Rect(0, top, std::max(ClientWidth(), int(FRangeX)), top + int(GetNodeHeight(Node)));
  TAlignment alignment = FAlignment;
  if (Column >= 0 && FHeader->Columns().IsValidColumn(Column)) {
    // A cell: the column's bounds, which already know the scrolling.
    FHeader->Columns().GetColumnBounds(Column, r.Left, r.Right);
    // The column's right bound is pulled in by one pixel.
    r.Right -= 1;
    alignment = FHeader->Columns()[Column]->Alignment();
  } else {
    r.Left -= FEffectiveOffsetX;
    r.Right -= FEffectiveOffsetX;
  }
  // FOffsetY is zero or negative once scrolled down, so adding it turns tree coordinates into
  // client coordinates.
  r.Top += FOffsetY;
  r.Bottom += FOffsetY;
  if (!TextOnly) return r;

  // The text starts after the margin, the ancestors' indent, one more FIndent for root lines or
  // fixed indent, and a check image.
  int offset = FMargin + indent;
  if (treeColumn) {
    if (paint.Contains(toShowRoot) || paint.Contains(toFixedIndent)) offset += int(FIndent);
    if (TreeOptions().MiscOptions().Contains(toCheckSupport) && FCheckImages && Node->CheckType != ctNone)
      offset += FCheckImages->Width() + 2;
  }
  r.Left += offset;
  const int textWidth = DoGetNodeWidth(Node, Column, nullptr);
  // Unclipped text that is wider than the cell by more than a pixel is left-aligned so that it
  // starts at the cell and runs past it. Clipped text is narrowed only when it fits.
  if (Unclipped) {
    if (r.Right - r.Left < textWidth - 1) alignment = taLeftJustify;
    AlignText(r, alignment, textWidth, -1);
  } else if (textWidth < r.Right - r.Left) {
    AlignText(r, alignment, textWidth, 0);
  }
  return r;
}

PLazyNode TBaseLazyTree::GetNodeAt(int X, int Y) {
  int top = 0;
  return GetNodeAt(X, Y, true, top);
}

PLazyNode TBaseLazyTree::GetNodeAt(int /*X*/, int Y, bool Relative, int& NodeTop) {
  // X is ignored, because rows span the whole width. Example: Y 20 with FOffsetY -100 gives tree
  // position 120.
  if (Y < 0) Y = 0;
  int64_t absolute = Relative ? int64_t(Y) - FOffsetY : Y;
  uint32_t top = 0;
  PLazyNode n = nullptr;
  if (CacheReady()) n = FindCacheEntryByPosition(uint32_t(absolute), top);
  if (!n) {
    n = GetFirstVisibleNoInit(nullptr, true);
    top = 0;
  }
  for (; n; n = GetNextVisibleNoInit(n, true)) {
    const uint32_t height = GetNodeHeight(n);
    // The first row whose bottom lies past the position holds it. NodeTop is given back in the
    // same coordinates as Y. Past the last row the result is nullptr.
    if (absolute < int64_t(top) + height) {
      NodeTop = Relative ? int(top) + FOffsetY : int(top);
      return n;
    }
    top += height;
  }
  return nullptr;
}

TRect TBaseLazyTree::GetTreeRect() {
  // Never smaller than the client area, even for a short or narrow tree.
  return Rect(0, 0, std::max(ClientWidth(), int(FRangeX)), std::max(ClientHeight(), int(FRangeY)));
}

bool TBaseLazyTree::ScrollIntoView(PLazyNode Node, bool Center, bool Horizontally) {
  if (!Node || Node == FRoot) return false;
  // Collapsed ancestors are expanded first, so the node gets a row.
  for (PLazyNode p = Node->Parent; p != FRoot; p = p->Parent)
    if (!p->States.Contains(vsExpanded)) ToggleNode(p);
  const TRect r = GetDisplayRect(Node, NoColumn, !TreeOptions().MiscOptions().Contains(toGridExtensions));
  bool scrolled = false;
  const int clientHeight = ClientHeight();
  // A row above the view is moved to the top, or to the middle with Center. Example: r.Top -30 and
  // FOffsetY -200 give -170.
  if (r.Top < 0) {
    SetOffsetY(FOffsetY - r.Top + (Center ? clientHeight / 2 : 0));
    scrolled = true;
  } else if (r.Bottom > clientHeight || Center) {
    const bool barWasShown = FHorzScrollBar.Visible;
    int y = FOffsetY + (Center ? clientHeight / 2 : clientHeight) - r.Bottom;
    const TScrollStyle bars = FScrollBarOptions->ScrollBars();
    // When the horizontal bar is not shown yet but the range already exceeds the client width, y
    // is lowered by SM_CYHSCROLL.
    if (!barWasShown && (bars == ssHorizontal || bars == ssBoth) && int(FRangeX) > ClientWidth())
      y -= SM_CYHSCROLL;
    SetOffsetY(y);
    scrolled = true;
  }
  // Horizontal scrolling follows the focused column, not the node.
  if (Horizontally) scrolled = ScrollIntoView(FFocusedColumn, Center) || scrolled;
  return scrolled;
}

// Fixed columns never scroll; the others are brought into the part right of
// them, and the new effective offset is turned into OffsetX for the direction.
bool TBaseLazyTree::ScrollIntoView(TColumnIndex Column, bool Center) {
  const TLazyTreeColumns& columns = FHeader->Columns();
  if (!FHeader->UseColumns() || !columns.IsValidColumn(Column)) return false;
  int left = 0, right = 0;
  columns.GetColumnBounds(Column, left, right);
  const int fixedWidth = columns.GetVisibleFixedWidth(), clientWidth = ClientWidth();
  int effective = FEffectiveOffsetX;
  // Centering puts the column's middle at the middle of the part right of the fixed area. Example:
  // bounds 500..600, fixed 100, client 400 give +300, so the column spans 200..300.
  if (Center) {
    effective += left + (right - left) / 2 - fixedWidth / 2 - clientWidth / 2;
  } else if (columns[Column]->Options().Contains(coFixed)) {
    // The result is true whenever the column is valid, even if nothing moved.
    return true;
  } else if (right > clientWidth) {
    effective += right - clientWidth;
  } else if (left < fixedWidth) {
    effective -= fixedWidth - left;
  }
  if (effective != FEffectiveOffsetX) SetOffsetX(OffsetXOf(effective));
  return true;
}

// ---------------------------------------------------------------- offsets

void TBaseLazyTree::SetOffsetX(int Value) { DoSetOffsetXY(Point(Value, FOffsetY), kAllScrollUpdates); }

void TBaseLazyTree::SetOffsetY(int Value) { DoSetOffsetXY(Point(FOffsetX, Value), kAllScrollUpdates); }

void TBaseLazyTree::SetOffsetXY(TPoint Value) { DoSetOffsetXY(Value, kAllScrollUpdates); }

// The node at the first client pixel row.
PLazyNode TBaseLazyTree::TopNode() { return GetNodeAt(0, 0); }

void TBaseLazyTree::SetTopNode(PLazyNode Value) {
  if (!Value) return;
  for (PLazyNode p = Value->Parent; p != FRoot; p = p->Parent)
    if (!p->States.Contains(vsExpanded)) ToggleNode(p);
  // Shifts the offset by the row's client top, so that the top becomes 0.
  SetOffsetY(FOffsetY - GetDisplayRect(Value, NoColumn, false).Top);
}

// The node at the last client pixel row. The result is nullptr when the rows end above it.
PLazyNode TBaseLazyTree::BottomNode() { return GetNodeAt(0, ClientHeight() - 1); }

void TBaseLazyTree::SetBottomNode(PLazyNode Value) {
  if (!Value) return;
  for (PLazyNode p = Value->Parent; p != FRoot; p = p->Parent)
    if (!p->States.Contains(vsExpanded)) ToggleNode(p);
  const TRect r = GetDisplayRect(Value, NoColumn, false);
  // The new offset puts the row's bottom on the client's bottom edge: FOffsetY + ClientHeight -
  // (top + height).
  DoSetOffsetXY(Point(FOffsetX, ClientHeight() + FOffsetY - r.Top - int(GetNodeHeight(Value))),
                {suoRepaintScrollBars, suoUpdateNCArea});
}

// ---------------------------------------------------------------- repainting

TRect TBaseLazyTree::InvalidateNode(PLazyNode Node) {
  TreeAssert(Node, kErrNodeNil);
  // During an update (or without a window) nothing is marked: no rectangle at all.
  if (FUpdateCount > 0 || !HandleAllocated()) return Rect(-1, -1, -1, -1);
  // A node that is hidden or under a collapsed parent gives an empty rectangle, unlike the -1
  // rectangle of an update.
  if (!FSums.EffectivelyVisible(Node) || !TNodeSums::FullyVisible(Node)) return TRect{};
  TRect r = GetDisplayRect(Node, NoColumn, false);
  InvalidateRect(r);
  return r;
}

void TBaseLazyTree::InvalidateToBottom(PLazyNode Node) {
  if (FUpdateCount > 0) return;
  TRect r = ClientRect();
  // The repaint starts at the node's top, clamped to 0 when that top is above the view. With a
  // null or hidden node, the whole client is repainted.
  if (Node && FSums.EffectivelyVisible(Node) && TNodeSums::FullyVisible(Node))
    r.Top = std::max(0, GetDisplayRect(Node, NoColumn, false).Top);
  InvalidateRect(r);
}

// ---------------------------------------------------------------- ranges and scroll bars

int TBaseLazyTree::ScrollWidth() const { return FHeader->Columns().GetScrollWidth(); }

void TBaseLazyTree::UpdateHorizontalRange() {
  // With columns the range is their total width, never below 0. Otherwise it is the extent of the
  // rows on screen.
  FRangeX =
      FHeader->UseColumns() ? uint32_t(std::max(0, FHeader->Columns().TotalWidth())) : GetMaxRightExtend();
}

void TBaseLazyTree::UpdateRanges() {
  UpdateVerticalRange();
  UpdateHorizontalRange();
}

void TBaseLazyTree::UpdateVerticalScrollBar(bool /*DoRepaint*/) {
  UpdateVerticalRange();
  // The watch exists before the tsUpdating return, so even that path still posts
  // CM_UPDATE_SCROLLBARS.
  const ShownWatch watch(this, SB_VERT, FVertScrollBar.Visible);
  if (FStates.Contains(tsUpdating)) return;
  const TScrollStyle bars = FScrollBarOptions->ScrollBars();
  if (bars != ssVertical && bars != ssBoth) {
    FVertScrollBar = {};
    DoSetOffsetXY(Point(FOffsetX, FOffsetY), kAllScrollUpdates);
    return;
  }
  if (ClientHeight() < int(FRangeY) || FScrollBarOptions->AlwaysVisible()) {
    FVertScrollBar.Visible = true;
    FVertScrollBar.Max = int(FRangeY);
    FVertScrollBar.Page = std::max(0, ClientHeight() + 1);
    // Example: range 1000, client 300 and FOffsetY -800 give Position 700. The offset set below
    // then pulls a view scrolled past the end back to -700.
    FVertScrollBar.Position = std::clamp(-FOffsetY, 0, std::max(0, int(FRangeY) - ClientHeight()));
  } else {
    FVertScrollBar = {};
  }
  // A hidden bar has Position 0, so the view returns to the top.
  DoSetOffsetXY(Point(FOffsetX, -FVertScrollBar.Position),
                kAllScrollUpdates - TScrollUpdateOptions{suoUpdateNCArea});
}

void TBaseLazyTree::UpdateHorizontalScrollBar(bool /*DoRepaint*/) {
  UpdateHorizontalRange();
  // Unlike the vertical update, nothing is reported when updating or without a window, because the
  // watch comes after this return.
  if (FStates.Contains(tsUpdating) || !HandleAllocated()) return;
  const ShownWatch watch(this, SB_HORZ, FHorzScrollBar.Visible);
  // The effective offset is taken from OffsetX before the clamp and turned back through OffsetXOf
  // after it.
  FEffectiveOffsetX = EffectiveOffsetOf(FOffsetX);
  const TScrollStyle bars = FScrollBarOptions->ScrollBars();
  if (bars != ssHorizontal && bars != ssBoth) {
    FHorzScrollBar = {};
    DoSetOffsetXY(Point(FOffsetX, FOffsetY), kAllScrollUpdates - TScrollUpdateOptions{suoUpdateNCArea});
    return;
  }
  if (ClientWidth() < int(FRangeX) || FScrollBarOptions->AlwaysVisible()) {
    FHorzScrollBar.Visible = true;
    FHorzScrollBar.Max = int(FRangeX);
    FHorzScrollBar.Page = std::max(0, ClientWidth() + 1);
    FHorzScrollBar.Position = std::clamp(FEffectiveOffsetX, 0, std::max(0, int(FRangeX) - ClientWidth()));
  } else {
    FHorzScrollBar = {};
  }
  FEffectiveOffsetX = FHorzScrollBar.Position;
  DoSetOffsetXY(Point(OffsetXOf(FEffectiveOffsetX), FOffsetY),
                kAllScrollUpdates - TScrollUpdateOptions{suoUpdateNCArea});
}

void TBaseLazyTree::UpdateScrollBars(bool DoRepaint) {
  if (!HandleAllocated()) return;
  // A bar shown or hidden changes the room of the other: again until the frame stays.
  for (int pass = 0; pass < 3; ++pass) {
    const TRect frame = NonClientFrame();
    UpdateVerticalScrollBar(DoRepaint);
    UpdateHorizontalScrollBar(DoRepaint);
    if (NonClientFrame() == frame) break;
    // While sizing, only the bars are redone. The header and the editor are left alone.
    if (FStates.Contains(tsSizing)) continue;
    // The client area has a new size, as after the window's own.
    FHeader->UpdateSpringColumns();
    FHeader->HandleSize();
    if (FStates.Contains(tsEditing)) UpdateEditBounds();
  }
}
