// Expanding and collapsing a node (with the optional slide of the rows), the
// whole-subtree forms, and the scrolling that shows what a toggle opened.
#include <algorithm>
#include <cmath>

#include "controls/tree/lazy_tree.h"
#include "platform/core/clock.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"

namespace {

// Restores a node's and the tree's toggling marks on every way out.
struct ToggleMarks {
  ToggleMarks(PLazyNode node, TLazyTreeStates& states) : node_(node), states_(states) {
    wasToggling_ = states.Contains(tsToggling);
    states.Include(tsToggling);
    node->States.Include(vsToggling);
  }
  ~ToggleMarks() {
    node_->States.Exclude(vsToggling);
    if (!wasToggling_) states_.Exclude(tsToggling);
  }
  PLazyNode node_;
  TLazyTreeStates& states_;
  bool wasToggling_;
};

}  // namespace

void TBaseLazyTree::Animate(uint32_t Steps, uint32_t Duration,
                            const std::function<bool(uint32_t, int)>& Callback) {
  if (FStates.Contains(tsInAnimation) || Duration == 0 || Steps == 0) return;
  FStates.Include(tsInAnimation);
  plat::TScopeGuard leave([this] { FStates.Exclude(tsInAnimation); });
  int stepSize = std::max(1, int(std::nearbyint(double(Steps) / Duration)));
  int64_t remainingTime = Duration;
  int64_t remainingSteps = Steps / uint32_t(stepSize);
  uint32_t nextStep = 0;
  const bool terminating = Application && Application->Terminated();
  while (remainingSteps > 0 && remainingTime > 0 && !terminating) {
    const uint32_t started = plat::TickCount();
    if (!Callback(nextStep, stepSize)) break;
    const int64_t perStep = remainingTime / remainingSteps;
    while (int64_t(plat::TickCount() - started) < perStep) {
    }
    const int64_t elapsed = int64_t(plat::TickCount() - started);
    if (elapsed > remainingTime) {
      remainingTime = 0;
      remainingSteps = 0;
    } else {
      remainingTime -= elapsed;
      --remainingSteps;
    }
    while (remainingSteps > 0 && remainingTime / remainingSteps < 1) {
      ++stepSize;
      remainingSteps = remainingTime / stepSize;
    }
    nextStep = Steps - uint32_t(remainingSteps);
  }
  if (!(Application && Application->Terminated())) Callback(0, 0);
}

// The slide: the rows below the node's row move by the height change in
// steps; the platform repaints the shifted picture at each step.
void TBaseLazyTree::AnimateToggle(PLazyNode Node, int64_t HeightChange) {
  if (FUpdateCount > 0 || !TreeOptions().AnimationOptions().Contains(toAnimatedToggle) ||
      FStates.Contains(tsCollapsing) || FStates.Contains(tsExpanding) || FStates.Contains(tsPainting))
    return;
  const TRect r = GetDisplayRect(Node, NoColumn, false);
  const int clientHeight = ClientHeight();
  const int start = r.Top + int(GetNodeHeight(Node));
  if (r.Top >= clientHeight || start > clientHeight) return;
  const int distance = int(std::min<int64_t>(std::llabs(HeightChange), clientHeight - start + 1));
  if (distance <= 0) return;
  CancelHint();
  Animate(uint32_t(distance), FAnimationDuration, [this, start, clientHeight](uint32_t, int stepSize) {
    if (stepSize > 0) InvalidateRect(Rect(0, start, ClientWidth(), clientHeight));
    return true;
  });
}

