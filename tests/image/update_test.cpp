#include "image/update_job.h"
#include "image/update_ping.h"
#include "image/update_road.h"
#include "image/update_window.h"

#include <QTimer>
#include <QWidget>

#include "app/main_window.h"
#include "app/windows.h"
#include "controls/buttons/face_button.h"
#include "image/image_messages.h"
#include "image_fixture.h"
#include "platform/core/process.h"
#include "platform/core/program_folder.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/screen.h"
#include "platform/ui/screen_grab.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"
#include "services/globals.h"
#include "services/text_table.h"

#include <pugixml.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace image_test;
namespace fs = std::filesystem;

namespace {

// Time that passes only when the loop or the pinger says so; `pausing` runs
// in the first pause, where the real clock lets the window handle its events.
struct FakeClock : image::TPing_Clock {
  int64_t now = 1000;
  std::function<void()> pausing;
  int64_t Now_Ms() override { return now; }
  void Pause(int ms) override {
    now += ms;
    if (auto f = std::exchange(pausing, nullptr)) f();
  }
};

// A device that answers with data, without data (after the 400 ms time-out),
// or cannot be reached at all.
struct FakePinger : plat::Pinger {
  explicit FakePinger(FakeClock& c, plat::EchoOutcome o) : clock(c), outcome(o) {}
  plat::EchoResult Echo(std::string_view ip, std::chrono::milliseconds timeout) override {
    addresses.emplace_back(ip);
    plat::EchoResult r;
    r.outcome = outcome;
    if (outcome == plat::EchoOutcome::Reply) {
      r.bytes = 32;
      clock.now += 1;
    } else if (outcome == plat::EchoOutcome::NoData) {
      clock.now += timeout.count();
    }
    return r;
  }
  FakeClock& clock;
  plat::EchoOutcome outcome;
  std::vector<std::string> addresses;
};

// The elements of a document as "path=text" lines, in document order.
void flatten(const pugi::xml_node& n, const std::string& path, std::vector<std::string>& out) {
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    const std::string p = path + "/" + c.name();
    out.push_back(p + "=" + c.text().get());
    flatten(c, p, out);
  }
}

std::vector<std::string> parsedJob(const std::string& xml) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(xml.c_str()));
  std::vector<std::string> out;
  flatten(doc, "", out);
  return out;
}

std::vector<std::string> expectedOperation(const std::string& step, bool readBack, bool goToAppAfter,
                                           const std::string& file) {
  const std::string o = "/Ethernet_Update/Operations/Operation/";
  const bool fw = step == "fw", b1 = step == "b1";
  return {"/Ethernet_Update/Operations/Operation=",
          o + "Ope_Protection_Enabled=",
          o + "Ope_GoToBoot_Before=0",
          o + "Ope_GoToApp_Before=0",
          o + "Ope_IP_Address=",
          o + "Ope_Port=2008",
          o + "Ope_Port_Sec=2007",
          o + "Ope_Erase_Memory=0",
          o + "Ope_FileName=" + file,
          o + "Ope_Start_Address=" + (fw ? "0x8000" : b1 ? "0x07000" : "0x80000"),
          o + "Ope_Memory_Type=0",
          o + "Ope_Bank_Type=" + (fw ? "1" : "2"),
          o + "Ope_Read_Back=" + (readBack ? "1" : "0"),
          o + "Ope_Write_CSS=" + (fw ? "1" : "0"),
          o + "Ope_Address_CSS=0x07A00",
          o + "Ope_Command_CSS=0x02",
          o + "Ope_Write_Internal_Data=" + (b1 ? "1" : "0"),
          o + "Ope_WID_Address=0x07810",
          o + "Ope_WID_Command=0x02",
          o + "Ope_WID_Data=0x00, 0x00, 0x00, 0x01",
          o + "Ope_GoToApp_After=" + (goToAppAfter ? "1" : "0")};
}

