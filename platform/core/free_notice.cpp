#include "platform/core/free_notice.h"

#include <algorithm>
#include <utility>

namespace {
struct THearsAll {
  TFreeNotifier* Receiver;
  TFreeNotice Notify;
};
// Never destroyed: objects freed late at exit still send their notices.
std::vector<THearsAll>& HearAll() {
  static auto& v = *new std::vector<THearsAll>;
  return v;
}
}  // namespace

TFreeNotifier::~TFreeNotifier() { EndFreeNotices(); }

void TFreeNotifier::EndFreeNotices() {
  for (TFreeNotifier* target : targets_) {
    auto& v = target->notices_;
    v.erase(std::remove_if(v.begin(), v.end(), [this](const TNotice& n) { return n.Receiver == this; }),
            v.end());
  }
  targets_.clear();
  if (hearsAll_) FreeNotificationOfAll(this, nullptr);
  // One at a time: a notice may free a receiver whose notice is still queued,
  // and that receiver then takes its notice out of the queue itself.
  while (!notices_.empty()) {
    TNotice n = std::move(notices_.front());
    notices_.erase(notices_.begin());
    auto& t = n.Receiver->targets_;
    t.erase(std::find(t.begin(), t.end(), this));
    n.Notify();
  }
  if (announced_) return;
  announced_ = true;
  std::vector<THearsAll>& all = HearAll();
  if (all.empty()) return;
  // A copy: a receiver may come or go while it is told.
  const std::vector<THearsAll> now = all;
  for (const THearsAll& h : now)
    if (std::any_of(all.begin(), all.end(), [&](const THearsAll& x) { return x.Receiver == h.Receiver; }))
      h.Notify(this);
}

void FreeNotification(TFreeNotifier* Target, TFreeNotifier* Receiver, std::function<void()> Notify) {
  if (!Target || !Receiver || Target == Receiver || !Notify) return;
  for (auto& n : Target->notices_)
    if (n.Receiver == Receiver) {
      n.Notify = std::move(Notify);
      return;
    }
  Target->notices_.push_back({Receiver, std::move(Notify)});
  Receiver->targets_.push_back(Target);
}

void FreeNotificationOfAll(TFreeNotifier* Receiver, TFreeNotice Notify) {
  if (!Receiver) return;
  std::vector<THearsAll>& all = HearAll();
  std::erase_if(all, [Receiver](const THearsAll& h) { return h.Receiver == Receiver; });
  Receiver->hearsAll_ = bool(Notify);
  if (Notify) all.push_back({Receiver, std::move(Notify)});
}
