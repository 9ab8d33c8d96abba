#pragma once
// A private X server (Xvfb) and the input a person's hardware gives it: pointer
// moves, button and key presses through the XTEST extension, as a mouse and a
// keyboard produce them. Windows are found by their title, what they show is
// read back as pixels. Every wait has a deadline and polls for its condition.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/x_server.h"

struct _XDisplay;

namespace rd {

using namespace std::chrono_literals;

struct Rect {
  Rect() = default;
  Rect(int x_, int y_, int width_, int height_, std::string title_ = {})
      : x(x_), y(y_), width(width_), height(height_), title(std::move(title_)) {}
  int x = 0, y = 0, width = 0, height = 0;
  // A window's rectangle carries its title, so input finds where it is now.
  std::string title;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// Pixels of a screen area, 0xRRGGBB.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned> pixels;
  unsigned At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  // Pixels darker than `level` in each of red, green and blue (text, lines).
  int CountDark(int level = 0x60) const;
  int DistinctColours() const;
  int Count(unsigned colour) const;
};

// The hints a window gives the window manager about its frame (_MOTIF_WM_HINTS).
struct FrameHints {
  bool given = false;
  unsigned long flags = 0, functions = 0, decorations = 0;
  static constexpr unsigned long kFunctionsGiven = 1, kDecorationsGiven = 2;
  static constexpr unsigned long kFunctionAll = 1, kFunctionMinimize = 8, kFunctionMaximize = 16;
  static constexpr unsigned long kDecorationAll = 1, kDecorationMinimize = 32, kDecorationMaximize = 64;
  // Whether the hints let the window manager offer the minimise or maximise box.
  bool Offers(unsigned long function, unsigned long decoration) const;
};

// Polls `ready` until it holds or `limit` passes.
bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit = 30s);

class XDisplay {
 public:
  // Starts Xvfb on a free display number; Started() tells whether it runs.
  XDisplay(int width = 1280, int height = 1024);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  static bool ServerInstalled();
  static bool WindowManagerInstalled();
  bool Started() const { return display_ != nullptr; }
  // Starts openbox on the display and waits until it manages windows; it then
  // frames every window, so a client's place is its own, not its frame's.
  bool StartWindowManager(const std::filesystem::path& home);
  bool Managed() const { return windowManager_ > 0; }
  std::string Name() const { return server_.Name(); }

  // Shown top-level windows, by title, from the bottom of the stack to its top.
  std::vector<std::string> WindowTitles();
  std::optional<Rect> Window(const std::string& title);
  std::optional<Rect> WaitWindow(const std::string& title, std::chrono::milliseconds limit = 30s);
  bool WaitGone(const std::string& title, std::chrono::milliseconds limit = 30s);
  // The title of the window that has the keyboard (empty: none or the root).
  std::string FocusTitle();
  // The title of the window a shown window is transient for: empty when it
  // names none, "(untitled)" for a window without a title (a program's leader).
  std::string TransientForTitle(const std::string& title);
  // The actions the window manager allows on a window (_NET_WM_ALLOWED_ACTIONS,
  // without their prefix: "MINIMIZE", "CLOSE", ...).
  std::vector<std::string> AllowedActions(const std::string& title);
  FrameHints Frame(const std::string& title);
  // Asks the window manager to minimise a shown window, as a task bar does;
  // gives the window for Restore (0: no such window).
  unsigned long Minimize(const std::string& title);
  // Asks the window manager to show and activate a window again.
  void Restore(unsigned long window);
  // Asks a window to close, as a window manager's close box does.
  void AskClose(const std::string& title);

  // The clipboard: text offered as a copying program offers it (until another
  // program takes the clipboard), and the text the clipboard's owner gives.
  bool OfferClipboard(const std::string& text);
  std::optional<std::string> ClipboardText(std::chrono::milliseconds limit = 10s);

  // Another program with a top-level window of its own, titled `title`, in
  // the screen's lower right corner; it ends with EndOtherProgram or the display.
  bool ShowOtherProgram(const std::string& title);
  void EndOtherProgram() { EndChild(otherProgram_); }
  // The height of the window manager's frame above a window (its title bar
  // and border; 0 without a window manager).
  int FrameTop(const std::string& title);

  // Input at screen coordinates.
  void Move(int x, int y);
  // A click a few pixels beside the last one, as a hand gives: two presses on
  // one spot in a row would be a double click to the program.
  void Click(int x, int y, int button = 1);
  void DoubleClick(int x, int y);
  // A key by its X name ("Tab", "Return", "Escape", "a"), with Shift, Control or Alt held.
  void Key(const std::string& name, bool shift = false, bool control = false, bool alt = false);
  // Alt+Tab to a window manager as a hand gives it: Alt held until the list
  // of windows shows, its release picks the next window. False: no list showed.
  bool AltTab();
  // Each character as the key (and Shift) that types it; '\n' is Return, '\t' Tab.
  void Type(const std::string& text);

  Picture Grab(const Rect& r);
  // The shown windows no window manager takes on (pop-up lists, hints), from
  // the bottom of the stack up.
  std::vector<Rect> Popups();
  // The whole screen as a PPM file, for a failure's report.
  void SaveScreen(const std::filesystem::path& file);

 private:
  void KeyCode(unsigned code, bool shift, bool control, bool alt = false);
  void Press(int x, int y, int button);
  unsigned long Client(const std::string& title);
  void EndChild(int& pid);
  int lastX_ = -100, lastY_ = -100;
  _XDisplay* display_ = nullptr;
  testsupport::XServer server_;
  int windowManager_ = -1;
  int clipboardOwner_ = -1;
  int otherProgram_ = -1;
};

}  // namespace rd
