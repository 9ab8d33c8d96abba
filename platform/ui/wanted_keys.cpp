#include "platform/ui/wanted_keys.h"

#include <unordered_map>

#include "platform/core/free_notice.h"
#include "platform/ui/control.h"

namespace {
// Never destroyed: controls torn down late at exit still find it.
std::unordered_map<const TFreeNotifier*, TWantedKeysFilter>& Filters() {
  static auto& map = *[] {
    auto* m = new std::unordered_map<const TFreeNotifier*, TWantedKeysFilter>;
    // A receiver that is never freed either: a control's filter goes with it.
    FreeNotificationOfAll(new TFreeNotifier, [m](const TFreeNotifier* freed) { m->erase(freed); });
    return m;
  }();
  return map;
}
const TFreeNotifier* KeyOf(const TControl* c) { return c; }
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
