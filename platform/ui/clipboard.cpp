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

void SetClipboardFormats(const std::string& text, const std::vector<TClipFormat>& formats) {
  auto* m = new QMimeData;
  m->setText(ToQ(text));
  for (const TClipFormat& f : formats)
    m->setData(QString::fromLatin1(f.Mime.c_str()), QByteArray(f.Data.data(), qsizetype(f.Data.size())));
  QApplication::clipboard()->setMimeData(m);
}

bool ClipboardHasFormat(const std::string& mime) {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasFormat(QString::fromLatin1(mime.c_str()));
}

std::string ClipboardFormat(const std::string& mime) {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  if (!m) return {};
  return m->data(QString::fromLatin1(mime.c_str())).toStdString();
}

}  // namespace plat
