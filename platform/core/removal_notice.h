#pragma once
// Objects that others may hold by a plain pointer (components, image lists,
// picture containers) announce their end here, so that every holder that
// listens forgets them before the pointer dangles. Main thread only.
#include <functional>

namespace plat {

// Told the address of each object that ends (for a class on TObject, the
// address of its TObject part).
using TRemovalListener = std::function<void(const void* Removed)>;

// Runs every listener with Removed; a listener added or removed meanwhile
// takes effect from the next announcement.
void AnnounceRemoval(const void* Removed);
// Listener is the one key: adding again replaces, removing ends it.
void AddRemovalListener(const void* Listener, TRemovalListener Notify);
void RemoveRemovalListener(const void* Listener);

}  // namespace plat
