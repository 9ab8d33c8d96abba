#pragma once
// Zip packages in memory (the office documents' container), on libzip.
#include <filesystem>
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
  // The largest entry read: far above any workbook or document part the
  // grid reads, far below what a damaged directory may claim.
  static constexpr unsigned long long kMaxEntrySize = 256ull << 20;
  // The most a package's parts that are read may unpack to together: a table
  // of the program's some thousand rows is a few MiB of sheet or document, and
  // the parsed parts take up to twenty times what they unpack to (a packed
  // file of some MiB may unpack to gigabytes).
  static constexpr unsigned long long kMaxPackageUnpacked = 32ull << 20;
  bool Open(const std::string& bytes);
  // The most the reads together may unpack (a package whose parts are parsed
  // must not unpack to more than the parser's memory allows); no bound unless set.
  void SetMaxUnpacked(unsigned long long bytes) { max_unpacked_ = bytes; }
  // False when the entry is missing, unreadable, larger than kMaxEntrySize or
  // than what is left of the bound, or not of the size the directory gives.
  bool Read(const std::string& name, std::string& data);
  // Every entry, in the directory's order, for a package taken whole: refused
  // before any is unpacked when the sizes the directory gives pass what is left
  // of the bound, and as Read refuses an entry.
  bool ReadAll(std::vector<std::pair<std::string, std::string>>& entries);
  // True once a read was refused for the bound set by SetMaxUnpacked.
  bool PastMaxUnpacked() const { return past_; }
  // Why a read of `file`'s package failed: past the bound (its name and the
  // bound), else `damaged`.
  std::string Refusal(const std::filesystem::path& file, const std::string& damaged) const;
  std::vector<std::string> Names() const;

 private:
  std::string bytes_;
  struct zip* zip_ = nullptr;
  unsigned long long max_unpacked_ = ~0ull, unpacked_ = 0;
  bool past_ = false;
};

// The entries in the order added; Finish packs them.
bool PackZip(const std::vector<std::pair<std::string, std::string>>& entries, std::string& bytes,
             std::string& error);

}  // namespace grid_exchange
