#pragma once
// File and number helpers the exchange formats share (private to the library).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TExGridUndoRedo;

namespace grid_exchange {

// An undo component linked to the grid takes a whole paste or cut as one step.
class TGridUndoSequence {
 public:
  explicit TGridUndoSequence(TExGridUndoRedo* u);
  ~TGridUndoSequence();
  TGridUndoSequence(const TGridUndoSequence&) = delete;
  TGridUndoSequence& operator=(const TGridUndoSequence&) = delete;

 private:
  TExGridUndoRedo* u_;
};

enum TFileEncoding { feAnsi, feUtf8Bom, feUtf16Bom, feAscii };

// A UTF-8 text as the file's bytes.
std::string EncodeText(std::string text, TFileEncoding enc);
// Each line ended by CR LF, in the encoding.
std::string EncodeLines(const std::vector<std::string>& lines, TFileEncoding enc);
bool WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines, TFileEncoding enc,
                std::string& error);
// A byte-order mark selects UTF-8 or UTF-16; without one, Windows-1252 (or
// UTF-8 when the bytes are valid UTF-8). CR, LF and CR LF end a line.
bool ReadLines(const std::filesystem::path& file, std::vector<std::string>& lines, std::string& error);

// The leading integer after optional blanks and a sign; 0 when there is none.
// Values past 32 bits are held at the limit.
int LeadingInt(std::string_view s);

// The most columns and rows a count in a file may ask the grid for (a
// spreadsheet's limits): a damaged count must not make the grid allocate
// without end. Formats whose rows and fields stand in the file itself are
// bounded by the file.
constexpr int kMaxFileCols = 1 << 14;
constexpr int kMaxFileRows = 1 << 20;

// The most cells a file whose lines name their own cell may make the store
// hold. The store keeps each row's cells up to its last one, so one cell far
// out costs the whole width before it: counted that way, a small file cannot
// fill the memory (a table's few thousand rows of some dozen columns need a
// fraction of this).
constexpr uint64_t kMaxFileCellRoom = uint64_t(1) << 22;

// The room the cells placed so far take in the store, as counted above.
class TCellRoom {
 public:
  // False once the cells placed would span more than kMaxFileCellRoom.
  bool Take(int c, int r);
  // The refusal: the file's name (or what the text is) and the bound.
  static std::string TooMany(const std::string& name);

 private:
  std::vector<int> width_;
  uint64_t used_ = 0;
};

}  // namespace grid_exchange
