#pragma once
// The base of the self-painting controls: a window with a canvas and a paint
// hook, and the classic input stages as overridable operations. A subclass
// overrides a stage and calls the base version to keep the chain (the base
// versions fire the On... events).
//
// Keys: a key press first asks WantedKeys(); Tab, Enter, Escape and the
// arrows that the control does not want are offered as a dialog key: to every
// control of the window (DialogKey), then (Enter and Escape) to the windows
// above as an unhandled key; when nobody takes them, Tab and the arrows move the focus. Then KeyDown
// runs; then, for a typed character, a control that does not want
// characters (or any control with Alt held) offers it as a dialog character
// (accelerators), and otherwise KeyPress runs, where the character may be
// dropped (set to 0) or replaced.
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "platform/gfx/graphics.h"
#include "platform/gfx/keys.h"

// Control style marks.
constexpr unsigned csCaptureMouse = 1, csClickEvents = 2, csDoubleClicks = 4;

class TCustomControl : public QWidget {
 public:
  explicit TCustomControl(QWidget* parent = nullptr);
  ~TCustomControl() override;

  // Position and size in the parent's client coordinates.
  int Left() const { return x(); }
  int Top() const { return y(); }
  int Width() const { return width(); }
  int Height() const { return height(); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  void SetBounds(int l, int t, int w, int h);
  TRect ClientRect() const { return Rect(0, 0, Width(), Height()); }
  TRect BoundsRect() const { return Bounds(Left(), Top(), Width(), Height()); }
  TPoint ClientToScreen(const TPoint& p) const;
  TPoint ScreenToClient(const TPoint& p) const;

  // The control's own visible and enabled marks (not its parents').
  bool Visible() const { return !isHidden(); }
  void SetVisible(bool v) { setVisible(v); }
  // Visible with every parent up to a shown window.
  bool Showing() const { return isVisible(); }
  bool ParentShowing() const { return parentWidget() && parentWidget()->isVisible(); }
  bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
  void SetEnabled(bool e);

  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& s);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  // Tab reaches only tab stops; a click focuses nothing by itself (a control
  // that wants the focus on a click calls SetFocus in MouseDown).
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v);
  std::string Name() const;
  void SetName(const std::string& n);
  intptr_t Tag = 0;
  unsigned ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;

  int Cursor() const { return cursor_; }
  void SetCursor(int c);

  bool Focused() const { return hasFocus(); }
  bool CanFocus() const { return isVisible() && isEnabled(); }
  void SetFocus();
  bool MouseCapture() const;
  void SetMouseCapture(bool on);

  // Painting: Invalidate asks for a paint later, Repaint paints now (when shown).
  TCanvas& Canvas() { return canvas_; }
  void Invalidate() { update(); }
  void InvalidateRect(const TRect& r);
  void Repaint() { repaint(); }
  // Runs Paint into a bitmap of the control's size (tests, drag images).
  void PaintTo(TBitmap& bmp);

  // Numbered timers: Timer(id) runs every ms milliseconds until killed.
  void SetTimer(int id, int ms);
  void KillTimer(int id);
  bool TimerActive(int id) const { return timers_.count(id) != 0; }

  // The questions and offers of the dialog keyboard interface.
  virtual unsigned WantedKeys() const { return 0; }
  virtual bool DialogKey(uint16_t /*key*/, TShiftState /*shift*/) { return false; }
  virtual bool DialogChar(TKeyChar /*ch*/, TShiftState /*shift*/) { return false; }

  // Events.
  std::function<void(TCustomControl*)> OnClick, OnDblClick, OnEnter, OnExit, OnResize, OnMouseEnter,
      OnMouseLeave;
  std::function<void(TCustomControl*, TMouseButton, TShiftState, int, int)> OnMouseDown, OnMouseUp;
  std::function<void(TCustomControl*, TShiftState, int, int)> OnMouseMove;
  std::function<void(TCustomControl*, uint16_t&, TShiftState)> OnKeyDown, OnKeyUp;
  std::function<void(TCustomControl*, TKeyChar&)> OnKeyPress;
  std::function<bool(TCustomControl*, TShiftState, int, TPoint)> OnMouseWheel;
  std::function<void(TCustomControl*, int)> OnTimer;

  // The stages; public so that a window can drive them (and tests can check them).
  virtual void Paint();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Click();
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
  virtual void FontChanged();
  virtual void ColorChanged();
  virtual void TextChanged();
  virtual void Timer(int id);

  void setVisible(bool visible) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  bool event(QEvent* e) override;

 private:
  bool OfferDialogKey(uint16_t key, TShiftState shift, QKeyEvent* e);
  TCanvas canvas_;
  TFont font_;
  TColor color_ = clBtnFace;
  std::string caption_, hint_;
  bool showHint_ = false;
  bool tabStop_ = false;
  bool clicked_ = false;
  bool lastWasDouble_ = false;
  qint64 lastPressMs_ = -1000000;
  QPoint lastPressPos_;
  int lastPressButton_ = -1;
  int cursor_ = 0;
  std::map<int, int> timers_;  // own id -> Qt timer id
};

// Offers a dialog key to every self-painting control under `root` (in tab
// order of creation) until one takes it. True when taken.
bool BroadcastDialogKey(QWidget* root, uint16_t key, TShiftState shift);
// The same for a dialog character (accelerators).
bool BroadcastDialogChar(QWidget* root, TKeyChar ch, TShiftState shift);

// The system's wheel setting: lines to scroll per notch.
int WheelScrollLines();

// Own cursors: an image with its hot spot under a number from kCursorFirstOwn on.
void RegisterCursor(int id, const TBitmap& image, int hotX, int hotY);

// A hint window at a screen position; CancelHint hides it.
void ActivateHint(const TPoint& screenPos, const std::string& text);
void CancelHint();

// Conversions of Qt input (platform internal).
uint16_t KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers mods);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
