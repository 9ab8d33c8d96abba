/*
 * Wraps a horizontal QSlider as a track bar. Every property reads or writes the slider directly,
 * so nothing is cached here. The defaults are a range of 0 to 10, a page step of 2, a tick at
 * every position and a size of 150 by 45.
 */
#include "platform/ui/trackbar.h"

#include <QSlider>

#include "platform/ui/qt_glue.h"

namespace {
QSlider* Slider(const TTrackBar* t) { return static_cast<QSlider*>(t->Handle()); }
}  // namespace

TTrackBar::TTrackBar(TWinControl* AParent) : TWinControl(AParent, new QSlider(Qt::Horizontal)) {
  QSlider* s = Slider(this);
  s->setRange(0, 10);
  s->setPageStep(2);
  s->setTickPosition(QSlider::TicksBelow);
  s->setTickInterval(1);
  s->setFocusPolicy(Qt::StrongFocus);
  // valueChanged is emitted for user moves and for code changes alike, so OnChange sees both.
  QObject::connect(s, &QSlider::valueChanged, SignalContext(this), [this] { Fire(OnChange); });
  SetWidth(150);
  SetHeight(45);
  SetParent(AParent);
}

int TTrackBar::Min() const { return Slider(this)->minimum(); }
int TTrackBar::Max() const { return Slider(this)->maximum(); }
void TTrackBar::SetMin(int v) {
  CodeChange code(this);
  // QSlider clamps the position into the new range, which can emit valueChanged and so fire
  // OnChange.
  Slider(this)->setMinimum(v);
}
void TTrackBar::SetMax(int v) {
  CodeChange code(this);
  Slider(this)->setMaximum(v);
}
int TTrackBar::Position() const { return Slider(this)->value(); }
void TTrackBar::SetPosition(int v) {
  CodeChange code(this);
  // QSlider clamps v into Min..Max, so 15 with a range of 0 to 10 gives 10; setting the value it
  // already has emits nothing.
  Slider(this)->setValue(v);
}
int TTrackBar::PageSize() const { return Slider(this)->pageStep(); }
void TTrackBar::SetPageSize(int v) { Slider(this)->setPageStep(v); }
int TTrackBar::Frequency() const { return Slider(this)->tickInterval(); }
void TTrackBar::SetFrequency(int v) { Slider(this)->setTickInterval(v); }

