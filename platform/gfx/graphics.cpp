/*
 * The painting layer built on Qt. TFont turns a font description into a cached QFont, TRegion
 * wraps a QRegion, TCanvas draws onto a QPainter and image bound to it, and TBitmap owns a QImage
 * and hands out a canvas for it. Drawing calls read the canvas's public Pen, Brush and Font when
 * they run, set the painter's pen, brush and composition mode for that call, and most put
 * composition back to source-over before returning. Fonts, text extents and laid-out texts are
 * kept in caches used only on the application's thread. A bitmap's canvas stays bound until
 * EndPaint, which its pixel-row access calls first.
 */
#include "platform/gfx/graphics.h"

#include <algorithm>
#include <array>

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QThread>
#include <cmath>
#include <deque>
#include <functional>
#include <unordered_map>

#include "platform/core/files.h"
#include "platform/gfx/qt_bridge.h"
#include "platform/gfx/text_fit_qt.h"

namespace {
// The family used when a font has no name, both when keying the font cache and when building the
// QFont.
constexpr const char* kDefaultFontName = "Liberation Sans";

// Takes the length from the std::string rather than from a terminator when converting UTF-8.
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A colour given as a value the palette knows, drawn opaque.
QColor Opaque(TColor c) { return ToQColor(c == clNone || c == clDefault ? clWhite : c); }

// Any mode not listed falls back to ordinary source-over blending. The mode stays set on the
// painter, so every caller resets composition after drawing.
void SetRop(QPainter* p, TPenMode mode) {
  switch (mode) {
    case pmXor: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case pmNotXor: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case pmNot: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    case pmMask: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case pmMerge: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    default: p->setCompositionMode(QPainter::CompositionMode_SourceOver); break;
  }
}

// Dash patterns of the classic cosmetic pens, in pixels on/off.
std::vector<int> DashPattern(TPenStyle s) {
  // An empty pattern means a solid line; PlotLine treats a zero total as always on. For example,
  // psDashDot repeats every 24 pixels: 9 on, 6 off, 3 on, 6 off.
  switch (s) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// What painting works out again and again (fonts, text measures, laid-out
// texts), kept for the application's thread; full, a store starts afresh.
// The stores are emptied as the application ends, before the fonts go.
template <class Key, class Value, class Hash>
class TPaintCache {
 public:
  // most is the entry count at which Keep empties the whole store before inserting; no use order
  // is tracked, so nothing is evicted piecemeal.
  explicit TPaintCache(size_t most) : most_(most) {}
  // Nil off the application's thread or when not kept.
  const Value* Find(const Key& key) {
    // Off the application's thread every lookup misses and Keep does nothing, so the unlocked map
    // is only touched from one thread, and other threads simply compute afresh.
    if (!OnAppThread()) return nullptr;
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  void Keep(Key key, Value value) {
    if (!OnAppThread()) return;
    // The cleanup is registered when the map is empty, on its first Keep. A clear for size is
    // followed at once by an insert, so it does not register again.
    if (map_.empty()) EmptyAtEnd([this] { map_.clear(); });
    // With most at 1024 and 1024 entries kept, the next Keep clears all of them and then holds
    // just the new one.
    if (map_.size() >= most_) map_.clear();
    map_.emplace(std::move(key), std::move(value));
  }

 private:
  // False before an application object exists, so caches stay unused until then.
  static bool OnAppThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  }
  // One list per template instantiation, shared by every cache with the same Key, Value and Hash.
  // A single post routine is registered when the list gets its first entry.
  static void EmptyAtEnd(std::function<void()> empty) {
    static std::vector<std::function<void()>> stores;
    if (stores.empty())
      qAddPostRoutine([] {
        // Each lambda empties its cache while Qt is shutting down, and the list then drops the
        // lambdas.
        for (auto& f : stores) f();
        stores.clear();
      });
    stores.push_back(std::move(empty));
  }
  std::unordered_map<Key, Value, Hash> map_;
  size_t most_;
};

// Cache key pairing a UTF-8 text with the exact QFont; two keys match only when both are equal.
struct TextAndFont {
  std::string text;
  QFont font;
  bool operator==(const TextAndFont& o) const { return text == o.text && font == o.font; }
};
struct TextAndFontHash {
  // Hashes the text's raw bytes together with the font.
  size_t operator()(const TextAndFont& k) const { return qHashMulti(0, QByteArrayView(k.text), k.font); }
};
}  // namespace

// ---- TFont --------------------------------------------------------------------

TFont::TFont() : name_(kDefaultFontName), height_(-11) {}
// A copy shares the Qt font already made (cells copy fonts at every paint).
TFont::TFont(const TFont& o)
    : name_(o.name_), height_(o.height_), style_(o.style_), color_(o.color_), orientation_(o.orientation_),
      qfont_(o.qfont_ ? std::make_unique<QFont>(*o.qfont_) : nullptr) {}
// Copy assignment goes through Assign, so it also copies the built QFont and fires this font's own
// OnChange handler.
TFont& TFont::operator=(const TFont& o) {
  if (this != &o) Assign(o);
  return *this;
}
TFont::~TFont() = default;

// Drops the built QFont so the next QtFont call rebuilds it from the new description, then tells
// the listener.
void TFont::Changed() {
  qfont_.reset();
  if (OnChange) OnChange();
}
// Each setter compares first, so setting the same value neither rebuilds the font nor notifies.
void TFont::SetName(const std::string& n) { if (n != name_) { name_ = n; Changed(); } }
void TFont::SetHeight(int h) { if (h != height_) { height_ = h; Changed(); } }
// Converts the pixel height to points ignoring its sign, rounding to the nearest point: adding
// half of kPixelsPerInch before dividing rounds halves up.
int TFont::Size() const {
  int h = height_ < 0 ? -height_ : height_;
  return (h * 72 + kPixelsPerInch / 2) / kPixelsPerInch;
}
// Stores a negative height, meaning an em size in pixels; adding 36, half of 72, rounds points ×
// kPixelsPerInch / 72 to the nearest pixel.
void TFont::SetSize(int points) { SetHeight(-((points * kPixelsPerInch + 36) / 72)); }
void TFont::SetStyle(TFontStyles s) { if (s != style_) { style_ = s; Changed(); } }
// The colour is not part of the Qt font, which stays.
void TFont::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  if (OnChange) OnChange();
}
// The orientation is read by TextOut as tenths of a degree.
void TFont::SetOrientation(int t) { if (t != orientation_) { orientation_ = t; Changed(); } }

// Copies the description and any QFont already built, so the target needs no rebuild. OnChange
// fires even when nothing differed.
void TFont::Assign(const TFont& o) {
  name_ = o.name_;
  height_ = o.height_;
  style_ = o.style_;
  color_ = o.color_;
  orientation_ = o.orientation_;
  qfont_ = o.qfont_ ? std::make_unique<QFont>(*o.qfont_) : nullptr;
  if (OnChange) OnChange();
}

// Compares the description, colour included, but not the built QFont or the handler.
bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
         orientation_ == o.orientation_;
}

