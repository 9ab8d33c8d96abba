#pragma once
// The binary form of a header and its columns: 32-bit little-endian
// numbers, column texts as counted UTF-16, the font name as counted UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the stream's values to a byte string.
class TLTStreamWriter {
 public:
  explicit TLTStreamWriter(std::string& Out) : FOut(Out) {}
  void Int32(int32_t Value);
  // A count of UTF-16 code units, then the units.
  void Text(const std::string& Utf8);
  // A count of bytes, then the UTF-8 bytes.
  void Utf8(const std::string& Value);

 private:
  std::string& FOut;
};

// Reads the values back; a read past the end, or a count larger than what
// is left, fails and leaves the reader failed.
class TLTStreamReader {
 public:
  explicit TLTStreamReader(std::string_view Data) : FData(Data) {}
  bool Int32(int32_t& Value);
  int32_t Int32() {
    int32_t v = 0;
    Int32(v);
    return v;
  }
  bool Text(std::string& Utf8);
  bool Utf8(std::string& Value);
  // Skips a counted text of 2-byte (Units) or 1-byte units.
  bool SkipCounted(size_t UnitSize);
  void Back(size_t Bytes) { FPos = Bytes > FPos ? 0 : FPos - Bytes; }
  size_t Remaining() const { return FData.size() - FPos; }
  bool Failed() const { return FFailed; }

 private:
  bool Fail() {
    FFailed = true;
    return false;
  }
  std::string_view FData;
  size_t FPos = 0;
  bool FFailed = false;
};

// The column options of old stream versions in today's bits.
uint16_t ConvertStreamColumnOptions(int32_t Stored, int Version);

// Walks a header stream without applying it: false with the reason when it
// ends early or holds counts or a display order that cannot be right.
bool CheckHeaderStream(std::string_view Stream, std::string& Error);