std::vector<std::string> expectedJob(const std::string& ip, int option, bool readBack, const std::string& master,
                                     const std::string& project) {
  std::vector<std::string> j = {"/Ethernet_Update=",
                                "/Ethernet_Update/Version=1000",
                                "/Ethernet_Update/Title=Varnel - KT52M18 Ethernet Update",
                                "/Ethernet_Update/IP_Address_Dev=" + ip,
                                "/Ethernet_Update/Application_Port=10000",
                                "/Ethernet_Update/Boot_Port=2008",
                                "/Ethernet_Update/Boot_Port_Sec=2007",
                                "/Ethernet_Update/Address_Protection=0x07800",
                                "/Ethernet_Update/Protections=",
                                "/Ethernet_Update/Protections/Protection=0x41D",
                                "/Ethernet_Update/Operations="};
  auto add = [&](const std::vector<std::string>& op) { j.insert(j.end(), op.begin(), op.end()); };
  const std::string fw = master + "/Sim52M18.sim", b1 = project + "/bin/bank1.bin", b2 = project + "/bin/bank2.bin";
  if (option != 2) add(expectedOperation("fw", readBack, option == 1, fw));
  if (option != 1) {
    add(expectedOperation("b1", readBack, false, b1));
    add(expectedOperation("b2", readBack, true, b2));
  }
  return j;
}

}  // namespace

TEST(UpdateJob, EveryOptionHoldsItsSteps) {
  for (int option : {0, 1, 2})
    for (bool readBack : {false, true}) {
      image::TUpdate_Job job{"010.0.0.1", option, readBack, "/prog/MASTER", "/prog/PROJECTS/P"};
      EXPECT_EQ(parsedJob(image::Update_Job_Xml(job)),
                expectedJob("010.0.0.1", option, readBack, "/prog/MASTER", "/prog/PROJECTS/P"))
          << "option " << option << " read back " << readBack;
    }
  const std::string xml = image::Update_Job_Xml({"1.2.3.4", 0, true, "/m", "/p"});
  EXPECT_EQ(xml.rfind("<Ethernet_Update>", 0), 0u) << "no declaration, no comment";
  EXPECT_EQ(xml.find("<!--"), std::string::npos);
}

TEST(UpdateJob, ReplacesAnOldFileWhole) {
  TempDir dir;
  const fs::path file = image::Update_Job_Path(dir.path());
  writeText(file, std::string(10000, 'x'));
  std::string error;
  ASSERT_TRUE(image::Write_Update_Job(file, {"1.2.3.4", 1, true, "/m", "/p"}, error)) << error;
  const Bytes b = readBytes(file);
  EXPECT_EQ(parsedJob(std::string(b.begin(), b.end())), expectedJob("1.2.3.4", 1, true, "/m", "/p"));
  // A folder in the way: reported, nothing half written.
  EXPECT_FALSE(image::Write_Update_Job(dir / "missing" / "Ethernet_Update.xml", {}, error));
  EXPECT_FALSE(error.empty());
}

TEST(UpdatePing, TimingOfTheLoop) {
  {
    FakeClock clock;
    FakePinger pinger(clock, plat::EchoOutcome::NoData);
    int32_t res = 7;
    EXPECT_FALSE(image::Send_Ping_Loop("127.0.0.1", pinger, clock, res));
    EXPECT_EQ(res, 2);
    EXPECT_GT(clock.now - 1000, 5000);  // about 5 s: the attempt that passes them ends it
    EXPECT_LT(clock.now - 1000, 5500);
    EXPECT_EQ(pinger.addresses.size(), 13u);
  }
  {
    FakeClock clock;
    FakePinger pinger(clock, plat::EchoOutcome::Reply);
    int32_t res = 7;
    EXPECT_TRUE(image::Send_Ping_Loop("127.0.0.1", pinger, clock, res));
    EXPECT_EQ(res, 1);
    EXPECT_EQ(pinger.addresses.size(), 2u);  // two answers end it at once
    EXPECT_LT(clock.now - 1000, 100);
  }
  {
    FakeClock clock;
    FakePinger pinger(clock, plat::EchoOutcome::NotSent);
    int32_t res = 7;
    EXPECT_FALSE(image::Send_Ping_Loop("999.1.1.1", pinger, clock, res));
    EXPECT_EQ(res, 0);  // cleared at the start, no reply recorded
    EXPECT_EQ(pinger.addresses.size(), 1u);
  }
}

TEST(UpdatePing, LoopbackThroughTheSystem) {
  // Only loopback is ever pinged by a test; without ICMP rights the request is
  // not sent and the loop says so.
  image::TSystem_Ping_Clock clock;
  int32_t res = 0;
  const bool ok = image::Send_Ping_Loop("127.0.0.1", plat::Ping(), clock, res);
  EXPECT_EQ(ok, res == 1);
}

class UpdateWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Init_Program_Folders(dir.path().string());
    App_State.Project_Dir = (dir / "PROJECTS" / "P").string();
    writeText(fs::path(App_State.Master_Dir) / "Sim52M18.sim", "firmware");
    boot = new TFBoot();
    boot->Ping_Clock = &clock;
    plat::SetPinger(&pinger);
  }
  void TearDown() override {
    plat::SetPinger(nullptr);
    delete boot;
    Reset_Globals();
  }
  void Open(int formType) {
    boot->Form_Type = formType;
    boot->Show();
    ProcessEvents();
  }
  std::vector<std::string> Edits() const {
    return {boot->E_IP1->Text(), boot->E_IP2->Text(), boot->E_IP3->Text(), boot->E_IP4->Text()};
  }
  // A stand-in update program that notes each run and takes a moment.
  void StubProgram(const char* name = "Ethernet_Update") {
    const fs::path p = dir / name;
    writeText(p, "#!/bin/sh\nsleep 0.2\necho run >> \"" + (dir / "runs.txt").string() + "\"\n");
    fs::permissions(p, fs::perms::owner_all);
  }
  int Runs() const {
    const Bytes b = readBytes(dir / "runs.txt");
    return int(std::count(b.begin(), b.end(), '\n'));
  }
  // Runs the window's events until the update has ended (a stand-in program
  // takes a moment); false when it has not within the bound.
  bool WaitUpdateEnd() {
    return WaitUntil([&] { return !boot->Updating(); }, 30000);
  }
  // A successful update says so in the title line, where the run was told;
  // no box waits for an answer.
  void ExpectDone(const plat::MessageBoxRecorder& boxes) {
    EXPECT_TRUE(boxes.Calls.empty()) << boxes.Calls[0].Text;
    EXPECT_EQ(boot->L_SW_Desc->Caption(), "Update done: the update program ended without error");
  }
  TempDir dir;
  FakeClock clock;
  FakePinger pinger{clock, plat::EchoOutcome::Reply};
  TFBoot* boot = nullptr;
};

TEST_F(UpdateWindow, NetworkLayoutAndRememberedAddress) {
  App_State.Last_Device_IP = "10.1.2.3";
  App_State.Last_Update_Option = 2;
  App_State.Last_Read_Back = false;
  Open(1);
  EXPECT_EQ(boot->Caption(), "Update Device by Ethernet (UDP)");
  EXPECT_EQ(boot->L_SW_Desc->Caption(), "Update Device Using the Ethernet Port");
  EXPECT_EQ(boot->ClientWidth(), 449);
  EXPECT_EQ(boot->ClientHeight(), 230);
  EXPECT_TRUE(boot->P_IP_Address->Visible());
  EXPECT_TRUE(boot->P_Options->Visible());
  EXPECT_FALSE(boot->P_Serial->Visible());
  EXPECT_FALSE(boot->P_Eth_Search->Visible());
  EXPECT_EQ(Edits(), (std::vector<std::string>{"10", "1", "2", "3"}));
  EXPECT_EQ(boot->CB_Update_Options->ItemIndex(), 2);
  EXPECT_EQ(boot->CB_Update_Options->Text(), "Configuration");
  EXPECT_FALSE(boot->CB_Update_Option_Read_Back->Checked());
  EXPECT_EQ(boot->Btn_Update->Caption(), "Execute Update Firmware");
  EXPECT_EQ(boot->E_IP3->Hint(), "Insert third byte of IP Address");
  boot->Hide();

  // An address that is not four parts of 0 to 255 leaves the edits alone.
  for (const char* bad : {"10.1.2.256", "1.2.3", "a.b.c.d", ""}) {
    App_State.Last_Device_IP = bad;
    Open(1);
    EXPECT_EQ(Edits(), (std::vector<std::string>{"10", "1", "2", "3"})) << bad;
    boot->Hide();
  }
}

TEST_F(UpdateWindow, TypingAnAddressMovesThroughTheEdits) {
  Open(1);
  SimActivate(boot->Handle());
  ProcessEvents();
  ASSERT_TRUE(boot->E_IP1->Focused());
  SimType(boot->E_IP1->Handle(), "192.168.2.205");
  ProcessEvents();
  EXPECT_EQ(Edits(), (std::vector<std::string>{"192", "168", "2", "205"}));
  EXPECT_TRUE(boot->E_IP4->Focused());
  SimType(boot->E_IP4->Handle(), ".");
  EXPECT_EQ(boot->E_IP4->Text(), "205");
}

