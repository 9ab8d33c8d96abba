/*
 * Keeps the tree's option sets and carries each change over to the owning tree at once: repaints,
 * recreating the window, drop-target registration, clearing the selection, resetting the focused
 * column, or recomputing node sums. Each setter keeps the old set, stores the new one, then
 * compares the two per member through Changed. While the owner is loading or has no window, most
 * window work is skipped. Assign and ReadLegacyOptions both go through these setters, so their
 * side effects run as well. The two owner methods at the end apply the toShowFilteredNodes and
 * toChildrenAbove changes to the tree's sums and cache.
 */
#include "controls/tree/lazy_tree_options.h"

#include <cstring>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/update_block.h"

namespace {

// True when member m is in exactly one of the two sets. With a = {toHotTrack} and b = {},
// Changed(a, b, toHotTrack) is true and Changed(a, b, toShowRoot) is false.
template <typename Set, typename E>
bool Changed(Set a, Set b, E m) {
  return a.Contains(m) != b.Contains(m);
}

}  // namespace

void TCustomLazyTreeOptions::SetPaintOptions(TLTPaintOptions Value) {
  if (Value == FPaintOptions) return;
  // Turning toFixedIndent on also turns toShowRoot on. This happens only in the call that adds
  // toFixedIndent, so toShowRoot can still be switched off afterwards.
  if (Value.Contains(toFixedIndent) && !FPaintOptions.Contains(toFixedIndent)) Value.Include(toShowRoot);
  const TLTPaintOptions old = FPaintOptions;
  FPaintOptions = Value;
  // Filtered nodes' counts and heights are adjusted only outside loading.
  if (!FOwner->IsLoading() && Changed(old, Value, toShowFilteredNodes))
    FOwner->ShowFilteredChanged(Value.Contains(toShowFilteredNodes));
  // Without a window or while loading, the theme, repaint and cache work below is skipped, and
  // only the owner's flag is synced.
  if (!FOwner->HandleAllocated() || FOwner->IsLoading()) {
    // The sums follow the option also before the window exists.
    if (Changed(old, Value, toChildrenAbove)) FOwner->FChildrenAbove = Value.Contains(toChildrenAbove);
    return;
  }
  // No style engine here: themes are never usable, so the themed states
  // only ever leave.
  if (Changed(old, Value, toThemeAware) || Changed(old, Value, toUseExplorerTheme)) {
    FOwner->DoStateChange({}, {tsUseThemes, tsUseExplorerTheme});
    FOwner->PrepareButtonBitmaps(true, false);
    FOwner->RedrawFrame();
  }
  // Rebuilds the node cache for the new children-above layout before the repaint.
  if (Changed(old, Value, toChildrenAbove)) FOwner->ChildrenAboveChanged(Value.Contains(toChildrenAbove));
  FOwner->Invalidate();
}

void TCustomLazyTreeOptions::SetAutoOptions(TLTAutoOptions Value) {
  const TLTAutoOptions old = FAutoOptions;
  FAutoOptions = Value;
  // Only toAutoSpanColumns affects painting here, so the other auto options change nothing visible
  // at once.
  if (Changed(old, Value, toAutoSpanColumns) && !FOwner->IsLoading() && FOwner->HandleAllocated())
    FOwner->Invalidate();
}

void TCustomLazyTreeOptions::SetSelectionOptions(TLTSelectionOptions Value) {
  const TLTSelectionOptions old = FSelectionOptions;
  FSelectionOptions = Value;
  // The selection is cleared when multi-select is switched either way, or when a level or sibling
  // constraint is newly added. Removing a constraint keeps the selection.
  if (Changed(old, Value, toMultiSelect) ||
      (Value.Contains(toLevelSelectConstraint) && !old.Contains(toLevelSelectConstraint)) ||
      (Value.Contains(toSiblingSelectConstraint) && !old.Contains(toSiblingSelectConstraint)))
    FOwner->ClearSelection();
  // Without columns the main column is NoColumn.
  if (old.Contains(toExtendedFocus) && !Value.Contains(toExtendedFocus) && FOwner->FocusedColumn() > 0 &&
      FOwner->HandleAllocated()) {
    // Dropping extended focus while a column other than the first has focus moves focus back to
    // the main column and repaints.
    FOwner->SetFocusedColumn(FOwner->MainColumn());
    FOwner->Invalidate();
  }
  // Runs whenever toExtendedFocus is absent, even when nothing changed, so the focused column is
  // always the main one without extended focus.
  if (!Value.Contains(toExtendedFocus)) FOwner->SetFocusedColumn(FOwner->MainColumn());
}

void TCustomLazyTreeOptions::SetMiscOptions(TLTMiscOptions Value) {
  if (Value == FMiscOptions) return;
  const TLTMiscOptions old = FMiscOptions;
  FMiscOptions = Value;
  // While loading or windowless, the set is stored but nothing is applied.
  if (FOwner->IsLoading() || !FOwner->HandleAllocated()) return;
  if (Changed(old, Value, toCheckSupport)) FOwner->Invalidate();
  // Unregistering happens before any RecreateWnd, and registering after it.
  if (old.Contains(toAcceptOLEDrop) && !Value.Contains(toAcceptOLEDrop)) FOwner->RegisterAsDropTarget(false);
  if (Changed(old, Value, toFullRepaintOnResize)) FOwner->RecreateWnd();
  if (!old.Contains(toAcceptOLEDrop) && Value.Contains(toAcceptOLEDrop)) FOwner->RegisterAsDropTarget(true);
  if (!old.Contains(toVariableNodeHeight) && Value.Contains(toVariableNodeHeight)) {
    // UpdateBlock brackets the reinitialisation of every node, starting from nullptr, for as long
    // as update is in scope.
    const auto update = UpdateBlock(FOwner);
    FOwner->ReinitNode(nullptr, true);
  }
}

