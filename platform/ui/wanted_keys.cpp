#include "platform/ui/wanted_keys.h"

#include <unordered_map>

#include "platform/core/removal_notice.h"
#include "platform/ui/control.h"

namespace {
// Never destroyed: controls torn down late at exit still find it.
std::unordered_map<const void*, TWantedKeysFilter>& Filters() {
  static auto& map = *[] {
    auto* m = new std::unordered_map<const void*, TWantedKeysFilter>;
    plat::AddRemovalListener(m, [m](const void* removed) { m->erase(removed); });
    return m;
  }();
  return map;
}
const void* KeyOf(const TControl* c) { return static_cast<const TObject*>(c); }
}  // namespace

void SetWantedKeysFilter(TControl* Control, TWantedKeysFilter Filter) {
  if (!Control) return;
  if (Filter) Filters()[KeyOf(Control)] = std::move(Filter);
  else Filters().erase(KeyOf(Control));
}

bool HasWantedKeysFilter(const TControl* Control) { return Control && Filters().count(KeyOf(Control)) > 0; }

unsigned FilterWantedKeys(const TControl* Control, unsigned Own) {
  if (!Control) return Own;
  auto it = Filters().find(KeyOf(Control));
  // A copy: the filter may take itself away.
  if (it == Filters().end()) return Own;
  const TWantedKeysFilter f = it->second;
  return f(Own);
}
