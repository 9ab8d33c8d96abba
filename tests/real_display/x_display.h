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
#include <vector>

#include "tests/support/x_server.h"

struct _XDisplay;

namespace rd {

using namespace std::chrono_literals;

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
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
  bool Started() const { return display_ != nullptr; }
  std::string Name() const { return server_.Name(); }

  // Shown top-level windows, by title.
  std::vector<std::string> WindowTitles();
  std::optional<Rect> Window(const std::string& title);
  std::optional<Rect> WaitWindow(const std::string& title, std::chrono::milliseconds limit = 30s);
  bool WaitGone(const std::string& title, std::chrono::milliseconds limit = 30s);
  // The title of the window that has the keyboard (empty: none or the root).
  std::string FocusTitle();

  // Input at screen coordinates.
  void Move(int x, int y);
  // A click a few pixels beside the last one, as a hand gives: two presses on
  // one spot in a row would be a double click to the program.
  void Click(int x, int y, int button = 1);
  void DoubleClick(int x, int y);
  // A key by its X name ("Tab", "Return", "Escape", "a"), with Shift or Control held.
  void Key(const std::string& name, bool shift = false, bool control = false);
  // Each character as the key (and Shift) that types it; '\n' is Return, '\t' Tab.
  void Type(const std::string& text);

  Picture Grab(const Rect& r);
  // The whole screen as a PPM file, for a failure's report.
  void SaveScreen(const std::filesystem::path& file);

 private:
  void KeyCode(unsigned code, bool shift, bool control);
  void Press(int x, int y, int button);
  int lastX_ = -100, lastY_ = -100;
  _XDisplay* display_ = nullptr;
  testsupport::XServer server_;
};

}  // namespace rd
