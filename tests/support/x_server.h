#pragma once
// A private X server (Xvfb) for one test program: started on a free display
// number, ended with the program however it ends. Each test process on its own
// server shares no clipboard, focus or pointer with tests running beside it.
//
// ./test.sh instead starts one server per ctest slot and lets ctest hand each
// test one of them (a resource no two tests hold at once); such a test takes
// the server back to the state a fresh one starts in before it begins.
#include <string>

#include <sys/types.h>

namespace testsupport {

class XServer {
 public:
  explicit XServer(int width = 1280, int height = 1024);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  static bool Installed();
  bool Started() const { return number_ >= 0; }
  std::string Name() const { return ":" + std::to_string(number_); }

  // The display of the server ctest gave this test ("" when it gave none).
  static std::string SlotServer();
  // Waits until the clients of earlier tests are gone, then clears the
  // selections, gives the focus back to the pointer's root and puts the
  // pointer in the middle of the screen, as a fresh server has them.
  static bool ResetToFresh(const std::string& display, std::string& error);

 private:
  pid_t server_ = -1;
  int number_ = -1;
};

}  // namespace testsupport
