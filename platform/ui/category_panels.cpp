/*
 * Stacks collapsible panels inside a vertically scrolling QScrollArea. The group's content widget
 * is the parent of every panel widget. Realign finds the panels among that widget's children on
 * each call, sorts them by Top, and lays out the visible ones one under another at full width. It
 * then sizes the content widget so the scroll bar covers them. Each panel draws its own header and
 * toggles when its header is clicked. Collapsing shrinks a panel to the header height and
 * remembers its expanded height. Any change of size or collapse asks the group to realign.
 */
#include "platform/ui/category_panels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/ui/qt_glue.h"

namespace {

// Valid only because the group's constructor creates its handle as a QScrollArea.
QScrollArea* Area(const TCategoryPanelGroup* g) { return static_cast<QScrollArea*>(g->Handle()); }

class PanelWidget : public QWidget {
 public:
  TCategoryPanel* owner = nullptr;
  QWidget* client = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (owner) owner->PaintHeader();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Only a left click released inside the header band toggles the panel. Clicks in the client
    // area are left alone.
    if (owner && e->button() == Qt::LeftButton && e->position().y() < owner->Group()->HeaderHeight())
      owner->SetCollapsed(!owner->Collapsed());
  }
};

}  // namespace

// ---- TCategoryPanelGroup --------------------------------------------------------

TCategoryPanelGroup::TCategoryPanelGroup(TWinControl* AParent) : TWinControl(AParent, new QScrollArea()) {
  QScrollArea* a = Area(this);
  a->setFrameShape(QFrame::NoFrame);
  a->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls of its panels
  // The content widget is not resized by the area; Realign sets its size from the stacked panels.
  a->setWidgetResizable(false);
  a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  a->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* content = new QWidget();
  a->setWidget(content);
  a->verticalScrollBar()->setSingleStep(ScrollIncrement);
  headerFont_.SetStyle(fsBold);
  SetBounds(0, 0, 200, 400);
  SetParent(AParent);
}

QWidget* TCategoryPanelGroup::ClientHandle() const { return Area(this)->widget(); }

void TCategoryPanelGroup::SetHeaderHeight(int h) {
  headerHeight_ = std::max(0, h);
  Realign();
}

namespace {
// Runs on every call, so PanelCount and Panels each rescan the children. Equal Tops are ordered by
// MovedFirst, which SetBounds feeds through MarkMoved, so a panel just moved to another panel's
// Top can be placed ahead of it.
std::vector<TCategoryPanel*> PanelsOf(QWidget* content) {
  std::vector<TCategoryPanel*> out;
  for (QObject* o : content->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (auto* p = dynamic_cast<TCategoryPanel*>(TControl::FromHandle(w))) out.push_back(p);
  }
  std::stable_sort(out.begin(), out.end(), [](TCategoryPanel* a, TCategoryPanel* b) {
    return a->Top() < b->Top() || (a->Top() == b->Top() && MovedFirst(a->Handle(), b->Handle()));
  });
  return out;
}
}  // namespace

int TCategoryPanelGroup::PanelCount() const { return int(PanelsOf(ClientHandle()).size()); }

TCategoryPanel* TCategoryPanelGroup::Panels(int i) const {
  auto v = PanelsOf(ClientHandle());
  return i >= 0 && i < int(v.size()) ? v[size_t(i)] : nullptr;
}

void TCategoryPanelGroup::Realign() {
  QWidget* content = ClientHandle();
  // The stacking_ flag blocks re-entry while the panels' geometry changes and their own Realign
  // runs.
  if (!content || stacking_) return;
  stacking_ = true;
  auto panels = PanelsOf(content);
  int total = 0;
  for (TCategoryPanel* p : panels)
    if (p->Visible()) total += p->Height();
  QScrollArea* a = Area(this);
  int w = a->width();
  // If the visible panels are taller than the area, the scroll bar will show, so its width is
  // taken off the panels. For example, an area 200 wide and 300 high with three 120-pixel panels
  // gives 360 > 300, so the panels are 200 minus the bar extent wide.
  if (total > a->height()) w -= a->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, a);
  w = std::max(0, w);
  int y = 0;
  for (TCategoryPanel* p : panels) {
    // Hidden panels keep their geometry and take no space in the stack.
    if (!p->Visible()) continue;
    QRect g(0, y, w, p->Height());
    // Geometry is set only when it differs, so no needless resize events are sent.
    if (p->Handle()->geometry() != g) p->Handle()->setGeometry(g);
    p->Realign();
    y += p->Height();
  }
  // The height is at least 1 even when no panel is visible.
  content->resize(w, std::max(y, 1));
  a->verticalScrollBar()->setSingleStep(ScrollIncrement);
  stacking_ = false;
}

