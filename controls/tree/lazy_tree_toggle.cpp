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
  // Marks the node and the tree as toggling while the scope lasts. ToggleNode returns early on a
  // node that already carries vsToggling. The tree mark is cleared on exit only if it was not
  // already set when this scope began.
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

// Calls Callback in steps spread over Duration ticks, then makes one final call with a step size
// of 0, unless the application is terminating. It does nothing while another animation is running,
// or when Duration or Steps is zero. A Callback returning false ends the loop early.
void TBaseLazyTree::Animate(uint32_t Steps, uint32_t Duration,
                            const std::function<bool(uint32_t, int)>& Callback) {
  if (FStates.Contains(tsInAnimation) || Duration == 0 || Steps == 0) return;
  FStates.Include(tsInAnimation);
  plat::TScopeGuard leave([this] { FStates.Exclude(tsInAnimation); });
  // Pixels per call is Steps divided by Duration, rounded and at least 1. Example: Steps 600 and
  // Duration 200 give stepSize 3, 200 calls and 1 tick each; Steps 100 and Duration 200 give 0.5,
  // which rounds to 0 and is raised to 1, with 2 ticks per call.
  int stepSize = std::max(1, int(std::nearbyint(double(Steps) / Duration)));
  int64_t remainingTime = Duration;
  int64_t remainingSteps = Steps / uint32_t(stepSize);
  uint32_t nextStep = 0;
  // Read once before the loop starts.
  const bool terminating = Application && Application->Terminated();
  while (remainingSteps > 0 && remainingTime > 0 && !terminating) {
    const uint32_t started = plat::TickCount();
    if (!Callback(nextStep, stepSize)) break;
    const int64_t perStep = remainingTime / remainingSteps;
    // Busy-waits until this step's share of the remaining time has passed.
    while (int64_t(plat::TickCount() - started) < perStep) {
    }
    const int64_t elapsed = int64_t(plat::TickCount() - started);
    // A step that overran the remaining time ends the loop.
    if (elapsed > remainingTime) {
      remainingTime = 0;
      remainingSteps = 0;
    } else {
      remainingTime -= elapsed;
      --remainingSteps;
    }
    // When less than one tick per step is left, the step grows. Example: 5 ticks and 10 steps give
    // 5/10 = 0, so stepSize goes from 1 to 2, steps become 5/2 = 2, and 5/2 = 2 is at least 1, so
    // the loop stops.
    while (remainingSteps > 0 && remainingTime / remainingSteps < 1) {
      ++stepSize;
      remainingSteps = remainingTime / stepSize;
    }
    nextStep = Steps - uint32_t(remainingSteps);
  }
  if (!(Application && Application->Terminated())) Callback(0, 0);
}