// Builds the QFont lazily and keeps it in qfont_ even through a const call; any setter except
// SetColor drops it again.
const QFont& TFont::QtFont() const {
  if (qfont_) return *qfont_;
  // A font described again (cells set theirs at every paint) finds the Qt
  // font made before, resolved already.
  struct Key {
    std::string name;
    TFontStyles style;
    int height;
    bool operator==(const Key& o) const = default;
  };
  struct Hash {
    size_t operator()(const Key& k) const { return qHashMulti(0, QByteArrayView(k.name), k.style, k.height); }
  };
  // Shared by every TFont and holding up to 1024 descriptions. Colour and orientation are not in
  // the key because the QFont built here does not use them.
  static TPaintCache<Key, QFont, Hash> made(1024);
  // An empty name is keyed and built as the default family, so it shares an entry with a font that
  // names that family.
  Key key{name_.empty() ? std::string(kDefaultFontName) : name_, style_, height_};
  if (const QFont* f = made.Find(key)) {
    qfont_ = std::make_unique<QFont>(*f);
    return *qfont_;
  }
  {
    auto f = std::make_unique<QFont>(Q(key.name));
    // No antialiasing and exact matching, in line with the canvas switching off antialiased
    // rendering in Bind.
    f->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    f->setHintingPreference(QFont::PreferFullHinting);
    f->setBold(style_ & fsBold);
    f->setItalic(style_ & fsItalic);
    f->setUnderline(style_ & fsUnderline);
    f->setStrikeOut(style_ & fsStrikeOut);
    f->setKerning(false);
    // A height of 0 means an 11-pixel em; a negative height gives the em size directly. The pixel
    // size is never below 1.
    int px = height_ == 0 ? 11 : std::abs(height_);
    f->setPixelSize(std::max(1, px));
    // For example, a height of 16 starts at pixel size 16; if the metrics then report a line
    // height above 16, the size drops one pixel at a time until it fits or reaches 1.
    if (height_ > 0) {
      // A positive height is the whole cell: shrink the em until the cell fits.
      while (px > 1 && QFontMetrics(*f).height() > height_) f->setPixelSize(--px);
    }
    // The copy is kept after the shrinking loop, so later lookups get the shrunken size without
    // measuring again.
    made.Keep(std::move(key), *f);
    qfont_ = std::move(f);
  }
  return *qfont_;
}

// ---- TRegion ------------------------------------------------------------------

TRegion::TRegion() : r_(std::make_unique<QRegion>()) {}
// Each region owns its own QRegion; a copy is independent of the original.
TRegion::TRegion(const TRegion& o) : r_(std::make_unique<QRegion>(*o.r_)) {}
// Assignment copies into the existing QRegion; every constructor shown makes one, so r_ is not
// null here.
TRegion& TRegion::operator=(const TRegion& o) {
  *r_ = *o.r_;
  return *this;
}
TRegion::~TRegion() = default;
TRegion TRegion::FromRect(const TRect& r) {
  TRegion g;
  *g.r_ = QRegion(ToQRect(r));
  return g;
}
TRegion TRegion::FromEllipse(const TRect& r) {
  TRegion g;
  *g.r_ = QRegion(ToQRect(r), QRegion::Ellipse);
  return g;
}
// Qt takes corner radii, so the full corner width and height are halved. The path is flattened to
// an integer polygon, so curved corners are approximated.
TRegion TRegion::FromRoundRect(const TRect& r, int cw, int ch) {
  QPainterPath path;
  path.addRoundedRect(QRectF(ToQRect(r)), cw / 2.0, ch / 2.0);
  TRegion g;
  *g.r_ = QRegion(path.toFillPolygon().toPolygon());
  return g;
}
// The polygon is filled with QRegion's default odd-even rule, so self-overlapping parts can be
// left out.
TRegion TRegion::FromPolygon(const std::vector<TPoint>& pts) {
  QPolygon poly;
  for (auto& p : pts) poly << ToQPoint(p);
  TRegion g;
  *g.r_ = QRegion(poly);
  return g;
}
// Changes this region in place; rcDiff removes o's area from this one.
void TRegion::Combine(const TRegion& o, TRegionCombine how) {
  switch (how) {
    case rcAnd: *r_ &= *o.r_; break;
    case rcOr: *r_ |= *o.r_; break;
    case rcXor: *r_ ^= *o.r_; break;
    case rcDiff: *r_ -= *o.r_; break;
  }
}
bool TRegion::Contains(const TPoint& p) const { return r_->contains(ToQPoint(p)); }
bool TRegion::IsEmpty() const { return r_->isEmpty(); }
TRect TRegion::BoundingRect() const { return FromQRect(r_->boundingRect()); }

// ---- TCanvas ------------------------------------------------------------------

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

