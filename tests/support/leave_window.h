#pragma once
// The ways a user leaves a window without OK, and the question an editor
// window asks first when that would lose a change.
#include <QWidget>

#include <string>

#include "platform/gfx/keys.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

enum class Leave { Escape, CloseBox, Cancel };
inline constexpr Leave kLeaves[] = {Leave::Escape, Leave::CloseBox, Leave::Cancel};

inline const char* Name(Leave l) {
  return l == Leave::Escape ? "Escape" : l == Leave::CloseBox ? "close box" : "Cancel";
}

// Escape to the window, its close box, or a click on `cancel`.
inline void LeaveBy(TForm& f, TControl* cancel, Leave how) {
  switch (how) {
    case Leave::Escape:
      SimKey(&f, VK_ESCAPE, 0, U'\x1b');
      break;
    case Leave::CloseBox:
      f.Handle()->close();
      break;
    case Leave::Cancel:
      SimClick(cancel, cancel->Width() / 2, cancel->Height() / 2);
      break;
  }
  ProcessEvents();
}

inline std::string Discard_Question() { return Lang_Text(txt::table_rows::Ask_Discard_Changes); }
