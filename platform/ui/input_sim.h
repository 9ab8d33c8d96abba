#pragma once
// Synthesized input for tests: mouse and keys delivered the way the window
// system delivers them. Mouse events go through the control's window when it
// is shown (so the window's capture rules apply), else straight to the control.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/form.h"

// What the input goes to: a control, or a widget of the platform's own.
struct TSimTarget {
  TSimTarget(QWidget* widget) : w(widget) {}  // NOLINT: both convert implicitly
  TSimTarget(const TControl* c) : w(c ? c->Handle() : nullptr) {}  // NOLINT
  template <class T>
  TSimTarget(const TFormPart<T>& c) : TSimTarget(static_cast<const TControl*>(c.get())) {}  // NOLINT
  QWidget* w;
};

void SimMouseDown(TSimTarget w, TMouseButton b, int x, int y, TShiftState shift = 0);
void SimMouseUp(TSimTarget w, TMouseButton b, int x, int y, TShiftState shift = 0);
// Buttons held are taken from shift (ssLeft, ssRight, ssMiddle).
void SimMouseMove(TSimTarget w, int x, int y, TShiftState shift = 0);
// Press, release, then the second press as Qt 6 delivers it: press and double-click.
void SimDblClick(TSimTarget w, int x, int y);
void SimClick(TSimTarget w, int x, int y);
// A click made while the program is busy: the window system keeps it queued
// until the program next handles its events.
void SimQueuedClick(TSimTarget w, int x, int y);
void SimMouseEnter(TSimTarget w);
void SimMouseLeave(TSimTarget w);
void SimWheel(TSimTarget w, int delta, int x, int y, TShiftState shift = 0);
// The mouse moves to (x, y) and rests there: the window system's hint request.
void SimHintPause(TSimTarget w, int x, int y);
// A key to the focused widget of w's window (or w itself when nothing has the
// focus); ch is the character the key types (0: none).
void SimKeyDown(TSimTarget w, uint16_t key, TShiftState shift = 0, char32_t ch = 0);
void SimKeyUp(TSimTarget w, uint16_t key, TShiftState shift = 0);
// A further press of a key held down (the keyboard's auto-repeat).
void SimKeyRepeat(TSimTarget w, uint16_t key, char32_t ch = 0);
// Down and up.
void SimKey(TSimTarget w, uint16_t key, TShiftState shift = 0, char32_t ch = 0);
// Every character of a UTF-8 text as key down, character and key up.
void SimType(TSimTarget w, const std::string& text);
// Makes w's window the active one (so that focus changes take effect).
void SimActivate(TSimTarget w);
// Asks the window system to make w's window the active one, as a window
// manager gives a window the keyboard back when another one it gave it to
// has gone, and runs events until the window system has done so: on an X
// server the window that went is deactivated a while after it went, which
// would undo an activation made before. Gives up after limitMs.
bool WaitActive(TSimTarget w, int limitMs = 20000);
// A drag from another program as the window system delivers it to w: enter
// and move at each point (client coordinates), then the drop at the last one
// (or a leave when Drop is false). Shift holds the keys and buttons held;
// returns the effect the target chose at the end.
int SimDragDrop(TSimTarget w, const plat::TDragData& Data, const std::vector<TPoint>& Points,
                TShiftState Shift = ssLeft, int OkEffects = plat::deCopy | plat::deMove, bool Drop = true);
// Puts the mouse pointer at a screen point (without a mouse event).
void SimCursorPos(int x, int y);
// The system's visual theme changes, as the window system tells w.
void SimThemeChange(TSimTarget w);
// The desktop's settings changed, as the application hears it: the kinds of
// plat::dcTheme, dcFonts, dcColors, dcStyle (desktop_changes.h).
void SimDesktopChange(unsigned kinds);
// Runs pending events (paints, timers due) once.
void ProcessEvents();
// Runs events until ready() holds, or until limitMs passed; returns ready().
// On an X server a paint, an exposure, the focus or an activation comes a
// round trip or more after what asked for it, later on a loaded machine: a
// test waits here for the very thing it checks, never for one round of events.
bool WaitUntil(const std::function<bool()>& ready, int limitMs = 20000);
// Whether w's window is on the screen and can be painted.
bool IsExposed(TSimTarget w);
// Runs events until w's window is on the screen and can be painted: on an X
// server that takes a round trip after showing. Gives up after limitMs.
bool WaitExposed(TSimTarget w, int limitMs = 20000);