// Attaches a painter and image without owning them. w and h are the device size that ClipRect and
// ExcludeClipRect fall back on when there is no clip. Saved levels are dropped without being
// restored. Antialiasing is switched off so shapes land on whole pixels.
void TCanvas::Bind(QPainter* p, QImage* image, int w, int h) {
  painter_ = p;
  image_ = image;
  devW_ = w;
  devH_ = h;
  saved_.clear();
  if (p) {
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setRenderHint(QPainter::TextAntialiasing, false);
    p->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
}

// Undoes each outstanding Save on the painter so its save stack is balanced before it is let go.
// Pen, Brush and Font keep the values last set.
void TCanvas::Unbind() {
  while (!saved_.empty() && painter_) {
    painter_->restore();
    saved_.pop_back();
  }
  saved_.clear();
  painter_ = nullptr;
  image_ = nullptr;
}

TSize TCanvas::DeviceSize() const { return TSize{devW_, devH_}; }

// A width of 0 or less is drawn as 1. Wide pens get round caps. Dash patterns apply only at width
// 1 or less, so a wider dashed pen draws solid.
void TCanvas::ApplyPen() const {
  if (!painter_) return;
  if (Pen.Style == psClear) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  QPen pen(Opaque(Pen.Color));
  pen.setWidth(std::max(1, Pen.Width));
  pen.setCapStyle(Pen.Width > 1 ? Qt::RoundCap : Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  if (Pen.Width <= 1) {
    auto dash = DashPattern(Pen.Style);
    if (!dash.empty()) {
      QVector<qreal> d;
      for (int v : dash) d << v;
      pen.setCapStyle(Qt::FlatCap);
      pen.setDashPattern(d);
    }
  }
  painter_->setPen(pen);
}

// A non-empty bitmap brush takes priority over Style and Color. Any style not listed is solid.
void TCanvas::ApplyBrush() const {
  if (!painter_) return;
  if (Brush.Bitmap && !Brush.Bitmap->Empty()) {
    painter_->setBrush(QBrush(Brush.Bitmap->QtImage()));
    return;
  }
  Qt::BrushStyle st = Qt::SolidPattern;
  switch (Brush.Style) {
    case bsClear: painter_->setBrush(Qt::NoBrush); return;
    case bsHorizontal: st = Qt::HorPattern; break;
    case bsVertical: st = Qt::VerPattern; break;
    case bsFDiagonal: st = Qt::FDiagPattern; break;
    case bsBDiagonal: st = Qt::BDiagPattern; break;
    case bsCross: st = Qt::CrossPattern; break;
    case bsDiagCross: st = Qt::DiagCrossPattern; break;
    default: break;
  }
  painter_->setBrush(QBrush(Opaque(Brush.Color), st));
}

void TCanvas::ApplyFont() const {
  if (!painter_) return;
  painter_->setFont(Font.QtFont());
}

// One-pixel line from (x0,y0) to (x1,y1), the end pixel only when asked.
void TCanvas::PlotLine(int x0, int y0, int x1, int y1, bool lastPixel) {
  // A clear pen draws nothing, and neither does a canvas with no painter.
  if (!painter_ || Pen.Style == psClear) return;
  // Wide pens are stroked by Qt; ApplyPen ignores the dash style at that width.
  if (Pen.Width > 1) {
    ApplyPen();
    painter_->setBrush(Qt::NoBrush);
    SetRop(painter_, Pen.Mode);
    painter_->drawLine(x0, y0, x1, y1);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    return;
  }
  // A solid straight line is a one-pixel rectangle: the same pixels, drawn at
  // once (grids draw several per cell).
  if (Pen.Style == psSolid && Pen.Mode == pmCopy && (x0 == x1 || y0 == y1)) {
    // For example, LineTo from (2,5) to (6,5) without the last pixel moves r to 5 and fills x 2 to
    // 5. From (6,5) to (2,5) it moves l to 3 and fills x 3 to 6.
    int l = std::min(x0, x1), r = std::max(x0, x1), t = std::min(y0, y1), b = std::max(y0, y1);
    if (!lastPixel) {
      // A zero-length line with its end pixel left out draws nothing.
      if (x0 == x1 && y0 == y1) return;
      if (y0 == y1) (x1 > x0 ? r : l) += x1 > x0 ? -1 : 1;
      else (y1 > y0 ? b : t) += y1 > y0 ? -1 : 1;
    }
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_->fillRect(QRect(l, t, r - l + 1, b - t + 1), Opaque(Pen.Color));
    return;
  }
  // Dashed or non-copy thin lines are plotted with Bresenham's algorithm, pixel by pixel, so each
  // pixel is touched exactly once.
  auto dash = DashPattern(Pen.Style);
  int total = 0;
  for (int v : dash) total += v;
  QPolygon pts;
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  // err starts as dx + dy with dy negative, and moves both ways as x and y step.
  int err = dx + dy, x = x0, y = y0, n = 0;
  for (;;) {
    bool atEnd = x == x1 && y == y1;
    // Leaving out the end pixel lets a chain of LineTo calls draw each shared vertex once, which
    // keeps XOR drawing reversible.
    if (atEnd && !lastPixel) break;
    bool on = true;
    if (total > 0) {
      // n counts every stepped pixel, gaps included, and restarts at 0 on each call. With psDot
      // (total 6), pixels 0 to 2 are on and 3 to 5 are off.
      int pos = n % total, acc = 0;
      for (size_t i = 0; i < dash.size(); ++i) {
        acc += dash[i];
        // Even-indexed pattern entries are on and odd ones are off.
        if (pos < acc) { on = (i % 2) == 0; break; }
      }
    }
    if (on) pts << QPoint(x, y);
    ++n;
    if (atEnd) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
  if (pts.isEmpty()) return;
  QPen pen(Opaque(Pen.Color));
  pen.setWidth(1);
  painter_->setPen(pen);
  // The raster op is applied to the collected points only, so an XOR pen inverts exactly the
  // plotted pixels.
  SetRop(painter_, Pen.Mode);
  painter_->drawPoints(pts);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = Point(x, y); }

// The end pixel is left out, and the next segment starts there, so a polyline's corners are drawn
// once. Its final end pixel is not drawn.
void TCanvas::LineTo(int x, int y) {
  PlotLine(penPos_.X, penPos_.Y, x, y, false);
  penPos_ = Point(x, y);
}

// An empty list draws nothing and leaves the pen position alone.
void TCanvas::Polyline(const std::vector<TPoint>& pts) {
  if (pts.empty()) return;
  MoveTo(pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
}

// Only the brush is used, not the pen. A clear brush with no bitmap draws nothing.
void TCanvas::FillRect(const TRect& r) {
  if (!painter_ || r.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (Brush.Style == bsClear && !Brush.Bitmap) return;
  ApplyBrush();
  painter_->fillRect(ToQRect(r), painter_->brush());
}

// Uses Brush.Color, not the pen: four one-pixel bands just inside r. Corner pixels are filled
// twice, which source-over blending of an opaque colour does not show.
void TCanvas::FrameRect(const TRect& r) {
  if (!painter_ || r.IsEmpty()) return;
  QColor c = Opaque(Brush.Color);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->fillRect(QRect(r.Left, r.Top, r.Width(), 1), c);
  painter_->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), c);
  painter_->fillRect(QRect(r.Left, r.Top, 1, r.Height()), c);
  painter_->fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), c);
}

// Reversed corners are swapped first, and a zero-width or zero-height rectangle draws nothing. The
// fill covers all of r and uses the pen's raster mode.
void TCanvas::Rectangle(int l, int t, int r, int b) {
  if (!painter_) return;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (r == l || b == t) return;
  if (Brush.Style != bsClear || Brush.Bitmap) {
    ApplyBrush();
    SetRop(painter_, Pen.Mode);
    painter_->fillRect(QRect(l, t, r - l, b - t), painter_->brush());
  }
  if (Pen.Style != psClear) {
    if (Pen.Width > 1) {
      ApplyPen();
      painter_->setBrush(Qt::NoBrush);
      SetRop(painter_, Pen.Mode);
      painter_->drawRect(QRect(l, t, r - l - 1, b - t - 1));
    } else {
      // Each frame pixel once, so that an XOR pen stays reversible.
      PlotLine(l, t, r - 1, t, true);
      // The bottom row is drawn only when the rectangle is taller than one row, and the sides skip
      // the corner rows. Rectangle(0,0,4,3) draws rows 0 and 2 across x 0 to 3, then only row 1 at
      // x 0 and x 3.
      if (b - 1 > t) PlotLine(l, b - 1, r - 1, b - 1, true);
      if (b - 2 > t) {
        PlotLine(l, t + 1, l, b - 2, true);
        if (r - 1 > l) PlotLine(r - 1, t + 1, r - 1, b - 2, true);
      }
    }
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// cw and ch are the full corner ellipse size, halved into radii. With a pen the shape shrinks one
// pixel so its outline stays inside r; with no pen the fill covers all of r.
void TCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) {
  if (!painter_ || r <= l || b <= t) return;
  ApplyPen();
  ApplyBrush();
  SetRop(painter_, Pen.Mode);
  QRectF rc(l, t, r - l - 1, b - t - 1);
  if (Pen.Style == psClear) rc = QRectF(l, t, r - l, b - t);
  painter_->drawRoundedRect(rc, cw / 2.0, ch / 2.0);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Sizing follows RoundRect: with a pen the ellipse shrinks by one pixel; with no pen it fills all
// of r.
void TCanvas::Ellipse(int l, int t, int r, int b) {
  if (!painter_ || r <= l || b <= t) return;
  ApplyPen();
  ApplyBrush();
  SetRop(painter_, Pen.Mode);
  if (Pen.Style == psClear)
    painter_->drawEllipse(QRect(l, t, r - l, b - t));
  else
    painter_->drawEllipse(QRect(l, t, r - l - 1, b - t - 1));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Fewer than two points draws nothing.
void TCanvas::Polygon(const std::vector<TPoint>& pts) {
  if (!painter_ || pts.size() < 2) return;
  QPolygon poly;
  for (auto& p : pts) poly << ToQPoint(p);
  ApplyPen();
  ApplyBrush();
  SetRop(painter_, Pen.Mode);
  painter_->drawPolygon(poly);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

namespace {
// Angles in sixteenths of a degree for Qt's arcs, counter-clockwise from 3 o'clock.
void ArcAngles(int l, int t, int r, int b, int x3, int y3, int x4, int y4, int& start, int& span) {
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0;
  // Screen y grows downward, so the y difference is negated to get counter-clockwise degrees from
  // the centre of the box.
  double a1 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
  double a2 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
  // The span is forced into the range above 0 and up to 360, so equal start and end points give a
  // full turn. If a1 is 90 and a2 is 0, s becomes 270.
  double s = a2 - a1;
  while (s <= 0) s += 360.0;
  // Qt counts sixteenths of a degree, so 90 degrees becomes 1440.
  start = int(std::lround(a1 * 16));
  span = int(std::lround(s * 16));
}
}  // namespace

// Filled with the brush and outlined with the pen, in the box shrunk by one pixel as for Ellipse.
void TCanvas::Pie(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (!painter_ || r <= l || b <= t) return;
  int start, span;
  ArcAngles(l, t, r, b, x3, y3, x4, y4, start, span);
  ApplyPen();
  ApplyBrush();
  SetRop(painter_, Pen.Mode);
  painter_->drawPie(QRect(l, t, r - l - 1, b - t - 1), start, span);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Only the pen is set; an arc is never filled.
void TCanvas::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4) {
  if (!painter_ || r <= l || b <= t) return;
  int start, span;
  ArcAngles(l, t, r, b, x3, y3, x4, y4, start, span);
  ApplyPen();
  SetRop(painter_, Pen.Mode);
  painter_->drawArc(QRect(l, t, r - l - 1, b - t - 1), start, span);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

TColor TCanvas::Pixel(int x, int y) const {
  // An unbound canvas or a point outside the image gives clNone.
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return clNone;
  return FromQRgb(image_->pixel(x, y));
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  if (!painter_) return;
  // Source composition replaces the pixel outright, alpha included, instead of blending.
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->fillRect(QRect(x, y, 1, 1), Opaque(c));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Breadth-first fill written straight into the image bits, bypassing the painter, its clip and its
// raster mode. With fsSurface it spreads over pixels of colour c; otherwise it spreads until it
// meets pixels of colour c.
void TCanvas::FloodFill(int x, int y, TColor c, TFillStyle style) {
  if (!image_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
  const int w = image_->width(), h = image_->height();
  // Colours are compared on RGB only, ignoring alpha.
  const QRgb target = ToQColor(c).rgb() & 0xFFFFFF;
  const QRgb fill = Opaque(Brush.Color).rgb() | 0xFF000000u;
  auto at = [&](int px, int py) { return image_->pixel(px, py) & 0xFFFFFF; };
  auto inside = [&](int px, int py) {
    QRgb v = at(px, py);
    return style == fsSurface ? v == target : v != target;
  };
  if (!inside(x, y)) return;
  // One byte per image pixel marks each pixel as queued once, so the fill ends even when the fill
  // colour matches the colour being followed.
  std::vector<char> seen(size_t(w) * h, 0);
  std::deque<QPoint> todo{QPoint(x, y)};
  seen[size_t(y) * w + x] = 1;
  while (!todo.empty()) {
    QPoint p = todo.front();
    todo.pop_front();
    // The fill is fully opaque, so its premultiplied and straight forms agree.
    image_->setPixel(p, fill);
    const QPoint next[4] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
    for (const QPoint& q : next) {
      if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h) continue;
      char& s = seen[size_t(q.y()) * w + q.x()];
      if (s) continue;
      s = 1;
      if (inside(q.x(), q.y())) todo.push_back(q);
    }
  }
}

// Every other pixel, chosen by the parity of x + y, is XORed with white, so drawing the same
// rectangle twice restores it. The side loops skip the corner rows, so no pixel is XORed twice.
void TCanvas::DrawFocusRect(const TRect& r) {
  if (!painter_ || r.IsEmpty()) return;
  QPolygon pts;
  auto add = [&](int x, int y) {
    if (((x + y) & 1) == 0) pts << QPoint(x, y);
  };
  for (int x = r.Left; x < r.Right; ++x) {
    add(x, r.Top);
    if (r.Bottom - 1 > r.Top) add(x, r.Bottom - 1);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    add(r.Left, y);
    if (r.Right - 1 > r.Left) add(r.Right - 1, y);
  }
  painter_->setPen(QPen(QColor(255, 255, 255), 1));
  painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter_->drawPoints(pts);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Draws up to two one-pixel rings, outer then inner, on the sides named in flags, moving each
// chosen side inward after a ring. Mono and flat flags replace both colours. For example, raised
// outer and raised inner on (0,0,10,10) with all four sides leave (2,2,8,8), which BF_ADJUST
// writes back to r.
void TCanvas::DrawEdge(TRect& r, unsigned edge, unsigned flags) {
  if (!painter_) return;
  TRect rc = r;
  auto ring = [&](TColor tl, TColor br) {
    if (flags & BF_MONO) tl = br = clBlack;
    else if (flags & BF_FLAT) tl = br = clBtnShadow;
    QColor a = ToQColor(tl), b = ToQColor(br);
    painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (flags & BF_LEFT) painter_->fillRect(QRect(rc.Left, rc.Top, 1, rc.Height()), a);
    if (flags & BF_TOP) painter_->fillRect(QRect(rc.Left, rc.Top, rc.Width(), 1), a);
    if (flags & BF_RIGHT) painter_->fillRect(QRect(rc.Right - 1, rc.Top, 1, rc.Height()), b);
    if (flags & BF_BOTTOM) painter_->fillRect(QRect(rc.Left, rc.Bottom - 1, rc.Width(), 1), b);
    if (flags & BF_LEFT) ++rc.Left;
    if (flags & BF_TOP) ++rc.Top;
    if (flags & BF_RIGHT) --rc.Right;
    if (flags & BF_BOTTOM) --rc.Bottom;
  };
  if (edge & BDR_RAISEDOUTER) ring(cl3DLight, cl3DDkShadow);
  else if (edge & BDR_SUNKENOUTER) ring(clBtnShadow, clBtnHighlight);
  if (edge & BDR_RAISEDINNER) ring(clBtnHighlight, clBtnShadow);
  else if (edge & BDR_SUNKENINNER) ring(cl3DDkShadow, cl3DLight);
  // BF_MIDDLE fills what is left inside the rings with the button face colour.
  if ((flags & BF_MIDDLE) && !rc.IsEmpty()) painter_->fillRect(ToQRect(rc), ToQColor(clBtnFace));
  if (flags & BF_ADJUST) r = rc;
}

// Draws width nested bevels and leaves r shrunk by width on each side. Right and Bottom are pulled
// in first so the polylines address the last pixel inside, then pushed out again at the end.
void TCanvas::Frame3D(TRect& r, TColor topColor, TColor bottomColor, int width) {
  if (!painter_) return;
  TPen keep = Pen;
  Pen.Width = 1;
  Pen.Style = psSolid;
  Pen.Mode = pmCopy;
  --r.Bottom;
  --r.Right;
  while (width-- > 0) {
    // Left and top in the top colour, then right and bottom.
    Pen.Color = topColor;
    Polyline({Point(r.Left, r.Bottom), Point(r.Left, r.Top), Point(r.Right, r.Top)});
    Pen.Color = bottomColor;
    // Ending at Left - 1 makes the bottom edge reach Left, because LineTo leaves out its final
    // pixel; corners (Right,Top) and (Left,Bottom) end up in the bottom colour.
    Polyline({Point(r.Right, r.Top), Point(r.Right, r.Bottom), Point(r.Left - 1, r.Bottom)});
    InflateRect(r, -1, -1);
  }
  ++r.Bottom;
  ++r.Right;
  // The pen saved on entry comes back, so the caller's pen is unchanged.
  Pen = keep;
}

// One band per row, or per column when not vertical, mixed linearly with integer division. With
// three bands from 0 to 255 a channel goes 0, 127, 255.
void TCanvas::GradientFill(const TRect& r, TColor c1, TColor c2, bool vertical) {
  if (!painter_ || r.IsEmpty()) return;
  TColor a = ColorToRGB(c1), b = ColorToRGB(c2);
  int n = vertical ? r.Height() : r.Width();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (int i = 0; i < n; ++i) {
    auto mix = [&](int p, int q) { return n > 1 ? p + (q - p) * i / (n - 1) : p; };
    QColor c(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
    if (vertical)
      painter_->fillRect(QRect(r.Left, r.Top + i, r.Width(), 1), c);
    else
      painter_->fillRect(QRect(r.Left + i, r.Top, 1, r.Height()), c);
  }
}

// ---- text ---------------------------------------------------------------------

int TCanvas::TextWidth(const std::string& text) const { return TextExtent(text).cx; }
int TCanvas::TextHeight(const std::string& text) const { return TextExtent(text).cy; }

std::string TCanvas::EllipsisText(const std::string& text, int width, const std::string& ellipsis) const {
  // Returns at once when the whole text already fits, without any cutting.
  if (TextWidth(text) <= width) return text;
  return ElideRight(QFontMetrics(Font.QtFont()), Q(text), width, Q(ellipsis), TextWidth(text)).toStdString();
}

namespace {
// A text's extent in a font, kept for the next time.
TSize MeasuredExtent(const std::string& text, const QFont& font) {
  // Holds up to 8192 text and font pairs. The height is the font's line height whatever the text
  // is, even for an empty one.
  static TPaintCache<TextAndFont, TSize, TextAndFontHash> measured(8192);
  TextAndFont key{text, font};
  if (const TSize* size = measured.Find(key)) return *size;
  QFontMetrics fm(key.font);
  const TSize size{fm.horizontalAdvance(Q(text)), fm.height()};
  measured.Keep(std::move(key), size);
  return size;
}
}  // namespace

TSize TCanvas::TextExtent(const std::string& text) const { return MeasuredExtent(text, Font.QtFont()); }

namespace {
// The widths of the first 256 characters in a font, each measured when first
// asked (-1 before), kept for the last font asked.
std::array<int, 256>& CharWidths(const QFont& font) {
  // Keeps only one font: switching between two fonts resets the table at each switch.
  static QFont kept;
  static std::array<int, 256> widths = [] {
    std::array<int, 256> w;
    w.fill(-1);
    return w;
  }();
  if (!(font == kept)) {
    kept = font;
    widths.fill(-1);
  }
  return widths;
}
}  // namespace

namespace {

// One line of text at (x, y) whose advance is known, its background in a
// solid brush, one character underlined when asked.
void DrawMeasuredLine(QPainter* p, const TFont& font, const TBrush& brush, const QFontMetrics& fm, int x, int y,
                      const QString& s, int width, int underlineIndex) {
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Only a solid brush with no bitmap paints a background band, as wide as the given advance and
  // one line high.
  if (brush.Style == bsSolid && !brush.Bitmap) p->fillRect(QRect(x, y, width, fm.height()), Opaque(brush.Color));
  p->setFont(font.QtFont());
  p->setPen(Opaque(font.Color()));
  // y is the top of the line; the baseline is y plus the ascent.
  p->drawText(QPoint(x, y + fm.ascent()), s);
  if (underlineIndex >= 0 && underlineIndex < s.size()) {
    int ux = x + fm.horizontalAdvance(s.left(underlineIndex));
    int uw = fm.horizontalAdvance(s.mid(underlineIndex, 1));
    // The underline is one pixel below the baseline and spans just that one character's advance.
    p->fillRect(QRect(ux, y + fm.ascent() + 1, uw, 1), Opaque(font.Color()));
  }
}

}  // namespace

// Draws through the painter without checking it; TextOut and TextRect check before they call it.
void TCanvas::DrawTextLine(int x, int y, const std::string& text, int underlineIndex) {
  const QString s = Q(text);
  QFontMetrics fm(Font.QtFont());
  DrawMeasuredLine(painter_, Font, Brush, fm, x, y, s, fm.horizontalAdvance(s), underlineIndex);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  if (!painter_) return;
  if (Font.Orientation() != 0) {
    painter_->save();
    painter_->translate(x, y);
    // Orientation counts counter-clockwise, while Qt's positive rotation is clockwise on screen,
    // so it is negated.
    painter_->rotate(-Font.Orientation() / 10.0);
    DrawTextLine(0, 0, text, -1);
    painter_->restore();
  } else {
    DrawTextLine(x, y, text, -1);
  }
  // The pen position moves by the unrotated width, even when the text was drawn rotated.
  penPos_ = Point(x + TextWidth(text), y);
}

// The clip becomes r, narrowed by any clip already set. A solid brush fills all of r, then the
// text is drawn with the brush cleared so it gets no second band; the style is put back
// afterwards.
void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  if (!painter_) return;
  painter_->save();
  if (painter_->hasClipping())
    painter_->setClipRect(ToQRect(r), Qt::IntersectClip);
  else
    painter_->setClipRect(ToQRect(r));
  if (Brush.Style == bsSolid && !Brush.Bitmap) FillRect(r);
  TBrushStyle keep = Brush.Style;
  Brush.Style = bsClear;
  DrawTextLine(x, y, text, -1);
  Brush.Style = keep;
  painter_->restore();
}

// A text broken into lines as DrawText lays it out for one font and width.
struct TCanvas::TextLayout {
  QString text;
  QFont font;
  // The box width the text was laid out for; part of the cache key in DrawText.
  int width = 0;
  unsigned flags = 0;
  std::vector<QString> lines;
  // Per line, the index of the character to underline, or -1 for none.
  std::vector<int> underline;
  // Each line's advance and the shaped line that measured it, drawn as it is.
  std::vector<int> advance;
  std::vector<std::shared_ptr<QTextLayout>> shaped;
  bool cut = false;  // a line was cut to an ellipsis
};

// Splits the text into paragraphs, strips prefix marks, expands tabs, wraps words, then measures,
// shapes and cuts each line to an ellipsis where asked, storing everything in t.
void TCanvas::LayOutText(TextLayout& t, const QFontMetrics& fm) {
  const QFont& f = t.font;
  const QString& all = t.text;
  const unsigned flags = t.flags;
  const int width = t.width;
  // Prefix characters: "&x" underlines x, "&&" is one ampersand.
  auto stripPrefix = [&](const QString& s, int& ul) {
    // For example, "Sa&ve && Exit" becomes "Save & Exit" with index 2 underlined. A trailing lone
    // ampersand is dropped, and only the first marked character counts.
    ul = -1;
    if (flags & DT_NOPREFIX) return s;
    QString out;
    for (int i = 0; i < s.size(); ++i) {
      if (s[i] == '&' && i + 1 < s.size()) {
        ++i;
        if (s[i] != '&' && ul < 0) ul = int(out.size());
      } else if (s[i] == '&') {
        continue;
      }
      out += s[i];
    }
    return out;
  };
  auto expandTabs = [&](const QString& s) {
    // Without expansion, tabs are removed entirely. With it, tab stops fall every 8 characters of
    // the output, so "ab\tc" becomes "ab", six blanks and "c".
    if (!(flags & DT_EXPANDTABS) || !s.contains('\t')) {
      QString t = s;
      t.remove('\t');
      return t;
    }
    QString out;
    for (QChar c : s) {
      if (c == '\t') {
        int n = 8 - int(out.size() % 8);
        out += QString(n, ' ');
      } else {
        out += c;
      }
    }
    return out;
  };
  std::vector<QString>& lines = t.lines;
  std::vector<int>& underline = t.underline;
  std::vector<int>& advance = t.advance;  // -1: not measured yet
  std::vector<std::shared_ptr<QTextLayout>>& shaped = t.shaped;
  // Lays the text out as one line at an effectively unbounded width, so w is its natural advance;
  // the layout is kept and later drawn as it is.
  auto shape = [&](const QString& text, int& w) {
    auto tl = std::make_shared<QTextLayout>(text, f);
    tl->setCacheEnabled(true);
    if (flags & DT_RTLREADING) {
      // Right-to-left reading order; the line still starts at the left of its box.
      QTextOption option;
      option.setTextDirection(Qt::RightToLeft);
      option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
      tl->setTextOption(option);
    }
    tl->beginLayout();
    QTextLine ln = tl->createLine();
    if (ln.isValid()) ln.setLineWidth(1e6);
    tl->endLayout();
    w = ln.isValid() ? qRound(ln.horizontalAdvance()) : 0;
    return tl;
  };
  QStringList paras;
  // A single-line text turns every line break into a blank. Otherwise CR LF and a lone CR become
  // LF before splitting, so each break, even an empty line, gives its own paragraph.
  if (flags & DT_SINGLELINE) {
    QString s = all;
    s.replace("\r\n", " ");
    s.replace('\r', ' ');
    s.replace('\n', ' ');
    paras << s;
  } else {
    QString s = all;
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    paras = s.split('\n');
  }
  for (const QString& para : paras) {
    int ul;
    QString p = expandTabs(stripPrefix(para, ul));
    int whole = -1;
    std::shared_ptr<QTextLayout> layout;
    // The natural width is measured only when wrapping can happen; otherwise whole stays -1, and
    // with a non-negative box width the paragraph is kept as one line.
    if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) layout = shape(p, whole);
    if (whole > width) {
      // Greedy breaks at blanks; a word wider than the room keeps its own line.
      QStringList words = p.split(' ');
      QString line;
      bool first = true;
      int consumed = 0, lineStart = 0;
      for (const QString& w : words) {
        QString candidate = first ? w : line + ' ' + w;
        // For example, with width 50, if "aa bb" measures 40 and "aa bb cc" measures 60, the lines
        // are "aa bb" and "cc".
        if (!first && fm.horizontalAdvance(candidate) > width) {
          lines.push_back(line);
          advance.push_back(-1);
          shaped.push_back(nullptr);
          // consumed counts each word plus one blank, so lineStart is where the line begins in p.
          // The underline carries over only when its index falls inside this line.
          underline.push_back(ul >= lineStart && ul < lineStart + int(line.size()) ? ul - lineStart : -1);
          lineStart = consumed;
          line = w;
        } else {
          line = candidate;
        }
        consumed += int(w.size()) + 1;
        first = false;
      }
      lines.push_back(line);
      advance.push_back(-1);
      shaped.push_back(nullptr);
      underline.push_back(ul >= lineStart && ul < lineStart + int(line.size()) ? ul - lineStart : -1);
    } else {
      lines.push_back(p);
      advance.push_back(whole);
      shaped.push_back(layout);
      underline.push_back(ul);
    }
  }
  // An empty text gives no lines at all, so DrawText reports zero height and draws nothing.
  if (all.isEmpty()) lines.clear();
  const bool ellipsis = flags & DT_END_ELLIPSIS;
  // The dots' width is known from before.
  const QString dots = "...";
  const auto measure = [&](const QString& s) {
    return double(s == dots ? MeasuredExtent("...", f).cx : fm.horizontalAdvance(s));
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    QString& l = lines[i];
    bool cut = false;
    // A line over 256 characters that is not yet shaped is cut using per-character widths, so only
    // the part that shows is ever shaped.
    if (ellipsis && advance[i] < 0 && l.size() > 256) {
      // A long line that gets cut is shaped only as far as it shows.
      std::array<int, 256>& known = CharWidths(f);
      const auto charWidth = [&](QChar c) {
        const char16_t u = c.unicode();
        // Characters outside the first 256 are measured each time.
        if (u >= known.size()) return double(fm.horizontalAdvance(c));
        if (known[u] < 0) known[u] = fm.horizontalAdvance(c);
        return double(known[u]);
      };
      // The first cut asked about is the likely one: shaped as it is drawn,
      // it is not shaped again when it shows.
      QString likely;
      std::shared_ptr<QTextLayout> likelyShape;
      int likelyAdvance = 0;
      const auto measureCut = [&](const QString& s) {
        // Only the first candidate that ends in the dots is shaped; later candidates and the bare
        // dots use plain measuring.
        if (likelyShape || s == dots || !s.endsWith(dots)) return measure(s);
        likely = s;
        likelyShape = shape(s, likelyAdvance);
        return double(likelyAdvance);
      };
      QString shown = ElideRight(measureCut, l, width, dots, -1, charWidth);
      cut = shown != l;
      // When the final cut equals that shaped candidate, its shape and advance are reused;
      // otherwise the cut text is shaped below.
      if (cut && likelyShape && shown == likely) {
        shaped[i] = std::move(likelyShape);
        advance[i] = likelyAdvance;
      }
      l = std::move(shown);
    }
    if (advance[i] < 0) shaped[i] = shape(l, advance[i]);
    // A line that is still too wide after shaping is cut by its shaped advance and then shaped
    // again.
    if (ellipsis && !cut && advance[i] > width) {
      l = ElideRight(measure, l, width, dots, advance[i]);
      shaped[i] = shape(l, advance[i]);
      cut = true;
    }
    t.cut = t.cut || cut;
  }
}

// Lays the text out, reusing earlier layouts, then either reports the size for DT_CALCRECT or
// draws each line clipped to r. The result is the line height times the number of lines.
int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  const QFont& f = Font.QtFont();
  QFontMetrics fm(f);
  const int width = r.Right - r.Left;
  // Only these flags change the lines.
  const unsigned layoutFlags =
      flags & (DT_SINGLELINE | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_END_ELLIPSIS | DT_RTLREADING);
  // Reuses the last layout when text, font, width and layout flags all match, then tries the
  // shared cache, and only then lays out afresh. lastText_ shares the cached object instead of
  // copying it.
  const auto layOut = [&](const QString& all) {
    if (lastText_ && lastText_->flags == layoutFlags && lastText_->width == width && lastText_->text == all &&
        lastText_->font == f)
      return;
    // The texts of the last screens stay laid out: painting the same cells
    // again shapes and measures nothing.
    struct Key {
      QString text;
      QFont font;
      int width;
      unsigned flags;
      bool operator==(const Key& o) const {
        return width == o.width && flags == o.flags && text == o.text && font == o.font;
      }
    };
    struct Hash {
      size_t operator()(const Key& k) const { return qHashMulti(0, k.text, k.font, k.width, k.flags); }
    };
    // Alignment and clipping flags are not in the key, so one layout serves every alignment.
    static TPaintCache<Key, std::shared_ptr<TextLayout>, Hash> laidOut(8192);
    Key key{all, f, width, layoutFlags};
    if (const auto* found = laidOut.Find(key)) {
      lastText_ = *found;
    } else {
      auto laid = std::make_shared<TextLayout>();
      laid->text = all;
      laid->font = f;
      laid->width = width;
      laid->flags = layoutFlags;
      LayOutText(*laid, fm);
      laidOut.Keep(std::move(key), laid);
      lastText_ = std::move(laid);
    }
  };
  // A long one-line text cut to an ellipsis shows only its start: a start that
  // is itself cut lays out as the whole text does, which is not read at all.
  const size_t start = 64 + 2 * size_t(std::max(width, 0));
  // For example, width 100 gives 264 bytes: a 10000-byte text lays out only that prefix first, and
  // the whole text only if the prefix turned out not to be cut.
  if ((flags & DT_SINGLELINE) && (flags & DT_END_ELLIPSIS) && text.size() > start) {
    // Steps back over UTF-8 continuation bytes so the prefix ends on a character boundary.
    size_t end = start;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    layOut(QString::fromUtf8(text.data(), qsizetype(end)));
    if (!lastText_->cut) layOut(Q(text));
  } else {
    layOut(Q(text));
  }
  const std::vector<QString>& lines = lastText_->lines;
  const std::vector<int>& underline = lastText_->underline;
  const std::vector<int>& advance = lastText_->advance;
  const std::vector<std::shared_ptr<QTextLayout>>& shaped = lastText_->shaped;
  const int lh = fm.height();
  const int total = lh * int(lines.size());
  int maxW = 0;
  // The widest line's advance, used for DT_CALCRECT.
  for (size_t i = 0; i < lines.size(); ++i) maxW = std::max(maxW, advance[i]);
  // Only Right and Bottom change, set from the widest line and the total height; nothing is drawn,
  // so no painter is needed.
  if (flags & DT_CALCRECT) {
    if (flags & DT_CENTER) {
      // keeps Left; the classic call only widens from the left edge
    }
    r.Right = r.Left + maxW;
    r.Bottom = r.Top + total;
    return total;
  }
  // Without a painter the height is still returned.
  if (!painter_) return total;
  int y = r.Top;
  // Vertical placement applies only to single-line text; several lines always start at Top. A box
  // 20 high with 13-pixel lines starts at Top + 3 when centred.
  if (flags & DT_SINGLELINE) {
    if (flags & DT_VCENTER) y = r.Top + (r.Height() - lh) / 2;
    else if (flags & DT_BOTTOM) y = r.Bottom - lh;
  }
  painter_->save();
  // The clip is pushed inside the painter save, so the restore at the end removes it.
  if (!(flags & DT_NOCLIP)) {
    if (painter_->hasClipping())
      painter_->setClipRect(ToQRect(r), Qt::IntersectClip);
    else
      painter_->setClipRect(ToQRect(r));
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int w = advance[i];
    int x = r.Left;
    // Centring uses the box width and the line's advance, so a line wider than the box starts left
    // of Left by half the excess.
    if (flags & DT_CENTER) x = r.Left + (width - w) / 2;
    else if (flags & DT_RIGHT) x = r.Right - w;
    // A shaped line is drawn directly unless it has an underline; underlined lines go through
    // DrawMeasuredLine.
    if (shaped[i] && underline[i] < 0) {
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
      if (Brush.Style == bsSolid && !Brush.Bitmap) painter_->fillRect(QRect(x, y, w, lh), Opaque(Brush.Color));
      painter_->setPen(Opaque(Font.Color()));
      // Lines up the shaped line's ascent with the font metrics' ascent so both drawing paths
      // share one baseline.
      shaped[i]->draw(painter_, QPointF(x, y + fm.ascent() - shaped[i]->lineAt(0).ascent()));
    } else {
      DrawMeasuredLine(painter_, Font, Brush, fm, x, y, lines[i], w, underline[i]);
    }
    y += lh;
  }
  painter_->restore();
  return total;
}

// ---- bitmaps on the canvas ----------------------------------------------------

namespace {
// Returns an ARGB32 image in which every pixel whose RGB matches key becomes fully transparent;
// alpha is ignored in the comparison.
QImage KeyedOut(const QImage& src, TColor key) {
  QImage img = src.convertToFormat(QImage::Format_ARGB32);
  // When no conversion was needed, the result shares the source's pixels; the copy gives it its
  // own before they are written.
  if (img.constBits() == src.constBits()) img = img.copy();
  const QRgb k = ToQColor(key).rgb() & 0xFFFFFF;
  for (int y = 0; y < img.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if ((line[x] & 0xFFFFFF) == k) line[x] = 0;
  }
  return img;
}
}  // namespace

void TCanvas::Draw(int x, int y, const TBitmap& bmp) {
  if (!painter_ || bmp.Empty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // A transparent bitmap is keyed anew on every call.
  if (bmp.Transparent)
    painter_->drawImage(x, y, KeyedOut(bmp.QtImage(), bmp.EffectiveTransparentColor()));
  else
    painter_->drawImage(x, y, bmp.QtImage());
}

// Scaled into r; the painter's smooth transform hint is off once Bind has run.
void TCanvas::StretchDraw(const TRect& r, const TBitmap& bmp) {
  if (!painter_ || bmp.Empty() || r.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (bmp.Transparent)
    painter_->drawImage(ToQRect(r), KeyedOut(bmp.QtImage(), bmp.EffectiveTransparentColor()));
  else
    painter_->drawImage(ToQRect(r), bmp.QtImage());
}

// Tiles start at r's top-left corner, and the last row and column are clipped to r.
void TCanvas::TileDraw(const TRect& r, const TBitmap& bmp) {
  if (!painter_ || bmp.Empty() || r.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  QImage img = bmp.Transparent ? KeyedOut(bmp.QtImage(), bmp.EffectiveTransparentColor()) : bmp.QtImage();
  painter_->save();
  painter_->setClipRect(ToQRect(r), painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  for (int y = r.Top; y < r.Bottom; y += img.height())
    for (int x = r.Left; x < r.Right; x += img.width()) painter_->drawImage(x, y, img);
  painter_->restore();
}

// Source composition copies alpha as well. Copying within the same image first makes a separate
// image, so overlapping rectangles read unchanged pixels. Rectangles of different sizes are
// scaled.
void TCanvas::CopyRect(const TRect& dest, const TCanvas& src, const TRect& srcRect) {
  if (!painter_ || !src.image_ || dest.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  if (src.image_ == image_)
    painter_->drawImage(ToQRect(dest), src.image_->copy(ToQRect(srcRect)));
  else
    painter_->drawImage(ToQRect(dest), *src.image_, ToQRect(srcRect));
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The key is given, so the bitmap's Transparent flag and colour are not consulted.
void TCanvas::DrawTransparent(int x, int y, const TBitmap& bmp, TColor key) {
  if (!painter_ || bmp.Empty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(x, y, KeyedOut(bmp.QtImage(), key));
}

// The source part is cut out first, keyed, then scaled into dest.
void TCanvas::DrawTransparent(const TRect& dest, const TBitmap& bmp, const TRect& srcRect, TColor key) {
  if (!painter_ || bmp.Empty() || dest.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(ToQRect(dest), KeyedOut(bmp.QtImage().copy(ToQRect(srcRect)), key));
}

// ---- clipping -----------------------------------------------------------------

void TCanvas::SetClipRect(const TRect& r) {
  if (painter_) painter_->setClipRect(ToQRect(r), Qt::ReplaceClip);
}
void TCanvas::IntersectClipRect(const TRect& r) {
  if (!painter_) return;
  painter_->setClipRect(ToQRect(r), painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}
// With no clip set, the whole device is the base, so excluding leaves a hole in everything else.
void TCanvas::ExcludeClipRect(const TRect& r) {
  if (!painter_) return;
  QRegion base = painter_->hasClipping() ? painter_->clipRegion() : QRegion(0, 0, devW_, devH_);
  painter_->setClipRegion(base.subtracted(QRegion(ToQRect(r))));
}
void TCanvas::SetClipRegion(const TRegion& rgn) {
  if (painter_) painter_->setClipRegion(rgn.QtRegion(), Qt::ReplaceClip);
}
void TCanvas::RemoveClip() {
  if (painter_) painter_->setClipping(false);
}
bool TCanvas::HasClip() const { return painter_ && painter_->hasClipping(); }
TRect TCanvas::ClipRect() const {
  // The clip's bounds are rounded outward to whole pixels; with no clip the whole device is
  // returned.
  if (painter_ && painter_->hasClipping()) return FromQRect(painter_->clipBoundingRect().toAlignedRect());
  return Rect(0, 0, devW_, devH_);
}
// Pushes the painter state and a copy of Font, Pen and Brush, and returns the new depth, 1 for the
// first Save. With no painter it saves nothing and returns 0.
int TCanvas::Save() {
  if (!painter_) return 0;
  painter_->save();
  saved_.push_back(SavedState{Font, Pen, Brush});
  return int(saved_.size());
}
void TCanvas::Restore(int level) {
  if (!painter_ || saved_.empty()) return;
  // A negative level pops one. Otherwise it keeps level - 1 entries: with three saved, Restore(2)
  // pops two and Restore(1) pops all.
  size_t keep = level < 0 ? saved_.size() - 1 : size_t(std::max(0, level - 1));
  while (saved_.size() > keep) {
    painter_->restore();
    // The font goes through Assign, so its OnChange fires and its built QFont is copied over.
    Font.Assign(saved_.back().font);
    Pen = saved_.back().pen;
    Brush = saved_.back().brush;
    saved_.pop_back();
  }
}

// ---- TBitmap ------------------------------------------------------------------

bool LoadBitmapResourceImage(const std::string& name, QImage& out);  // bitmap_resources.cpp

// img_ is always set; a null QImage stands for an empty bitmap.
TBitmap::TBitmap() : img_(std::make_unique<QImage>()) {}
TBitmap::TBitmap(int w, int h) : TBitmap() { SetSize(w, h); }
TBitmap::TBitmap(const TBitmap& o) : TBitmap() { Assign(o); }
TBitmap& TBitmap::operator=(const TBitmap& o) {
  if (this != &o) Assign(o);
  return *this;
}
// Painting is ended before the image is released.
TBitmap::~TBitmap() { EndPaint(); }

// Unbinds the canvas first so its saves are undone on the painter before the painter ends. The
// canvas object is kept for the next Canvas call.
void TBitmap::EndPaint() const {
  if (canvas_) canvas_->Unbind();
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

int TBitmap::Width() const { return img_->width(); }
int TBitmap::Height() const { return img_->height(); }

// Negative sizes become 0, and any zero dimension leaves a null image. Resizing keeps the old
// pixels at the top-left and fills new area with opaque white; painting ends because the painter
// is tied to the old image.
void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (w == Width() && h == Height()) return;
  EndPaint();
  if (w == 0 || h == 0) {
    *img_ = QImage();
    return;
  }
  QImage n(w, h, QImage::Format_ARGB32_Premultiplied);
  n.fill(QColor(255, 255, 255));
  if (!img_->isNull()) {
    QPainter p(&n);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, *img_);
  }
  *img_ = n;
}

// Binds a painter lazily, so after EndPaint the next call starts a new one. A null image returns
// an unbound canvas whose drawing calls do nothing.
TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>();
  if (!painter_ && !img_->isNull()) {
    painter_ = std::make_unique<QPainter>(img_.get());
    canvas_->Bind(painter_.get(), img_.get(), img_->width(), img_->height());
  }
  return *canvas_;
}

// clDefault picks the bottom-left pixel; an empty bitmap gives clNone.
TColor TBitmap::EffectiveTransparentColor() const {
  if (TransparentColor != clDefault) return TransparentColor;
  if (Empty()) return clNone;
  return Pixel(0, Height() - 1);
}

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return clNone;
  return FromQRgb(img_->pixel(x, y));
}

void TBitmap::SetPixel(int x, int y, TColor c) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  // Writes straight into the image bits with full alpha.
  img_->setPixel(x, y, ToQColor(c).rgb() | 0xFF000000u);
}

// Keeps a detached premultiplied copy, so later writes never reach the caller's image.
void TBitmap::SetQtImage(const QImage& img) {
  EndPaint();
  if (img.isNull()) {
    *img_ = QImage();
    return;
  }
  *img_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied).copy();
}

// A premultiplied image is moved in without conversion.
void TBitmap::TakeQtImage(QImage&& img) {
  EndPaint();
  if (img.format() == QImage::Format_ARGB32_Premultiplied) *img_ = std::move(img);
  else *img_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QImage& TBitmap::QtImage() const { return *img_; }

bool TBitmap::LoadFromFile(const std::string& path) {
  // Through the one reader, which refuses a FIFO or a huge file in the picture's place.
  std::string bytes, error;
  // A failed read or a failed decode both return false and leave the bitmap as it was.
  return plat::ReadFileBytes(path, bytes, error, plat::read_limit::Picture) &&
         LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

bool TBitmap::LoadFromMemory(const unsigned char* data, size_t size) {
  QImage img;
  // The format is detected from the bytes; on failure the bitmap is unchanged.
  if (!img.loadFromData(data, int(size)) || img.isNull()) return false;
  SetQtImage(img);
  return true;
}

bool TBitmap::LoadFromResourceName(const std::string& name) {
  QImage img;
  if (!LoadBitmapResourceImage(name, img)) return false;
  SetQtImage(img);
  return true;
}

bool TBitmap::SaveToFile(const std::string& path) const {
  if (img_->isNull()) return false;
  // Encoded in memory first, so a failed write leaves the old file whole.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The file extension, lower-cased, picks the format; a path without one fails.
  const QByteArray format = QFileInfo(Q(path)).suffix().toLower().toLatin1();
  if (format.isEmpty() || !img_->save(&buffer, format.constData())) return false;
  std::string error;
  return plat::WriteFileAtomic(path, std::string_view(bytes.constData(), size_t(bytes.size())), error);
}

// Always encodes PNG, whatever the pixel format.
bool TBitmap::SaveToMemory(std::string& png) const {
  if (img_->isNull()) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!img_->save(&buffer, "PNG")) return false;
  png.assign(bytes.constData(), size_t(bytes.size()));
  return true;
}

// Copies the pixels, transparency settings and pixel format, but not the canvas or its painter.
void TBitmap::Assign(const TBitmap& o) {
  if (this == &o) return;
  SetQtImage(o.QtImage());
  Transparent = o.Transparent;
  TransparentColor = o.TransparentColor;
  format_ = o.format_;
}

// Only pf24bit touches the pixels; any other format is just recorded. Each row is fetched through
// ScanLine, which ends painting first.
void TBitmap::SetPixelFormat(TPixelFormat f) {
  format_ = f;
  if (f != pf24bit) return;
  // The colour bytes stay as they are; only the alpha goes.
  for (int y = 0; y < Height(); ++y) {
    uint8_t* line = ScanLine(y);
    for (int x = 0; x < Width(); ++x) line[x * 4 + 3] = 255;
  }
}

// Painting ends first so no painter holds the image while the caller writes to it. Out-of-range
// rows give nullptr.
uint8_t* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= Height()) return nullptr;
  EndPaint();
  return img_->scanLine(y);
}

const uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= Height()) return nullptr;
  // EndPaint is const, so even read-only row access finishes any painting in progress.
  EndPaint();
  return img_->constScanLine(y);
}
