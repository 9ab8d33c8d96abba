/*
 * Implements the base lazy tree, whose nodes are made on demand and filled in through events when
 * first needed. Each node's height and count are summed up its parent chain, and property setters
 * (visible, filtered, height, child count) adjust those sums with AdjustTotalHeight and
 * FVisibleCount, then invalidate the cache and refresh unless an update is in progress.
 * BeginUpdate and EndUpdate nest through FUpdateCount; the outermost EndUpdate does the deferred
 * hidden-children pass, cache validation, sorting and pending change notices. The options object
 * comes from the virtual GetOptionsClass factory on first use, and the destructor frees everything
 * in a fixed order ending with the root.
 */
#include "controls/tree/lazy_tree.h"

#include <cstring>
#include <string>

#include "controls/tree/drag_image.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_globals.h"
#include "controls/tree/update_block.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/hint_pause.h"
#include "platform/ui/hint_window.h"

namespace {

// Raises the update count for the length of a scope, also when an exception passes.

}  // namespace

TBaseLazyTree::TBaseLazyTree(TWinControl* AParent) : TCustomControl(AParent) {
  SetUpTreeGlobals();
  ControlStyle |= csCaptureMouse;
  // What the window's creation and its sizing read comes first: in a parent
  // already shown the size below is handled at once.
  FScrollBarOptions = std::make_unique<TScrollBarOptions>(this);
  FCheckImages = SystemCheckImages;
  FColors = std::make_unique<TLTColors>(this);
  FHeader = std::make_unique<TLTHeader>(this);
  FClipboardFormats = std::make_unique<TClipboardFormats>(this);
  PrepareButtonBitmaps(true, true);
  AddThreadReference();
  // FRoot is still null here, so the root is made fresh and its TotalCount starts at 1 for itself,
  // which TotalCount() later subtracts.
  InitRootNode(0);
  RegisterLiveTree(this);
  // The pause before a hint is the hint-show-pause message's (LParam points to it).
  plat::SetHintShowPause(
      this, [this](int& Pause) { Perform(CM_HINTSHOWPAUSE, 0, reinterpret_cast<intptr_t>(&Pause)); });
  SetWidth(200);
  SetHeight(100);
  SetTabStop(true);
  // The window waits for its first need after the constructors: made now, it
  // would take this class's options rather than those of the tree's own class.
  FConstructing = false;
}

// Everything goes in a fixed order: the worker lets go of the tree first,
// a read-only tree still frees its nodes, and an open editor is cancelled
// before the nodes it edits go.
TBaseLazyTree::~TBaseLazyTree() {
  // The style hook's windows go before anything they paint from.
  FStyleHook.reset();
  InterruptValidation();
  // With this set, DoFreeNode skips EnsureNodeSelected and EndUpdate skips its work while the
  // nodes are freed below.
  FDestroying = true;
  TreeOptions().FMiscOptions.Exclude(toReadOnly);
  ReleaseThreadReference();
  FStates.Exclude(tsWheelPanning);
  if (FStates.Contains(tsEditing) || FStates.Contains(tsEditPending)) DoCancelEdit();
  ReleaseEditLink();
  // Data on the clipboard or in a drag no longer names this tree.
  UnregisterLiveTree(this);
  plat::SetHintShowPause(this, nullptr);
  ReleaseClipboardObject();
  RegisterAsDropTarget(false);
  FClipboardFormats.reset();
  // Timer ids are taken to run from 1 to ScrollBarTimer.
  for (int timer = 1; timer <= ScrollBarTimer; ++timer) KillTimer(timer);
  Clear();
  FHeader.reset();
  FColors.reset();
  FScrollBarOptions.reset();
  FOptions.reset();
  // The root goes last, after Clear has freed every child.
  TNodeStore::FreeRoot(FRoot);
  FRoot = nullptr;
}

TTreeOptionsClass TBaseLazyTree::GetOptionsClass() const {
  // Derived trees override this factory so that TreeOptions builds their own options class.
  return [](TBaseLazyTree* owner) -> TCustomLazyTreeOptions* { return new TCustomLazyTreeOptions(owner); };
}

TCustomLazyTreeOptions& TBaseLazyTree::TreeOptions() {
  // Created on first use rather than in the constructor, so a call made once the derived class is
  // complete gets that class's options, which the static_casts in the string tree rely on.
  if (!FOptions) FOptions.reset(GetOptionsClass()(this));
  return *FOptions;
}

// ---------------------------------------------------------------- node model

