/*
 * Opens a target through a test's handler when one is active, else through QDesktopServices. Text
 * that is not a strict URL with a scheme longer than one character, such as "C:\a.txt", opens as a
 * local file.
 */
#include "platform/ui/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/ui/qt_glue.h"
#include "platform/ui/test_hooks.h"

namespace plat {

bool ShellOpen(const std::string& target) {
  if (const ShellOpenHandler* h = ActiveShellOpenHandler()) return (*h)(target);
  QString t = ToQ(target);
  QUrl url = QUrl(t, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().size() <= 1) url = QUrl::fromLocalFile(t);
  return QDesktopServices::openUrl(url);
}

}  // namespace plat
