#include "platform/ui/timer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <set>

#include "platform/ui/application.h"

namespace {
plat::FakeTimers* fakeClock = nullptr;
std::set<TTimer*>& AllTimers() {
  // never destroyed: controls torn down late at exit still find it
  static auto& all = *new std::set<TTimer*>;
  return all;
}
}  // namespace

struct TTimer::Impl {
  QTimer timer;
  // On the fake clock: when the next tick is due, -1 when stopped.
  long long fakeDue = -1;
  // Ticks due at the same time run in the order they were scheduled, as on
  // the real clock, not in the order of the timers' addresses.
  unsigned long long fakeOrder = 0;
};

namespace {
unsigned long long nextFakeOrder = 0;
}  // namespace

class FakeTimeAccess {
 public:
  static long long Due(TTimer* t) { return t->d_->fakeDue; }
  static bool Before(TTimer* t, TTimer* other) {
    if (t->d_->fakeDue != other->d_->fakeDue) return t->d_->fakeDue < other->d_->fakeDue;
    return t->d_->fakeOrder < other->d_->fakeOrder;
  }
  static void Fire(TTimer* t) {
    t->d_->fakeDue += t->interval_;
    t->d_->fakeOrder = ++nextFakeOrder;
    t->Fire();
  }
  static void Restart(TTimer* t) { t->Update(); }
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), d_(new Impl) {
  AllTimers().insert(this);
  d_->timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&d_->timer, &QTimer::timeout, [this] { Fire(); });
  Update();
}

TTimer::~TTimer() {
  AllTimers().erase(this);
  d_->timer.stop();
}

void TTimer::Fire() {
  if (!OnTimer) return;
  try {
    OnTimer(this);
  } catch (...) {
    Application->HandleException();
  }
}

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

bool TTimer::Running() const { return fakeClock ? d_->fakeDue >= 0 : d_->timer.isActive(); }

int TTimer::RemainingTime() const {
  if (fakeClock) return d_->fakeDue >= 0 ? int(d_->fakeDue - fakeClock->Now()) : -1;
  return d_->timer.isActive() ? d_->timer.remainingTime() : -1;
}

void TTimer::Update() {
  d_->timer.stop();
  d_->fakeDue = -1;
  if (!enabled_ || interval_ <= 0) return;
  if (fakeClock) {
    d_->fakeDue = fakeClock->Now() + interval_;
    d_->fakeOrder = ++nextFakeOrder;
  } else {
    d_->timer.start(interval_);
  }
}

namespace plat {

FakeTimers::FakeTimers() {
  fakeClock = this;
  for (TTimer* t : AllTimers()) FakeTimeAccess::Restart(t);
}

FakeTimers::~FakeTimers() {
  fakeClock = nullptr;
  for (TTimer* t : AllTimers()) FakeTimeAccess::Restart(t);
}

long long ClockMs() {
  if (fakeClock) return fakeClock->Now();
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

void FakeTimers::Advance(int ms) {
  const long long end = now_ + ms;
  for (;;) {
    // The timer due first (a tick may start, stop or free timers).
    TTimer* next = nullptr;
    for (TTimer* t : AllTimers()) {
      const long long due = FakeTimeAccess::Due(t);
      if (due >= 0 && due <= end && (!next || FakeTimeAccess::Before(t, next))) next = t;
    }
    if (!next) break;
    now_ = FakeTimeAccess::Due(next);
    FakeTimeAccess::Fire(next);
  }
  now_ = end;
}

}  // namespace plat
