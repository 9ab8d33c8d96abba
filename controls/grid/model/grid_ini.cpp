/*
 * Keeps an INI-style file as a list of lines: Load splits it, Read and Write find a section and a
 * key without regard to case, and Save writes every line back atomically with CRLF endings.
 */
#include "controls/grid/model/grid_ini.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/text.h"

bool TGridIniFile::Load(const std::string& path) {
  // Cleared first, so a failed read leaves no lines.
  lines_.clear();
  std::string data, err;
  if (!plat::ReadFileBytes(path, data, err, plat::read_limit::Table)) return false;
  size_t start = 0;
  while (start < data.size()) {
    size_t e = data.find('\n', start);
    std::string l = data.substr(start, e == std::string::npos ? std::string::npos : e - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines_.push_back(l);
    if (e == std::string::npos) break;
    // A final line break adds no empty line: "a\r\nb\r\n" gives two lines.
    start = e + 1;
  }
  return true;
}

// Index range of the section's lines after its header; npos when absent.
std::pair<size_t, size_t> TGridIniFile::section(const std::string& name) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string t = Trim(lines_[i]);
    // Only the first section of that name counts; its lines run to the next line starting with "["
    // after trimming.
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']' && SameText(t.substr(1, t.size() - 2), name)) {
      size_t j = i + 1;
      while (j < lines_.size()) {
        std::string u = Trim(lines_[j]);
        if (!u.empty() && u.front() == '[') break;
        ++j;
      }
      return {i + 1, j};
    }
  }
  return {std::string::npos, std::string::npos};
}

bool TGridIniFile::Read(const std::string& sec, const std::string& key, std::string& value) const {
  auto [a, b] = section(sec);
  if (a == std::string::npos) return false;
  for (size_t i = a; i < b; ++i) {
    size_t eq = lines_[i].find('=');
    if (eq != std::string::npos && SameText(Trim(lines_[i].substr(0, eq)), key)) {
      // The value is everything after the first "=", untrimmed; the first matching key wins.
      value = lines_[i].substr(eq + 1);
      return true;
    }
  }
  return false;
}

void TGridIniFile::Write(const std::string& sec, const std::string& key, const std::string& value) {
  auto [a, b] = section(sec);
  if (a == std::string::npos) {
    // A missing section is added at the end of the file.
    lines_.push_back("[" + sec + "]");
    lines_.push_back(key + "=" + value);
    return;
  }
  for (size_t i = a; i < b; ++i) {
    size_t eq = lines_[i].find('=');
    if (eq != std::string::npos && SameText(Trim(lines_[i].substr(0, eq)), key)) {
      lines_[i] = key + "=" + value;
      return;
    }
  }
  // A new key goes after the section's last line, before the next header.
  lines_.insert(lines_.begin() + long(b), key + "=" + value);
}

// False only when a file exists but cannot be read; an absent file starts empty.
bool TGridIniFile::LoadForUpdate(const std::string& path) { return Load(path) || !plat::FileExists(path); }

bool TGridIniFile::Save(const std::string& path) const {
  std::string err;
  return Save(path, err);
}

bool TGridIniFile::Save(const std::string& path, std::string& error) const {
  std::string data;
  for (const auto& l : lines_) data += l + "\r\n";
  return plat::WriteFileAtomic(path, data, error);
}