TEST_F(UpdateWindow, LanguageChangeWhileHiddenUsesTheSerialTexts) {
  boot->Set_Lang();
  EXPECT_EQ(boot->Caption(), "Update Device by Serial");
  Open(1);
  EXPECT_EQ(boot->Caption(), "Update Device by Ethernet (UDP)");
}

TEST_F(UpdateWindow, DeviceThatDoesNotAnswer) {
  StubProgram();
  for (auto outcome : {plat::EchoOutcome::NoData, plat::EchoOutcome::NotSent}) {
    pinger.outcome = outcome;
    App_State.Last_Device_IP = "127.0.0.1";
    Open(1);
    boot->E_IP4->SetCaption("2");
    const int64_t start = clock.now;
    plat::MessageBoxRecorder boxes;
    boot->Btn_Update->Click();
    ASSERT_EQ(boxes.Calls.size(), 1u);
    if (outcome == plat::EchoOutcome::NoData) {
      EXPECT_EQ(boxes.Calls[0].Text, "Device Not Found!");
      EXPECT_EQ(boxes.Calls[0].Type, mtWarning);
      EXPECT_GT(clock.now - start, 5000);
    } else {
      EXPECT_EQ(boxes.Calls[0].Text, "Error!!! Check the Ip Address");
      EXPECT_EQ(boxes.Calls[0].Type, mtError);
    }
    EXPECT_EQ(App_State.Last_Device_IP, "127.0.0.1");
    EXPECT_FALSE(fs::exists(dir / "Ethernet_Update.xml"));
    EXPECT_FALSE(fs::exists(dir / "runs.txt"));
    boot->Hide();
  }
  for (const std::string& a : pinger.addresses) EXPECT_EQ(a, "127.0.0.2");
}

TEST_F(UpdateWindow, AnsweringDeviceGetsTheJobAndTheProgramRuns) {
  StubProgram();
  App_State.Last_Device_IP = "127.0.0.1";
  Open(1);
  boot->CB_Update_Options->SetItemIndex(1);
  boot->CB_Update_Option_Read_Back->SetChecked(true);
  plat::MessageBoxRecorder boxes;
  boot->Btn_Update->Click();
  ASSERT_TRUE(WaitUpdateEnd());
  ExpectDone(boxes);
  EXPECT_EQ(Runs(), 1);  // started once, and its end awaited
  const Bytes job = readBytes(dir / "Ethernet_Update.xml");
  EXPECT_EQ(parsedJob(std::string(job.begin(), job.end())),
            expectedJob("127.0.0.1", 1, true, App_State.Master_Dir, App_State.Project_Dir));
  EXPECT_EQ(App_State.Last_Device_IP, "127.0.0.1");
  EXPECT_EQ(App_State.Last_Update_Option, 1);
  EXPECT_TRUE(App_State.Last_Read_Back);
  EXPECT_TRUE(boot->Visible());  // the window stays open
  boot->Hide();

  // Reopening offers the last choice again.
  App_State.Last_Device_IP = "127.0.0.1";
  Open(1);
  boot->CB_Update_Options->SetItemIndex(2);
  boot->CB_Update_Option_Read_Back->SetChecked(false);
  boot->Btn_Update->Click();
  ASSERT_TRUE(WaitUpdateEnd());
  boot->Hide();
  Open(1);
  EXPECT_EQ(boot->CB_Update_Options->Text(), "Configuration");
  EXPECT_FALSE(boot->CB_Update_Option_Read_Back->Checked());
  EXPECT_EQ(Runs(), 2);
}

// The darkest pixel a control shows (its text or its mark), as the sum of the
// three channels: a control that looks disabled shows no black.
int Darkest(TControl* c) {
  TBitmap bmp;
  SimGrab(c, bmp);
  int darkest = 3 * 255;
  for (int x = 0; x < bmp.Width(); ++x)
    for (int y = 0; y < bmp.Height(); ++y) {
      const uint32_t p = uint32_t(bmp.Pixel(x, y));
      darkest = std::min(darkest, int((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)));
    }
  return darkest;
}