int TCategoryPanelGroup::ScrollPosition() const { return Area(this)->verticalScrollBar()->value(); }

void TCategoryPanelGroup::SetScrollPosition(int v) { Area(this)->verticalScrollBar()->setValue(v); }

int TCategoryPanelGroup::ScrollRange() const {
  return std::max(0, ClientHandle()->height() - Area(this)->viewport()->height());
}

bool TCategoryPanelGroup::ScrollLineUp() {
  QScrollBar* sb = Area(this)->verticalScrollBar();
  int before = sb->value();
  sb->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // Reports false at either end of the range, where the step does not move the value.
  return sb->value() != before;
}

bool TCategoryPanelGroup::ScrollLineDown() {
  QScrollBar* sb = Area(this)->verticalScrollBar();
  int before = sb->value();
  sb->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  return sb->value() != before;
}

// ---- TCategoryPanel -------------------------------------------------------------

TCategoryPanel::TCategoryPanel(TCategoryPanelGroup* AGroup) : TWinControl(AGroup, new PanelWidget()), group_(AGroup) {
  auto* pw = static_cast<PanelWidget*>(Handle());
  pw->owner = this;
  pw->client = new QWidget(pw);
  pw->setGeometry(0, 0, 200, expandedHeight_);
  SetAlign(alTop);
  SetParent(AGroup);
}

QWidget* TCategoryPanel::ClientHandle() const { return static_cast<PanelWidget*>(Handle())->client; }

void TCategoryPanel::SetCaption(const std::string& s) {
  caption_ = s;
  Invalidate();
}

void TCategoryPanel::SetCollapsed(bool v) {
  if (v == collapsed_) return;
  collapsed_ = v;
  QWidget* w = Handle();
  if (v) {
    // The current height is saved so that expanding gives it back. A height set while collapsed
    // goes through SetBounds into the same field.
    expandedHeight_ = w->height();
    w->resize(w->width(), group_->HeaderHeight());
  } else {
    w->resize(w->width(), expandedHeight_);
  }
  ClientHandle()->setVisible(!v);
  group_->Realign();
  Invalidate();
}

void TCategoryPanel::SetBounds(int l, int t, int w, int h) {
  if (collapsed_) {
    expandedHeight_ = h;
    // A collapsed panel stays at header height, and the requested height waits for the next
    // expansion.
    h = group_->HeaderHeight();
  }
  Handle()->setGeometry(l, t, std::max(0, w), std::max(0, h));
  // Marks this panel for MovedFirst only during the restack, then clears the mark.
  MarkMoved(Handle());
  group_->Realign();
  MarkMoved(nullptr);
}

int TCategoryPanel::ClientHeight() const { return std::max(0, Height() - group_->HeaderHeight()); }

void TCategoryPanel::Realign() {
  int hh = group_->HeaderHeight();
  // The client widget fills the panel below the header band, at zero height if the panel is no
  // taller than the header.
  QRect g(0, hh, Width(), std::max(0, Height() - hh));
  if (ClientHandle()->geometry() != g) ClientHandle()->setGeometry(g);
  TWinControl::Realign();
}

void TCategoryPanel::PaintHeader() {
  QWidget* w = Handle();
  QPainter p(w);
  int hh = group_->HeaderHeight();
  QRect r(0, 0, w->width(), hh);
  p.fillRect(r, ToQColor(clBtnFace));
  p.setPen(ToQColor(clBtnShadow));
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.setFont(group_->HeaderFont().QtFont());
  p.setPen(ToQColor(group_->HeaderFont().Color()));
  // The caption has a 6-pixel left margin and stops 24 pixels before the right edge, which leaves
  // room for the chevron drawn 12 pixels from that edge.
  p.drawText(r.adjusted(6, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQ(caption_));
  // The chevron: up while expanded, down while collapsed.
  int cx = r.right() - 12, cy = r.center().y();
  QPolygon chevron;
  if (collapsed_) chevron << QPoint(cx - 4, cy - 2) << QPoint(cx, cy + 2) << QPoint(cx + 4, cy - 2);
  else chevron << QPoint(cx - 4, cy + 2) << QPoint(cx, cy - 2) << QPoint(cx + 4, cy + 2);
  p.setPen(QPen(ToQColor(clGray), 2));
  p.drawPolyline(chevron);
}
