#pragma once
// Synthesized input for tests: mouse and keys delivered the way the window
// system delivers them. Mouse events go through the control's window when it
// is shown (so the window's capture rules apply), else straight to the control.
#include <cstdint>
#include <string>

#include "platform/gfx/custom_control.h"

void SimMouseDown(QWidget* w, TMouseButton b, int x, int y, TShiftState shift = 0);
void SimMouseUp(QWidget* w, TMouseButton b, int x, int y, TShiftState shift = 0);
// Buttons held are taken from shift (ssLeft, ssRight, ssMiddle).
void SimMouseMove(QWidget* w, int x, int y, TShiftState shift = 0);
// Press, release, then the second press as Qt 6 delivers it: press and double-click.
void SimDblClick(QWidget* w, int x, int y);
void SimClick(QWidget* w, int x, int y);
void SimMouseEnter(QWidget* w);
void SimMouseLeave(QWidget* w);
void SimWheel(QWidget* w, int delta, int x, int y, TShiftState shift = 0);
// A key to the focused widget of w's window (or w itself when nothing has the
// focus); ch is the character the key types (0: none).
void SimKeyDown(QWidget* w, uint16_t key, TShiftState shift = 0, char32_t ch = 0);
void SimKeyUp(QWidget* w, uint16_t key, TShiftState shift = 0);
// Down and up.
void SimKey(QWidget* w, uint16_t key, TShiftState shift = 0, char32_t ch = 0);
// Every character of a UTF-8 text as key down, character and key up.
void SimType(QWidget* w, const std::string& text);
// Makes w's window the active one (so that focus changes take effect).
void SimActivate(QWidget* w);
// Runs pending events (paints, timers due) once.
void ProcessEvents();
