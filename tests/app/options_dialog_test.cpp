/*
 * Drives the options dialog through test hooks: the language page, built from the .lng files in a
 * temporary language folder and shown six per page with flag pictures, and its Yes/No
 * confirmations. It also covers which of OK and Cancel store the choices, and the update option's
 * dependence on the internet option. A derived fixture builds every window, so the dialog is
 * opened from the main window's button, and those tests check the settings file, the update timer
 * and the About box. The last tests parse version replies and query a loopback HTTP server. Modal
 * hooks stand in for the user; message box recorders answer in queue order.
 */
#include "app/options_dialog.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/about_dialog.h"
#include "app/language.h"
#include "app/main_window.h"
#include "app/version_check.h"
#include "app/windows.h"
#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets fresh globals, the default texts and its own language folder inside a temporary
// directory.
class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Language_Dir = (dir / "LANGUAGE").string();
    // The folder must exist before a dialog opens, since a first show writes English.lng into it.
    fs::create_directories(App_State.Language_Dir);
  }
  void TearDown() override {
    // Restores every global a test may change, so later tests start from the defaults: the
    // windows, the texts, the version check hook, its host and the program folder.
    Release_All_Windows();
    Load_Default_Texts();  // a confirmed language must not reach later tests
    TFVitraneFirmWare::Check_Version = nullptr;
    Version_Check_Host = Maker_Web_Host;
    plat::ClearProgramFolder();
  }
  // Writes a file into the language folder; an empty text gives an empty language file, which is
  // still listed.
  void Put(const std::string& name, const std::string& text = "") {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(fs::path(App_State.Language_Dir) / name, text, err)) << err;
  }
  // Saves a small green picture; the .bmp name picks the format and pairs it with the .lng file of
  // the same stem.
  void Flag(const std::string& name) {
    QImage img(48, 48, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(QString::fromStdString((fs::path(App_State.Language_Dir) / name).string())));
  }
  // DoCreate builds the controls, so the L_L and I_L slots exist before any ShowModal.
  std::unique_ptr<TFSoftOptions> Dialog() {
    auto d = std::make_unique<TFSoftOptions>();
    d->DoCreate();
    return d;
  }
  // Which of the six slots show a name, and which a picture.
  static std::string Slots(const TFSoftOptions& d) {
    std::string s;
    // 'P' when both the name and its picture are visible, 'N' when only the name is, '-' for a
    // hidden slot.
    for (int k = 0; k < 6; ++k) s += d.L_L[k]->Visible() ? (d.I_L[k]->Visible() ? 'P' : 'N') : '-';
    return s;
  }

  TempDir dir;
};

TEST_F(OptionsDialog, LanguagePagesWithNoSixAndSevenFiles) {
  auto d = Dialog();
  // Returning mrCancel at once closes each ShowModal, leaving the pages as they were laid out.
  plat::ModalFormHook hook([&](TForm&) { return mrCancel; });
  d->ShowModal();
  EXPECT_EQ(Slots(*d), "N-----");  // English, from the file the dialog wrote
  EXPECT_EQ(d->L_L[0]->Caption(), "English");
  EXPECT_FALSE(d->L_Lang_Note->Visible());
  EXPECT_EQ(d->L_Page_Lang->Caption(), "Page 1 / 1");
  EXPECT_FALSE(d->Btn_Prev->Visible());
  EXPECT_FALSE(d->Btn_Next->Visible());

  // Six files fill exactly one page, so neither paging button shows.
  for (const char* n : {"English", "Italiano", "deutsch", "Español", "Français", "Polski"}) Put(std::string(n) + ".lng");
  d->ShowModal();
  EXPECT_EQ(Slots(*d), "NNNNNN");  // no flags, no default flag
  EXPECT_FALSE(d->Btn_Prev->Visible());
  EXPECT_FALSE(d->Btn_Next->Visible());
  EXPECT_EQ(d->L_Page_Lang->Caption(), "Page 1 / 1");
  EXPECT_EQ(d->L_L[0]->Caption(), "deutsch");  // sorted without regard to case
  EXPECT_EQ(d->L_L[1]->Caption(), "English");

  // A seventh language opens page 2; with DefaultFlag.bmp present every language without its own
  // picture shows the default one, hence all P.
  Put("Zulu.lng");
  Flag("Zulu.bmp");
  Flag("DefaultFlag.bmp");
  d->ShowModal();
  EXPECT_EQ(Slots(*d), "PPPPPP");
  for (int k : {1, 2}) EXPECT_EQ(d->I_L[k]->Left(), d->I_L[0]->Left()) << k;  // the flags stand in line
  EXPECT_TRUE(d->Btn_Next->Visible());
  EXPECT_FALSE(d->Btn_Prev->Visible());
  d->Btn_Next->Click();
  EXPECT_EQ(Slots(*d), "P-----");
  EXPECT_EQ(d->L_L[0]->Caption(), "Zulu");
  EXPECT_TRUE(d->Btn_Prev->Visible());
  EXPECT_FALSE(d->Btn_Next->Visible());
  EXPECT_EQ(d->L_Page_Lang->Caption(), "Page 2 / 2");
  // Next on the last page leaves Show_Page unchanged at 2.
  d->Btn_Next->Click();  // no page 3
  EXPECT_EQ(d->Show_Page, 2);
  d->Btn_Prev->Click();
  EXPECT_EQ(d->Show_Page, 1);
}

