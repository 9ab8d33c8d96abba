#include "platform/core/removal_notice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {

namespace {
struct Entry {
  const void* listener;
  TRemovalListener notify;
};
// Never destroyed: objects torn down late at exit still announce.
std::vector<Entry>& Listeners() {
  static auto& v = *new std::vector<Entry>;
  return v;
}
}  // namespace

void AnnounceRemoval(const void* Removed) {
  std::vector<Entry>& v = Listeners();
  if (v.empty()) return;
  // A copy: a listener may add or remove listeners while it is told.
  const std::vector<Entry> now = v;
  for (const Entry& e : now) {
    const bool live =
        std::any_of(v.begin(), v.end(), [&](const Entry& x) { return x.listener == e.listener; });
    if (live && e.listener != Removed) e.notify(Removed);
  }
  // A listener that ends hears nothing more.
  std::erase_if(v, [&](const Entry& x) { return x.listener == Removed; });
}

void AddRemovalListener(const void* Listener, TRemovalListener Notify) {
  RemoveRemovalListener(Listener);
  Listeners().push_back(Entry{Listener, std::move(Notify)});
}

void RemoveRemovalListener(const void* Listener) {
  std::erase_if(Listeners(), [&](const Entry& x) { return x.listener == Listener; });
}

}  // namespace plat