void TBaseLazyTree::InitRootNode(uint32_t OldSize) {
  // Only a fresh root gets its TotalHeight and TotalCount set; a resized root keeps its sums.
  const bool fresh = FRoot == nullptr;
  FRoot = FStore.ResizeRoot(FRoot, OldSize);
  // The root's Parent holds the tree itself rather than a node, so upward walks stop when they
  // reach the root, as Path and SetFullyVisible do.
  FRoot->Parent = reinterpret_cast<PLazyNode>(this);
  // The root is its own previous and next sibling.
  FRoot->PrevSibling = FRoot;
  FRoot->NextSibling = FRoot;
  FRoot->States = {vsInitialized, vsExpanded, vsHasChildren, vsVisible};
  FRoot->NodeHeight = uint16_t(FDefaultNodeHeight);
  FRoot->Align = 50;
  if (fresh) {
    FRoot->TotalHeight = FDefaultNodeHeight;
    FRoot->TotalCount = 1;
  }
  UpdateVerticalRange();
}

uint32_t TBaseLazyTree::AllocateInternalDataArea(uint32_t Size) {
  // Asserts that no child exists yet; the reserved offset is then handed to InitRootNode as its
  // old size.
  TreeAssert(FRoot->FirstChild == nullptr && FRoot->ChildCount == 0, kErrInternalDataLate);
  const uint32_t offset = FStore.ReserveInternal(Size);
  InitRootNode(offset);
  return offset;
}

PLazyNode TBaseLazyTree::MakeNewNode() {
  // A size of -1 means not yet decided: the first node made asks DoGetNodeDataSize once, and later
  // nodes reuse that size.
  if (FStore.DataSize() == -1) {
    int size = int(sizeof(void*));
    DoGetNodeDataSize(size);
    FStore.SetDataSize(size);
  }
  return FStore.NewNode(FDefaultNodeHeight);
}

void TBaseLazyTree::SetNodeDataSize(int Value) {
  // Values below -1 fold to -1, so the size is asked again when the next node is made.
  if (Value < -1) Value = -1;
  if (Value == FStore.DataSize()) return;
  // The old nodes go before the new size is set, so their blocks are reused.
  const uint32_t count = FRoot->ChildCount;
  Clear();
  // Nodes that could not be cleared (a read-only tree) keep the size their
  // blocks were made with.
  if (FRoot->FirstChild) return;
  FStore.SetDataSize(Value);
  SetRootNodeCount(count);
}

void TBaseLazyTree::SetRootNodeCount(uint32_t Value) {
  // While loading only the count is kept; Loaded makes the nodes.
  if (IsLoading()) {
    FRoot->ChildCount = Value;
    DoStateChange({tsNeedRootCountUpdate});
    return;
  }
  if (Value == FRoot->ChildCount) return;
  const auto update = UpdateBlock(this);
  InterruptValidation();
  SetChildCount(FRoot, Value);
}

void TBaseLazyTree::SetDefaultNodeHeight(uint32_t Value) {
  // 0 stands for the default height of 18.
  if (Value == 0) Value = 18;
  if (Value == FDefaultNodeHeight) return;
  // Only the root's own height and total shift by the difference; existing nodes keep their
  // heights, e.g. 18 to 24 adds 6 to both root fields.
  const int64_t diff = int64_t(Value) - int64_t(FDefaultNodeHeight);
  FRoot->TotalHeight = uint32_t(int64_t(FRoot->TotalHeight) + diff);
  FRoot->NodeHeight = uint16_t(int64_t(FRoot->NodeHeight) + diff);
  FDefaultNodeHeight = Value;
  InvalidateCache();
  UpdateVerticalRange();
  RefreshView();
}

void TBaseLazyTree::SetBottomSpace(uint32_t Value) {
  FBottomSpace = Value;
  UpdateVerticalRange();
  UpdateScrollBars(true);
}

void TBaseLazyTree::RefreshView() {
  // Does nothing during an update; EndUpdate validates, updates scroll bars and invalidates
  // itself.
  if (FUpdateCount > 0) return;
  ValidateCache();
  UpdateScrollBars(true);
  Invalidate();
}

// Example: root height 18 with three expanded children of 18 gives a TotalHeight of 72 and, with
// no bottom space, a range of 54, since the root itself is never shown.
void TBaseLazyTree::UpdateVerticalRange() { FRangeY = FRoot->TotalHeight + FBottomSpace - FRoot->NodeHeight; }

void TBaseLazyTree::AdjustTotalHeight(PLazyNode Node, int64_t Value, bool Relative) {
  TNodeSums::AdjustTotalHeight(Node, Value, Relative);
  UpdateVerticalRange();
}

uint32_t TBaseLazyTree::TotalCount() {
  {
    // The count is raised while validating so RefreshView calls made by child creation return at
    // once; the guard lowers it again even if an exception passes.
    ++FUpdateCount;
    plat::TScopeGuard lower([this] { --FUpdateCount; });
    ValidateNode(FRoot, true);
  }
  // One is taken off for the root itself.
  return FRoot->TotalCount - 1;
}

