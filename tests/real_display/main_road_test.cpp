// The built program on a real X server, driven by real pointer and key input as
// a new user walks the main road: a new project, the communication settings,
// the LoRaWAN rules and MQTT topics with the template editor, the compile and
// the update with a stand-in update program. The steps run in order on one
// program; each checks what the screen shows and the files written.
// With KT_WALK_WINDOW_MANAGER set the same walk runs under openbox, as users
// have it: frames, focus given by the window manager, dialogs tied to their
// owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>

#include "tests/real_display/program_run.h"
#include "tests/real_display/x_display.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_paths.h"

namespace fs = std::filesystem;
using namespace rd;

namespace {

// Window titles, the program's built-in English texts.
const char* const kMainTitle = "Varnel - Configurator KT52M18 MQTT / LoRaWAN ";
const char* const kNewProjectTitle = "Create New Configuration";
const char* const kParGenTitle = "Set Communication";
const char* const kLoRaTitle = "Set LoRaWAN Access";
const char* const kMqttTitle = "MQTT Set Topic";
const char* const kTemplateTitle = "Set Template";
const char* const kUpdateTitle = "Update Device by Ethernet (UDP)";
const char* const kProject = "Walk";
// Another program's window beside the program's, which the walk shows itself.
const char* const kOtherTitle = "Walk Notes";

// Places in the windows' client areas, as their code lays them out.
struct Point {
  int x, y;
};
// Main window: the step buttons (170 x 36 at x 80).
constexpr Point kStepNew{165, 130}, kStepParGen{165, 174}, kStepLoRa{165, 218}, kStepMqtt{165, 262},
    kStepUpdate{165, 306};
// The table editors' bottom row of buttons, 110 x 28 from x 16 every 118, 6 below the
// 40-high panel's top: OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row.
Point TableButton(const Rect& w, int index) { return {16 + 118 * index + 55, w.height - 40 + 6 + 14}; }
// The rule tables' cells (found on the screen: the page control's tabs and frame).
constexpr int kGridLeft = 4, kGridTop = 69 + 24, kRowHeight = 22;

// The stand-in update program: records its arguments and the job file it was
// given, then ends with the code kept in update_exit_code.
const char* const kUpdateScript =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "n=$(cat \"$here/update_runs\" 2>/dev/null || echo 0)\n"
    "n=$((n + 1))\n"
    "for a in \"$@\"; do echo \"$a\"; done > \"$here/update_args_$n.txt\"\n"
    "cp \"$here/Ethernet_Update.xml\" \"$here/update_job_$n.xml\"\n"
    "echo $n > \"$here/update_runs\"\n"
    "exit $(cat \"$here/update_exit_code\")\n";

class Road {
 public:
  Road() : x_(), folder_() {}
  XDisplay& X() { return x_; }
  bool StartWindowManager() { return x_.StartWindowManager(managerHome_.path()); }
  const fs::path& Folder() const { return folder_.path(); }
  fs::path ProjectFile(const std::string& name) const {
    return folder_.path() / "PROJECTS" / kProject / name;
  }
  void Start(const fs::path& program) {
    run_ = std::make_unique<ProgramRun>(program, folder_.path(), x_.Name());
  }
  ProgramRun& Run() { return *run_; }
  bool Broken() const { return broken_; }
  void Break() { broken_ = true; }

  // What a failure reports: the shown windows, the program's output and a
  // picture of the screen next to the test's output.
  std::string Report(const std::string& step) {
    std::string r = "shown windows:";
    for (const std::string& t : x_.WindowTitles()) r += " \"" + t + "\"";
    const fs::path picture = fs::current_path() / ("real_display_" + step + ".ppm");
    x_.SaveScreen(picture);
    r += "\nscreen: " + picture.string() + "\nprogram output:\n" + (run_ ? run_->Output() : "");
    return r;
  }

  // A button under the pointer shows its hot look (yellow) once it is enabled
  // and the program takes input again. The pointer leaves it and comes back
  // now and then: a button entered while it was disabled lights only when the
  // pointer enters it again.
  bool WaitHot(const Rect& w, Point p) {
    int step = 0;
    return WaitFor([&] {
      const Rect n = Now(w);
      if (step++ % 5 == 0) {
        x_.Move(n.x + p.x, n.y + p.y - 25);
        x_.Move(n.x + p.x, n.y + p.y);
      }
      return x_.Grab({n.x + p.x - 20, n.y + p.y - 8, 40, 16}).Count(0xFFFF00) > 200;
    });
  }

  // A click into a window, then the wait until the window system gives it the
  // keyboard: keys typed before that would go to the window before.
  bool Focus(const std::string& title, const Rect& w, Point p) {
    Click(w, p);
    return WaitFor([&] { return x_.FocusTitle() == title; });
  }
  // A message box: the keyboard is given to it by a click on its text.
  bool FocusBox(const std::string& title) {
    const std::optional<Rect> box = x_.WaitWindow(title);
    return box && Focus(title, *box, {box->width / 2, 24});
  }

  // Input relative to a window's client area, where the window is now: a
  // window manager may still move a window after it shows.
  Rect Now(const Rect& w) { return w.title.empty() ? w : x_.Window(w.title).value_or(w); }
  void Click(const Rect& w, Point p) {
    const Rect n = Now(w);
    x_.Click(n.x + p.x, n.y + p.y);
  }
  void DoubleClick(const Rect& w, Point p) {
    const Rect n = Now(w);
    x_.DoubleClick(n.x + p.x, n.y + p.y);
  }
  void Hover(const Rect& w, Point p) {
    const Rect n = Now(w);
    x_.Move(n.x + p.x, n.y + p.y);
  }

