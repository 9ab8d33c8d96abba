/*
 * Converts colours and font styles to and from settings-file text, and keeps lists of Name=value
 * lines. A colour is looked up by name in the table first and falls back to a number. Parse and
 * Text turn lines into pairs and back, keeping their order.
 */
#include "controls/grid/model/settings_text.h"

#include <cstdint>

#include "platform/core/text.h"

namespace {

struct TNamedColor {
  const char* Name;
  uint32_t Value;
};

// Lookups walk this table in order, so ColorToSettingText writes the first entry whose value
// matches.
constexpr TNamedColor kColors[] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", 0xFF00000A},
    {"clActiveCaption", 0xFF000002},
    {"clAppWorkSpace", 0xFF00000C},
    {"clBackground", 0xFF000001},
    {"clBtnFace", 0xFF00000F},
    {"clBtnHighlight", 0xFF000014},
    {"clBtnShadow", 0xFF000010},
    {"clBtnText", 0xFF000012},
    {"clCaptionText", 0xFF000009},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clGrayText", 0xFF000011},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clHotLight", 0xFF00001A},
    {"clInactiveBorder", 0xFF00000B},
    {"clInactiveCaption", 0xFF000003},
    {"clInactiveCaptionText", 0xFF000013},
    {"clInfoBk", 0xFF000018},
    {"clInfoText", 0xFF000017},
    {"clMenu", 0xFF000004},
    {"clMenuBar", 0xFF00001E},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuText", 0xFF000007},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", 0xFF000000},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clWindowText", 0xFF000008},
};

constexpr const char* kStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

}  // namespace

std::string ColorToSettingText(TColor c) {
  for (const auto& n : kColors)
    if (uint32_t(c) == n.Value) return n.Name;
  // A value without a name is padded to eight hex digits, so 0x123456 is written "$00123456".
  return "$" + IntToHex(uint32_t(c), 8);
}

bool SettingTextToColor(const std::string& text, TColor& c) {
  if (text.empty()) {
    // Empty text is a success and gives clNone.
    c = clNone;
    return true;
  }
  for (const auto& n : kColors)
    if (SameText(text, n.Name)) {
      c = TColor(n.Value);
      return true;
    }
  int64_t v = 0;
  // Accepts -2^31 up to 2^32-1, so both the signed and the unsigned reading of 32 bits fit. A
  // negative value becomes the same bits through uint32_t.
  if (!TryStrToInt64(text, v) || v < INT32_MIN || v > int64_t(UINT32_MAX)) return false;
  c = TColor(uint32_t(v));
  return true;
}

std::string FontStyleToSettingText(TFontStyles s) {
  std::string out;
  for (unsigned i = 0; i < 4; ++i)
    if (s & (1u << i)) out += (out.empty() ? "" : ",") + std::string(kStyleNames[i]);
  return out;
}

TFontStyles SettingTextToFontStyle(const std::string& text) {
  TFontStyles s = 0;
  for (unsigned i = 0; i < 4; ++i)
    if (text.find(kStyleNames[i]) != std::string::npos) s |= 1u << i;
  return s;
}

std::string TNameValueLines::Text() const {
  std::string out;
  // Every line ends in CR LF, the last included.
  for (const auto& [n, v] : lines_) out += n + "=" + v + "\r\n";
  return out;
}

void TNameValueLines::Parse(const std::string& text) {
  lines_.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find('\n', start);
    std::string l = text.substr(start, e == std::string::npos ? std::string::npos : e - start);
    // Dropping the CR lets both CR LF and LF endings be read. Splitting at the first "=" lets a
    // value hold "=" itself.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t eq = l.find('=');
    if (eq == std::string::npos) lines_.emplace_back(l, "");
    else lines_.emplace_back(l.substr(0, eq), l.substr(eq + 1));
    if (e == std::string::npos) break;
    start = e + 1;
  }
}

std::string TNameValueLines::Value(const std::string& name) const {
  for (const auto& [n, v] : lines_)
    if (SameText(n, name)) return v;
  return {};
}
