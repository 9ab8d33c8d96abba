#pragma once
// The tree's own hint window: a pop-up that measures and paints a hint text
// (or lets the application draw it) and stays whole on the desktop.
#include <functional>
#include <string>

#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"
#include "platform/ui/custom_control.h"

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

class TLazyTreeHintWindow : public TCustomControl {
 public:
  explicit TLazyTreeHintWindow(TWinControl* AParent);
  // The hint's size for at most MaxWidth; empty without data or text.
  virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, const TLTHintData* AData);
  // Places the window at Rect (screen) inside the desktop and shows it without activation.
  virtual void ActivateHint(TRect Rect, const std::string& AHint);
  void HideHint() { SetVisible(false); }
  const TLTHintData& HintData() const { return FHintData; }

 protected:
  void Paint() override;
  // The kind the tree gives the hint's cell (text without a node).
  TLTHintKind Kind() const;

 private:
  TLTHintData FHintData;
  std::string FText;
  int FTextHeight = 0;
};
