/*
 * Forks a child that runs Xvfb, which writes its chosen display number down a pipe; the parent
 * reads it within a time limit. The destructor sends SIGTERM and reaps the child. SlotServer takes
 * the display of a ctest resource from the environment. ResetToFresh connects to that display,
 * waits out an earlier test's windows, and clears its selections, focus and pointer position.
 */
#include "tests/support/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {

// The display number Xvfb writes to the descriptor given with -displayfd.
int ReadDisplayNumber(int fd, std::chrono::milliseconds limit) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + limit;
  // Polling in 100 ms steps keeps the limit checked while nothing arrives; a failed read, as when
  // the child ended and closed the pipe, gives -1 at once.
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) break;
    // For example, "3\n" gives 3, and a bare newline gives -1.
    if (c == '\n') return text.empty() ? -1 : std::atoi(text.c_str());
    text += c;
  }
  return -1;
}

}  // namespace

bool XServer::Installed() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

XServer::XServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    // Ends with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    // Xvfb's output goes to /dev/null, away from the test's output.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", "-s", "0", static_cast<char*>(nullptr));
    // Reached only when exec failed; the parent then reads end of file and the number stays -1.
    _exit(127);
  }
  // The parent closes its write end, so the pipe reports end of file once the child's copy is
  // gone, instead of running out the 20 s.
  close(fds[1]);
  if (server_ > 0) number_ = ReadDisplayNumber(fds[0], std::chrono::seconds(20));
  close(fds[0]);
}

std::string XServer::SlotServer() {
  // ctest names the group's resource as "id:d<number>,slots:1" (see test.sh).
  const char* count = std::getenv("CTEST_RESOURCE_GROUP_COUNT");
  const char* given = std::getenv("CTEST_RESOURCE_GROUP_0_XSERVER");
  if (!count || !given) return {};
  const std::string text = given;
  const auto id = text.find("id:d");
  if (id == std::string::npos) return {};
  const auto end = text.find(',', id);
  // For example, "id:d3,slots:1" gives ":3"; without a comma, the rest of the text is the number.
  return ":" + text.substr(id + 4, end == std::string::npos ? std::string::npos : end - id - 4);
}

bool XServer::ResetToFresh(const std::string& display, std::string& error) {
  Display* dpy = XOpenDisplay(display.c_str());
  if (!dpy) {
    error = "cannot open display " + display;
    return false;
  }
  const Window root = DefaultRootWindow(dpy);
  // The last test's process has ended, but the server may not have read its
  // connection's end yet: its windows go then.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(dpy, root, &rootReturn, &parent, &children, &count);
    if (children) XFree(children);
    // Only a root with no child windows counts as left by no client.
    if (count == 0) break;
    if (std::chrono::steady_clock::now() > limit) {
      error = "windows of an earlier test are still on " + display;
      XCloseDisplay(dpy);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (const char* name : {"PRIMARY", "SECONDARY", "CLIPBOARD"})
    XSetSelectionOwner(dpy, XInternAtom(dpy, name, False), None, CurrentTime);
  XSetInputFocus(dpy, PointerRoot, RevertToPointerRoot, CurrentTime);
  const int screen = DefaultScreen(dpy);
  // A 1280 by 1024 screen puts the pointer at 640, 512.
  XWarpPointer(dpy, None, root, 0, 0, 0, 0, DisplayWidth(dpy, screen) / 2, DisplayHeight(dpy, screen) / 2);
  XSync(dpy, False);
  XCloseDisplay(dpy);
  return true;
}

XServer::~XServer() {
  if (server_ > 0) {
    kill(server_, SIGTERM);
    int status;
    // Waiting reaps the child, so no zombie process remains.
    waitpid(server_, &status, 0);
  }
}

}  // namespace testsupport