// The update program as a stand-in: each start is counted, and it runs until
// the test ends it.
struct FakeProgram : plat::ProcessRunner {
  int runs = 0;
  bool running = false;
  int exit_code = 0;
  plat::ProcessRun Start(const std::filesystem::path&, std::string_view, bool) override {
    ++runs;
    running = true;
    return plat::ProcessRun{plat::ProcessOutcome::StillRunning, 40000 + runs, 0};
  }
  plat::ProcessRun Poll(int pid) override {
    return plat::ProcessRun{running ? plat::ProcessOutcome::StillRunning : plat::ProcessOutcome::Ended, pid,
                            exit_code};
  }
};

// The window with that stand-in, on the timers' clock.
class UpdateWindowRun : public UpdateWindow {
 protected:
  void SetUp() override {
    UpdateWindow::SetUp();
    StubProgram();  // found in the program folder; the stand-in runs instead
    App_State.Last_Device_IP = "127.0.0.1";
    plat::SetProcessRunner(&program);
  }
  void TearDown() override {
    plat::SetProcessRunner(nullptr);
    UpdateWindow::TearDown();
  }
  FakeProgram program;
  plat::FakeTimers timers;
};

TEST_F(UpdateWindowRun, ClicksWhileTheUpdateRunsNeitherRunItAgainNorCancel) {
  auto middle = [](TFaceButton* b) { return TPoint{b->Width() / 2, b->Height() / 2}; };
  int busyChecks = 0;
  auto busy = [&] {
    EXPECT_EQ(plat::ScreenCursor(), crHourGlass);
    EXPECT_FALSE(boot->Btn_Update->Enabled());
    EXPECT_FALSE(boot->Btn_Cancel->Enabled());
    // The address and the options stay as the run took them; the title says it runs.
    for (TControl* c : std::initializer_list<TControl*>{boot->E_IP1, boot->E_IP4, boot->CB_Update_Options,
                                                        boot->CB_Update_Option_Read_Back})
      EXPECT_FALSE(c->Enabled()) << c->Name;
    EXPECT_EQ(boot->L_SW_Desc->Caption(), "Update running, please wait...");
    ++busyChecks;
  };
  auto pressEverything = [&] {
    for (TFaceButton* b : {boot->Btn_Update, boot->Btn_Cancel}) SimClick(b, middle(b).X, middle(b).Y);
    SimClick(boot->E_IP4, 5, 5);
    SimType(boot->E_IP4, "9");
  };
  // While the ping waits, the window handles events: clicks arrive at once,
  // and Escape and the close box are told to wait there and then, as during
  // the rest of the update.
  std::unique_ptr<plat::MessageBoxRecorder> boxes;
  clock.pausing = [&] {
    busy();
    pressEverything();
    SimKey(boot, VK_ESCAPE, 0, U'\x1b');
    ASSERT_EQ(boxes->Texts(), std::vector<std::string>{Lang_Text(image::kMsg_Update_Wait)});
    boot->Handle()->close();
    EXPECT_EQ(boxes->Texts().size(), 2u);
    EXPECT_EQ(boot->ModalResult(), mrNone);
    EXPECT_TRUE(boot->Updating());
    boxes->Calls.clear();
  };
  boot->Form_Type = 1;
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    boxes = std::make_unique<plat::MessageBoxRecorder>();
    SimClick(boot->Btn_Update, middle(boot->Btn_Update).X, middle(boot->Btn_Update).Y);
    // The click is over while the update program runs: the window answers,
    // and what is pressed meanwhile reaches disabled controls.
    EXPECT_EQ(program.runs, 1);
    EXPECT_TRUE(boot->Updating());
    if (!boot->Updating()) return mrCancel;
    EXPECT_EQ(boot->ModalResult(), mrNone);  // the Escape of the ping did not close the window
    pressEverything();
    timers.Advance(60000);
    ProcessEvents();
    busy();
    EXPECT_EQ(program.runs, 1);
    EXPECT_TRUE(boxes->Calls.empty());
    // Its end ends the update and is told.
    program.running = false;
    timers.Advance(100);
    EXPECT_FALSE(boot->Updating());
    ExpectDone(*boxes);
    EXPECT_EQ(busyChecks, 2);
    EXPECT_EQ(plat::ScreenCursor(), crDefault);
    EXPECT_TRUE(boot->Btn_Update->Enabled());
    EXPECT_TRUE(boot->E_IP4->Enabled());
    EXPECT_TRUE(boot->CB_Update_Options->Enabled());
    EXPECT_EQ(boot->E_IP4->Text(), "1");
    // Afterwards the buttons answer again.
    SimClick(boot->Btn_Cancel, middle(boot->Btn_Cancel).X, middle(boot->Btn_Cancel).Y);
    EXPECT_EQ(boot->ModalResult(), mrCancel);
    return mrNone;
  });
  EXPECT_EQ(boot->ShowModal(), mrCancel);
}