 private:
  XDisplay x_;
  TempDir folder_, managerHome_;
  std::unique_ptr<ProgramRun> run_;
  bool broken_ = false;
};

Road* road = nullptr;

bool UnderWindowManager() { return std::getenv("KT_WALK_WINDOW_MANAGER") != nullptr; }

class MainRoad : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!XDisplay::ServerInstalled()) return;
    if (UnderWindowManager() && !XDisplay::WindowManagerInstalled()) return;
    road = new Road();
    managed_ = UnderWindowManager() && road->X().Started() && road->StartWindowManager();
  }
  static void TearDownTestSuite() {
    delete road;
    road = nullptr;
  }
  void SetUp() override {
    if (!XDisplay::ServerInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    if (UnderWindowManager() && !XDisplay::WindowManagerInstalled()) GTEST_SKIP() << "openbox is not installed";
    ASSERT_TRUE(road->X().Started()) << "Xvfb did not start";
    if (UnderWindowManager()) {
      ASSERT_TRUE(managed_) << "openbox did not start";
    }
    if (road->Broken()) GTEST_SKIP() << "an earlier step of the road failed";
  }
  void TearDown() override {
    if (HasFailure()) road->Break();
  }
  XDisplay& X() { return road->X(); }
  static inline bool managed_ = false;
  // A modal window opens in front of the window that opened it, with the
  // keyboard, tied to that window: its frame offers no boxes its border does
  // not give (a dialog without minimise and maximise boxes).
  void ExpectDialogOf(const std::string& title, const std::string& owner, bool fixedSize) {
    EXPECT_TRUE(WaitFor([&] { return X().FocusTitle() == title; }))
        << title << " is not active\n" << road->Report(Step());
    const std::vector<std::string> stack = X().WindowTitles();
    EXPECT_EQ(stack.empty() ? "" : stack.back(), title) << "not in front";
    EXPECT_EQ(X().TransientForTitle(title), owner) << title;
    if (!fixedSize) return;
    const FrameHints frame = X().Frame(title);
    EXPECT_FALSE(frame.Offers(FrameHints::kFunctionMinimize, FrameHints::kDecorationMinimize)) << title;
    EXPECT_FALSE(frame.Offers(FrameHints::kFunctionMaximize, FrameHints::kDecorationMaximize)) << title;
    if (!X().Managed()) return;
    std::vector<std::string> actions;
    EXPECT_TRUE(WaitFor([&] { return !(actions = X().AllowedActions(title)).empty(); })) << title;
    std::string all;
    for (const std::string& a : actions) all += " " + a;
    for (const char* refused : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
      EXPECT_EQ(std::count(actions.begin(), actions.end(), refused), 0) << title << ":" << all;
  }
  // A window shown at its design size.
  void Shown(const std::string& title, int width, int height, Rect& w) {
    const std::optional<Rect> shown = X().WaitWindow(title);
    ASSERT_TRUE(shown) << "no window \"" << title << "\"\n" << road->Report(Step());
    w = *shown;
    EXPECT_EQ(w.width, width) << title;
    EXPECT_EQ(w.height, height) << title;
  }
  Rect Main() { return X().WaitWindow(kMainTitle).value_or(Rect{}); }
  // To the other program and back as a user switches, with a cell's edit
  // open: Alt+Tab both ways under a window manager, or a click on the other
  // window and one on the title bar (without a window manager, which draws no
  // title bar, on the window's title panel), never a click into the table.
  // Away, the edit ends once the program knows it lost the keyboard
  // (`editEnded`, as the screen shows it).
  void SwitchAwayAndBack(const std::string& title, const Rect& w, bool altTab,
                         const std::function<bool()>& editEnded) {
    const bool keys = altTab && X().Managed();
    if (keys) {
      ASSERT_TRUE(X().AltTab()) << road->Report(Step());
    } else {
      const std::optional<Rect> other = X().Window(kOtherTitle);
      ASSERT_TRUE(other) << road->Report(Step());
      road->Click(*other, {other->width / 2, other->height / 2});
    }
    ASSERT_TRUE(WaitFor([&] { return X().FocusTitle() == kOtherTitle; }))
        << "not switched away\n" << road->Report(Step());
    ASSERT_TRUE(WaitFor(editEnded)) << "the edit did not end\n" << road->Report(Step());
    if (keys) {
      ASSERT_TRUE(X().AltTab()) << road->Report(Step());
    } else if (X().Managed()) {
      const Rect n = road->Now(w);
      X().Click(n.x + n.width / 2, n.y - X().FrameTop(title) / 2);
    } else {
      // Without a window manager Qt gives its window the keyboard itself on
      // the click; once, on a loaded machine, the window did not get it. A
      // user clicks again; what is tested is where the keys go after it.
      road->Click(w, {w.width / 2, 30});
      if (!WaitFor([&] { return X().FocusTitle() == title; }, 10s)) road->Click(w, {w.width / 2, 30});
    }
    ASSERT_TRUE(WaitFor([&] { return X().FocusTitle() == title; })) << "not switched back\n" << road->Report(Step());
  }
  // What Ctrl+C copies from the message box that has the keyboard, once the
  // clipboard holds a text with `part` in it.
  std::string CopiedBoxText(const std::string& part) {
    X().Key("c", false, true);
    std::string text;
    EXPECT_TRUE(WaitFor([&] {
      text = X().ClipboardText().value_or("");
      return text.find(part) != std::string::npos;
    })) << text << "\n" << road->Report(Step());
    return text;
  }
  static std::string Step() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

  // A step's window opened from the main window, at its design size, as the
  // main window's dialog.
  void Open(Point step, const std::string& title, int width, int height, Rect& w, bool fixedSize = false) {
    road->Click(Main(), step);
    ASSERT_NO_FATAL_FAILURE(Shown(title, width, height, w));
    ExpectDialogOf(title, kMainTitle, fixedSize);
  }
  // Reopened, a window shows what was saved: its OK writes the same file again.
  void ExpectReopenedKeeps(Point step, const std::string& title, Point ok, const std::string& file) {
    const std::string saved = ReadFile(road->ProjectFile(file));
    road->Click(Main(), step);
    const std::optional<Rect> w = X().WaitWindow(title);
    ASSERT_TRUE(w) << "no window \"" << title << "\"\n" << road->Report(Step());
    road->Click(*w, ok);
    ASSERT_TRUE(X().WaitGone(title)) << road->Report(Step());
    EXPECT_EQ(ReadFile(road->ProjectFile(file)), saved) << file;
  }
};

// A cell of a rule table, by column (their widths) and row.
Point Cell(const int* widths, int col, int row) {
  int x = kGridLeft;
  for (int c = 0; c < col; ++c) x += widths[c] + 1;
  return {x + widths[col] / 2, kGridTop + (kRowHeight + 1) * row + kRowHeight / 2};
}

TEST_F(MainRoad, StartsInAFreshProgramFolder) {
  std::ofstream(road->Folder() / "Ethernet_Update") << kUpdateScript;
  fs::permissions(road->Folder() / "Ethernet_Update", fs::perms::owner_all);
  std::ofstream(road->Folder() / "update_exit_code") << "0\n";
  // The one setting given: the device's address is the loopback one from the
  // start, so no ping of the update can leave this machine, whatever is typed.
  std::ofstream(road->Folder() / "Vitrane.xml")
      << "<Conf_Settings><lastipadd><ipaddress>127.0.0.1</ipaddress></lastipadd></Conf_Settings>\n";
  road->Start(testsupport::ProgramFile());
  Rect main;
  ASSERT_NO_FATAL_FAILURE(Shown(kMainTitle, 694, 440, main));
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
    EXPECT_TRUE(fs::is_directory(road->Folder() / folder)) << folder;
}

TEST_F(MainRoad, NewProject) {
  const Rect main = Main();
  // The frame that names the open project.
  const Rect projectFrame{main.x + 84, main.y + 73, 410, 28};
  const Picture before = X().Grab(projectFrame);
  road->Click(main, kStepNew);
  Rect dialog;
  ASSERT_NO_FATAL_FAILURE(Shown(kNewProjectTitle, 331, 162, dialog));
  ExpectDialogOf(kNewProjectTitle, kMainTitle, true);
  // Into the name field; Return confirms.
  ASSERT_TRUE(road->Focus(kNewProjectTitle, dialog, {16 + 148, 94 + 11})) << road->Report(Step());
  X().Type(std::string(kProject) + "\n");
  EXPECT_TRUE(X().WaitGone(kNewProjectTitle)) << road->Report(Step());
  EXPECT_TRUE(WaitFor([] { return fs::is_directory(road->Folder() / "PROJECTS" / kProject); }));
  // The main window names the new project now.
  EXPECT_TRUE(WaitFor([&] { return X().Grab(projectFrame).pixels != before.pixels; }))
      << road->Report(Step());
  EXPECT_GT(X().Grab(projectFrame).CountDark(), 20);
}

// Set Communication's fields in the order Tab walks them, with what the walk
// types into each (nothing into lists and check boxes, so the layout stays).
struct Field {
  const char* name;
  const char* text;
};
const Field kParGenRound[] = {
    {"E_EthConn_Device_Name", "WalkGateway"},
    {"CB_EthConn_En_DHCP_Cable", nullptr},
    {"CB_EthConn_Enable_DNS", nullptr},
    {"E_EthConn_Pri_DNS_IP1", "127"},
    {"E_EthConn_Pri_DNS_IP2", "0"},
    {"E_EthConn_Pri_DNS_IP3", "0"},
    {"E_EthConn_Pri_DNS_IP4", "53"},
    {"E_EthConn_Sec_DNS_IP1", nullptr},
    {"E_EthConn_Sec_DNS_IP2", nullptr},
    {"E_EthConn_Sec_DNS_IP3", nullptr},
    {"E_EthConn_Sec_DNS_IP4", nullptr},
    {"CB_LoRa_RF_Band", nullptr},
    {"CB_LoRa_Network_Type", nullptr},
    {"CB_LoRa_Adaptive_DataRate", nullptr},
    {"CB_LoRa_DataRate", nullptr},
    {"CB_LoRa_Transmission_Type", nullptr},
    {"E_LoRa_Payload_Size", nullptr},
    {"E_LoRa_JoinEUI", "0011223344556677"},
    {"CB_LoRa_Activation_Method", nullptr},
    {"E_LoRa_Device_Address", "26011bda"},
    {"E_LoRa_Network_Session_Key", "000102030405060708090A0B0C0D0E0F"},
    {"E_LoRa_Application_Session_Key", "101112131415161718191A1B1C1D1E1F"},
    {"CB_LoRa_FPort", nullptr},
    {"E_LoRa_LNCHECK", "30"},
    {"E_MQTT_Server", "127.0.0.1"},
    {"E_MQTT_Server_Port", "1883"},
    {"E_MQTT_Client_ID", "walk"},
    {"E_MQTT_Keep_Alive", "60"},
    {"CB_MQTT_Clean_Session", nullptr},
    {"CB_MQTT_WillFlag", nullptr},
    {"CB_MQTT_PublishTopicConnection", nullptr},
    {"E_MQTT_Username", "user"},
    {"E_MQTT_Password", "secret"},
    {"E_Ethernet_IP1", "127"},
    {"E_Ethernet_IP2", "0"},
    {"E_Ethernet_IP3", "0"},
    {"E_Ethernet_IP4", "2"},
    {"E_Ethernet_SM1", nullptr},
    {"E_Ethernet_SM2", nullptr},
    {"E_Ethernet_SM3", nullptr},
    {"E_Ethernet_SM4", nullptr},
    {"CB_Ethernet_En_GAT", nullptr},
    {"E_Ethernet_GAT1", nullptr},
    {"E_Ethernet_GAT2", nullptr},
    {"E_Ethernet_GAT3", nullptr},
    {"E_Ethernet_GAT4", nullptr},
    {"CB_TLS_Enable", nullptr},
    {"E_NTP_Server_URL", "ntp.walk.test"},
    // Past the check's limit of 10000000: OK is refused and the window stays.
    {"E_NTP_Poll_Time", "20000000"},
};
constexpr Point kParGenOK{218 + 55, 700 - 40 + 6 + 14};

TEST_F(MainRoad, SetCommunication) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepParGen, kParGenTitle, 460, 700, w));
  // A click on the title; the window starts at its first field and Tab walks
  // every panel's fields.
  ASSERT_TRUE(road->Focus(kParGenTitle, w, {400, 30})) << road->Report(Step());
  for (const Field& f : kParGenRound) {
    if (f.text) {
      X().Key("a", false, true);
      X().Type(f.text);
    }
    X().Key("Tab");
  }
  road->Click(w, kParGenOK);
  ASSERT_TRUE(X().WaitWindow("Error")) << road->Report(Step());
  // The message box belongs to the window whose check failed.
  ExpectDialogOf("Error", kParGenTitle, true);
  ASSERT_TRUE(road->FocusBox("Error")) << road->Report(Step());
  EXPECT_TRUE(X().Window(kParGenTitle));
  EXPECT_FALSE(fs::exists(road->ProjectFile("ParGen.xml")));
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Error")) << road->Report(Step());
  // The focus is back on OK: Shift+Tab reaches the refused field.
  ASSERT_TRUE(WaitFor([] { return road->X().FocusTitle() == kParGenTitle; })) << road->Report(Step());
  X().Key("Tab", true);
  X().Key("a", false, true);
  X().Type("3600");
  road->Click(w, kParGenOK);
  ASSERT_TRUE(X().WaitGone(kParGenTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("ParGen.xml"));
  for (const char* element :
       {"<Eth_Conn_Device_Name>WalkGateway</Eth_Conn_Device_Name>",
        "<LoRa_JoinEUI>0011223344556677</LoRa_JoinEUI>",
        "<LoRa_Device_Address>26011BDA</LoRa_Device_Address>", "<LoRa_LNCHECK>30</LoRa_LNCHECK>",
        "<MQTT_Server_URL>127.0.0.1</MQTT_Server_URL>", "<MQTT_Server_Port>1883</MQTT_Server_Port>",
        "<MQTT_Username>user</MQTT_Username>", "<Ethernet_IP1>127</Ethernet_IP1>",
        "<Ethernet_IP4>2</Ethernet_IP4>", "<Eth_Conn_Primary_DNS4>53</Eth_Conn_Primary_DNS4>",
        "<MQTT_Password>secret</MQTT_Password>", "<NTP_Server_URL>ntp.walk.test</NTP_Server_URL>",
        "<NTP_Poll_Time>3600</NTP_Poll_Time>"})
    EXPECT_NE(file.find(element), std::string::npos) << element << "\n" << file;

  ExpectReopenedKeeps(kStepParGen, kParGenTitle, kParGenOK, "ParGen.xml");
}