// The slide: the rows that a toggle moves slide there in steps, reusing the
// pixels on screen; the real repaint follows the toggle. HeightChange is
// positive for an expansion, zero or negative for a collapse.
void TBaseLazyTree::AnimateToggle(PLazyNode Node, int64_t HeightChange, const TToggleFits& Fits) {
  // No slide happens inside an update block, without toAnimatedToggle, or during FullExpand,
  // FullCollapse or painting.
  if (FUpdateCount > 0 || !TreeOptions().AnimationOptions().Contains(toAnimatedToggle) ||
      FStates.Contains(tsCollapsing) || FStates.Contains(tsExpanding) || FStates.Contains(tsPainting))
    return;
  const bool advanced = TreeOptions().AnimationOptions().Contains(toAdvancedAnimatedToggle);
  const bool childrenAbove = TreeOptions().PaintOptions().Contains(toChildrenAbove);
  const bool autoScroll = TreeOptions().AutoOptions().Contains(toAutoScrollOnExpand);
  const bool expanding = HeightChange > 0;
  // An empty rectangle is used when the node is not on the visible path.
  const TRect r = TNodeSums::FullyVisible(Node) ? GetDisplayRect(Node, NoColumn, false) : TRect{};
  const int ch = ClientHeight(), width = ClientWidth();
  const int h = int(HeightChange), nodeHeight = int(GetNodeHeight(Node));
  const int rangeY = int(FRangeY), offsetY = FOffsetY;
  TToggleAnimationData d;
  auto area = [width](int top, int bottom) { return Rect(0, top, width, bottom); };
  if (!expanding) {
    const int hidden = int(Node->TotalHeight) - nodeHeight;  // the children's rows
    if (childrenAbove) {
      if (r.Top >= 0 && r.Top < ch) {
        // The simple case scrolls the area above the node down by the children's height, capped at
        // r.Top + 1. The advanced case slides the area from the node's new top upward instead.
        if (hidden + offsetY <= 0 || !advanced) {
          d.R1 = area(0, r.Top);
          d.Mode1 = smScrollDown;
          d.Distance1 = std::min(hidden, r.Top + 1);
        } else {
          d.R1 = area(std::max(0, r.Top + h), ch);
          d.Mode1 = smScrollUp;
          d.Distance1 = offsetY - h;
        }
      }
    } else if (ch > rangeY + offsetY + h && ch < rangeY && offsetY != 0 && advanced) {
      // The content will end above the bottom edge: the rows down to the
      // node's slide down as the view scrolls back.
      d.R1 = area(0, std::min(ch, r.Top + nodeHeight));
      d.Mode1 = smScrollDown;
      d.Distance1 = std::min(ch - rangeY - offsetY - h, -offsetY);
    } else {
      // The rows below the node slide up over the collapsed children. Example: ch 400, r.Top 100,
      // nodeHeight 20 and h −300 give area 120..400 with distance min(300, 281) = 281.
      d.R1 = area(r.Top + nodeHeight, ch);
      d.Mode1 = smScrollUp;
      d.Distance1 = std::min(-h, ch - (r.Top + nodeHeight) + 1);
    }
    if (!(ch > d.R1.Top)) return;
  } else {
    // Expanding a node whose top is below the client area produces no slide.
    if (r.Top >= ch) return;
    if (childrenAbove) {
      if (!advanced || (Fits.Holdable && ((Fits.NodeFits && Fits.RoomAbove) || !autoScroll))) {
        d.R1 = area(0, r.Top);
        d.Mode1 = smScrollUp;
        d.Distance1 = std::min(r.Top, h);
      } else {
        d.R1 = area(r.Top, ch);
        d.Mode1 = smScrollDown;
        d.R2 = area(0, r.Top);
        d.Mode2 = smScrollUp;
        if (!autoScroll) {
          d.Distance1 = -offsetY - std::max(0, rangeY + h - ch) + h;
          d.Distance2 = std::min(rangeY + h - ch, r.Top);
          // When the expanded content still fits in the client height, the upper area does not
          // move.
          if (rangeY + h - ch <= 0) d.Mode2 = smNoScroll;
        } else {
          const bool fits = Fits.ChildrenFit && Fits.NodeFits && ch < rangeY + h;
          if (fits && r.Top <= h) {
            d.Distance1 = std::abs(r.Top - h);
          } else if (fits) {
            d.Distance1 = ch - rangeY;
          } else if (ch >= rangeY + h) {
            d.Distance1 = h;
            d.Mode2 = smNoScroll;
          } else {
            d.Distance1 = ch - r.Top - nodeHeight;
          }
          if (d.Mode2 != smNoScroll) {
            if (d.Distance1 > 0) {
              d.Distance2 = std::min(h - d.Distance1, r.Top);
            } else {
              // When the first area would move by nothing or less, only R2 slides, by at most the
              // client height.
              d.Mode1 = smNoScroll;
              d.Distance2 = std::min(ch, h);
            }
          }
        }
      }
    } else if ((Fits.Holdable && Fits.RoomAbove) || !autoScroll || !advanced || r.Top <= 0) {
      d.R1 = area(r.Top + nodeHeight, ch);
      d.Mode1 = smScrollDown;
      d.Distance1 = std::min(ch - (r.Top + nodeHeight), h);
    } else {
      // The children will not fit below: the rows above move up while those below move down.
      d.R1 = area(0, r.Top + nodeHeight + 1);
      d.Mode1 = smScrollUp;
      d.R2 = area(r.Top + nodeHeight + 1, ch);
      d.Mode2 = smScrollDown;
      // R2 slides down off the bottom edge, and R1 moves up by the rest. Example: ch 400, r.Top
      // 300, nodeHeight 20 and h 200 give Distance2 400 − 321 = 79 and Distance1 min(121, 301) =
      // 121.
      d.Distance2 = ch - d.R2.Top;
      d.Distance1 = std::min(h - d.Distance2, r.Top + 1);
    }
    if (!(ch >= d.R1.Top)) return;
  }
  // R1 must be the area with the larger distance, because it sets the step count and R2 follows at
  // ScaleFactor, which is then at most 1.
  if (d.Mode1 != smNoScroll && d.Mode2 != smNoScroll && d.Distance1 < d.Distance2) {
    std::swap(d.R1, d.R2);
    std::swap(d.Mode1, d.Mode2);
    std::swap(d.Distance1, d.Distance2);
  }
  d.ScaleFactor = d.Distance1 != 0 ? double(d.Distance2) / d.Distance1 : 0;
  d.MissedSteps = 0;
  FToggleAnimationData = d;
  // The step count is R1's distance in pixels, or R2's when R1 does not move.
  const int steps = d.Mode1 != smNoScroll ? d.Distance1 : d.Mode2 != smNoScroll ? d.Distance2 : 0;
  if (steps <= 0) return;
  CancelHint();
  Repaint();
  // The callback always returns true, so only the step count or the time ends the slide.
  Animate(uint32_t(steps), FAnimationDuration, [this](uint32_t step, int stepSize) {
    ToggleAnimationStep(step, stepSize);
    return true;
  });
}

