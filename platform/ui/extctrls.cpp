/*
 * Panels, shapes and images draw themselves through one templated widget that calls back into its
 * owner's paint method, and every setter stores its value and invalidates so the next paint uses
 * it. The splitter's widget follows left-button drags and feeds each step to DragBy. DragBy
 * resizes the aligned neighbour while leaving it and the rest of the parent at least MinSize, then
 * has the parent realign.
 */
#include "platform/ui/extctrls.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/ui/qt_glue.h"

namespace {

// owner stays null until the owning control's constructor sets it; until then painting does
// nothing.
template <class Owner, void (Owner::*Paint)()>
class PaintWidget : public QWidget {
 public:
  Owner* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (owner) (owner->*Paint)();
  }
};

using PanelWidget = PaintWidget<TPanel, &TPanel::PaintFrame>;
using ShapeWidget = PaintWidget<TShape, &TShape::PaintShape>;
using ImageWidget = PaintWidget<TImage, &TImage::PaintPicture>;

// Only lowered and raised cuts draw; raised puts light on the top and left edges. r then shrinks
// by one pixel on each side, so a second bevel or the caption lands inside, e.g. 185x41 becomes
// 183x39.
void DrawBevel(QPainter& p, QRect& r, TBevelCut cut) {
  if (cut != bvLowered && cut != bvRaised) return;
  QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
  QColor tl = cut == bvRaised ? light : dark, br = cut == bvRaised ? dark : light;
  p.setPen(tl);
  p.drawLine(r.left(), r.top(), r.right(), r.top());
  p.drawLine(r.left(), r.top(), r.left(), r.bottom());
  p.setPen(br);
  p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  p.drawLine(r.right(), r.top(), r.right(), r.bottom());
  r.adjust(1, 1, -1, -1);
}

}  // namespace

// ---- TPanel -------------------------------------------------------------------

TPanel::TPanel(TWinControl* AParent) : TWinControl(AParent, new PanelWidget()) {
  static_cast<PanelWidget*>(Handle())->owner = this;
  SetBounds(0, 0, 185, 41);
  SetParent(AParent);
}

void TPanel::SetCaption(const std::string& s) {
  caption_ = s;
  Invalidate();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  bevelOuter_ = b;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
  bevelInner_ = b;
  Invalidate();
}

// The outer bevel is drawn first, then the inner one inside it, and the caption is centred in what
// remains.
void TPanel::PaintFrame() {
  QWidget* w = Handle();
  QPainter p(w);
  QRect r = w->rect();
  DrawBevel(p, r, bevelOuter_);
  DrawBevel(p, r, bevelInner_);
  if (!caption_.empty()) {
    p.setPen(w->palette().color(QPalette::WindowText));
    p.drawText(r, Qt::AlignCenter, ToQ(caption_));
  }
}

// ---- TShape -------------------------------------------------------------------

TShape::TShape(TWinControl* AParent) : TControl(AParent, new ShapeWidget()) {
  static_cast<ShapeWidget*>(Handle())->owner = this;
  SetBounds(0, 0, 65, 65);
  SetParent(AParent);
}

void TShape::SetShape(TShapeType s) {
  shape_ = s;
  Invalidate();
}

void TShape::SetPen(const TPen& p) {
  pen_ = p;
  Invalidate();
}

void TShape::SetBrush(const TBrush& b) {
  brush_ = b;
  Invalidate();
}