// Set Communication's Data Rate list (where the walk's settings lay it out)
// and its Cancel button.
const Rect kParGenDataRate{191, 389, 238, 22};
constexpr Point kParGenCancel{336 + 55, 700 - 40 + 6 + 14};

// An open list as the screen shows it: where it changed the picture, and its
// rows of text, each as the columns that hold ink (pixels far from the row's
// most common colour).
struct ShownList {
  Rect box;
  std::vector<std::vector<bool>> rows;
};
ShownList FindShownList(const Picture& before, const Picture& after) {
  ShownList l;
  int left = after.width, top = after.height, right = -1, bottom = -1;
  for (int y = 0; y < after.height; ++y)
    for (int x = 0; x < after.width; ++x)
      if (after.At(x, y) != before.At(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return l;
  l.box = Rect(left, top, right - left + 1, bottom - top + 1);
  auto far = [](unsigned a, unsigned b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d > 150;
  };
  // Lines down the whole list (its frame) are no ink.
  std::vector<bool> line(size_t(right - left + 1), true);
  for (int x = left; x <= right; ++x)
    for (int y = top; y <= bottom && line[size_t(x - left)]; ++y)
      line[size_t(x - left)] = after.At(x, y) == after.At(x, top);
  std::vector<bool> row;
  for (int y = top + 1; y < bottom; ++y) {
    std::map<unsigned, int> seen;
    for (int x = left + 1; x < right; ++x) ++seen[after.At(x, y)];
    unsigned ground = 0;
    int most = 0;
    for (const auto& [colour, n] : seen)
      if (n > most) ground = colour, most = n;
    std::vector<bool> ink(size_t(right - left - 1));
    bool any = false;
    for (int x = left + 1; x < right; ++x)
      any |= ink[size_t(x - left - 1)] = !line[size_t(x - left)] && far(after.At(x, y), ground);
    if (any && row.empty()) row = ink;
    else if (any)
      for (size_t i = 0; i < ink.size(); ++i) row[i] = row[i] || ink[i];
    else if (!row.empty()) l.rows.push_back(std::move(row)), row.clear();
  }
  if (!row.empty()) l.rows.push_back(std::move(row));
  return l;
}

// The Data Rate list shows each item whole, its number and its description in
// two columns: the list opens with a click and closes with Escape, changing nothing.
TEST_F(MainRoad, DataRateListShowsItsItemsWhole) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepParGen, kParGenTitle, 460, 700, w));
  const std::string saved = ReadFile(road->ProjectFile("ParGen.xml"));
  const Rect combo = kParGenDataRate;
  // The list opens over its field, from the field's left, as wide as needed.
  const int margin = 4;
  const Rect around{w.x + combo.x - margin, w.y + combo.y - 180, combo.width + 300, 360};
  // The pointer rests on the field first, as a hand does before it clicks.
  const Point field{combo.x + combo.width / 2, combo.y + combo.height / 2};
  road->Hover(w, field);
  Picture before = X().Grab(around);
  ASSERT_TRUE(WaitFor([&] {
    const Picture now = X().Grab(around);
    const bool still = now.pixels == before.pixels;
    before = now;
    return still;
  })) << road->Report(Step());
  road->Click(w, field);
  // The list is its own pop-up window over the field, read alone once it has
  // settled: on a loaded machine it may show at the field's width and widen a
  // moment later, and a hint may come and go beside it.
  const Rect now = road->Now(w);
  const Point onField{now.x + field.x, now.y + field.y};
  // The largest pop-up over the field (a hint shows beside the pointer).
  auto listOver = [&] {
    Rect found;
    for (const Rect& r : X().Popups())
      if (r.x <= onField.x && onField.x < r.Right() && r.y <= onField.y && onField.y < r.Bottom() &&
          r.width * r.height > found.width * found.height)
        found = r;
    return found;
  };
  ShownList list;
  Rect popup;
  Picture last;
  int same = 0;
  ASSERT_TRUE(WaitFor([&] {
    const Rect found = listOver();
    if (found.width == 0) return same = 0, false;
    Picture shown = X().Grab(found);
    const bool still = found.x == popup.x && found.y == popup.y && found.width == popup.width &&
                       found.height == popup.height && shown.pixels == last.pixels;
    same = still ? same + 1 : 0;
    popup = found;
    last = std::move(shown);
    if (same < 2) return false;
    // Against a picture no pixel matches, the whole pop-up is the list.
    const Picture none{last.width, last.height, std::vector<unsigned>(last.pixels.size(), 0xFF000000u)};
    list = FindShownList(none, last);
    list.box.x += popup.x - around.x;
    list.box.y += popup.y - around.y;
    return list.rows.size() >= 8 && list.box.width >= combo.width;
  })) << road->Report(Step());
  EXPECT_LE(list.box.x, margin + 1);
  EXPECT_GE(list.box.Right(), margin + combo.width - 1);
  // Every row: its number, then after a gap its description, starting at the
  // same column in every row, and ending short of the list's right edge.
  std::vector<int> descriptions;
  for (const std::vector<bool>& ink : list.rows) {
    const int n = int(ink.size());
    int x = 0;
    while (x < n && !ink[size_t(x)]) ++x;
    int gap = 0, at = -1;
    for (; x < n && at < 0; ++x) {
      gap = ink[size_t(x)] ? 0 : gap + 1;
      if (gap >= 10) {
        while (x < n && !ink[size_t(x)]) ++x;
        at = x;
      }
    }
    int last = n - 1;
    while (last >= 0 && !ink[size_t(last)]) --last;
    EXPECT_LT(last, n - 2) << "an item reaches the list's edge\n" << road->Report(Step());
    ASSERT_GT(at, 0) << "no description column\n" << road->Report(Step());
    ASSERT_LT(at, n) << road->Report(Step());
    descriptions.push_back(at);
  }
  for (int at : descriptions) EXPECT_EQ(at, descriptions.front()) << road->Report(Step());

  // Escape closes the list and changes nothing: Cancel then closes the
  // window without asking about changes.
  X().Key("Escape");
  EXPECT_TRUE(WaitFor([&] { return listOver().width == 0; })) << road->Report(Step());
  EXPECT_TRUE(X().Window(kParGenTitle)) << road->Report(Step());
  road->Click(w, kParGenCancel);
  ASSERT_TRUE(X().WaitGone(kParGenTitle)) << road->Report(Step());
  EXPECT_EQ(ReadFile(road->ProjectFile("ParGen.xml")), saved);
}

