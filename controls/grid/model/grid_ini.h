#pragma once
// A small INI file the grid keeps column sizes and positions in: read whole,
// changed in memory, written back through the atomic file write.
#include <string>
#include <utility>
#include <vector>

class TGridIniFile {
 public:
  // False when the file does not exist or cannot be read (the file is empty then).
  bool Load(const std::string& path);
  // Load before a write back: true also for a missing file (the save creates
  // it), false for one that is there but cannot be read, which is left alone.
  bool LoadForUpdate(const std::string& path);
  bool Read(const std::string& section, const std::string& key, std::string& value) const;
  void Write(const std::string& section, const std::string& key, const std::string& value);
  bool Save(const std::string& path) const;
  // The same, with the system's message when the file cannot be written.
  bool Save(const std::string& path, std::string& error) const;

 private:
  std::pair<size_t, size_t> section(const std::string& name) const;
  std::vector<std::string> lines_;
};
