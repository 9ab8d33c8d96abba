#include "tests/real_display/x_display.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <thread>

namespace rd {

namespace {

std::string Title(Display* d, ::Window w) {
  static Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
  static Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    title.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
  }
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

// Shown top-level windows with their titles and places; without a window
// manager Qt's windows are the root's own children.
std::vector<std::pair<std::string, Rect>> Shown(Display* d) {
  std::vector<std::pair<std::string, Rect>> out;
  ::Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    out.emplace_back(Title(d, children[i]), Rect{a.x, a.y, a.width, a.height});
  }
  if (children) XFree(children);
  return out;
}

// A window can go between listing it and asking about it; such a request's
// error is no failure of the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int Picture::CountDark(int level) const {
  int n = 0;
  for (unsigned p : pixels)
    if (int((p >> 16) & 0xFF) < level && int((p >> 8) & 0xFF) < level && int(p & 0xFF) < level) ++n;
  return n;
}

int Picture::Count(unsigned colour) const { return int(std::count(pixels.begin(), pixels.end(), colour)); }

int Picture::DistinctColours() const { return int(std::set<unsigned>(pixels.begin(), pixels.end()).size()); }

bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

bool XDisplay::ServerInstalled() { return testsupport::XServer::Installed(); }

XDisplay::XDisplay(int width, int height) : server_(width, height) {
  if (!server_.Started()) return;
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(Name().c_str());
  int event, error, major, minor;
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XDisplay::~XDisplay() {
  if (display_) XCloseDisplay(display_);
}

std::vector<std::string> XDisplay::WindowTitles() {
  std::vector<std::string> titles;
  for (auto& [title, rect] : Shown(display_)) titles.push_back(title);
  return titles;
}

std::optional<Rect> XDisplay::Window(const std::string& title) {
  for (auto& [t, rect] : Shown(display_))
    if (t == title) return rect;
  return std::nullopt;
}

std::optional<Rect> XDisplay::WaitWindow(const std::string& title, std::chrono::milliseconds limit) {
  std::optional<Rect> found;
  WaitFor([&] { return (found = Window(title)).has_value(); }, limit);
  return found;
}

bool XDisplay::WaitGone(const std::string& title, std::chrono::milliseconds limit) {
  return WaitFor([&] { return !Window(title); }, limit);
}

std::string XDisplay::FocusTitle() {
  ::Window focus = 0;
  int revert;
  XGetInputFocus(display_, &focus, &revert);
  return focus > PointerRoot ? Title(display_, focus) : std::string();
}

void XDisplay::Move(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void XDisplay::Press(int x, int y, int button) {
  Move(x, y);
  XTestFakeButtonEvent(display_, unsigned(button), True, CurrentTime);
  XTestFakeButtonEvent(display_, unsigned(button), False, CurrentTime);
  XSync(display_, False);
  lastX_ = x;
  lastY_ = y;
}

void XDisplay::Click(int x, int y, int button) {
  if (std::abs(x - lastX_) + std::abs(y - lastY_) < 8) x = lastX_ + (x > lastX_ ? -8 : 8);
  Press(x, y, button);
}

void XDisplay::DoubleClick(int x, int y) {
  Press(x, y, 1);
  Press(x, y, 1);
}

void XDisplay::KeyCode(unsigned code, bool shift, bool control) {
  const unsigned shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  const unsigned controlCode = XKeysymToKeycode(display_, XK_Control_L);
  if (control) XTestFakeKeyEvent(display_, controlCode, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, controlCode, False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::Key(const std::string& name, bool shift, bool control) {
  const KeySym sym = XStringToKeysym(name.c_str());
  KeyCode(XKeysymToKeycode(display_, sym), shift, control);
}

void XDisplay::Type(const std::string& text) {
  for (char ch : text) {
    KeySym sym = ch == '\n' ? XK_Return : ch == '\t' ? XK_Tab : KeySym(static_cast<unsigned char>(ch));
    const ::KeyCode code = XKeysymToKeycode(display_, sym);
    // Shifted when the key's first level is another symbol ('A', '{', '$').
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    KeyCode(code, shift, false);
  }
}

Picture XDisplay::Grab(const Rect& r) {
  Picture p;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), r.x, r.y, unsigned(r.width),
                            unsigned(r.height), AllPlanes, ZPixmap);
  if (!image) return p;
  p.width = r.width;
  p.height = r.height;
  p.pixels.reserve(size_t(r.width) * size_t(r.height));
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) p.pixels.push_back(unsigned(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return p;
}

void XDisplay::SaveScreen(const std::filesystem::path& file) {
  const Screen* s = DefaultScreenOfDisplay(display_);
  const Picture p = Grab({0, 0, s->width, s->height});
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (unsigned px : p.pixels) {
    const char rgb[3] = {char((px >> 16) & 0xFF), char((px >> 8) & 0xFF), char(px & 0xFF)};
    out.write(rgb, 3);
  }
}

}  // namespace rd
