#pragma once
// The base of the self-painting controls: a container control like every
// other (owner, parent, bounds, visibility, font, colour, hint, cursor and
// tab stop are those of TControl) with a canvas, a paint stage and the
// classic input stages as overridable operations. A subclass overrides a
// stage and calls the base version to keep the chain (the base versions fire
// the On... events).
//
// Keys: a key press first asks WantedKeys(); Tab, Enter, Escape and the
// arrows that the control does not want are offered as a dialog key: to every
// control of the window (DialogKey), then (Enter and Escape) to the windows
// above as an unhandled key; when nobody takes them, Tab and the arrows move the focus. Then KeyDown
// runs; then, for a typed character, a control that does not want
// characters (or any control with Alt held) offers it as a dialog character
// (accelerators), and otherwise KeyPress runs, where the character may be
// dropped (set to 0) or replaced.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/gfx/keys.h"
#include "platform/ui/control.h"

// Control style marks.
constexpr unsigned csCaptureMouse = 1, csClickEvents = 2, csDoubleClicks = 4;

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TTimerEvent = std::function<void(TObject* Sender, int Id)>;

class CustomControlWidget;
struct THintInfo;

class TCustomControl : public TWinControl {
 public:
  // Placed in AParent at once (which also owns it); without a parent the
  // control is a window of its own, shown by SetVisible(true).
  explicit TCustomControl(TWinControl* AParent = nullptr);
  ~TCustomControl() override;

  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int v) override;
  void SetClientHeight(int v) override;
  // A frame around the client area, outside it (the window system's
  // non-client area, where a border and a header live): Left, Top, Right and
  // Bottom are its widths on each side. The client area starts inside it, so
  // a stage's point in the frame lies outside the client rectangle (negative
  // above and left of it), InvalidateRect reaches the frame the same way, and
  // child controls are placed in client coordinates. PaintNonClient paints
  // the frame on a canvas of the whole window ((0, 0) at the window's
  // top-left; the client area is clipped out).
  TRect NonClientFrame() const { return ncFrame_; }
  void SetNonClientFrame(const TRect& Widths);
  // The frame's top side alone (a band above the client area).
  int NonClientTop() const { return ncFrame_.Top; }
  void SetNonClientTop(int Height);
  TPoint ClientOrigin() const override { return TPoint{ncFrame_.Left, ncFrame_.Top}; }
  // Visible with every parent up to a shown window.
  bool ParentShowing() const;
  void SetVisible(bool v) override;
  // Caption is the control's own text; painting shows it as it likes.
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  // Tab reaches only tab stops; a click focuses nothing by itself (a control
  // that wants the focus on a click calls SetFocus in MouseDown).
  void SetTabStop(bool v) override;
  unsigned ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;

  bool MouseCapture() const;
  void SetMouseCapture(bool on);
  // The cursor shown over the control now, chosen case by case without
  // changing the Cursor property.
  void ShowCursor(TCursor c);
  TCursor ShownCursor() const { return shownCursor_; }
  // While KeyDown runs: the character the key types (0 for none).
  TKeyChar KeyDownChar() const { return keyDownChar_; }

  // Painting: Invalidate asks for a paint later, Repaint paints now (when shown).
  TCanvas& Canvas() { return canvas_; }
  // Moves what the client rectangle Area shows by (Dx, Dy), clipped to Area
  // (a slide reuses the pixels on screen); the strip it uncovers is repainted.
  void ScrollRect(int Dx, int Dy, const TRect& Area);
  void InvalidateRect(const TRect& r);
  // Runs Paint into a bitmap of the control's size (tests, drag images).
  void PaintTo(TBitmap& bmp);
  // While painting: runs `paint` on the canvas bound to an off-screen picture
  // of the control's size, filled with `background`, and then copies the
  // picture to the surface being painted (double buffering).
  void PaintBuffered(TColor background, const std::function<void()>& paint);

  // Numbered timers: Timer(id) runs every ms milliseconds until killed.
  void SetTimer(int id, int ms);
  void KillTimer(int id);
  bool TimerActive(int id) const { return timers_.count(id) != 0; }

  // The questions and offers of the dialog keyboard interface.
  virtual unsigned WantedKeys() const { return 0; }
  virtual bool DialogKey(uint16_t /*key*/, TShiftState /*shift*/) { return false; }
  virtual bool DialogChar(TKeyChar /*ch*/, TShiftState /*shift*/) { return false; }

  // Events (OnClick, OnDblClick, OnEnter, OnExit and OnResize are TControl's).
  TNotifyEvent OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseWheelEvent OnMouseWheel;
  TTimerEvent OnTimer;

  // The stages; public so that a window can drive them (and tests can check them).
  virtual void Paint();
  virtual void PaintNonClient() {}
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void DblClick();
  virtual void MouseEnter();
  virtual void MouseLeave();
  // WheelDelta: +120 per notch away from the user. True when handled.
  virtual bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void KeyPress(TKeyChar& key);
  virtual void KeyUp(uint16_t& key, TShiftState shift);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void Resize();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  void FontChanged() override;
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void Timer(int id);
  // The window stopped being the active one while the control may run a
  // mouse mode (a drag): the mode ends without its drop.
  virtual void CancelMode() {}
  // The system's visual theme changed.
  virtual void ThemeChanged() {}
  // The mouse rests on the control: HintStr starts as Hint() and Info holds
  // the defaults; false (or an empty text) shows no hint.
  virtual bool HintShow(std::string& HintStr, THintInfo& Info);

 protected:
  bool PaintsItself() const override { return true; }
  void ApplyColor() override { ColorChanged(); }
  // The part of the client area the window system asks to paint now; empty
  // when all of it is painted (PaintTo).
  TRect PaintRect() const { return paintRect_; }

 private:
  friend class CustomControlWidget;
  CustomControlWidget* W() const;
  TCanvas canvas_;
  std::string caption_;
  TRect paintRect_;
  TCursor shownCursor_ = crDefault;
  TKeyChar keyDownChar_ = 0;
  TRect ncFrame_{};
  std::map<int, int> timers_;  // own id -> interval, while it runs (the timers are the widget's TTimers)
};

// Offers a dialog key to every self-painting control under `root` (in tab
// order of creation) until one takes it. True when taken.
bool BroadcastDialogKey(QWidget* root, uint16_t key, TShiftState shift);
// The same for a dialog character (accelerators).
bool BroadcastDialogChar(QWidget* root, TKeyChar ch, TShiftState shift);

// The system's wheel setting: lines to scroll per notch (-1: a page); once
// set here, the value set.
int WheelScrollLines();
void SetWheelScrollLines(int Lines);
// Pixels the pointer moves before a press becomes a drag.
int MouseDragThreshold();

// A hint window at a screen position; CancelHint hides it.
void ActivateHint(const TPoint& screenPos, const std::string& text);
void CancelHint();
