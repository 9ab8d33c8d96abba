/*
 * Makes a uniquely named folder with mkdtemp under TMPDIR, or /tmp when that is unset or empty.
 * The destructor removes it with all its contents, ignoring errors; path_ is set only on success.
 */
#include "platform/core/temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat {

TTempFolder::~TTempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

bool TTempFolder::Create(std::string& error) {
  const char* tmpdir = std::getenv("TMPDIR");
  const std::filesystem::path base = tmpdir && *tmpdir ? tmpdir : "/tmp";
  std::string name = (base / "kt52m18-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    error = base.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = name;
  return true;
}

}  // namespace plat