TEST_F(MainRoad, LoRaWANRules) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  // N, Enable, Start Byte, Num Byte, ...
  const int widths[] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, Cell(widths, 2, 1))) << road->Report(Step());
  road->Click(w, TableButton(w, 3));  // Insert Row
  road->Click(w, Cell(widths, 2, 1));
  X().Type("0\n");
  X().Key("Right");
  X().Type("4\n");
  road->Click(w, TableButton(w, 0));
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml"));
  EXPECT_NE(file.find("StartByte=\"0\" NumByte=\"4\""), std::string::npos) << file;

  ExpectReopenedKeeps(kStepLoRa, kLoRaTitle, TableButton(w, 0), "LoRaWAN_SetAccess.xml");
}

// A rule file that cannot be read (cut short): the window says so and opens,
// and its OK asks before it replaces the file; No keeps the file as it was.
TEST_F(MainRoad, OkAfterAFailedLoadAsksBeforeReplacingTheFile) {
  const fs::path file = road->ProjectFile("LoRaWAN_SetAccess.xml");
  const std::string whole = ReadFile(file);
  const std::string cut = whole.substr(0, whole.size() / 2);
  std::ofstream(file, std::ios::binary) << cut;
  road->Click(Main(), kStepLoRa);
  ASSERT_TRUE(road->FocusBox("Error")) << road->Report(Step());
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Error")) << road->Report(Step());
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Shown(kLoRaTitle, 900, 337, w));
  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitWindow("Confirm")) << road->Report(Step());
  ExpectDialogOf("Confirm", kLoRaTitle, true);
  X().Key("Escape");  // No
  ASSERT_TRUE(X().WaitGone("Confirm")) << road->Report(Step());
  EXPECT_TRUE(X().Window(kLoRaTitle));
  EXPECT_EQ(ReadFile(file), cut);
  road->Click(w, TableButton(w, 1));  // Cancel
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  EXPECT_EQ(ReadFile(file), cut);
  std::ofstream(file, std::ios::binary) << whole;
}

