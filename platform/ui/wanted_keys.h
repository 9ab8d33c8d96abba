#pragma once
// A filter in front of a control's answer to which keys it keeps from the
// window's own handling (the dlgc... bits of keys.h: arrows, Tab, Enter,
// Escape, characters; for the standard edits, whether they keep Tab). The
// holder of a control placed in one of its cells stands in front of it, so
// the control sees the keys the holder's key handling needs.
#include <functional>

class TControl;

// Gets the control's own answer and gives the one in effect.
using TWantedKeysFilter = std::function<unsigned(unsigned Own)>;

// An empty filter takes it away; it also goes with the control.
void SetWantedKeysFilter(TControl* Control, TWantedKeysFilter Filter);
bool HasWantedKeysFilter(const TControl* Control);
// Own through the control's filter (Own itself without one).
unsigned FilterWantedKeys(const TControl* Control, unsigned Own);
