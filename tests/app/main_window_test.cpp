/*
 * Tests the configurator's main window from first start to close, each test in its own empty
 * program folder. A test writes the settings file (Vitrane.xml), project folders and language
 * files, then Start() creates every window. Modal dialogs are answered through ModalFormHook, and
 * message boxes are caught by MessageBoxRecorder, so a test compares what the user would see as
 * plain strings. The UpdateDevice fixture replaces the compile, bank-save and boot-type steps of
 * the update button with hooks that log each call, so its tests compare the order of steps and
 * boxes. TearDown clears the static hooks so none carries into the next test.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <QWidget>

#include "app/language.h"
#include "app/project_dialogs.h"
#include "app/projects.h"
#include "app/windows.h"
#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "project/lorawan_bands.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/control_checks.h"
#include "tests/support/folder_locker.h"
#include "tests/support/lock_clock.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class MainWindow : public ::testing::Test {
 protected:
  // Every test starts from reset global state in a fresh temporary folder; no window exists until
  // the test calls Start.
  void SetUp() override {
    Reset_Globals();
    plat::SetProgramFolder(dir.path());
  }
  void TearDown() override {
    // Windows are released before the hooks are cleared. Update_Hooks and Check_Version are shared
    // statics, and a value left here would reach the next test's window.
    Release_All_Windows();
    Update_Hooks = {};
    TFVitraneFirmWare::Check_Version = nullptr;
    plat::ClearProgramFolder();
  }
  void Put(const fs::path& path, const std::string& text) {
    // Missing parent folders are made first, so a test can drop a file into a project folder that
    // does not exist yet.
    fs::create_directories(path.parent_path());
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, err)) << err;
  }
  std::string Read(const fs::path& path) {
    std::string text, err;
    // A failed read marks the test failed but still returns, so the caller's comparison also
    // reports what it got.
    EXPECT_TRUE(plat::ReadFileBytes(path, text, err, plat::read_limit::Project)) << err;
    return text;
  }
  void Start() {
    // Start is kept out of SetUp so a test can place files, locks or hooks before the windows read
    // them. The ASSERT below returns only from this helper, not from the test.
    Create_All_Windows();
    main = FVitraneFirmWare;
    ASSERT_NE(main, nullptr);
  }
  std::string Labels() {
    // Both status captions are joined with "|", so one comparison checks them together; kNoProject
    // is that joined form when no project is open.
    return main->L_Name_Conf->Caption() + "|" + main->L_Name_Conf_L2->Caption();
  }
  // The folder the window uses for a project name; tests compare App_State.Project_Dir against it.
  fs::path Project(const std::string& name) { return dir / "PROJECTS" / name; }

  TempDir dir;
  TFVitraneFirmWare* main = nullptr;
};

// The first half carries the trailing space of built-in text 9 ("None Configuration Opened ").
const char kNoProject[] = "None Configuration Opened |Use Step1 to open or create new configuration";

TEST_F(MainWindow, FirstStartInAnEmptyFolder) {
  plat::MessageBoxRecorder boxes;
  Start();
  // A start in an empty folder must create all three working folders and write English.lng from
  // the built-in texts.
  for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(dir / d)) << d;
  EXPECT_NE(Read(dir / "LANGUAGE" / "English.lng").find("STR0 = Begin\r\n"), std::string::npos);
  EXPECT_EQ(Labels(), kNoProject);
  EXPECT_FALSE(main->Timer_Update->Enabled());
  EXPECT_EQ(main->Caption(), "Varnel - Configurator KT52M18 MQTT / LoRaWAN ");
  EXPECT_EQ(main->L_SW_Code->Caption(), "KT52M18");
  EXPECT_EQ(main->ClientWidth(), 694);
  EXPECT_EQ(main->ClientHeight(), 440);
  main->Handle()->resize(400, 300);  // its size is fixed: the close box and Step 5 stay
  EXPECT_EQ(main->ClientWidth(), 694);
  EXPECT_EQ(main->ClientHeight(), 440);
  EXPECT_EQ(main->Btn_CreateBin->Top(), 288);
  EXPECT_EQ(main->Btn_New->Caption(), "New Configuration");
  EXPECT_EQ(main->Btn_MQTT_Set_Topic->Hint(), "Set the Topics for MQTT");
  // Only the first five step labels show: i < 5 is true for 0 to 4.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(main->L_Step[i]->Visible(), i < 5) << i;
  EXPECT_EQ(main->Protocol_Buttons.size(), 27u);
  for (TFaceButton* b : main->Protocol_Buttons) EXPECT_FALSE(b->Visible()) << b->Name;
  EXPECT_TRUE(boxes.Calls.empty());

  // Every window exists once, the main window first.
  ASSERT_EQ(Application->Forms().size(), size_t(kWindowCount));
  EXPECT_EQ(Application->MainForm(), main);
  for (int i = 0; i < kWindowCount; ++i) {
    TForm* f = Window(TWindowId(i));
    ASSERT_NE(f, nullptr) << i;
    EXPECT_EQ(Application->Forms()[size_t(i)], f);
    // Each form's Name with "T" in front must equal the class name listed for its id, which ties
    // ids, creation order and classes together.
    EXPECT_EQ("T" + f->Name, Window_Class_Name(TWindowId(i)));
  }
  EXPECT_EQ(Window(wFKNXAccess)->Caption(), "KNX Set Access");

  main->Btn_Close->Click();
  EXPECT_EQ(Read(dir / "Vitrane.xml"),
            "<Conf_Settings>\n"
            "  <lastproj>\n    <projectname />\n  </lastproj>\n"
            "  <lastipadd>\n    <ipaddress>192.168.2.205</ipaddress>\n  </lastipadd>\n"
            "  <lastlang>\n    <language>English</language>\n  </lastlang>\n"
            "  <lastinternet>\n    <enable_internet>0</enable_internet>\n"
            "    <enable_update>0</enable_update>\n"
            "    <enable_jump_field_tables>0</enable_jump_field_tables>\n"
            "    <Double_Click_Auto_Size>0</Double_Click_Auto_Size>\n  </lastinternet>\n"
            "</Conf_Settings>\n");
}

// Another program holds the LANGUAGE folder locked when the start must write
// English.lng there: the start waits for it once, a moment, and writes the
// file whole.
TEST_F(MainWindow, StartsWhileAnotherProgramHoldsTheLanguageFolderLocked) {
  fs::create_directories(dir / "LANGUAGE");
  // An exclusive lock (LOCK_EX) is held on the folder for the whole start.
  kt_test::FolderLocker locker(dir / "LANGUAGE", LOCK_EX);
  ASSERT_TRUE(locker.Locked());
  plat::MessageBoxRecorder boxes;
  // The fake clock counts the time the start spends waiting. Less than twice kLockPatience means
  // at most one patience period was spent, not a retry loop.
  kt_test::FakeLockClock clock;
  Start();
  EXPECT_LT(clock.Waited(), 2 * plat::kLockPatience);
  // The file is written while the other holder keeps its lock; the start neither breaks the lock
  // nor waits for its release.
  EXPECT_TRUE(locker.StillHeld());
  EXPECT_EQ(Read(dir / "LANGUAGE" / "English.lng"), English_Language_Lines());
  EXPECT_EQ(Labels(), kNoProject);
  EXPECT_TRUE(boxes.Calls.empty());
}

// The start empties the two M-Bus result lists; each list frees its items.
TEST_F(MainWindow, StartFreesWhatTheMBusListsHeld) {
  // freed is static so the captureless deleters can reach it; it is reset because a static keeps
  // its value between runs.
  static int freed = 0;
  freed = 0;
  int token = 0;  // stands in for a slave: only its deleter is run
  App_State.MBus_Slave_List.emplace_back(reinterpret_cast<TSlave_MBus*>(&token), [](TSlave_MBus*) { ++freed; });
  App_State.WMBus_Slave_List.emplace_back(reinterpret_cast<TSlave_wMBus*>(&token),
                                          [](TSlave_wMBus*) { ++freed; });
  Start();
  EXPECT_TRUE(App_State.MBus_Slave_List.empty());
  EXPECT_TRUE(App_State.WMBus_Slave_List.empty());
  // One deleter per list ran, so each list freed its own entry exactly once.
  EXPECT_EQ(freed, 2);
}

TEST_F(MainWindow, RememberedProjectWhoseFolderWasDeleted) {
  Put(dir / "Vitrane.xml",
      "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
      "<lastipadd><ipaddress>10.1.2.3</ipaddress></lastipadd></Conf_Settings>");
  Start();
  // A remembered project with no folder is not opened, and changing the language does not bring it
  // back.
  EXPECT_EQ(App_State.Project_Dir, "");
  EXPECT_EQ(Labels(), kNoProject);
  main->Change_Language();
  EXPECT_EQ(Labels(), kNoProject);
  main->Btn_Close->Click();
  const std::string text = Read(dir / "Vitrane.xml");
  // Closing keeps the remembered name and address as they were read: a missing folder does not
  // erase them from the settings.
  EXPECT_NE(text.find("<projectname>Gone</projectname>"), std::string::npos) << text;
  EXPECT_NE(text.find("<ipaddress>10.1.2.3</ipaddress>"), std::string::npos) << text;
}

TEST_F(MainWindow, RememberedProjectIsReopened) {
  fs::create_directories(Project("Plant 1"));
  Put(dir / "Vitrane.xml", "<Conf_Settings><lastproj><projectname>Plant 1</projectname></lastproj></Conf_Settings>");
  Start();
  EXPECT_EQ(App_State.Project_Dir, Project("Plant 1").string());
  // Opening fills the per-file paths, e.g. ParGen.xml inside the project folder.
  EXPECT_EQ(App_State.Project_File_Paths[kFile_ParGen], (Project("Plant 1") / "ParGen.xml").string());
  EXPECT_EQ(Labels(), "Opened Configuration of the Converter : |Plant 1");
}

// A project's name is data: "R&D Lab" shows with its "&", not as "RD Lab"
// with the D underlined; it draws as "R&&D Lab" does in a label of texts.
TEST_F(MainWindow, AProjectNameShowsItsAmpersand) {
  fs::create_directories(Project("R&D Lab"));
  // "&amp;" is the XML escape, so the name read back is "R&D Lab".
  Put(dir / "Vitrane.xml", "<Conf_Settings><lastproj><projectname>R&amp;D Lab</projectname></lastproj></Conf_Settings>");
  Start();
  main->Show();
  ProcessEvents();
  TLabel* name = main->L_Name_Conf_L2;
  EXPECT_EQ(name->Caption(), "R&D Lab");
  // A second label gets the same font and size, with the ampersand doubled, 200 pixels lower.
  // Identical grabs prove the name label draws a literal "&".
  auto* same = new TLabel(main);
  same->Font().Assign(name->Font());
  same->SetAutoSize(false);
  same->SetBounds(name->Left(), name->Top() + 200, name->Width(), name->Height());
  same->SetCaption("R&&D Lab");
  ProcessEvents();
  TBitmap a, b;
  SimGrab(name, a);
  SimGrab(same, b);
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  EXPECT_EQ(DifferingPixels(a, b), 0);
}

// A long project name stays inside the "Begin" frame and ends in "…".
TEST_F(MainWindow, ALongProjectNameEndsInAnEllipsisInsideItsFrame) {
  const std::string longName = "Water treatment works, northern plant, building 12, west wing, line 3";
  fs::create_directories(Project(longName));
  Put(dir / "Vitrane.xml",
      "<Conf_Settings><lastproj><projectname>" + longName + "</projectname></lastproj></Conf_Settings>");
  Start();
  main->Show();
  ProcessEvents();
  TLabel* name = main->L_Name_Conf_L2;
  EXPECT_EQ(name->Caption(), longName);
  // The label's right edge must not pass the right edge of Shape2, the frame around the name.
  EXPECT_LE(name->Left() + name->Width(), main->Shape2->Left() + main->Shape2->Width());
  TBitmap shot;
  SimGrab(name, shot);
  // The text runs to the label's end (cut, not wrapped or hidden), and its
  // last few pixels are the ellipsis' dots, not a letter's stem: the row
  // through the dots' middle has gaps between them.
  int lastInk = -1;
  // lastInk is the rightmost column with any pixel unlike the top-left background pixel. It must
  // lie within 20 pixels of the label's end.
  for (int x = 0; x < shot.Width(); ++x)
    for (int y = 0; y < shot.Height(); ++y)
      if (shot.Pixel(x, y) != shot.Pixel(0, 0)) lastInk = x;
  EXPECT_GT(lastInk, shot.Width() - 20);
  // A lone ellipsis in the same font gives the dots' pixel pattern; dotsLast is its last inked
  // column.
  auto* ellipsis = new TLabel(main);
  ellipsis->Font().Assign(name->Font());
  ellipsis->SetTop(300);
  ellipsis->SetCaption("\xE2\x80\xA6");
  ProcessEvents();
  TBitmap dots;
  SimGrab(ellipsis, dots);
  int dotsLast = -1;
  for (int x = 0; x < dots.Width(); ++x)
    for (int y = 0; y < dots.Height(); ++y)
      if (dots.Pixel(x, y) != dots.Pixel(0, 0)) dotsLast = x;
  ASSERT_GE(dotsLast, 0);
  int differ = 0;
  // The dots are laid over the name's last columns so both right ink edges meet. With lastInk 370
  // and dotsLast 12, name columns 358 to 370 are compared, over the lower of the two heights.
  for (int x = 0; x <= dotsLast; ++x)
    for (int y = 0; y < std::min(dots.Height(), shot.Height()); ++y)
      differ += dots.Pixel(x, y) != shot.Pixel(lastInk - dotsLast + x, y);
  // Up to five differing pixels are allowed as slack for smoothing at the edges.
  EXPECT_LT(differ, 6);
}

TEST_F(MainWindow, StepButtonsWithoutAProjectOpenNothing) {
  Start();
  int shown = 0;
  // The hook counts modal forms and cancels any that appear; none should appear without a project.
  plat::ModalFormHook forms([&](TForm&) {
    ++shown;
    return mrCancel;
  });
  plat::MessageBoxRecorder boxes;
  for (TFaceButton* b : {main->Btn_Prm_Gen, main->Btn_LoRaWAN_Access, main->Btn_MQTT_Set_Topic,
                         main->Btn_CreateBin})
    b->Click();
  // A hidden push button does not click; its branch of the handler still refuses.
  main->Btn_Click(main->Protocol_Button("Btn_KNX_Access"));
  EXPECT_EQ(shown, 0);
  // Four clicks plus the direct handler call give five boxes, all the same error.
  ASSERT_EQ(boxes.Calls.size(), 5u);
  for (const auto& c : boxes.Calls) {
    EXPECT_EQ(c.Text, "Error! Project not Valid");
    EXPECT_EQ(c.Type, mtError);
  }
}

TEST_F(MainWindow, WriterButtonsRunTheWriterSetForThem) {
  fs::create_directories(Project("Plant 1"));
  Put(dir / "Vitrane.xml", "<Conf_Settings><lastproj><projectname>Plant 1</projectname></lastproj></Conf_Settings>");
  Start();
  TFVitraneFirmWare* ran = nullptr;
  // Writers are registered by button name. A button with none does nothing and shows no box.
  Set_Writer("Btn_SNMP_MIB", [&](TFVitraneFirmWare& m) { ran = &m; });
  plat::MessageBoxRecorder boxes;
  main->Btn_Click(main->Protocol_Button("Btn_PROFIBUS_GSD"));  // no writer: nothing happens
  EXPECT_EQ(ran, nullptr);
  main->Btn_Click(main->Protocol_Button("Btn_SNMP_MIB"));
  EXPECT_EQ(ran, main);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(main->SaveMIB->Filter, "Management Information Base (*.mib)|*.mib");
  Set_Writer("Btn_SNMP_MIB", nullptr);
  // Once its writer is cleared, Run_Writer reports false for that button.
  EXPECT_FALSE(Run_Writer("Btn_SNMP_MIB", *main));
}

TEST_F(MainWindow, NewProjectThroughTheDialog) {
  fs::create_directories(Project("alpha"));
  Start();
  plat::MessageBoxRecorder boxes;
  std::vector<std::string> names = {"ALPHA", "Plant"};
  // Each dialog opening takes the next name in turn: first "ALPHA", then "Plant".
  plat::ModalFormHook forms([&](TForm& f) {
    auto& d = dynamic_cast<TFNew_Project&>(f);
    EXPECT_EQ(d.E_New_Proj->Text(), "");
    d.E_New_Proj->SetText(names.front());
    names.erase(names.begin());
    TKeyChar enter = 13;
    d.E_New_ProjKeyPress(d.E_New_Proj, enter);  // Enter acts as OK
    return mrNone;
  });
  main->Btn_New->Click();  // refused: the dialog stays without a result
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Error! Name project is not valid because directory already exists"});
  EXPECT_EQ(App_State.Project_Dir, "");
  EXPECT_EQ(Labels(), kNoProject);
  main->Btn_New->Click();
  // A new project gets its bin subfolder at once.
  EXPECT_TRUE(fs::is_directory(Project("Plant") / "bin"));
  EXPECT_EQ(App_State.Project_Name, "Plant");
  EXPECT_EQ(Labels(), "Opened Configuration of the Converter : |Plant");
  EXPECT_EQ(App_State.Project_File_Paths[kFile_MQTT_Set_Topic],
            (Project("Plant") / "MQTT_Set_Topic.xml").string());
}

TEST_F(MainWindow, OpenProjectPreselectsTheOpenOneAndTakesTheClick) {
  fs::create_directories(Project("Alpha"));
  fs::create_directories(Project("beta"));
  Start();
  // The open project is set with a different case, "BETA".
  App_State.Project_Dir = App_State.Projects_Dir + "/BETA";
  std::vector<std::string> listed;
  std::string preselected;
  plat::ModalFormHook forms([&](TForm& f) {
    auto& d = dynamic_cast<TFOpenConf&>(f);
    listed = d.ListBox1->Items().ToVector();
    preselected = d.Name_Conf;
    d.ListBox1->UserSelect(0);
    return mrOk;
  });
  main->Btn_Open->Click();
  // Both folders are listed under the names they have on disk.
  EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "beta"}));
  // The folder named in another case is still preselected, by its listed spelling "beta".
  EXPECT_EQ(preselected, "beta");
  EXPECT_EQ(App_State.Project_Dir, Project("Alpha").string());
  EXPECT_EQ(Labels(), "Opened Configuration of the Converter : |Alpha");
}

// The list has the keys from the start, on the open project: End, arrows and
// type-ahead move the choice, Enter opens it; a double-click opens an entry.
TEST_F(MainWindow, OpenConfigurationListTakesKeysAndDoubleClicks) {
  for (const char* n : {"Alpha", "beta", "Gamma", "Delta"}) fs::create_directories(Project(n));
  Start();
  main->Show();
  // Opening "beta" first gives the list a known starting choice.
  Select_Project("beta");
  auto open = [&](const std::function<void(TFOpenConf&)>& act) {
    // The hook returns mrCancel, yet projects open: keys and double-clicks open them through the
    // dialog's own handlers, not through the hook's result.
    plat::ModalFormHook forms([&](TForm& f) {
      auto& d = dynamic_cast<TFOpenConf&>(f);
      SimActivate(&d);
      ProcessEvents();
      EXPECT_TRUE(d.ListBox1->Focused());
      // On each opening, the chosen entry is the project open at that moment.
      EXPECT_EQ(d.ListBox1->Items()[d.ListBox1->ItemIndex()], App_State.Project_Name);
      act(d);
      return mrCancel;
    });
    SimClick(main->Btn_Open, 20, 10);
  };
  open([](TFOpenConf& d) {
    EXPECT_EQ(d.ListBox1->ItemIndex(), 1);  // Alpha, beta, Delta, Gamma
    // The list is Alpha, beta, Delta, Gamma. End goes to 3 (Gamma), Up to 2 (Delta), and Enter
    // opens Delta.
    SimKey(d.ListBox1, VK_END);
    EXPECT_EQ(d.ListBox1->ItemIndex(), 3);
    SimKey(d.ListBox1, VK_UP);
    SimKey(d.ListBox1, VK_RETURN, 0, U'\r');
  });
  EXPECT_EQ(App_State.Project_Dir, Project("Delta").string());
  open([](TFOpenConf& d) {
    SimKey(d.ListBox1, VK_HOME);
    // After Home, typing "g" jumps to Gamma at index 3, matched regardless of case.
    SimKey(d.ListBox1, 'G', 0, U'g');
    EXPECT_EQ(d.ListBox1->ItemIndex(), 3);
    SimKey(d.ListBox1, VK_RETURN, 0, U'\r');
  });
  EXPECT_EQ(App_State.Project_Dir, Project("Gamma").string());
  open([](TFOpenConf& d) {
    const TRect r = d.ListBox1->ItemRect(0);
    // Double-clicking the middle of row 0 opens Alpha.
    SimDblClick(d.ListBox1, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  });
  EXPECT_EQ(App_State.Project_Dir, Project("Alpha").string());
  EXPECT_EQ(Labels(), "Opened Configuration of the Converter : |Alpha");
}


TEST_F(MainWindow, DialogsOpenAtTheirDesignSizeWithEveryControlInside) {
  fs::create_directories(Project("Alpha"));
  Start();
  struct Case {
    TFaceButton* button;
    int width, height;
  };
  const Case cases[] = {{main->Btn_New, 331, 162},
                        {main->Btn_Open, 377, 351},
                        {main->Btn_Opz, 509, 373},
                        {main->Btn_Info, 425, 148}};
  // Each button is clicked at its centre. Exactly one dialog must open, at its design client size,
  // with no control outside it.
  for (const Case& c : cases) {
    int shown = 0;
    plat::ModalFormHook forms([&](TForm& f) {
      ProcessEvents();
      ++shown;
      EXPECT_EQ(f.ClientWidth(), c.width) << f.Name;
      EXPECT_EQ(f.ClientHeight(), c.height) << f.Name;
      ExpectControlsInside(&f, f.Name);
      return mrCancel;
    });
    SimClick(c.button, c.button->Width() / 2, c.button->Height() / 2);
    // The width is streamed so a failure names the case.
    EXPECT_EQ(shown, 1) << c.width;
  }
}

TEST_F(MainWindow, OpenConfigurationListFollowsTheWindowAndItsButtonsTheRightEdge) {
  fs::create_directories(Project("Alpha"));
  Start();
  plat::ModalFormHook forms([&](TForm& f) {
    auto& d = dynamic_cast<TFOpenConf&>(f);
    ProcessEvents();
    // The design layout: the list at 16,94 and 345 wide, with Cancel 14 pixels from the button
    // panel's right edge.
    EXPECT_EQ(d.ListBox1->Left(), 16);
    EXPECT_EQ(d.ListBox1->Top(), 94);
    EXPECT_EQ(d.ListBox1->Width(), 345);
    const int listHeight = d.ListBox1->Height(), cancelLeft = d.Btn_Cancel->Left();
    EXPECT_EQ(d.Btn_Cancel->Left() + d.Btn_Cancel->Width() + 14, d.P_Button->Width());
    // The client grows by 100 each way, from 377×351. The list grows by the same, Cancel moves
    // right by 100, and OK keeps its top at 6.
    d.SetClientWidth(477);
    d.SetClientHeight(451);
    ProcessEvents();
    EXPECT_EQ(d.ListBox1->Width(), 445);
    EXPECT_EQ(d.ListBox1->Height(), listHeight + 100);
    EXPECT_EQ(d.Btn_Cancel->Left(), cancelLeft + 100);
    EXPECT_EQ(d.Btn_OK->Top(), 6);
    ExpectControlsInside(&d, "FOpenConf");
    // Made small, by code or by dragging, it stops where the list and both buttons stay in view.
    d.Handle()->resize(150, 120);
    ProcessEvents();
    EXPECT_EQ(d.ClientWidth(), d.Constraints.MinWidth);
    EXPECT_EQ(d.ClientHeight(), d.Constraints.MinHeight);
    ExpectControlsInside(&d, "FOpenConf");
    EXPECT_GT(d.ListBox1->Height(), 40);
    // OK opens the selected entry, Alpha, the only project.
    SimClick(d.Btn_OK, 20, 10);
    return mrCancel;
  });
  SimClick(main->Btn_Open, 20, 10);
  EXPECT_EQ(App_State.Project_Dir, Project("Alpha").string());
}

TEST_F(MainWindow, OpenWithNoProjectsLeavesNoneOpen) {
  Start();
  // mrOk with an empty list opens nothing, and the labels stay as with no project.
  plat::ModalFormHook forms([](TForm&) { return mrOk; });
  main->Btn_Open->Click();
  EXPECT_EQ(App_State.Project_Dir, "");
  EXPECT_EQ(Labels(), kNoProject);
}

class UpdateDevice : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    // Project P has its bin folder and is remembered, so Start opens it. The hooks log their calls
    // instead of compiling or writing.
    fs::create_directories(Project("P") / "bin");
    Put(dir / "Vitrane.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    Update_Hooks.Compile_Configuration = [this](std::string& error) {
      steps.push_back("compile");
      error = compileMessage;
      // An empty message means success; a test sets compileMessage or saveMessage to make that
      // step fail with that text.
      return compileMessage.empty();
    };
    Update_Hooks.Save_Bin_Files = [this](std::string& error) {
      steps.push_back("save");
      error = saveMessage;
      return saveMessage.empty();
    };
    Update_Hooks.Set_Boot_Form_Type = [this](TForm* f, int t) {
      // Logged as the form's name and the type set, e.g. "FBoot type 1".
      steps.push_back(f->Name + " type " + std::to_string(t));
    };
    Start();
  }
  std::vector<std::string> Press() {
    // Each dialog is logged as "show <Name>" and answered with OK. Box texts are appended after
    // all steps, so in the result boxes always come last.
    steps.clear();
    plat::ModalFormHook forms([this](TForm& f) {
      steps.push_back("show " + f.Name);
      return mrOk;
    });
    plat::MessageBoxRecorder boxes;
    main->Btn_CreateBin->Click();
    for (const std::string& t : boxes.Texts()) steps.push_back("box " + t);
    return steps;
  }
  // A ParGen.xml as the window saves it, for EU868 at data rate 0: payload 51.
  void ParGen51() {
    GeneralParameters p;
    // EU868 at data rate 0 gives a payload size of 51, which the next assert pins.
    p.SelectBand(FindItem(LoRaBands(), "EU868"));
    p.SelectDataRate(0);
    p.NTP_Poll_Time = "3600";
    ASSERT_EQ(p.LoRa_Payload_Size, "51");
    plat::XmlDocument doc;
    std::string err;
    ASSERT_TRUE(SaveParGen(Project("P") / "ParGen.xml", doc, p, err)) << err;
  }
  void Rules(const std::string& rows) {
    // The rows go into the uplink table only; no downlink table is written.
    Put(Project("P") / "LoRaWAN_SetAccess.xml",
        "<LoRaWAN_SetAccess><LoRaWAN_Uplink>" + rows + "</LoRaWAN_Uplink></LoRaWAN_SetAccess>");
  }
  std::vector<std::string> steps;
  std::string compileMessage;
  std::string saveMessage;
  // The full successful path, in order: compile, save banks, set the boot window's type, then show
  // it.
  const std::vector<std::string> kRoad = {"compile", "save", "FBoot type 1", "show FBoot"};
  // The rule's row as the table numbers it (from 0).
  const std::vector<std::string> kRefused = {
      "box Error in configuration, Num. Byte not conformed with Max Payload Size\nError row 0"};
};

TEST_F(UpdateDevice, CheckThenCompileThenUpdateWindow) {
  // With no rules file, nothing blocks the path.
  EXPECT_EQ(Press(), kRoad);  // no rules file
  ParGen51();
  // With payload 51, an enabled 49-byte rule passes, and a disabled rule is not checked even at
  // 500 bytes.
  Rules(R"(<row Enable="Y" StartByte="0" NumByte="49"/><row Enable="N" StartByte="5" NumByte="500"/>)");
  EXPECT_EQ(Press(), kRoad);
  EXPECT_TRUE(main->Check_Config_LoraWAN());
  // A 50-byte rule, a non-numeric or missing NumByte, and a row with no Enable are all refused
  // before the compile, with the same box.
  for (const char* row : {R"(<row Enable="Y" NumByte="50"/>)", R"(<row Enable="Y" NumByte="x"/>)",
                          R"(<row Enable="Y"/>)", R"(<row NumByte="50"/>)"}) {
    Rules(row);
    EXPECT_EQ(Press(), kRefused) << row;
    EXPECT_FALSE(main->Check_Config_LoraWAN());
  }
  // The third rule, which the table labels 2, is named 2.
  Rules(R"(<row Enable="Y" StartByte="0" NumByte="4"/><row Enable="N" StartByte="0" NumByte="500"/>)"
        R"(<row Enable="Y" StartByte="0" NumByte="50"/>)");
  EXPECT_EQ(Press(), (std::vector<std::string>{
                         "box Error in configuration, Num. Byte not conformed with Max Payload Size\nError row 2"}));
}

TEST_F(UpdateDevice, AHandEditedValueTheEditorRefusesStopsBeforeTheCompile) {
  ParGen51();
  Rules(R"(<row Enable="Y" StartByte="5000" NumByte="4"/>)");
  // A start byte outside 0 to 1536 stops the update before "compile" is logged.
  EXPECT_EQ(Press(), (std::vector<std::string>{
                         "box Error row 0!! [LoraWAN Uplink] Start Byte must be between 0 and 1536"}));
  Rules(R"(<row Enable="Y" StartByte="0" NumByte="4"/>)");
  Put(Project("P") / "MQTT_Set_Topic.xml",
      "<MQTT_Set_Topic><MQTT_Publish><row Topic=\"t\" Retained=\"N\" QoS=\"\" DataType=\"Int\" "
      "Dimension=\"2\" Position=\"0\" Mnemonic=\"\"/></MQTT_Publish><MQTT_Subscribe/></MQTT_Set_Topic>");
  // The MQTT message counts its rows from 1.
  EXPECT_EQ(Press(), (std::vector<std::string>{"box Error row 1!! [MQTT Publish] QoS must be 0, 1 or 2"}));
}

// Rules entered before the communication parameters were saved: the box says
// what is missing, not a range that no value fits.
TEST_F(UpdateDevice, WithoutParGenEveryEnabledRuleFails) {
  const std::string parGen = (Project("P") / "ParGen.xml").string();
  Rules(R"(<row Enable="Y" StartByte="0" NumByte="4"/>)");
  // With no ParGen.xml, the message names the missing file by its full path.
  EXPECT_EQ(Press(),
            (std::vector<std::string>{
                "box Error!!! The communication parameters were never saved, so the LoRaWAN rules cannot "
                "be checked against the Max Payload Size. Save them in \"Set Communication\" first. "
                "Missing: " +
                parGen}));
  // A ParGen.xml with no payload size gets its own message, naming the file.
  Put(Project("P") / "ParGen.xml", "<Par_Gen><NTP_Poll_Time>3600</NTP_Poll_Time></Par_Gen>");
  EXPECT_EQ(Press(),
            (std::vector<std::string>{
                "box Error!!! The communication parameters hold no Max Payload Size, so the LoRaWAN rules "
                "cannot be checked. Set it in \"Set Communication\" and save. File: " +
                parGen}));
  // A downlink rule meets the same check before the compile.
  fs::remove(Project("P") / "ParGen.xml");
  Put(Project("P") / "LoRaWAN_SetAccess.xml",
      "<LoRaWAN_SetAccess><LoRaWAN_Uplink/><LoRaWAN_Downlink><row Enable=\"Y\" StartByte=\"0\" NumByte=\"4\" "
      "FPort=\"1\"/></LoRaWAN_Downlink></LoRaWAN_SetAccess>");
  // With only a downlink rule, the box names the downlink table and row 0.
  EXPECT_EQ(Press(),
            (std::vector<std::string>{
                "box Error row 0!! [LoraWAN Downlink] Number Byte cannot be checked: Max Payload Size not "
                "Set Up. Set it in \"Set Communication\" section"}));
}

// A project folder removed outside the program after it was opened: nothing
// is compiled, and the message names the folder.
TEST_F(UpdateDevice, ARemovedProjectFolderIsRefused) {
  ParGen51();
  fs::remove_all(Project("P"));
  EXPECT_EQ(Press(), (std::vector<std::string>{"box Error!!! The project folder is missing: " +
                                               Project("P").string()}));
  // The check does not create the folder again.
  EXPECT_FALSE(fs::exists(Project("P")));
}

TEST_F(UpdateDevice, DamagedFileOrFailedCompileStops) {
  // A truncated XML file ends with a single box before any compile; only the "box " start is
  // checked.
  Put(Project("P") / "ParGen.xml", "<Par_Gen><LoRa_Payload_Size>");
  std::vector<std::string> s = Press();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].rfind("box ", 0), 0u);
  fs::remove(Project("P") / "ParGen.xml");
  compileMessage = "bad MQTT_Set_Topic.xml";
  // A failed compile shows its own error text, and nothing is saved.
  EXPECT_EQ(Press(), (std::vector<std::string>{"compile", "box bad MQTT_Set_Topic.xml"}));
  // Bank files that cannot be written: no update window with stale images.
  compileMessage.clear();
  saveMessage = "bin: not a folder";
  // A failed save stops before the boot window, so no update window opens with stale bank images.
  EXPECT_EQ(Press(), (std::vector<std::string>{"compile", "save", "box bin: not a folder"}));
}

TEST_F(UpdateDevice, MissingCompileStepIsAnErrorNotASkip) {
  for (auto* hook : {&Update_Hooks.Compile_Configuration, &Update_Hooks.Save_Bin_Files}) {
    const auto kept = *hook;
    *hook = nullptr;
    const std::vector<std::string> s = Press();
    *hook = kept;
    // No update window, and the message says why.
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), "box " + Lang_Text(txt::main_window::Msg_Update_Step_Missing));
    EXPECT_EQ(std::count(s.begin(), s.end(), "show FBoot"), 0);
  }
}

TEST_F(MainWindow, LanguageFallsBackToEnglishFile) {
  Put(dir / "Vitrane.xml", "<Conf_Settings><lastlang><language>Klingon</language></lastlang></Conf_Settings>");
  // The "¶" marks keep the text between them, so text 9 becomes "Nothing open".
  Put(dir / "LANGUAGE" / "English.lng", "STR18 = No project!\r\nSTR9 = \xC2\xB6Nothing open\xC2\xB6\r\n");
  Start();
  EXPECT_EQ(App_State.Language_Name, "English");
  EXPECT_EQ(main->L_Name_Conf->Caption(), "Nothing open");
  plat::MessageBoxRecorder boxes;
  main->Btn_Prm_Gen->Click();
  // The box text comes from text 18 of the English file.
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No project!"});
  main->Btn_Close->Click();
  // The language actually used, English rather than Klingon, is what Close saves.
  EXPECT_NE(Read(dir / "Vitrane.xml").find("<language>English</language>"), std::string::npos);
}

TEST_F(MainWindow, ChangeLanguageReTextsTheWindows) {
  Start();
  // Entries are set directly in the table, so Change_Language must copy them into the open
  // windows.
  Lang_Texts[0] = "Inizio";
  Lang_Texts[100] = "Nuova";
  Lang_Texts[4500] = "KNX";
  Lang_Texts[2100] = "Scan";
  main->Change_Language();
  EXPECT_EQ(main->L_Begin->Caption(), "Inizio");
  EXPECT_EQ(Window(wFNew_Project)->Caption(), "Nuova");
  EXPECT_EQ(Window(wFKNXAccess)->Caption(), "KNX");
  EXPECT_EQ(Window(wFScanDecode)->Caption(), "Scan & Decode");  // texted only when created
}

TEST_F(MainWindow, DamagedSettingsFileIsReportedAndStartCompletes) {
  // Truncated XML: one error box, English as the language, no project, and every window still
  // created.
  Put(dir / "Vitrane.xml", "<Conf_Settings><lastlang><language>Deutsch</language></lastlang");
  plat::MessageBoxRecorder boxes;
  Start();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(App_State.Language_Name, "English");
  EXPECT_EQ(Labels(), kNoProject);
  EXPECT_EQ(Application->Forms().size(), size_t(kWindowCount));
}

TEST_F(MainWindow, ASettingsFileThatCannotBeReadIsNamedAtOnceAndStartCompletes) {
  // Each kind of non-file put in the settings file's place must give one error box whose text
  // equals that kind's message.
  for (TNotAFile kind : kNotAFiles) {
    TNotAFileInPlace thing(dir / "Vitrane.xml", kind, plat::read_limit::Settings);
    ASSERT_TRUE(thing.Made()) << Name(kind);
    plat::MessageBoxRecorder boxes;
    Start();
    EXPECT_EQ(Labels(), kNoProject) << Name(kind);
    // Windows are released inside the loop so the next Start creates them anew.
    Release_All_Windows();
    EXPECT_EQ(boxes.Calls.size(), 1u) << Name(kind);
    // Skips the checks that would index an empty list.
    if (boxes.Calls.empty()) continue;
    EXPECT_EQ(boxes.Calls[0].Type, mtError) << Name(kind);
    EXPECT_EQ(boxes.Calls[0].Text, thing.Message()) << Name(kind);
  }
}

TEST_F(MainWindow, UnwritableSettingsFileIsReportedAtClose) {
  Start();
  // A folder where the settings file goes makes the save at close fail.
  fs::create_directory(dir / "Vitrane.xml");  // a folder in the way
  plat::MessageBoxRecorder boxes;
  main->Btn_Close->Click();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_NE(boxes.Calls[0].Text.find("Vitrane.xml"), std::string::npos) << boxes.Calls[0].Text;
  // The window still closes after reporting the failed save.
  EXPECT_FALSE(main->Visible());
}

TEST_F(MainWindow, VersionCheckTimer) {
  Put(dir / "Vitrane.xml",
      "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
      "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
  Start();
  // The timer runs only because both the internet and update flags are 1; the first check waits
  // 60000 ms, one minute.
  EXPECT_TRUE(main->Timer_Update->Enabled());
  EXPECT_EQ(main->Timer_Update->Interval(), 60000);
  // Check_Version is a static hook, so the test decides the answer; TearDown clears it.
  TFVitraneFirmWare::Check_Version = [] { return true; };
  main->Timer_UpdateTimer(main->Timer_Update);
  EXPECT_TRUE(main->LL_Update->Visible());
  EXPECT_EQ(main->LL_Update->Caption(),
            "<a href=\"" + Download_Page_Url() + "\">New Version Available. Click Here for more Details</a>");
  // After a newer version is found, the timer keeps running but waits 7200000 ms, two hours.
  EXPECT_EQ(main->Timer_Update->Interval(), 7200000);
  EXPECT_TRUE(main->Timer_Update->Enabled());
  std::string opened;
  // The shell hook records the link target instead of opening a browser.
  plat::ShellOpenHook shell([&](const std::string& t) {
    opened = t;
    return true;
  });
  main->LL_Update->ClickLink(0);
  EXPECT_EQ(opened, Download_Page_Url());
  TFVitraneFirmWare::Check_Version = [] { return false; };
  main->Timer_UpdateTimer(main->Timer_Update);
  // A later check that finds nothing hides the label again.
  EXPECT_FALSE(main->LL_Update->Visible());
}

}  // namespace