void TShape::PaintShape() {
  QWidget* w = Handle();
  QPainter p(w);
  // A width below one is drawn as one pixel wide.
  int pw = std::max(1, pen_.Width);
  QPen pen(ToQColor(pen_.Color));
  pen.setWidth(pw);
  pen.setJoinStyle(Qt::MiterJoin);
  if (pen_.Style == psClear) pen = Qt::NoPen;
  else if (pen_.Style == psDash) pen.setStyle(Qt::DashLine);
  else if (pen_.Style == psDot) pen.setStyle(Qt::DotLine);
  p.setPen(pen);
  if (brush_.Style == bsClear) p.setBrush(Qt::NoBrush);
  else p.setBrush(ToQColor(brush_.Color));
  // The pen runs inside the bounds, as the framework draws it.
  int x = pw / 2, y = pw / 2, rw = w->width() - pw, rh = w->height() - pw;
  if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
    // Square kinds take the smaller side and centre it, e.g. pen 1 on 100x60 gives rw 99, rh 59, a
    // 59 square moved right by 20.
    int m = std::min(rw, rh);
    x += (rw - m) / 2;
    y += (rh - m) / 2;
    rw = rh = m;
  }
  QRect r(x, y, std::max(0, rw), std::max(0, rh));
  // A control no thicker than the pen is treated as a line and filled entirely, unless the pen is
  // clear.
  if (w->height() <= pw || w->width() <= pw) {
    // A line: fill the whole thin rectangle with the pen colour.
    if (pen_.Style != psClear) p.fillRect(w->rect(), ToQColor(pen_.Color));
    return;
  }
  switch (shape_) {
    case stEllipse:
    case stCircle: p.drawEllipse(r); break;
    case stRoundRect:
    case stRoundSquare: {
      // The corner radius is a quarter of the smaller side.
      int c = std::min(r.width(), r.height()) / 4;
      p.drawRoundedRect(r, c, c);
      break;
    }
    default: p.drawRect(r); break;
  }
}

// ---- TImage -------------------------------------------------------------------

struct TImage::Impl {
  QImage image;
};

TImage::TImage(TWinControl* AParent) : TControl(AParent, new ImageWidget()), d_(new Impl) {
  static_cast<ImageWidget*>(Handle())->owner = this;
  SetBounds(0, 0, 105, 105);
  SetParent(AParent);
}

TImage::~TImage() = default;

// The file is read into a bitmap first, so a failed read leaves the current picture in place.
bool TImage::LoadFromFile(const std::string& path) {
  TBitmap bmp;  // reads through the one file reader
  if (!bmp.LoadFromFile(path)) return false;
  Assign(bmp);
  return true;
}

void TImage::Assign(const TBitmap& bmp) {
  d_->image = bmp.QtImage();
  Invalidate();
}

void TImage::ClearPicture() {
  d_->image = QImage();
  Invalidate();
}

bool TImage::Empty() const { return d_->image.isNull(); }
int TImage::PictureWidth() const { return d_->image.width(); }
int TImage::PictureHeight() const { return d_->image.height(); }

void TImage::SetStretch(bool v) {
  stretch_ = v;
  Invalidate();
}
void TImage::SetProportional(bool v) {
  proportional_ = v;
  Invalidate();
}
void TImage::SetCenter(bool v) {
  center_ = v;
  Invalidate();
}

// The picture is drawn at its own size at the top-left corner. Stretch fills the whole control,
// and stretch with proportional fits the aspect ratio at the top-left, e.g. 200x100 in 105x105
// gives 105x52. Center then moves whatever rectangle results to the middle of the control.
void TImage::PaintPicture() {
  if (d_->image.isNull()) return;
  QWidget* w = Handle();
  QPainter p(w);
  QSize s = d_->image.size();
  QRect dest(0, 0, s.width(), s.height());
  if (stretch_) {
    dest = w->rect();
    if (proportional_) {
      QSize fit = s.scaled(w->size(), Qt::KeepAspectRatio);
      dest = QRect(0, 0, fit.width(), fit.height());
    }
  }
  if (center_) dest.moveCenter(w->rect().center());
  p.drawImage(dest, d_->image);
}

// ---- TSplitter ----------------------------------------------------------------

