#pragma once
// Hints: when the mouse rests on a control that shows hints, the window
// system asks the control for its hint (TCustomControl::HintShow) and shows
// it in a hint window: a frameless top-level window that stays on top, casts
// a shadow and never takes the focus. A control may name its own window class
// for one hint; the application's class applies otherwise.
#include <functional>
#include <string>

#include "platform/ui/custom_control.h"

class THintWindow;
// Makes the window that shows one hint.
using THintWindowClass = std::function<THintWindow*()>;

// What a control may change before its hint shows.
struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint CursorPos;  // the pointer, client coordinates of HintControl
  TPoint HintPos;    // the hint's top-left corner, screen coordinates
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  THintWindowClass HintWindowClass;  // empty: the application's
  void* HintData = nullptr;
  // While the pointer stays in this part of the control (client coordinates)
  // the hint stays as it is; leaving it hides the hint. Empty: no such part.
  TRect CursorRect{};
};

// What may close a shown hint besides the pointer leaving it.
enum THintMessage : uint8_t { hmsgKey, hmsgNonClientMouseMove };

class THintWindow : public TCustomControl {
 public:
  THintWindow();
  // The size the hint needs, at (0, 0).
  virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData);
  // Shows the hint on Rect (screen coordinates), on top and without activation.
  virtual void ActivateHint(TRect Rect, const std::string& AHint);
  virtual void ActivateHintData(TRect Rect, const std::string& AHint, void* AData);
  // Whether the message closes the hint (every one does by default).
  virtual bool IsHintMsg(THintMessage) const { return true; }
  void Paint() override;
};

namespace plat {
// The application's hint window class; empty gives the standard one back.
void SetHintWindowClass(THintWindowClass Class);
bool HasCustomHintWindowClass();
// The window showing a hint now (null when none) and its text.
THintWindow* ShownHintWindow();
std::string ShownHintText();
TControl* ShownHintControl();
// Asks control for its hint at a client point and shows it (what the window
// system does when the mouse rests there). False when no hint shows.
bool ShowControlHint(TCustomControl* control, TPoint ClientPos);
// Hides the hint (also CancelHint); with a control only its own hint.
void HideHint(const TControl* OnlyOf = nullptr);
// A message reaches a control: hides the hint unless its window keeps it.
void HideHintOn(THintMessage Msg);
// The pointer moved on control: a hint of it with a cursor rectangle
// disappears once the pointer leaves that rectangle.
void HintPointerMoved(const TControl* control, TPoint ClientPos);
}  // namespace plat