// An echo request that waits for its reply: it goes out from a thread of its
// own, and the window answers meanwhile. A request sent from the window's own
// thread would hold its events until the bound here runs out, and fail.
struct WaitingPinger : plat::Pinger {
  plat::EchoResult Echo(std::string_view, std::chrono::milliseconds) override {
    started = true;
    std::unique_lock<std::mutex> lock(m);
    const bool answered = cv.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
    plat::EchoResult r;
    r.outcome = answered ? plat::EchoOutcome::Reply : plat::EchoOutcome::NotSent;
    r.bytes = answered ? 32 : 0;
    return r;
  }
  void Release() {
    std::lock_guard<std::mutex> lock(m);
    released = true;
    cv.notify_all();
  }
  std::atomic<bool> started{false};
  std::mutex m;
  std::condition_variable cv;
  bool released = false;
};

TEST_F(UpdateWindowRun, TheWindowAnswersWhileAnEchoWaitsForItsReply) {
  WaitingPinger waiting;
  plat::SetPinger(&waiting);
  boot->Form_Type = 1;
  plat::ModalFormHook hook([&](TForm&) {
    ProcessEvents();
    plat::MessageBoxRecorder boxes;
    // Pressed while the first request waits: the close box is told to wait
    // there and then; the reply comes after. The press is looked for at each
    // turn of the window's events until the request is out.
    std::function<void()> press = [&] {
      if (!waiting.started) {
        QTimer::singleShot(0, press);
        return;
      }
      boot->Handle()->close();
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{Lang_Text(image::kMsg_Update_Wait)});
      waiting.Release();
    };
    QTimer::singleShot(0, press);
    SimClick(boot->Btn_Update, boot->Btn_Update->Width() / 2, boot->Btn_Update->Height() / 2);
    EXPECT_EQ(boot->ping_res, 1);
    EXPECT_EQ(program.runs, 1);
    EXPECT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boot->ModalResult(), mrNone);
    program.running = false;
    timers.Advance(100);
    EXPECT_FALSE(boot->Updating());
    return mrCancel;
  });
  boot->ShowModal();
  plat::SetPinger(&pinger);
}

// The wait for the update program runs out on the timers' clock; the window
// tells so and takes input again, but the program is watched until it ends,
// and no second one starts (nor is the job file rewritten) meanwhile. A close
// while the update runs is told to wait.
TEST_F(UpdateWindowRun, ProgramLeftRunningAfterItsWaitBlocksTheNextStart) {
  Open(1);
  const fs::path job = dir / "Ethernet_Update.xml";
  TControl* const looks[] = {boot->CB_Update_Options, boot->CB_Update_Option_Read_Back, boot->E_IP1};
  int enabledLook[3];
  for (int i = 0; i < 3; ++i) enabledLook[i] = Darkest(looks[i]);
  plat::MessageBoxRecorder boxes;
  boot->Btn_Update->Click();
  ASSERT_TRUE(boot->Updating());
  // What takes no input looks so: the option list and Read Back grey too.
  ProcessEvents();
  for (int i = 0; i < 3; ++i) EXPECT_GT(Darkest(looks[i]), enabledLook[i] + 150) << looks[i]->Name;
  boot->Close();
  EXPECT_TRUE(boot->Visible());
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"The update is running: the window can be closed once it has ended"}));
  boxes.Calls.clear();
  timers.Advance(149900);
  EXPECT_TRUE(boot->Updating());
  EXPECT_TRUE(boxes.Calls.empty());
  timers.Advance(200);
  EXPECT_FALSE(boot->Updating());
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text.rfind("Error!!! The update program did not end within 150 seconds", 0), 0u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_TRUE(boot->Btn_Update->Enabled());
  EXPECT_TRUE(boot->Program_Running());

  // Nor does Update Device compile the bank files under it.
  Install_Device_Update();
  std::string error;
  EXPECT_FALSE(Update_Hooks.Compile_Configuration(error));
  EXPECT_EQ(error,
            "The update program of the previous update is still running: start the update again once it "
            "has ended");
  Update_Hooks = {};

  boxes.Calls.clear();
  fs::remove(job);
  boot->Btn_Update->Click();
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"The update program of the previous update is still running: "
                                      "start the update again once it has ended"}));
  EXPECT_EQ(program.runs, 1);
  EXPECT_FALSE(fs::exists(job));
  EXPECT_FALSE(boot->Updating());
  EXPECT_EQ(pinger.addresses.size(), 2u) << "no ping either";

  // Once it has ended, the next click updates again.
  program.running = false;
  timers.Advance(100);
  EXPECT_FALSE(boot->Program_Running());
  boxes.Calls.clear();
  boot->Btn_Update->Click();
  EXPECT_EQ(program.runs, 2);
  EXPECT_TRUE(fs::exists(job));
  program.running = false;
  timers.Advance(100);
  ExpectDone(boxes);
  boot->Close();
  EXPECT_FALSE(boot->Visible());
}

