/*
 * Shows at most one hint at a time, kept in a shared HintState that is never freed.
 * ShowControlHint asks the control for its hint, builds the window from the first class given (the
 * hint's own, then the application's, then the standard one), sizes it with CalcHintRect, places
 * it with ActivateHintData and starts the hide timer. HideHint deletes the window and clears the
 * state. HintPointerMoved and HideHintOn decide when a shown hint goes, and the pause handlers are
 * a separate per-control map.
 */
#include "platform/ui/hint_window.h"

#include <QWidget>
#include <algorithm>
#include <map>

#include "platform/ui/hint_pause.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

namespace {

// A shown hint disappears by itself after this long, as the system's hints do.
constexpr int kHintHidePause = 2500;

// The window is owned here and deleted by HideHint; text, control and cursorRect mean something
// only while window is non-null, which is why the Shown queries check it first.
struct HintState {
  THintWindowClass appClass;
  THintWindow* window = nullptr;
  std::string text;
  const TControl* control = nullptr;
  TRect cursorRect{};
  // Hides the shown hint after the pause; on the test's clock while there is one.
  TTimer* hide = nullptr;
};

HintState& State() {
  // never destroyed: controls torn down late at exit still find it
  static auto& s = *new HintState;
  return s;
}

}  // namespace

// These flags and attributes make the window float as a tooltip that never takes the focus, and
// mouse input passes through it to the windows below.
THintWindow::THintWindow() : TCustomControl(nullptr) {
  QWidget* w = Handle();
  w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                    Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  w->setProperty("kt_popup", true);
  w->setProperty("kt_topmost", true);
  SetColor(clInfoBk);
  ControlStyle = 0;
}

