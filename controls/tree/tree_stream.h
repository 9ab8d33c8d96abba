#pragma once
// The byte stream the tree writes its structure to and reads it from: a
// growing buffer with a position, little-endian helpers, and the read error
// of a stream that ends too early.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

class EReadError : public std::runtime_error {
 public:
  EReadError() : std::runtime_error("Stream read error") {}
};

class TTreeStream {
 public:
  TTreeStream() = default;
  explicit TTreeStream(std::string Bytes) : FData(std::move(Bytes)) {}
  const std::string& Bytes() const { return FData; }
  size_t Size() const { return FData.size(); }
  size_t Position() const { return FPosition; }
  void Seek(size_t Position) { FPosition = Position; }
  // Cuts (or zero-fills) the stream to Size; the position stays inside it.
  void SetSize(size_t Size);
  void Write(const void* Buffer, size_t Count);
  // Reads what is there, up to Count bytes; the number read.
  size_t Read(void* Buffer, size_t Count);
  // Reads exactly Count bytes or raises EReadError.
  void ReadBuffer(void* Buffer, size_t Count);
  void WriteU32(uint32_t Value);
  void WriteI32(int32_t Value) { WriteU32(uint32_t(Value)); }
  void WriteU8(uint8_t Value) { Write(&Value, 1); }
  uint32_t ReadU32();
  int32_t ReadI32() { return int32_t(ReadU32()); }
  uint8_t ReadU8();

 private:
  std::string FData;
  size_t FPosition = 0;
};

// The tree's load errors and their help contexts.
inline constexpr const char* kErrStreamFormat = "Unable to load tree structure, the format is wrong.";
inline constexpr int kHelpStreamFormat = 2002;
inline constexpr const char* kErrStreamVersion = "Unable to load tree structure, the version is unknown.";
inline constexpr int kHelpStreamVersion = 2003;
inline constexpr const char* kErrStreamTooShort = "Unable to load tree structure, not enough data available.";
inline constexpr int kHelpStreamTooShort = 2004;
inline constexpr const char* kErrAnchorMissing = "Stream data corrupt. A node's anchor chunk is missing.";
inline constexpr int kHelpAnchorMissing = 2005;
inline constexpr const char* kErrDataAfterEnd =
    "Stream data corrupt. Unexpected data after node's end position.";
inline constexpr int kHelpStreamCorrupt = 2006;
// A stream from outside may lie about its sizes; these end the load too.
inline constexpr const char* kErrChunkTruncated =
    "Stream data corrupt. A chunk runs past the end of its data.";
inline constexpr const char* kErrTooManyChildren =
    "Stream data corrupt. A node claims more children than its data holds.";
inline constexpr const char* kErrTooDeep = "Stream data corrupt. The nodes are nested too deeply.";
inline constexpr const char* kErrRootFromStream = "The root node cannot be loaded from stream.";
