#include "controls/tree/lazy_tree_options.h"

#include "controls/tree/lazy_tree.h"

void TCustomLazyTreeOptions::SetPaintOptions(TLTPaintOptions Value) {
  if (Value == FPaintOptions) return;
  if (Value.Contains(toFixedIndent) && !FPaintOptions.Contains(toFixedIndent)) Value.Include(toShowRoot);
  const TLTPaintOptions old = FPaintOptions;
  FPaintOptions = Value;
  if (old.Contains(toShowFilteredNodes) != Value.Contains(toShowFilteredNodes))
    FOwner->ShowFilteredChanged(Value.Contains(toShowFilteredNodes));
  if (old.Contains(toChildrenAbove) != Value.Contains(toChildrenAbove))
    FOwner->ChildrenAboveChanged(Value.Contains(toChildrenAbove));
  FOwner->Invalidate();
}

void TCustomLazyTreeOptions::SetSelectionOptions(TLTSelectionOptions Value) {
  const TLTSelectionOptions old = FSelectionOptions;
  FSelectionOptions = Value;
  if (old.Contains(toMultiSelect) != Value.Contains(toMultiSelect) ||
      (Value.Contains(toLevelSelectConstraint) && !old.Contains(toLevelSelectConstraint)) ||
      (Value.Contains(toSiblingSelectConstraint) && !old.Contains(toSiblingSelectConstraint)))
    FOwner->ClearSelection();
}

void TCustomLazyTreeOptions::Assign(const TCustomLazyTreeOptions& Source) {
  SetPaintOptions(Source.FPaintOptions);
  SetAnimationOptions(Source.FAnimationOptions);
  SetAutoOptions(Source.FAutoOptions);
  SetSelectionOptions(Source.FSelectionOptions);
  SetMiscOptions(Source.FMiscOptions);
}

void TBaseLazyTree::ShowFilteredChanged(bool Shown) {
  BeginUpdate();
  InterruptValidation();
  const int sign = Shown ? 1 : -1;
  for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n)) {
    if (!n->States.Contains(vsFiltered)) continue;
    if (TNodeSums::FullyVisible(n)) FVisibleCount += sign;
    AdjustTotalHeight(n, sign * int64_t(n->NodeHeight), true);
  }
  FSums.ShowFiltered = Shown;
  EndUpdate();
}

void TBaseLazyTree::ChildrenAboveChanged(bool On) {
  FChildrenAbove = On;
  InvalidateCache();
  if (FUpdateCount == 0) {
    ValidateCache();
    Invalidate();
  }
}
