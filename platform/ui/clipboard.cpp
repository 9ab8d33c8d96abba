#include "platform/ui/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/ui/qt_glue.h"

namespace plat {

bool ClipboardHasText() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

std::string ClipboardText() { return FromQ(QApplication::clipboard()->text()); }

void SetClipboardText(const std::string& s) { QApplication::clipboard()->setText(ToQ(s)); }

}  // namespace plat