TEST_F(OptionsDialog, OddLanguageFilesDoNotBreakThePage) {
  Put(".lng");
  Put("Broken.lng");
  Put("Broken.bmp", "not a picture");
  // A folder named like a language file and the read-only file are both absent from the list
  // below, while an empty stem and an empty file are kept.
  fs::create_directories(fs::path(App_State.Language_Dir) / "Folder.lng");
  Put("ReadOnly.lng");
  fs::permissions(fs::path(App_State.Language_Dir) / "ReadOnly.lng",
                  fs::perms::owner_read | fs::perms::group_read);
  auto d = Dialog();
  plat::ModalFormHook hook([&](TForm&) { return mrCancel; });
  d->ShowModal();
  EXPECT_EQ(d->SL_Languages, (std::vector<std::string>{".lng", "Broken.lng", "English.lng"}));
  EXPECT_EQ(Slots(*d), "NNN---");  // the unreadable flag is left out
}

// A language folder the program cannot write (here a file in its place)
// still offers English, from the built-in texts, and the page says why
// its file is missing.
TEST_F(OptionsDialog, EnglishIsOfferedWhenItsFileCannotBeWritten) {
  // Replacing the folder with a plain file makes the dialog's write of English.lng fail.
  fs::remove_all(App_State.Language_Dir);
  {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(App_State.Language_Dir, "not a folder", err)) << err;
  }
  // Sets an Italian caption so the switch back to the built-in English texts can be seen in
  // TS_Language.
  Apply_Language_Lines({"STR302 = Lingua"});
  App_State.Language_Name = "Italiano";  // its file is gone with the folder
  auto d = Dialog();
  plat::MessageBoxRecorder boxes({mrYes});
  plat::ModalFormHook hook([&](TForm&) {
    EXPECT_EQ(d->SL_Languages, std::vector<std::string>{"English.lng"});
    EXPECT_EQ(Slots(*d), "N-----");
    EXPECT_EQ(d->L_L[0]->Caption(), "English");
    EXPECT_TRUE(d->L_Lang_Note->Visible());
    EXPECT_EQ(d->L_Lang_Note->Caption(), "English.lng could not be written: English comes from the built-in texts");
    EXPECT_FALSE(d->L_Lang_Note->Hint().empty());
    // The single recorded box is answered Yes, so English is applied; OK then sets the modal
    // result, hence the hook returns mrNone.
    d->L_L[0]->Click();
    d->Btn_OK->Click();
    return mrNone;
  });
  EXPECT_EQ(d->ShowModal(), mrOk);
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Do you want to change the Language from Italiano to English?"});
  EXPECT_EQ(d->TS_Language->Caption(), "Language");
  EXPECT_EQ(App_State.Language_Name, "English");
  // The dialog leaves the file standing in the folder's place.
  EXPECT_TRUE(fs::is_regular_file(App_State.Language_Dir));
}