TEST_F(UpdateWindow, MissingOrUnstartableProgramIsReported) {
  App_State.Last_Device_IP = "127.0.0.1";
  Open(1);
  {
    plat::MessageBoxRecorder boxes;
    boot->Btn_Update->Click();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! The update program is missing: " +
                                                        (dir / "Ethernet_Update").string()}));
  }
  // The Windows name is accepted too; one that cannot run is reported.
  writeText(dir / "Ethernet_Update.exe", "not a program");
  fs::permissions(dir / "Ethernet_Update.exe", fs::perms::owner_read | fs::perms::owner_write);
  {
    plat::MessageBoxRecorder boxes;
    boot->Btn_Update->Click();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! The update program cannot be started: " +
                                                        (dir / "Ethernet_Update.exe").string()}));
  }
}

// Without the firmware image that the chosen option writes nothing starts:
// no ping, no job file, no update program.
TEST_F(UpdateWindow, MissingFirmwareImageStartsNothing) {
  StubProgram();
  const fs::path firmware = fs::path(App_State.Master_Dir) / "Sim52M18.sim";
  fs::remove(firmware);
  App_State.Last_Device_IP = "127.0.0.1";
  for (int option : {0, 1}) {
    Open(1);
    boot->CB_Update_Options->SetItemIndex(option);
    plat::MessageBoxRecorder boxes;
    boot->Btn_Update->Click();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! The firmware image is missing: " + firmware.string()}));
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    EXPECT_FALSE(fs::exists(dir / "Ethernet_Update.xml"));
    EXPECT_EQ(Runs(), 0);
    EXPECT_TRUE(pinger.addresses.empty());
    boot->Hide();
  }
  // The configuration alone needs no firmware image.
  Open(1);
  boot->CB_Update_Options->SetItemIndex(2);
  plat::MessageBoxRecorder boxes;
  boot->Btn_Update->Click();
  ASSERT_TRUE(WaitUpdateEnd());
  ExpectDone(boxes);
  EXPECT_EQ(Runs(), 1);
}

// The update program's end is its report: an exit code other than 0 is told
// to the user (no end within the wait: UpdateWindowRun.ProgramLeftRunning...).
TEST_F(UpdateWindow, UpdateProgramThatFailsIsReported) {
  App_State.Last_Device_IP = "127.0.0.1";
  writeText(dir / "Ethernet_Update", "#!/bin/sh\nexit 3\n");
  fs::permissions(dir / "Ethernet_Update", fs::perms::owner_all);
  Open(1);
  plat::MessageBoxRecorder boxes;
  boot->Btn_Update->Click();
  ASSERT_TRUE(WaitUpdateEnd());
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Error!!! The update program ended with error code 3"}));
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(boot->L_SW_Desc->Caption(), "Update Device Using the Ethernet Port");
  EXPECT_TRUE(fs::exists(dir / "Ethernet_Update.xml"));
  EXPECT_FALSE(boot->Program_Running());
}

TEST_F(UpdateWindow, JobFileThatCannotBeWrittenStartsNothing) {
  StubProgram();
  fs::create_directories(dir / "Ethernet_Update.xml" / "x");
  App_State.Last_Device_IP = "127.0.0.1";
  Open(1);
  plat::MessageBoxRecorder boxes;
  boot->Btn_Update->Click();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Text.rfind("Error!!! The update job file cannot be written: ", 0), 0u);
  EXPECT_FALSE(fs::exists(dir / "runs.txt"));
}

