#pragma once
// A balloon tip with a title, a text and an icon, pointing at a place of a
// control (a rejected value in an editor). Tests see it through BalloonTipHook.
#include <memory>
#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TControl;

namespace plat {
// Icon: 0 none, 1 information, 2 warning, 3 error.
void ShowBalloonTip(TControl* At, TPoint ClientPos, const std::string& Title, const std::string& Text,
                    int Icon);

// The balloon window of a control: a title with its icon above a text,
// wrapped at MaxWidth, shown near the mouse on top of the other windows and
// never taking the focus. One window per control; Pop hides it.
class TBalloonTipWindow {
 public:
  explicit TBalloonTipWindow(TControl* Owner);
  ~TBalloonTipWindow();
  TBalloonTipWindow(const TBalloonTipWindow&) = delete;
  TBalloonTipWindow& operator=(const TBalloonTipWindow&) = delete;
  // clNone keeps the platform's colour.
  void SetColors(TColor TextColor, TColor BackgroundColor);
  // Milliseconds; -1 keeps the platform's.
  void SetDelays(int Initial, int Reshow, int AutoHide);
  int InitialDelay() const;
  int ReshowDelay() const;
  int AutoHideDelay() const;
  // 255 opaque.
  void SetOpacity(int Opacity);
  int Opacity() const;
  void SetMaxWidth(int Width);
  // Icon: 0 none, 1 information, 2 warning, 3 error.
  void Show(TPoint ScreenPos, const std::string& Title, const std::string& Text, int Icon);
  void Pop();
  bool Shown() const;
  std::string Title() const;
  std::string Text() const;
  int Icon() const;
  TRect BoundsRect() const;
  bool Topmost() const;
  bool TakesFocus() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};
}  // namespace plat
