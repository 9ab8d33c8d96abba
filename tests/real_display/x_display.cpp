/*
 * Drives a test X server from the test process. It opens a client connection that must have the
 * XTest extension, and starts openbox and small helper clients (a clipboard owner, a plain other
 * window) as child processes that die with the test. It then reads back shown windows, titles,
 * hints, focus, clipboard text and screen pixels. Title-based queries all go through Shown, which
 * lists the root's viewable children bottom to top and, under a window manager, descends through
 * frames to the client carrying WM_STATE, so each query takes the first match in that order. Input
 * is faked with XTest and flushed with XSync, and with a window manager Press also waits for the
 * pointer to move on before returning.
 */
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

// Prefers the UTF-8 _NET_WM_NAME property (up to 1024 32-bit units) and falls back to WM_NAME
// through XFetchName; empty when neither is set. The atoms are interned on the first call and
// kept.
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

bool HasProperty(Display* d, ::Window w, Atom property) {
  Atom type = None;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // A zero-length read still reports the property's type, which is None exactly when the window
  // lacks the property.
  XGetWindowProperty(d, w, property, 0, 0, False, AnyPropertyType, &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return type != None;
}

// The client window inside a window manager's frame: the one that carries
// WM_STATE (0: none below `w`).
::Window ClientBelow(Display* d, ::Window w, Atom wmState) {
  if (HasProperty(d, w, wmState)) return w;
  ::Window root, parent, *children = nullptr;
  unsigned n = 0;
  ::Window found = 0;
  // Depth-first: the first child subtree holding a WM_STATE window wins, and later siblings are
  // not searched.
  if (XQueryTree(d, w, &root, &parent, &children, &n))
    for (unsigned i = 0; i < n && !found; ++i) found = ClientBelow(d, children[i], wmState);
  if (children) XFree(children);
  return found;
}

// The title is also copied into rect so a Rect found by title keeps its name; client is the window
// that later property reads and messages go to.
struct ShownWindow {
  std::string title;
  Rect rect;
  ::Window client;
};

// Shown top-level windows with their titles and places, from the bottom of
// the stack up. Without a window manager Qt's windows are the root's own
// children; with one they sit in its frames, and their place on the screen is
// translated from the client window.
// The root's shown children with their attributes, from the bottom of the
// stack up.
std::vector<std::pair<::Window, XWindowAttributes>> ViewableTopLevels(Display* d) {
  std::vector<std::pair<::Window, XWindowAttributes>> out;
  ::Window root = DefaultRootWindow(d), parent, *children = nullptr;
  unsigned n = 0;
  // XQueryTree gives children bottom-most first, the order kept here; a failed query gives an
  // empty list.
  if (!XQueryTree(d, root, &root, &parent, &children, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    // IsViewable excludes unmapped windows and windows with an unmapped ancestor.
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) out.emplace_back(children[i], a);
  }
  if (children) XFree(children);
  return out;
}

std::vector<ShownWindow> Shown(Display* d, bool managed) {
  static Atom wmState = XInternAtom(d, "WM_STATE", False);
  std::vector<ShownWindow> out;
  const ::Window root = DefaultRootWindow(d);
  for (const auto& [top, a] : ViewableTopLevels(d)) {
    ::Window client = ClientBelow(d, top, wmState);
    // A window manager's own windows are no program's; a window it has taken
    // on but not framed yet is not where it will be shown.
    if (managed && (!client || client == top)) continue;
    // Without a window manager, a top-level window without WM_STATE is taken as the program's
    // window itself.
    if (!client) client = top;
    XWindowAttributes c;
    // A client inside a viewable frame can itself be unmapped; it is then left out.
    if (!XGetWindowAttributes(d, client, &c) || c.map_state != IsViewable) continue;
    int x = 0, y = 0;
    ::Window child;
    // Root coordinates of the client's own top-left corner, so a frame's border and title bar are
    // not included.
    XTranslateCoordinates(d, client, root, 0, 0, &x, &y, &child);
    const std::string title = Title(d, client);
    out.push_back({title, Rect{x, y, c.width, c.height, title}, client});
  }
  return out;
}

std::vector<unsigned long> Longs(Display* d, ::Window w, const char* name, Atom type) {
  std::vector<unsigned long> values;
  Atom actual;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // Up to 1024 items of the given type. Xlib returns 32-bit items as longs, so the cast matches
  // the returned data; a missing property, another type or another format gives an empty vector.
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    values.assign(v, v + count);
  }
  if (data) XFree(data);
  return values;
}

