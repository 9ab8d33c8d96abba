// Change and structure-change reports: recorded first, reported at once, at
// the end of an update, or after ChangeDelay on the tree's timers 5 and 6.
#include "controls/tree/lazy_tree.h"

namespace {

constexpr int kChangeTimer = 5;
constexpr int kStructureChangeTimer = 6;

}  // namespace

// A repeated report stops the running timer so the delay counts again from the latest change.
// Structure reasons merge: after crIgnore the new reason is kept, and a second real reason of any
// kind turns it into crAccumulated. For example, crNodeAdded followed by crNodeAdded gives
// crAccumulated.
void TBaseLazyTree::RecordPendingChange(bool IsStructureChange, PLazyNode Node, TChangeReason Reason) {
  if (IsStructureChange) {
    if (FStates.Contains(tsStructureChangePending)) StopTimer(kStructureChangeTimer);
    else FStates.Include(tsStructureChangePending);
    FLastStructureChangeNode = Node;
    if (FLastStructureChangeReason == crIgnore) FLastStructureChangeReason = Reason;
    else if (Reason != crIgnore) FLastStructureChangeReason = crAccumulated;
    return;
  }
  if (FStates.Contains(tsChangePending)) StopTimer(kChangeTimer);
  else FStates.Include(tsChangePending);
  FLastChangedNode = Node;
}

void TBaseLazyTree::Change(PLazyNode Node) {
  RecordPendingChange(false, Node, crIgnore);
  // During an update the change is only recorded; it waits until the update ends.
  if (FUpdateCount > 0) return;
  // The delay is used only with a positive ChangeDelay, an allocated handle and no synch mode;
  // otherwise the report happens at once.
  if (ChangeDelay > 0 && HandleAllocated() && !FStates.Contains(tsSynchMode))
    SetTimer(kChangeTimer, int(ChangeDelay));
  else DoChange(Node);
}

void TBaseLazyTree::DoChange(PLazyNode Node) {
  // Stopping the timer first means a pending delayed report cannot fire a second time.
  StopTimer(kChangeTimer);
  if (OnChange) OnChange(this, Node);
  FStates.Exclude(tsChangePending);
  FLastChangedNode = nullptr;
}

void TBaseLazyTree::StructureChange(PLazyNode Node, TChangeReason Reason) {
  RecordPendingChange(true, Node, Reason);
  if (FUpdateCount > 0) return;
  // The merged node and reason are reported, not only this call's arguments.
  if (ChangeDelay > 0 && HandleAllocated() && !FStates.Contains(tsSynchMode))
    SetTimer(kStructureChangeTimer, int(ChangeDelay));
  else DoStructureChange(FLastStructureChangeNode, FLastStructureChangeReason);
}

void TBaseLazyTree::DoStructureChange(PLazyNode Node, TChangeReason Reason) {
  StopTimer(kStructureChangeTimer);
  if (OnStructureChange) OnStructureChange(this, Node, Reason);
  // The pending marks are cleared after the handler has run, so the next report starts a fresh
  // merge.
  FStates.Exclude(tsStructureChangePending);
  FLastStructureChangeNode = nullptr;
  FLastStructureChangeReason = crIgnore;
}
