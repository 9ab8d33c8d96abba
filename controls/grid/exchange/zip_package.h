#pragma once
// Zip packages in memory (the office documents' container), on libzip.
#include <string>
#include <vector>

struct zip;

namespace grid_exchange {

class TZipReader {
 public:
  TZipReader() = default;
  ~TZipReader();
  TZipReader(const TZipReader&) = delete;
  TZipReader& operator=(const TZipReader&) = delete;
  bool Open(const std::string& bytes);
  // False when the entry is missing or unreadable.
  bool Read(const std::string& name, std::string& data) const;
  std::vector<std::string> Names() const;

 private:
  std::string bytes_;
  struct zip* zip_ = nullptr;
};

// The entries in the order added; Finish packs them.
bool PackZip(const std::vector<std::pair<std::string, std::string>>& entries, std::string& bytes,
             std::string& error);

}  // namespace grid_exchange