void TBaseLazyTree::ValidateNode(PLazyNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  if (Node != FRoot && !Node->States.Contains(vsInitialized)) InitNode(Node);
  if (!Recursive) return;
  // Children are created only for a node marked vsHasChildren that has none yet; the recursion
  // goes as deep as the tree.
  if (Node->States.Contains(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) ValidateNode(c, true);
}

void TBaseLazyTree::SetChildCount(PLazyNode Node, uint32_t NewChildCount) {
  // A read-only tree silently keeps its children.
  if (IsReadOnly()) return;
  if (!Node) Node = FRoot;
  // A count of zero is handed to DeleteChildren instead.
  if (NewChildCount == 0) {
    DeleteChildren(Node, false);
    return;
  }
  if (NewChildCount == Node->ChildCount) return;
  InterruptValidation();
  const bool grows = NewChildCount > Node->ChildCount;
  SetChildCountNow(Node, NewChildCount);
  // Sorting runs only when children were added and no update is in progress.
  if (grows && FUpdateCount == 0) AutoSortChildren(Node, true);
  RefreshView();
  // A change at the root is reported with a null node.
  StructureChange(Node == FRoot ? nullptr : Node, crChildAdded);
}

void TBaseLazyTree::SetChildCountNow(PLazyNode Node, uint32_t NewChildCount) {
  if (NewChildCount < Node->ChildCount) {
    while (Node->ChildCount > NewChildCount && Node->LastChild) DeleteNode(Node->LastChild);
    Node->ChildCount = NewChildCount;
    return;
  }
  const uint32_t added = NewChildCount - Node->ChildCount;
  // vsHasChildren is set only when the node had no linked child yet.
  if (!Node->LastChild) Node->States.Include(vsHasChildren);
  Node->States -= {vsAllChildrenHidden, vsHeightMeasured};
  const bool expanded = Node->States.Contains(vsExpanded);
  // Every added child counts as visible only when the node is expanded and itself fully visible.
  if (expanded && TNodeSums::FullyVisible(Node)) FVisibleCount += added;
  const bool measure = TreeOptions().MiscOptions().Contains(toVariableNodeHeight);
  int64_t heights = 0;
  for (uint32_t i = 0; i < added; ++i) {
    PLazyNode child = MakeNewNode();
    LinkAsLastChild(Node, child);
    // A measured height reaches the parent on its own; only the start
    // height is added below.
    heights += child->TotalHeight;
    if (measure) GetNodeHeight(child);
  }
  // The parent's total grows only while it is expanded, since a collapsed node's total holds just
  // its own height.
  if (expanded) AdjustTotalHeight(Node, heights, true);
  // The total count grows whether expanded or not.
  TNodeSums::AdjustTotalCount(Node, added, true);
  Node->ChildCount = NewChildCount;
  InvalidateCache();
}

void TBaseLazyTree::SetNodeData(PLazyNode Node, void* UserData) {
  if (!Node) return;
  TreeAssert(FStore.DataSize() >= int(sizeof(void*)), (std::string(ClassName()) + kErrUserDataSpace).c_str());
  // The pointer value itself is stored, and the flag makes DoFreeNode call OnFreeNode even for a
  // node that was never initialized.
  std::memcpy(TNodeStore::UserData(Node), &UserData, sizeof UserData);
  Node->States.Include(vsOnFreeNodeCallRequired);
}

void TBaseLazyTree::SetNodeData(PLazyNode Node, IInterface* UserData) {
  if (!Node) return;
  TreeAssert(FStore.DataSize() >= int(sizeof(void*)), (std::string(ClassName()) + kErrUserDataSpace).c_str());
  // A non-null interface gains a reference here, released in DoFreeNode because of
  // vsReleaseCallOnUserDataRequired.
  if (UserData) UserData->AddRef();
  std::memcpy(TNodeStore::UserData(Node), &UserData, sizeof UserData);
  Node->States += {vsOnFreeNodeCallRequired, vsReleaseCallOnUserDataRequired};
}

void* TBaseLazyTree::GetNodeData(PLazyNode Node) {
  TreeAssert(FStore.DataSize() > 0, kErrNodeDataSize);
  if (!Node || Node == FRoot) return nullptr;
  // Handing out the data area also marks the node so OnFreeNode will see it.
  Node->States.Include(vsOnFreeNodeCallRequired);
  return TNodeStore::UserData(Node);
}

IInterface* TBaseLazyTree::GetNodeDataInterface(PLazyNode Node) {
  // Gives null, rather than asserting, when the data area is smaller than a pointer.
  if (!Node || Node == FRoot || FStore.DataSize() < int(sizeof(void*))) return nullptr;
  IInterface* result;
  std::memcpy(&result, TNodeStore::UserData(Node), sizeof result);
  return result;
}

void TBaseLazyTree::InitRecursive(PLazyNode Node, uint32_t Levels, bool VisibleOnly) {
  if (!Node) Node = FRoot;
  if (Node != FRoot && !Node->States.Contains(vsInitialized)) InitNode(Node);
  // Levels counts the starting node's children as one level: 0 initializes only Node, 1 its direct
  // children too; VisibleOnly stops below collapsed nodes. Only children already linked are
  // visited.
  if (Levels == 0 || (VisibleOnly && !Node->States.Contains(vsExpanded))) return;
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) InitRecursive(c, Levels - 1, VisibleOnly);
}