TEST_F(OptionsDialog, ConfirmedLanguageStaysOnScreenWhileCancelKeepsTheStoredOne) {
  Put("English.lng");
  Put("Italiano.lng", "STR302 = Lingua\r\nSTR304 = \xC2\xB6Lingua scelta: \xC2\xB6\r\n");
  App_State.Language_Name = "English";
  auto d = Dialog();
  // The first confirmation is answered No and the second Yes.
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  plat::ModalFormHook hook([&](TForm&) {
    d->L_L[1]->Click();  // No: nothing changes
    EXPECT_EQ(d->TS_Language->Caption(), "Language");
    // Clicking the picture asks the same question as clicking the name.
    d->I_L[1]->Click();  // Yes
    d->Btn_Cancel->Click();
    return mrNone;
  });
  EXPECT_EQ(d->ShowModal(), mrCancel);
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, "Do you want to change the Language from English to Italiano?");
  EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
  EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
  EXPECT_EQ(d->TS_Language->Caption(), "Lingua");
  // The caption joins STR304's text from the Italian file with the chosen name.
  EXPECT_EQ(d->L_Sel_Lang->Caption(), "Lingua scelta: Italiano");
  EXPECT_EQ(App_State.Language_Name, "English");
  // Cancel leaves the confirmed language on screen in Language_In_Use, but App_State keeps the
  // stored one.
  EXPECT_EQ(d->Language_In_Use, "Italiano");
}

TEST_F(OptionsDialog, AnUpperCaseEndingIsLoadedAsOffered) {
  // The upper-case ending still lists the file under its stem and loads it.
  Put("Italiano.LNG", "STR302 = Lingua\r\n");
  App_State.Language_Name = "English";
  auto d = Dialog();
  plat::MessageBoxRecorder boxes({mrYes});
  plat::ModalFormHook hook([&](TForm&) {
    EXPECT_EQ(d->L_L[0]->Caption(), "English");
    EXPECT_EQ(d->L_L[1]->Caption(), "Italiano");
    d->L_L[1]->Click();
    d->Btn_OK->Click();
    return mrNone;
  });
  d->ShowModal();
  EXPECT_EQ(d->TS_Language->Caption(), "Lingua");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
  // And again at the next start, from the stored name.
  Load_Default_Texts();
  std::string err;
  EXPECT_TRUE(Load_Language(err)) << err;
  EXPECT_EQ(Lang_Texts[302], "Lingua");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
}

TEST_F(OptionsDialog, UpdateCheckBoxFollowsTheInternetOption) {
  auto d = Dialog();
  // Set after DoCreate but before ShowModal, so the dialog reads the options when it is shown.
  App_State.enable_internet = false;
  App_State.enable_update = true;
  plat::ModalFormHook hook([&](TForm&) {
    // With the internet off, the update box is greyed but keeps its mark, and the check button is
    // disabled.
    EXPECT_FALSE(d->CB_Update->Enabled());
    EXPECT_TRUE(d->CB_Update->Checked());
    EXPECT_FALSE(d->Btn_Check_Update->Enabled());
    // Marking the internet option enables both; clicking again turns it back off before OK.
    d->CB_En_Con->Click();
    EXPECT_TRUE(d->CB_Update->Enabled());
    EXPECT_TRUE(d->Btn_Check_Update->Enabled());
    d->CB_En_Con->Click();
    d->Btn_OK->Click();
    return mrNone;
  });
  EXPECT_EQ(d->ShowModal(), mrOk);
  EXPECT_FALSE(App_State.enable_internet);
  EXPECT_TRUE(App_State.enable_update);  // the greyed box's mark is stored
}

class OptionsFromMainWindow : public OptionsDialog {
 protected:
  void SetUp() override {
    OptionsDialog::SetUp();
    // Pointing the program folder at the temporary directory makes the settings file Vitrane.xml
    // land there.
    plat::SetProgramFolder(dir.path());
    Set_Window_Factory(wFSoftOptions, Form_Factory<TFSoftOptions>());
    Set_Window_Factory(wFAbout, Form_Factory<TFAbout>());
    // Windows are made through the registered factories, so the options and About windows the main
    // window opens are the ones checked here.
    Create_All_Windows();
    opts = Window_As<TFSoftOptions>(wFSoftOptions);
    ASSERT_NE(opts, nullptr);
  }
  // Opens the options from the main window and sets the four marks there.
  int SetOptions(bool internet, bool update, bool jump, bool autoSize, bool ok = true) {
    // The hook checks that the main window's button shows this options window, sets the marks,
    // then closes with OK or Cancel.
    plat::ModalFormHook hook([&](TForm& f) {
      EXPECT_EQ(&f, opts);
      opts->CB_En_Con->SetChecked(internet);
      opts->CB_Update->SetChecked(update);
      opts->CB_Soft_Set_Jump_Table->SetChecked(jump);
      opts->CB_DoubleClick_Auto_Size->SetChecked(autoSize);
      (ok ? opts->Btn_OK : opts->Btn_Cancel)->Click();
      return mrNone;
    });
    FVitraneFirmWare->Btn_Opz->Click();
    // The button's result is read back from the window, since the hook itself returns mrNone.
    return opts->ModalResult();
  }
  TFSoftOptions* opts = nullptr;
};