// A window can go between listing it and asking about it; such a request's
// error is no failure of the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A client of its own on `display` in a child process, as another program
// is: `setUp` makes its windows (false: it failed), then `answer` takes each of
// its events until it returns false. Gives the child's id once it is set up
// (-1: it failed). It ends with the test, however the test ends.
int StartClient(const std::string& display, const std::function<bool(Display*)>& setUp,
                const std::function<bool(Display*, XEvent&)>& answer) {
  // One byte goes through the pipe once setUp has succeeded and the server has processed its
  // requests, so the caller knows the windows exist before going on.
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const int pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(ready[0]);
    Display* d = XOpenDisplay(display.c_str());
    // Exiting without writing closes the pipe, so the parent's read returns 0 and StartClient
    // gives -1.
    if (!d || !setUp(d)) _exit(1);
    XSync(d, False);
    const char one = 1;
    if (write(ready[1], &one, 1) != 1) _exit(1);
    close(ready[1]);
    for (;;) {
      XEvent e;
      XNextEvent(d, &e);
      // A false from answer ends the child with status 0.
      if (!answer(d, e)) _exit(0);
    }
  }
  // The parent drops its write end so the child's exit is seen as end of file instead of leaving
  // poll waiting.
  close(ready[1]);
  char got = 0;
  pollfd p{ready[0], POLLIN, 0};
  // Waits at most 10000 ms for the byte; a failed fork (-1) also fails here.
  const bool ok = pid > 0 && poll(&p, 1, 10000) == 1 && read(ready[0], &got, 1) == 1;
  close(ready[0]);
  if (ok) return pid;
  // A child that did not report in time is killed and reaped.
  if (pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return -1;
}

}  // namespace

int Picture::CountDark(int level) const {
  int n = 0;
  for (unsigned p : pixels)
    if (int((p >> 16) & 0xFF) < level && int((p >> 8) & 0xFF) < level && int(p & 0xFF) < level) ++n;
  return n;
}

int Picture::Count(unsigned colour) const { return int(std::count(pixels.begin(), pixels.end(), colour)); }

int Picture::DistinctColours() const { return int(std::set<unsigned>(pixels.begin(), pixels.end()).size()); }

// Polls every 20 ms. ready is tried before the clock is checked, so it runs at least once even
// with a zero limit, and once more after the last sleep.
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
  // Without a started server display_ stays null, and the methods that check it return false or
  // nothing.
  if (!server_.Started()) return;
  // The handler is process-wide and set before opening, so it also covers this connection.
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(Name().c_str());
  int event, error, major, minor;
  // Faked input needs XTest, so a display without it is closed and treated as no display.
  if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XDisplay::~XDisplay() {
  // Helper clients end before the window manager, and the connection closes last.
  EndChild(otherProgram_);
  EndChild(clipboardOwner_);
  EndChild(windowManager_);
  if (display_) XCloseDisplay(display_);
}

void XDisplay::EndChild(int& pid) {
  if (pid <= 0) return;
  // SIGTERM, then a blocking wait. Setting pid to -1 makes a second call do nothing.
  kill(pid, SIGTERM);
  int status;
  waitpid(pid, &status, 0);
  pid = -1;
}

// The shell's command -v exits 0 only when openbox is found on PATH.
bool XDisplay::WindowManagerInstalled() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

