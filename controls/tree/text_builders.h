#pragma once
// Small services of the tree: the growing text buffers the exports append
// to piece by piece, a critical section, and the process-wide registry of
// accessibility providers.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TBaseLazyTree;

// A growing text: room grows by what is added, rounded up to 4096
// characters; a line break takes a further 4096 when NewLineRoom or fewer are free.
template <typename Char, size_t NewLineRoom>
class TBufferedText {
 public:
  void Add(std::basic_string_view<Char> S) {
    if (S.empty()) return;
    if (FBuffer.size() - FPosition <= S.size())
      FBuffer.resize(FBuffer.size() + (S.size() + 4095) / 4096 * 4096);
    std::copy(S.begin(), S.end(), FBuffer.begin() + std::ptrdiff_t(FPosition));
    FPosition += S.size();
  }
  void AddNewLine() {
    if (FBuffer.size() - FPosition <= NewLineRoom) FBuffer.resize(FBuffer.size() + 4096);
    FBuffer[FPosition++] = Char('\r');
    FBuffer[FPosition++] = Char('\n');
  }
  std::basic_string<Char> AsString() const { return std::basic_string<Char>(FBuffer.data(), FPosition); }
  // Characters of room allocated so far.
  size_t Capacity() const { return FBuffer.size(); }
  size_t Length() const { return FPosition; }

 private:
  std::vector<Char> FBuffer;
  size_t FPosition = 0;
};

// UTF-16 text; UTF-8 is taken and given too.
class TBufferedString : public TBufferedText<char16_t, 4> {
 public:
  using TBufferedText::Add;
  void Add(std::string_view Utf8);
  void Add(const char* Utf8) { Add(std::string_view(Utf8)); }
  std::string AsUtf8() const;
};

// 8-bit text.
class TBufferedRawByteString : public TBufferedText<char, 2> {};

// The same thread may enter again without blocking.
class TCriticalSection {
 public:
  void Enter() { FSection.lock(); }
  void Leave() { FSection.unlock(); }

 private:
  std::recursive_mutex FSection;
};

// What assistive technology talks to for a tree or its focused item; the
// providers that make them belong to the application.
class IAccessible {
 public:
  virtual ~IAccessible() = default;
};

class ILTAccessibleProvider {
 public:
  virtual ~ILTAccessibleProvider() = default;
  virtual IAccessible* CreateIAccessible(TBaseLazyTree* ATree) = 0;
};

class TLTAccessibilityFactory {
 public:
  // The process-wide instance, made on the first call.
  static TLTAccessibilityFactory& GetAccessibilityFactory();
  static bool AccessibilityAvailable() { return FAccessibilityAvailable; }
  void RegisterAccessibleProvider(ILTAccessibleProvider* AProvider);
  void UnRegisterAccessibleProvider(ILTAccessibleProvider* AProvider);
  IAccessible* CreateIAccessible(TBaseLazyTree* ATree);
  size_t ProviderCount() const { return FAccessibleProviders.size(); }

 private:
  static inline bool FAccessibilityAvailable = false;
  std::vector<ILTAccessibleProvider*> FAccessibleProviders;
};
