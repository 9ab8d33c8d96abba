/*
 * Gathers desktop setting changes from Qt events into a pending bit set and tells every registered
 * watcher once per batch, from a queued call. The application-wide filter exists only while at
 * least one watcher is registered. Flush iterates a copy, so handlers may add or remove watchers.
 */
#include "platform/ui/desktop_changes.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/application.h"

namespace plat {

namespace {
struct Watcher {
  const void* key;
  TDesktopChangeEvent notify;
};
// Never destroyed: watchers ended late at exit still find it.
std::vector<Watcher>& Watchers() {
  static auto& v = *new std::vector<Watcher>;
  return v;
}
// Kinds seen since the last flush; zero means no flush is queued.
unsigned gPending = 0;

void Flush() {
  // Cleared first so a change raised inside a handler queues a new flush.
  const unsigned kinds = gPending;
  gPending = 0;
  const std::vector<Watcher> now = Watchers();
  for (const Watcher& w : now) {
    // A watcher removed by an earlier handler is skipped.
    auto& v = Watchers();
    if (std::any_of(v.begin(), v.end(), [&](const Watcher& x) { return x.key == w.key; })) w.notify(kinds);
  }
}

// The application's own events tell of fonts and colours; a theme change
// reaches every window, so one change arrives many times and is told once.
class DesktopFilter : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* e) override {
    unsigned kind = 0;
    switch (e->type()) {
      case QEvent::ApplicationPaletteChange:
        kind = obj == qApp ? dcColors : 0;
        break;
      case QEvent::ApplicationFontChange:
        kind = obj == qApp ? dcFonts : 0;
        break;
      case QEvent::ThemeChange:
        kind = dcTheme;
        break;
      case QEvent::StyleChange:
        kind = obj == qApp ? dcStyle : 0;
        break;
      default:
        break;
    }
    if (kind) {
      // ThemeChange then ApplicationFontChange queue one flush, told Kinds 1|2 = 3.
      if (gPending == 0) QueueCall(Flush);
      gPending |= kind;
    }
    return false;
  }
};
DesktopFilter* gFilter = nullptr;
}  // namespace

void WatchDesktopChanges(const void* Key, TDesktopChangeEvent Notify) {
  StopWatchingDesktopChanges(Key);
  Watchers().push_back(Watcher{Key, std::move(Notify)});
  // Without qApp no filter is installed yet; a later watch tries again.
  if (!gFilter && qApp) {
    gFilter = new DesktopFilter;
    qApp->installEventFilter(gFilter);
  }
}

void StopWatchingDesktopChanges(const void* Key) {
  std::erase_if(Watchers(), [&](const Watcher& w) { return w.key == Key; });
  if (Watchers().empty() && gFilter) {
    if (qApp) qApp->removeEventFilter(gFilter);
    delete gFilter;
    gFilter = nullptr;
  }
}

}  // namespace plat
