/*
 * Two random_device draws name the folder, so tests run side by side get different folders. The
 * destructor removes it and ignores any error. Copying is deleted so that only one object removes
 * it.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents.
#include <filesystem>
#include <random>
#include <string>

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("kt52m18-test-" + std::to_string(rd()) + std::to_string(rd()));
    // This overload throws on failure, so a test whose folder cannot be made fails at
    // construction.
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
