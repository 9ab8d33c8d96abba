/*
 * Wraps the Qt application clipboard. Plain text passes through the UTF-8 conversions ToQ and
 * FromQ. Extra formats are stored as MIME-typed byte arrays on one QMimeData beside the text.
 * Watchers share one process-wide registry: the first WatchClipboard connects a single dataChanged
 * handler, and that handler calls every registered function.
 */
#include "platform/ui/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <map>

#include "platform/ui/qt_glue.h"

namespace plat {

bool ClipboardHasText() {
  const QMimeData* m = QApplication::clipboard()->mimeData();
  return m && m->hasText();
}

std::string ClipboardText() { return FromQ(QApplication::clipboard()->text()); }

void SetClipboardText(const std::string& s) { QApplication::clipboard()->setText(ToQ(s)); }

void SetClipboardFormats(const std::string& text, const std::vector<TClipFormat>& formats) {
  // The clipboard takes ownership of this QMimeData, so the text and all formats replace the old
  // content in one change.
  auto* m = new QMimeData;
  m->setText(ToQ(text));
  // MIME names go through Latin-1, so they must be ASCII; the data bytes are copied as they are,
  // embedded zero bytes included.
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
  // A missing format yields an empty byte array, so an absent format and an empty one look the
  // same here.
  return m->data(QString::fromLatin1(mime.c_str())).toStdString();
}

namespace {

struct Watchers {
  std::map<int, std::function<void()>> calls;
  int next = 1;
  bool connected = false;
};

Watchers& TheWatchers() {
  // never destroyed: controls torn down late at exit still find it
  static auto& w = *new Watchers;
  return w;
}

}  // namespace

int WatchClipboard(std::function<void()> f) {
  Watchers& w = TheWatchers();
  if (!w.connected) {
    w.connected = true;
    QObject::connect(QApplication::clipboard(), &QClipboard::dataChanged, [] {
      // A watcher may end its watch (or start one) while it is called.
      std::map<int, std::function<void()>> calls = TheWatchers().calls;
      // Each id is looked up again before its call, so a watcher removed by an earlier call in
      // this round is skipped; one added during the round first runs on the next change.
      for (auto& [id, call] : calls)
        if (TheWatchers().calls.count(id)) call();
    });
  }
  w.calls[w.next] = std::move(f);
  // Ids start at 1 and only grow, so a removed id is never handed out again.
  return w.next++;
}

void UnwatchClipboard(int id) { TheWatchers().calls.erase(id); }

}  // namespace plat
