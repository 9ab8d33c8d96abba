#pragma once
// Qt-side helpers of the window layer (platform internal).
#include <QCursor>
#include <QKeySequence>
#include <QString>
#include <qnamespace.h>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "platform/gfx/keys.h"
#include "platform/gfx/qt_bridge.h"

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }
// A line edit's limit for a limit of n characters (0: none) while it holds a
// text of `held` characters: Qt's own default of 32,767, or any limit below the
// text, would cut the text as it is set. The limit itself is for typing.
inline int QtMaxLength(int n, int held = 0) {
  return n > 0 ? std::max(n, held) : std::numeric_limits<int>::max();
}

class QEvent;
class QInputMethodEvent;
class QLineEdit;
// The one rule of a limit of n characters (0: none) for what comes into a text
// of Held characters in place of Replaced of them (a selection, an input
// method's range), by typing, a paste or an input method: the part of Coming
// that typing it would let in. Its first character takes the place of what it
// replaces (when that is as long), each further one goes in only while the
// text is within the limit; so a text within the limit never passes it, and a
// longer stored one never grows. A character outside the BMP counts two, as
// the editors count, and a cut never parts it: it falls before it.
QString FitComing(const QString& Coming, int n, int Held, int Replaced);
// Qt's limit of a line edit for a limit of n characters (0: none): never below
// the text it holds nor below a text of `coming` characters about to be set, so
// a stored longer value shows whole; otherwise the limit itself. The selection
// and the caret stay.
void FitLineLimit(QLineEdit* Edit, int n, int coming = 0);
// Before an event that may bring text into a line edit (a typed character, a
// paste, a drop, input method text): Qt's limit comes down to the text now
// held, and what the event brings is held as FitComing says: an input
// method's commit is cut to it, Qt's own cut never parts a surrogate pair,
// and a typed character over a selection that does not fit (half a pair's
// room) is taken here (true), the text unchanged.
bool FitLineLimitBefore(QEvent* e, QLineEdit* Edit, int n);
// An input method's commit into a text of Held characters with a selection of
// SelLength from SelStart (the caret when none) held as FitComing says, its
// replacement range counted with the selection; a commit none of which fits
// changes nothing.
void FitCommit(QInputMethodEvent* e, int n, int Held, int SelStart, int SelLength);
// Text a control puts in itself (its paste, a replaced typed character) in
// place of the selection, held as FitComing says; a text none of which fits
// changes nothing.
void InsertWithinLimit(QLineEdit* Edit, int n, const QString& Text);
// A text dragged onto a typing field, dropped there, pasted into it by a
// middle click (X's selection) or committed by an input method, of more than
// Bound characters (0: any), which the field would lay out for seconds: the
// drag shows no effect, the drop, the paste and the commit beep and change
// nothing. True when the event is so taken.
bool RefusePastBound(QEvent* e, int Bound);

// Conversions of Qt input.
uint16_t KeyCodeFromQt(int qtKey, Qt::KeyboardModifiers mods);
// The Qt key of a key code (Qt::Key_unknown for codes it has none for).
int QtKeyFromCode(uint16_t vk);
// A cursor number (TCursor, the numbers of keys.h and own cursors) as Qt's cursor.
QCursor ToQCursor(int c);

class QObject;
class TControl;
// The context of every connection whose slot uses the control: it goes first when
// the control is destroyed, so no signal that its widgets send while they are torn
// down reaches a control that is only partly there.
QObject* SignalContext(const TControl* c);
TShiftState ShiftFromQt(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);

class QEvent;
class TControl;
class TObject;
// A Tab or Shift+Tab key press that the owner asks to keep (Wants answers
// true): the widget then hands it to its key handling instead of Qt's focus chain.
bool IsWantedTab(QEvent* e, TControl* Owner, const std::function<bool(TObject*)>& Wants);

class QMenu;
// Runs Run (with Context alive) in place of the action of Menu, a Qt edit's
// standard menu, whose shortcut is Key's; false when the menu has none.
bool RouteMenuAction(QMenu* Menu, QKeySequence::StandardKey Key, QObject* Context, std::function<void()> Run);