// DT_CALCRECT grows r to fit the wrapped text within MaxWidth, then 6 and 2 pixels of padding are
// added; text measuring 100 by 14 gives (0, 0, 106, 16).
TRect THintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, void*) {
  TCanvas measure;
  measure.Font.Assign(EffectiveFont());
  TRect r = Rect(0, 0, MaxWidth, 0);
  measure.DrawText(AHint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  r.Right += 6;
  r.Bottom += 2;
  return r;
}

void THintWindow::ActivateHint(TRect Rect, const std::string& AHint) {
  SetCaption(AHint);
  // Kept on the monitor that holds its corner.
  const TRect m = plat::MonitorRectNear(Point(Rect.Left, Rect.Top));
  const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
  // The right edge is pulled in first and the left edge second, so a hint wider than the monitor
  // ends up on its left edge. On a monitor spanning 0 to 1920, a 106-wide hint at Left 1850 moves
  // to 1814.
  if (Rect.Right > m.Right) Rect.Left = m.Right - w;
  if (Rect.Left < m.Left) Rect.Left = m.Left;
  if (Rect.Bottom > m.Bottom) Rect.Top = m.Bottom - h;
  if (Rect.Top < m.Top) Rect.Top = m.Top;
  SetBounds(Rect.Left, Rect.Top, w, h);
  SetVisible(true);
  Handle()->raise();
  Repaint();
}

void THintWindow::ActivateHintData(TRect Rect, const std::string& AHint, void*) { ActivateHint(Rect, AHint); }

// Draws a filled background, a black frame, and the caption inset 2 pixels from the top left.
void THintWindow::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.FillRect(ClientRect());
  c.Pen.Color = clBlack;
  c.Brush.Style = bsClear;
  c.Rectangle(ClientRect());
  c.Font.Assign(EffectiveFont());
  c.Font.SetColor(clInfoText);
  TRect r = ClientRect();
  r.Left += 2;
  r.Top += 2;
  c.DrawText(Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

namespace plat {

void SetHintWindowClass(THintWindowClass Class) { State().appClass = std::move(Class); }
bool HasCustomHintWindowClass() { return static_cast<bool>(State().appClass); }
THintWindow* ShownHintWindow() { return State().window; }
std::string ShownHintText() { return State().window ? State().text : std::string(); }
TControl* ShownHintControl() { return State().window ? const_cast<TControl*>(State().control) : nullptr; }

// A non-null OnlyOf that is not the hint's control leaves the hint shown. The state is cleared
// before the window is deleted.
void HideHint(const TControl* OnlyOf) {
  HintState& s = State();
  if (!s.window || (OnlyOf && OnlyOf != s.control)) return;
  THintWindow* w = s.window;
  s.window = nullptr;
  s.control = nullptr;
  s.cursorRect = TRect{};
  s.text.clear();
  if (s.hide) s.hide->SetEnabled(false);
  delete w;
}

void HideHintOn(THintMessage Msg) {
  if (State().window && !State().window->IsHintMsg(Msg)) return;
  HideHint();
}

void HintPointerMoved(const TControl* control, TPoint ClientPos) {
  const HintState& s = State();
  // A cursor rectangle with no width or height never hides the hint on a move.
  if (s.window && s.control == control && s.cursorRect.Right > s.cursorRect.Left &&
      s.cursorRect.Bottom > s.cursorRect.Top && !PtInRect(s.cursorRect, ClientPos))
    HideHint();
}

namespace {
// Never destroyed: a control destroyed during the program's exit still leaves it.
std::map<const TControl*, std::function<void(int&)>>& PauseHandlers() {
  static auto* handlers = new std::map<const TControl*, std::function<void(int&)>>;
  return *handlers;
}
}  // namespace

void SetHintShowPause(const TControl* control, std::function<void(int& Pause)> handler) {
  // Handlers are keyed by the control's address; an empty handler erases the entry.
  if (handler) PauseHandlers()[control] = std::move(handler);
  else PauseHandlers().erase(control);
}

void HintShowPauseOf(const TControl* control, int& Pause) {
  auto it = PauseHandlers().find(control);
  if (it != PauseHandlers().end()) it->second(Pause);
}

bool ShowControlHint(TCustomControl* control, TPoint ClientPos) {
  // Resting again where the shown hint belongs keeps it.
  {
    const HintState& s = State();
    // A pointer resting inside the shown hint's cursor rectangle keeps that hint and still returns
    // true.
    if (s.window && s.control == control && PtInRect(s.cursorRect, ClientPos)) return true;
  }
  HideHint();
  if (!control || !control->ShowHint()) return false;
  THintInfo info;
  info.HintControl = control;
  info.CursorPos = ClientPos;
  const TPoint sp = control->ClientToScreen(ClientPos);
  // The default position is 20 pixels below the pointer, and the default width limit is the
  // monitor's width.
  info.HintPos = Point(sp.X, sp.Y + 20);
  const TRect m = MonitorRectNear(sp);
  info.HintMaxWidth = m.Right - m.Left;
  std::string text = control->Hint();
  // HintShow may change both the text and info; a false result or empty text shows nothing, after
  // the old hint was already hidden.
  if (!control->HintShow(text, info) || text.empty()) return false;
  HintState& s = State();
  const THintWindowClass& cls = info.HintWindowClass ? info.HintWindowClass : s.appClass;
  THintWindow* w = cls ? cls() : new THintWindow();
  w->SetColor(info.HintColor);
  TRect r =
      w->CalcHintRect(info.HintMaxWidth > 0 ? info.HintMaxWidth : m.Right - m.Left, text, info.HintData);
  // The window's own offset (a frame around the text) moves it from the hint position.
  OffsetRect(r, info.HintPos.X, info.HintPos.Y);
  s.window = w;
  s.text = text;
  s.control = control;
  s.cursorRect = info.CursorRect;
  w->ActivateHintData(r, text, info.HintData);
  // The timer is made once and reused for every hint.
  if (!s.hide) {
    s.hide = new TTimer(nullptr);  // kept, as the state is
    s.hide->SetInterval(kHintHidePause);
    s.hide->OnTimer = [](TObject*) { HideHint(); };
  }
  // Disabling and then enabling the timer restarts its countdown.
  s.hide->SetEnabled(false);  // a fresh pause for each hint
  s.hide->SetEnabled(true);
  return true;
}

}  // namespace plat