// Slides R1 by StepSize pixels and R2 by its scaled share, carrying the rounding remainder over.
// Example: ScaleFactor 0.5 gives 0.5, which rounds to 0 and carries 0.5, then 1.0, which rounds to
// 1 and carries 0, so R2 moves one pixel every two steps. The final call with a step size of 0
// does nothing.
void TBaseLazyTree::ToggleAnimationStep(uint32_t /*Step*/, int StepSize) {
  if (StepSize <= 0) return;
  TToggleAnimationData& d = FToggleAnimationData;
  auto slide = [this](const TRect& area, TSlideMode mode, int by) {
    if (mode != smNoScroll && by != 0) ScrollRect(0, mode == smScrollUp ? -by : by, area);
  };
  slide(d.R1, d.Mode1, StepSize);
  if (d.Mode2 == smNoScroll) return;
  if (d.Mode1 == smNoScroll) {
    slide(d.R2, d.Mode2, StepSize);
    return;
  }
  // R2 keeps pace with R1: its share of the step, with the rounding carried over.
  const double exact = StepSize * d.ScaleFactor + d.MissedSteps;
  const int share = int(std::nearbyint(exact));
  d.MissedSteps = exact - share;
  slide(d.R2, d.Mode2, share);
}

// Flips Node between expanded and collapsed. Nothing happens if Node is being deleted or toggled
// already, or if DoCollapsing or DoExpanding refuses.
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
        // Negative on a collapse. Example: own height 20 and total height 120 give −100.
        heightChange = int64_t(FSums.OwnHeight(Node)) - int64_t(Node->TotalHeight);
        // The slide runs before the totals shrink, because AnimateToggle reads Node->TotalHeight
        // to size the hidden rows.
        AnimateToggle(Node, heightChange, TToggleFits{});
        // Counted while the node is still expanded; once its height is cut, the children no longer
        // count.
        const uint32_t shown = TNodeSums::FullyVisible(Node) ? CountVisibleChildren(Node) : 0;
        AdjustTotalHeight(Node, FSums.OwnHeight(Node), false);
        FVisibleCount -= shown;
        Node->States.Exclude(vsExpanded);
        DoCollapsed(Node);
        // With auto-free, the children are deleted but vsHasChildren is set again, so a later
        // expansion creates them anew through InitChildren.
        if (autoOptions.Contains(toAutoFreeOnCollapse) && Node->FirstChild) {
          DeleteChildren(Node, false);
          Node->States.Include(vsHasChildren);
        }
      }
    } else if (DoExpanding(Node)) {
      changed = true;
      if (!Node->States.Contains(vsInitialized)) InitNode(Node);
      if (Node->States.Contains(vsHasChildren) && Node->ChildCount == 0) InitChildren(Node);
      // An expansion that finds no children still counts as a change but does not set vsExpanded.
      if (Node->FirstChild) {
        for (PLazyNode c = Node->FirstChild; c; c = c->NextSibling) {
          if (!c->States.Contains(vsVisible)) continue;
          GetNodeHeight(c);
          heightChange += c->TotalHeight;
        }
        if (childrenAbove || FUpdateCount == 0) {
          const TRect r = TNodeSums::FullyVisible(Node) ? GetDisplayRect(Node, NoColumn, false) : TRect{};
          const int clientHeight = ClientHeight();
          // These fit flags are computed from the current layout, before the heights change, and
          // they guide both the slide and the scrolling below.
          childrenFit = int64_t(GetNodeHeight(Node)) + heightChange <= clientHeight;
          if (childrenAbove) {
            holdable = childrenFit && int(FRangeY) >= clientHeight;
            roomAbove = r.Top - heightChange >= 0;
            nodeFits = clientHeight >= r.Bottom;
          } else {
            holdable = childrenFit;
            roomAbove = clientHeight >= r.Bottom + heightChange;
          }
          if (FUpdateCount == 0)
            AnimateToggle(Node, heightChange, {holdable, roomAbove, nodeFits, childrenFit});
          AutoSortChildren(Node, false);
        }
        // The node is marked expanded and its height grows only after the slide, which works from
        // the old layout.
        Node->States.Include(vsExpanded);
        AdjustTotalHeight(Node, heightChange, true);
        if (TNodeSums::FullyVisible(Node)) FVisibleCount += CountVisibleChildren(Node);
        DoExpanded(Node);
      }
    }
  }
  if (!changed) return;
  InvalidateCache();
  // Inside an update block, only the ranges are updated; scrolling and repainting wait.
  if (FUpdateCount > 0) {
    UpdateRanges();
    return;
  }
  ValidateCache();
  // With no children, as after a collapse with auto-free, only the node's own row is repainted.
  if (!Node->FirstChild) {
    InvalidateNode(Node);
    return;
  }
  UpdateScrollBars(true);
  // During FullExpand or painting, the view is repainted without any scrolling.
  if (FStates.Contains(tsExpanding) || FStates.Contains(tsPainting)) {
    Invalidate();
    return;
  }
  const bool expanded = Node->States.Contains(vsExpanded);
  // After an expansion, the view scrolls to keep the node and its children in sight. With children
  // below the node, the last visible child is scrolled into view when everything fits; otherwise
  // the node becomes the top row.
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
    // heightChange is negative here, so FOffsetY grows by the collapsed height.
    SetOffsetY(FOffsetY - int(heightChange));
  }
  Invalidate();
}

