/*
 * Wraps libzip for office-style packages held in memory. TZipReader keeps its own copy of the
 * package bytes and opens an archive over them. Reads are bounded per entry by kMaxEntrySize and,
 * across all reads together, by the SetMaxUnpacked budget, which is drawn down as entries are
 * read. When a read is refused for that budget, past_ is set so Refusal can give the bound instead
 * of the caller's damage text. PackZip builds a new archive in a memory buffer and copies its
 * bytes out.
 */
#include "controls/grid/exchange/zip_package.h"

#include <zip.h>

#include <algorithm>

namespace grid_exchange {

TZipReader::~TZipReader() {
  if (zip_) zip_discard(zip_);
}

bool TZipReader::Open(const std::string& bytes) {
  // The archive reads straight from bytes_, so the copy has to live as long as zip_.
  bytes_ = bytes;
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &err);
  if (src) {
    zip_ = zip_open_from_source(src, ZIP_RDONLY, &err);
    // If the open fails, the source still belongs to this code and is freed here.
    if (!zip_) zip_source_free(src);
  }
  zip_error_fini(&err);
  return zip_ != nullptr;
}

bool TZipReader::Read(const std::string& name, std::string& data) {
  data.clear();
  if (!zip_) return false;
  zip_stat_t st;
  if (zip_stat(zip_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
  // The directory's size is only a claim: the entry is read by what it really
  // holds, never past the cap, and must end where the claim says.
  if (st.size > kMaxEntrySize) return false;
  // What is left of the budget is max_unpacked_ minus unpacked_, floored at zero. For example, a
  // bound of 32 MiB with 30 MiB already read leaves 2 MiB, so a 3 MiB entry is refused and marked
  // as past the bound.
  if (st.size > max_unpacked_ - std::min(unpacked_, max_unpacked_)) return past_ = true, false;
  zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
  if (!f) return false;
  char chunk[64 * 1024];
  zip_int64_t n = 0;
  while (data.size() <= st.size && (n = zip_fread(f, chunk, sizeof chunk)) > 0) data.append(chunk, size_t(n));
  zip_fclose(f);
  // Bytes that were read count against the budget even when the entry then fails.
  unpacked_ += data.size();
  return n >= 0 && data.size() == st.size;
}

bool TZipReader::ReadAll(std::vector<std::pair<std::string, std::string>>& entries) {
  entries.clear();
  if (!zip_) return false;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  unsigned long long claimed = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    // an entry past the cap is damaged, as Read finds it
    if (zip_stat_index(zip_, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_NAME) || st.size > kMaxEntrySize)
      return false;
    claimed += st.size;
  }
  // The directory's claimed sizes are summed and checked before any entry is unpacked. Each Read
  // below still checks the real sizes against the budget.
  if (claimed > max_unpacked_ - std::min(unpacked_, max_unpacked_)) return past_ = true, false;
  for (const std::string& name : Names()) {
    std::string data;
    if (!Read(name, data)) return false;
    entries.emplace_back(name, std::move(data));
  }
  return true;
}

std::string TZipReader::Refusal(const std::filesystem::path& file, const std::string& damaged) const {
  if (!past_) return damaged;
  // The bound is shown in whole MiB, rounded down.
  return file.filename().string() + ": its parts unpack to more than " + std::to_string(max_unpacked_ >> 20) +
         " MiB";
}

std::vector<std::string> TZipReader::Names() const {
  std::vector<std::string> out;
  if (!zip_) return out;
  const zip_int64_t n = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(zip_, zip_uint64_t(i), 0)) out.push_back(name);
  return out;
}

bool PackZip(const std::vector<std::pair<std::string, std::string>>& entries, std::string& bytes,
             std::string& error) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
  // ZIP_TRUNCATE starts from an empty archive over the empty buffer source.
  zip_t* z = src ? zip_open_from_source(src, ZIP_TRUNCATE, &err) : nullptr;
  bool ok = z != nullptr;
  if (z) {
    zip_source_keep(src);  // the packed bytes are read from it after the close
    for (const auto& [name, data] : entries) {
      // The source does not copy or free the entry's bytes. They are read at zip_close, and the
      // entries vector outlives that call.
      zip_source_t* s = zip_source_buffer(z, data.data(), data.size(), 0);
      // ZIP_FL_OVERWRITE makes a later entry with the same name replace the earlier one.
      if (!s || zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        if (s) zip_source_free(s);
        ok = false;
        break;
      }
    }
    if (!ok || zip_close(z) != 0) {
      zip_discard(z);
      ok = false;
    }
    zip_stat_t st;
    // After the close, the kept buffer source holds the finished archive. Its size comes from the
    // stat, and its bytes are read in one call.
    if (ok && zip_source_stat(src, &st) == 0 && zip_source_open(src) == 0) {
      bytes.resize(size_t(st.size));
      ok = zip_source_read(src, bytes.data(), st.size) == zip_int64_t(st.size);
      zip_source_close(src);
    } else {
      ok = false;
    }
    // Drops the reference taken by zip_source_keep.
    zip_source_free(src);
  } else if (src) {
    zip_source_free(src);
  }
  zip_error_fini(&err);
  if (!ok) error = "Cannot pack the document";
  return ok;
}

}  // namespace grid_exchange
