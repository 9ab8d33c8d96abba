#pragma once
// Shared by the editor tests: a fixed locale and a shown host window whose
// editors receive real key and mouse events.
#include <gtest/gtest.h>

#include "controls/editors/ex_custom_dropdown.h"
#include "platform/core/locale.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen.h"

namespace editor_test {

// "." decimal and "," thousand separator.
struct FixedLocale {
  FixedLocale() {
    plat::LocaleSettings s;
    s.decimal_separator = ".";
    s.thousand_separator = ",";
    s.date_separator = "/";
    s.time_separator = ":";
    s.short_date_format = "dd/MM/yyyy";
    plat::SetLocaleOverride(s);
  }
  ~FixedLocale() { plat::ClearLocaleOverride(); }
};

struct Screen768 {
  Screen768() { plat::SetScreenOverride(Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 768)); }
  ~Screen768() { plat::ClearScreenOverride(); }
};

// A descendant as the family builds them: its control lives in the form.
class TListDropDown : public TExCustomDropDown {
 public:
  explicit TListDropDown(TWinControl* AParent) : TExCustomDropDown(AParent) {
    list = new TCustomControl(DropDownForm()->Client());
    list->SetBounds(0, 0, 150, 100);
    list->SetTabStop(true);
    SetControl(list);
    SetFocusControl(list);
  }
  TCustomControl* list;
};

// A frameless window at (0, 500) holding one editor at (10, 20).
template <class Editor>
struct ShownEditor : ::testing::Test {
  ShownEditor() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 500, 400, 150);
    editor = new Editor(&form);
    editor->SetBounds(10, 20, 200, 21);
    editor->SetTabStop(true);
    form.Show();
    // On an X server the window's own exposure and focus come a round trip
    // later; arriving after a drop-down opened, they would close it.
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  // Focuses the edit and puts the caret (and a selection) where asked.
  void Focus(int selStart, int selLength = 0) {
    editor->Edit()->SetFocus();
    ProcessEvents();
    editor->Edit()->SetSelection(selStart, selLength);
  }
  // Opens the list as a user does, with Alt+Down in the edit.
  void Open() {
    SimKey(editor->Edit(), VK_DOWN, ssAlt);
    ProcessEvents();
    ASSERT_TRUE(editor->DroppedDown());
  }
  Screen768 screen;
  FixedLocale locale;
  TForm form;
  Editor* editor;
};

}  // namespace editor_test
