#pragma once
// Private temporary folders.
#include <filesystem>
#include <string>

namespace plat {

// A new folder of a unique name, open to this user only, under the system's folder
// for temporary files, for libraries that write only by file name; removed with all
// it holds when the object goes.
class TTempFolder {
 public:
  TTempFolder() = default;
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  // False with the system's message when no folder can be made.
  bool Create(std::string& error);
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace plat
