#include "platform/ui/timer.h"

#include <QTimer>

#include "platform/ui/application.h"

struct TTimer::Impl {
  QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), d_(new Impl) {
  d_->timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&d_->timer, &QTimer::timeout, [this] {
    if (!OnTimer) return;
    try {
      OnTimer(this);
    } catch (...) {
      Application->HandleException();
    }
  });
  Update();
}

TTimer::~TTimer() { d_->timer.stop(); }

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Update();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

bool TTimer::Running() const { return d_->timer.isActive(); }
int TTimer::RemainingTime() const { return d_->timer.isActive() ? d_->timer.remainingTime() : -1; }

void TTimer::Update() {
  d_->timer.stop();
  if (enabled_ && interval_ > 0) d_->timer.start(interval_);
}
