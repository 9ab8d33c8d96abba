#pragma once
// The notice an object gets when another one is freed, so it never reaches
// freed memory. Two shapes: a receiver asks about one target (a focus link, a
// buddy control, an image list it shows), or about every object freed while
// it is there (a holder of many, as the grid's ComponentNotify). Components,
// image lists and picture containers send both. Main thread only.
#include <functional>
#include <vector>

class TFreeNotifier;

// Told the object that is freed, while it is still being taken apart.
using TFreeNotice = std::function<void(const TFreeNotifier* Freed)>;

class TFreeNotifier {
 public:
  TFreeNotifier() = default;
  // A copy starts without notices: they belong to the object, not its value.
  TFreeNotifier(const TFreeNotifier&) {}
  TFreeNotifier& operator=(const TFreeNotifier&) { return *this; }
  virtual ~TFreeNotifier();

 protected:
  // Sends this object's notices (those asked about it, then, once, those
  // asked about every object) and drops those it asked for. A destructor
  // calls it first, so receivers hear of the object while it is still whole.
  void EndFreeNotices();

 private:
  friend void FreeNotification(TFreeNotifier* Target, TFreeNotifier* Receiver, std::function<void()> Notify);
  friend void FreeNotificationOfAll(TFreeNotifier* Receiver, TFreeNotice Notify);
  struct TNotice {
    TFreeNotifier* Receiver;
    std::function<void()> Notify;
  };
  std::vector<TNotice> notices_;         // sent when this object is freed
  std::vector<TFreeNotifier*> targets_;  // objects whose notices this one gets
  bool hearsAll_ = false;                // asked about every object
  bool announced_ = false;               // told those that asked about every object
};

// Runs Notify once when Target is freed; nothing once Receiver is freed. One
// notice per pair: asking again replaces the earlier notice.
void FreeNotification(TFreeNotifier* Target, TFreeNotifier* Receiver, std::function<void()> Notify);
// Runs Notify with every other object freed while Receiver is there; one
// added or ended meanwhile counts from the next object freed. Asking again
// replaces the earlier notice; an empty Notify ends it.
void FreeNotificationOfAll(TFreeNotifier* Receiver, TFreeNotice Notify);
