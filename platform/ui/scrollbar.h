#pragma once
// The window system's scroll bar as a control of its own: a range, a
// position and a page; the position follows the thumb while it is dragged.
#include "platform/ui/control.h"

// Scoped: the grid's scroll-bar setting already uses the sb names.
enum class TScrollBarKind { Horizontal, Vertical };

class TScrollBar : public TWinControl {
 public:
  TScrollBar(TWinControl* AParent, TScrollBarKind Kind);
  int Position() const;
  void SetPosition(int v);
  int Max() const;
  // Min is 0; PageSize is the part that is seen.
  void SetParams(int Max, int PageSize, int SmallChange);
  // The scroll bar's width (vertical) or height (horizontal) as the system draws it.
  static int SystemSize();
  // The user moved the position.
  TNotifyEvent OnScroll;
};