// Insert Row on a table whose last row holds a rule asks first: No moves
// nothing.
TEST_F(MainRoad, InsertRowOnAFullTableAsksFirst) {
  const fs::path file = road->ProjectFile("LoRaWAN_SetAccess.xml");
  const std::string whole = ReadFile(file);
  // The saved rule in every row of the uplink table, rules 0 to 255.
  const size_t from = whole.find("<row "), to = whole.find("/>", from);
  ASSERT_NE(to, std::string::npos) << whole;
  const std::string row = whole.substr(from, to + 2 - from);
  std::string full = whole.substr(0, from);
  for (int i = 0; i < 256; ++i) full += row + "\n";
  full += whole.substr(to + 2);
  std::ofstream(file, std::ios::binary) << full;
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  const int widths[] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, Cell(widths, 2, 1))) << road->Report(Step());
  road->Click(w, TableButton(w, 3));  // Insert Row
  ASSERT_TRUE(X().WaitWindow("Confirm")) << road->Report(Step());
  ExpectDialogOf("Confirm", kLoRaTitle, true);
  X().Key("Escape");  // No
  ASSERT_TRUE(X().WaitGone("Confirm")) << road->Report(Step());
  road->Click(w, TableButton(w, 1));  // Cancel
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  EXPECT_EQ(ReadFile(file), full);
  std::ofstream(file, std::ios::binary) << whole;
}

// Lines copied from another program end in LF: each pastes as a rule of its
// own, into the columns from the selected cell on.
TEST_F(MainRoad, PastesLinesEndingInLFOneRuleEach) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  const int widths[] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, Cell(widths, 2, 2))) << road->Report(Step());
  ASSERT_TRUE(X().OfferClipboard("8\t2\n12\t2\n"));
  X().Key("v", false, true);
  road->Click(w, TableButton(w, 0));
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml"));
  for (const char* rule : {"StartByte=\"0\" NumByte=\"4\"", "StartByte=\"8\" NumByte=\"2\"",
                           "StartByte=\"12\" NumByte=\"2\""})
    EXPECT_NE(file.find(rule), std::string::npos) << rule << "\n" << file;
  EXPECT_EQ(file.find("&#10;"), std::string::npos) << file;
}

// A block copied from a spreadsheet (tabs, LF line ends) and pasted with
// Ctrl+V into the open editor of the current cell goes into the table's
// cells, one rule a line, and not into that one cell.
TEST_F(MainRoad, PastesABlockIntoTheOpenEditorOfTheCurrentCell) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  const int widths[] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
  // The first click makes the Start Byte of the rule labelled 3 current, the
  // second opens its editor; what is typed shows there.
  const Point at = Cell(widths, 2, 4);
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, at)) << road->Report(Step());
  road->Click(w, at);
  const auto cell = [&] {
    const Rect n = road->Now(w);
    return Rect{n.x + at.x - 35, n.y + at.y - 8, 70, 16};
  };
  // The empty cell painted, then the typed digits in it.
  ASSERT_TRUE(WaitFor([&] { return X().Grab(cell()).CountDark() < 5; })) << road->Report(Step());
  X().Type("99");
  ASSERT_TRUE(WaitFor([&] { return X().Grab(cell()).CountDark() > 15; })) << road->Report(Step());
  ASSERT_TRUE(X().OfferClipboard("16\t2\n20\t2\n"));
  X().Key("v", false, true);
  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml"));
  for (const char* rule : {"StartByte=\"12\" NumByte=\"2\"", "StartByte=\"16\" NumByte=\"2\"",
                           "StartByte=\"20\" NumByte=\"2\""})
    EXPECT_NE(file.find(rule), std::string::npos) << rule << "\n" << file;
  for (const char* lost : {"99", "&#9;", "&#10;"}) EXPECT_EQ(file.find(lost), std::string::npos) << lost << "\n" << file;
}

// A message that names a row names it by the number the table shows in front
// of it: the rule labelled 1, the table's second row, is row 1. Ctrl+C copies
// the box's text.
TEST_F(MainRoad, AnOkCheckNamesTheRowAsTheTableLabelsIt) {
  const fs::path file = road->ProjectFile("LoRaWAN_SetAccess.xml");
  const std::string whole = ReadFile(file);
  const std::string second = "StartByte=\"8\"";
  const size_t at = whole.find(second);
  ASSERT_NE(at, std::string::npos) << whole;
  std::string wrong = whole;
  wrong.replace(at, second.size(), "StartByte=\"5000\"");
  std::ofstream(file, std::ios::binary) << wrong;
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitWindow("Error")) << road->Report(Step());
  ExpectDialogOf("Error", kLoRaTitle, true);
  ASSERT_TRUE(road->FocusBox("Error")) << road->Report(Step());
  const std::string text = CopiedBoxText("Error row");
  EXPECT_EQ(text, "Error row 1!! [LoraWAN Uplink] Start Byte must be between 0 and 1536");
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Error")) << road->Report(Step());
  road->Click(w, TableButton(w, 1));  // Cancel
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  EXPECT_EQ(ReadFile(file), wrong);
  std::ofstream(file, std::ios::binary) << whole;
}