TEST_F(OptionsFromMainWindow, OkStoresTheFourOptionsAndDecidesTheTimer) {
  // The update timer is off until OK stores internet and update together.
  EXPECT_FALSE(FVitraneFirmWare->Timer_Update->Enabled());
  EXPECT_EQ(SetOptions(true, true, true, false), mrOk);
  EXPECT_TRUE(App_State.enable_internet && App_State.enable_update && App_State.enable_jump_field_tables);
  EXPECT_FALSE(App_State.Double_Click_Auto_Size);
  EXPECT_TRUE(FVitraneFirmWare->Timer_Update->Enabled());
  // Once enabled, the timer runs every 60000 ms.
  EXPECT_EQ(FVitraneFirmWare->Timer_Update->Interval(), 60000);
  std::string xml, err;
  // OK also writes the settings file, which must now be readable.
  ASSERT_TRUE(plat::ReadFileBytes(dir / "Vitrane.xml", xml, err, plat::read_limit::Project)) << err;

  // Turning the internet off stops the timer even though the update mark is stored.
  SetOptions(false, true, false, true);
  EXPECT_FALSE(FVitraneFirmWare->Timer_Update->Enabled());
  EXPECT_TRUE(App_State.enable_update);
  EXPECT_TRUE(App_State.Double_Click_Auto_Size);

  // Cancel after setting every mark leaves the stored options and the timer as the second call
  // left them.
  SetOptions(true, true, true, true, /*ok=*/false);  // Cancel stores nothing
  EXPECT_FALSE(App_State.enable_internet);
  EXPECT_FALSE(FVitraneFirmWare->Timer_Update->Enabled());
}

TEST_F(OptionsFromMainWindow, ConfirmedLanguageReachesEveryWindowAndOnlyOkStoresIt) {
  Put("English.lng");
  Put("Italiano.lng", "STR0 = Benvenuto\r\nSTR302 = Lingua\r\n");
  plat::MessageBoxRecorder boxes({mrYes, mrYes});
  auto pickItaliano = [&](bool ok) {
    plat::ModalFormHook hook([&](TForm&) {
      opts->L_L[1]->Click();
      (ok ? opts->Btn_OK : opts->Btn_Cancel)->Click();
      return mrNone;
    });
    FVitraneFirmWare->Btn_Opz->Click();
  };
  // Confirming Italian and then pressing Cancel still relabels the main window and the options
  // page.
  pickItaliano(false);
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), "Benvenuto");
  EXPECT_EQ(opts->TS_Language->Caption(), "Lingua");
  EXPECT_EQ(App_State.Language_Name, "English");
  // Cancel writes no settings file and keeps the stored name.
  EXPECT_FALSE(fs::exists(dir / "Vitrane.xml"));

  pickItaliano(true);
  EXPECT_EQ(boxes.Texts().back(), "Do you want to change the Language from English to Italiano?");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
  std::string xml, err;
  ASSERT_TRUE(plat::ReadFileBytes(dir / "Vitrane.xml", xml, err, plat::read_limit::Project)) << err;
  // OK stores the name in the settings file's language element.
  EXPECT_NE(xml.find("<language>Italiano</language>"), std::string::npos) << xml;
}

