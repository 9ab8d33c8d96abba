#pragma once
// The tree's own hint window: measures the hint of a cell (the control's
// hint, a node's hint or a cut-off cell text), draws it or lets the
// application draw it, stays whole on the desktop and can fade or slide in
// over what the screen showed beneath it.
#include <functional>
#include <memory>
#include <string>

#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"
#include "platform/ui/hint_window.h"

class TBaseLazyTree;

enum TLTTooltipLineBreakStyle : uint8_t { hlbDefault, hlbForceSingleLine, hlbForceMultiLine };
enum TLTHintKind : uint8_t { vhkText, vhkOwnerDraw };

struct TLTHintData {
  TBaseLazyTree* Tree = nullptr;
  PLazyNode Node = nullptr;
  TColumnIndex Column = NoColumn;
  // The size the application asked for an owner-drawn hint.
  TRect HintRect{};
  std::string DefaultHint;
  std::string HintText;
  TAlignment Alignment = taLeftJustify;
  TLTTooltipLineBreakStyle LineBreakStyle = hlbDefault;
};

class TLazyTreeHintWindow : public THintWindow {
 public:
  TLazyTreeHintWindow();
  ~TLazyTreeHintWindow() override;
  // The hint's size for at most MaxWidth (AData: a TLTHintData); empty
  // without data or text. Its top-left corner is (-1, -1).
  TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData) override;
  TRect CalcHintRect(int MaxWidth, const std::string& AHint, const TLTHintData* AData) {
    return CalcHintRect(MaxWidth, AHint, static_cast<void*>(const_cast<TLTHintData*>(AData)));
  }
  // Places the window at Rect (screen) inside the desktop, shows it without
  // activation and runs the tree's hint animation.
  void ActivateHint(TRect Rect, const std::string& AHint) override;
  void ActivateHintData(TRect Rect, const std::string& AHint, void*) override { ActivateHint(Rect, AHint); }
  // Keys and non-client mouse moves leave a shown hint alone.
  bool IsHintMsg(THintMessage Msg) const override;
  void HideHint() { SetVisible(false); }
  const TLTHintData& HintData() const { return FHintData; }
  // One animation step; false stops the animation.
  virtual bool AnimateStep(uint32_t Step, int StepSize);
  // Composes the hint (step 0) and shows the step: the whole hint for a
  // step size below 1, else the fade or slide at Step.
  virtual void PaintStep(uint32_t Step, int StepSize);
  // The screen under the hint, the composed hint and what the window shows.
  const TBitmap& BackgroundPicture() const { return FBackground; }
  const TBitmap& DrawBuffer() const { return FDrawBuffer; }
  const TBitmap& ShownPicture() const { return FTarget; }
  // The number of steps the last animation ran (the final step not counted).
  int AnimationSteps() const { return FAnimationSteps; }

 protected:
  void Paint() override;
  void VisibleChanged() override;
  // The kind the tree gives the hint's cell (text without a node).
  TLTHintKind Kind() const;
  bool IsNodeTooltip() const;
  // A node tooltip's font is the tree's; other hints use the hint font.
  void AssignHintFont(TCanvas& Canvas);

 private:
  void ComposeHint();
  void ShowPicture();
  TLTHintData FHintData;
  TBitmap FBackground, FDrawBuffer, FTarget;
  int FTextHeight = 0;
  int FAnimationSteps = 0;
  bool FFinalShown = false;
  // Cleared when the window goes: a running animation loop stops at its next step.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