// One Escape too many after a change: the window asks before it throws the
// change away. No keeps the window and the change, and OK saves it.
TEST_F(MainRoad, EscapeAfterAChangeAsksBeforeTheChangeIsLost) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  const int widths[] = {40, 50, 80, 80, 70, 55, 65, 80, 60, 280};
  // The third rule's Num Byte, typed into its cell editor; Return closes the editor.
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, Cell(widths, 3, 3))) << road->Report(Step());
  road->Click(w, Cell(widths, 3, 3));
  X().Type("3\n");
  X().Key("Escape");
  ASSERT_TRUE(X().WaitWindow("Confirm")) << road->Report(Step());
  ExpectDialogOf("Confirm", kLoRaTitle, true);
  X().Key("Escape");  // No
  ASSERT_TRUE(X().WaitGone("Confirm")) << road->Report(Step());
  EXPECT_TRUE(X().Window(kLoRaTitle)) << road->Report(Step());
  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml"));
  EXPECT_NE(file.find("StartByte=\"12\" NumByte=\"3\""), std::string::npos) << file;

  // Unchanged, the window closes at the first Escape.
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  ASSERT_TRUE(road->Focus(kLoRaTitle, w, Cell(widths, 3, 3))) << road->Report(Step());
  X().Key("Escape");
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  EXPECT_FALSE(X().Window("Confirm"));
  EXPECT_EQ(ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml")), file);
}

// The LoRaWAN uplink table's shown columns (no FPort: the walk's settings fix
// the port), and the Mnemonic cell of a row.
const int kLoRaWidths[] = {40, 50, 80, 80, 70, 55, 65, 80, 280};
Point Mnemonic(int row) { return Cell(kLoRaWidths, 8, row); }
// A cell as the screen shows it now, within its lines.
Picture CellShown(const Rect& w, Point at, int width) {
  const Rect n = road->Now(w);
  return road->X().Grab({n.x + at.x - width / 2 + 3, n.y + at.y - 8, width - 6, 16});
}
// Whether it shows a text (the ink of a digit at least).
bool ShowsText(const Picture& cell) { return cell.CountDark() > 4; }
// Whether it shows no editor: the selected cell's own colour, not an editor's white.
bool ShowsSelected(const Picture& cell) { return cell.Count(0xB6CAEA) > cell.width * cell.height / 2; }
// An edit ended: the cell shows its text, selected, with no editor over it.
bool ShowsEnded(const Picture& cell) { return ShowsSelected(cell) && ShowsText(cell); }

// The Mnemonic of each uplink rule, by its Start Byte, as the rules file keeps it.
void ExpectMnemonics(const std::vector<std::pair<int, std::string>>& rules) {
  const std::string file = ReadFile(road->ProjectFile("LoRaWAN_SetAccess.xml"));
  for (const auto& [start, mnemonic] : rules) {
    const size_t at = file.find("StartByte=\"" + std::to_string(start) + "\"");
    ASSERT_NE(at, std::string::npos) << start << "\n" << file;
    const size_t from = file.rfind('<', at), to = file.find('>', at);
    const std::string rule = file.substr(from, to + 1 - from);
    EXPECT_NE(rule.find("Mnemonic=\"" + mnemonic + "\""), std::string::npos) << mnemonic << " in " << rule;
  }
}

// A switch to another program and back with a cell's editor open: the edit
// ends with the text in the cell, and the keyboard comes back to the table on
// that cell, as after any edit: a typed letter starts an edit there, F2 opens
// it, the arrows move between cells, Enter ends the edit.
TEST_F(MainRoad, TheTableHearsTheKeyboardAfterASwitchToAnotherProgram) {
  ASSERT_TRUE(X().ShowOtherProgram(kOtherTitle));
  ASSERT_TRUE(X().WaitWindow(kOtherTitle)) << road->Report(Step());
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  // Each switch with a Mnemonic's edit open, typed into it: the edit ends
  // with the text in the selected cell.
  const auto cell = [&](int row) { return CellShown(w, Mnemonic(row), 280); };
  const auto switchAndBack = [&](int row, bool altTab) {
    SwitchAwayAndBack(kLoRaTitle, w, altTab, [&] { return ShowsEnded(cell(row)); });
  };
  road->DoubleClick(w, Mnemonic(1));
  X().Type("abc");
  ASSERT_TRUE(WaitFor([&] { return ShowsText(cell(1)); })) << road->Report(Step());
  ASSERT_NO_FATAL_FAILURE(switchAndBack(1, true));
  // Down to the next rule's Mnemonic; a letter starts its edit, Enter ends it.
  X().Key("Down");
  X().Type("xyz\n");
  ASSERT_TRUE(WaitFor([&] { return ShowsEnded(cell(2)); }))
      << "the keys did not reach the table\n" << road->Report(Step());
  // The page's tab, as it looks while the table has the keyboard.
  const auto pageTab = [&] {
    const Rect n = road->Now(w);
    return Rect{n.x + 8, n.y + 73, 90, 14};
  };
  const Picture tabWithoutKeys = X().Grab(pageTab());

  // A value typed in two parts around a switch: the second starts an edit of
  // the cell anew, as typing on any selected cell does.
  X().Key("Down");
  X().Type("1");
  ASSERT_NO_FATAL_FAILURE(switchAndBack(3, false));
  X().Type("2\n");
  // Left and Right move between cells, not between the pages; F2 opens the
  // cell's editor again, the caret after its text.
  X().Key("Down");
  X().Type("1");
  ASSERT_NO_FATAL_FAILURE(switchAndBack(4, true));
  X().Key("Left");
  X().Key("Right");
  X().Key("F2");
  X().Type("2");
  // Tab goes on from the table to the page's tab (its look with the
  // keyboard), not to OK, where Enter would save and close the window.
  ASSERT_NO_FATAL_FAILURE(switchAndBack(4, false));
  X().Key("Tab");
  EXPECT_TRUE(WaitFor([&] { return X().Grab(pageTab()).pixels != tabWithoutKeys.pixels; }))
      << road->Report(Step());

  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  ExpectMnemonics({{0, "abc"}, {8, "xyz"}, {12, "2"}, {16, "12"}});
  X().EndOtherProgram();
  EXPECT_TRUE(X().WaitGone(kOtherTitle));
}

