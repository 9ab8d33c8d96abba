// Test runner for every test program: a headless Qt application around GoogleTest.
// A message box or file dialog that no test hook answers fails the test at
// once instead of waiting for a user; shell "open" never leaves the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/qt_application.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/x_server.h"

namespace {

// A death test's child runs this main anew beside its parent, whose windows
// are still on the server.
bool DeathTestChild(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).rfind("--gtest_internal_run_death_test", 0) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // ctest names the off-screen platform for every test; the run on an X
  // server names its own here (./test.sh's second run).
  // Tests run side by side share no clipboard, keyboard focus or pointer:
  // each holds the server of its ctest slot alone and starts it afresh, or,
  // run by hand, starts a server of its own.
  std::optional<testsupport::XServer> xServer;
  if (const char* platform = std::getenv("KT_TEST_QPA_PLATFORM"); platform && *platform) {
    setenv("QT_QPA_PLATFORM", platform, 1);
    if (std::string(platform) == "xcb") {
      std::string display = testsupport::XServer::SlotServer();
      if (!display.empty() && !DeathTestChild(argc, argv)) {
        std::string error;
        if (!testsupport::XServer::ResetToFresh(display, error)) {
          std::fprintf(stderr, "%s\n", error.c_str());
          return 1;
        }
      } else {
        xServer.emplace();
        if (!xServer->Started()) {
          std::fprintf(stderr, "Xvfb did not start\n");
          return 1;
        }
        display = xServer->Name();
      }
      setenv("DISPLAY", display.c_str(), 1);
    }
  }
  plat::QtApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  plat::SetUnhookedMessageBoxHandler([](const plat::MessageBoxCall& c) {
    ADD_FAILURE() << "message box without a test hook: \"" << c.Text << "\"";
    if (c.Buttons & mbCancel) return mrCancel;
    if (c.Buttons & mbNo) return mrNo;
    return mrOk;
  });
  plat::SetUnhookedFileDialogHandler([](const plat::FileDialogCall& c, std::string&) {
    ADD_FAILURE() << "file dialog without a test hook (filter \"" << c.Filter << "\")";
    return false;
  });
  plat::SetUnhookedShellOpenHandler([](const std::string&) { return false; });
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Forms a test left to the application (a grid's popup form, say) go while
  // Qt is still there, not in the static destructors after it.
  Application->DestroyComponents();
  return result;
}
