#include "platform/core/library.h"

#include <dlfcn.h>

namespace plat {

bool TLibrary::Load(const std::filesystem::path& file, std::string& error) {
  Unload();
  // RTLD_LOCAL: the library's names stay its own and cannot shadow ours.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_) return true;
  const char* why = dlerror();
  error = why ? why : "cannot load " + file.string();
  return false;
}

void* TLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void TLibrary::Unload() {
  if (!handle_) return;
  dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace plat
