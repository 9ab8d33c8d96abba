// A rule typed into an open cell editor of the LoRaWAN table, then another
// window takes the keyboard: a switch to another program and back, the error
// box of a paste refused for its size, or the question the close box asks,
// answered with Enter (No). The text is in the cell, and the table has the
// keys: typing, F2, Enter and the arrows work on the cell as on any selected
// cell.
#include <gtest/gtest.h>

#include <string>

#include "controls/grid/column_grid.h"
#include "editors/gateway/lorawan_rules_window.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "project/rule_files.h"
#include "tests/support/project_window.h"
#include "tests/support/other_windows.h"

namespace {

class TableKeysBack : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    Write(kFile_ParGen,
          "<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Fixed</LoRa_FPort></ParGen>");
  }
};

enum class Away { Switch, RefusedPaste, Question };

const char* Name(Away a) {
  return a == Away::Switch ? "switch to another program" : a == Away::RefusedPaste ? "refused paste" : "question";
}

}  // namespace

TEST_F(TableKeysBack, TheTableHasTheKeysAfterAnotherWindowTookThem) {
  for (const Away away : {Away::Switch, Away::RefusedPaste, Away::Question}) {
    SCOPED_TRACE(Name(away));
    TFLoRa_Set_Access f;
    f.DoCreate();
    TExColumnGrid* g = f.ECG_LoRa_Uplink;
    const int result = Show(f, [&] {
      RealMessageBoxes real;
      ASSERT_TRUE(WaitActive(&f));
      const int col = g->DisplColIndex(luMnemonic);
      g->ScrollInView(col, 1);
      const TRect r = g->CellRect(col, 1);
      const TPoint o = g->ClientOrigin();
      SimDblClick(g, o.X + (r.Left + r.Right) / 2, o.Y + (r.Top + r.Bottom) / 2);
      ASSERT_TRUE(g->EditorMode());
      SimType(&f, "abc");
      AnotherProgram other;
      switch (away) {
        case Away::Switch:
          ASSERT_TRUE(other.TakeTheKeys());
          EXPECT_FALSE(g->EditorMode());
          EXPECT_EQ(g->Cells(luMnemonic, 1), "abc");
          ASSERT_TRUE(other.GiveTheKeysTo(f));
          break;
        case Away::RefusedPaste:
          plat::SetClipboardText(std::string(TExStringGrid::kEditorPasteBound + 1, 'x'));
          PressInNextBox(VK_RETURN, U'\r');
          SimKey(&f, 'V', ssCtrl);
          break;
        case Away::Question:
          PressInNextBox(VK_RETURN, U'\r');
          f.Handle()->close();
          ProcessEvents();
          EXPECT_EQ(f.ModalResult(), mrNone);
          break;
      }
      EXPECT_EQ(g->Cells(luMnemonic, 1), "abc");
      ASSERT_TRUE(WaitUntil([&] { return FocusedControl() == g; }));
      EXPECT_EQ(g->Col(), col);
      SimKey(&f, VK_LEFT);
      EXPECT_EQ(g->Col(), col - 1);
      SimKey(&f, VK_RIGHT);
      for (const uint16_t opens : {uint16_t(VK_F2), uint16_t(VK_RETURN)}) {
        SimKey(&f, opens, 0, opens == VK_RETURN ? U'\r' : 0);
        EXPECT_TRUE(g->EditorMode()) << opens;
        SimKey(&f, VK_ESCAPE, 0, U'\x1b');
        EXPECT_FALSE(g->EditorMode()) << opens;
      }
      EXPECT_EQ(f.ModalResult(), mrNone);
      SimType(&f, "d\r");
      EXPECT_EQ(g->Cells(luMnemonic, 1), "d");
      EXPECT_EQ(f.PC_LoRa->ActivePageIndex(), 0);
      plat::MessageBoxRecorder yes({mrYes});
      f.Handle()->close();
      ProcessEvents();
    });
    EXPECT_EQ(result, mrCancel);
  }
}
