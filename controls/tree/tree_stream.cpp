/*
 * Keeps the tree's bytes in a string with one cursor shared by reads and writes. Writing past the
 * end grows the string, while reading stops at its end. The 32-bit helpers store the low byte
 * first, so 0x01020304 is written as 04 03 02 01.
 */
#include "controls/tree/tree_stream.h"

#include <algorithm>
#include <cstring>

void TTreeStream::SetSize(size_t Size) {
  FData.resize(Size);
  FPosition = std::min(FPosition, Size);
}

void TTreeStream::Write(const void* Buffer, size_t Count) {
  // A write from a position past the end, reached through Seek, zero-fills the gap first.
  if (FPosition + Count > FData.size()) FData.resize(FPosition + Count);
  std::memcpy(FData.data() + FPosition, Buffer, Count);
  FPosition += Count;
}

size_t TTreeStream::Read(void* Buffer, size_t Count) {
  const size_t n = FPosition >= FData.size() ? 0 : std::min(Count, FData.size() - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, n);
  FPosition += n;
  return n;
}

void TTreeStream::ReadBuffer(void* Buffer, size_t Count) {
  if (Read(Buffer, Count) != Count) throw EReadError();
}

void TTreeStream::WriteU32(uint32_t Value) {
  const uint8_t b[4] = {uint8_t(Value), uint8_t(Value >> 8), uint8_t(Value >> 16), uint8_t(Value >> 24)};
  Write(b, 4);
}

uint32_t TTreeStream::ReadU32() {
  uint8_t b[4];
  ReadBuffer(b, 4);
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint8_t TTreeStream::ReadU8() {
  uint8_t b;
  ReadBuffer(&b, 1);
  return b;
}