int TBaseLazyTree::CompareNodePositions(PLazyNode Node1, PLazyNode Node2, bool ConsiderChildrenAbove) {
  TreeAssert(Node1 && Node2, kErrNodesNil);
  if (Node1 == Node2) return 0;
  const bool above = ConsiderChildrenAbove && FChildrenAbove;
  // An ancestor comes before its descendant unless children are shown above, e.g. Node1 a child of
  // Node2 gives 1, or -1 with FChildrenAbove.
  if (HasAsParent(Node1, Node2)) return above ? -1 : 1;
  if (HasAsParent(Node2, Node1)) return above ? 1 : -1;
  uint32_t level1 = GetNodeLevel(Node1), level2 = GetNodeLevel(Node2);
  // The deeper node is lifted to the other's level, then both climb until they are siblings; only
  // the sign of the index difference matters, e.g. indexes 2 and 5 give -3.
  for (; level1 > level2; --level1) Node1 = Node1->Parent;
  for (; level2 > level1; --level2) Node2 = Node2->Parent;
  while (Node1->Parent != Node2->Parent) {
    Node1 = Node1->Parent;
    Node2 = Node2->Parent;
  }
  return int(int64_t(Node1->Index) - int64_t(Node2->Index));
}

uint32_t TBaseLazyTree::GetNodeHeight(PLazyNode Node) {
  if (!Node || Node == FRoot) return 0;
  // Only variable heights are measured, and never for a node being deleted; the node is
  // initialized before it is measured.
  if (TreeOptions().MiscOptions().Contains(toVariableNodeHeight) && !Node->States.Contains(vsDeleting)) {
    if (!Node->States.Contains(vsInitialized)) InitNode(Node);
    MeasureItemHeight(nullptr, Node);
  }
  return Node->NodeHeight;
}

void TBaseLazyTree::MeasureItemHeight(TCanvas* Canvas, PLazyNode Node) {
  // Measured once until vsHeightMeasured is cleared, as ReinitNode, ResetNode and SetChildCountNow
  // do; the flag is set even when variable heights are off.
  if (Node->States.Contains(vsHeightMeasured)) return;
  WaitForWorker();
  Node->States.Include(vsHeightMeasured);
  if (!TreeOptions().MiscOptions().Contains(toVariableNodeHeight)) return;
  int height = Node->NodeHeight;
  DoMeasureItem(Canvas, Node, height);
  // A height of zero or less, or an unchanged one, is ignored.
  if (height > 0 && uint32_t(height) != Node->NodeHeight) SetNodeHeight(Node, uint32_t(height));
}

// ---------------------------------------------------------------- lifecycle hooks

void TBaseLazyTree::InitNode(PLazyNode Node) {
  WaitForWorker();
  TLazyNodeInitStates states;
  // ivsReInit tells the handler that the node was initialized before.
  if (Node->States.Contains(vsInitialized)) states.Include(ivsReInit);
  const bool wasFiltered = Node->States.Contains(vsFiltered);
  // Both flags are set before the handler runs, so nested calls see the node as initialized; the
  // guard clears vsInitializing even if the handler throws.
  Node->States += {vsInitializing, vsInitialized};
  plat::TScopeGuard initialized([Node] { Node->States.Exclude(vsInitializing); });
  // Top-level nodes get a null parent.
  DoInitNode(Node->Parent == FRoot ? nullptr : Node->Parent, Node, states);
  // Each returned flag only adds its state; none is removed here.
  if (states.Contains(ivsDisabled)) Node->States.Include(vsDisabled);
  if (states.Contains(ivsHasChildren)) Node->States.Include(vsHasChildren);
  if (states.Contains(ivsSelected)) AddToSelection(Node);
  if (states.Contains(ivsMultiline)) Node->States.Include(vsMultiline);
  if (states.Contains(ivsFiltered)) {
    Node->States.Include(vsFiltered);
    // With filtered nodes hidden, the node's own height leaves the sums, except on a re-init of a
    // node already filtered, whose height was taken off before.
    if (!FSums.ShowFiltered && !(states.Contains(ivsReInit) && wasFiltered)) {
      AdjustTotalHeight(Node, -int64_t(Node->NodeHeight), true);
      if (TNodeSums::FullyVisible(Node)) --FVisibleCount;
      if (FUpdateCount == 0) UpdateScrollBars(true);
    }
  }
  // A handler asking for expansion toggles the node; a node left expanded when the handler did not
  // ask is not collapsed, its children are only initialized.
  if (Node->States.Contains(vsExpanded) != states.Contains(ivsExpanded)) {
    if (states.Contains(ivsExpanded)) ToggleNode(Node);
    else if (Node->States.Contains(vsHasChildren)) InitChildren(Node);
  }
}