TEST_F(UpdateWindow, SerialLayoutOnlyRemembers) {
  App_State.Last_Update_Option = 1;
  Open(0);
  EXPECT_EQ(boot->Caption(), "Update Device by Serial");
  EXPECT_TRUE(boot->P_Serial->Visible());
  EXPECT_FALSE(boot->P_IP_Address->Visible());
  boot->CB_Update_Options->SetItemIndex(2);
  boot->Btn_Update->Click();
  EXPECT_EQ(App_State.Last_Update_Option, 2);
  EXPECT_TRUE(pinger.addresses.empty());
}

// Update Device from the main window: check, compile, bank files, update window.
TEST(UpdateDeviceRoad, ProjectCompilesAndTheUpdateWindowOpens) {
  TempDir dir;
  Reset_Globals();
  plat::SetProgramFolder(dir.path());
  const fs::path project = dir / "PROJECTS" / "P";
  fs::create_directories(project / "bin");
  writeText(dir / "Vitrane.xml", "<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
  // The editor's check runs first: the poll time it asks for is there.
  writeText(project / "ParGen.xml", parGen({{"LoRa_Payload_Size", "51"},
                                            {"Eth_Conn_Device_Name", "road"},
                                            {"NTP_Poll_Time", "3600"}}));
  writeText(project / "LoRaWAN_SetAccess.xml",
            "<LoRaWAN_Set_Access><LoRaWAN_Uplink><row Enable=\"Y\" StartByte=\"1\" NumByte=\"4\"/>"
            "</LoRaWAN_Uplink><LoRaWAN_Downlink/></LoRaWAN_Set_Access>");
  Install_Device_Update();
  Create_All_Windows();
  ASSERT_NE(FVitraneFirmWare, nullptr);
  int formType = -1;
  std::string shown;
  {
    plat::MessageBoxRecorder boxes;
    plat::ModalFormHook forms([&](TForm& f) {
      shown = f.Name;
      if (auto* b = dynamic_cast<TFBoot*>(&f)) formType = b->Form_Type;
      return mrCancel;
    });
    FVitraneFirmWare->Btn_CreateBin->Click();
    EXPECT_TRUE(boxes.Calls.empty()) << boxes.Calls[0].Text;
  }
  EXPECT_EQ(shown, "FBoot");
  EXPECT_EQ(formType, 1);
  const Bytes bank1 = readBytes(project / "bin" / "bank1.bin");
  ASSERT_EQ(bank1.size(), 2048u);
  EXPECT_EQ(std::string(bank1.begin() + 1300, bank1.begin() + 1304), "road");
  const Bytes bank2 = readBytes(project / "bin" / "bank2.bin");
  EXPECT_EQ(bank2.size(), 8405u);
  EXPECT_EQ(get16(bank2, 80), 1);

  // A refused Update Device: the box's texts, and no update window.
  auto refused = [] {
    plat::MessageBoxRecorder boxes;
    plat::ModalFormHook forms([&](TForm&) {
      ADD_FAILURE() << "no update window after a refusal";
      return mrCancel;
    });
    FVitraneFirmWare->Btn_CreateBin->Click();
    return boxes.Texts();
  };
  // A damaged rules file stops before any file is written.
  fs::remove(project / "bin" / "bank1.bin");
  writeText(project / "MQTT_Set_Topic.xml", "<MQTT_Set_Topic><MQTT_Publish/></MQTT_Set_Topic>");
  EXPECT_EQ(refused(),
            (std::vector<std::string>{"Error!!! The file MQTT_Set_Topic.xml has no MQTT_Subscribe section"}));
  EXPECT_FALSE(fs::exists(project / "bin" / "bank1.bin"));

  // The project folder removed outside the program: refused before the
  // compile, which would make the folder again and fill it with defaults.
  fs::remove_all(project);
  EXPECT_EQ(refused(),
            (std::vector<std::string>{"Error!!! The project folder is missing: " + project.string()}));
  EXPECT_FALSE(fs::exists(project));
  Release_All_Windows();
  Update_Hooks = {};
  plat::ClearProgramFolder();
  Reset_Globals();
}
