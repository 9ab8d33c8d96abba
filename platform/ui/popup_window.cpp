/*
 * Turns a control's widget into a frameless top-level Qt window and reads its window state back,
 * with support for opacity, a mask region and a per-pixel layered picture. MakePopupWindow turns
 * style bits into window flags, attributes and dynamic properties, and the query functions test
 * those same marks. The mask region is also stored in a widget property, because WindowRegion
 * reads it back from there. A layered picture is painted by a LayeredPainter event filter owned by
 * the widget, and GrabLayeredPicture renders the same picture off-screen.
 */
#include "platform/ui/popup_window.h"

#include <algorithm>
#include <cmath>

#include <QEvent>
#include <QPixmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>

namespace {
// Holds the last region set, because WindowRegion rebuilds its answer from this property.
const char* const kRegionProperty = "kt_window_region";

// Paints the layered picture in place of the control's own painting.
class LayeredPainter : public QObject {
 public:
  explicit LayeredPainter(QObject* parent) : QObject(parent) {}
  QImage picture;
  int opacity = 255;

  // Only paint events are handled; every other event passes on. The widget is cleared to
  // transparent in Source mode and the picture is then blended over it. Returning true means the
  // widget's own paint never runs.
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::Paint) return false;
    auto* w = static_cast<QWidget*>(obj);
    QPainter p(w);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(w->rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(opacity / 255.0);
    p.drawImage(0, 0, picture);
    return true;
  }
};

// Only direct children are searched, so each widget has at most one filter, and it is reused on
// later calls.
LayeredPainter* LayeredOf(const QWidget* w) { return w->findChild<LayeredPainter*>(QString(), Qt::FindDirectChildrenOnly); }
}  // namespace

void MakePopupWindow(TCustomControl* control, unsigned style) {
  QWidget* w = control->Handle();
  // A tool tip is the one kind of window that no window system activates on showing.
  Qt::WindowFlags f = ((style & psNoActivate) ? Qt::ToolTip : Qt::Tool) | Qt::FramelessWindowHint |
                      Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
  if (style & psTopmost) f |= Qt::WindowStaysOnTopHint;
  if (style & psNoInput) f |= Qt::WindowTransparentForInput;
  // Changing the parent or window flags hides a widget in Qt, so the visibility is saved here and
  // restored at the end.
  const bool shown = w->isVisible();
  w->setParent(w->parentWidget(), f);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setFocusPolicy(Qt::NoFocus);
  if (style & psNoInput) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setEnabled(false);
  }
  w->setProperty("kt_popup", true);
  w->setProperty("kt_topmost", (style & psTopmost) != 0);
  w->setVisible(shown);
}

bool IsPopupWindow(const TControl* control) {
  const QWidget* w = control->Handle();
  // All three marks must hold: top-level, the kt_popup property, and frameless.
  return w->isWindow() && w->property("kt_popup").toBool() && (w->windowFlags() & Qt::FramelessWindowHint);
}

bool PopupTakesFocus(const TControl* control) {
  const QWidget* w = control->Handle();
  // True if any one of the three no-focus settings made by MakePopupWindow is missing.
  return !(w->windowFlags() & Qt::WindowDoesNotAcceptFocus) || !w->testAttribute(Qt::WA_ShowWithoutActivating) ||
         w->focusPolicy() != Qt::NoFocus;
}

bool PopupTopmost(const TControl* control) {
  return (control->Handle()->windowFlags() & Qt::WindowStaysOnTopHint) != 0;
}

void SetWindowOpacity(TControl* control, int opacity) {
  // Out-of-range values are clamped first; 128 becomes about 0.502.
  control->Handle()->setWindowOpacity(std::clamp(opacity, 0, 255) / 255.0);
}

int WindowOpacity(const TControl* control) {
  // Rounding maps the stored fraction back, so 0.502 gives 128 again.
  return int(std::lround(control->Handle()->windowOpacity() * 255.0));
}

void SetWindowRegion(TControl* control, const TRegion& region) {
  QWidget* w = control->Handle();
  w->setMask(region.QtRegion());
  w->setProperty(kRegionProperty, QVariant::fromValue(region.QtRegion()));
}

TRegion WindowRegion(const TControl* control) {
  TRegion r;
  const QVariant v = control->Handle()->property(kRegionProperty);
  if (v.isValid()) {
    const QRegion q = v.value<QRegion>();
    // QRect's right and bottom are inclusive, hence the +1. For example, QRect(0, 0, 10, 5) has
    // right 9 and becomes Right 10.
    for (const QRect& part : q) r.Combine(TRegion::FromRect(TRect{part.left(), part.top(), part.right() + 1, part.bottom() + 1}), rcOr);
  }
  return r;
}

void SetLayeredPicture(TCustomControl* control, const TBitmap& picture, int opacity) {
  QWidget* w = control->Handle();
  w->setAttribute(Qt::WA_TranslucentBackground);
  LayeredPainter* lp = LayeredOf(w);
  if (!lp) {
    lp = new LayeredPainter(w);
    w->installEventFilter(lp);
  }
  // Converted to premultiplied alpha, the form the filter paints with.
  lp->picture = picture.QtImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  lp->opacity = std::clamp(opacity, 0, 255);
  // The window takes the picture's size; update then queues a repaint through the filter.
  w->resize(picture.Width(), picture.Height());
  w->update();
}

void GrabLayeredPicture(const TCustomControl* control, TBitmap& out) {
  const QWidget* w = control->Handle();
  // A zero-sized widget still yields a 1×1 image.
  QImage img(std::max(1, w->width()), std::max(1, w->height()), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // Without a picture ever set, the result stays fully transparent.
  if (LayeredPainter* lp = LayeredOf(w)) {
    QPainter p(&img);
    p.setOpacity(lp->opacity / 255.0);
    p.drawImage(0, 0, lp->picture);
  }
  out.SetQtImage(img);
  out.SetPixelFormat(pf32bit);
}

void GrabScreenPicture(const TRect& r, TBitmap& out) {
  // An empty or inverted rectangle gives a 1×1 image.
  const int w = std::max(1, r.Right - r.Left), h = std::max(1, r.Bottom - r.Top);
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Window id 0 grabs from the primary screen at r's position. A failed grab leaves the image
    // white.
    const QPixmap shot = screen->grabWindow(0, r.Left, r.Top, w, h);
    if (!shot.isNull()) {
      QPainter p(&img);
      p.drawPixmap(0, 0, shot);
    }
  }
  out.SetQtImage(img);
  out.SetPixelFormat(pf32bit);
}
