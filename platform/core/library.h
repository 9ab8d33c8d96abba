#pragma once
// A shared library loaded by its file name for a while: its entry points
// looked up by name, unloaded when the object goes (or by Unload).
#include <filesystem>
#include <string>

namespace plat {

class TLibrary {
 public:
  TLibrary() = default;
  ~TLibrary() { Unload(); }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;

  // A name with a folder is loaded from there; a bare file name through the
  // system's library search. False with the system's message in `error`.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Loaded() const { return handle_ != nullptr; }
  // The entry point `name`, or null.
  void* Symbol(const char* name) const;
  void Unload();

 private:
  void* handle_ = nullptr;
};

}  // namespace plat