void TBaseLazyTree::ToggleNode(PLazyNode Node) {
  TreeAssert(Node, kErrNodeNil);
  if (Node->States.Contains(vsDeleting) || Node->States.Contains(vsToggling)) return;
  // The worker reads the links and states a toggle changes; it lets go first.
  if (FStates.Contains(tsValidating)) InterruptValidation();
  bool changed = false;
  int64_t heightChange = 0;
  bool holdable = false, roomAbove = false, nodeFits = false, childrenFit = false;
  const TLTAutoOptions autoOptions = TreeOptions().AutoOptions();
  const bool childrenAbove = TreeOptions().PaintOptions().Contains(toChildrenAbove);
  {
    ToggleMarks marks(Node, FStates);
    if (Node->States.Contains(vsExpanded)) {
      if (DoCollapsing(Node)) {
        changed = true;
        heightChange = int64_t(FSums.OwnHeight(Node)) - int64_t(Node->TotalHeight);
        AnimateToggle(Node, heightChange);
        const uint32_t shown = TNodeSums::FullyVisible(Node) ? CountVisibleChildren(Node) : 0;
        AdjustTotalHeight(Node, FSums.OwnHeight(Node), false);
        FVisibleCount -= shown;
        Node->States.Exclude(vsExpanded);
        DoCollapsed(Node);
        if (autoOptions.Contains(toAutoFreeOnCollapse) && Node->FirstChild) {
          DeleteChildren(Node, false);
          Node->States.Include(vsHasChildren);
        }
      }
    } else if (DoExpanding(Node)) {
      changed = true;
      if (!Node->States.Contains(vsInitialized)) InitNode(Node);
      if (Node->States.Contains(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
      if (Node->FirstChild) {
        for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) {
          if (!c->States.Contains(vsVisible)) continue;
          GetNodeHeight(c);
          heightChange += c->TotalHeight;
        }
        if (childrenAbove || FUpdateCount == 0) {
          const TRect r = TNodeSums::FullyVisible(Node) ? GetDisplayRect(Node, NoColumn, false) : TRect{};
          const int clientHeight = ClientHeight();
          childrenFit = int64_t(GetNodeHeight(Node)) + heightChange <= clientHeight;
          if (childrenAbove) {
            holdable = childrenFit && int(FRangeY) >= clientHeight;
            roomAbove = r.Top - heightChange >= 0;
            nodeFits = clientHeight >= r.Bottom;
          } else {
            holdable = childrenFit;
            roomAbove = clientHeight >= r.Bottom + heightChange;
          }
          if (FUpdateCount == 0) AnimateToggle(Node, heightChange);
          AutoSortChildren(Node, false);
        }
        Node->States.Include(vsExpanded);
        AdjustTotalHeight(Node, heightChange, true);
        if (TNodeSums::FullyVisible(Node)) FVisibleCount += CountVisibleChildren(Node);
        DoExpanded(Node);
      }
    }
  }
  if (!changed) return;
  InvalidateCache();
  if (FUpdateCount > 0) {
    UpdateRanges();
    return;
  }
  ValidateCache();
  if (!Node->FirstChild) {
    InvalidateNode(Node);
    return;
  }
  UpdateScrollBars(true);
  if (FStates.Contains(tsExpanding) || FStates.Contains(tsPainting)) {
    Invalidate();
    return;
  }
  const bool expanded = Node->States.Contains(vsExpanded);
  if (expanded && (autoOptions.Contains(toAutoScrollOnExpand) || childrenAbove)) {
    if (childrenAbove) {
      if ((holdable && roomAbove && nodeFits) || !autoOptions.Contains(toAutoScrollOnExpand))
        SetOffsetY(FOffsetY - int(heightChange));
      else if (childrenFit && nodeFits)
        if (PLazyNode below = GetFirstVisible(Node, true, false))
          SetOffsetY(FOffsetY - GetDisplayRect(below, NoColumn, false).Top);
        else SetBottomNode(Node);
      else SetBottomNode(Node);
    } else if (holdable) {
      ScrollIntoView(GetLastVisible(Node, true), false, false);
    } else {
      SetTopNode(Node);
    }
  } else if (childrenAbove) {
    SetOffsetY(FOffsetY - int(heightChange));
  }
  Invalidate();
}

void TBaseLazyTree::FullExpand(PLazyNode Node) {
  if (!FRoot->FirstChild) return;
  FStates.Include(tsExpanding);
  StartOperation(okExpand);
  BeginUpdate();
  plat::TScopeGuard end([this] {
    EndOperation(okExpand);
    EndUpdate();
    FStates.Exclude(tsExpanding);
  });
  PLazyNode stop = nullptr;
  if (Node) {
    for (PLazyNode p = Node; p != FRoot && !stop; p = p->Parent) stop = p->NextSibling;
  }
  for (PLazyNode n = Node ? Node : GetFirst(); n && n != stop; n = GetNext(n)) {
    if (!n->States.Contains(vsExpanded)) ToggleNode(n);
    if (OperationCanceled()) break;
  }
}

void TBaseLazyTree::FullCollapse(PLazyNode Node) {
  if (!FRoot->FirstChild) return;
  if (!Node) Node = FRoot;
  FStates.Include(tsCollapsing);
  BeginUpdate();
  plat::TScopeGuard end([this] {
    EndUpdate();
    FStates.Exclude(tsCollapsing);
  });
  for (PLazyNode n = GetLastVisibleNoInit(Node == FRoot ? nullptr : Node, true, false); n && n != Node;
       n = GetPreviousNoInit(n, true))
    if (n->States.Contains(vsExpanded) && n->States.Contains(vsHasChildren)) ToggleNode(n);
  if (Node != FRoot && Node->States.Contains(vsExpanded) && Node->States.Contains(vsHasChildren))
    ToggleNode(Node);
}

// ---------------------------------------------------------------- long operations

void TBaseLazyTree::StartOperation(TLTOperationKind OperationKind) {
  ++FOperationCount;
  if (OnStartOperation) OnStartOperation(this, OperationKind);
  if (FOperationCount == 1) FOperationCanceled = false;
}

void TBaseLazyTree::EndOperation(TLTOperationKind OperationKind) {
  TreeAssert(FOperationCount > 0, "EndOperation must not be called when no operation in progress.");
  --FOperationCount;
  if (OnEndOperation) OnEndOperation(this, OperationKind);
}

void TBaseLazyTree::CancelOperation() {
  if (FOperationCount > 0) FOperationCanceled = true;
}