bool XDisplay::StartWindowManager(const std::filesystem::path& home) {
  if (!display_) return false;
  windowManager_ = fork();
  if (windowManager_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int log = open((home / "openbox.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    // Its settings and cache in the test's folder, none of the user's.
    setenv("DISPLAY", Name().c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    unsetenv("SESSION_MANAGER");
    execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
    _exit(127);
  }
  // In the parent, a fork failure leaves windowManager_ at -1, which EndChild ignores.
  if (windowManager_ < 0) return false;
  // Managing once it holds the screen's window manager selection and names
  // itself on the root window.
  const Atom selection = XInternAtom(display_, "WM_S0", False);
  // Uses WaitFor's default limit.
  return WaitFor([&] {
    return XGetSelectionOwner(display_, selection) != None &&
           !Longs(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
  });
}

bool XDisplay::OfferClipboard(const std::string& text) {
  if (!display_) return false;
  // A previous owner is ended first, so only one helper holds the clipboard.
  EndChild(clipboardOwner_);
  // A copying program of its own: it answers every request for the text
  // until another program takes the clipboard.
  ::Window w = 0;
  // setUp runs in the forked child and fills the child's own copies of these; the parent's copies
  // stay unset.
  Atom clipboard = None, targets = None;
  std::vector<Atom> texts;
  clipboardOwner_ = StartClient(
      Name(),
      [&](Display* d) {
        w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        clipboard = XInternAtom(d, "CLIPBOARD", False);
        targets = XInternAtom(d, "TARGETS", False);
        texts = {XInternAtom(d, "UTF8_STRING", False), XInternAtom(d, "text/plain;charset=utf-8", False),
                 XInternAtom(d, "text/plain", False), XA_STRING, XInternAtom(d, "TEXT", False)};
        XSetSelectionOwner(d, clipboard, w, CurrentTime);
        // Reading ownership back confirms the server took it; false makes the child exit and
        // StartClient return -1.
        return XGetSelectionOwner(d, clipboard) == w;
      },
      [&](Display* d, XEvent& e) {
        // Losing the clipboard to another program ends the child.
        if (e.type == SelectionClear) return false;
        if (e.type != SelectionRequest) return true;
        const XSelectionRequestEvent& r = e.xselectionrequest;
        XEvent answer{};
        XSelectionEvent& n = answer.xselection;
        n.type = SelectionNotify;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.time = r.time;
        // None in the reply refuses the conversion, which is the answer for any target other than
        // TARGETS and the text types.
        n.property = None;
        // A requestor that names no property gets the target atom used as the property, as ICCCM
        // provides for older clients.
        const Atom property = r.property != None ? r.property : r.target;
        if (r.target == targets) {
          std::vector<Atom> offered{targets};
          offered.insert(offered.end(), texts.begin(), texts.end());
          // TARGETS is answered as 32-bit atoms, TARGETS itself first, then each text type.
          XChangeProperty(d, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
          n.property = property;
        } else if (std::find(texts.begin(), texts.end(), r.target) != texts.end()) {
          // Each text target gets the same bytes in 8-bit format, typed as the requested target.
          XChangeProperty(d, r.requestor, property, r.target, 8, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
          n.property = property;
        }
        // An empty event mask sends the reply only to the client that created the requestor
        // window.
        XSendEvent(d, r.requestor, False, 0, &answer);
        XFlush(d);
        return true;
      });
  return clipboardOwner_ > 0;
}

bool XDisplay::ShowOtherProgram(const std::string& title) {
  if (!display_) return false;
  EndChild(otherProgram_);
  // Read in the parent before fork; the child's event handler uses this copy to decide whether it
  // sets focus itself.
  const bool managed = Managed();
  ::Window w = 0;
  otherProgram_ = StartClient(
      Name(),
      [&](Display* d) {
        const Screen* s = DefaultScreenOfDisplay(d);
        // 20 pixels in from the bottom-right corner, e.g. on a 1024x768 screen the 300x200 window
        // starts at (704, 548).
        const int width = 300, height = 200, x = s->width - width - 20, y = s->height - height - 20;
        w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, unsigned(width), unsigned(height), 0, 0,
                                0xFFFFFF);
        XStoreName(d, w, title.c_str());
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
        // It takes the keyboard when the window manager gives it; placed where it asks.
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(d, w, &hints);
        XSizeHints place{};
        place.flags = USPosition | USSize;
        place.x = x;
        place.y = y;
        place.width = width;
        place.height = height;
        XSetWMNormalHints(d, w, &place);
        // Only button presses are selected, which is all the event handler reacts to.
        XSelectInput(d, w, ButtonPressMask);
        XMapWindow(d, w);
        return true;
      },
      [&](Display* d, XEvent& e) {
        // Without a window manager a program takes the keyboard itself when
        // it is clicked, as Qt's programs do.
        if (e.type == ButtonPress && !managed) {
          XSetInputFocus(d, w, RevertToParent, e.xbutton.time);
          XFlush(d);
        }
        return true;
      });
  return otherProgram_ > 0;
}

int XDisplay::FrameTop(const std::string& title) {
  const std::vector<unsigned long> extents = Longs(display_, Client(title), "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // _NET_FRAME_EXTENTS holds left, right, top, bottom, so index 2 is the frame's top edge. The
  // result is 0 when the property is missing or no window has the title.
  return extents.size() == 4 ? int(extents[2]) : 0;
}

std::optional<std::string> XDisplay::ClipboardText(std::chrono::milliseconds limit) {
  if (!display_) return std::nullopt;
  // Created on the first call and kept for later calls.
  static ::Window asker = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  const Atom property = XInternAtom(display_, "KT_WALK_CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  // Deleted first, so a value left by an earlier call cannot be read as the answer.
  XDeleteProperty(display_, asker, property);
  XConvertSelection(display_, XInternAtom(display_, "CLIPBOARD", False), utf8, property, asker, CurrentTime);
  XFlush(display_);
  XEvent e;
  // XCheckTypedWindowEvent does not block, so WaitFor polls it; other events stay queued.
  if (!WaitFor([&] { return XCheckTypedWindowEvent(display_, asker, SelectionNotify, &e); }, limit))
    return std::nullopt;
  // None means the owner refused, or nobody owns the clipboard.
  if (e.xselection.property == None) return std::nullopt;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::optional<std::string> text;
  // Reads up to 1<<20 32-bit units and deletes the property while reading; data in another format
  // gives nullopt.
  if (XGetWindowProperty(display_, asker, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 8)
    text = std::string(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return text;
}

std::vector<std::string> XDisplay::WindowTitles() {
  std::vector<std::string> titles;
  for (const ShownWindow& w : Shown(display_, Managed())) titles.push_back(w.title);
  return titles;
}

std::optional<Rect> XDisplay::Window(const std::string& title) {
  for (const ShownWindow& w : Shown(display_, Managed()))
    if (w.title == title) return w.rect;
  return std::nullopt;
}

unsigned long XDisplay::Client(const std::string& title) {
  for (const ShownWindow& w : Shown(display_, Managed()))
    if (w.title == title) return w.client;
  // 0 when no shown window has the title, which the callers below check or pass on.
  return 0;
}

std::string XDisplay::TransientForTitle(const std::string& title) {
  ::Window owner = 0;
  const ::Window client = Client(title);
  // No window, no hint or a hint of None all give an empty string.
  if (!client || !XGetTransientForHint(display_, client, &owner) || !owner) return "";
  const std::string t = Title(display_, owner);
  // An owner without a title is reported as "(untitled)", so it differs from having no owner.
  return t.empty() ? "(untitled)" : t;
}

std::vector<std::string> XDisplay::AllowedActions(const std::string& title) {
  std::vector<std::string> names;
  for (unsigned long atom : Longs(display_, Client(title), "_NET_WM_ALLOWED_ACTIONS", XA_ATOM)) {
    char* name = XGetAtomName(display_, Atom(atom));
    if (!name) continue;
    std::string n = name;
    XFree(name);
    const std::string prefix = "_NET_WM_ACTION_";
    // A leading _NET_WM_ACTION_ is dropped, e.g. _NET_WM_ACTION_CLOSE gives CLOSE; other names
    // stay whole.
    names.push_back(n.rfind(prefix, 0) == 0 ? n.substr(prefix.size()) : n);
  }
  return names;
}

bool FrameHints::Offers(unsigned long function, unsigned long decoration) const {
  // Without hints everything is offered. A given field takes away what it does not name, unless
  // its all bit is set.
  if (!given) return true;
  if ((flags & kFunctionsGiven) && !(functions & kFunctionAll) && !(functions & function)) return false;
  if ((flags & kDecorationsGiven) && !(decorations & kDecorationAll) && !(decorations & decoration)) return false;
  return true;
}

FrameHints XDisplay::Frame(const std::string& title) {
  const ::Window client = Client(title);
  const Atom motif = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  // The property's type is the atom itself. Fewer than three values leaves given false.
  const std::vector<unsigned long> v = Longs(display_, client, "_MOTIF_WM_HINTS", motif);
  FrameHints h;
  if (v.size() >= 3) {
    h.given = true;
    h.flags = v[0];
    h.functions = v[1];
    h.decorations = v[2];
  }
  return h;
}

unsigned long XDisplay::Minimize(const std::string& title) {
  const ::Window client = Client(title);
  if (!client) return 0;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = client;
  e.xclient.message_type = XInternAtom(display_, "WM_CHANGE_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = IconicState;
  // An ICCCM iconify request goes to the root with substructure masks, so the window manager
  // receives it. The client id is returned because an iconified window drops out of Shown and can
  // then only be restored by id.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
  return client;
}

void XDisplay::Restore(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = ::Window(window);
  // Works by id, since the title may no longer be found while the window is iconified.
  e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // asked by a pager, as a user's choice
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
}

void XDisplay::AskClose(const std::string& title) {
  const ::Window client = Client(title);
  if (!client) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = client;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // Sent straight to the client, as a window manager does for its close button; the program itself
  // decides whether to close.
  XSendEvent(display_, client, False, NoEventMask, &e);
  XSync(display_, False);
}

std::optional<Rect> XDisplay::WaitWindow(const std::string& title, std::chrono::milliseconds limit) {
  std::optional<Rect> found;
  // Without a window manager a shown window does not move, so the first sighting is enough.
  if (!Managed()) {
    WaitFor([&] { return (found = Window(title)).has_value(); }, limit);
    return found;
  }
  // A framed window still moves after it shows (the program places its frame
  // where it asked for the window): its place counts once it stays.
  std::optional<Rect> last;
  int same = 0;
  WaitFor(
      [&] {
        found = Window(title);
        const bool kept = found && last && found->x == last->x && found->y == last->y &&
                          found->width == last->width && found->height == last->height;
        // Any change, or the window not being found, resets the count. With 20 ms between tries,
        // ten equal sightings in a row take at least 200 ms.
        same = kept ? same + 1 : 0;
        last = found;
        return same >= 10;
      },
      limit);
  // On time-out this is the last sighting, possibly still moving or nullopt.
  return found;
}

bool XDisplay::WaitGone(const std::string& title, std::chrono::milliseconds limit) {
  return WaitFor([&] { return !Window(title); }, limit);
}

std::string XDisplay::FocusTitle() {
  ::Window focus = 0;
  int revert;
  XGetInputFocus(display_, &focus, &revert);
  // None is 0 and PointerRoot is 1, so larger values are windows; a focused frame or inner window
  // can give an empty title.
  return focus > PointerRoot ? Title(display_, focus) : std::string();
}

void XDisplay::Move(int x, int y) {
  // Screen -1 means the current screen.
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
  if (!Managed()) return;
  // A window manager holds the pointer at a press (to focus the window) and
  // lets it go on: keys typed meanwhile would overtake the click. The pointer
  // reaching a new place tells the click has gone on to the program.
  for (const int dx : {1, 0}) {
    Move(x + dx, y);
    WaitFor([&] {
      ::Window root, child;
      int rx = -1, ry = -1, wx, wy;
      unsigned mask;
      XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rx, &ry, &wx, &wy, &mask);
      return rx == x + dx && ry == y;
    });
  }
}

void XDisplay::Click(int x, int y, int button) {
  // A click within 8 pixels (Manhattan distance) of the last press is moved 8 pixels sideways,
  // e.g. a last press at (100, 50) turns a click at (103, 50) into one at (92, 50). DoubleClick
  // calls Press directly so both presses land on one spot.
  if (std::abs(x - lastX_) + std::abs(y - lastY_) < 8) x = lastX_ + (x > lastX_ ? -8 : 8);
  Press(x, y, button);
}

void XDisplay::DoubleClick(int x, int y) {
  Press(x, y, 1);
  Press(x, y, 1);
}

void XDisplay::KeyCode(unsigned code, bool shift, bool control, bool alt) {
  const unsigned shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  const unsigned controlCode = XKeysymToKeycode(display_, XK_Control_L);
  const unsigned altCode = XKeysymToKeycode(display_, XK_Alt_L);
  // Modifiers go down as Alt, Control, Shift and come up in reverse order around the key.
  if (alt) XTestFakeKeyEvent(display_, altCode, True, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, controlCode, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, controlCode, False, CurrentTime);
  if (alt) XTestFakeKeyEvent(display_, altCode, False, CurrentTime);
  XSync(display_, False);
}

void XDisplay::Key(const std::string& name, bool shift, bool control, bool alt) {
  const KeySym sym = XStringToKeysym(name.c_str());
  KeyCode(XKeysymToKeycode(display_, sym), shift, control, alt);
}

bool XDisplay::AltTab() {
  const unsigned alt = XKeysymToKeycode(display_, XK_Alt_L), tab = XKeysymToKeycode(display_, XK_Tab);
  // Override-redirect windows already shown are remembered, so the switcher counts only when a
  // popup with a new place or size appears.
  const std::vector<Rect> before = Popups();
  const auto shownBefore = [&](const Rect& r) {
    return std::any_of(before.begin(), before.end(), [&](const Rect& b) {
      return b.x == r.x && b.y == r.y && b.width == r.width && b.height == r.height;
    });
  };
  XTestFakeKeyEvent(display_, alt, True, CurrentTime);
  XTestFakeKeyEvent(display_, tab, True, CurrentTime);
  XTestFakeKeyEvent(display_, tab, False, CurrentTime);
  XSync(display_, False);
  // Alt let go before the window manager holds the keyboard would go to the
  // window with the focus, and the list would stay.
  const bool listed = WaitFor([&] {
    const std::vector<Rect> now = Popups();
    return std::any_of(now.begin(), now.end(), [&](const Rect& r) { return !shownBefore(r); });
  });
  XTestFakeKeyEvent(display_, alt, False, CurrentTime);
  XSync(display_, False);
  return listed;
}

void XDisplay::Type(const std::string& text) {
  for (char ch : text) {
    // Other bytes are taken as Latin-1 keysyms, which equal the byte value.
    KeySym sym = ch == '\n' ? XK_Return : ch == '\t' ? XK_Tab : KeySym(static_cast<unsigned char>(ch));
    const ::KeyCode code = XKeysymToKeycode(display_, sym);
    // Shifted when the key's first level is another symbol ('A', '{', '$').
    const bool shift = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
    KeyCode(code, shift, false);
  }
}

std::vector<Rect> XDisplay::Popups() {
  std::vector<Rect> out;
  for (const auto& [top, a] : ViewableTopLevels(display_))
    if (a.override_redirect) out.push_back(Rect{a.x, a.y, a.width, a.height});
  return out;
}

Picture XDisplay::Grab(const Rect& r) {
  Picture p;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), r.x, r.y, unsigned(r.width),
                            unsigned(r.height), AllPlanes, ZPixmap);
  // A failed grab, such as one reaching past the screen, gives an empty Picture with width and
  // height 0.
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
  // Binary PPM: the P6 header with a maximum of 255, then three bytes per pixel in red, green,
  // blue order.
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (unsigned px : p.pixels) {
    const char rgb[3] = {char((px >> 16) & 0xFF), char((px >> 8) & 0xFF), char(px & 0xFF)};
    out.write(rgb, 3);
  }
}

}  // namespace rd