namespace {
// last_ is updated on every move, so each DragBy call gets only the step since the previous event,
// measured along the axis the alignment implies.
class SplitterWidget : public QWidget {
 public:
  TSplitter* owner = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) {
      dragging_ = true;
      last_ = e->globalPosition().toPoint();
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_ || !owner) return;
    QPoint g = e->globalPosition().toPoint();
    TAlign a = owner->Align();
    int delta = (a == alLeft || a == alRight) ? g.x() - last_.x() : g.y() - last_.y();
    last_ = g;
    owner->DragBy(delta);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    // OnMoved fires once, at release, and only after a press that started a drag.
    if (dragging_ && owner && owner->OnMoved) owner->OnMoved(owner);
    dragging_ = false;
  }

 private:
  bool dragging_ = false;
  QPoint last_;
};
}  // namespace

// Defaults to a 3 pixel wide bar aligned left with the east-west sizing cursor.
TSplitter::TSplitter(TWinControl* AParent) : TControl(AParent, new SplitterWidget()) {
  static_cast<SplitterWidget*>(Handle())->owner = this;
  SetBounds(0, 0, 3, 100);
  SetAlign(alLeft);
  SetCursor(crSizeWE);
  SetParent(AParent);
}

void TSplitter::AlignChanged(TAlign from) {
  auto across = [](TAlign a) { return a == alLeft || a == alRight; };
  auto along = [](TAlign a) { return a == alTop || a == alBottom; };
  const TAlign to = Align();
  // Aligned to a side, its height followed the parent's: the bar's
  // thickness is its width, which becomes its height (and back). The
  // parent's layout places it next.
  QWidget* w = Handle();
  // Example: a 3x100 bar turned from alLeft to alTop becomes 3x3, keeping its thickness of 3, and
  // the layout widens it.
  if (across(from) && along(to)) w->resize(w->width(), w->width());
  else if (along(from) && across(to)) w->resize(w->height(), w->height());
  if (along(to)) SetCursor(crSizeNS);
  else if (across(to)) SetCursor(crSizeWE);
}

// The aligned sibling on the far side of the splitter's own edge.
QWidget* TSplitter::Neighbour() const {
  QWidget* me = Handle();
  QWidget* parent = me->parentWidget();
  if (!parent) return nullptr;
  TAlign a = Align();
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    TControl* c = FromHandle(w);
    if (!c || c == this || !c->Visible() || c->Align() != a) continue;
    QRect g = w->geometry(), m = me->geometry();
    if ((a == alTop && g.bottom() + 1 == m.top()) || (a == alBottom && g.top() == m.bottom() + 1) ||
        (a == alLeft && g.right() + 1 == m.left()) || (a == alRight && g.left() == m.right() + 1))
      return w;
  }
  return nullptr;
}

void TSplitter::DragBy(int delta) {
  QWidget* n = Neighbour();
  if (!n || !Parent()) return;
  TAlign a = Align();
  bool vertical = a == alTop || a == alBottom;
  int size = vertical ? n->height() : n->width();
  // A neighbour above or to the left grows as the pointer moves down or right; one below or to the
  // right shrinks instead.
  int grow = (a == alTop || a == alLeft) ? delta : -delta;
  // Leave the neighbour and the rest of the parent at least MinSize.
  int parentSize = vertical ? Parent()->ClientHandle()->height() : Parent()->ClientHandle()->width();
  // Sums every other visible control aligned on the same axis, the splitter included.
  int others = 0;
  for (QObject* o : Parent()->ClientHandle()->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w == n || w->isHidden()) continue;
    TControl* c = FromHandle(w);
    int al = c && c->Visible() ? c->Align() : alNone;
    if (vertical && (al == alTop || al == alBottom)) others += w->height();
    if (!vertical && (al == alLeft || al == alRight)) others += w->width();
  }
  // Example: parent width 400 with the splitter (3) and another left panel (100) gives others 103,
  // and MinSize 30 caps the neighbour at 267. The max keeps the range valid when space runs out.
  int maxSize = std::max(MinSize, parentSize - others - MinSize);
  int newSize = std::clamp(size + grow, MinSize, maxSize);
  if (newSize == size) return;
  if (vertical) n->resize(n->width(), newSize);
  else n->resize(newSize, n->height());
  Parent()->Realign();
}