// The first start writes the built-in texts as English.lng, so a user who
// chose another language finds the way back.
TEST_F(OptionsFromMainWindow, EnglishIsOfferedFromTheFirstStartAndBringsItsTextsBack) {
  // Only Italiano.lng is put here; English.lng in the list below comes from the dialog's first
  // show.
  Put("Italiano.lng", "STR0 = Benvenuto\r\n");
  plat::MessageBoxRecorder boxes({mrYes, mrYes});
  auto pick = [&](const std::string& language) {
    plat::ModalFormHook hook([&](TForm&) {
      for (int k = 0; k < 6; ++k)
        if (opts->L_L[k]->Visible() && opts->L_L[k]->Caption() == language) opts->L_L[k]->Click();
      opts->Btn_OK->Click();
      return mrNone;
    });
    FVitraneFirmWare->Btn_Opz->Click();
  };
  pick("Italiano");
  EXPECT_EQ(opts->SL_Languages, (std::vector<std::string>{"English.lng", "Italiano.lng"}));
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), "Benvenuto");
  pick("English");
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), "Begin");
  EXPECT_EQ(App_State.Language_Name, "English");
  // Both choices asked once each, and choosing English brings back the built-in "Begin".
  EXPECT_EQ(boxes.Calls.size(), 2u);
}

// A language file that cannot be read is not chosen: the language in use
// stays, on screen and in the settings, so no later start meets the file.
TEST_F(OptionsFromMainWindow, ALanguageFileThatCannotBeReadIsNotChosen) {
  Put("Italiano.lng", "STR0 = Benvenuto\r\n");
  // These bytes must be rejected as invalid UTF-8 when the file is loaded.
  Put("Rotto.lng", "\xEF\xBB\xBFSTR0 = Rotto \xE8\r\n");
  // Yes for Italiano, Yes for Rotto, then OK for the error box the failed load shows.
  plat::MessageBoxRecorder boxes({mrYes, mrYes, mrOk});
  plat::ModalFormHook hook([&](TForm&) {
    for (const char* language : {"Italiano", "Rotto"})
      for (int k = 0; k < 6; ++k)
        if (opts->L_L[k]->Visible() && opts->L_L[k]->Caption() == language) opts->L_L[k]->Click();
    // After the failed load the selected language and Language_In_Use still name Italiano.
    EXPECT_EQ(opts->L_Sel_Lang->Caption(), "Selected Language : Italiano");
    EXPECT_EQ(opts->Language_In_Use, "Italiano");
    opts->Btn_OK->Click();
    return mrNone;
  });
  FVitraneFirmWare->Btn_Opz->Click();
  ASSERT_EQ(boxes.Calls.size(), 3u);
  EXPECT_EQ(boxes.Calls[1].Text, "Do you want to change the Language from Italiano to Rotto?");
  EXPECT_EQ(boxes.Calls[2].Type, mtError);
  // The error text begins with the file name and the UTF-8 complaint.
  EXPECT_EQ(boxes.Calls[2].Text.rfind("Rotto.lng: Invalid UTF-8", 0), 0u) << boxes.Calls[2].Text;
  EXPECT_EQ(FVitraneFirmWare->L_Begin->Caption(), "Benvenuto");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
  std::string xml, err;
  ASSERT_TRUE(plat::ReadFileBytes(dir / "Vitrane.xml", xml, err, plat::read_limit::Project)) << err;
  EXPECT_NE(xml.find("<language>Italiano</language>"), std::string::npos) << xml;
}

TEST_F(OptionsFromMainWindow, AboutShowsItsFixedTextsAndOpensTheMakersPage) {
  auto* about = Window_As<TFAbout>(wFAbout);
  ASSERT_NE(about, nullptr);
  std::vector<std::string> opened;
  // Records the opened targets instead of launching anything.
  plat::ShellOpenHook shell([&](const std::string& t) {
    opened.push_back(t);
    return true;
  });
  plat::ModalFormHook hook([&](TForm& f) {
    EXPECT_EQ(&f, about);
    // Label4 and Image2 each open the maker's page, hence two entries below; FaceButton1 closes
    // the box with mrOk.
    about->Label4->Click();
    about->Image2->Click();
    about->FaceButton1->Click();
    return mrNone;
  });
  FVitraneFirmWare->Btn_Info->Click();
  EXPECT_EQ(about->ModalResult(), mrOk);
  EXPECT_EQ(about->Label2->Caption(), "MQTT / LoRaWAN - Converter");
  EXPECT_EQ(about->Label9->Caption(), "KT52M18");
  EXPECT_EQ(about->Label10->Caption(), "1.003");
  EXPECT_EQ(about->Label12->Caption(), "KB52M18");
  EXPECT_EQ(about->ClientWidth(), 425);
  EXPECT_EQ(about->ClientHeight(), 148);
  EXPECT_EQ(opened, std::vector<std::string>(2, Maker_Page_Url()));
}