void TBaseLazyTree::InitChildren(PLazyNode Node) {
  // Null, the root and nodes without vsHasChildren get no children.
  if (!Node || Node == FRoot || !Node->States.Contains(vsHasChildren)) return;
  uint32_t count = Node->ChildCount;
  // Without a handler nothing changes; otherwise the handler adjusts the current count, and a
  // result of 0 deletes any children and clears vsHasChildren.
  if (DoInitChildren(Node, count)) {
    SetChildCount(Node, count);
    if (count == 0) Node->States.Exclude(vsHasChildren);
  }
}

void TBaseLazyTree::DoInitNode(PLazyNode Parent, PLazyNode Node, TLazyNodeInitStates& InitStates) {
  if (OnInitNode) OnInitNode(this, Parent, Node, InitStates);
}

bool TBaseLazyTree::DoInitChildren(PLazyNode Node, uint32_t& ChildCount) {
  if (!OnInitChildren) return false;
  OnInitChildren(this, Node, ChildCount);
  return true;
}

void TBaseLazyTree::DoFreeNode(PLazyNode Node) {
  // Every stored pointer to the node is cleared so none outlives it.
  if (FLastChangedNode == Node) FLastChangedNode = nullptr;
  if (FCurrentHotNode == Node) FCurrentHotNode = nullptr;
  if (FDropTargetNode == Node) FDropTargetNode = nullptr;
  if (FLastStructureChangeNode == Node) FLastStructureChangeNode = nullptr;
  // The next node to select falls back to the parent, or to null for a top-level node.
  if (FNextNodeToSelect == Node) FNextNodeToSelect = Node->Parent == FRoot ? nullptr : Node->Parent;
  if (OnFreeNode && (Node->States.Contains(vsInitialized) || Node->States.Contains(vsOnFreeNodeCallRequired)))
    OnFreeNode(this, Node);
  if (Node->States.Contains(vsReleaseCallOnUserDataRequired))
    if (IInterface* data = GetNodeDataInterface(Node)) data->Release();
  FStore.Free(Node);
  // A node is selected again only outside updates and not while the tree is being destroyed.
  if (FUpdateCount == 0 && !FDestroying) EnsureNodeSelected();
}

void TBaseLazyTree::DoGetNodeDataSize(int& Size) {
  // The handler may change the pointer-sized default.
  Size = int(sizeof(void*));
  if (OnGetNodeDataSize) OnGetNodeDataSize(this, Size);
}

void TBaseLazyTree::DoMeasureItem(TCanvas* TargetCanvas, PLazyNode Node, int& NodeHeight) {
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  if (OnMeasureItem) OnMeasureItem(this, TargetCanvas, Node, NodeHeight);
}

void TBaseLazyTree::DetermineHiddenChildrenFlag(PLazyNode Node) { FSums.DetermineHiddenChildrenFlag(Node); }

void TBaseLazyTree::DetermineHiddenChildrenFlagAllNodes() {
  for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n)) DetermineHiddenChildrenFlag(n);
}

uint32_t TBaseLazyTree::CountVisibleChildren(PLazyNode Node) { return FSums.CountVisibleChildren(Node); }

int TBaseLazyTree::CountLevelDifference(PLazyNode Node1, PLazyNode Node2) {
  TreeAssert(Node1 && Node2, kErrBothNodes);
  // Positive when Node2 lies deeper than Node1.
  return int(GetNodeLevel(Node2)) - int(GetNodeLevel(Node1));
}

// ---------------------------------------------------------------- node properties

bool TBaseLazyTree::GetVisible(PLazyNode Node) {
  // Null means the root; an uninitialized node is initialized before its flag is read.
  if (!Node) Node = FRoot;
  if (Node != FRoot && !Node->States.Contains(vsInitialized)) InitNode(Node);
  return Node->States.Contains(vsVisible);
}

void TBaseLazyTree::AddInvisibleChange(PLazyNode Parent) {
  // During an update the hidden-children pass waits for EndUpdate.
  if (FUpdateCount > 0) FStates.Include(tsUpdateHiddenChildrenNeeded);
  else DetermineHiddenChildrenFlag(Parent);
}

void TBaseLazyTree::SetVisible(PLazyNode Node, bool Value) {
  TreeAssert(Node && Node != FRoot, kErrInvalidParameter);
  if (Node->States.Contains(vsVisible) == Value) return;
  InterruptValidation();
  PLazyNode parent = Node->Parent;
  const bool parentExpanded = parent->States.Contains(vsExpanded);
  // Both are taken before the change, so they describe the node's place while it was hidden or
  // shown.
  const bool inView = TNodeSums::VisiblePath(Node);
  const uint32_t before = FVisibleCount;
  if (Value) {
    Node->States.Include(vsVisible);
    // The parent's total changes only while it is expanded.
    if (parentExpanded) AdjustTotalHeight(parent, Node->TotalHeight, true);
    // Adds the node itself, if effectively visible, plus its visible descendants.
    if (inView) FVisibleCount += CountVisibleChildren(Node) + (FSums.EffectivelyVisible(Node) ? 1 : 0);
    if (!FSums.EffectivelyFiltered(Node)) parent->States.Exclude(vsAllChildrenHidden);
  } else {
    if (parentExpanded) AdjustTotalHeight(parent, -int64_t(Node->TotalHeight), true);
    // Counted while vsVisible is still set, matching the show branch, which counts after setting
    // it.
    if (inView) FVisibleCount -= CountVisibleChildren(Node) + (FSums.EffectivelyVisible(Node) ? 1 : 0);
    Node->States.Exclude(vsVisible);
    AddInvisibleChange(parent);
  }
  InvalidateCache();
  // Repaints only when the visible count actually changed.
  if (before != FVisibleCount) RefreshView();
}

