#pragma once
// A private X server (Xvfb) for one test program: started on a free display
// number, ended with the program however it ends. Each test process on its own
// server shares no clipboard, focus or pointer with tests running beside it.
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

 private:
  pid_t server_ = -1;
  int number_ = -1;
};

}  // namespace testsupport