TEST(VersionCheck, ConvVersion) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"VER. 1.004", 1004}, {"1.003", 1003}, {"ver.   2.345xyz", 2345}, {"VER. 2.0", -1},
               {"", -1},           {"VER. a.bcd", -1}, {"VER. 1.0 4", -1}, {"X 0.000", 0}};
  // The digits around the dot must be one and three; "ver.   2.345xyz" gives 2345, since case,
  // extra spaces and trailing text are accepted, and "X 0.000" gives 0, so the leading word is not
  // checked. Short or split decimals and letters give -1.
  for (const Case& c : cases) EXPECT_EQ(Conv_Version(c.text), c.value) << c.text;
}

TEST(VersionCheck, RepliesFromALoopbackServer) {
  struct Case {
    std::string reply;
    bool newer;
  } cases[] = {{"VER. 1.004", true},   {"ver. 1.004", true}, {"  VER. 1.100\r\n", true},
               {"VER. 1.003", false},  {"VER. 1.002", false}, {"VER. 0.000", false},
               {"VER. 2.0", false},    {"", false},           {"<html>garbage</html>", false}};
  Reset_Globals();
  // The program code is sent as the nomesw query value, which each request line below must carry.
  App_State.Program_Code = "KT52M18";  // as the main window sets it at start
  for (const Case& c : cases) {
    LoopbackHttpServer server(LoopbackHttpServer::Ok(c.reply));
    Version_Check_Host = "127.0.0.1:" + std::to_string(server.port());
    // Only replies above 1.003, such as 1.004 and 1.100, count as newer; empty, malformed and
    // equal replies give false.
    EXPECT_EQ(Check_Version_Online(), c.newer) << c.reply;
    EXPECT_EQ(
        server.lastRequest().rfind("GET /home/download/GetversionSW.asp?nomesw=KT52M18 HTTP/1.1\r\n", 0), 0u)
        << server.lastRequest();
  }
  {
    // A server built with other settings, replying 1.004, still yields a newer version.
    LoopbackHttpServer pieces(LoopbackHttpServer::Ok("VER. 1.004"), false, 3);
    Version_Check_Host = "127.0.0.1:" + std::to_string(pieces.port());
    EXPECT_TRUE(Check_Version_Online());
  }
  // No server: a port held bound but not listening refuses the connection, and
  // no test running beside this one can take it meanwhile.
  const int held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  // Binding port 0 lets the system pick a free loopback port, which getsockname then reads back.
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&a), &len), 0);
  Version_Check_Host = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
  EXPECT_FALSE(Check_Version_Online());
  ::close(held);
  // Restores the real host for the tests that follow.
  Version_Check_Host = Maker_Web_Host;
}

TEST_F(OptionsDialog, ImmediateCheckShowsTheLinkOrTheNoUpdateText) {
  auto d = Dialog();
  LoopbackHttpServer server(LoopbackHttpServer::Ok("VER. 1.004"));
  Version_Check_Host = "127.0.0.1:" + std::to_string(server.port());
  // Called directly with the button as sender, without showing the dialog.
  d->Btn_Check_UpdateClick(d->Btn_Check_Update);
  EXPECT_TRUE(d->LL_Check_Update->Visible());
  EXPECT_EQ(d->LL_Check_Update->Caption(), "<a href=\"" + Download_Page_Url() + "\">" +
                                               "New Version Available. Click Here for more Details</a>");
  std::vector<std::string> opened;
  plat::ShellOpenHook shell([&](const std::string& t) {
    opened.push_back(t);
    return true;
  });
  // Clicking the link opens the download page through the shell hook.
  d->LL_Check_Update->ClickLink();
  EXPECT_EQ(opened, std::vector<std::string>{Download_Page_Url()});

  LoopbackHttpServer old(LoopbackHttpServer::Ok("VER. 1.003"));
  Version_Check_Host = "127.0.0.1:" + std::to_string(old.port());
  d->Btn_Check_UpdateClick(d->Btn_Check_Update);
  EXPECT_EQ(d->LL_Check_Update->Caption(), "No Update Available");
  // The main window's timer asks the same check.
  ASSERT_TRUE(TFVitraneFirmWare::Check_Version);
  // The old server is still the host, so the main window's check also finds no newer version.
  EXPECT_FALSE(TFVitraneFirmWare::Check_Version());
}

}  // namespace