void TBaseLazyTree::SetFiltered(PLazyNode Node, bool Value) {
  TreeAssert(Node && Node != FRoot, kErrInvalidParameter);
  if (!Node->States.Contains(vsInitialized)) InitNode(Node);
  if (Node->States.Contains(vsFiltered) == Value) return;
  InterruptValidation();
  const uint32_t before = FVisibleCount;
  if (Value) {
    Node->States.Include(vsFiltered);
    if (!FSums.ShowFiltered) {
      // A childless node still inside InitNode gets its total set to 0 outright; otherwise only
      // its own height is taken off, leaving its children's share.
      if (Node->States.Contains(vsInitializing) && !Node->States.Contains(vsHasChildren))
        AdjustTotalHeight(Node, 0, false);
      else AdjustTotalHeight(Node, -int64_t(Node->NodeHeight), true);
      if (TNodeSums::FullyVisible(Node)) --FVisibleCount;
    }
    AddInvisibleChange(Node->Parent);
  } else {
    Node->States.Exclude(vsFiltered);
    if (!FSums.ShowFiltered) {
      // GetNodeHeight may measure the node before its height is added back.
      AdjustTotalHeight(Node, GetNodeHeight(Node), true);
      if (TNodeSums::FullyVisible(Node)) ++FVisibleCount;
    }
    // The parent's all-hidden flag is dropped only for a visible node.
    if (Node->States.Contains(vsVisible)) Node->Parent->States.Exclude(vsAllChildrenHidden);
  }
  InvalidateCache();
  if (before != FVisibleCount) RefreshView();
}

void TBaseLazyTree::SetExpanded(PLazyNode Node, bool Value) {
  if (!Node || Node == FRoot || Node->States.Contains(vsExpanded) == Value) return;
  ToggleNode(Node);
}

void TBaseLazyTree::SetHasChildren(PLazyNode Node, bool Value) {
  if (!Node || IsReadOnly()) return;
  if (Value) {
    Node->States.Include(vsHasChildren);
  } else {
    Node->States.Exclude(vsHasChildren);
    // Clearing vsHasChildren also deletes any existing children.
    DeleteChildren(Node);
  }
}

void TBaseLazyTree::SetDisabled(PLazyNode Node, bool Value) {
  if (!Node || Node->States.Contains(vsDisabled) == Value) return;
  WaitForWorker();
  if (Value) Node->States.Include(vsDisabled);
  else Node->States.Exclude(vsDisabled);
  if (FUpdateCount == 0) Invalidate();
}

void TBaseLazyTree::SetMultiline(PLazyNode Node, bool Value) {
  if (!Node || Node == FRoot || Node->States.Contains(vsMultiline) == Value) return;
  WaitForWorker();
  if (Value) Node->States.Include(vsMultiline);
  else Node->States.Exclude(vsMultiline);
  if (FUpdateCount == 0) Invalidate();
}

void TBaseLazyTree::SetNodeHeight(PLazyNode Node, uint32_t Value) {
  if (!Node || Node == FRoot || Value == Node->NodeHeight || IsReadOnly()) return;
  // Capped to fit the 16-bit height, e.g. 70000 becomes 65535.
  if (Value > 0xFFFF) Value = 0xFFFF;
  // The worker reads heights while it validates; it lets go of the tree first.
  if (FStates.Contains(tsValidating)) InterruptValidation();
  const int64_t diff = int64_t(Value) - int64_t(Node->NodeHeight);
  Node->NodeHeight = uint16_t(Value);
  // A filtered node keeps the new height but the sums do not, since its height is not counted in
  // them.
  if (FSums.EffectivelyFiltered(Node)) return;
  AdjustTotalHeight(Node, diff, true);
  UpdateEditBounds();
  InvalidateCache();
  // Repaints at once only for a fully visible node outside validation, updates, painting and
  // sizing; otherwise a later refresh shows the change.
  if (!FStates.Contains(tsValidating) && TNodeSums::FullyVisible(Node) && FUpdateCount == 0 &&
      !FStates.Contains(tsPainting) && !FStates.Contains(tsSizing)) {
    ValidateCache();
    InvalidateToBottom(Node);
    UpdateScrollBars(true);
  }
}