// Expands Node and all of its descendants, or the whole tree when Node is null, under one update
// and a cancelable operation. tsExpanding is set for the whole call, so ToggleNode neither slides
// nor scrolls.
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
    // The stop node is the next sibling of Node or of its nearest ancestor that has one, which is
    // the first node after Node's subtree in GetNext order.
    for (PLazyNode p = Node; p != FRoot && !stop; p = p->Parent) stop = p->NextSibling;
  }
  for (PLazyNode n = Node ? Node : GetFirst(); n && n != stop; n = GetNext(n)) {
    // GetNext then enters the children this toggle created, so they are expanded in turn.
    if (!n->States.Contains(vsExpanded)) ToggleNode(n);
    if (OperationCanceled()) break;
  }
}

// Collapses Node's subtree, or the whole tree when Node is null, going backwards from the last
// visible node. Deeper nodes are collapsed before their ancestors, and Node itself is collapsed
// last.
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
  // Calls nest. The cancel flag is reset only when the outermost operation starts, while the
  // handler is called at every level.
  ++FOperationCount;
  if (OnStartOperation) OnStartOperation(this, OperationKind);
  if (FOperationCount == 1) FOperationCanceled = false;
}

// An EndOperation without a matching StartOperation fails the assertion.
void TBaseLazyTree::EndOperation(TLTOperationKind OperationKind) {
  TreeAssert(FOperationCount > 0, "EndOperation must not be called when no operation in progress.");
  --FOperationCount;
  if (OnEndOperation) OnEndOperation(this, OperationKind);
}

void TBaseLazyTree::CancelOperation() {
  // Has an effect only while an operation is running; FullExpand checks OperationCanceled after
  // each node.
  if (FOperationCount > 0) FOperationCanceled = true;
}