void TCustomLazyTreeOptions::Assign(const TCustomLazyTreeOptions& Source) {
  SetPaintOptions(Source.FPaintOptions);
  SetAnimationOptions(Source.FAnimationOptions);
  SetAutoOptions(Source.FAutoOptions);
  SetSelectionOptions(Source.FSelectionOptions);
  SetMiscOptions(Source.FMiscOptions);
}

void TCustomLazyTreeOptions::ReadLegacyOptions(const std::vector<std::string>* Names) {
  if (!Names) return;
  struct Legacy {
    const char* name;
    char set;  // p(aint), a(nimation), u (auto), s(election), m(isc)
    uint8_t bit;
  };
  static constexpr Legacy kNames[] = {
      {"voAcceptOLEDrop", 'm', toAcceptOLEDrop},
      {"voCheckSupport", 'm', toCheckSupport},
      {"voEditable", 'm', toEditable},
      {"voGridExtensions", 'm', toGridExtensions},
      {"voInitOnSave", 'm', toInitOnSave},
      {"voToggleOnDblClick", 'm', toToggleOnDblClick},
      {"voAnimatedToggle", 'a', toAnimatedToggle},
      {"voAutoDropExpand", 'u', toAutoDropExpand},
      {"voAutoExpand", 'u', toAutoExpand},
      {"voAutoScroll", 'u', toAutoScroll},
      {"voAutoSort", 'u', toAutoSort},
      {"voAutoSpanColumns", 'u', toAutoSpanColumns},
      {"voAutoTristateTracking", 'u', toAutoTristateTracking},
      {"voDisableDrawSelection", 's', toDisableDrawSelection},
      {"voExtendedFocus", 's', toExtendedFocus},
      {"voFullRowSelect", 's', toFullRowSelect},
      {"voLevelSelectConstraint", 's', toLevelSelectConstraint},
      {"voMiddleClickSelect", 's', toMiddleClickSelect},
      {"voMultiSelect", 's', toMultiSelect},
      {"voRightClickSelect", 's', toRightClickSelect},
      {"voSiblingSelectConstraint", 's', toSiblingSelectConstraint},
      {"voHideFocusRect", 'p', toHideFocusRect},
      {"voHideSelection", 'p', toHideSelection},
      {"voHotTrack", 'p', toHotTrack},
      {"voPopupMode", 'p', toPopupMode},
      {"voShowBackground", 'p', toShowBackground},
      {"voShowButtons", 'p', toShowButtons},
      {"voShowDropmark", 'p', toShowDropmark},
      {"voShowHorzGridLines", 'p', toShowHorzGridLines},
      {"voShowRoot", 'p', toShowRoot},
      {"voShowTreeLines", 'p', toShowTreeLines},
      {"voShowVertGridLines", 'p', toShowVertGridLines},
  };
  SetPaintOptions({});
  SetAnimationOptions({});
  SetAutoOptions({});
  SetSelectionOptions({});
  SetMiscOptions({});
  for (const std::string& name : *Names) {
    // An empty name ends the list, and the names after it are ignored.
    if (name.empty()) break;
    for (const Legacy& l : kNames) {
      // Unknown names match no entry and are skipped. A duplicate name adds its member again, with
      // no further effect.
      if (name != l.name) continue;
      switch (l.set) {
        case 'p':
          SetPaintOptions(FPaintOptions + TLTPaintOptions{TLTPaintOption(l.bit)});
          break;
        case 'a':
          SetAnimationOptions(FAnimationOptions + TLTAnimationOptions{TLTAnimationOption(l.bit)});
          break;
        case 'u':
          SetAutoOptions(FAutoOptions + TLTAutoOptions{TLTAutoOption(l.bit)});
          break;
        case 's':
          SetSelectionOptions(FSelectionOptions + TLTSelectionOptions{TLTSelectionOption(l.bit)});
          break;
        // Entries tagged 'm' fall here.
        default:
          SetMiscOptions(FMiscOptions + TLTMiscOptions{TLTMiscOption(l.bit)});
      }
    }
  }
}

void TBaseLazyTree::ShowFilteredChanged(bool Shown) {
  // Runs between BeginUpdate and EndUpdate so the many sum changes are applied as one update.
  BeginUpdate();
  InterruptValidation();
  const int sign = Shown ? 1 : -1;
  // The NoInit walk visits every node without initialising any of them.
  for (PLazyNode n = GetFirstNoInit(); n; n = GetNextNoInit(n)) {
    if (!n->States.Contains(vsFiltered)) continue;
    // For example, showing a filtered node 18 high adds 18 to the total height, and adds 1 to the
    // visible count if the node is fully visible. Hiding it subtracts the same amounts.
    if (TNodeSums::FullyVisible(n)) FVisibleCount += sign;
    AdjustTotalHeight(n, sign * int64_t(n->NodeHeight), true);
  }
  // The flag is stored only after the loop, so the adjustments run while the sums still hold the
  // old setting.
  FSums.ShowFiltered = Shown;
  EndUpdate();
}

void TBaseLazyTree::ChildrenAboveChanged(bool On) {
  FChildrenAbove = On;
  InvalidateCache();
  // Inside an update block, the cache is only marked invalid, and it is neither rebuilt nor
  // repainted here.
  if (FUpdateCount == 0) {
    ValidateCache();
    Invalidate();
  }
}
