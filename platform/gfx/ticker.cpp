/*
 * Wraps an owned QTimer whose timeout calls Tick, which runs OnTick when it is set; interval_ is
 * kept in step with the timer.
 */
#include "platform/gfx/ticker.h"

#include <QTimer>

TTicker::TTicker(int intervalMs, std::function<void()> onTick)
    : OnTick(std::move(onTick)), interval_(intervalMs), timer_(std::make_unique<QTimer>()) {
  timer_->setInterval(interval_);
  // The lambda holds this; the destructor stops the owned timer.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Tick(); });
}

TTicker::~TTicker() { timer_->stop(); }

void TTicker::Start() {
  // Starting an active ticker does nothing, so its running period is not restarted.
  if (!timer_->isActive()) timer_->start(interval_);
}
void TTicker::Stop() { timer_->stop(); }
bool TTicker::Active() const { return timer_->isActive(); }
void TTicker::SetInterval(int ms) {
  interval_ = ms;
  timer_->setInterval(ms);
}
void TTicker::Tick() {
  if (OnTick) OnTick();
}