void TBaseLazyTree::SetNodeParent(PLazyNode Node, PLazyNode Value) {
  // Moves the node to the end of the new parent's children; the same parent is a no-op.
  if (Node && Value && Value != Node->Parent) MoveTo(Node, Value, amAddChildLast, false);
}

bool TBaseLazyTree::GetFullyVisible(PLazyNode Node) const {
  TreeAssert(Node, kErrInvalidParameter);
  return TNodeSums::FullyVisible(Node);
}

void TBaseLazyTree::SetFullyVisible(PLazyNode Node, bool Value) {
  TreeAssert(Node && Node != FRoot, "Invalid parameter");
  SetVisible(Node, Value);
  if (!Value) return;
  // Expands each collapsed ancestor and shows each hidden one, up to but not including the root.
  for (PLazyNode p = Node->Parent; p != FRoot; p = p->Parent) {
    if (!p->States.Contains(vsExpanded)) ToggleNode(p);
    if (!p->States.Contains(vsVisible)) SetVisible(p, true);
  }
}

void TBaseLazyTree::SetVisiblePath(PLazyNode Node, bool Value) {
  TreeAssert(Node && Node != FRoot, kErrInvalidParameter);
  // False does nothing; no ancestor is collapsed.
  if (!Value) return;
  for (PLazyNode p = Node->Parent; p != FRoot; p = p->Parent)
    if (!p->States.Contains(vsExpanded)) ToggleNode(p);
}

void TBaseLazyTree::SetVerticalAlignment(PLazyNode Node, uint8_t Value) {
  // Values above 100 are clamped; the root starts at 50.
  if (Value > 100) Value = 100;
  if (Node->Align == Value) return;
  Node->Align = Value;
  if (TNodeSums::FullyVisible(Node) && !FSums.EffectivelyFiltered(Node) && FUpdateCount == 0) Invalidate();
}

bool TBaseLazyTree::GetVisiblePath(PLazyNode Node) const {
  TreeAssert(Node && Node != FRoot, kErrInvalidParameters);
  return TNodeSums::VisiblePath(Node);
}

// ---------------------------------------------------------------- updates and change reports

void TBaseLazyTree::BeginUpdate() {
  // The thread check comes before any state changes.
  if (std::this_thread::get_id() != FMainThread)
    throw EAssertionFailed(std::string("UI controls like ") + ClassName() +
                           " should only be manipulated through the main thread.");
  // The first call reports usBegin, nested ones usUpdate.
  if (!FDestroying) DoUpdating(FUpdateCount == 0 ? usBegin : usUpdate);
  ++FUpdateCount;
  FStates.Include(tsUpdating);
}

void TBaseLazyTree::EndUpdate() {
  // An unmatched call does not take the count below zero.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FDestroying) return;
  // Only the outermost call does the deferred work.
  if (FUpdateCount == 0 && FStates.Contains(tsUpdating)) {
    if (FStates.Contains(tsUpdateHiddenChildrenNeeded)) {
      DetermineHiddenChildrenFlagAllNodes();
      FStates.Exclude(tsUpdateHiddenChildrenNeeded);
    }
    FStates.Exclude(tsUpdating);
    CompactNodeArray();
    InvalidateCache();
    ValidateCache();
    UpdateScrollBars(false);
    // The guard sorts and invalidates even if a change handler below throws.
    plat::TScopeGuard sortAndShow([this] {
      AutoSortTree();
      Invalidate();
    });
    if (FStates.Contains(tsStructureChangePending))
      DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
    if (FStates.Contains(tsChangePending)) DoChange(FLastChangedNode);
  }
  // Reports usEnd only when the last update closes.
  DoUpdating(FUpdateCount > 0 ? usUpdate : usEnd);
}

void TBaseLazyTree::BeginSynch() {
  if (!FDestroying) {
    if (FSynchUpdateCount == 0) {
      DoUpdating(usBeginSynch);
      // Only the first synch call kills timers, clears pending edit, search and scroll states, and
      // fires pending change notices.
      for (int timer : {5, 6, 1, 2, 3, 4, 7}) KillTimer(timer);
      FStates -= {tsEditPending, tsIncrementalSearching, tsScrolling, tsScrollPending};
      FLastSearchNode = nullptr;
      if (FStates.Contains(tsStructureChangePending))
        DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
      if (FStates.Contains(tsChangePending)) DoChange(FLastChangedNode);
    } else {
      DoUpdating(usSynch);
    }
  }
  // Counted even while destroying, so EndSynch stays balanced.
  ++FSynchUpdateCount;
  FStates.Include(tsSynchMode);
}

void TBaseLazyTree::EndSynch() {
  if (FSynchUpdateCount > 0) --FSynchUpdateCount;
  if (FDestroying) return;
  if (FSynchUpdateCount == 0) {
    FStates.Exclude(tsSynchMode);
    DoUpdating(usEndSynch);
  } else {
    DoUpdating(usSynch);
  }
}

