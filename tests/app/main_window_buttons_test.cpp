#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/options_dialog.h"
#include "app/project_dialogs.h"
#include "app/windows.h"
#include "controls/buttons/face_button.h"
#include "platform/core/program_folder.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "tests/support/temp_dir.h"

namespace {

class MainWindowButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    plat::SetProgramFolder(dir.path());
    Create_All_Windows();
    main = FVitraneFirmWare;
    ASSERT_NE(main, nullptr);
  }
  void TearDown() override {
    Release_All_Windows();
    plat::ClearProgramFolder();
  }

  plat::MessageBoxRecorder boxes;
  TempDir dir;
  TFVitraneFirmWare* main = nullptr;
};

// The icon and step buttons: places, sizes, styles and colours as the main window shows them.
TEST_F(MainWindowButtons, StepAndIconButtonsLookAsDesigned) {
  const TColor background = RGB(248, 247, 237), orange = RGB(255, 128, 0);
  struct Case {
    TFaceButton* button;
    int left, top, width, height;
    TFaceButtonStyle style;
    TColor hot;
  } cases[] = {
      {main->Btn_Info, 516, 8, 50, 50, bsNormal, clYellow},
      {main->Btn_Opz, 574, 8, 50, 50, bsNormal, clYellow},
      {main->Btn_Close, 632, 8, 50, 50, bsNormal, clYellow},
      {main->Btn_New, 80, 112, 170, 36, bsEncarta, clSkyBlue},
      {main->Btn_Open, 258, 112, 170, 36, bsEncarta, clSkyBlue},
      {main->Btn_Prm_Gen, 80, 156, 170, 36, bsNormal, clYellow},
      {main->Btn_LoRaWAN_Access, 80, 200, 170, 36, bsEncarta, clYellow},
      {main->Btn_MQTT_Set_Topic, 80, 244, 170, 36, bsEncarta, clYellow},
      {main->Btn_CreateBin, 80, 288, 170, 36, bsEncarta, clSkyBlue},
  };
  for (const Case& c : cases) {
    TFaceButton* b = c.button;
    ASSERT_NE(b, nullptr);
    SCOPED_TRACE(b->Name);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(b->Left(), c.left);
    EXPECT_EQ(b->Top(), c.top);
    EXPECT_EQ(b->Width(), c.width);
    EXPECT_EQ(b->Height(), c.height);
    EXPECT_EQ(b->Style(), c.style);
    EXPECT_EQ(b->Color(), background);
    EXPECT_EQ(b->ColorWhenDown(), orange);
    EXPECT_EQ(b->LightColor(), clGray);
    EXPECT_EQ(b->HotTrackColor(), c.hot);
    EXPECT_FALSE(b->Glyph().Empty());
    if (c.width > c.height) {
      EXPECT_EQ(b->Alignment(), taLeftJustify);
      EXPECT_FALSE(b->Caption().empty());
    } else {
      EXPECT_TRUE(b->Caption().empty());
      EXPECT_FALSE(b->Hint().empty());
    }
  }
  for (TFaceButton* b : main->Protocol_Buttons) EXPECT_FALSE(b->Visible()) << b->Name;
}