// A message box over a cell's open editor: a refused paste's error, then
// the discard question. The edit ends with its text in the cell when the box
// takes the keyboard; once the box is answered the keyboard is back on the
// table, on that cell.
TEST_F(MainRoad, TheTableHearsTheKeyboardAfterAMessageBox) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepLoRa, kLoRaTitle, 900, 337, w));
  road->DoubleClick(w, Mnemonic(5));
  const auto cell = [&](int row) { return CellShown(w, Mnemonic(row), 280); };
  X().Type("pq");
  // The editor over the cell, with the text.
  ASSERT_TRUE(WaitFor([&] { return ShowsText(cell(5)) && !ShowsSelected(cell(5)); })) << road->Report(Step());
  // A value one character past what a paste into a cell takes.
  ASSERT_TRUE(X().OfferClipboard(std::string(65537, 'x')));
  X().Key("v", false, true);
  ASSERT_TRUE(X().WaitWindow("Error")) << road->Report(Step());
  ExpectDialogOf("Error", kLoRaTitle, true);
  const std::string text = CopiedBoxText("Nothing was pasted");
  EXPECT_NE(text.find("65537 characters, more than the 65536"), std::string::npos) << text;
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Error")) << road->Report(Step());
  ASSERT_TRUE(WaitFor([&] { return X().FocusTitle() == kLoRaTitle; })) << road->Report(Step());
  X().Key("Up");
  X().Type("uv\n");

  // The window's close box (Alt+F4 under a window manager) while an edit
  // started by typing is open; No (Enter) keeps the window.
  const Picture third = cell(3);
  X().Key("Up");
  X().Type("st");
  // The editor over that cell, with what was typed.
  ASSERT_TRUE(WaitFor([&] {
    const Picture now = cell(3);
    return now.pixels != third.pixels && !ShowsSelected(now);
  })) << "the keys did not reach the table\n" << road->Report(Step());
  if (X().Managed()) X().Key("F4", false, false, true);
  else X().AskClose(kLoRaTitle);
  ASSERT_TRUE(X().WaitWindow("Confirm")) << road->Report(Step());
  ExpectDialogOf("Confirm", kLoRaTitle, true);
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Confirm")) << road->Report(Step());
  ASSERT_TRUE(WaitFor([&] { return X().FocusTitle() == kLoRaTitle; })) << road->Report(Step());
  X().Key("Up");
  X().Type("w\n");

  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitGone(kLoRaTitle)) << road->Report(Step());
  ExpectMnemonics({{0, "abc"}, {8, "w"}, {12, "st"}, {16, "uv"}, {20, "pq"}});
}

TEST_F(MainRoad, MqttTopicsWithTheTemplateEditor) {
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepMqtt, kMqttTitle, 1100, 337, w));
  // The publish table's shown columns: N, Topic, Retained, QoS, Data Type,
  // Dimension, Position, Template, ...
  const int widths[] = {40, 300, 60, 80, 80, 80, 80, 130, 75, 64, 70, 170};
  ASSERT_TRUE(road->Focus(kMqttTitle, w, Cell(widths, 1, 1))) << road->Report(Step());
  road->Click(w, TableButton(w, 3));  // Insert Row
  road->Click(w, Cell(widths, 1, 1));
  X().Type("walk/temp\n");
  X().Key("Right");
  X().Key("Right");
  X().Type("1\n");
  X().Key("Right");
  X().Type("Int\n");
  X().Key("Right");
  X().Type("2\n");
  X().Key("Right");
  X().Type("0\n");
  // A double-click on the template cell opens its editor.
  road->DoubleClick(w, Cell(widths, 7, 1));
  Rect t;
  ASSERT_NO_FATAL_FAILURE(Shown(kTemplateTitle, 635, 396, t));
  ExpectDialogOf(kTemplateTitle, kMqttTitle, true);
  if (X().Managed()) {
    // Minimised, the dialog takes the windows it blocks with it: none is left
    // on the screen that would ignore every click. Shown again, all come back.
    const unsigned long id = X().Minimize(kTemplateTitle);
    ASSERT_NE(id, 0u);
    for (const char* gone : {kTemplateTitle, kMqttTitle, kMainTitle})
      EXPECT_TRUE(X().WaitGone(gone)) << gone << "\n" << road->Report(Step());
    X().Restore(id);
    ASSERT_TRUE(X().WaitWindow(kMqttTitle)) << road->Report(Step());
    ASSERT_NO_FATAL_FAILURE(Shown(kTemplateTitle, 635, 396, t));
  }
  // The text field fills the space between the title panel (69 high) and the
  // splitter above the legend and buttons (3 + 108 + 40): a white field, not
  // the grey of an empty panel.
  const Rect field{t.x + 4, t.y + 69 + 4, 635 - 40, 396 - 69 - 151 - 8};
  EXPECT_TRUE(WaitFor([&] { return X().Grab(field).Count(0xFFFFFF) > field.width * field.height * 3 / 4; }))
      << road->Report(Step());
  ASSERT_TRUE(road->Focus(kTemplateTitle, t, {300, 120})) << road->Report(Step());
  const Rect firstLine{t.x + 2, t.y + 69 + 2, 200, 18};
  const int darkBefore = X().Grab(firstLine).CountDark();
  X().Type("{\"t\":$VALUE$}");
  // What is typed is seen where it goes.
  EXPECT_TRUE(WaitFor([&] { return X().Grab(firstLine).CountDark() > darkBefore + 20; }))
      << road->Report(Step());
  road->Click(t, {16 + 55, 396 - 40 + 6 + 14});
  ASSERT_TRUE(X().WaitGone(kTemplateTitle)) << road->Report(Step());

  // Copied through the X clipboard and pasted back, the template with its
  // quotes stays as it is.
  ASSERT_TRUE(road->Focus(kMqttTitle, w, Cell(widths, 7, 1))) << road->Report(Step());
  X().Key("c", false, true);
  std::string copied;
  EXPECT_TRUE(WaitFor([&] {
    copied = X().ClipboardText().value_or("");
    return copied.find("VALUE") != std::string::npos;
  })) << copied;
  X().Key("v", false, true);

  road->Click(w, TableButton(w, 0));
  ASSERT_TRUE(X().WaitGone(kMqttTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("MQTT_Set_Topic.xml"));
  for (const char* attribute : {"Topic=\"walk/temp\"", "QoS=\"1\"", "DataType=\"Int\"", "Dimension=\"2\"",
                                "Position=\"0\"", "Template=\"{&quot;t&quot;:$VALUE$}\""})
    EXPECT_NE(file.find(attribute), std::string::npos) << attribute << "\n" << file;

  ExpectReopenedKeeps(kStepMqtt, kMqttTitle, TableButton(w, 0), "MQTT_Set_Topic.xml");
}

// The MQTT topic table hears the keyboard after a switch too: an edit of a
// topic open as the other program takes the keyboard ends with its text, and
// coming back F2 opens it again.
TEST_F(MainRoad, TheTopicTableHearsTheKeyboardAfterASwitchToAnotherProgram) {
  ASSERT_TRUE(X().ShowOtherProgram(kOtherTitle));
  ASSERT_TRUE(X().WaitWindow(kOtherTitle)) << road->Report(Step());
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepMqtt, kMqttTitle, 1100, 337, w));
  const int widths[] = {40, 300};
  const Point topic = Cell(widths, 1, 1);
  ASSERT_TRUE(road->Focus(kMqttTitle, w, Cell(widths, 1, 2))) << road->Report(Step());
  X().Key("Up");
  X().Key("F2");
  X().Type("/x");
  const auto ended = [&] { return ShowsEnded(CellShown(w, topic, 300)); };
  ASSERT_NO_FATAL_FAILURE(SwitchAwayAndBack(kMqttTitle, w, true, ended));
  X().Key("F2");
  X().Type("y\n");
  road->Click(w, TableButton(w, 0));  // OK
  ASSERT_TRUE(X().WaitGone(kMqttTitle)) << road->Report(Step());
  const std::string file = ReadFile(road->ProjectFile("MQTT_Set_Topic.xml"));
  EXPECT_NE(file.find("Topic=\"walk/temp/xy\""), std::string::npos) << file;
  X().EndOtherProgram();
  EXPECT_TRUE(X().WaitGone(kOtherTitle));
}

