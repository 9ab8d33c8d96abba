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
class QLineEdit;
// The one routine of a line edit's limit of n characters (0: none): Qt's limit
// never below the text it holds nor below a text of `coming` characters about
// to be set, so a stored longer value shows whole; otherwise the limit itself.
// The selection and the caret stay.
void FitLineLimit(QLineEdit* Edit, int n, int coming = 0);
// Before an event that may lengthen the text (a typed character, a paste, a
// drop, input method text): Qt's limit comes down to the text now held, so
// typing or pasting never makes a text longer than the limit, nor a longer
// stored text longer than it is.
void FitLineLimitBefore(QEvent* e, QLineEdit* Edit, int n);
// A text dragged onto a typing field, dropped there or pasted into it by a
// middle click (X's selection) of more than Bound characters (0: any), which
// the field would lay out for seconds: the drag shows no effect, the drop
// and the paste beep and change nothing. True when the event is so taken.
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
