/*
 * Declares the tree's colour table: seventeen indexed slots, each reached through a named getter
 * and setter pair that forwards to GetByIndex or SetByIndex with a fixed index. Named and indexed
 * access therefore share one store, and every change takes the same repaint path. Three more
 * colours are derived from the owning tree and are only read.
 */
#pragma once
// The tree's colour slots. A change repaints the owning tree at once; with a
// custom visual style most slots read the style's colours instead.
#include "platform/gfx/color.h"

class TBaseLazyTree;

class TLTColors {
 public:
  // Sizes both FColors and the defaults table, so a new slot needs an entry in each and a fixed
  // index in a new accessor pair.
  static constexpr int kCount = 17;
  explicit TLTColors(TBaseLazyTree* AOwner);

  // Index is not range-checked and must lie in 0 to kCount - 1.
  TColor GetByIndex(int Index) const;
  // Returns at once when the value is unchanged; otherwise which part of the tree is repainted
  // depends on the slot.
  void SetByIndex(int Index, TColor Value);
  // All slots at once; the owner is invalidated once when idle.
  void Assign(const TLTColors& Source);

  TColor DisabledColor() const { return GetByIndex(0); }
  void SetDisabledColor(TColor c) { SetByIndex(0, c); }
  TColor DropMarkColor() const { return GetByIndex(1); }
  void SetDropMarkColor(TColor c) { SetByIndex(1, c); }
  TColor DropTargetColor() const { return GetByIndex(2); }
  void SetDropTargetColor(TColor c) { SetByIndex(2, c); }
  TColor FocusedSelectionColor() const { return GetByIndex(3); }
  void SetFocusedSelectionColor(TColor c) { SetByIndex(3, c); }
  TColor GridLineColor() const { return GetByIndex(4); }
  void SetGridLineColor(TColor c) { SetByIndex(4, c); }
  TColor TreeLineColor() const { return GetByIndex(5); }
  void SetTreeLineColor(TColor c) { SetByIndex(5, c); }
  TColor UnfocusedSelectionColor() const { return GetByIndex(6); }
  void SetUnfocusedSelectionColor(TColor c) { SetByIndex(6, c); }
  TColor BorderColor() const { return GetByIndex(7); }
  void SetBorderColor(TColor c) { SetByIndex(7, c); }
  TColor HotColor() const { return GetByIndex(8); }
  void SetHotColor(TColor c) { SetByIndex(8, c); }
  TColor FocusedSelectionBorderColor() const { return GetByIndex(9); }
  void SetFocusedSelectionBorderColor(TColor c) { SetByIndex(9, c); }
  TColor UnfocusedSelectionBorderColor() const { return GetByIndex(10); }
  void SetUnfocusedSelectionBorderColor(TColor c) { SetByIndex(10, c); }
  TColor DropTargetBorderColor() const { return GetByIndex(11); }
  void SetDropTargetBorderColor(TColor c) { SetByIndex(11, c); }
  TColor SelectionRectangleBlendColor() const { return GetByIndex(12); }
  void SetSelectionRectangleBlendColor(TColor c) { SetByIndex(12, c); }
  TColor SelectionRectangleBorderColor() const { return GetByIndex(13); }
  void SetSelectionRectangleBorderColor(TColor c) { SetByIndex(13, c); }
  TColor HeaderHotColor() const { return GetByIndex(14); }
  void SetHeaderHotColor(TColor c) { SetByIndex(14, c); }
  TColor SelectionTextColor() const { return GetByIndex(15); }
  void SetSelectionTextColor(TColor c) { SetByIndex(15, c); }
  TColor UnfocusedColor() const { return GetByIndex(16); }
  void SetUnfocusedColor(TColor c) { SetByIndex(16, c); }

  // Derived, read-only.
  TColor BackGroundColor() const;
  // Like BackGroundColor and HeaderFontColor, this reads the owning tree's current state on each
  // call, so it follows font changes without being set.
  TColor NodeFontColor() const;
  TColor HeaderFontColor() const;

 private:
  // Not owned. SetByIndex, Assign and the derived getters dereference it with no null check, so it
  // must be set and must outlive this object.
  TBaseLazyTree* FOwner;
  TColor FColors[kCount];
};