// A window opened again comes up where it was, under a window manager too
// (which frames it: the frame is not the window's place).
TEST_F(MainRoad, WindowsReopenWhereTheyWere) {
  struct Opening {
    Point step;
    const char* title;
    int width, height;
    Point cancel;
    bool fixedSize;
  };
  const Opening openings[] = {
      {kStepParGen, kParGenTitle, 460, 700, {336 + 55, 700 - 40 + 6 + 14}, false},
      {kStepLoRa, kLoRaTitle, 900, 337, {16 + 118 + 55, 337 - 40 + 6 + 14}, false},
      {kStepMqtt, kMqttTitle, 1100, 337, {16 + 118 + 55, 337 - 40 + 6 + 14}, false},
      {kStepUpdate, kUpdateTitle, 449, 69 + 49 + 72 + 40, {329 + 55, 69 + 49 + 72 + 6 + 14}, true},
  };
  // Where a window is once its window manager has done with it: a framed
  // window may still move after it has the keyboard, the more on a loaded
  // machine, so the place counts once ten reads in a row agree.
  const auto settled = [&](const char* title, Rect& at) {
    int same = 0;
    return WaitFor([&] {
      const Rect now = X().Window(title).value_or(at);
      same = now.x == at.x && now.y == at.y ? same + 1 : 0;
      at = now;
      return same >= 10;
    });
  };
  for (const Opening& s : openings) {
    Rect first;
    ASSERT_NO_FATAL_FAILURE(Open(s.step, s.title, s.width, s.height, first, s.fixedSize));
    ASSERT_TRUE(settled(s.title, first)) << road->Report(Step());
    for (int round = 1; round <= 2; ++round) {
      road->Click(first, s.cancel);
      ASSERT_TRUE(X().WaitGone(s.title)) << road->Report(Step());
      Rect again;
      ASSERT_NO_FATAL_FAILURE(Open(s.step, s.title, s.width, s.height, again, s.fixedSize));
      EXPECT_TRUE(WaitFor([&] {
        again = X().Window(s.title).value_or(again);
        return again.x == first.x && again.y == first.y;
      })) << s.title
          << " opened at " << first.x << "," << first.y << ", opening " << round + 1 << " at " << again.x
          << "," << again.y;
    }
    road->Click(first, s.cancel);
    ASSERT_TRUE(X().WaitGone(s.title)) << road->Report(Step());
  }
}

int UpdateRuns() {
  const std::string n = ReadFile(road->Folder() / "update_runs");
  return n.empty() ? 0 : std::atoi(n.c_str());
}

TEST_F(MainRoad, CompileAndUpdateDevice) {
  // A stand-in firmware image for the update's first operation.
  std::ofstream(road->Folder() / "MASTER" / "Sim52M18.sim") << "firmware";
  Rect w;
  ASSERT_NO_FATAL_FAILURE(Open(kStepUpdate, kUpdateTitle, 449, 69 + 49 + 72 + 40, w, true));
  // The compile wrote both banks before the window opened, with what was entered.
  const std::string bank1 = ReadFile(road->ProjectFile("bin/bank1.bin"));
  const std::string bank2 = ReadFile(road->ProjectFile("bin/bank2.bin"));
  EXPECT_NE(bank1.find("WalkGateway"), std::string::npos);
  EXPECT_NE(bank2.find("walk/temp"), std::string::npos);
  EXPECT_NE(bank2.find("{\"t\":$VALUE$}"), std::string::npos);
  // The first octet has the focus; a dot moves to the next one.
  ASSERT_TRUE(road->Focus(kUpdateTitle, w, {400, 30})) << road->Report(Step());
  X().Type("127.0.0.2");
  const Point update{141 + 90, w.height - 40 + 6 + 14}, cancel{329 + 55, w.height - 40 + 6 + 14};
  road->Click(w, update);
  ASSERT_TRUE(WaitFor([] { return UpdateRuns() == 1; })) << road->Report(Step());
  const std::string job = ReadFile(road->Folder() / "update_job_1.xml");
  EXPECT_NE(job.find("<IP_Address_Dev>127.0.0.2</IP_Address_Dev>"), std::string::npos) << job;
  EXPECT_NE(job.find("bank1.bin"), std::string::npos) << job;
  EXPECT_NE(job.find("bank2.bin"), std::string::npos) << job;
  EXPECT_NE(job.find("Sim52M18.sim"), std::string::npos) << job;
  EXPECT_EQ(ReadFile(road->Folder() / "update_args_1.txt"), "");
  // A successful run leaves the window as it was: Cancel takes the pointer
  // again (its hot look) once the run is over, and closes the window.
  ASSERT_TRUE(road->WaitHot(w, cancel)) << road->Report(Step());
  EXPECT_FALSE(X().Window("Error"));
  road->Click(w, cancel);
  ASSERT_TRUE(X().WaitGone(kUpdateTitle)) << road->Report(Step());
  EXPECT_FALSE(X().Window("Error"));

  // Again, with an update program that fails: the window shows the address
  // of the last run.
  std::ofstream(road->Folder() / "update_exit_code") << "1\n";
  ASSERT_NO_FATAL_FAILURE(Open(kStepUpdate, kUpdateTitle, 449, 69 + 49 + 72 + 40, w, true));
  road->Click(w, update);
  ASSERT_TRUE(WaitFor([] { return UpdateRuns() == 2; })) << road->Report(Step());
  EXPECT_NE(ReadFile(road->Folder() / "update_job_2.xml").find("<IP_Address_Dev>127.0.0.2</IP_Address_Dev>"),
            std::string::npos);
  // The failed run is told in an error box, not passed off as done.
  ASSERT_TRUE(road->FocusBox("Error")) << road->Report(Step());
  X().Key("Return");
  ASSERT_TRUE(X().WaitGone("Error")) << road->Report(Step());
  ASSERT_TRUE(road->WaitHot(w, cancel)) << road->Report(Step());
  road->Click(w, cancel);
  ASSERT_TRUE(X().WaitGone(kUpdateTitle)) << road->Report(Step());
}

TEST_F(MainRoad, ClosesAndKeepsItsSettings) {
  const Rect main = Main();
  road->Click(main, {632 + 25, 8 + 25});  // the close button
  int code = -1;
  ASSERT_TRUE(road->Run().WaitEnd(20, code)) << road->Report(Step());
  EXPECT_EQ(code, 0) << road->Run().Output();
  const std::string settings = ReadFile(road->Folder() / "Vitrane.xml");
  EXPECT_NE(settings.find(kProject), std::string::npos) << settings;
  EXPECT_NE(settings.find("<ipaddress>127.0.0.2</ipaddress>"), std::string::npos) << settings;
}

}  // namespace