void TBaseLazyTree::ValidateChildren(PLazyNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  // Creates missing children first, then validates each one.
  if (Node->States.Contains(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) ValidateNode(c, Recursive);
}

void TBaseLazyTree::ReinitNode(PLazyNode Node, bool Recursive) {
  WaitForWorker();
  if (Node && Node != FRoot) {
    // Transient flags are cleared, but only initialized nodes are initialized again; the rest stay
    // lazy.
    Node->States -= {vsChecking, vsCutOrCopy, vsDeleting, vsHeightMeasured};
    if (Node->States.Contains(vsInitialized)) InitNode(Node);
  }
  if (Recursive) ReinitChildren(Node, true);
}

void TBaseLazyTree::ReinitChildren(PLazyNode Node, bool Recursive) {
  if (!Node) Node = FRoot;
  // The root is skipped because InitChildren ignores it.
  if (Node != FRoot) InitChildren(Node);
  for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) ReinitNode(c, Recursive);
}

void TBaseLazyTree::ResetNode(PLazyNode Node) {
  // Null or the root clears the whole tree.
  if (!Node || Node == FRoot) {
    Clear();
    return;
  }
  if (OnResetNode) OnResetNode(this, Node);
  DeleteChildren(Node, false);
  // With vsInitialized cleared the node is initialized again on its next use.
  Node->States -=
      {vsInitialized, vsChecking, vsCutOrCopy, vsDeleting, vsExpanded, vsHasChildren, vsHeightMeasured};
  if (FUpdateCount == 0) Invalidate();
}

void TBaseLazyTree::DoStateChange(TLazyTreeStates Enter, TLazyTreeStates Leave) {
  // The event fires only when Enter adds a state not yet set or Leave removes one that is set; a
  // state named in both ends up cleared.
  if (OnStateChange && !((Enter - FStates) + (FStates * Leave)).Empty()) OnStateChange(this, Enter, Leave);
  FStates = (FStates + Enter) - Leave;
}

void TBaseLazyTree::DoUpdating(TLTUpdateState State) {
  if (OnUpdating) OnUpdating(this, State);
}

bool TBaseLazyTree::DoNodeMoving(PLazyNode Node, PLazyNode Target) {
  return AskAllowed(OnNodeMoving, Node, Target);
}

void TBaseLazyTree::DoNodeMoved(PLazyNode Node) {
  if (OnNodeMoved) OnNodeMoved(this, Node);
}

bool TBaseLazyTree::DoNodeCopying(PLazyNode Node, PLazyNode Target) {
  return AskAllowed(OnNodeCopying, Node, Target);
}

void TBaseLazyTree::DoNodeCopied(PLazyNode Node) {
  if (OnNodeCopied) OnNodeCopied(this, Node);
}

int TBaseLazyTree::DoCompareNodes(PLazyNode Node1, PLazyNode Node2, TColumnIndex Column) {
  // Without a handler every pair compares equal.
  int result = 0;
  if (OnCompareNodes) OnCompareNodes(this, Node1, Node2, Column, result);
  return result;
}

bool TBaseLazyTree::DoExpanding(PLazyNode Node) { return AskAllowed(OnExpanding, Node); }

bool TBaseLazyTree::DoCollapsing(PLazyNode Node) { return AskAllowed(OnCollapsing, Node); }

void TBaseLazyTree::DoExpanded(PLazyNode Node) {
  if (OnExpanded) OnExpanded(this, Node);
}

void TBaseLazyTree::DoCollapsed(PLazyNode Node) {
  if (OnCollapsed) OnCollapsed(this, Node);
  if (!TreeOptions().SelectionOptions().Contains(toAlwaysSelectNode)) return;
  // A selected node hidden by the collapse hands its selection to the
  // nearest ancestor still shown.
  PLazyNode first = GetFirstSelected();
  if (first && !GetFullyVisible(first)) {
    PLazyNode shown = GetVisibleParent(first);
    RemoveFromSelection(first);
    if (shown) SetSelected(shown, true);
  }
  // Makes sure a node is selected if the collapse left none.
  if (FSelectionCount == 0) EnsureNodeSelected();
}

THintAnimationType TBaseLazyTree::DetermineHintAnimationType() const {
  // The platform's tooltips do not animate.
  if (HintAnimation == hatSystemDefault) return hatNone;
  // Without MMX a fade falls back to a slide.
  if (HintAnimation == hatFade && !MMXAvailable) return hatSlide;
  return HintAnimation;
}

void TBaseLazyTree::DoFocusChanged(PLazyNode Node, TColumnIndex Column) {
  if (OnFocusChanged) OnFocusChanged(this, Node, Column);
}

void TBaseLazyTree::DoRemoveFromSelection(PLazyNode Node) {
  if (OnRemoveFromSelection) OnRemoveFromSelection(this, Node);
}
