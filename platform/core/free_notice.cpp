#include "platform/core/free_notice.h"

#include <algorithm>

TFreeNotifier::~TFreeNotifier() { EndFreeNotices(); }

void TFreeNotifier::EndFreeNotices() {
  for (TFreeNotifier* target : targets_) {
    auto& v = target->notices_;
    v.erase(std::remove_if(v.begin(), v.end(), [this](const TNotice& n) { return n.Receiver == this; }),
            v.end());
  }
  targets_.clear();
  // One at a time: a notice may free a receiver whose notice is still queued,
  // and that receiver then takes its notice out of the queue itself.
  while (!notices_.empty()) {
    TNotice n = std::move(notices_.front());
    notices_.erase(notices_.begin());
    auto& t = n.Receiver->targets_;
    t.erase(std::find(t.begin(), t.end(), this));
    n.Notify();
  }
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
