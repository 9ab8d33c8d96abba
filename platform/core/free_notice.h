#pragma once
// Lets one object forget another when that one is freed (a focus link, a
// buddy control, an image list), so it never reaches freed memory.
#include <functional>
#include <vector>

class TFreeNotifier {
 public:
  TFreeNotifier() = default;
  // A copy starts without notices: they belong to the object, not its value.
  TFreeNotifier(const TFreeNotifier&) {}
  TFreeNotifier& operator=(const TFreeNotifier&) { return *this; }
  virtual ~TFreeNotifier();

 protected:
  // Sends this object's notices and drops those it asked for. A destructor
  // calls it first, so receivers hear of the object while it is still whole.
  void EndFreeNotices();

 private:
  friend void FreeNotification(TFreeNotifier* Target, TFreeNotifier* Receiver, std::function<void()> Notify);
  struct TNotice {
    TFreeNotifier* Receiver;
    std::function<void()> Notify;
  };
  std::vector<TNotice> notices_;         // sent when this object is freed
  std::vector<TFreeNotifier*> targets_;  // objects whose notices this one gets
};

// Runs Notify once when Target is freed; nothing once Receiver is freed. One
// notice per pair: asking again replaces the earlier notice.
void FreeNotification(TFreeNotifier* Target, TFreeNotifier* Receiver, std::function<void()> Notify);
