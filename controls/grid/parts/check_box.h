#pragma once
// TExCheckBox: the grid suite's self-drawn check box (the search footer's
// match-case option): a themed or classic box with a caption, box left or
// right and top, middle or bottom, transparent over its parent, read-only.
#include "controls/drawing/look_store.h"
#include "controls/grid/model/grid_types.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/stdctrls.h"

class TExCheckBox : public TCustomControl, private TLookStore<> {
 public:
  explicit TExCheckBox(TWinControl* AParent = nullptr);

  TCheckBoxState State() const { return FState; }
  void SetState(TCheckBoxState v);
  bool Checked() const { return FState == cbChecked; }
  void SetChecked(bool v);
  // Unless read-only: Checked := not Checked.
  virtual void Toggle();
  TAlignment Alignment() const { return FAlignment; }  // taLeftJustify: box on the left
  void SetAlignment(TAlignment v) { Store(FAlignment, v); }
  TTextLayout ButtonVertAlign() const { return FBtnVAlign; }
  void SetButtonVertAlign(TTextLayout v) { Store(FBtnVAlign, v); }
  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool v) { Store(FEllipsis, v); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v) { FReadOnly = v; }
  bool ReturnIsTab() const { return FReturnIsTab; }
  void SetReturnIsTab(bool v) { FReturnIsTab = v; }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  // True while the box is being pressed (drawing only).
  bool Down() const { return FDown; }
  void SetDown(bool v) { FDown = v; }
  bool Hot() const { return FHot; }
  void SetBounds(int l, int t, int w, int h) override;
  // The box's square in client coordinates, as it is drawn now.
  TRect BoxRect() const;

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  bool DialogChar(TKeyChar Ch, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  unsigned WantedKeys() const override { return FReturnIsTab ? dlgcWantReturn : 0; }

 private:
  void Changed() override { Invalidate(); }
  bool Themed() const;
  void InvalidateBox();

  TCheckBoxState FState = cbUnchecked;
  TAlignment FAlignment = taLeftJustify;
  TTextLayout FBtnVAlign = tlTop;
  bool FEllipsis = false, FReadOnly = false, FReturnIsTab = false, FTransparent = false;
  bool FDown = false, FFocused = false, FHot = false, FMouseDown = false;
  bool FIsWinXP = false;
};
