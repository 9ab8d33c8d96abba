/*
 * Wraps a QScrollBar as a control: position, maximum, page and step go straight to Qt. OnScroll
 * fires on each value change Qt reports unless inCodeChange_ is set, and SetPosition and SetParams
 * make their changes under a CodeChange.
 */
#include "platform/ui/scrollbar.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include "platform/ui/qt_glue.h"

namespace {
QScrollBar* Bar(const TScrollBar* b) { return static_cast<QScrollBar*>(b->Handle()); }
}  // namespace

TScrollBar::TScrollBar(TWinControl* AParent, TScrollBarKind Kind)
    : TWinControl(AParent, new QScrollBar(Kind == TScrollBarKind::Vertical ? Qt::Vertical : Qt::Horizontal)) {
  QScrollBar* b = Bar(this);
  // With tracking on, valueChanged comes during a thumb drag, not only on release.
  b->setTracking(true);
  QObject::connect(b, &QScrollBar::valueChanged, SignalContext(this), [this] {
    if (!inCodeChange_) Fire(OnScroll);
  });
  SetParent(AParent);
}

int TScrollBar::Position() const { return Bar(this)->value(); }

void TScrollBar::SetPosition(int v) {
  CodeChange code(this);
  Bar(this)->setValue(v);
}

int TScrollBar::Max() const { return Bar(this)->maximum(); }

void TScrollBar::SetParams(int Max, int PageSize, int SmallChange) {
  CodeChange code(this);
  QScrollBar* b = Bar(this);
  b->setRange(0, Max);
  b->setPageStep(PageSize);
  b->setSingleStep(SmallChange);
}

int TScrollBar::SystemSize() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }
