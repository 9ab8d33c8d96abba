#pragma once
// The tree's styled scroll bars: a style hook that lays a small window over
// each of the tree's scroll bars and paints the bar's elements there in the
// program's own style (arrows, track, thumb; normal, hot, pressed and
// disabled), follows the mouse over the bars for the hot and pressed looks
// and turns a drag of the thumb into scroll messages. Presses on the arrows
// and the track go on to the tree's own scroll bars, which do the stepping.
#include <memory>

#include "controls/tree/style_hook.h"
#include "platform/ui/custom_control.h"

// The scroll-bar elements and their states: each normal state is followed by
// its hot, pressed and disabled states.
struct TColorTones;

enum TThemedScrollBar {
  tsArrowBtnUpNormal,
  tsArrowBtnUpHot,
  tsArrowBtnUpPressed,
  tsArrowBtnUpDisabled,
  tsArrowBtnDownNormal,
  tsArrowBtnDownHot,
  tsArrowBtnDownPressed,
  tsArrowBtnDownDisabled,
  tsArrowBtnLeftNormal,
  tsArrowBtnLeftHot,
  tsArrowBtnLeftPressed,
  tsArrowBtnLeftDisabled,
  tsArrowBtnRightNormal,
  tsArrowBtnRightHot,
  tsArrowBtnRightPressed,
  tsArrowBtnRightDisabled,
  tsThumbBtnHorzNormal,
  tsThumbBtnHorzHot,
  tsThumbBtnHorzPressed,
  tsThumbBtnHorzDisabled,
  tsThumbBtnVertNormal,
  tsThumbBtnVertHot,
  tsThumbBtnVertPressed,
  tsThumbBtnVertDisabled,
  tsUpperTrackHorzNormal,
  tsUpperTrackHorzHot,
  tsUpperTrackHorzPressed,
  tsUpperTrackHorzDisabled,
  tsUpperTrackVertNormal,
  tsUpperTrackVertHot,
  tsUpperTrackVertPressed,
  tsUpperTrackVertDisabled
};

// The program's scroll-bar style: Background the track, Foreground the
// normal thumb and arrows, Hover the hot ones, Selected the pressed ones and
// Disabled the disabled arrows (BrushColor the face, TextColor the arrow).
TColorTones ScrollBarStyleTones();
// Paints one element into R in the program's style.
void DrawScrollBarElement(TCanvas& Canvas, TThemedScrollBar Element, const TRect& R);

class TVclStyleScrollBarsHook : public TMouseTrackControlStyleHook {
 public:
  // The window laid over one scroll bar: the mouse passes through it to the
  // tree below, and its painting asks the hook for the bar.
  class TVclStyleScrollBarWindow : public TCustomControl {
   public:
    TVclStyleScrollBarWindow(TBaseLazyTree* ATree, TVclStyleScrollBarsHook* AOwner, bool AVertical);
    ~TVclStyleScrollBarWindow() override;
    TVclStyleScrollBarsHook* ScrollBarWindowOwner() const { return FScrollBarWindowOwner; }
    void SetScrollBarWindowOwner(TVclStyleScrollBarsHook* Value) { FScrollBarWindowOwner = Value; }
    bool ScrollBarVertical() const { return FScrollBarVertical; }
    // The scroll bar's own state (the window is shown and hidden by placing it).
    bool ScrollBarVisible() const { return FScrollBarVisible; }
    void SetScrollBarVisible(bool Value) { FScrollBarVisible = Value; }
    bool ScrollBarEnabled() const { return FScrollBarEnabled; }
    void SetScrollBarEnabled(bool Value) { FScrollBarEnabled = Value; }
    void Paint() override;

   private:
    TVclStyleScrollBarsHook* FScrollBarWindowOwner = nullptr;
    bool FScrollBarVertical = false;
    bool FScrollBarVisible = false;
    bool FScrollBarEnabled = false;
  };

  explicit TVclStyleScrollBarsHook(TBaseLazyTree* AControl);
  ~TVclStyleScrollBarsHook() override;

