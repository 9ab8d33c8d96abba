/*
 * Hands out clipboard format ids for names from one process-wide list guarded by a mutex: a name's
 * id is 0xC000 plus its index, so looking up an id indexes the list directly and a name already
 * listed gets its old id back.
 */
#include "platform/core/clipboard_formats.h"

#include <mutex>
#include <vector>

#include "platform/core/text.h"

namespace {

constexpr uint16_t kFirstRegistered = 0xC000;

struct Registered {
  std::mutex lock;
  std::vector<std::string> names;  // index = id - kFirstRegistered
};

Registered& Names() {
  // never destroyed: whatever is torn down late at exit still find it
  static auto& r = *new Registered;
  return r;
}

}  // namespace

uint16_t RegisterClipboardFormat(const std::string& name) {
  if (name.empty()) return 0;
  Registered& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  for (size_t i = 0; i < r.names.size(); ++i)
    if (SameText(r.names[i], name)) return uint16_t(kFirstRegistered + i);
  // At most 0x4000 names fit, which keeps the last id at 0xFFFF; any further new name gets 0.
  if (r.names.size() >= 0x10000u - kFirstRegistered) return 0;
  r.names.push_back(name);
  return uint16_t(kFirstRegistered + r.names.size() - 1);
}

bool GetClipboardFormatName(uint16_t id, std::string& name) {
  if (id < kFirstRegistered) return false;
  Registered& r = Names();
  std::lock_guard<std::mutex> guard(r.lock);
  const size_t i = id - kFirstRegistered;
  if (i >= r.names.size()) return false;
  name = r.names[i];
  return true;
}
