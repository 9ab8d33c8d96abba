/*
 * Converts between UTF-8 and the UTF-16 of TBufferedString through the platform's little-endian
 * byte strings, and keeps the process-wide list of accessibility providers. CreateIAccessible
 * gives the tree its own accessible object on first use, then its focused item's object when set,
 * and otherwise asks the providers newest first.
 */
#include "controls/tree/text_builders.h"

#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "platform/core/text_file.h"

namespace {

std::u16string ToUtf16(std::string_view utf8) {
  const std::string bytes = plat::Utf8ToUtf16LE(utf8);
  // Two bytes per character, low byte first; an odd last byte is dropped.
  std::u16string out(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
  return out;
}

}  // namespace

void TBufferedString::Add(std::string_view Utf8) {
  if (!Utf8.empty()) Add(std::u16string_view(ToUtf16(Utf8)));
}

std::string TBufferedString::AsUtf8() const {
  const std::u16string text = AsString();
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(char(c & 0xFF));
    bytes.push_back(char(c >> 8));
  }
  return plat::Utf16ToUtf8(bytes, false);
}

// ---------------------------------------------------------------- accessibility

TLTAccessibilityFactory& TLTAccessibilityFactory::GetAccessibilityFactory() {
  // Set on every call, so AccessibilityAvailable turns true once anything has asked for the
  // factory.
  FAccessibilityAvailable = true;
  static TLTAccessibilityFactory instance;
  return instance;
}

void TLTAccessibilityFactory::RegisterAccessibleProvider(ILTAccessibleProvider* AProvider) {
  // Null and already registered providers are ignored, so each provider is asked at most once per
  // request.
  if (!AProvider) return;
  if (std::find(FAccessibleProviders.begin(), FAccessibleProviders.end(), AProvider) ==
      FAccessibleProviders.end())
    FAccessibleProviders.push_back(AProvider);
}

void TLTAccessibilityFactory::UnRegisterAccessibleProvider(ILTAccessibleProvider* AProvider) {
  std::erase(FAccessibleProviders, AProvider);
}

IAccessible* TLTAccessibilityFactory::CreateIAccessible(TBaseLazyTree* ATree) {
  if (!ATree) return nullptr;
  // The tree's own object is made only by the first provider and is kept in the tree.
  if (!ATree->Accessible && !FAccessibleProviders.empty()) {
    ATree->Accessible = FAccessibleProviders.front()->CreateIAccessible(ATree);
    return ATree->Accessible;
  }
  // Later calls give the focused item's object when set; otherwise, with three providers, index 2
  // is asked, then 1, and index 0 only when both return null.
  if (ATree->AccessibleItem) return ATree->AccessibleItem;
  // The later providers first; the first one answers when none of them does.
  for (size_t i = FAccessibleProviders.size(); i-- > 1;)
    if (IAccessible* a = FAccessibleProviders[i]->CreateIAccessible(ATree)) return a;
  return FAccessibleProviders.empty() ? nullptr : FAccessibleProviders.front()->CreateIAccessible(ATree);
}