  // What the hook shows now (client coordinates of the tree, border-adjusted).
  const TRect& VertScrollBarRect() const { return FVertScrollBarRect; }
  const TRect& HorzScrollBarRect() const { return FHorzScrollBarRect; }
  const TRect& VertScrollBarUpButtonRect() const { return FVertScrollBarUpButtonRect; }
  const TRect& VertScrollBarDownButtonRect() const { return FVertScrollBarDownButtonRect; }
  const TRect& HorzScrollBarUpButtonRect() const { return FHorzScrollBarUpButtonRect; }
  const TRect& HorzScrollBarDownButtonRect() const { return FHorzScrollBarDownButtonRect; }
  const TRect& VertScrollBarSliderTrackRect() const { return FVertScrollBarSliderTrackRect; }
  const TRect& HorzScrollBarSliderTrackRect() const { return FHorzScrollBarSliderTrackRect; }
  TThemedScrollBar VertScrollBarUpButtonState() const { return FVertScrollBarUpButtonState; }
  TThemedScrollBar VertScrollBarDownButtonState() const { return FVertScrollBarDownButtonState; }
  TThemedScrollBar VertScrollBarSliderState() const { return FVertScrollBarSliderState; }
  TThemedScrollBar HorzScrollBarUpButtonState() const { return FHorzScrollBarUpButtonState; }
  TThemedScrollBar HorzScrollBarDownButtonState() const { return FHorzScrollBarDownButtonState; }
  TThemedScrollBar HorzScrollBarSliderState() const { return FHorzScrollBarSliderState; }
  TVclStyleScrollBarWindow* VertScrollBarWindow() const { return FVertScrollBarWindow.get(); }
  TVclStyleScrollBarWindow* HorzScrollBarWindow() const { return FHorzScrollBarWindow.get(); }
  bool LeftMouseButtonDown() const { return FLeftMouseButtonDown; }
  // The thumbs; empty while the bar is hidden or disabled.
  TRect GetVertThumbRect() const;
  TRect GetHorzThumbRect() const;

  virtual void ComputeScrollBarRects();
  virtual void PaintHorzScrollBar(TCanvas& DC);
  virtual void PaintVertScrollBar(TCanvas& DC);
  virtual void RepaintScrollBarWindows();
  void PlaceScrollBarWindows();

 protected:
  void WndProc(TMessage& Message) override;
  void MouseLeave() override;

 private:
  // CM_UPDATE_SCROLLBARS: the tree has updated its scroll bars.
  void ScrollBarUpdateMessage(TMessage& Message);
  void HandleNCButtonDown(TMessage& Message);
  void HandleNCButtonUp(TMessage& Message);
  void HandleNCMouseMove(TMessage& Message);
  void HandleMouseMove(TMessage& Message);
  void HandleButtonUp(TMessage& Message);
  void HandleCaptureChanged(TMessage& Message);
  // The thumb of one bar follows the pointer.
  void DragThumb(int Bar, int Cursor);
  // The end of a thumb drag: the end message, the normal look, the capture freed.
  void EndThumbDrag(int Bar);
  // A message's point in client coordinates, border-adjusted like the rectangles.
  TPoint MessagePoint(const TMessage& Message) const;
  TPoint BorderOffset() const;
  bool InHeader(TPoint P) const;
  bool BarVisible(int Bar) const;
  bool BarEnabled(int Bar) const;
  // One bar's arrows and states, so that both bars take the same steps.
  struct TBarParts {
    const TRect& UpRect;
    const TRect& DownRect;
    TThemedScrollBar& Up;
    TThemedScrollBar& Down;
    TThemedScrollBar& Slider;
    TThemedScrollBar UpNormal, DownNormal, SliderNormal;
  };
  TBarParts Parts(int Bar);
  TRect ThumbRect(int Bar) const;
  void PaintScrollBar(TCanvas& DC, bool Vertical);

  TRect FVertScrollBarRect{}, FHorzScrollBarRect{};
  TRect FVertScrollBarUpButtonRect{}, FVertScrollBarDownButtonRect{};
  TRect FHorzScrollBarUpButtonRect{}, FHorzScrollBarDownButtonRect{};
  TRect FVertScrollBarSliderTrackRect{}, FHorzScrollBarSliderTrackRect{};
  TThemedScrollBar FVertScrollBarUpButtonState = tsArrowBtnUpNormal;
  TThemedScrollBar FVertScrollBarDownButtonState = tsArrowBtnDownNormal;
  TThemedScrollBar FVertScrollBarSliderState = tsThumbBtnVertNormal;
  TThemedScrollBar FHorzScrollBarUpButtonState = tsArrowBtnLeftNormal;
  TThemedScrollBar FHorzScrollBarDownButtonState = tsArrowBtnRightNormal;
  TThemedScrollBar FHorzScrollBarSliderState = tsThumbBtnHorzNormal;
  std::unique_ptr<TVclStyleScrollBarWindow> FVertScrollBarWindow, FHorzScrollBarWindow;
  bool FLeftMouseButtonDown = false;
  int FPrevScrollPos = 0;
  float FScrollPos = 0;
};

// Registers the hook for the string tree and the draw tree, and takes it back.
void RegisterScrollBarsStyleHook();
void UnregisterScrollBarsStyleHook();
