// The keyboard of every dialog as a user meets it: Escape closes it from
// whatever has the focus, and Alt+letter reaches the buttons while an edit
// has the focus.
#include <gtest/gtest.h>

#include <string>

#include "app/windows.h"
#include "controls/buttons/face_button.h"
#include "editors/gateway/general_parameters_window.h"
#include "platform/ui/stdctrls.h"
#include "services/texts/text_ids.h"
#include "tests/support/program_windows.h"

namespace {

class WindowKeys : public ProgramWindowsTest {
 protected:
  // The first shown and enabled one-line edit of the window, or null.
  static TEdit* FirstEdit(TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      if (!c->CanFocus()) continue;
      if (auto* e = dynamic_cast<TEdit*>(c); e && !e->ReadOnly()) return e;
      if (auto* w = dynamic_cast<TWinControl*>(c))
        if (TEdit* e = FirstEdit(w)) return e;
    }
    return nullptr;
  }

  plat::MessageBoxRecorder boxes_;
};

TEST_F(WindowKeys, EscapeClosesEveryDialogFromWhereverTheFocusIs) {
  for (int id = wFNew_Project; id < kWindowCount; ++id) {
    TForm* f = Window(TWindowId(id));
    ASSERT_NE(f, nullptr);
    SCOPED_TRACE(Window_Class_Name(TWindowId(id)));
    // Once from the first field the window focuses, once from an edit.
    for (int round = 0; round < 2; ++round) {
      int result = -1;  // stays when the window has no edit
      Show(*f, [&] {
        SimActivate(f);
        ProcessEvents();
        if (round == 1) {
          TEdit* e = FirstEdit(f);
          if (!e) return;
          e->SetFocus();
          ProcessEvents();
        }
        SimKey(f, VK_ESCAPE, 0, U'\x1b');
        ProcessEvents();
        result = f->ModalResult();
      });
      if (result != -1) {
        EXPECT_EQ(result, mrCancel) << "round " << round;
      }
    }
  }
}

TEST_F(WindowKeys, AltLetterPressesTheButtonWhileAnEditHasTheFocus) {
  auto* f = Window_As<TFParGen>(wFParGen);
  ASSERT_NE(f, nullptr);
  Lang_Texts[txt::par_gen::Btn_Cancel] = "&Close";
  f->Set_Lang();
  const int result = Show(*f, [&] {
    SimActivate(f);
    auto* name = f->Ctl<TEdit>("E_EthConn_Device_Name");
    SimClick(name, 5, 5);
    SimType(name, "gw");
    ASSERT_TRUE(name->Focused());
    SimKey(f, 'X', ssAlt, U'x');  // no button has it: nothing happens
    EXPECT_EQ(f->ModalResult(), mrNone);
    boxes_.Answers = {mrYes};  // give up what was typed
    SimKey(f, 'C', ssAlt, U'c');
    EXPECT_EQ(f->ModalResult(), mrCancel);
    EXPECT_EQ(name->Text(), "gw");
  });
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{Lang_Text(txt::table_rows::Ask_Discard_Changes)});
}

}  // namespace
