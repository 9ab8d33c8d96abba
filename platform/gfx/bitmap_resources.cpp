#include <QImage>
#include <map>
#include <string>

#include "platform/gfx/graphics.h"

namespace {
struct Res {
  const char* const* xpm;
};
const std::map<std::string, Res>& Resources() {
  static const std::map<std::string, Res> m = {};
  return m;
}
}  // namespace

bool LoadBitmapResourceImage(const std::string& name, QImage& out) {
  auto it = Resources().find(name);
  if (it == Resources().end()) return false;
  out = QImage(it->second.xpm);
  return !out.isNull();
}

bool BitmapResourceExists(const std::string& name) { return Resources().count(name) != 0; }
