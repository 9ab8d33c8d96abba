/*
 * Answers screen queries from Qt's screens, or from a rectangle pair a test sets, which every
 * query returns until it is cleared. Queries about a point use the screen under that point, fall
 * back to the primary screen, and give an empty rectangle when there is no screen. TBusyCursor
 * pushes Qt's override cursor and counts itself, so ScreenCursor reports the hourglass while any
 * is alive.
 */
#include "platform/ui/screen.h"

#include <QApplication>
#include <QCursor>
#include <QStyle>

#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace plat {
namespace {

// The override answers WorkAreaNear with workArea, and PrimaryScreenRect and MonitorRectNear with
// screen, whatever point is asked about.
struct Override {
  TRect screen, workArea;
};
std::optional<Override> g_override;

// Qt's right() is left plus width minus 1, so the edge is computed from the width: QRect(0, 0,
// 1920, 1080) becomes Rect(0, 0, 1920, 1080).
TRect FromQ(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

}  // namespace

TRect PrimaryScreenRect() {
  if (g_override) return g_override->screen;
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? FromQ(s->geometry()) : TRect{};
}

TRect WorkAreaNear(const TPoint& p) {
  if (g_override) return g_override->workArea;
  QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? FromQ(s->availableGeometry()) : TRect{};
}

TRect MonitorRectNear(const TPoint& p) {
  if (g_override) return g_override->screen;
  QScreen* s = QGuiApplication::screenAt(QPoint(p.X, p.Y));
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? FromQ(s->geometry()) : TRect{};
}

void SetScreenOverride(const TRect& screen, const TRect& workArea) {
  g_override = Override{screen, workArea};
}
void ClearScreenOverride() { g_override.reset(); }

namespace {
// The number of live TBusyCursor objects; only whether it is above zero is read.
int g_busy = 0;
}

TBusyCursor::TBusyCursor() {
  ++g_busy;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

TBusyCursor::~TBusyCursor() {
  --g_busy;
  QApplication::restoreOverrideCursor();
}

TCursor ScreenCursor() { return g_busy > 0 ? crHourGlass : crDefault; }

TPoint CursorPos() {
  const QPoint p = QCursor::pos();
  return Point(p.x(), p.y());
}

int VerticalScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

}  // namespace plat