// Enter on "New Configuration", a name and Enter in the dialog: the project is
// made once. The Enter that closed the dialog, still held down (its repeats
// and its release reach the main window), does not press the focused button
// below and open the dialog again.
TEST_F(MainWindowButtons, EnterActsOnceAcrossTheClosingNewProjectDialog) {
  auto* dlg = static_cast<TFNew_Project*>(Window(wFNew_Project));
  main->Show();
  SimActivate(main->Handle());
  main->Btn_New->SetFocus();
  ASSERT_TRUE(main->Btn_New->Focused());
  int shown = 0;
  dlg->OnShow = [&, own = dlg->OnShow](TObject* s) {
    own(s);
    if (++shown > 1) {
      QTimer::singleShot(0, [dlg] { dlg->Close(); });
      return;
    }
    QTimer::singleShot(0, [&, dlg] {
      SimActivate(dlg->Handle());
      ASSERT_TRUE(dlg->E_New_Proj->Focused());
      SimType(dlg->E_New_Proj->Handle(), "Plant");
      SimKeyDown(dlg->E_New_Proj->Handle(), VK_RETURN, 0, U'\r');
      QTimer::singleShot(0, [&] {
        SimActivate(main->Handle());
        SimKeyRepeat(main->Handle(), VK_RETURN, U'\r');
        SimKeyRepeat(main->Handle(), VK_RETURN, U'\r');
        SimKeyUp(main->Handle(), VK_RETURN);
      });
    });
  };
  SimKeyDown(main->Handle(), VK_RETURN, 0, U'\r');
  SimKeyUp(main->Handle(), VK_RETURN);
  for (int i = 0; i < 5; ++i) ProcessEvents();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(App_State.Project_Name, "Plant");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "PROJECTS" / "Plant"));
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(main->L_Name_Conf_L2->Caption(), "Plant");
}

// Whether the button shows its dotted focus frame: the top edge of the frame,
// right of the caption, is not the plain face.
bool ShowsFocusFrame(TFaceButton* b) {
  TBitmap bmp;
  b->PaintTo(bmp);
  const int y = 4, from = b->Width() - 20, to = b->Width() - 6;
  for (int x = from; x < to; ++x)
    if (bmp.Pixel(x, y) != bmp.Pixel(from, y + 2)) return true;
  return false;
}

// Steps opened with the mouse: while a dialog is up the step button shows
// no focus frame, afterwards only the button that has the focus does, and
// the Cancel button clicked last time is not hot when its dialog opens again.
TEST_F(MainWindowButtons, FocusFrameFollowsTheFocusAndHoverEndsWithTheDialog) {
  auto* options = static_cast<TFSoftOptions*>(Window(wFSoftOptions));
  auto* about = static_cast<TFAbout*>(Window(wFAbout));
  main->Show();
  SimActivate(main->Handle());
  std::vector<std::string> seen;
  about->OnShow = [&, own = about->OnShow](TObject* s) {
    if (own) own(s);
    QTimer::singleShot(0, [&] {
      SimActivate(about->Handle());
      if (ShowsFocusFrame(main->Btn_Info)) seen.push_back("info framed under about");
      SimMouseEnter(about->FaceButton1);
      SimClick(about->FaceButton1, 5, 5);
    });
  };
  options->OnShow = [&, own = options->OnShow](TObject* s) {
    if (own) own(s);
    QTimer::singleShot(0, [&] {
      SimActivate(options->Handle());
      if (options->Btn_Cancel->CursorOnButton()) seen.push_back("cancel hot on opening");
      SimMouseEnter(options->Btn_Cancel);
      SimClick(options->Btn_Cancel, 5, 5);
    });
  };
  SimClick(main->Btn_Info, 10, 10);
  for (int i = 0; i < 3; ++i) ProcessEvents();
  SimActivate(main->Handle());
  EXPECT_FALSE(about->Showing());
  EXPECT_FALSE(about->FaceButton1->CursorOnButton());
  EXPECT_TRUE(main->Btn_Info->Focused());
  EXPECT_TRUE(ShowsFocusFrame(main->Btn_Info));

  for (int round = 0; round < 2; ++round) {
    SimClick(main->Btn_Opz, 10, 10);
    for (int i = 0; i < 3; ++i) ProcessEvents();
    SimActivate(main->Handle());
    EXPECT_FALSE(options->Btn_Cancel->CursorOnButton());
    EXPECT_FALSE(ShowsFocusFrame(main->Btn_Info));
    EXPECT_TRUE(ShowsFocusFrame(main->Btn_Opz));
  }
  EXPECT_TRUE(seen.empty()) << seen.front();
}

}  // namespace
